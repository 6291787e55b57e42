// Where code that does not draw sends the messages it must give: a line of
// CP437 text, or a beep. The screens show them on the console, the batch
// finder writes them to its error stream, tests record them.
#pragma once

#include <string_view>

namespace quiblox {

class Reporter {
 public:
  virtual ~Reporter() = default;
  virtual void line(std::string_view cp437) = 0;
  virtual void beep() = 0;
};

}  // namespace quiblox
