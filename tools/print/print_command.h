// quiblox-print: a finished-puzzle stream (.KXF) drawn as PDF, PNG or SVG,
// or a puzzle (.KXL with its .KXD) written as an ipuz file. See usage().
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace quiblox::printtool {

inline constexpr int kPrintDone = 0;
inline constexpr int kPrintFailed = 1;  // input unreadable, output not written
inline constexpr int kPrintUsage = 2;

// Streams larger than this are refused: a finished puzzle is a few
// hundred kilobytes at most.
inline constexpr size_t kMaxInputBytes = 16u << 20;

std::string usage();

// `arguments` without the program name. Messages go to `errors` in UTF-8.
int runPrintCommand(const std::vector<std::string>& arguments, std::istream& input,
                    std::ostream& output, std::ostream& errors);

}  // namespace quiblox::printtool
