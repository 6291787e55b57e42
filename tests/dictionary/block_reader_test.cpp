#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "support/fixture_dictionary.h"
#include "support/test_program.h"

namespace quiblox::dictionary {
namespace {

using testing::TempDir;
using testing::TestProgram;

constexpr int blockOf(char letter) { return letter - 'A' + 1; }

class BlockReaderTest : public ::testing::Test {
 protected:
  Program& program() { return test.program; }
  Dictionary& dictionary() { return test.program.dictionary; }
  Reporter& reporter() { return test.program.reporter; }
  BlockReader& reader() { return test.program.dictionary.reader; }
  const BlockDescriptor& block(char letter) {
    return test.program.dictionary.blockDirectory[blockOf(letter)];
  }
  int fileReads(int file) { return reader().files[file].readCount(); }

  // Every entry still to come, with a bound so that a reader that never
  // ends fails instead of hanging.
  std::vector<std::string> remaining() {
    std::vector<std::string> entries;
    for (int i = 0; i <= 70000; ++i) {
      ShortText text = nextEntry(dictionary());
      if (text.empty()) return entries;
      EXPECT_LE(text.size(), kShortTextMax);
      entries.push_back(text);
    }
    ADD_FAILURE() << "the block never ends";
    return entries;
  }
  std::vector<std::string> entriesOf(char letter) {
    lastReadSucceeded = readBlock(dictionary(), block(letter), reporter());
    return remaining();
  }

  // Opens a dictionary whose block H holds exactly these stored entries.
  void openRawH(const std::string& plainH) {
    dictbuild::PlainBlocks blocks;
    blocks[blockOf('H')] = plainH;
    testing::openDictionaryFiles(program(), dir, testing::writeRawDictionary(dir, blocks));
  }

  TempDir dir;
  TestProgram test;
  bool lastReadSucceeded = false;
};

TEST_F(BlockReaderTest, ContinuationsAreDeliveredWithTheKeyOfTheirEntry) {
  testing::openFixtureDictionary(program(), dir,
                                 "HAUS=Geb\xC3\xA4ude\n=Wohnung\n=Heim\nHALS=Kehle\n=Nacken\n");
  EXPECT_EQ(entriesOf('H'), (std::vector<std::string>{"HAUS=Geb\x84ude", "HAUS=Wohnung",
                                                      "HAUS=Heim", "HALS=Kehle", "HALS=Nacken"}));
  EXPECT_TRUE(lastReadSucceeded);
}

// Blocks the compiler would never write, as a damaged or foreign data file
// may hold them: the reader delivers what is there and never reads past the
// block.
TEST_F(BlockReaderTest, UnusualEntriesAreDeliveredWithinTheBlock) {
  auto entries = [](std::initializer_list<std::string_view> texts) {
    std::string block;
    for (std::string_view text : texts) dictbuild::appendEntry(block, text);
    return block;
  };
  const std::string longKey(200, 'K');
  struct Case {
    const char* what;
    std::string block;
    std::vector<std::string> delivered;
  };
  const Case cases[] = {
      {"a lone '=' is an entry and lends its empty key",
       entries({"=", "=Wohnung"}),
       {"=", "=Wohnung"}},
      {"a continuation that opens the block keeps its own text",
       entries({"=Heim", "HAUS=x"}),
       {"=Heim", "HAUS=x"}},
      {"a base without '=' lends its whole text",
       entries({"HAUS", "=Heim"}),
       {"HAUS", "HAUS=Heim"}},
      {"a length byte past the end ends the entry with the block",
       entries({"HAUS=x"}) + "\xC8" "abc",
       {"HAUS=x", "abc"}},
      {"a cut continuation still gets its key",
       entries({"HAUS=x"}) + "\xC8=abc",
       {"HAUS=x", "HAUS=abc"}},
      {"a length byte as the last byte gives nothing", entries({"HAUS=x"}) + "\x05", {"HAUS=x"}},
      {"a delivered text over 255 characters is cut",
       entries({longKey + "=x", "=" + std::string(100, 'v')}),
       {longKey + "=x", longKey + "=" + std::string(54, 'v')}},
  };
  for (const Case& c : cases) {
    openRawH(c.block);
    EXPECT_EQ(entriesOf('H'), c.delivered) << c.what;
  }
}

TEST_F(BlockReaderTest, FilesGivenAsBytesReadLikeTheFiles) {
  testing::openFixtureDictionary(
      program(), dir,
      "[abbreviations]\nz.=zum\n[entries]\n" "HAUS=Geb\xC3\xA4ude\n=Heim\nZORN=Wut\n");
  TestProgram fromBytes(program().dictionary.blockDirectory);
  openDictionaryBytes(fromBytes.program.dictionary, dir.read("QUIBLOX1.DAT"),
                      dir.read("QUIBLOX2.DAT"));
  ASSERT_TRUE(
      loadAbbreviations(fromBytes.program.dictionary, fromBytes.heap, fromBytes.program.reporter));
  ASSERT_EQ(fromBytes.program.dictionary.abbreviationList.size(), 2u);
  EXPECT_EQ(fromBytes.program.dictionary.abbreviationList[0].expansion, "zum");
  for (char letter : {'H', 'Z'}) {
    SCOPED_TRACE(letter);
    const std::vector<std::string> fromFiles = entriesOf(letter);
    Dictionary& other = fromBytes.program.dictionary;
    readBlock(other, block(letter), fromBytes.program.reporter);
    std::vector<std::string> entries;
    for (ShortText text = nextEntry(other); !text.empty(); text = nextEntry(other))
      entries.push_back(text);
    EXPECT_EQ(entries, fromFiles);
  }
}

TEST_F(BlockReaderTest, SameBlockAgainComesFromTheCacheAndStartsAtTheFirstEntry) {
  testing::openFixtureDictionary(program(), dir,
                                 "HAUS=Heim\n=Wohnung\nHALS=Kehle\nNASE=Riechorgan\n");
  readBlock(dictionary(), block('H'), reporter());
  ASSERT_EQ(nextEntry(dictionary()), "HAUS=Heim");
  ASSERT_EQ(nextEntry(dictionary()), "HAUS=Wohnung");
  int reads = fileReads(0);

  EXPECT_EQ(entriesOf('H'), (std::vector<std::string>{"HAUS=Heim", "HAUS=Wohnung", "HALS=Kehle"}));
  EXPECT_EQ(fileReads(0), reads) << "no disk access for the cached block";

  EXPECT_EQ(entriesOf('N'), std::vector<std::string>{"NASE=Riechorgan"});
  EXPECT_EQ(entriesOf('H').size(), 3u);
  EXPECT_EQ(fileReads(0), reads + 1) << "another block replaced the cached one";
}

TEST_F(BlockReaderTest, EmptyBlockIsReadWithoutEntries) {
  testing::openFixtureDictionary(program(), dir, "HAUS=Heim\n");
  EXPECT_TRUE(entriesOf('B').empty());
  EXPECT_TRUE(lastReadSucceeded);
  EXPECT_EQ(test.console.find("Lesefehler!"), std::make_pair(0, 0));
}

TEST_F(BlockReaderTest, ShortReadReportsAndForgetsTheCachedBlock) {
  testing::openFixtureDictionary(program(), dir, "HAUS=Heim\nZORN=Wut\n");
  ASSERT_EQ(entriesOf('H').size(), 1u);
  int reads = fileReads(0);

  std::filesystem::resize_file(dir.path() / "QUIBLOX2.DAT", block('Z').length - 1u);
  EXPECT_FALSE(readBlock(dictionary(), block('Z'), reporter()));
  EXPECT_EQ(test.console.row(1), "Lesefehler!");
  EXPECT_EQ(test.console.whereY(), 2) << "a line end follows the message";
  EXPECT_TRUE(remaining().empty());

  // The failed read may have overwritten the buffer: the block read before
  // it comes from the disk again.
  EXPECT_EQ(entriesOf('H'), std::vector<std::string>{"HAUS=Heim"});
  EXPECT_TRUE(lastReadSucceeded);
  EXPECT_EQ(fileReads(0), reads + 1);
}

TEST_F(BlockReaderTest, ReadFailuresOfEveryKindAreReported) {
  testing::openFixtureDictionary(program(), dir, "HAUS=Heim\n");
  // A first file long enough that a read over the buffer size would succeed.
  dir.write("QUIBLOX1.DAT", std::string(70000, 'x'));
  struct Case {
    const char* what;
    BlockDescriptor block;
  };
  const Case cases[] = {
      {"offset past the end of the file", {0x8000 | 0x7FFF, 0xFFFF, 10, 0}},
      {"longer than the buffer", {0, 0, static_cast<uint16_t>(kBlockBufferSize + 1), 0}},
  };
  for (const Case& c : cases) {
    test.console.clearScreen();
    EXPECT_FALSE(readBlock(dictionary(), c.block, reporter())) << c.what;
    EXPECT_EQ(test.console.row(1), "Lesefehler!") << c.what;
    EXPECT_TRUE(remaining().empty()) << c.what;
  }
}

TEST_F(BlockReaderTest, ReadingWithoutOpenFilesIsAReadError) {
  EXPECT_FALSE(readBlock(dictionary(), BlockDescriptor{0, 0, 10, 0}, reporter()));
  EXPECT_EQ(test.console.row(1), "Lesefehler!");
  EXPECT_TRUE(remaining().empty());
}

// Garbage where the blocks should be: every entry stays a text of at most
// 255 characters and every block ends.
TEST_F(BlockReaderTest, CorruptedDataFileNeverCrashesTheReader) {
  std::string source;
  for (char letter = 'N'; letter <= 'Z'; ++letter)
    for (int i = 0; i < 40; ++i)
      source += std::string(1, letter) + "WORT" + std::to_string(i) + "=Erkl\xC3\xA4rung\n=mehr\n";
  testing::openFixtureDictionary(program(), dir, source);
  std::string garbage(std::filesystem::file_size(dir.path() / "QUIBLOX2.DAT"), '\0');
  uint32_t state = 12345;
  for (char& c : garbage) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 24);
  }
  dir.write("QUIBLOX2.DAT", garbage);
  for (char letter = 'N'; letter <= 'Z'; ++letter) {
    EXPECT_TRUE(readBlock(dictionary(), block(letter), reporter()));
    remaining();
  }
}

TEST_F(BlockReaderTest, ReportBadFileNamesTheSecondFileOrSaysReadError) {
  // Named as the host spells it: the unmapped drive is the current directory.
  ::unsetenv("QUIBLOX_DRIVE_B");
  dictionary().dataFilePath = "B:QUIBLOX2.DAT";
  struct Case {
    BadFile kind;
    const char* message;
  };
  const Case cases[] = {{BadFile::Damaged, "Fehlerhafte Datei: QUIBLOX2.DAT"},
                        {BadFile::Unreadable, "Lesefehler!"}};
  for (const Case& c : cases) {
    test.console.clearScreen();
    reportBadFile(dictionary(), c.kind, reporter());
    EXPECT_EQ(test.console.row(1), c.message) << c.message;
    EXPECT_EQ(test.console.whereX(), 1);
    EXPECT_EQ(test.console.whereY(), 2);
  }
}

}  // namespace
}  // namespace quiblox::dictionary
