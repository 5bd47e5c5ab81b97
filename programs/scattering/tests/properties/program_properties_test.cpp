// Properties of the editor and the program, checked on random sessions (RapidCheck): any
// sequence of keys and mouse steps, on any display adapter, with or without a mouse. A session is
// generated as the lines of a replay script, so a counterexample, shrunk, prints as a script that
// scatter2d-replay runs as it stands.
//
// Typed numbers are kept small (no beam of thousands of projectiles); the large beams have tests
// of their own.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/graph.h"
#include "replay.h"
#include "scattering/parameter_screen.h"
#include "scattering/program.h"
#include "scattering/state.h"
#include "support/allocations/allocation_counter.h"
#include "support/fixture.h"

namespace properties {

// A session: the set-up and the input lines of a replay script.
struct Session {
  std::string adapter = "vga";
  bool mouse = true;
  std::vector<std::string> lines;

  std::string Script() const {
    std::string text =
        "adapter " + adapter + "\nmouse " + (mouse ? "on" : "off") + "\ndate 2026-12-21\n";
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }
};

// A counterexample as the script that replays it.
void showValue(const Session& session, std::ostream& os) {
  os << "\n# scatter2d-replay script\n" << session.Script();
}

namespace gen {

const std::vector<std::string> kAdapters = {"vga", "ega", "ega64", "cga", "mcga", "herc", "none"};
// Every key the program and the editor know, and some they do not.
const std::vector<std::string> kKeys = {
    "Enter", "Esc",  "Tab", "Backspace", "Space", "F1",  "F2",  "F3", "F4",   "F5",
    "F6",    "F7",   "F8",  "F9",        "F10",   "F11", "F12", "Up", "Down", "Left",
    "Right", "Home", "End", "PgUp",      "PgDn",  "Ins", "Del", "n",  "q",    "a",
    "E",     "-",    ".",   "+",         "x",     "N",   "Q"};
// Keys that edit a field without leaving the form.
const std::vector<std::string> kEditKeys = {"Tab",  "Backspace", "Space", "Up",  "Down",
                                            "Left", "Right",     "Ins",   "Del", "a",
                                            "E",    "-",         ".",     "+"};
// Keys that leave the form without ending the program.
const std::vector<std::string> kLeaveKeys = {"Enter", "PgUp", "PgDn", "Home", "End", "F1", "F10"};
// Small numbers and texts that are none, as a student might type them.
const std::vector<std::string> kTexts = {"0",    "1",    "2",     "3",     "5", "-1", "-2.5",
                                         "0.15", "1E-3", "1e1",   "abc",   ".", "-",  "1E",
                                         "7.5",  "1E38", "-1E38", "1e-38", " ", "2.", "10"};

rc::Gen<std::string> Element(const std::vector<std::string>& items, const std::string& prefix) {
  return rc::gen::map(rc::gen::elementOf(items),
                      [prefix](const std::string& item) { return prefix + item; });
}

rc::Gen<std::string> Point(const std::string& command) {
  return rc::gen::map(rc::gen::pair(rc::gen::inRange(-20, 660), rc::gen::inRange(-20, 500)),
                      [command](const std::pair<int, int>& p) {
                        return command + " " + std::to_string(p.first) + " " +
                               std::to_string(p.second);
                      });
}

// Any step: a key, a typed text, a code, a mouse step, a short idle.
rc::Gen<std::string> AnyStep() {
  return rc::gen::weightedOneOf<std::string>({
      {6, Element(kKeys, "key ")},
      {3, Element(kTexts, "type ")},
      {1, rc::gen::map(rc::gen::inRange(1, 256),
                       [](int code) { return "code " + std::to_string(code); })},
      {1, rc::gen::map(rc::gen::inRange(0, 256),
                       [](int scan) { return "code 0 " + std::to_string(scan); })},
      {2, Point("move")},
      {1, rc::gen::just(std::string("press"))},
      {1, rc::gen::just(std::string("release"))},
      {3, Point("click")},
      {1, rc::gen::map(rc::gen::inRange(0, 6), [](int n) { return "idle " + std::to_string(n); })},
  });
}

rc::Gen<Session> AnySession(int maxSteps = 60) {
  return rc::gen::build<Session>(
      rc::gen::set(&Session::adapter, rc::gen::elementOf(kAdapters)),
      rc::gen::set(&Session::mouse, rc::gen::arbitrary<bool>()),
      rc::gen::set(
          &Session::lines,
          rc::gen::resize(maxSteps, rc::gen::container<std::vector<std::string>>(AnyStep()))));
}

}  // namespace gen

// One run of a session on a fresh headless machine, with a look at the program between steps.
struct Outcome {
  bool ended = false;  // the program ended (otherwise the input ran out while it waited)
  int status = -1;
  std::vector<std::string> log;
  std::vector<std::uint8_t> pixels;
  std::vector<std::string> fields;  // the parameter screen's texts at the end
  double mass = 0, x0 = 0, y0 = 0;
  int caseNumber = 0, projectiles = 0;
  std::string fault;  // the first broken invariant seen between steps, with the step's number
};

struct Watch {
  // Called between steps (at a poll of the program, nothing pending) with the step's index.
  std::function<void(std::size_t, Outcome&)> between;
};

std::vector<std::string> FieldTexts() {
  std::vector<std::string> texts;
  for (int n = 1; n <= scattering::paramScreen.itemCount() && n <= 8; ++n)
    texts.emplace_back(scattering::paramScreen[n].text.view());
  return texts;
}

// The editor's invariants: every field keeps the width its template gave it; once the form has
// been left, the item it was left on is one of its input items.
void CheckEditor(std::size_t step, Outcome& out, std::vector<std::size_t>& widths) {
  if (!out.fault.empty() || scattering::paramScreen.itemCount() == 0) return;
  if (widths.empty()) {
    for (int n = 1; n <= 8; ++n) widths.push_back(scattering::paramScreen[n].text.size());
  }
  for (int n = 1; n <= 8; ++n) {
    if (scattering::paramScreen[n].text.size() != widths[static_cast<std::size_t>(n - 1)]) {
      out.fault = "after step " + std::to_string(step + 1) + ": field " + std::to_string(n) +
                  " is " + std::to_string(scattering::paramScreen[n].text.size()) + " wide, not " +
                  std::to_string(widths[static_cast<std::size_t>(n - 1)]);
      return;
    }
  }
  const int current = scattering::paramScreen.currentItem();
  // The exit key is a blank until the form is left with a key.
  if (scattering::paramScreen.exitKey().view() != " " &&
      (current < 1 || current > 8 || scattering::paramScreen[current].itemType == forms::Label)) {
    out.fault = "after step " + std::to_string(step + 1) + ": the form was left on item " +
                std::to_string(current) + ", no input item";
  }
}

Outcome Run(const Session& session, const Watch& watch = {}) {
  Outcome out;
  replay::Script script;
  replay::ParseError error;
  if (!replay::ParseScript(session.Script(), script, error)) {
    out.fault = "line " + std::to_string(error.line) + ": " + error.message;
    return out;
  }
  testing_support::ResetEverything();
  platform::HeadlessBackend backend(script.adapter, script.mouse, *script.date);
  backend.ReserveLog(100'000);
  std::vector<std::size_t> widths;
  const auto look = [&](std::size_t step) {
    backend.QueueAction([&, step] {
      CheckEditor(step, out, widths);
      if (watch.between) watch.between(step, out);
    });
  };
  fuzz::QueueScript(script, backend, look);
  platform::SetBackend(&backend);
  try {
    out.status = scattering::RunProgram();
    out.ended = true;
  } catch (const platform::InputExhausted&) {
  }
  platform::SetBackend(nullptr);
  out.log = backend.Log();
  out.pixels = platform::Screen().pixels;
  out.fields = FieldTexts();
  out.mass = scattering::mass.value();
  out.x0 = scattering::x0;
  out.y0 = scattering::y0;
  out.caseNumber = scattering::caseNumber;
  out.projectiles = scattering::numProjectiles;
  testing_support::ResetEverything();
  return out;
}

bool operator==(const Outcome& a, const Outcome& b) {
  return a.ended == b.ended && a.status == b.status && a.log == b.log && a.pixels == b.pixels &&
         a.fields == b.fields && a.mass == b.mass && a.x0 == b.x0 && a.y0 == b.y0 &&
         a.caseNumber == b.caseNumber && a.projectiles == b.projectiles;
}

// Any session ends with status 0 (1 without graphics hardware, where the program cannot start) or
// runs out of input while the program waits; nothing else (a crash, an exception, a hang would be
// caught by the headless machine's stall limit), and the editor's invariants hold after every
// step.
RC_GTEST_PROP(ProgramProperties, AnySessionEndsWellAndKeepsTheEditorsInvariants, ()) {
  const Session session = *gen::AnySession();
  const Outcome out = Run(session);
  RC_TAG(out.ended ? "ended" : "ran out", session.lines.size() / 20 * 20);
  RC_ASSERT(out.fault == "");
  if (out.ended) RC_ASSERT(out.status == (session.adapter == "none" ? 1 : 0));
}

// From any state a session reaches, Esc on the form or QUIT in the menu ends the program with
// status 0: a few rounds of both reach it wherever the session stands. Without graphics
// hardware the program never starts: the key after the message ends it with status 1.
RC_GTEST_PROP(ProgramProperties, EscOnTheFormOrQuitInTheMenuEndsWithStatus0FromAnyState, ()) {
  Session session = *gen::AnySession();
  for (int i = 0; i < 3; ++i) {
    session.lines.push_back("release");
    session.lines.push_back("key Esc");
    session.lines.push_back("key q");
  }
  const Outcome out = Run(session);
  RC_ASSERT(out.fault == "");
  RC_ASSERT(out.ended);
  RC_ASSERT(out.status == (session.adapter == "none" ? 1 : 0));
}

// The same session twice gives the same pictures, log and numbers.
RC_GTEST_PROP(ProgramProperties, TheSameInputsGiveTheSamePicturesAndNumbers, ()) {
  const Session session = *gen::AnySession();
  const Outcome first = Run(session);
  const Outcome second = Run(session);
  RC_ASSERT(first == second);
}

// Rounds of edits, a key that leaves the form, and New Data: the form comes back with the values
// as they were last typed.
RC_GTEST_PROP(ProgramProperties, NewDataShowsTheValuesAsLastTyped, ()) {
  Session session;
  session.adapter = *rc::gen::elementOf(gen::kAdapters).as("adapter");
  RC_PRE(session.adapter != "none");
  session.mouse = *rc::gen::arbitrary<bool>();
  session.lines.push_back("key Enter");  // past the first pass, so that every round is New Data
  session.lines.push_back("key n");
  std::vector<std::size_t> leaving, back;  // steps after which the form is left, shown again
  const int rounds = *rc::gen::inRange(1, 4);
  for (int r = 0; r < rounds; ++r) {
    const auto edits = *rc::gen::container<std::vector<std::string>>(
        rc::gen::oneOf(gen::Element(gen::kEditKeys, "key "), gen::Element(gen::kTexts, "type ")));
    for (const std::string& edit : edits) session.lines.push_back(edit);
    leaving.push_back(session.lines.size() - 1);  // the form waits for the key that leaves it
    session.lines.push_back("key " + *rc::gen::elementOf(gen::kLeaveKeys));
    session.lines.push_back("key n");
    back.push_back(session.lines.size() - 1);
  }
  // Step numbers count the set-up lines too; the texts when the form is left and when it is
  // shown again, in order.
  std::vector<std::vector<std::string>> left, shown;
  Watch watch;
  watch.between = [&](std::size_t step, Outcome&) {
    const std::size_t line = step;  // the steps are the session's lines, one each
    for (std::size_t i = 0; i < leaving.size(); ++i) {
      if (line == leaving[i]) left.push_back(FieldTexts());
      if (line == back[i]) shown.push_back(FieldTexts());
    }
  };
  RC_LOG() << "\n# scatter2d-replay script\n" << session.Script();
  const Outcome out = Run(session, watch);
  RC_ASSERT(out.fault == "");
  RC_ASSERT(left.size() == static_cast<std::size_t>(rounds));
  RC_ASSERT(shown == left);
}

// No pass allocates: whatever a session does after the program has started, the program asks for
// no memory (the machine's log keeps room reserved, so that its lines are not counted).
RC_GTEST_PROP(ProgramProperties, NoPassAllocates, ()) {
  Session session = *gen::AnySession();
  RC_PRE(session.adapter != "none");  // the graphics error is the program's end, no pass
  session.lines.insert(session.lines.begin(), "key Enter");
  long allocations = 0;
  Watch watch;
  watch.between = [&](std::size_t step, Outcome&) {
    if (step == 0) {
      allocation_counter::allocations = 0;
      allocation_counter::counting = true;
    }
    allocations = allocation_counter::allocations.load();
  };
  const Outcome out = Run(session, watch);
  allocation_counter::counting = false;
  RC_ASSERT(out.fault == "");
  RC_ASSERT(allocations == 0L);
}

}  // namespace properties
