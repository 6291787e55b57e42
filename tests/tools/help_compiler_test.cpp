#include "help_compiler.h"

#include <gtest/gtest.h>

#include <string>

namespace quiblox::helpc {
namespace {

TEST(HelpCompiler, ConvertsGlyphsAndLineEnds) {
  struct Case {
    std::string source;
    std::string expected;
  };
  const Case cases[] = {
      {"■AText\n",
       "\xFE" "AText\r\n"},
      {"⌠A  Abc\n⌡x\n",
       "\xF4" "A  Abc\r\n\xF5x\r\n"},
      {"°weiter\n", "\xF8weiter\r\n"},
      {"Suchart ∙\n", "Suchart \xF9\r\n"},
      {"Größe Übel ärgern\n",
       "Gr\x94\xE1" "e \x9A" "bel \x84rgern\r\n"},
      {"eins\r\nzwei\n", "eins\r\nzwei\r\n"},
      {"ohne Zeilenende", "ohne Zeilenende\r\n"},
      {"\xEF\xBB\xBF■BText\n",
       "\xFE" "BText\r\n"},  // byte order mark dropped
      {"\n", "\r\n"},        // no page, but a file the program reads
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(compileHelp(c.source), c.expected);
  }
}

TEST(HelpCompiler, RefusesWhatTheProgramCannotShow) {
  struct Case {
    const char* what;
    std::string source;
    const char* line;  // the message names this line
  };
  const Case cases[] = {
      {"no CP437 code", "gut\nPreis 5 €\n", "line 2"},
      {"tab", "a\tb\n", "line 1"},
      {"glyph of a control byte (♪ is CR)", "Note ♪\n", "line 1"},
      {"lone CR", "a\rb\n", "line 1"},
      {"not UTF-8", "ok\nok\n\xFF\n", "line 3"},
      {"mark before a small letter", "■a\n", "line 1"},
      {"mark before a line end", "x\n■\nText\n", "line 2"},
      {"mark at the end", "Text ■", "line 1"},
      {"line too long", "■A" + std::string(254, 'x') + "\n", "line 1"},
      {"empty source", "", "line 1"},
      {"only a byte-order mark", "\xEF\xBB\xBF", "line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      compileHelp(c.source);
      ADD_FAILURE() << "accepted";
    } catch (const HelpCompileError& error) {
      EXPECT_NE(std::string(error.what()).find(c.line), std::string::npos) << error.what();
    }
  }
}

TEST(HelpCompiler, LongestLineAndMarkupDoNotCount) {
  // 253 characters and the CR make the longest line; markup bytes are never
  // part of a line.
  std::string line = "⌠" + std::string(253, 'x') + "⌡∙°";
  EXPECT_EQ(compileHelp("■A" + line + "\n").size(), 2 + 253 + 4 + 2);
}

TEST(HelpCompiler, ResultMustStayBelowTheProgramsLimit) {
  // Lines of 98 characters and CR LF: 100 bytes each.
  auto sourceOf = [](size_t bytes) {
    std::string source;
    for (size_t i = 0; i < bytes / 100; ++i) source += std::string(98, 'x') + "\n";
    if (bytes % 100 >= 2) source += std::string(bytes % 100 - 2, 'y') + "\n";
    return source;
  };
  EXPECT_EQ(compileHelp(sourceOf(kHelpFileLimit - 1)).size(), kHelpFileLimit - 1);
  EXPECT_THROW(compileHelp(sourceOf(kHelpFileLimit)), HelpCompileError);
  EXPECT_THROW(compileHelp(sourceOf(kHelpFileLimit + 2)), HelpCompileError);
}

TEST(HelpCompiler, PageLettersInFileOrder) {
  EXPECT_EQ(pageLetters(compileHelp("Vorspann\n■Ba\n■Ab\n■B\n")), "BAB");
}

}  // namespace
}  // namespace quiblox::helpc
