#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/dos_files.h"

namespace fs = std::filesystem;

namespace quiblox::platform {
namespace {

// The mode a new file gets: that of the file it replaces, or what the
// user's umask allows.
mode_t modeFor(const fs::path& target) {
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

int AtomicFile::create(std::string_view dosName) { return createAtHostPath(resolveDosPath(dosName)); }

int AtomicFile::createAtHostPath(const std::filesystem::path& target) {
  discard();
  target_ = target;
  failed_ = false;
  finished_ = false;
  std::error_code error;
  if (fs::is_directory(target_, error)) return ioerr::kAccessDenied;
  const fs::path directory = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
  std::string pattern = (directory / ("." + target_.filename().string() + ".tmpXXXXXX")).string();
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return dosErrorOf(errno, FileAccess::write);
  temporary_ = pattern;
  ::fchmod(fd, modeFor(target_));
  file_ = ::fdopen(fd, "wb");
  if (file_ == nullptr) {
    ::close(fd);
    discard();
    return ioerr::kTooManyOpenFiles;
  }
  return 0;
}

bool AtomicFile::write(std::string_view bytes) {
  if (file_ == nullptr || failed_) {
    failed_ = true;
    return false;
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
  return !failed_;
}

int AtomicFile::finish() {
  if (file_ == nullptr) return finished_ ? 0 : ioerr::kFileNotOpen;
  int result = 0;
  if (std::fflush(file_) != 0) {
    result = dosErrorOf(errno, FileAccess::write);
  } else if (::fsync(::fileno(file_)) != 0 && errno != EINVAL) {
    // EINVAL: a file system that cannot sync; the bytes are written.
    result = dosErrorOf(errno, FileAccess::write);
  }
  if (std::fclose(file_) != 0 && result == 0) result = dosErrorOf(errno, FileAccess::write);
  file_ = nullptr;
  if (failed_ && result == 0) result = ioerr::kDiskWriteError;
  finished_ = result == 0;
  return result;
}

int AtomicFile::publish() {
  if (!finished_ || temporary_.empty()) return ioerr::kFileNotOpen;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0)
    return dosErrorOf(errno, FileAccess::write);
  temporary_.clear();
  finished_ = false;
  return 0;
}

void AtomicFile::discard() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
  finished_ = false;
}

int commitTogether(std::initializer_list<AtomicFile*> files, bool keep) {
  int result = keep ? 0 : ioerr::kDiskWriteError;
  for (AtomicFile* file : files) {
    if (result != 0) break;
    result = file->finish();
  }
  for (AtomicFile* file : files) {
    if (result == 0) result = file->publish();
  }
  for (AtomicFile* file : files) file->discard();
  return result;
}

}  // namespace quiblox::platform
