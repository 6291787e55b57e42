#include "platform/printer_port.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace quiblox::platform {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Writes all of `bytes` to a non-blocking descriptor, waiting at most
// `timeout` each time it takes nothing.
bool writeAll(int fd, std::string_view bytes, std::chrono::milliseconds timeout) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    pollfd ready{fd, POLLOUT, 0};
    int answer;
    do {
      answer = ::poll(&ready, 1, static_cast<int>(timeout.count()));
    } while (answer < 0 && errno == EINTR);
    if (answer <= 0) return false;                     // time-out, or poll itself failed
    if ((ready.revents & POLLOUT) == 0) return false;  // hung up, error
  }
  return true;
}

// Waits for a child; kills it when it takes longer than `timeout`. True
// when it exited with status 0.
bool waitForSuccess(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (done < 0 && errno != EINTR) return false;
    if (Clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Starts `argv` with its input from `input` (or /dev/null) and its output
// and messages into /dev/null. -1 when it could not be started.
pid_t spawnQuietly(const std::vector<std::string>& args, int input, bool searchPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (input >= 0) {
    posix_spawn_file_actions_adddup2(&actions, input, 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // The child starts with the usual broken-pipe behaviour, not ours.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int result =
      searchPath ? ::posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ)
                 : ::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return result == 0 ? pid : -1;
}

// A target that could not be opened: nothing goes anywhere.
class FailedJob final : public PrinterJob {
 public:
  bool write(std::string_view bytes) override { return bytes.empty(); }
  bool finish() override { return false; }
};

// A device or file: appended to, never created.
class DeviceJob final : public PrinterJob {
 public:
  DeviceJob(int fd, std::chrono::milliseconds timeout) : fd_(fd), timeout_(timeout) {}
  ~DeviceJob() override {
    if (fd_ >= 0) ::close(fd_);
  }
  bool write(std::string_view bytes) override {
    if (failed_) return false;
    if (!writeAll(fd_, bytes, timeout_)) failed_ = true;
    return !failed_;
  }
  bool finish() override {
    const int fd = fd_;
    fd_ = -1;
    const bool closed = ::close(fd) == 0;
    return closed && !failed_;
  }

 private:
  int fd_;
  std::chrono::milliseconds timeout_;
  bool failed_ = false;
};

// A command reading the bytes through a pipe.
class CommandJob final : public PrinterJob {
 public:
  CommandJob(const std::string& command, const PrinterSetup& setup) : setup_(setup) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    pid_ = spawnQuietly({"/bin/sh", "-c", command}, fds[0], false);
    ::close(fds[0]);
    pipe_ = fds[1];
    if (pid_ < 0) failed_ = true;
    ::fcntl(pipe_, F_SETFL, ::fcntl(pipe_, F_GETFL) | O_NONBLOCK);
  }
  ~CommandJob() override { finish(); }

  bool write(std::string_view bytes) override {
    if (failed_ || pipe_ < 0) return bytes.empty();
    if (!writeAll(pipe_, bytes, setup_.byteTimeout)) failed_ = true;
    return !failed_;
  }
  bool finish() override {
    if (pipe_ < 0 && pid_ < 0) return false;
    bool ok = !failed_;
    if (pipe_ >= 0 && ::close(pipe_) != 0) ok = false;
    pipe_ = -1;
    // A command that stopped taking bytes has failed the job already: it is
    // ended at once, as a device that takes nothing is given up, instead of
    // being waited for as a command that is still working.
    const std::chrono::milliseconds wait =
        ok ? setup_.commandTimeout : std::chrono::milliseconds(0);
    if (pid_ < 0 || !waitForSuccess(pid_, wait)) ok = false;
    pid_ = -1;
    failed_ = true;  // a job ends once
    return ok;
  }

 private:
  PrinterSetup setup_;
  int pipe_ = -1;
  pid_t pid_ = -1;
  bool failed_ = false;
};

// The bytes into a temporary file, rendered to PDF at the end and handed
// to lp.
class PdfJob final : public PrinterJob {
 public:
  explicit PdfJob(const PrinterSetup& setup) : setup_(setup) {
    std::error_code error;
    fs::path directory = fs::temp_directory_path(error);
    if (error) directory = "/tmp";
    std::string pattern = (directory / "quiblox-prn-XXXXXX").string();
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ >= 0) stream_ = pattern;
  }
  ~PdfJob() override {
    if (fd_ >= 0) ::close(fd_);
    removeFiles();
  }
  bool write(std::string_view bytes) override {
    if (failed_ || fd_ < 0) return bytes.empty();
    if (!writeAll(fd_, bytes, setup_.byteTimeout)) failed_ = true;
    return !failed_;
  }
  bool finish() override {
    if (fd_ < 0) return false;
    bool ok = !failed_ && ::close(fd_) == 0;
    fd_ = -1;
    if (ok) ok = render() && queue();
    removeFiles();
    failed_ = true;
    return ok;
  }

 private:
  bool render() {
    if (::access(setup_.renderer.c_str(), X_OK) != 0) return false;
    pdf_ = stream_.string() + ".pdf";
    std::vector<std::string> args = {setup_.renderer.string(), stream_.string(), "-o",
                                     pdf_.string()};
    if (!setup_.settingsText.empty()) {
      settings_ = stream_.string() + ".cfg";
      if (!writeWhole(settings_, setup_.settingsText)) return false;
      args.push_back("--config");
      args.push_back(settings_.string());
    }
    const pid_t pid = spawnQuietly(args, -1, false);
    return pid >= 0 && waitForSuccess(pid, setup_.commandTimeout);
  }
  bool queue() {
    const pid_t pid = spawnQuietly({"lp", "-o", "fit-to-page", pdf_.string()}, -1, true);
    return pid >= 0 && waitForSuccess(pid, setup_.commandTimeout);
  }
  void removeFiles() {
    std::error_code ignored;
    if (!stream_.empty()) fs::remove(stream_, ignored);
    if (!pdf_.empty()) fs::remove(pdf_, ignored);
    if (!settings_.empty()) fs::remove(settings_, ignored);
  }
  static bool writeWhole(const fs::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = writeAll(fd, bytes, std::chrono::milliseconds(1000));
    return ::close(fd) == 0 && written;
  }

  PrinterSetup setup_;
  int fd_ = -1;
  fs::path stream_, pdf_, settings_;
  bool failed_ = false;
};

// A file of our own in a directory of our own: created, never replaced.
bool writeNewFile(const fs::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = writeAll(fd, bytes, std::chrono::milliseconds(1000));
  return ::close(fd) == 0 && written;
}

}  // namespace

bool printPuzzlePages(const PrinterSetup& setup, const PuzzlePages& puzzle) {
  if (::access(setup.renderer.c_str(), X_OK) != 0) return false;
  std::error_code error;
  fs::path base = fs::temp_directory_path(error);
  if (error) base = "/tmp";
  std::string pattern = (base / "quiblox-prn-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return false;
  const fs::path directory = pattern;
  const fs::path grid = directory / "PUZZLE.KXL", pdf = directory / "PUZZLE.pdf";
  bool ok = writeNewFile(grid, puzzle.gridFile) &&
            writeNewFile(directory / "PUZZLE.KXD", puzzle.definitionsFile);
  if (ok) {
    const pid_t renderer = spawnQuietly(
        {setup.renderer.string(), grid.string(), "--layout", std::string(1, puzzle.layout),
         "--paper", puzzle.paper, "--title", puzzle.titleUtf8, "-o", pdf.string()},
        -1, false);
    ok = renderer >= 0 && waitForSuccess(renderer, setup.commandTimeout);
  }
  if (ok) {
    // The page is drawn for A4 with margins; a queue with other paper
    // scales it to fit rather than cutting it.
    const pid_t lp = spawnQuietly({"lp", "-o", "fit-to-page", pdf.string()}, -1, true);
    ok = lp >= 0 && waitForSuccess(lp, setup.commandTimeout);
  }
  fs::remove_all(directory, error);
  return ok;
}

PrinterSetup printerSetupFromEnvironment() {
  PrinterSetup setup;
  if (const char* value = std::getenv(kPrinterVariable)) {
    setup.targetGiven = true;
    setup.target = value;
  }
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (!error) setup.renderer = self.parent_path() / kRendererName;
  return setup;
}

std::unique_ptr<PrinterJob> openPrinter(const PrinterSetup& setup) {
  if (!setup.targetGiven) return std::make_unique<PdfJob>(setup);
  if (setup.target.starts_with('|')) {
    return std::make_unique<CommandJob>(setup.target.substr(1), setup);
  }
  // Without O_CREAT a mistyped name fails instead of making a file; a FIFO
  // nobody reads fails at once instead of blocking (ENXIO).
  const int fd =
      ::open(setup.target.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::make_unique<FailedJob>();
  return std::make_unique<DeviceJob>(fd, setup.byteTimeout);
}

}  // namespace quiblox::platform
