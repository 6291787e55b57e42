// The batch finder: the same hits as the search screens, its options and
// directories, and its exit codes and messages.
#include "dictionary/batch_find.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "dictionary/search_options.h"
#include "printer/settings.h"
#include "search_test_support.h"
#include "ui/dictionary/search_options_screen.h"
#include "ui/dictionary/search_screen.h"

namespace quiblox::dictionary {
namespace {

using Lines = std::vector<std::string>;
using testing::kSearchSource;

struct FindResult {
  int code;
  Lines lines;
  std::string err;
};

Lines splitLines(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

FindResult find(const BlockDirectory& directory, const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  const int code = runBatchFind(arguments, directory, out, err);
  return {code, splitLines(out.str()), err.str()};
}

class BatchFind : public ::testing::Test {
 protected:
  void SetUp() override { directory = testing::writeFixtureDictionary(dir, kSearchSource); }

  // The arguments, with the fixture's directory before the pattern.
  FindResult findHere(std::vector<std::string> arguments) {
    arguments.insert(arguments.end() - 1, dir.prefix());
    return find(directory, arguments);
  }

  testing::TempDir dir;
  BlockDirectory directory;
};

TEST_F(BatchFind, FindsWhatTheSearchScreenShows) {
  struct Case {
    std::vector<std::string> arguments;
    bool byTerm;
    std::string options;
    std::vector<ShortText> exceptions;
    std::string typed;
  };
  const std::vector<Case> cases = {
      {{"?AUS"}, false, "41N", {}, "?AUS"},
      {{"-w", "-m", "1", "HAUS"}, false, "11N", {}, "HAUS"},
      {{"-b", "haus*"}, true, "41N", {}, "haus*"},
      {{"-b", "--max", "4", "haus*"}, true, "414", {}, "haus*"},
      {{"-b", "-x", "T\xC3\xBCr", "-x", "Boot", "haus*"}, true, "41N", {"Boot", "T\x81r"}, "haus*"},
      {{"-b", "Hrsg."}, true, "41N", {}, "Hrsg."},
      {{"-w", "HASE"}, false, "41N", {}, "HASE"},
  };
  for (const Case& c : cases) {
    const FindResult found = findHere(c.arguments);

    testing::SearchProgram p;
    printer::setDefaultSettings(p.program.settings);
    p.program.settings.optionsSetting = c.options;
    validateSearchOptions(p.program.settings.optionsSetting, p.program.options);
    p.program.options.exceptions = c.exceptions;
    testing::openDictionaryFiles(p.program, dir, directory);
    loadAbbreviations(p.program.dictionary, p.heap, p.program.reporter);
    p.console.type(c.typed + "\r");
    p.console.type(std::string(found.lines.size(), ' '));
    EXPECT_THROW(runSearch(p.program, p.program.lookup(), c.byTerm), platform::KeysExhausted);
    ASSERT_NE(p.console.find("Suche beendet.").second, 0) << c.typed;

    EXPECT_FALSE(found.lines.empty()) << c.typed;
    EXPECT_EQ(found.lines, testing::asLines(testing::shownHits(p.console))) << c.typed;
    EXPECT_EQ(found.code, kFindFound) << c.typed;
    EXPECT_EQ(found.err, "") << c.typed;
  }
}

TEST_F(BatchFind, ExitCodesAndMessages) {
  struct Case {
    std::vector<std::string> arguments;
    int code;
    const char* message;  // part of what goes to the error stream
  };
  const std::vector<Case> cases = {
      {{"?AUT"}, kFindNothing, ""},
      {{"-b", "--min", "10", "--max", "5", "haus*"}, kFindFailed, "Minimale L\xC3\xA4nge 10"},
      {{"H1S"}, kFindFailed, "Falsche Eingabe!"},
      {{"-b", "Xyz."}, kFindFailed, "Abk\xC3\xBCrzung \"Xyz.\" nicht gefunden!"},
      // Only the last dot decides; this one ends no abbreviation.
      {{"-b", "Xyz. 3."}, kFindNothing, "Abk\xC3\xBCrzung \"Xyz.\" nicht gefunden!"},
      {{"-q", "HAUS"}, kFindFailed, "Unbekannter Schalter: -q"},
      {{"-m", "5", "HAUS"}, kFindFailed, "-m erwartet"},
      {{"--min", "0", "HAUS"}, kFindFailed, "--min erwartet"},
      {{"--max", "x", "HAUS"}, kFindFailed, "--max erwartet"},
      {{"-x", "  ", "HAUS"}, kFindFailed, "leerer Ausnahme"},
      {{"-x", std::string(31, 'x'), "HAUS"}, kFindFailed, "Ausnahme l\xC3\xA4nger"},
      {{std::string(56, '?')}, kFindFailed, "Muster l\xC3\xA4nger"},
      {{"H\xE2\x82\xACS"}, kFindFailed, "CP437"},  // the euro sign has no CP437 code
  };
  for (const Case& c : cases) {
    const FindResult found = findHere(c.arguments);
    EXPECT_EQ(found.code, c.code) << c.arguments.back();
    EXPECT_NE(found.err.find(c.message), std::string::npos) << found.err;
  }

  const FindResult noPattern = find(directory, {"-w"});
  EXPECT_EQ(noPattern.code, kFindFailed);
  EXPECT_NE(noPattern.err.find("Kein Muster"), std::string::npos);
  // A directory alone is a forgotten pattern, in either search.
  for (const auto& arguments : {std::vector<std::string>{dir.prefix()},
                                std::vector<std::string>{"-b", dir.path().string()}}) {
    const FindResult onlyDirectory = find(directory, arguments);
    EXPECT_EQ(onlyDirectory.code, kFindFailed) << arguments.back();
    EXPECT_NE(onlyDirectory.err.find("Kein Muster angegeben"), std::string::npos)
        << onlyDirectory.err;
  }
  const FindResult tooMany = find(directory, {"a", "b", "c", "HAUS"});
  EXPECT_EQ(tooMany.code, kFindFailed);
  const FindResult noValue = find(directory, {"HAUS", "-m"});
  EXPECT_EQ(noValue.code, kFindFailed);
  EXPECT_NE(noValue.err.find("-m ohne Wert"), std::string::npos);
}

TEST_F(BatchFind, HelpExplainsTheCall) {
  const FindResult help = find(directory, {"--help"});
  EXPECT_EQ(help.code, kFindFound);
  ASSERT_FALSE(help.lines.empty());
  EXPECT_EQ(help.lines[0].rfind("Aufruf: quiblox-find", 0), 0u);
}

TEST_F(BatchFind, AMissingDataFileIsNamed) {
  testing::TempDir empty;
  const FindResult found = find(directory, {empty.prefix(), "HAUS"});
  EXPECT_EQ(found.code, kFindFailed);
  EXPECT_NE(found.err.find("QUIBLOX1.DAT nicht gefunden!"), std::string::npos) << found.err;
  EXPECT_TRUE(found.lines.empty());
}

TEST_F(BatchFind, TheSecondDirectoryHoldsTheSecondFileAndTheConfiguration) {
  testing::TempDir second;
  std::filesystem::rename(dir.path() / "QUIBLOX2.DAT", second.path() / "QUIBLOX2.DAT");
  const FindResult oneDirectory = findHere({"RAUS"});
  EXPECT_EQ(oneDirectory.code, kFindFailed);
  EXPECT_NE(oneDirectory.err.find("QUIBLOX2.DAT nicht gefunden!"), std::string::npos);

  const FindResult twoDirectories = find(directory, {dir.prefix(), second.prefix(), "RAUS"});
  EXPECT_EQ(twoDirectories.lines, Lines{"hinaus\tRAUS"});

  // Mode 1 from the configuration, unless the command line says otherwise.
  second.write("QUIBLOX.CFG", "OPTIONS:1\r\n");
  const auto withHausTuer = [](const FindResult& r) {
    for (const std::string& line : r.lines)
      if (line.rfind("Haus-T", 0) == 0) return true;
    return false;
  };
  const FindResult configured = find(directory, {dir.prefix(), second.prefix(), "HAUS"});
  EXPECT_EQ(configured.lines.size(), 2u);
  EXPECT_FALSE(withHausTuer(configured));
  const FindResult overridden = find(directory, {"-m", "4", dir.prefix(), second.prefix(), "HAUS"});
  EXPECT_TRUE(withHausTuer(overridden));
}

TEST_F(BatchFind, AnUnreadableBlockIsReportedAndTheOthersAreSearched) {
  std::filesystem::resize_file(dir.path() / "QUIBLOX2.DAT", 0);
  const FindResult found = findHere({"?AUS"});
  EXPECT_EQ(found.code, kFindFailed) << "a failure is not reported as success";
  EXPECT_EQ(found.lines, (Lines{"Geb\xC3\xA4ude\tHAUS", "Wohnung\tHAUS", "Haus-T\xC3\xBCr\tEingang",
                                "Insekt\tLAUS", "Nagetier\tMAUS"}));
  EXPECT_NE(found.err.find("Lesefehler!"), std::string::npos);
}

}  // namespace
}  // namespace quiblox::dictionary
