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

const FileCalls kSystemCalls{::mkostemp,  std::fwrite, std::fflush, ::fsync,
                             std::fclose, ::link,      ::rename,    ::unlink};
const FileCalls* gCalls = &kSystemCalls;

// The mode a new file gets: that of the file it replaces, or what the
// user's umask allows.
mode_t modeFor(const fs::path& target) {
  struct stat info{};
  if (::stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

const FileCalls& systemFileCalls() { return kSystemCalls; }

const FileCalls& useFileCalls(const FileCalls& calls) {
  const FileCalls& before = *gCalls;
  gCalls = &calls;
  return before;
}

int AtomicFile::create(std::string_view dosName) {
  return createAtHostPath(resolveDosPath(dosName));
}

int AtomicFile::createAtHostPath(const std::filesystem::path& target) {
  discard();
  target_ = target;
  failed_ = false;
  finished_ = false;
  std::error_code error;
  if (fs::is_directory(target_, error)) return ioerr::kAccessDenied;
  const fs::path directory = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
  std::string pattern = (directory / ("." + target_.filename().string() + ".tmpXXXXXX")).string();
  const int fd = gCalls->mkostemp(pattern.data(), O_CLOEXEC);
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
  if (gCalls->fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
  return !failed_;
}

int AtomicFile::finish() {
  if (file_ == nullptr) return finished_ ? 0 : ioerr::kFileNotOpen;
  int result = 0;
  if (gCalls->fflush(file_) != 0) {
    result = dosErrorOf(errno, FileAccess::write);
  } else if (gCalls->fsync(::fileno(file_)) != 0 && errno != EINVAL) {
    // EINVAL: a file system that cannot sync; the bytes are written.
    result = dosErrorOf(errno, FileAccess::write);
  }
  if (gCalls->fclose(file_) != 0 && result == 0) result = dosErrorOf(errno, FileAccess::write);
  file_ = nullptr;
  if (failed_ && result == 0) result = ioerr::kDiskWriteError;
  finished_ = result == 0;
  return result;
}

int AtomicFile::publish() {
  if (!finished_ || temporary_.empty()) return ioerr::kFileNotOpen;
  if (gCalls->rename(temporary_.c_str(), target_.c_str()) != 0)
    return dosErrorOf(errno, FileAccess::write);
  temporary_.clear();
  finished_ = false;
  return 0;
}

void AtomicFile::discard() {
  if (file_ != nullptr) {
    gCalls->fclose(file_);
    file_ = nullptr;
  }
  if (!temporary_.empty()) {
    gCalls->unlink(temporary_.c_str());
    temporary_.clear();
  }
  finished_ = false;
  dropOld();
}

int AtomicFile::keepOld() {
  dropOld();
  // Beside the temporary file, whose name is this process's own.
  oldPath_ = temporary_;
  oldPath_ += ".old";
  if (gCalls->link(target_.c_str(), oldPath_.c_str()) == 0) {
    old_ = Old::kept;
    return 0;
  }
  const int error = errno;
  oldPath_.clear();
  switch (error) {
    case ENOENT: old_ = Old::absent; return 0;
    // A file system without hard links: the commit goes on without a way back.
    case EPERM:
    case EOPNOTSUPP:
    case EMLINK:
    case EXDEV: return 0;
    default: return dosErrorOf(error, FileAccess::write);
  }
}

void AtomicFile::restoreOld() {
  if (old_ == Old::kept) {
    // Should this rename fail too, the old file stays under its second
    // name rather than be removed.
    gCalls->rename(oldPath_.c_str(), target_.c_str());
    oldPath_.clear();
  } else if (old_ == Old::absent) {
    gCalls->unlink(target_.c_str());
  }
  old_ = Old::notKept;
}

void AtomicFile::dropOld() {
  if (!oldPath_.empty()) gCalls->unlink(oldPath_.c_str());
  oldPath_.clear();
  old_ = Old::notKept;
}

int commitTogether(std::initializer_list<AtomicFile*> files, bool keep) {
  int result = keep ? 0 : ioerr::kDiskWriteError;
  for (AtomicFile* file : files) {
    if (result != 0) break;
    result = file->finish();
  }
  // One rename replaces one file at once; for several, the old files are
  // kept until every new one is in place, so that a rename failing midway
  // can put back those renamed before it.
  const bool several = files.size() > 1;
  for (AtomicFile* file : files) {
    if (result == 0 && several) result = file->keepOld();
  }
  size_t published = 0;
  for (AtomicFile* file : files) {
    if (result != 0) break;
    result = file->publish();
    if (result == 0) ++published;
  }
  if (result != 0) {
    for (AtomicFile* file : files) {
      if (published == 0) break;
      file->restoreOld();
      --published;
    }
  }
  for (AtomicFile* file : files) file->discard();
  return result;
}

}  // namespace quiblox::platform
