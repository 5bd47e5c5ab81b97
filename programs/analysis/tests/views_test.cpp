// Scattering Analysis's screens as a student meets them: the summary on the top bar in every
// room a menu leaves it, every view of set-ups at the ends of every field's range drawn
// without a number leaving the range of Real, and degenerate data (no deflection, one trusted
// point, no projectile that left) drawn with axes while the top bar says what happened.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "analysis/analysis.h"
#include "form_defaults.h"
#include "platform/graph.h"
#include "screen/forms/field_values.h"
#include "screen/plot/graphics.h"
#include "support/fixture.h"

namespace {

using analysis::Parameters;
using analysis::Result;
using analysis::Trust;
using platform::Real;

using analysis_testing::Defaults;
using analysis_testing::Read;

class ViewsTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    platform::SetExtendedPrecision();
    plot::OpenGraphics();
    analysis::BuildForm();
    analysis::BuildMenu();
    analysis::SetUpPlotArea();
  }
  // The pass of p as the program measures it, its path traced.
  void Measure(const Parameters& p) {
    analysis::state.parameters = p;
    analysis::current.number = 1;
    analysis::current.parameters = p;
    analysis::current.rangeError = false;
    analysis::MeasureBeam(analysis::current);
    analysis::TracePath();
  }
  // A pass of `count` points set by hand: all left and trusted with a drift of 1E-7, but those
  // the set-up changes.
  void Made(int count, const std::function<void(Result&, int)>& change,
            const std::function<void(Parameters&)>& setUp = nullptr) {
    Parameters p = Defaults();
    p.count = count;
    if (setUp) setUp(p);
    analysis::current.number = 1;
    analysis::current.parameters = p;
    analysis::current.measured = count;
    analysis::current.stopped = false;
    analysis::current.rangeError = false;
    for (int j = 1; j <= count; ++j) {
      Result r;
      r.b = analysis::ImpactParameter(p.bMin, p.bMax, j, p.count);
      r.left = true;
      r.trust = p.check ? Trust::kTrusted : Trust::kUnchecked;
      r.hasEnergy = r.hasDrift = true;
      r.drift = Read("1E-7");
      change(r, j);
      analysis::current.results[static_cast<std::size_t>(j)] = r;
    }
  }
};

// The summary says first what matters most (a stop, no projectile out, points not to be
// trusted, points held back by the cap) with what to do about it, then the drift, in the
// longest wording that fits the room.
TEST_F(ViewsTest, TheSummarySaysWhatHappenedInTheRoomItHas) {
  const auto none = [](Result&, int) {};
  struct Case {
    const char* what;
    std::function<void()> make;
    int room;
    const char* says;
  };
  const Case cases[] = {
      {"all trusted", [&] { Made(50, none); }, 34, "all 50 trusted, drift 1.0E-07"},
      {"three not trusted, a whole bar",
       [&] {
         Made(50, [](Result& r, int j) {
           if (j <= 3) r.trust = Trust::kUntrusted;
         });
       },
       66, "3 of 50 points not trusted: make dt smaller, drift 1.0E-07"},
      {"three not trusted, beside three buttons",
       [&] {
         Made(50, [](Result& r, int j) {
           if (j <= 3) r.trust = Trust::kUntrusted;
         });
       },
       34, "3/50 not trusted: smaller dt"},
      {"three not trusted, on Hercules",
       [&] {
         Made(50, [](Result& r, int j) {
           if (j <= 3) r.trust = Trust::kUntrusted;
         });
       },
       44, "3/50 not trusted: smaller dt, drift 1.0E-07"},
      {"two held back by the cap",
       [&] {
         Made(50, [](Result& r, int j) {
           if (j > 48) r.left = false;
         });
       },
       66, "2 of 50 did not leave: raise the step cap, drift 1.0E-07"},
      {"one beyond Real's range in the integration",
       [&] {
         Made(20, [](Result& r, int j) {
           if (j == 7) r.left = false, r.overflow = true;
         });
       },
       34, "1 not left: smaller dt"},
      {"none left", [&] { Made(20, [](Result& r, int) { r.left = false; }); }, 34,
       "none left: raise cap"},
      {"none left, every one overflowed",
       [&] {
         Made(20, [](Result& r, int) {
           r.left = false;
           r.overflow = true;
           r.hasDrift = false;
         });
       },
       66, "no projectile left, overflow: make dt smaller"},
      {"stopped after 1234 of 10000",
       [&] {
         Made(1234, none, [](Parameters& p) { p.count = 10000; });
         analysis::current.stopped = true;
       },
       34, "Stopped after 1234 of 10000"},
      {"the check off", [&] { Made(50, none, [](Parameters& p) { p.check = false; }); }, 34,
       "check off, drift 1.0E-07"},
      {"no potential",
       [&] {
         Made(
             50, [](Result& r, int) { r.hasEnergy = r.hasDrift = false; },
             [](Parameters& p) { p.caseNumber = 7; });
       },
       34, "all 50 trusted, no potential"},
      {"no drift: fewer than two points inside",
       [&] { Made(50, [](Result& r, int) { r.hasDrift = false; }); }, 34,
       "all 50 trusted, drift none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    EXPECT_EQ(analysis::Summary(c.room).str(), c.says);
    // In every room it fits (where its shortest wording does), a larger room a longer one.
    const std::size_t shortest = analysis::Summary(1).size();
    std::size_t last = 0;
    for (int room = 1; room <= 80; ++room) {
      const std::string text = analysis::Summary(room).str();
      EXPECT_LE(text.size(), std::max<std::size_t>(static_cast<std::size_t>(room), shortest))
          << "room " << room << ": " << text;
      EXPECT_GE(text.size(), last) << "room " << room;
      last = text.size();
    }
  }
}

// Every value the form accepts can be measured and drawn: set-ups at the ends of each field's
// range, each view of each drawn, with nothing beyond the range of Real in the measurement or
// the views (the top bar would say so), the plot area drawn with its axes.
TEST_F(ViewsTest, SetUpsAtTheEndsOfEveryRangeMeasureAndDrawEveryView) {
  struct Case {
    const char* what;
    std::function<void(Parameters&)> set;
  };
  const Case cases[] = {
      {"the defaults", [](Parameters&) {}},
      {"a mass of 1E-30", [](Parameters& p) { p.mass = Read("1E-30"); }},
      {"a mass of 1E30", [](Parameters& p) { p.mass = Read("1E30"); }},
      {"a mass of 1E30 at 8E2 m/s",
       [](Parameters& p) {
         p.mass = Read("1E30");
         p.speed = Read("8E2");
       }},
      {"a speed of 4E17", [](Parameters& p) { p.speed = Read("4E17"); }},
      {"a speed of 2E-15",
       [](Parameters& p) {
         p.speed = Read("2E-15");
         p.stepCap = 100;
       }},
      {"b from -1E15 to 1E15",
       [](Parameters& p) {
         p.bMin = Read("-1E15");
         p.bMax = Read("1E15");
       }},
      {"b from -1E15 to -9E14",
       [](Parameters& p) {
         p.bMin = Read("-1E15");
         p.bMax = Read("-9E14");
       }},
      {"b across 0 with a slow beam",
       [](Parameters& p) {
         p.bMin = Read("-3");
         p.bMax = Read("3");
         p.speed = Read("1");
       }},
      {"two projectiles", [](Parameters& p) { p.count = 2; }},
      {"10000 projectiles, a cap of 30",
       [](Parameters& p) {
         p.count = 10000;
         p.stepCap = 30;
       }},
      {"dt 1E-9",
       [](Parameters& p) {
         p.dt = Read("1E-9");
         p.stepCap = 1000;
       }},
      {"dt 1E9", [](Parameters& p) { p.dt = Read("1E9"); }},
      {"a start at -1E15",
       [](Parameters& p) {
         p.xStart = Read("-1E15");
         p.stepCap = 1000;
       }},
      {"a start at -14.15", [](Parameters& p) { p.xStart = Read("-14.15"); }},
      {"a step cap of 1", [](Parameters& p) { p.stepCap = 1; }},
      {"a tolerance of 0.001 and bins of 1 degree, narrowed, logarithmic",
       [](Parameters& p) {
         p.tolerance = Read("0.001");
         p.binWidth = Read("1");
         p.narrow = p.logScale = true;
       }},
      {"a tolerance of 10 and bins of 30 degrees",
       [](Parameters& p) {
         p.tolerance = Read("10");
         p.binWidth = Read("30");
       }},
      {"bins of 7 degrees", [](Parameters& p) { p.binWidth = Read("7"); }},
      {"the check off, Theta unwrapped",
       [](Parameters& p) {
         p.check = false;
         p.unwrapped = true;
       }},
      {"case 1 slow, Theta unwrapped",
       [](Parameters& p) {
         p.caseNumber = 1;
         p.speed = Read("1");
         p.unwrapped = true;
       }},
      {"case 3", [](Parameters& p) { p.caseNumber = 3; }},
      {"case 4", [](Parameters& p) { p.caseNumber = 4; }},
      {"case 5 logarithmic",
       [](Parameters& p) {
         p.caseNumber = 5;
         p.logScale = true;
       }},
      {"case 6 with a large step",
       [](Parameters& p) {
         p.caseNumber = 6;
         p.dt = Read("0.5");
       }},
      {"case 7", [](Parameters& p) { p.caseNumber = 7; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Parameters p = Defaults();
    p.count = 6;
    c.set(p);
    p.pathProjectile = p.count;
    Measure(p);
    EXPECT_FALSE(analysis::current.rangeError);
    for (int view = 0; view < analysis::kViews; ++view) {
      SCOPED_TRACE(view);
      analysis::state.view = static_cast<analysis::View>(view);
      analysis::DrawScreen();
      EXPECT_EQ(analysis::Summary(80).str().find("beyond Real"), std::string::npos)
          << analysis::Summary(80).str();
      // The axes: light green in the plot area beyond its outline.
      const platform::Framebuffer& screen = platform::Screen();
      int green = 0;
      for (int y = 30; y < 440; ++y) {
        for (int x = 375; x < 615; ++x) green += screen.at(x, y) == 10;
      }
      EXPECT_GT(green, 20) << "axes or tics inside the plot";
    }
  }
}

// Degenerate data give a plot, not an error: no deflection at all, a single trusted point,
// no projectile that left: every view has its axes, and the top bar says what happened.
TEST_F(ViewsTest, DegenerateDataGiveAPlotAndTheTopBarSaysSo) {
  struct Case {
    const char* what;
    std::function<void(Parameters&)> set;
    const char* says;  // the start of the summary
  };
  const Case cases[] = {
      {"no deflection: a mass of 1E30", [](Parameters& p) { p.mass = Read("1E30"); },
       "all 6 trusted"},
      {"one trusted point",
       [](Parameters& p) {
         p.bMin = Read("0.2");
         p.bMax = Read("5");
         p.count = 2;
         p.dt = Read("0.01");
       },
       "1/2 not trusted"},
      {"no projectile left: a cap of 10", [](Parameters& p) { p.stepCap = 10; },
       "none left: raise cap"},
      {"every theta alike: b beyond the square",
       [](Parameters& p) {
         p.bMin = Read("20");
         p.bMax = Read("30");
       },
       "all 6 trusted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Parameters p = Defaults();
    p.count = 6;
    c.set(p);
    Measure(p);
    const std::string says = analysis::Summary(34).str();
    EXPECT_EQ(says.rfind(c.says, 0), 0u) << says;
    for (int view = 0; view < analysis::kViews; ++view) {
      SCOPED_TRACE(view);
      analysis::state.view = static_cast<analysis::View>(view);
      backend.ClearLog();
      analysis::DrawScreen();
      for (const std::string& line : backend.Log()) {
        EXPECT_EQ(line.find("tone"), std::string::npos) << "no error beeped: " << line;
      }
      const platform::Framebuffer& screen = platform::Screen();
      int green = 0;
      for (int y = 30; y < 440; ++y) {
        for (int x = 375; x < 615; ++x) green += screen.at(x, y) == 10;
      }
      EXPECT_GT(green, 20) << "axes or tics inside the plot";
      EXPECT_TRUE(backend.ErrorLines().empty()) << backend.ErrorLines().front();
    }
  }
}

}  // namespace
