#include "platform/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <initializer_list>

namespace quiblox::platform::session {
namespace {

struct State {
  int in = -1;
  int out = -1;
  termios saved{};
  termios raw{};
  int wakeRead = -1;
  int wakeWrite = -1;
  volatile sig_atomic_t entered = 0;
  volatile sig_atomic_t termination = 0;
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t redraw = 0;
  volatile sig_atomic_t suspended = 0;
};

State g;

// Alternate screen, no autowrap (the renderer places every cell itself),
// bracketed paste (pasted text is marked, so it never acts as command
// keys), cursor shown, plain colours, cleared.
constexpr char kEnterSequence[] = "\x1b[?1049h\x1b[?7l\x1b[?2004h\x1b[?25h\x1b[0m\x1b[H\x1b[2J";
// The screen is cleared before it is left, for terminals without an
// alternate screen (the Linux console): there the frame would stay behind.
constexpr char kLeaveSequence[] = "\x1b[0m\x1b[H\x1b[2J\x1b[?2004l\x1b[?7h\x1b[?25h\x1b[?1049l";

bool writeRaw(int fd, const char* data, size_t length) {
  while (length > 0) {
    ssize_t n = ::write(fd, data, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, 100);
        continue;
      }
      return false;
    }
    data += n;
    length -= static_cast<size_t>(n);
  }
  return true;
}

void leaveModes() {
  writeRaw(g.out, kLeaveSequence, sizeof kLeaveSequence - 1);
  ::tcsetattr(g.in, TCSANOW, &g.saved);
}

void enterModes() {
  ::tcsetattr(g.in, TCSANOW, &g.raw);
  writeRaw(g.out, kEnterSequence, sizeof kEnterSequence - 1);
}

void wake() {
  if (g.wakeWrite < 0) return;
  char byte = 1;
  // A full pipe already holds a wake-up.
  [[maybe_unused]] ssize_t n = ::write(g.wakeWrite, &byte, 1);
}

void onTermination(int signal) {
  int savedErrno = errno;
  if (g.termination != 0) {
    // The program did not end after the first request: give the terminal
    // back and go at once.
    restore();
    ::_exit(128 + signal);
  }
  g.termination = signal;
  wake();
  errno = savedErrno;
}

void onResize(int) {
  int savedErrno = errno;
  g.resized = 1;
  wake();
  errno = savedErrno;
}

void onCrash(int signal) {
  restore();
  // Returning re-runs the fault with the default action; raise covers the
  // signals that were sent rather than caused.
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void setHandler(int signal, void (*handler)(int)) {
  struct sigaction action{};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(signal, &action, nullptr);
}

void onSuspend(int) {
  int savedErrno = errno;
  if (g.entered) {
    leaveModes();
    g.suspended = 1;
  }
  ::signal(SIGTSTP, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(SIGTSTP);
  // Stopped until SIGCONT, whose handler takes the terminal back. In a
  // process group without a shell to come back to (orphaned), the system
  // does not stop it at all: then the terminal is taken back here.
  setHandler(SIGTSTP, onSuspend);
  if (g.suspended && g.entered) {
    g.suspended = 0;
    enterModes();
    g.redraw = 1;
    wake();
  }
  errno = savedErrno;
}

void onContinue(int) {
  int savedErrno = errno;
  if (g.entered) {
    // After our own suspension the shell may have changed the modes we
    // restore at the end; keep what it handed back to us.
    if (g.suspended) ::tcgetattr(g.in, &g.saved);
    g.suspended = 0;
    enterModes();
    g.redraw = 1;
    wake();
  }
  errno = savedErrno;
}

termios rawModes(const termios& base) {
  termios raw = base;
  // Ctrl+C, Ctrl+S, Ctrl+Q, Ctrl+Z, Ctrl+V, Ctrl+O and Ctrl+\ are keys of
  // the program, never signals, flow control or line editing.
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                        IXON | IXOFF | IXANY);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

void restoreAtExit() { restore(); }

}  // namespace

bool install(int inputFd, int outputFd) {
  if (!::isatty(inputFd) || !::isatty(outputFd)) return false;
  if (::tcgetattr(inputFd, &g.saved) != 0) return false;
  g.in = inputFd;
  g.out = outputFd;
  g.raw = rawModes(g.saved);
  int fds[2];
  if (::pipe(fds) == 0) {
    for (int fd : fds) {
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
      ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    g.wakeRead = fds[0];
    g.wakeWrite = fds[1];
  }
  for (int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) setHandler(s, onTermination);
  for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) setHandler(s, onCrash);
  setHandler(SIGWINCH, onResize);
  setHandler(SIGTSTP, onSuspend);
  setHandler(SIGCONT, onContinue);
  // Also for a way out that skips the console's own restore (exit() from
  // deep inside, an uncaught exception reaching abort()).
  std::atexit(restoreAtExit);
  return true;
}

void enter() {
  if (g.in < 0 || g.entered) return;
  enterModes();
  g.entered = 1;
}

void restore() noexcept {
  if (!g.entered) return;
  g.entered = 0;
  if (g.suspended) return;  // already given back when it was suspended
  leaveModes();
}

bool entered() { return g.entered != 0; }

int wakeupFd() { return g.wakeRead; }

void drainWakeups() {
  if (g.wakeRead < 0) return;
  char buffer[64];
  while (::read(g.wakeRead, buffer, sizeof buffer) > 0) {
  }
}

int terminationSignal() { return g.termination; }

bool takeResized() {
  if (!g.resized) return false;
  g.resized = 0;
  return true;
}

bool takeRedrawNeeded() {
  if (!g.redraw) return false;
  g.redraw = 0;
  return true;
}

uint8_t eraseCharacter() { return static_cast<uint8_t>(g.saved.c_cc[VERASE]); }

Size size() {
  winsize ws{};
  if (g.out < 0 || ::ioctl(g.out, TIOCGWINSZ, &ws) != 0) return {};
  return {ws.ws_col, ws.ws_row};
}

bool writeAll(const char* data, unsigned long length) { return writeRaw(g.out, data, length); }

}  // namespace quiblox::platform::session
