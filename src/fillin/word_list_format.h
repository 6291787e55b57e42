// The word-list file (.EBR): a text file in code page 437 with CR LF line
// ends, holding
//   the height limit right-aligned in 2 characters, "x", the width limit
//     ("10x12", " 8x10");
//   "einmal" or "mehrmals";
//   the points of each letter, one line each: "A=1" ... "Z=1";
//   an empty line;
//   the words, one a line, in list order;
//   an empty line.
// On reading, the points may be given in any number of lines of the
// letter-points syntax (ranges, blanks, small letters; letters not named
// get 0), words may be in small letters, and whatever follows the second
// empty line is ignored.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/reporter.h"
#include "fillin/fill_in_list.h"

namespace quiblox::fillin {

inline constexpr std::string_view kWordListExtension = ".EBR";

// Called after every 100 lines read or written, for a progress mark.
using EveryHundredLines = std::function<void()>;

// The file's bytes for the list.
std::string formatWordList(const FillInList& list);

struct WordListReading {
  // The size line and the once-only line were read: the list read is a
  // word list and may replace the one in use (with what it holds so far).
  bool headerRead = false;
  // The whole file was read as far as the empty line after the words.
  bool complete = false;
};

// Reads the file's bytes into `list`, which should be fresh: its limits
// and points are set from the file, its words added. Words must be 2..30
// capitals whatever the limits in use (a list the program wrote always
// loads again). A faulty line ends the reading: the first two are shown
// through the reporter as they are, a faulty points line or word with its
// message.
WordListReading readWordList(std::string_view bytes, FillInList& list, Reporter& reporter,
                             const EveryHundredLines& progress = {});

// Writes the list to the file of that DOS name through a temporary file
// beside it, which replaces the old file only when every byte and the
// close succeeded. Returns the I/O result, 0 on success; on a failure the
// old file is unchanged.
int writeWordListFile(std::string_view dosName, const FillInList& list,
                      const EveryHundredLines& progress = {});

}  // namespace quiblox::fillin
