// The grid file reader (.KXL) on any file. The fuzzer's bytes are the file.
//
// Promises: the grid read from any file is written so that it reads back
// to the same grid, and writing that again gives the same bytes; the same
// holds for a keyed save once the letters are unscrambled.
#include <string>

#include "puzzlefiles/puzzle_format.h"
#include "support/fuzz_support.h"

namespace {

using namespace quiblox;
using namespace quiblox::fuzzing;

std::string rows(const editor::Grid& grid) { return escaped(puzzlefiles::encodeGridFile(grid)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const editor::Grid grid = puzzlefiles::decodeGridFile(asText(data, size));
  const std::string written = puzzlefiles::encodeGridFile(grid);
  const editor::Grid again = puzzlefiles::decodeGridFile(written);
  FUZZ_PROMISE(again == grid, "written:\n" + escaped(written) + "\nread back:\n" + rows(again));
  FUZZ_PROMISE(puzzlefiles::encodeGridFile(again) == written, "written:\n" + escaped(written));

  const std::string key =
      size > 0 ? std::string(1, static_cast<char>(data[0])) + "Schluessel" : "K";
  const puzzlefiles::KeyAlphabet alphabet = puzzlefiles::buildKeyAlphabet(key);
  const std::string keyed = puzzlefiles::encodeGridFile(grid, &alphabet);
  FUZZ_PROMISE(keyed.size() == written.size(), "keyed:\n" + escaped(keyed));
  editor::Grid unscrambled = puzzlefiles::decodeGridFile(keyed);
  puzzlefiles::unscrambleGrid(alphabet, unscrambled);
  FUZZ_PROMISE(unscrambled == grid,
               "keyed:\n" + escaped(keyed) + "\nread back:\n" + rows(unscrambled));
  return 0;
}
