#include "dictionary_builder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "base/text.h"
#include "dictionary/abbreviations.h"
#include "dictionary/dictionary.h"
#include "platform/cp437.h"
#include "support/fixture_dictionary.h"
#include "support/test_program.h"

namespace quiblox::dictbuild {
namespace {

using dictionary::kBlockCount;

constexpr int kBlockH = 'H' - 'A' + 1;
constexpr int kBlockM = 'M' - 'A' + 1;
constexpr int kBlockN = 'N' - 'A' + 1;

// The stored entries of one block, read back the way the program finds them:
// through the directory, from the right file, unscrambled.
std::vector<std::string> blockEntries(const BuildResult& built, int index) {
  const dictionary::BlockDescriptor& d = built.directory[index];
  const std::string& file = (d.fileAndHigh & 0x8000) ? built.file2 : built.file1;
  size_t offset = (size_t{d.fileAndHigh & 0x7FFFu} << 16) + d.low;
  EXPECT_LE(offset + d.length, file.size());
  std::string plain = file.substr(offset, d.length);
  dictionary::unscramble(reinterpret_cast<uint8_t*>(plain.data()), plain.size(), d.keyStart);
  std::vector<std::string> entries;
  for (size_t pos = 0; pos < plain.size();) {
    size_t n = static_cast<uint8_t>(plain[pos]);
    entries.push_back(plain.substr(pos + 1, n));
    pos += n + 1;
  }
  return entries;
}

std::string messageOf(std::string_view source) {
  try {
    buildDictionary(source);
  } catch (const BuildError& error) {
    return error.what();
  }
  return "(no error)";
}

bool reportHas(const BuildResult& built, std::string_view text) {
  for (const std::string& line : built.report)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

TEST(DictionaryBuilder, EntriesGoToTheBlockOfTheirFoldedFirstLetterInSourceOrder) {
  BuildResult built = buildDictionary(
      "HAUS=Geb\xC3\xA4ude\n"
      "=Wohnung\n"
      "=Heim\n"
      "Apfel=Obst\n"
      "\xC3\x84rger=Verdruss\n"  // Ärger
      "Haus-T\xC3\xBCr=Eingang\n"
      "\xC3\x9C" "bel=schlimm\n"  // Übel
      "\xC3\xA9" "clair=Geb\xC3\xA4" "ck\n"  // éclair
      "ZORN=Wut\n");
  EXPECT_EQ(
      blockEntries(built, kBlockH),
      (std::vector<std::string>{"HAUS=Geb\x84ude", "=Wohnung", "=Heim", "Haus-T\x81r=Eingang"}));
  EXPECT_EQ(blockEntries(built, 1), (std::vector<std::string>{"Apfel=Obst", "\x8Erger=Verdruss"}));
  EXPECT_EQ(blockEntries(built, 'U' - 'A' + 1), (std::vector<std::string>{"\x9A" "bel=schlimm"}));
  EXPECT_EQ(blockEntries(built, 'E' - 'A' + 1),
            (std::vector<std::string>{"\x82" "clair=Geb\x84" "ck"}));
  EXPECT_EQ(blockEntries(built, 26), (std::vector<std::string>{"ZORN=Wut"}));
  EXPECT_TRUE(blockEntries(built, 2).empty());
  EXPECT_EQ(built.directory[2].length, 0);
}

TEST(DictionaryBuilder, FirstFileHoldsAbbreviationsAndAToMSecondFileNToZ) {
  std::string source = "[abbreviations]\nusw.=und so weiter\n[entries]\n";
  for (char letter = 'A'; letter <= 'Z'; ++letter) source += std::string(1, letter) + "XY=Wort\n";
  BuildResult built = buildDictionary(source);

  size_t expected[2] = {0, 0};
  std::set<uint8_t> keys;
  for (int i = 0; i < kBlockCount; ++i) {
    const dictionary::BlockDescriptor& d = built.directory[i];
    int file = i >= kBlockN ? 1 : 0;
    EXPECT_EQ((d.fileAndHigh & 0x8000) != 0, file == 1) << "block " << i;
    EXPECT_EQ((size_t{d.fileAndHigh & 0x7FFFu} << 16) + d.low, expected[file]) << "block " << i;
    expected[file] += d.length;
    keys.insert(d.keyStart);
  }
  EXPECT_EQ(built.file1.size(), expected[0]);
  EXPECT_EQ(built.file2.size(), expected[1]);
  EXPECT_EQ(keys.size(), size_t{kBlockCount}) << "every block has its own key";
  EXPECT_EQ(blockEntries(built, kBlockM), (std::vector<std::string>{"MXY=Wort"}));
  EXPECT_EQ(blockEntries(built, kBlockN), (std::vector<std::string>{"NXY=Wort"}));
  // The stored bytes are scrambled, not the plain text.
  EXPECT_EQ(built.file2.find("NXY"), std::string::npos);
}

TEST(DictionaryBuilder, SameSourceGivesTheSameFiles) {
  const char* source =
      "[abbreviations]\nugs.=umgangssprachlich\n[entries]\nHAUS=Bude (ugs.)\n=Heim\n";
  BuildResult first = buildDictionary(source);
  BuildResult second = buildDictionary(source);
  EXPECT_EQ(first.file1, second.file1);
  EXPECT_EQ(first.file2, second.file2);
  EXPECT_EQ(first.directory, second.directory);
  EXPECT_EQ(first.report, second.report);
}

TEST(DictionaryBuilder, DirectorySourceDefinesEveryDescriptor) {
  BuildResult built = buildDictionary("NASE=Riechorgan\n");
  std::string source = directorySource(built.directory);
  EXPECT_NE(source.find("const BlockDirectory& defaultBlockDirectory()"), std::string::npos);
  char row[64];
  std::snprintf(row, sizeof row, "{0x8000, 0x0000, 16, 0x%02X},  // N",
                static_cast<unsigned>(built.directory[kBlockN].keyStart));
  EXPECT_NE(source.find(row), std::string::npos) << source;
}

TEST(DictionaryBuilder, SourceLayoutRules) {
  // BOM, CR LF, comments, blank lines, entries before any section, and a
  // switch back from the abbreviations to the entries.
  BuildResult built = buildDictionary(
      "\xEF\xBB\xBF# Kommentar\r\n"
      "HAUS=Heim\r\n"
      "\r\n"
      "   \n"
      "[abbreviations]\r\n"
      "usw.=und so weiter\r\n"
      "#HAUS=kein Eintrag\n"
      "[entries]\n"
      "HALS=K\xC3\xB6rperteil  \n");
  EXPECT_EQ(blockEntries(built, 0), (std::vector<std::string>{"usw.=und so weiter"}));
  EXPECT_EQ(blockEntries(built, kBlockH),
            (std::vector<std::string>{"HAUS=Heim", "HALS=K\x94rperteil  "}));
}

TEST(DictionaryBuilder, ReportsDroppedAndUnsearchableEntries) {
  BuildResult built = buildDictionary(
      "1=eins\n"
      "=ein St\xC3\xBC" "ck\n"
      "=\n"
      "-ab=Endung\n"
      "HAUS=Heim\n"
      "=Wohnung\n"
      "HALS\n");
  for (int i = 1; i < kBlockCount; ++i) {
    if (i != kBlockH) {
      EXPECT_TRUE(blockEntries(built, i).empty()) << "block " << i;
    }
  }
  EXPECT_EQ(blockEntries(built, kBlockH),
            (std::vector<std::string>{"HAUS=Heim", "=Wohnung", "HALS"}));
  for (const char* line : {"line 1: dropped", "line 2: dropped", "line 3: dropped",
                           "line 4: dropped", "line 7: has no '='"})
    EXPECT_TRUE(reportHas(built, line)) << line;
  EXPECT_FALSE(reportHas(built, "line 5:"));
  EXPECT_FALSE(reportHas(built, "line 6:"));
}

TEST(DictionaryBuilder, ReportsSizeAndEntriesOfEveryBlock) {
  BuildResult built = buildDictionary("HAUS=Heim\n=Wohnung\nHALS=Hals\n");
  ASSERT_GE(built.report.size(), size_t{kBlockCount});
  const std::string& h = built.report[kBlockH];
  EXPECT_EQ(h.substr(0, 2), "H ");
  EXPECT_NE(h.find(std::to_string(built.directory[kBlockH].length) + " bytes"), std::string::npos)
      << h;
  EXPECT_NE(h.find("2 entries"), std::string::npos) << h;
  EXPECT_NE(h.find("1 continuations"), std::string::npos) << h;
}

TEST(DictionaryBuilder, AbbreviationsAreOrderedStablyByFoldedFirstLetter) {
  BuildResult built = buildDictionary(
      "[abbreviations]\n"
      "usw.=und so weiter\n"
      "Abk.\xC3\xBCrzung\n"
      "\xC3\xB6sterr.=\xC3\xB6sterreichisch\n"
      "bzw.=beziehungsweise\n"
      "\xC3\x9C" "bers.=\xC3\x9C" "bersetzung\n"
      "ugs.=umgangssprachlich\n"
      "B.=Beispiel\n");
  EXPECT_EQ(blockEntries(built, 0),
            (std::vector<std::string>{"Abk.\x81rzung", "bzw.=beziehungsweise", "B.=Beispiel",
                                      "\x94sterr.=\x94sterreichisch", "usw.=und so weiter",
                                      "\x9A" "bers.=\x9A" "bersetzung", "ugs.=umgangssprachlich"}));
  for (const std::string& line : built.report)
    EXPECT_EQ(line.find("line "), std::string::npos) << line;
}

TEST(DictionaryBuilder, WarnsAboutAbbreviationsThatCanNeverBeUsed) {
  BuildResult built = buildDictionary(
      "[abbreviations]\n"
      "Str.=Weg\n"
      "z.B.=zum Beispiel\n"
      "u.=und\n");
  EXPECT_TRUE(reportHas(built, "line 2: \"Str.\" is never written out"));
  EXPECT_TRUE(reportHas(built, "line 3: \"z.B.\" is never found"));
  EXPECT_FALSE(reportHas(built, "line 4:"));
  EXPECT_EQ(blockEntries(built, 0).size(), 3u) << "warnings keep the record";
}

TEST(DictionaryBuilder, RefusesBadSourcesNamingTheLine) {
  const std::string longKey(200, 'K');
  struct Case {
    std::string source;
    std::string message;
  };
  const Case cases[] = {
      {"HAUS=Heim\nEURO=\xE2\x82\xAC\n", "line 2: character U+20AC is not in code page 437"},
      {"HAUS=\xFF\n", "line 1: not valid UTF-8"},
      {"HAUS=a\tb\n", "line 1: control character 0x09"},
      {"HAUS=Heim\nH=" + std::string(254, 'x') + "\n", "line 2: entry of 256 bytes, at most 255"},
      {"=Wohnung\n", "line 1: continuation without an entry before it"},
      {"HAUS\n=Heim\n", "line 2: continuation of an entry without '=' (line 1)"},
      {longKey + "=x\n=" + std::string(55, 'v') + "\n",
       "line 2: continuation gives 256 characters"},
      {"[abbreviations]\nAbk.\n", "line 2: abbreviation needs the form"},
      {"[abbreviations]\n.abc\n", "line 2: abbreviation needs the form"},
      {"[abbreviations]\nusw\n", "line 2: abbreviation needs the form"},
      {"[abbreviations]\n=und so weiter\n", "line 2: abbreviation line without an abbreviation"},
      {"[abbreviations]\n" + std::string(19, 'a') + "b.=x\n",
       "line 2: abbreviation of 21 characters, at most 20"},
      {"[abbreviations]\na.=" + std::string(41, 'a') + "\n",
       "line 2: expansion of 41 characters, at most 40"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(messageOf(c.source).rfind(c.message, 0), 0u) << messageOf(c.source);
}

TEST(DictionaryBuilder, LimitsAreInclusive) {
  std::string source = "[abbreviations]\n" + std::string(19, 'a') + ".=" + std::string(40, 'a') +
                       "\n[entries]\nH=" + std::string(253, 'x') + "\n" + std::string(200, 'K') +
                       "=x\n=" + std::string(54, 'v') + "\n";
  BuildResult built = buildDictionary(source);
  EXPECT_EQ(blockEntries(built, kBlockH)[0].size(), 255u);
  EXPECT_EQ(blockEntries(built, 'K' - 'A' + 1).size(), 2u);
}

TEST(DictionaryBuilder, RefusesABlockOverTheBufferSize) {
  // 252 entries of 256 stored bytes and 4 of 252 fill the block exactly;
  // one more entry does not fit.
  std::string fits;
  for (int i = 0; i < 252; ++i) fits += "H=" + std::string(253, 'x') + "\n";
  for (int i = 0; i < 4; ++i) fits += "H=" + std::string(249, 'y') + "\n";
  BuildResult built = buildDictionary(fits);
  EXPECT_EQ(built.directory[kBlockH].length, dictionary::kBlockBufferSize);
  EXPECT_EQ(messageOf(fits + "HA=z\n").rfind("line 257: block H grows past 65520 bytes", 0), 0u);
}

TEST(DictionaryBuilder, AssembleRefusesAnOversizedRawBlock) {
  PlainBlocks blocks;
  blocks[5].assign(dictionary::kBlockBufferSize + 1, 'x');
  EXPECT_THROW(assembleFiles(blocks), BuildError);
}

// The sample dictionary shipped in data/: it must compile cleanly, fill
// every letter, and use no abbreviation its list lacks (a search would stop
// on it and report it missing).
TEST(SampleDictionary, CompilesWithoutWarningsAndShowsEveryAbbreviationWrittenOut) {
  std::ifstream in(QUIBLOX_SOURCE_DIR "/data/sample_dictionary.txt", std::ios::binary);
  ASSERT_TRUE(in);
  std::ostringstream text;
  text << in.rdbuf();
  BuildResult built = buildDictionary(text.str());

  EXPECT_EQ(built.report.size(), size_t{kBlockCount}) << built.report.back();
  for (int i = 1; i < kBlockCount; ++i)
    EXPECT_FALSE(blockEntries(built, i).empty()) << "block " << i;
  EXPECT_GT(blockEntries(built, kBlockH).size(), 100u) << "enough entries for progress dots";

  // Every entry as a search shows it, abbreviations written out by the
  // program itself: no run of letters before a dot may be left over, or the
  // screen shows an unknown abbreviation, or one half written out (two
  // abbreviations without a blank between them, as in "z.B.", show as
  // "zumB.").
  testing::TempDir dir;
  testing::TestProgram test;
  testing::openFixtureDictionary(test.program, dir, text.str());
  dictionary::Dictionary& opened = test.program.dictionary;
  for (int i = 1; i < kBlockCount; ++i) {
    dictionary::readBlock(opened, opened.blockDirectory[i], test.program.reporter);
    for (ShortText entry = dictionary::nextEntry(opened); !entry.empty();
         entry = dictionary::nextEntry(opened)) {
      ShortText shown = entry;
      dictionary::expandAbbreviations(opened, shown);
      for (size_t dot = shown.find('.'); dot != std::string::npos; dot = shown.find('.', dot + 1)) {
        EXPECT_FALSE(dot > 0 && isCapital(foldChar(byteOf(shown[dot - 1]))))
            << cp437::toUtf8(entry) << " shows as " << cp437::toUtf8(shown);
      }
    }
  }
}

}  // namespace
}  // namespace quiblox::dictbuild
