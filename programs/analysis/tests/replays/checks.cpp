// What Scattering Analysis's sessions (tests/replays) show beyond their logs and golden
// pictures: the views and their series in their colours, the kept pass in grey, a point not to
// be trusted, the measurement stopped with Esc, orbiting, the rainbow's edge, a refused field,
// and what the CSV files of each session hold; and the input whose state a reset takes back.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "e2e/session.h"

namespace e2e {
namespace {

// The colours of the views (programs/analysis/views.cpp).
constexpr int kTrusted = 14, kWarning = 12, kRutherford = 11, kCurve = 13, kKept = 7;

// A CSV file as rows of fields.
std::vector<std::vector<std::string>> Rows(const fs::path& file) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : Lines(ReadFile(file))) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    while (true) {
      const std::size_t comma = line.find(',', at);
      fields.push_back(line.substr(at, comma == std::string::npos ? comma : comma - at));
      if (comma == std::string::npos) break;
      at = comma + 1;
    }
    rows.push_back(fields);
  }
  return rows;
}

// Columns of the data CSV and the bins CSV.
constexpr std::size_t kPassColumn = 0, kTheta = 3, kDeflection = 8, kTrust = 10;
constexpr std::size_t kBinLow = 1, kCount = 3;

// The colours inside viewport 1 of the plot area (columns 370 to 620, rows 26 to 448).
std::set<int> PlotColours(const platform::Framebuffer& picture) {
  std::set<int> colours;
  for (int y = 30; y < 440; ++y) {
    for (int x = 372; x < 618; ++x) colours.insert(picture.at(x, y));
  }
  return colours;
}

const Registration kChecks{
    "analysis",
    {{
         {"analysis_rutherford",
          [](const Replayed& run) {
            const platform::Framebuffer theta = run.Snap("analysis_theta.png");
            const platform::Framebuffer cross = run.Snap("analysis_rutherford.png");
            EXPECT_EQ(ThreeItemMenuSelection(theta), 1) << "the menu starts on New Data";
            EXPECT_EQ(ThreeItemMenuSelection(cross), 2) << "C chose the second item";
            EXPECT_EQ(PlotColours(theta).count(kRutherford), 1u) << "theta_R(b) beside theta(b)";
            EXPECT_EQ(PlotColours(theta).count(kWarning), 0u) << "every point trusted";
            EXPECT_EQ(PlotColours(cross).count(kCurve), 1u) << "Rutherford's formula";
            EXPECT_EQ(PlotColours(cross).count(kRutherford), 1u) << "his histogram of the same b";
            EXPECT_EQ(PlotColours(cross).count(kTrusted), 1u) << "the measured steps in yellow";
            // Six views, each a picture of its own.
            const char* const views[] = {"analysis_theta.png", "analysis_rutherford.png",
                                         "analysis_space.png", "analysis_drift.png",
                                         "analysis_path.png",  "analysis_beam.png"};
            for (const char* a : views) {
              for (const char* b : views) {
                if (std::string(a) < b) {
                  EXPECT_NE(DifferenceBelowBar(run.Snap(a), run.Snap(b)), "same") << a << b;
                }
              }
            }
            // A row a projectile, every one trusted; a row a bin.
            const auto data = Rows(run.Data("data"));
            ASSERT_EQ(data.size(), 201u);
            for (std::size_t i = 1; i < data.size(); ++i) EXPECT_EQ(data[i][kTrust], "1") << i;
            EXPECT_EQ(Rows(run.Data("bins")).size(), 1u + 36u);
          }},
         {"analysis_case5",
          [](const Replayed& run) {
            for (const char* snap : {"analysis_case5_theta.png", "analysis_case5_cross.png",
                                     "analysis_case5_space.png"}) {
              EXPECT_EQ(PlotColours(run.Snap(snap)).count(kCurve), 0u)
                  << snap << ": Rutherford's formula is case 2's alone";
              EXPECT_EQ(PlotColours(run.Snap(snap)).count(kRutherford), 0u) << snap;
            }
            EXPECT_NE(DifferenceBelowBar(run.Snap("analysis_case5_theta.png"),
                                         run.Golden("analysis_theta.png")),
                      "same");
            // The second pass in bins of 1 degree: no point beyond the rainbow angle, where the
            // cross-section rises to its edge.
            const auto bins = Rows(run.Data("bins"));
            int last = -1;
            std::vector<int> counts;
            for (const auto& row : bins) {
              if (row[kPassColumn] != "2") continue;
              counts.push_back(std::stoi(row[kCount]));
              if (counts.back() > 0) last = static_cast<int>(counts.size()) - 1;
            }
            ASSERT_EQ(counts.size(), 180u);
            ASSERT_GT(last, 10);
            EXPECT_LT(last, 30) << "the rainbow angle of case 5 at v = 5 lies near 20 degrees";
            EXPECT_GT(counts[static_cast<std::size_t>(last)],
                      counts[static_cast<std::size_t>(last - 5)])
                << "the cross-section rises towards the rainbow angle";
          }},
         {"analysis_kept",
          [](const Replayed& run) {
            for (const char* snap : {"analysis_kept_theta.png", "analysis_kept_cross.png",
                                     "analysis_log.png", "analysis_space_log.png"}) {
              EXPECT_EQ(PlotColours(run.Snap(snap)).count(kKept), 1u)
                  << snap << ": the kept pass in grey";
              EXPECT_EQ(PlotColours(run.Snap(snap)).count(kTrusted), 1u) << snap;
            }
            // Three passes in the data, at v 5, 10 and 3.
            const auto data = Rows(run.Data("data"));
            ASSERT_EQ(data.size(), 1u + 3u * 50u);
            EXPECT_EQ(data[1][13], "5");
            EXPECT_EQ(data[51][13], "10");
            EXPECT_EQ(data[101][13], "3");
          }},
         {"analysis_untrusted",
          [](const Replayed& run) {
            EXPECT_EQ(PlotColours(run.Snap("analysis_untrusted.png")).count(kWarning), 1u)
                << "the points not to be trusted in light red";
            const auto data = Rows(run.Data("data"));
            ASSERT_EQ(data.size(), 51u);
            EXPECT_EQ(data[1][kTrust], "0") << "b = 0.2";
            int untrusted = 0;
            for (std::size_t i = 1; i < data.size(); ++i) untrusted += data[i][kTrust] == "0";
            int counted = 0;
            for (const auto& row : Rows(run.Data("bins"))) {
              if (row[kPassColumn] == "1") counted += std::stoi(row[kCount]);
            }
            EXPECT_EQ(counted, 50 - untrusted) << "the untrusted points left out of the bins";
          }},
         {"analysis_heavy",
          [](const Replayed& run) {
            // No deflection to speak of (below 1E-27 degrees), one bin; the axes drawn all the
            // same.
            const auto data = Rows(run.Data("data"));
            ASSERT_EQ(data.size(), 51u);
            for (std::size_t i = 1; i < data.size(); ++i) {
              EXPECT_LT(std::abs(std::stod(data[i][kTheta])), 1e-27) << i;
            }
            const auto bins = Rows(run.Data("bins"));
            EXPECT_EQ(bins[1][kBinLow], "0");
            EXPECT_EQ(bins[1][kCount], "50");
            for (const char* snap : {"analysis_heavy.png", "analysis_heavy_cross.png"}) {
              EXPECT_EQ(PlotColours(run.Snap(snap)).count(10), 1u) << snap << ": axes";
            }
          }},
         {"analysis_stopped",
          [](const Replayed& run) {
            // Esc after 300 of 2000: their rows, whole, and the bins of those 300.
            const auto data = Rows(run.Data("data"));
            ASSERT_EQ(data.size(), 301u);
            EXPECT_EQ(data.back()[1], "300");
            int counted = 0;
            for (const auto& row : Rows(run.Data("bins"))) {
              if (row[kPassColumn] == "1") counted += std::stoi(row[kCount]);
            }
            EXPECT_EQ(counted, 300);
            EXPECT_NE(DifferenceBelowBar(run.Snap("analysis_stopped.png"),
                                         run.Golden("analysis_theta.png")),
                      "same");
          }},
         {"analysis_orbit",
          [](const Replayed& run) {
            const auto data = Rows(run.Data("data"));
            ASSERT_EQ(data.size(), 32u);
            int orbiting = 0;
            for (std::size_t i = 1; i < data.size(); ++i) {
              if (data[i][kTrust] == "1" && std::stod(data[i][kDeflection]) < -360) ++orbiting;
            }
            EXPECT_GT(orbiting, 0) << "Theta past -360 degrees";
            EXPECT_LT(std::stod(data[14][kDeflection]), -360) << "the path shown goes round";
          }},
         {"analysis_bad_field",
          [](const Replayed& run) {
            // Below the bar only the bMax field (line 5, columns 32 to 39: pixels 248 to 311,
            // rows 128 to 147) changed: it shows 0.1.
            ExpectRefusedField(run.Snap("analysis_bad_field.png"), run.Golden("analysis_form.png"),
                               {248, 128, 311, 147}, "the 0.1");
            EXPECT_EQ(ThreeItemMenuSelection(run.Snap("analysis_bad_field_plot.png")), 1)
                << "the mended form measured";
          }},
     },
     // the next run's measurements would be pass 2
     "type 2\nkey Enter\n"}};

}  // namespace
}  // namespace e2e
