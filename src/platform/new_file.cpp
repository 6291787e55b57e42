#include "platform/new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/dos_files.h"

namespace fs = std::filesystem;

namespace quiblox::platform {
namespace {

bool writeEverything(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool nameTaken(std::string_view dosName) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(resolveDosPath(dosName), ec));
}

int removeFile(std::string_view dosName) {
  const fs::path target = resolveDosPath(dosName);
  return ::unlink(target.c_str()) == 0 ? 0 : dosErrorOf(errno, FileAccess::write);
}

int testCreate(std::string_view dosName) {
  const fs::path target = resolveDosPath(dosName);
  std::error_code ec;
  if (fs::is_directory(target, ec)) return ioerr::kAccessDenied;
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string temporary = (dir / ".quiblox-new-XXXXXX").string();
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return dosErrorOf(errno, FileAccess::write);
  ::close(fd);
  ::unlink(temporary.c_str());
  return 0;
}

int writeNewFile(std::string_view dosName, std::string_view bytes) {
  const fs::path target = resolveDosPath(dosName);
  if (nameTaken(dosName)) return ioerr::kFileExists;
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string temporary = (dir / ".quiblox-new-XXXXXX").string();
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return dosErrorOf(errno, FileAccess::write);
  ::fchmod(
      fd, 0666 & ~[] {
        mode_t mask = ::umask(0);
        ::umask(mask);
        return mask;
      }());
  bool written = writeEverything(fd, bytes) && ::fsync(fd) == 0;
  int error = written ? 0 : errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  int result = 0;
  // link() never replaces: a name taken since the test above stays as it is.
  if (!written)
    result = dosErrorOf(error, FileAccess::write);
  else if (::link(temporary.c_str(), target.c_str()) != 0)
    result = dosErrorOf(errno, FileAccess::write);
  ::unlink(temporary.c_str());
  return result;
}

}  // namespace quiblox::platform
