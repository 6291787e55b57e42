#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup.h"
#include "app/startup_support.h"
#include "platform/keys.h"
#include "ui/input.h"

namespace quiblox {
namespace {

using platform::Key;
using platform::KeysExhausted;
using testing::StartupProgram;
using testing::TempDir;
using testing::TestProgram;
using testing::writeDataFiles;
namespace scan = platform::scan;

constexpr Key key(char c) { return Key{static_cast<uint8_t>(c), false}; }
constexpr Key ext(uint8_t scanCode) { return Key{scanCode, true}; }
constexpr Key kEnter{13, false}, kEsc{27, false};

const char kTitleLine[] = "QUIBLOX für PC/MS-DOS   Version 1.0 vom 12.12.2026   direkt";
const char kPrompt[] = "Eingabe (erster Buchstabe): ";
const char kWait[] = "Taste drücken...";

TEST(ReadMenuKey, MapsKeysAndEchoesTheResult) {
  struct Case {
    Key typed;
    uint8_t result;
    const char* echo;
  };
  const Case cases[] = {
      {key('a'), 'A', "A"}, {key('W'), 'W', "W"},          {kEnter, 'V', "V"},
      {kEsc, 'V', "V"},     {ext(scan::F1), 'H', "H"},     {ext(scan::F2), '?', "?"},
      {ext('v'), '?', "?"}, {Key{0x94, false}, 0x94, "ö"},
  };
  for (const auto& c : cases) {
    TestProgram t;
    t.console.typeKey(c.typed);
    EXPECT_EQ(readMenuKey(t.program), c.result) << int(c.typed.code);
    EXPECT_EQ(t.console.row(1), "") << "a line end comes first";
    EXPECT_EQ(t.console.row(2), std::string(kPrompt) + c.echo);
    EXPECT_EQ(t.console.whereY(), 3);
    EXPECT_EQ(t.console.whereX(), 1);
  }
}

// A program started on a small dictionary and help file.
struct MenuRun {
  MenuRun() : t(writeDataFiles(dir)) {}

  // Starts the program, answers the title page, then types `keys`. True if
  // the program ended; false if it was still waiting for a key.
  bool runWith(const std::vector<Key>& keys) {
    t.console.type("x");
    for (const Key& k : keys) t.console.typeKey(k);
    try {
      exitCode = t.run({dir.prefix()});
      return true;
    } catch (const KeysExhausted&) {
      return false;
    }
  }
  bool atMenu() const { return t.console.find(kPrompt).second == 6; }

  TempDir dir;
  StartupProgram t;
  int exitCode = -1;
};

class MainMenuTest : public ::testing::Test, protected MenuRun {};

TEST_F(MainMenuTest, ScreenShowsTitleLineAndMenuPage) {
  EXPECT_FALSE(runWith({}));
  EXPECT_EQ(t.console.row(1), kTitleLine);
  EXPECT_EQ(t.console.row(2), "");
  EXPECT_EQ(t.console.row(3), "");
  EXPECT_EQ(t.console.row(4), "Hauptmenü");
  EXPECT_EQ(t.console.row(5), "");
  EXPECT_EQ(t.console.find(kPrompt), std::make_pair(1, 6));
  EXPECT_EQ(t.console.whereX(), 29) << "after the prompt's blank";
  EXPECT_EQ(t.console.bells(), 1) << "the title page's wait";
}

TEST_F(MainMenuTest, TitleLineNamesBiosOutput) {
  t.console.type("x");
  EXPECT_THROW(t.run({"/b", dir.prefix()}), KeysExhausted);
  EXPECT_EQ(t.console.row(1), "QUIBLOX für PC/MS-DOS   Version 1.0 vom 12.12.2026   bios");
}

TEST(MainMenu, LeavingShowsTheTitlePageOnceMoreAndWaits) {
  for (Key leave : {key('v'), key('V'), kEnter, kEsc}) {
    SCOPED_TRACE(int(leave.code));
    MenuRun run;
    EXPECT_FALSE(run.runWith({leave})) << "the title page waits for a key first";
    EXPECT_EQ(run.t.console.row(5), "QUIBLOX Titelseite");
    EXPECT_EQ(run.t.console.row(25), kWait);

    MenuRun full;
    EXPECT_TRUE(full.runWith({leave, key('z')}));
    EXPECT_EQ(full.exitCode, 0);
    EXPECT_EQ(full.t.console.pendingKeys(), 0u);
    EXPECT_FALSE(full.t.console.keepsScreenAfterExit());
  }
}

TEST(MainMenu, UnknownKeysBeepAndShowTheMenuAgain) {
  for (Key unknown : {key('q'), key('1'), ext(scan::F2), ext(scan::Home), Key{0x84, false}}) {
    SCOPED_TRACE(int(unknown.code));
    MenuRun run;
    EXPECT_FALSE(run.runWith({unknown}));
    EXPECT_EQ(run.t.console.bells(), 2) << "title page wait, then the beep";
    EXPECT_TRUE(run.atMenu());
    EXPECT_EQ(run.t.console.row(1), kTitleLine);
  }
}

// Each step: keys typed after the title page, the screen that must stand
// while the program waits for the next key, and the beeps so far (every
// "Taste drücken..." beeps too).
struct MenuStep {
  const char* name;
  std::vector<Key> keys;
  int row;
  const char* text;
  int bells;
  bool backAtMenu;
};

TEST(MainMenu, HelpAboutAndTitleKeysShowTheirPages) {
  const MenuStep steps[] = {
      {"H: first page to its break", {key('h')}, 1, "Hilfe Seite 1", 2, false},
      {"H: second page, then a wait", {key('h'), key('y')}, 1, "Hilfe Seite 2", 3, false},
      {"H: back to the menu", {key('h'), key('y'), key('z')}, 1, kTitleLine, 3, true},
      {"H: Esc at the break ends the help without a wait",
       {key('h'), kEsc},
       1,
       kTitleLine,
       2,
       true},
      {"H: A at the break too", {key('h'), key('a')}, 1, kTitleLine, 2, true},
      {"F1 acts as H", {ext(scan::F1), key('y')}, 1, "Hilfe Seite 2", 3, false},
      {"U: the about page and a wait", {key('u')}, 1, "Ueber QUIBLOX", 2, false},
      {"U: Esc at its wait returns", {key('u'), kEsc}, 1, kTitleLine, 2, true},
      {"C: the title page", {key('c')}, 5, "QUIBLOX Titelseite", 2, false},
      {"C: back to the menu", {key('c'), key('z')}, 1, kTitleLine, 2, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    MenuRun run;
    EXPECT_FALSE(run.runWith(step.keys));
    EXPECT_EQ(run.t.console.row(step.row), step.text);
    EXPECT_EQ(run.t.console.bells(), step.bells);
    EXPECT_EQ(run.atMenu(), step.backAtMenu);
    if (!step.backAtMenu) {
      EXPECT_EQ(run.t.console.row(25), kWait);
    }
  }
}

TEST(MainMenu, DOpensThePrinterMenuAndItsVLeadsBack) {
  MenuRun inMenu;
  EXPECT_FALSE(inMenu.runWith({key('d')}));
  EXPECT_EQ(inMenu.t.console.row(1), "Druckermen\xC3\xBC");
  EXPECT_NE(inMenu.t.console.find(kPrompt).first, 0);
  EXPECT_FALSE(inMenu.atMenu());
  EXPECT_EQ(inMenu.t.console.bells(), 1) << "only the title page's wait";

  MenuRun back;
  EXPECT_FALSE(back.runWith({key('d'), key('v')}));
  EXPECT_TRUE(back.atMenu());
  EXPECT_EQ(back.t.console.row(1), kTitleLine);
}

}  // namespace
}  // namespace quiblox
