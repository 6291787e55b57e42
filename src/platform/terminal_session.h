// The process's hold on its terminal: the modes found at start, raw mode
// and the alternate screen while the program runs, and the signal handlers
// that must give the terminal back on every way out. Signal handlers can
// only reach state that lives outside any object, so this is the one place
// in the program with process-wide mutable state; nothing above the
// platform layer sees it.
#pragma once

#include "platform/console_layer.h"

#include <cstdint>

namespace quiblox::platform::session {

// Saves the terminal's modes and installs the signal handlers. False if
// the descriptors are not a terminal.
bool install(int inputFd, int outputFd);

// Raw mode (no echo, no line editing, no signal or flow-control keys) and
// the alternate screen.
void enter();

// The one restore routine: leaves the alternate screen, shows the cursor,
// resets the colours and puts the saved modes back. It uses only write()
// and tcsetattr(), so signal handlers may call it; a second call does
// nothing.
void restore() noexcept;

bool entered();

// The read end of the pipe that the signal handlers write to, so that a
// key wait wakes up for them; drainWakeups empties it.
int wakeupFd();
void drainWakeups();

// The signal that asked the program to end (SIGTERM, SIGHUP, ...), or 0.
int terminationSignal();
// Each true once after the event: the window size changed; the terminal
// came back after a suspension and must be redrawn.
bool takeResized();
bool takeRedrawNeeded();

// The terminal's erase character (VERASE) as found at start.
uint8_t eraseCharacter();

struct Size {
  int columns = 0;
  int rows = 0;  // both 0 when the terminal does not tell
};
Size size();

// Writes all of `data` to the terminal, retrying after interruptions;
// false when the terminal fails.
bool writeAll(const char* data, unsigned long length);

}  // namespace quiblox::platform::session
