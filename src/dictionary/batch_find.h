// The batch word finder: one dictionary search from the command line, with
// the same rules as the search screens, its hits written as UTF-8 lines.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "dictionary/block_format.h"

namespace quiblox::dictionary {

inline constexpr int kFindFound = 0;
inline constexpr int kFindNothing = 1;
inline constexpr int kFindFailed = 2;  // bad usage, bad pattern, missing or bad data files

// Runs the finder with its arguments (without the program's name) on the
// dictionary files that the directory describes. Hits go to out as
// "definition<TAB>term" lines, messages to err. Returns the exit code.
int runBatchFind(const std::vector<std::string>& arguments, const BlockDirectory& directory,
                 std::ostream& out, std::ostream& err);

}  // namespace quiblox::dictionary
