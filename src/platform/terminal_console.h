// The console on a real terminal: keys from stdin through the key decoder,
// the frame drawn on stdout by the renderer, raw mode and the alternate
// screen for the run, and the terminal given back on every way out.
#pragma once

#include "platform/console_layer.h"

#include <chrono>
#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/key_stream.h"
#include "platform/terminal_renderer.h"

namespace quiblox::platform {

// Thrown from a key read or poll when a signal (SIGTERM, SIGHUP, ...) asks
// the program to end: it unwinds through the normal way out, which gives
// the terminal back, and then ends by that signal.
struct TerminalSignal {
  int signal;
};

// Thrown when the terminal itself fails: reading gives an error or end of
// file, or writing fails. The number is the run-time error to report.
struct ConsoleFailure {
  int number;
};

// Run-time error numbers of the console device.
inline constexpr int kConsoleWriteFault = 160;
inline constexpr int kConsoleReadFault = 161;

// True when both stdin and stdout are a terminal.
bool haveTerminal();

class TerminalConsole final : public Console {
 public:
  static constexpr int kMinColumns = TextScreen::kColumns;
  static constexpr int kMinRows = TextScreen::kRows;

  // Takes over the terminal on stdin and stdout. A terminal smaller than
  // 80 x 25 gets a request (in German, on the normal screen) to be
  // enlarged and a few seconds for it; if it stays too small, the reason is
  // written and nullptr returned before the screen is touched. Throws
  // TerminalSignal when a signal ends the wait.
  static std::unique_ptr<TerminalConsole> start();

  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;
  ~TerminalConsole() override;

  // Gives the terminal back; with keepsScreenAfterExit, the frame's
  // non-blank rows are then written to the normal screen. Only the first
  // call acts.
  void restore();

  Key readKey() override;
  bool keyWaiting() override;

 protected:
  void present() override;
  void ringBell() override;

 private:
  using Clock = std::chrono::steady_clock;

  explicit TerminalConsole(uint8_t eraseChar) : keys_(eraseChar) {}
  void send(const std::string& bytes);
  void handleEvents();
  void checkSize();
  void showTooSmallNotice();
  // Reads what stdin holds, waiting up to timeoutMs (-1: until something
  // happens); false when the wait ended without new input.
  bool readInput(int timeoutMs);
  // Tells the key stream when the wait for the rest of a key has run out,
  // and beeps for what it could not take.
  void afterInput(bool gotInput);
  int escapeWaitLeft() const;
  void presentNow();

  TerminalRenderer renderer_;
  KeyStream keys_;
  Clock::time_point lastInput_{};
  Clock::time_point lastPresent_{};
  uint64_t presentedVersion_ = ~uint64_t{0};
  bool tooSmall_ = false;
  bool restored_ = false;
};

}  // namespace quiblox::platform
