// The replay tool's warnings of template problems: while one of these lives, every template
// the program parses is checked on the adapter it runs on (forms::CheckTemplate), and each
// problem is added once to the given lines as "template line L, column C: TEXT".
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/forms/screen_template.h"
#include "screen/forms/template_check.h"

namespace replay {

class TemplateWarnings {
 public:
  explicit TemplateWarnings(std::vector<std::string>& lines) {
    active = &lines;
    forms::SetParseObserver(&Observe);
  }
  ~TemplateWarnings() {
    forms::SetParseObserver(nullptr);
    active = nullptr;
  }
  TemplateWarnings(const TemplateWarnings&) = delete;
  TemplateWarnings& operator=(const TemplateWarnings&) = delete;

 private:
  static inline std::vector<std::string>* active = nullptr;

  static void Observe(std::int16_t lineCount) {
    if (active == nullptr) return;
    for (const forms::TemplateProblem& problem : forms::CheckTemplate(lineCount)) {
      std::string line = "template line " + std::to_string(problem.line) + ", column " +
                         std::to_string(problem.column) + ": " + problem.text;
      if (std::find(active->begin(), active->end(), line) == active->end())
        active->push_back(std::move(line));
    }
  }
};

}  // namespace replay
