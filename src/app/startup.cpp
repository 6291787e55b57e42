// Start-up and exit: memory, command line, configuration, screen mode,
// dictionary files and resources, then the title page and the main menu.
// Any failure up to the menu ends the program with a message that stays on
// the screen.
#include "app/startup.h"

#include "app/command_line.h"
#include "app/program.h"
#include "dictionary/dictionary.h"
#include "dictionary/search_options.h"
#include "platform/dos_files.h"
#include "printer/config_file.h"
#include "printer/settings.h"
#include "ui/help.h"
#include "ui/input.h"

namespace quiblox {
namespace {

constexpr size_t kMinimumFreeMemory = 65536;
constexpr uint8_t kNormalColor = 15;

// Ends the program from start-up with the messages just written.
[[noreturn]] void failStartup(Program& program, int exitCode) {
  program.console.keepScreenAfterExit(true);
  terminate(program, exitCode);
}

void checkMemory(Program& program) {
  if (program.heap.freeBytes() < kMinimumFreeMemory) {
    program.console.writeLine("Zuwenig Speicher!");
    failStartup(program, 4);
  }
}

// The one block buffer of the dictionary reader, taken once for the whole
// run.
void allocateBlockBuffer(Program& program) {
  if (!dictionary::allocateBlockBuffer(program.dictionary, program.heap)) {
    program.console.writeLine("Zuwenig Speicher!");
    failStartup(program, 4);
  }
}

void applyCommandLine(Program& program, const std::vector<std::string>& arguments) {
  ShellState& shell = program.shell;
  program.dictionary.dataFilePath.clear();
  const CommandLine line = parseCommandLine(arguments);
  shell.firstDataDir = line.firstDataDir;
  shell.secondDataDir = line.secondDataDir;
  shell.biosSwitch = line.biosSwitch;
}

// Reads QUIBLOX.CFG; true when the reader said something (a message about
// a value, or the beep for a bad line).
bool readConfigurationFile(Program& program) {
  const uint64_t before = program.console.screen().version();
  const printer::Configuration configuration = program.configuration();
  printer::readConfiguration(configuration.settings, configuration.path, program.reporter);
  return program.console.screen().version() != before;
}

void chooseScreenMode(Program& program) {
  ShellState& shell = program.shell;
  ShortText& screenSetting = program.settings.screenSetting;
  if ((!screenSetting.empty() && screenSetting[0] == 'B') || shell.biosSwitch) {
    screenSetting = "BIOS";
    shell.screenModeLabel = "   bios";
    shell.directVideo = false;
  } else {
    shell.screenModeLabel = "   direkt";
    shell.directVideo = true;
  }
  program.console.setDirectOutput(shell.directVideo);
}

void openDictionaryFiles(Program& program) {
  const int status = dictionary::openDictionaryFiles(program.dictionary, program.shell.firstDataDir,
                                                     program.shell.secondDataDir);
  if (status != 0) {
    program.console.writeLine(platform::hostSpelling(program.dictionary.dataFilePath) +
                              " nicht gefunden!");
    program.console.writeLine(
        "Syntax: QUIBLOX A: B:   (A: = Laufwerk f\x81r QUIBLOX1.DAT, B: f\x81r QUIBLOX2.DAT)");
    failStartup(program, 0);
  }
}

void closeDictionaryFiles(Program& program) {
  if (dictionary::closeDictionaryFiles(program.dictionary) != 0) {
    program.console.writeLine("Kann " + platform::hostSpelling(program.dictionary.dataFilePath) +
                              " nicht schliessen!");
    program.console.keepScreenAfterExit(true);
  }
}

void runStartupAndMenu(Program& program, const std::vector<std::string>& arguments) {
  // Ctrl-C and Ctrl-Break arrive as ordinary keys on this console, and the
  // break state of the system is left as found, so there is nothing to
  // switch off or restore.
  program.shell.directVideo = false;
  program.console.setDirectOutput(false);
  program.console.setTextColor(kNormalColor);
  program.shell.biosSwitch = false;

  checkMemory(program);
  allocateBlockBuffer(program);
  printer::setDefaultSettings(program.settings);
  applyCommandLine(program, arguments);
  const bool configurationSpoke = readConfigurationFile(program);
  chooseScreenMode(program);
  // Options read from the file are repaired before anything uses them.
  dictionary::validateSearchOptions(program.settings.optionsSetting, program.options);
  openDictionaryFiles(program);
  const bool loaded = loadResources(program);

  auto& reader = program.dictionary.reader;
  reader.readPosition = 0;
  reader.dataLength = 0;

  if (loaded) {
    // What the configuration reader said would vanish under the title page
    // before anyone could read it.
    if (configurationSpoke) {
      flushKeyboard(program);
      waitForKeyPrompt(program);
    }
    showTitlePage(program);
    runMainMenu(program);
  } else {
    // The failed step has written its message; it must stay readable.
    program.console.keepScreenAfterExit(true);
  }
  closeDictionaryFiles(program);
  // A step that ran out of memory ends the program like the memory check.
  terminate(program, !loaded && program.heap.refusedAny() ? 4 : 0);
}

}  // namespace

int runProgram(Program& program, const std::vector<std::string>& arguments) {
  try {
    runStartupAndMenu(program, arguments);
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
  return 0;  // not reached: every way out goes through terminate
}

void terminate(Program& program, int exitCode) {
  // The saved break state needs no restoring here (see runStartupAndMenu);
  // the exit itself is left to the outermost caller, so that the console is
  // restored on the way out.
  (void)program;
  throw ProgramExit{exitCode};
}

bool loadResources(Program& program) {
  // The fill-in word list gets its start values here once it exists.
  HelpText& help = program.help;
  help.pageStart.fill(0);
  help.lastPrompt.clear();
  program.options.exceptions.clear();
  program.failedSlotPattern.clear();

  program.dictionary.reader.cacheKey = dictionary::BlockDescriptor{};
  if (!dictionary::loadAbbreviations(program.dictionary, program.heap, program.reporter))
    return false;
  return loadHelpFile(program, program.shell.secondDataDir + "QUIBLOX.HLP") == 0;
}

}  // namespace quiblox
