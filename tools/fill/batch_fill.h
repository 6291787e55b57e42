// quiblox-fill: a drawn frame filled and clued from the command line, for
// scripts and the benchmark.
//
//   quiblox-fill FRAME.KXL [--words LIST.EBR | --dictionary DIR] [--seed N]
//                [--time-limit S] -o NAME
//
// Every slot of the frame's used area gets a word (from the fill-in word
// list, or from the dictionary's answer entries), every word without a
// definition the first free clue of its dictionary entry, and the puzzle is
// written as NAME.KXL and NAME.KXD (each through a temporary file). What it
// did goes to the output: slots, words, restarts, time.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "dictionary/block_format.h"

namespace quiblox::autofill {

inline constexpr int kFillDone = 0;
inline constexpr int kFillNotFound = 1;  // no fill within the time limit, or none at all
inline constexpr int kFillFailed = 2;    // bad usage or input, a file not written

// `defaultData`: the dictionary's directory when --dictionary is not given.
int runBatchFill(const std::vector<std::string>& arguments,
                 const dictionary::BlockDirectory& directory,
                 const std::filesystem::path& defaultData, std::ostream& out, std::ostream& err);

}  // namespace quiblox::autofill
