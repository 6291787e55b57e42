#include "fillin/word_list_format.h"

#include "base/text.h"
#include "platform/atomic_file.h"
#include "platform/dos_files.h"

namespace quiblox::fillin {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kOnce = "einmal";
constexpr std::string_view kMoreThanOnce = "mehrmals";
// Longer lines are cut, as a line was read into a text of 255 characters.
constexpr size_t kLineMax = 255;

// A number in a field of two characters: blanks before the digits, then
// digits only; -1 for anything else.
int fieldNumber(std::string_view field) {
  size_t at = 0;
  while (at < field.size() && field[at] == ' ') ++at;
  if (at == field.size()) return -1;
  int value = 0;
  for (; at < field.size(); ++at) {
    if (field[at] < '0' || field[at] > '9') return -1;
    value = value * 10 + (field[at] - '0');
  }
  return value;
}

bool readSizeLine(std::string_view line, FillInList& list) {
  if (line.size() < 4 || line[2] != 'x') return false;
  const int height = fieldNumber(line.substr(0, 2));
  if (height < kMinGridSide || height > kMaxGridHeight) return false;
  list.maxHeight = static_cast<int16_t>(height);
  const int width = fieldNumber(line.substr(3, 2));
  if (width < kMinGridSide || width > kMaxGridWidth) return false;
  list.maxWidth = static_cast<int16_t>(width);
  return true;
}

enum class Section { Faulty, Size, Once, Points, Words, Done };

}  // namespace

std::string formatWordList(const FillInList& list) {
  std::string bytes;
  auto line = [&](std::string_view text) {
    bytes.append(text);
    bytes.append(kLineEnd);
  };
  std::string size = std::to_string(list.maxHeight);
  if (size.size() < 2) size.insert(0, 2 - size.size(), ' ');
  line(size + "x" + std::to_string(list.maxWidth));
  line(list.eachWordOnce ? kOnce : kMoreThanOnce);
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    line(std::string(1, letter) + "=" + std::to_string(list.points(letter)));
  line("");
  list.forEachEntry([&](const FillInEntry& entry) { line(entry.word); });
  line("");
  return bytes;
}

WordListReading readWordList(std::string_view bytes, FillInList& list, Reporter& reporter,
                             const EveryHundredLines& progress) {
  list.letterPoints.fill(0);
  list.maxHeight = 0;
  list.maxWidth = 0;
  platform::TextReader reader;
  reader.openBytes(bytes);
  Section section = Section::Size;
  WordListReading reading;
  std::string line;
  long lines = 0;
  while (reader.readLine(line)) {
    if (line.size() > kLineMax) line.resize(kLineMax);
    if (++lines % 100 == 0 && progress) progress();
    switch (section) {
      case Section::Size:
        if (readSizeLine(line, list)) {
          section = Section::Once;
        } else {
          reporter.line(line);
          section = Section::Faulty;
        }
        break;
      case Section::Once:
        if (line == kOnce || line == kMoreThanOnce) {
          list.eachWordOnce = line == kOnce;
          reading.headerRead = true;
          section = Section::Points;
        } else {
          reporter.line(line);
          section = Section::Faulty;
        }
        break;
      case Section::Points:
        if (line.empty())
          section = Section::Words;
        else if (!parseLetterPoints(list, line, reporter))
          section = Section::Faulty;
        break;
      case Section::Words:
        if (line.empty()) {
          section = Section::Done;
        } else {
          upperCaseText(line);
          if (!addOrDeleteWord(list, line, false, WordLengths{}, reporter))
            section = Section::Faulty;
        }
        break;
      case Section::Done:
      case Section::Faulty: break;
    }
  }
  reading.complete = section == Section::Done;
  return reading;
}

int writeWordListFile(std::string_view dosName, const FillInList& list,
                      const EveryHundredLines& progress) {
  const std::string bytes = formatWordList(list);
  if (progress) {
    long lines = 0;
    for (char c : bytes)
      if (c == '\n' && ++lines % 100 == 0) progress();
  }
  platform::AtomicFile file;
  if (int status = file.create(dosName); status != 0) return status;
  file.write(bytes);
  if (int status = file.finish(); status != 0) return status;
  return file.publish();
}

}  // namespace quiblox::fillin
