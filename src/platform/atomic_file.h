// A file written so that its old content survives every failure: the bytes
// go to a temporary file beside the target, which is flushed, synced and
// closed, and renamed over the target only when all of that succeeded.
// Files that belong together (a puzzle's grid and definitions) are
// committed together: none is renamed unless every one is complete, and
// when a rename fails midway the files renamed before it are put back. A
// write past the file-size limit fails (EFBIG) in a process that ignores
// SIGXFSZ, as the programs' main() functions set it up.
#pragma once

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string_view>

#include "platform/byte_sink.h"

namespace quiblox::platform {

// The file-system calls an AtomicFile makes, in one table so that a test
// can make any one of them fail: each behaves as the C or POSIX call of
// its name, errno included.
struct FileCalls {
  int (*mkostemp)(char* pattern, int flags);
  size_t (*fwrite)(const void* bytes, size_t size, size_t count, std::FILE* file);
  int (*fflush)(std::FILE* file);
  int (*fsync)(int fd);
  int (*fclose)(std::FILE* file);
  int (*link)(const char* from, const char* to);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);
};

// The calls of the C library and the system.
const FileCalls& systemFileCalls();
// Puts `calls` in place for every AtomicFile (systemFileCalls() again to
// undo); returns the table that was in place.
const FileCalls& useFileCalls(const FileCalls& calls);

class AtomicFile final : public ByteSink {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile() override { discard(); }

  // Opens a new temporary file beside the file `dosName` names; the target
  // itself is not touched. I/O result (0 = success).
  int create(std::string_view dosName);
  // The same for a host path, taken as it is spelt (command-line tools).
  int createAtHostPath(const std::filesystem::path& target);
  // False once any byte could not be written; later bytes are dropped.
  bool write(std::string_view bytes) override;
  // Flushes, syncs and closes the temporary file. I/O result; fails as well
  // when an earlier write failed.
  int finish();
  // Renames the finished temporary file over the target. I/O result.
  int publish();
  // Closes and removes the temporary file, if there is one.
  void discard();

  // For committing several files: keeps the file now at the target under
  // a second name beside it, so that it can be put back. I/O result; 0 as
  // well when there is no file at the target, or when the file system
  // cannot link (then there is nothing to put back).
  int keepOld();
  // Puts back what the last publish() replaced: the kept old file, or no
  // file when there was none.
  void restoreOld();
  // Removes the kept old file.
  void dropOld();

  const std::filesystem::path& target() const { return target_; }

 private:
  std::FILE* file_ = nullptr;
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  // What keepOld() found at the target: nothing asked yet (or a file
  // system that cannot link), no file, or a file now kept at old_.
  enum class Old { notKept, absent, kept };
  Old old_ = Old::notKept;
  std::filesystem::path oldPath_;
  bool failed_ = false;
  bool finished_ = false;
};

// Finishes every file, and only when all are complete renames them over
// their targets; otherwise removes every temporary file and leaves the
// targets as they were. I/O result of the first failure, 0 on success.
// `keep` false discards all (an earlier failure the files did not see).
int commitTogether(std::initializer_list<AtomicFile*> files, bool keep = true);

}  // namespace quiblox::platform
