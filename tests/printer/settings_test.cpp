#include "printer/settings.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "support/test_program.h"

namespace quiblox::printer {
namespace {

ByteString bytes(std::initializer_list<int> values) {
  ByteString result;
  for (int v : values) result.push_back(static_cast<char>(v));
  return result;
}

TEST(DefaultSettings, ArrowsAreComposedFromTheMovements) {
  Settings settings;
  setDefaultSettings(settings);
  const PrinterProfile& p = settings.profile;
  struct Case {
    const char* name;
    const ByteString& actual;
    ByteString expected;
  };
  const Case cases[] = {
      {"right", p.arrowRight, bytes({27, 74, 15, 196, 27, 106, 15, 32, 32, 32})},
      {"down right", p.arrowDownRight,
       bytes({27, 106, 15, 179, 8, 10, 192, 32, 32, 32, 27, 106, 15})},
      {"up right", p.arrowUpRight,
       bytes({27, 74, 15, 218, 8, 10, 179, 32, 32, 32, 27, 106, 15, 27, 10})},
      {"right down", p.arrowRightDown, bytes({27, 106, 15, 196, 191, 27, 74, 15, 32, 32})},
      {"down", p.arrowDown, bytes({27, 10, 32, 179, 32, 32, 10})},
      {"left down", p.arrowLeftDown, bytes({32, 32, 27, 106, 15, 218, 196, 27, 74, 15})},
      {"blocked cell", p.blockedCellFill,
       bytes({219, 219, 219, 219, 219, 8, 8, 8, 8, 8, 10, 219, 219, 219, 219, 219, 27, 10})},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
  EXPECT_EQ(settings.screenSetting, "DIREKT");
  EXPECT_EQ(settings.optionsSetting, "41N");
  EXPECT_EQ(p.printerName, "DL2400");
}

class ValueSyntaxTest : public ::testing::Test {
 protected:
  ByteString parse(const std::string& value) {
    ByteString field = "alt";
    parseByteList(value, field, t.program.reporter);
    return field;
  }
  testing::TestProgram t;
};

TEST_F(ValueSyntaxTest, ByteLists) {
  struct Case {
    std::string value;
    ByteString expected;
    const char* message;  // written once with the value behind it, or nullptr
  };
  const Case cases[] = {
      {"27,64", bytes({27, 64}), nullptr},
      {" 27 64;1 x 2", bytes({27, 64, 1, 2}), nullptr},  // any non-digit separates
      {"", bytes({}), nullptr},
      {"0,255", bytes({0, 255}), nullptr},
      // A number that does not fit a byte rejects the whole value: the
      // field keeps what it held ("alt"), nothing wraps round.
      {"300", "alt", "Wert zu gro\xC3\x9F: 300"},
      {"2567", "alt", "Wert zu gro\xC3\x9F: 2567"},
      {"256", "alt", "Wert zu gro\xC3\x9F: 256"},
      {"0256", "alt", "Wert zu gro\xC3\x9F: 0256"},
      {"27,64,1000,5", "alt", "Wert zu gro\xC3\x9F: 27,64,1000,5"},
      {"99999999999999999999", "alt", "Wert zu gro\xC3\x9F: 99999999999999999999"},
      {"255,00255", bytes({255, 255}), nullptr},
      {"007", bytes({7}), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    t.console.clearScreen();
    EXPECT_EQ(parse(c.value), c.expected);
    EXPECT_EQ(t.console.row(1), c.message ? c.message : "");
  }
}

TEST_F(ValueSyntaxTest, AtMostAHundredNumbers) {
  std::string hundred, hundredAndOne;
  for (int i = 1; i <= 101; ++i) {
    if (i <= 100) hundred += std::to_string(i) + ",";
    hundredAndOne += std::to_string(i) + ",";
  }
  EXPECT_EQ(parse(hundred).size(), 100u);
  EXPECT_EQ(t.console.find("Zuviele").first, 0);

  ByteString field = parse(hundredAndOne);
  ASSERT_EQ(field.size(), 100u);
  EXPECT_EQ(static_cast<uint8_t>(field.back()), 100);
  EXPECT_EQ(t.console.row(1).substr(0, 22), "Zuviele Daten: 1,2,3,4");
}

TEST_F(ValueSyntaxTest, FormatJoinsWithoutBlanksAndKeepsAFullString) {
  EXPECT_EQ(formatByteList(bytes({27, 0, 255})), "27,0,255");
  EXPECT_EQ(formatByteList(bytes({})), "");
  // A hundred three-digit numbers are longer than a line of 255.
  EXPECT_EQ(formatByteList(ByteString(100, static_cast<char>(200))).size(), 399u);
}

TEST_F(ValueSyntaxTest, TextSettings) {
  struct Case {
    std::string value;
    std::string expected;
  };
  const Case cases[] = {
      {"   BIOS", "BIOS"},
      {"", ""},
      {"   ", ""},
      {"A B ", "A B "},  // only leading blanks go
      {std::string(120, 'N'), std::string(100, 'N')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(parseTextSetting(c.value), c.expected);
  }
}

}  // namespace
}  // namespace quiblox::printer
