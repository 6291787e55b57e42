#include <gtest/gtest.h>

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

using Records = std::vector<std::pair<std::string, std::string>>;

Records recordsOf(const Program& program) {
  Records records;
  for (const AbbreviationRecord& r : program.dictionary.abbreviationList)
    records.emplace_back(r.abbreviation, r.expansion);
  return records;
}

bool load(TestProgram& test) {
  return loadAbbreviations(test.program.dictionary, test.heap, test.program.reporter);
}

// Writes an abbreviation block exactly as given (the compiler would refuse
// the malformed ones) and loads it.
bool loadRawAbbreviations(Program& program, const TempDir& dir,
                          const std::vector<std::string>& texts) {
  dictbuild::PlainBlocks blocks;
  for (const std::string& text : texts) dictbuild::appendEntry(blocks[0], text);
  testing::openDictionaryFiles(program, dir, testing::writeRawDictionary(dir, blocks));
  return loadAbbreviations(program.dictionary, program.heap, program.reporter);
}

TEST(AbbreviationLoader, ReadsBothFormsUpToTheirLimitsAndEndsInASentinel) {
  TempDir dir;
  TestProgram test;
  const std::string longest(19, 'a');
  EXPECT_TRUE(
      loadRawAbbreviations(test.program, dir,
                           {"usw.=und so weiter", "Abk.\x81rzung",
                            longest + ".=" + std::string(40, 'e'), "A." + std::string(39, 'x')}));
  EXPECT_EQ(recordsOf(test.program), (Records{{"usw.", "und so weiter"},
                                              {"Abk.", "Abk\x81rzung"},
                                              {longest + ".", std::string(40, 'e')},
                                              {"A.", "A" + std::string(39, 'x')},
                                              {"", ""}}));
  EXPECT_EQ(test.console.text(), std::string(25, '\n'));
}

TEST(AbbreviationLoader, MalformedEntryStopsTheLoadAndNamesTheSecondFile) {
  const std::string cases[] = {
      "Abk.",                        // dot last
      ".abc",                        // dot first
      "usw",                         // neither '=' nor a dot
      std::string(20, 'a') + ".=x",  // abbreviation of 21
      "a.=" + std::string(41, 'e'),  // expansion of 41
      "A." + std::string(40, 'x'),   // short form, expansion of 41
  };
  for (const std::string& bad : cases) {
    TempDir dir;
    TestProgram test;
    EXPECT_FALSE(loadRawAbbreviations(test.program, dir,
                                      {"usw.=und so weiter", bad, "ugs.=umgangssprachlich"}))
        << bad;
    EXPECT_EQ(test.console.row(1), "Fehlerhafte Datei: " + dir.prefix() + "QUIBLOX2.DAT") << bad;
    EXPECT_EQ(recordsOf(test.program), (Records{{"usw.", "und so weiter"}, {"", ""}})) << bad;
  }
}

TEST(AbbreviationLoader, UnreadableBlockIsAReadErrorAndLeavesOnlyTheSentinel) {
  TempDir dir;
  TestProgram test;
  testing::openFixtureDictionary(test.program, dir, "[abbreviations]\nusw.=und so weiter\n");
  std::filesystem::resize_file(dir.path() / "QUIBLOX1.DAT", 3);
  test.program.dictionary.reader.cacheKey = BlockDescriptor{};
  EXPECT_FALSE(load(test));
  EXPECT_EQ(test.console.row(1), "Lesefehler!");
  EXPECT_EQ(recordsOf(test.program), (Records{{"", ""}}));
}

TEST(AbbreviationLoader, RecordsAreTakenFromTheProgramHeap) {
  TempDir dir;
  TestProgram roomy;
  testing::openFixtureDictionary(roomy.program, dir, "[abbreviations]\nusw.=und so weiter\n");
  size_t withOne = roomy.heap.used();
  load(roomy);
  EXPECT_EQ(roomy.heap.used(), withOne) << "loading again gives the old records back";
  testing::openFixtureDictionary(roomy.program, dir,
                                 "[abbreviations]\nusw.=und so weiter\nugs.=umgangssprachlich\n");
  EXPECT_GT(roomy.heap.used(), withOne);

  // Room for the block buffer only.
  TestProgram tight({}, kBlockBufferSize);
  testing::openDictionaryFiles(tight.program, dir,
                               testing::writeFixtureDictionary(dir, "HAUS=Heim\n"));
  EXPECT_FALSE(load(tight));
  EXPECT_EQ(tight.console.row(1), "Zuwenig Speicher!");
  EXPECT_EQ(recordsOf(tight.program), (Records{{"", ""}})) << "still ends in its sentinel";
}

}  // namespace
}  // namespace quiblox::dictionary
