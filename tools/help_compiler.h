// The help compiler's core: turns the UTF-8 help source into the program's
// help file "QUIBLOX.HLP" (CP437, CR LF line ends).
//
// In the source the control bytes of the help file are written as their
// CP437 glyphs: ■ starts a page (followed directly by its letter A..Z),
// ⌠ and ⌡ switch the highlighting of first characters on and off, ° is a
// page break and ∙ the place where the caller's text is inserted. Lines end
// in LF or CR LF.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "help/help_format.h"

namespace quiblox::helpc {

// The program refuses a help file of this size or more.
inline constexpr size_t kHelpFileLimit = helpformat::kFileCapacity;
// Characters of one page line, its CR included.
inline constexpr size_t kLineLimit = helpformat::kLineMax;

// A source the compiler refuses; the message names the line.
struct HelpCompileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The help file's bytes for the source; throws HelpCompileError for a
// character without a CP437 code, a control character other than the line
// end, a lone CR, a page mark without its letter, a line too long for the
// program, an empty result (the program refuses an empty help file), or a
// result of kHelpFileLimit bytes or more.
std::string compileHelp(std::string_view utf8Source);

// The letters of the pages in a compiled help file, in file order.
std::string pageLetters(std::string_view helpFile);

}  // namespace quiblox::helpc
