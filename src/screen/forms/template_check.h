// DESCRIPTION: CheckTemplate, the report of what in a screen template will not come out as it
// reads: it only reports; ParseInputScreen reads every template as it always has.
#pragma once

#include <string>
#include <vector>

#include "screen/forms/screen_template.h"

namespace forms {

// One problem of a template: where it is (line and column from 1; the column of the item's
// first character as written, a label's opening quotation mark included) and what it is, in
// one line of text.
struct TemplateProblem {
  int line = 0;
  int column = 0;
  std::string text;
  bool operator==(const TemplateProblem&) const = default;
};

// The problems of lines 1..lineCount of ScreenTemplate, by line and column: a label whose
// closing quotation mark is missing; a switch that holds neither T nor F; a numeric field whose
// text is not a number; a word outside quotation marks after another item on its line (a unit
// meant as a label, as kg in "Mass =" 1+++ kg); items beyond the 50 of the record; lines beyond
// the 25 of the template; an item that reaches outside the InputPort on the current adapter
// (call it after DefineInputPort, with graphics open). Empty for a sound template.
std::vector<TemplateProblem> CheckTemplate(int lineCount);

// From now on every template the program parses is checked on the adapter it runs on, and each
// problem is warned of on standard error (ui::WarnOfSlip), once: "warning: template line L,
// column C: TEXT". Any host may turn it on (the replay tool does for every run); false turns it
// off, and so does the library's reset. The parse itself is the same either way.
void WarnOfTemplateProblems(bool on);

}  // namespace forms
