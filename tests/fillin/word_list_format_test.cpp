#include "fillin/word_list_format.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>
#include <vector>

#include "support/recording_reporter.h"
#include "support/test_program.h"

namespace quiblox::fillin {
namespace {

using testing::RecordingReporter;
using testing::TempDir;

std::vector<std::string> wordsOf(const FillInList& list) {
  std::vector<std::string> words;
  list.forEachEntry([&](const FillInEntry& entry) { words.push_back(entry.word); });
  return words;
}

std::string pointLines(const std::string& allButFirst = "1") {
  std::string lines;
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    lines += std::string(1, letter) + "=" + (letter == 'A' ? "5" : allButFirst) + "\r\n";
  return lines;
}

TEST(WordListFormat, WritesTheListLineByLine) {
  FillInList list;
  list.maxHeight = 8;
  list.maxWidth = 12;
  list.eachWordOnce = false;
  list.letterPoints.fill(1);
  list.letterPoints[0] = 5;
  for (const char* word : {"TOR", "HAUS", "AB"}) list.add(word);
  EXPECT_EQ(formatWordList(list),
            " 8x12\r\nmehrmals\r\n" + pointLines() + "\r\nAB\r\nHAUS\r\nTOR\r\n\r\n");
  list.maxHeight = 50;
  list.maxWidth = 4;
  list.eachWordOnce = true;
  EXPECT_EQ(formatWordList(list).substr(0, 14), "50x4\r\neinmal\r\n");
}

TEST(WordListFormat, ASavedListReadsBackByteForByte) {
  const std::string file =
      "10x12\r\neinmal\r\n" + pointLines("26") + "\r\nAB\r\nHAUS\r\nZZZ\r\n\r\n";
  FillInList list;
  RecordingReporter reporter;
  const WordListReading reading = readWordList(file, list, reporter);
  EXPECT_TRUE(reading.headerRead);
  EXPECT_TRUE(reading.complete);
  EXPECT_TRUE(reporter.lines.empty());
  EXPECT_EQ(list.maxHeight, 10);
  EXPECT_EQ(list.maxWidth, 12);
  EXPECT_EQ(list.points('A'), 5);
  EXPECT_EQ(list.points('Z'), 26);
  EXPECT_EQ(formatWordList(list), file);
}

TEST(WordListFormat, ReadsWhatAPersonMightWrite) {
  const std::string file =
      " 8x 6\nmehrmals\nb - d = 3\n  q=10\n\nhaus\nBaum\nhaus\n\nanything at all\nA\n";
  FillInList list;
  list.letterPoints.fill(9);
  RecordingReporter reporter;
  const WordListReading reading = readWordList(file, list, reporter);
  EXPECT_TRUE(reading.complete);
  EXPECT_EQ(list.maxHeight, 8);
  EXPECT_EQ(list.maxWidth, 6);
  EXPECT_FALSE(list.eachWordOnce);
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const int expected = letter >= 'B' && letter <= 'D' ? 3 : letter == 'Q' ? 10 : 0;
    EXPECT_EQ(list.points(letter), expected) << letter;
  }
  EXPECT_EQ(wordsOf(list), (std::vector<std::string>{"BAUM", "HAUS"}));
  EXPECT_EQ(reporter.lines, std::vector<std::string>{"Bereits eingegeben: HAUS"});
}

TEST(WordListFormat, StopsAtTheFirstFaultyLine) {
  struct Case {
    const char* name;
    std::string file;
    bool headerRead;
    std::vector<std::string> words;
    std::vector<std::string> told;
  };
  const std::string head = "10x10\r\neinmal\r\n\r\n";
  const std::vector<Case> cases = {
      {"height without a blank", "8x12\r\neinmal\r\n\r\nHAUS\r\n\r\n", false, {}, {"8x12"}},
      {"height too small", " 3x12\r\neinmal\r\n", false, {}, {" 3x12"}},
      {"width too large", "10x61\r\neinmal\r\n", false, {}, {"10x61"}},
      {"no width", "10x\r\n", false, {}, {"10x"}},
      {"second line", "10x10\r\nEinmal\r\n", false, {}, {"Einmal"}},
      {"empty file", "", false, {}, {}},
      {"points line with a trailing blank",
       "10x10\r\neinmal\r\nA=5 \r\n\r\n",
       true,
       {},
       {"Fehler: A=5 "}},
      {"points line", "10x10\r\neinmal\r\nA=27\r\n\r\nHAUS\r\n\r\n", true, {}, {"Fehler: A=27"}},
      {"word too long",
       head + "HAUS\r\nABCDEFGHIJKLMNOPQRSTUVWXYZABCDE\r\nTOR\r\n\r\n",
       true,
       {"HAUS"},
       {"Fehler: ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE"}},
      {"word with an umlaut", head + "HAUS\r\nT\x8EL\r\n\r\n", true, {"HAUS"}, {"Fehler: T\x8EL"}},
      {"no empty line after the words", head + "HAUS\r\n", true, {"HAUS"}, {}},
  };
  for (const Case& c : cases) {
    FillInList list;
    RecordingReporter reporter;
    const WordListReading reading = readWordList(c.file, list, reporter);
    EXPECT_EQ(reading.headerRead, c.headerRead) << c.name;
    EXPECT_FALSE(reading.complete) << c.name;
    EXPECT_EQ(wordsOf(list), c.words) << c.name;
    EXPECT_EQ(reporter.lines, c.told) << c.name;
  }
}

TEST(WordListFormat, TakesWordsOfAnyLengthTheFileMayHold) {
  // Words of 2 and 30 letters load whatever limits the menu has in use.
  const std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD";
  FillInList list;
  RecordingReporter reporter;
  EXPECT_TRUE(
      readWordList(" 4x4\r\neinmal\r\n\r\nAB\r\n" + thirty + "\r\n\r\n", list, reporter).complete);
  EXPECT_EQ(wordsOf(list), (std::vector<std::string>{"AB", thirty}));
}

TEST(WordListFormat, MarksEveryHundredLines) {
  std::string file = "10x10\neinmal\n\n";
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'J'; ++b) file += std::string{a, b} + "\n";  // 260 words
  file += "\n";
  FillInList list;
  RecordingReporter reporter;
  int marks = 0;
  readWordList(file, list, reporter, [&] { ++marks; });
  EXPECT_EQ(list.wordCount(), 260);
  EXPECT_EQ(marks, 2);  // 264 lines
}

class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_;
    small.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  ~ScopedFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, handler_);
  }

 private:
  rlimit old_{};
  void (*handler_)(int);
};

TEST(WordListFile, ReplacesTheOldFileOnlyWhenComplete) {
  TempDir dir;
  dir.write("LISTE.EBR", "old list");
  FillInList list;
  for (const char* word : {"HAUS", "TOR"}) list.add(word);
  const std::string name = dir.prefix() + "LISTE.EBR";
  {
    ScopedFileSizeLimit limit(20);
    EXPECT_NE(writeWordListFile(name, list), 0);
  }
  EXPECT_EQ(dir.read("LISTE.EBR"), "old list");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
  EXPECT_EQ(writeWordListFile(name, list), 0);
  EXPECT_EQ(dir.read("LISTE.EBR"), formatWordList(list));
}

}  // namespace
}  // namespace quiblox::fillin
