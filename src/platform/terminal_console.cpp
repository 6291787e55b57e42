#include "platform/terminal_console.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/cp437.h"
#include "platform/key_decoder.h"
#include "platform/terminal_session.h"

namespace quiblox::platform {
namespace {

using namespace std::chrono_literals;

// How long the rest of an escape sequence may take before a lone Esc is
// taken as the Esc key.
constexpr auto kEscapeWait = 50ms;
// While a long job polls for keys, the frame is shown this often.
constexpr auto kPollPresentInterval = 33ms;
// How long a too-small terminal gets to be enlarged at start.
constexpr int kEnlargeWaitSeconds = 10;

// The wait above, shortened by QUIBLOX_ENLARGE_WAIT=<seconds> (0 to 10; it
// can only be shortened), so that tests of a terminal that stays too small
// need not sit it out.
int enlargeWaitSeconds() {
  const char* text = std::getenv("QUIBLOX_ENLARGE_WAIT");
  if (!text || !*text) return kEnlargeWaitSeconds;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < 0 || value > kEnlargeWaitSeconds) return kEnlargeWaitSeconds;
  return static_cast<int>(value);
}

bool fits(session::Size size) {
  // A terminal that does not tell its size is taken at its word.
  if (size.columns == 0 && size.rows == 0) return true;
  return size.columns >= TerminalConsole::kMinColumns && size.rows >= TerminalConsole::kMinRows;
}

// Host messages are kept as CP437 like every text of the program and
// written to the terminal as UTF-8.
void say(std::FILE* stream, std::string_view cp437Text) {
  std::string utf8 = cp437::toUtf8(cp437Text);
  std::fwrite(utf8.data(), 1, utf8.size(), stream);
  std::fflush(stream);
}

std::string sizeText(session::Size size) {
  return std::to_string(size.columns) + " x " + std::to_string(size.rows);
}

// Gives a too-small terminal some seconds to grow. False if it stays too
// small.
bool waitForUsableSize() {
  session::Size size = session::size();
  if (fits(size)) return true;
  const int seconds = enlargeWaitSeconds();
  say(stdout, "Das Terminal ist zu klein (" + sizeText(size) +
                  " Zeichen); QUIBLOX braucht mindestens 80 x 25.\n"
                  "Bitte das Fenster vergr\x94\xe1" "ern, ich warte " +
                  std::to_string(seconds) + (seconds == 1 ? " Sekunde...\n" : " Sekunden...\n"));
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd wake{session::wakeupFd(), POLLIN, 0};
    ::poll(&wake, wake.fd >= 0 ? 1 : 0, static_cast<int>(left.count()));
    session::drainWakeups();
    if (int signal = session::terminationSignal()) throw TerminalSignal{signal};
    session::takeResized();
    size = session::size();
    if (fits(size)) return true;
  }
  say(stderr, "Das Terminal ist immer noch zu klein (" + sizeText(size) +
                  " Zeichen): QUIBLOX wird beendet.\n");
  return false;
}

}  // namespace

bool haveTerminal() { return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO); }

std::unique_ptr<TerminalConsole> TerminalConsole::start() {
  if (!session::install(STDIN_FILENO, STDOUT_FILENO)) return nullptr;
  if (!waitForUsableSize()) return nullptr;
  session::enter();
  std::unique_ptr<TerminalConsole> console(new TerminalConsole(session::eraseCharacter()));
  console->renderer_.invalidate();
  return console;
}

TerminalConsole::~TerminalConsole() { restore(); }

void TerminalConsole::restore() {
  if (restored_) return;
  restored_ = true;
  bool wasEntered = session::entered();
  session::restore();
  if (!wasEntered || !keepsScreenAfterExit()) return;
  std::string lines;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    std::string line = cp437::toUtf8(screen_.rowText(row), false);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (line.empty()) continue;
    lines += line;
    lines += '\n';
  }
  session::writeAll(lines.data(), lines.size());
}

void TerminalConsole::send(const std::string& bytes) {
  if (restored_ || bytes.empty()) return;
  if (!session::writeAll(bytes.data(), bytes.size())) throw ConsoleFailure{kConsoleWriteFault};
}

void TerminalConsole::ringBell() { send("\a"); }

void TerminalConsole::presentNow() {
  if (restored_ || tooSmall_) return;
  std::string out;
  renderer_.render(screen_, out);
  presentedVersion_ = screen_.version();
  lastPresent_ = Clock::now();
  send(out);
}

void TerminalConsole::present() {
  if (restored_) return;
  // Output shown at once must also follow a resize at once.
  bool resized = session::takeResized();
  bool redraw = session::takeRedrawNeeded();
  if (resized || redraw) {
    checkSize();
    return;
  }
  if (tooSmall_ || screen_.version() == presentedVersion_) return;
  presentNow();
}

void TerminalConsole::showTooSmallNotice() {
  send("\x1b[0m\x1b[H\x1b[2J" +
       cp437::toUtf8("Fenster zu klein!\r\nBitte auf 80 x 25\r\nZeichen vergr\x94\xe1" "ern.\r\n"));
}

void TerminalConsole::checkSize() {
  if (!fits(session::size())) {
    tooSmall_ = true;
    showTooSmallNotice();
    return;
  }
  tooSmall_ = false;
  renderer_.invalidate();
  presentNow();
}

void TerminalConsole::handleEvents() {
  if (int signal = session::terminationSignal()) throw TerminalSignal{signal};
  bool resized = session::takeResized();
  bool redraw = session::takeRedrawNeeded();
  if (resized || redraw) checkSize();
}

bool TerminalConsole::readInput(int timeoutMs) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {session::wakeupFd(), POLLIN, 0}};
  nfds_t count = fds[1].fd >= 0 ? 2 : 1;
  int ready = ::poll(fds, count, timeoutMs);
  if (ready < 0) {
    if (errno == EINTR || errno == EAGAIN) return false;
    throw ConsoleFailure{kConsoleReadFault};
  }
  if (count == 2 && fds[1].revents) session::drainWakeups();
  if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) return false;
  char buffer[512];
  ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
  if (got < 0) {
    if (errno == EINTR || errno == EAGAIN) return false;
    if (errno == EIO) throw TerminalSignal{SIGHUP};
    throw ConsoleFailure{kConsoleReadFault};
  }
  // End of input on a terminal: it has been hung up.
  if (got == 0) throw TerminalSignal{SIGHUP};
  // Keys typed while the window is too small are kept, and acted on once
  // it is large enough again: the user may just be leaving.
  keys_.feed(std::string_view(buffer, static_cast<size_t>(got)));
  lastInput_ = Clock::now();
  return true;
}

int TerminalConsole::escapeWaitLeft() const {
  // Rounded up, so that the wait does not end just short of the time.
  auto left =
      std::chrono::ceil<std::chrono::milliseconds>(kEscapeWait - (Clock::now() - lastInput_));
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

void TerminalConsole::afterInput(bool gotInput) {
  if (!gotInput && keys_.waitsForMore() && escapeWaitLeft() == 0) keys_.waitRanOut();
  for (int beeps = keys_.takeBeeps(); beeps > 0; --beeps) ringBell();
}

Key TerminalConsole::readKey() {
  for (;;) {
    handleEvents();
    if (keys_.hasKey() && !tooSmall_) return keys_.takeKey();
    presentNow();
    afterInput(readInput(keys_.waitsForMore() ? escapeWaitLeft() : -1));
  }
}

bool TerminalConsole::keyWaiting() {
  handleEvents();
  if (tooSmall_) {
    afterInput(readInput(0));
    return false;
  }
  if (directOutput() && screen_.version() != presentedVersion_ &&
      Clock::now() - lastPresent_ >= kPollPresentInterval)
    presentNow();
  if (!keys_.hasKey()) afterInput(readInput(0));
  return keys_.hasKey();
}

}  // namespace quiblox::platform
