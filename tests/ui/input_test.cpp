#include "ui/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "support/test_program.h"

namespace quiblox {
namespace {

using platform::Key;
using platform::KeysExhausted;
namespace scan = platform::scan;

constexpr Key key(char c) { return Key{static_cast<uint8_t>(c), false}; }
constexpr Key ext(uint8_t scanCode) { return Key{scanCode, true}; }
constexpr Key kEnter{13, false}, kEsc{27, false}, kBackspace{8, false}, kTab{9, false},
    kCtrlS{19, false}, kCtrlD{4, false}, kCtrlA{1, false};

// ---------------------------------------------------------------- single keys

TEST(KeyReading, CaseAndExtendedRules) {
  struct Case {
    Key typed;
    uint8_t upper, command, answer;
    bool extended;
  };
  const Case cases[] = {
      {key('a'), 'A', 'A', 'A', false},
      {key('z'), 'Z', 'Z', 'Z', false},
      {key('Q'), 'Q', 'Q', 'Q', false},
      {Key{0x84, false}, 0x84, 0x84, 0x84, false},  // ä stays as typed
      {kEsc, 27, 27, 'A', false},
      {kEnter, 13, 13, 13, false},
      {ext(scan::F1), scan::F1, '?', '?', true},
      {ext('a'), 'a', '?', '?', true},  // an extended code is never upper-cased
      {ext(27), 27, '?', '?', true},    // nor taken for Esc
  };
  for (const auto& c : cases) {
    testing::TestProgram t;
    for (int i = 0; i < 3; ++i) t.console.typeKey(c.typed);
    EXPECT_EQ(readKeyUpper(t.program), (Key{c.upper, c.extended})) << int(c.typed.code);
    EXPECT_EQ(readCommandKey(t.program), c.command) << int(c.typed.code);
    EXPECT_EQ(readAnswerKey(t.program), c.answer) << int(c.typed.code);
  }
}

TEST(KeyReading, ReadKeyTellsEveryKeyWhetherItIsExtended) {
  testing::TestProgram t;
  t.console.typeExtended(scan::Home);
  t.console.type("a");
  EXPECT_EQ(readKey(t.program), (Key{scan::Home, true}));
  EXPECT_EQ(readKey(t.program), (Key{'a', false}));
}

TEST(KeyReading, LetterKeySkipsEverythingButLettersSilently) {
  testing::TestProgram t;
  t.console.type("1\x1b\r\xc3\xa4");  // 1, Esc, Enter, ä
  t.console.typeExtended(scan::F1);
  t.console.type("b");
  EXPECT_EQ(readLetterKey(t.program), 'B');
  EXPECT_EQ(t.console.row(1), "");
  EXPECT_EQ(t.console.bells(), 0);
}

TEST(KeyReading, BeepAndReadKeyRingsFirst) {
  testing::TestProgram t;
  t.console.type("x");
  EXPECT_EQ(beepAndReadKey(t.program), (Key{'x', false}));
  EXPECT_EQ(t.console.bells(), 1);
}

TEST(FlushKeyboard, DropsEveryWaitingKey) {
  testing::TestProgram t;
  t.console.type("abc");
  t.console.typeExtended(scan::F1);
  flushKeyboard(t.program);
  EXPECT_EQ(t.console.pendingKeys(), 0u);
}

// ---------------------------------------------------------------- yes / no

TEST(AskYesNo, AcceptsOnlyJOrNAndEchoesIt) {
  struct Case {
    const char* typed;
    bool answer;
    const char* echo;
  };
  const Case cases[] = {{"\r", false, "N"},
                        {"j", true, "J"},
                        {"N", false, "N"},
                        {"xy1\x1bj", true, "J"},
                        {" n", false, "N"}};
  for (const auto& c : cases) {
    testing::TestProgram t;
    t.console.type(c.typed);
    t.console.write(std::string_view("Sicher? "));
    EXPECT_EQ(askYesNo(t.program), c.answer) << c.typed;
    EXPECT_EQ(t.console.row(1), std::string("Sicher? ") + c.echo) << c.typed;
    EXPECT_EQ(t.console.whereY(), 1) << "no line end after the answer";
    EXPECT_EQ(t.console.bells(), 0);
  }
}

TEST(AskYesNo, IgnoresExtendedAndPastedKeys) {
  testing::TestProgram t;
  t.console.typeExtended(scan::F1);
  t.console.typeExtended('J');
  t.console.type("j");
  EXPECT_TRUE(askYesNo(t.program));
  EXPECT_EQ(t.console.row(1), "J");

  // Pasted text answers nothing, not even with its line end: only the key
  // typed after it does.
  for (const char* typed : {"n", "j"}) {
    testing::TestProgram pasting;
    for (char c : std::string_view("jaN\r"))
      pasting.console.typeKey(Key{static_cast<uint8_t>(c), false, true});
    pasting.console.type(typed);
    EXPECT_EQ(askYesNo(pasting.program), *typed == 'j') << typed;
    EXPECT_EQ(pasting.console.row(1), std::string(1, static_cast<char>(*typed - 32)));
    EXPECT_EQ(pasting.console.pendingKeys(), 0u);
  }
}

// ---------------------------------------------------------------- key wait

TEST(WaitForKeyPrompt, ShowsPromptOnLastRowAndStoresAnswer) {
  struct Case {
    Key typed;
    uint8_t lastKey;
  };
  const Case cases[] = {{kEsc, 'A'},     {key('a'), 'A'}, {key('A'), 'A'}, {ext(scan::F1), '?'},
                        {key('x'), 'X'}, {key('1'), '1'}, {kEnter, 13}};
  for (const auto& c : cases) {
    testing::TestProgram t;
    t.console.gotoXY(10, 3);
    t.console.typeKey(c.typed);
    EXPECT_EQ(waitForKeyPrompt(t.program), c.lastKey) << int(c.typed.code);
    EXPECT_EQ(t.console.row(25), "Taste drücken...");
    EXPECT_EQ(t.console.whereX(), 17) << "no line end";
    EXPECT_EQ(t.console.bells(), 1);
  }
}

// ---------------------------------------------------------------- pauses

TEST(PauseSeconds, WaitsEighteenTicksASecond) {
  testing::TestProgram t;  // every clock reading moves on by one tick
  EXPECT_EQ(pauseSeconds(t.program, 4), 0);
  EXPECT_EQ(t.clock.readings() - 1, 4 * 18) << "ticks counted after the first reading";
}

TEST(PauseSeconds, CounterWrapDoesNotMakeItEndless) {
  for (uint16_t start : {uint16_t{65530}, uint16_t{65535}}) {
    testing::TestProgram t;
    t.clock = platform::FakeClock(start, 1);
    pauseSeconds(t.program, 2);
    EXPECT_LE(t.clock.readings() - 1, 2 * 18) << start;
  }
}

TEST(PauseSeconds, ZeroOrNegativeReturnsAtOnce) {
  for (int16_t n : {int16_t{0}, int16_t{-1}, int16_t{-32768}}) {
    testing::TestProgram t;
    t.console.type("q");
    EXPECT_EQ(pauseSeconds(t.program, n), 0) << n;
    EXPECT_EQ(t.clock.readings(), 0) << n;
    EXPECT_EQ(t.console.pendingKeys(), 0u) << "waiting keys are dropped first";
  }
}

TEST(PauseSeconds, KeyTypedBeforehandIsDropped) {
  testing::TestProgram t;
  t.console.type("x");
  EXPECT_EQ(pauseSeconds(t.program, 1), 0);
  EXPECT_EQ(t.clock.readings() - 1, 18);
}

TEST(PauseSeconds, KeyDuringPauseEndsItAndIsTheAnswer) {
  struct Case {
    Key typed;
    uint8_t lastKey;
  };
  const Case cases[] = {{key('x'), 'X'}, {ext(scan::F1), '?'}, {kEsc, 'A'}};
  for (const auto& c : cases) {
    testing::TestProgram t;
    t.console.typeKey(c.typed);
    t.console.holdKeysForPolls(5);  // the key arrives a few ticks into the pause
    EXPECT_EQ(pauseSeconds(t.program, 4), c.lastKey) << int(c.typed.code);
    EXPECT_LT(t.clock.readings(), 18) << "ends before the first second is over";
    EXPECT_EQ(t.console.pendingKeys(), 0u);
  }
}

// ---------------------------------------------------------------- abort check

TEST(AbortRequested, TakesAWaitingKeyAndAnswersWhetherItAborts) {
  struct Case {
    std::vector<Key> typed;
    bool aborts;
  };
  const Case cases[] = {{{}, false},      {{key('x')}, false}, {{ext(scan::F1)}, false},
                        {{kEsc}, true},   {{key('a')}, true},  {{key('A')}, true},
                        {{kEnter}, false}};
  for (const auto& c : cases) {
    testing::TestProgram t;
    for (const Key& k : c.typed) t.console.typeKey(k);
    EXPECT_EQ(abortRequested(t.program), c.aborts) << c.typed.size();
    EXPECT_EQ(t.console.pendingKeys(), 0u) << "the waiting key is taken";
    EXPECT_EQ(t.console.bells(), 0);
  }
}

TEST(BeepAndPause, BeepsAndWaitsFourSeconds) {
  testing::TestProgram t;
  beepAndPause(t.program);
  EXPECT_EQ(t.console.bells(), 1);
  EXPECT_EQ(t.clock.readings() - 1, 4 * 18);
}

// ---------------------------------------------------------------- line input

// One step of an editing session: the key, then the edited row and the
// cursor column it must leave, and whether it beeped.
struct EditStep {
  Key key;
  const char* row;
  int column;
  bool beeps = false;
};

// Replays the session one key more each time on a fresh program, so that
// the screen can be checked after every single key.
void checkSession(const char* prompt, const std::vector<EditStep>& steps, int16_t maxLength) {
  for (size_t upTo = 0; upTo < steps.size(); ++upTo) {
    testing::TestProgram t;
    t.console.gotoXY(1, 3);
    t.console.write(std::string_view(prompt));
    for (size_t i = 0; i <= upTo; ++i) t.console.typeKey(steps[i].key);
    EXPECT_THROW(readLine(t.program, maxLength), KeysExhausted);
    const EditStep& step = steps[upTo];
    SCOPED_TRACE("after key " + std::to_string(upTo + 1) + " (code " +
                 std::to_string(step.key.code) + (step.key.extended ? " extended)" : ")"));
    EXPECT_EQ(t.console.row(3), step.row);
    EXPECT_EQ(t.console.whereX(), step.column);
    EXPECT_EQ(t.console.whereY(), 3);
    int earlierBells = 0;
    for (size_t i = 0; i < upTo; ++i) earlierBells += steps[i].beeps ? 1 : 0;
    EXPECT_EQ(t.console.bells() - earlierBells, step.beeps ? 1 : 0);
  }
}

TEST(ReadLine, EditsInPlaceKeyByKey) {
  checkSession("> ",
               {
                   {key('a'), "> a", 4},
                   {key('b'), "> ab", 5},
                   {key('c'), "> abc", 6},
                   {ext(scan::Left), "> abc", 5},
                   {ext(scan::Left), "> abc", 4},
                   {key('X'), "> aXbc", 5},  // insert mode, case kept
                   {ext(scan::Home), "> aXbc", 3},
                   {ext(scan::Left), "> aXbc", 3},  // already at the start
                   {kBackspace, "> aXbc", 3},       // nothing before the cursor
                   {ext(scan::Delete), "> Xbc", 3},
                   {ext(scan::End), "> Xbc", 6},
                   {ext(scan::Right), "> Xbc", 6},  // already at the end
                   {ext(scan::Delete), "> Xbc", 6},
                   {kBackspace, "> Xb", 5},
                   {kCtrlS, "> Xb", 4},
                   {kBackspace, "> b", 3},
                   {kCtrlD, "> b", 4},
                   {kCtrlD, "> b", 4},
                   {kTab, "> b", 5},  // a blank, invisible at the row's end
                   {key('\xE1'), "> b ß", 6},
                   {ext(scan::F2), "> b ß", 6, true},
                   {ext(scan::Up), "> b ß", 6, true},
                   {kCtrlA, "> b ß", 6, true},
                   {Key{0, false}, "> b ß", 6, true},
                   {ext(scan::Left), "> b ß", 5},
                   {ext(scan::Left), "> b ß", 4},
                   {kEsc, ">", 3},  // the whole field goes, wherever the cursor is
                   {kEsc, ">", 3},
                   {key('z'), "> z", 4},
               },
               20);
}

TEST(ReadLine, FullLineBeepsButStillEdits) {
  checkSession("",
               {
                   {key('a'), "a", 2},
                   {key('b'), "ab", 3},
                   {key('c'), "abc", 4},
                   {key('d'), "abc", 4, true},
                   {kTab, "abc", 4, true},
                   {kCtrlA, "abc", 4, true},
                   {ext(scan::Home), "abc", 1},
                   {ext(scan::Delete), "bc", 1},
                   {key('x'), "xbc", 2},
                   {key('y'), "xbc", 2, true},
                   {ext(scan::End), "xbc", 4},
                   {kBackspace, "xb", 3},
                   {key('z'), "xbz", 4},
               },
               3);
}

TEST(ReadLine, AFieldEndingInTheLastColumnKeepsShowingWhatItHolds) {
  // The search prompt and a pattern of 55 characters end exactly in column
  // 80: the cursor must stay on the row, and every key after that must
  // still show the line that is held.
  const std::string prompt = "Begriff oder Definition: ";
  const std::string x53(53, 'x');
  std::deque<std::string> rows;  // keeps the rows the steps point to
  auto shows = [&](const std::string& field) { return rows.emplace_back(prompt + field).c_str(); };
  std::vector<EditStep> steps;
  for (int i = 1; i <= 55; ++i)
    steps.push_back(
        {key('x'), shows(std::string(static_cast<size_t>(i), 'x')), std::min(26 + i, 80)});
  const std::vector<EditStep> after = {
      {key('x'), shows(x53 + "xx"), 80, true},  // a 56th character is refused
      {kBackspace, shows(x53 + "x"), 80},       {key('y'), shows(x53 + "xy"), 80},
      {ext(scan::Home), shows(x53 + "xy"), 26}, {ext(scan::Delete), shows(x53 + "y"), 26},
      {key('z'), shows("z" + x53 + "y"), 27},   {kEsc, "Begriff oder Definition:", 26},
  };
  steps.insert(steps.end(), after.begin(), after.end());
  checkSession(prompt.c_str(), steps, 55);

  testing::TestProgram t;
  t.console.gotoXY(1, 25);  // on the last row a wrap would also scroll
  t.console.write(std::string_view(prompt));
  t.console.type(std::string(55, 'x') + "\b\b");
  t.console.typeExtended(scan::Home);
  t.console.type("ab\r");
  EXPECT_EQ(readLine(t.program, 55), "ab" + std::string(53, 'x'));
  EXPECT_EQ(t.console.row(24), prompt + "ab" + std::string(53, 'x'));
}

TEST(ReadLine, ALineLongerThanTheRowShowsTheWindowAroundTheCursor) {
  const std::string prompt(74, '>');  // six columns left: 75 to 80
  checkSession(prompt.c_str(),
               {
                   {key('a'), (prompt + "a").c_str(), 76},
                   {key('b'), (prompt + "ab").c_str(), 77},
                   {key('c'), (prompt + "abc").c_str(), 78},
                   {key('d'), (prompt + "abcd").c_str(), 79},
                   {key('e'), (prompt + "abcde").c_str(), 80},
                   {key('f'), (prompt + "abcdef").c_str(), 80},
                   {key('g'), (prompt + "bcdefg").c_str(), 80},
                   {key('h'), (prompt + "cdefgh").c_str(), 80},
                   {ext(scan::Home), (prompt + "abcdef").c_str(), 75},
                   {ext(scan::End), (prompt + "cdefgh").c_str(), 80},
                   {kBackspace, (prompt + "bcdefg").c_str(), 80},
                   {kBackspace, (prompt + "abcdef").c_str(), 80},
                   {kBackspace, (prompt + "abcde").c_str(), 80},
               },
               10);
}

TEST(ReadLine, TwentyFirstCharacterOfTwentyIsRefused) {
  testing::TestProgram t;
  t.console.type("abcdefghijklmnopqrst");
  t.console.type("u");
  t.console.type("\b");
  t.console.typeExtended(scan::Home);
  t.console.typeExtended(scan::Delete);
  t.console.type("\r");
  EXPECT_EQ(readLine(t.program, 20), "bcdefghijklmnopqrs");
  EXPECT_EQ(t.console.bells(), 1);
  EXPECT_EQ(t.console.row(1), "bcdefghijklmnopqrs");
}

TEST(ReadLine, ResultIsTrimmedAndBlankRunsCollapsed) {
  struct Case {
    const char* typed;
    const char* result;
  };
  const Case cases[] = {
      {"  a   b  \r", "a b"},
      {"\t\tx\ty\t\r", "x y"},
      {"\r", ""},
      {"   \r", ""},
      {"Gr\xc3\xb6\xc3\x9f" "e\r",
       "Gr\x94\xE1" "e"},  // no case change, umlauts kept
      {"ab\x1b" "cd\r", "cd"},
  };
  for (const auto& c : cases) {
    testing::TestProgram t;
    t.console.type(c.typed);
    EXPECT_EQ(readLine(t.program, 40), c.result) << c.typed;
  }
}

TEST(ReadLine, EnterEndsTheLine) {
  testing::TestProgram t;
  t.console.gotoXY(5, 2);
  t.console.type("abc");
  t.console.typeExtended(scan::Left);
  t.console.type("\r");
  EXPECT_EQ(readLine(t.program, 10), "abc");
  EXPECT_EQ(t.console.whereX(), 1);
  EXPECT_EQ(t.console.whereY(), 3);
}

TEST(ReadLine, EscInTheMiddleClearsFieldAndInputGoesOn) {
  testing::TestProgram t;
  t.console.write(std::string_view("Name: "));
  t.console.type("hallo");
  t.console.typeExtended(scan::Left);
  t.console.typeExtended(scan::Left);
  t.console.type("\x1b" "du\r");
  EXPECT_EQ(readLine(t.program, 20), "du");
  EXPECT_EQ(t.console.row(1), "Name: du");
}

TEST(ReadLine, NoRoomAtAllBeepsForEveryCharacter) {
  for (int16_t maxLength : {int16_t{0}, int16_t{-5}}) {
    testing::TestProgram t;
    t.console.type("ab\r");
    EXPECT_EQ(readLine(t.program, maxLength), "");
    EXPECT_EQ(t.console.bells(), 2);
  }
}

TEST(ReadLine, LengthIsCappedAtAShortText) {
  testing::TestProgram t;
  t.console.gotoXY(1, 1);
  t.console.type(std::string(300, 'x') + "\r");
  EXPECT_EQ(readLine(t.program, 1000).size(), kShortTextMax);
  EXPECT_EQ(t.console.bells(), 300 - 255);
}

// ---------------------------------------------------------------- numbers

TEST(ReadInteger, ConvertsSignedDecimalOrGivesZero) {
  struct Case {
    const char* typed;
    int16_t value;
  };
  const Case cases[] = {
      {"-12", -12}, {"+7", 7},          {"x", 0},
      {"", 0},      {"0012", 12},       {" 5 ", 5},
      {"1 2", 0},   {"12abc", 0},       {"--5", 0},
      {"+-5", 0},   {"-", 0},           {"32767", 32767},
      {"32768", 0}, {"-32767", -32767}, {"99999999999999999999", 0},
  };
  for (const auto& c : cases) {
    testing::TestProgram t;
    t.console.type(c.typed);
    t.console.type("\r");
    EXPECT_EQ(readInteger(t.program), c.value) << "'" << c.typed << "'";
  }
}

TEST(ReadInteger, TakesAtMostTwentyCharacters) {
  testing::TestProgram t;
  t.console.type(std::string(21, '1') + "\r");
  readInteger(t.program);
  EXPECT_EQ(t.console.bells(), 1);
}

TEST(ReadIntegerInRange, AsksAgainUntilTheValueFits) {
  testing::TestProgram t;
  t.console.type("0\r31\rx\r30\r");
  EXPECT_EQ(readIntegerInRange(t.program, "Breite", 1, 30), 30);
  EXPECT_EQ(t.console.row(1), "Breite (1-30): 0");
  EXPECT_EQ(t.console.row(2), "Breite (1-30): 31");
  EXPECT_EQ(t.console.row(3), "Breite (1-30): x");
  EXPECT_EQ(t.console.row(4), "Breite (1-30): 30");
  EXPECT_EQ(t.console.whereY(), 5);
}

TEST(ReadIntegerInRange, NegativeBoundsAreWrittenPlainly) {
  testing::TestProgram t;
  t.console.type("-3\r");
  EXPECT_EQ(readIntegerInRange(t.program, "Wert", -5, 5), -3);
  EXPECT_EQ(t.console.row(1), "Wert (-5-5): -3");
}

}  // namespace
}  // namespace quiblox
