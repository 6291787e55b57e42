// quiblox: the crossword workshop on the terminal.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "app/startup.h"
#include "dictionary/dictionary.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/heap_budget.h"
#include "platform/runtime_error.h"
#include "platform/terminal_console.h"

namespace {

using namespace quiblox;

constexpr int kNoTerminalExit = 1;
constexpr int kTooSmallExit = 1;
constexpr int kInternalErrorExit = 70;
constexpr int kOutOfMemoryError = 203;

// Messages of the program are CP437 like all its texts; the terminal
// around it speaks UTF-8.
void tellUser(std::string_view cp437Text) {
  std::string utf8 = cp437::toUtf8(cp437Text);
  utf8 += '\n';
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
  std::fflush(stderr);
}

// Ends the process by the signal that asked for it, so that the caller
// sees why it ended; the terminal has been given back already.
[[noreturn]] void endBySignal(int signal) {
  ::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  std::_Exit(128 + signal);
}

int reportRuntimeError(platform::TerminalConsole& console, int number) {
  console.restore();
  tellUser(platform::runtimeErrorReport(number));
  return platform::runtimeErrorExitCode(number);
}

int run(platform::TerminalConsole& console, const std::vector<std::string>& arguments) {
  platform::SystemClock clock;
  platform::HeapBudget heap(platform::HeapBudget::limitFromEnvironment());
  Program program(console, clock, heap, dictionary::defaultBlockDirectory());
  // Whatever way the program goes, a note for the user (the emergency copy
  // of an unsaved puzzle) is told after the terminal is back.
  auto restoreAndTell = [&] {
    console.restore();
    if (!program.shell.exitNote.empty()) tellUser(program.shell.exitNote);
  };
  try {
    int code = runProgram(program, arguments);
    restoreAndTell();
    return code;
  } catch (const ProgramExit& exit) {
    restoreAndTell();
    return exit.code;
  } catch (const platform::ConsoleFailure& failure) {
    restoreAndTell();
    return reportRuntimeError(console, failure.number);
  } catch (const platform::TerminalSignal& request) {
    restoreAndTell();
    endBySignal(request.signal);
  } catch (const std::bad_alloc&) {
    restoreAndTell();
    return reportRuntimeError(console, kOutOfMemoryError);
  } catch (const std::exception& error) {
    restoreAndTell();
    tellUser(std::string("Interner Fehler: ") + error.what());
    return kInternalErrorExit;
  }
}

// The process-wide signal dispositions, set here once. A write past the
// file-size limit (ulimit -f) fails like a full disk (EFBIG) instead of
// ending the program, so that a save keeps the old files; a printer command
// that stops reading fails the job (EPIPE) instead of ending the program.
// The terminal session adds its own handlers for the signals that end,
// suspend or resize the program.
void setSignalDispositions() {
  ::signal(SIGXFSZ, SIG_IGN);
  ::signal(SIGPIPE, SIG_IGN);
}

}  // namespace

int main(int argc, char** argv) {
  setSignalDispositions();
  if (!platform::haveTerminal()) {
    tellUser("QUIBLOX l\x84uft nur in einem Terminal: Eingabe und Ausgabe d\x81rfen nicht "
             "umgeleitet sein.");
    return kNoTerminalExit;
  }
  const std::vector<std::string> arguments = argumentsFromHost(argc, argv);
  try {
    auto console = platform::TerminalConsole::start();
    if (!console) return kTooSmallExit;
    return run(*console, arguments);
  } catch (const platform::TerminalSignal& request) {
    endBySignal(request.signal);
  }
}
