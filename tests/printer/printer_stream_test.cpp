#include "printer/printer_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/printer_page.h"

namespace quiblox::printer {
namespace {

using quiblox::testing::PrinterPage;

PrinterProfile defaultProfile() {
  Settings settings;
  setDefaultSettings(settings);
  return settings.profile;
}

TEST(PrinterStream, WritesControlStringsTextAndNumbers) {
  PrinterProfile profile;
  profile.backspace = "\x08";
  profile.halfLineFeed = "\x1bJ\x0f";
  struct Case {
    const char* name;
    void (*write)(PrinterStream&);
    std::string expected;
  };
  const Case cases[] = {
      {"a control string", [](PrinterStream& s) { s.control(Control::HalfLineFeed); }, "\x1bJ\x0f"},
      {"repeated", [](PrinterStream& s) { s.control(Control::Backspace, 8); },
       std::string(8, '\x08')},
      {"an empty one sends nothing", [](PrinterStream& s) { s.control(Control::FormFeed, 3); }, ""},
      {"the line end is CR LF, not the profile's feed", [](PrinterStream& s) { s.newline(); },
       "\r\n"},
      {"number right-aligned", [](PrinterStream& s) { s.numberRight(7, 3); }, "  7"},
      {"number wider than its room", [](PrinterStream& s) { s.numberRight(1234, 2); }, "1234"},
      {"number padded behind", [](PrinterStream& s) { s.numberLeft(42, 5); }, "42   "},
      {"text and blanks",
       [](PrinterStream& s) {
         s.text("\xB3");
         s.blanks(3);
       },
       "\xB3   "},
  };
  for (const Case& c : cases) {
    platform::MemorySink sink;
    PrinterStream stream(profile, sink);
    c.write(stream);
    EXPECT_EQ(sink.bytes(), c.expected) << c.name;
    EXPECT_TRUE(stream.ok()) << c.name;
  }
}

TEST(PrinterStream, StaysFailedOnceTheSinkRefused) {
  const PrinterProfile profile = defaultProfile();
  platform::MemorySink sink(3);
  PrinterStream stream(profile, sink);
  stream.text("ab");
  EXPECT_TRUE(stream.ok());
  stream.control(Control::Init);
  EXPECT_FALSE(stream.ok());
  stream.text("x");
  EXPECT_FALSE(stream.ok());
}

TEST(ControlKeys, AreTheSettingsFileKeysInItsOrder) {
  std::vector<std::string> keys;
  for (Control c : allControls()) keys.emplace_back(controlKey(c));
  const std::vector<std::string> expected = {
      "INIT",    "END",         "10CPI",      "12CPI",          "20CPI", "LF",      "NEG_LF",
      "HALF_LF", "NEG_HALF_LF", "QUARTER_LF", "NEG_QUARTER_LF", "BS",    "FF",      "EMPTYZR",
      "RIGHT",   "DOWNRIGHT",   "UPRIGHT",    "RIGHTDOWN",      "DOWN",  "LEFTDOWN"};
  EXPECT_EQ(keys, expected);
  const PrinterProfile profile = defaultProfile();
  EXPECT_EQ(controlBytes(profile, Control::ArrowLeftDown), profile.arrowLeftDown);
  EXPECT_EQ(controlBytes(profile, Control::Pitch20), profile.pitch20);
}

std::string describe(const std::vector<StreamPiece>& pieces) {
  std::string text;
  for (const StreamPiece& piece : pieces) {
    if (!text.empty()) text += ' ';
    text += piece.control ? "<" + std::string(controlKey(*piece.control)) + ">"
                          : "'" + std::string(piece.bytes) + "'";
  }
  return text;
}

TEST(SplitStream, TakesTheLongestControlStringAndLeavesTheRestAsText) {
  PrinterProfile profile;
  profile.lineFeed = "\n";
  profile.reverseLineFeed = "\x1b\n";
  profile.halfLineFeed = "\x1bJ";
  profile.backspace = "\x08";
  profile.arrowDown = "\x1b\n|\n";
  profile.formFeed = "\n";  // the same bytes as lineFeed: the first in order wins
  struct Case {
    const char* name;
    std::string stream;
    std::string expected;
  };
  const Case cases[] = {
      {"plain text", "ab c", "'ab c'"},
      {"text around a control", "a\nb", "'a' <LF> 'b'"},
      {"longest match", "\x1b\n|\nx", "<DOWN> 'x'"},
      {"a shorter prefix when the long one breaks off", "\x1b\n|", "<NEG_LF> '|'"},
      {"a lone escape is text", "\x1bZ\x08", "'\x1bZ' <BS>"},
      {"equal strings go to the first", "\n\n", "<LF> <LF>"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(describe(splitStream(c.stream, profile)), c.expected) << c.name;
  }
}

TEST(SplitStream, AnEmptyProfileLeavesOneTextPieceAndEveryByteStays) {
  const std::string stream = "\x1b\x0f\r\nABC\x08";
  const std::vector<StreamPiece> pieces = splitStream(stream, PrinterProfile{});
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].bytes, stream);

  const PrinterProfile profile = defaultProfile();
  std::string mixed = profile.initCode + profile.pitch12 + "T\r\n" + profile.arrowRight +
                      profile.backspace + profile.backspace + "\xDB" + profile.endCode +
                      profile.formFeed;
  std::string joined;
  for (const StreamPiece& piece : splitStream(mixed, profile)) joined += piece.bytes;
  EXPECT_EQ(joined, mixed);
}

// The default strings must make the movements the layouts rely on.
TEST(DefaultProfile, ArrowsAdvanceFourColumnsAndEndOnTheirLine) {
  const PrinterProfile profile = defaultProfile();
  for (Control arrow : {Control::ArrowRight, Control::ArrowDownRight, Control::ArrowUpRight,
                        Control::ArrowRightDown, Control::ArrowDown, Control::ArrowLeftDown}) {
    PrinterPage page(profile);
    page.feed(profile.pitch10);
    page.feed(controlBytes(profile, arrow));
    EXPECT_EQ(page.x, 4 * PrinterPage::kUnitsAt10) << controlKey(arrow);
    EXPECT_EQ(page.y, 0) << controlKey(arrow);
    EXPECT_FALSE(page.printed().empty()) << controlKey(arrow);
  }
}

TEST(DefaultProfile, BlockedCellFillCoversBothLinesOfAFiveColumnCell) {
  const PrinterProfile profile = defaultProfile();
  PrinterPage page(profile);
  page.feed(profile.pitch12);
  page.feed(profile.blockedCellFill);
  EXPECT_EQ(page.x, 5 * PrinterPage::kUnitsAt12);
  EXPECT_EQ(page.y, 0);
  for (int line : {0, PrinterPage::kLine}) {
    for (int column = 0; column < 5; ++column) {
      EXPECT_EQ(page.at(0, line, column * PrinterPage::kUnitsAt12), "\xDB")
          << "line " << line << " column " << column;
    }
  }
}

TEST(DefaultProfile, EightClueColumnsAt20CpiFillFourAt10Cpi) {
  const PrinterProfile profile = defaultProfile();
  PrinterPage page(profile);
  page.feed(profile.pitch20 + "Hauptst." + profile.pitch10);
  EXPECT_EQ(page.x, 4 * PrinterPage::kUnitsAt10);
  page.feed(profile.pitch20 + profile.backspace + profile.backspace);
  EXPECT_EQ(page.x, 3 * PrinterPage::kUnitsAt10);
  PrinterPage feeds(profile);
  feeds.feed(profile.halfLineFeed + profile.quarterLineFeed + profile.reverseQuarterLineFeed +
             profile.lineFeed + profile.reverseLineFeed + profile.reverseHalfLineFeed);
  EXPECT_EQ(feeds.y, 0);
  EXPECT_EQ(feeds.highestY, PrinterPage::kLine + 2);
}

}  // namespace
}  // namespace quiblox::printer
