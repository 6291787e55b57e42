// A file written so that its old content survives every failure: the bytes
// go to a temporary file beside the target, which is flushed, synced and
// closed, and renamed over the target only when all of that succeeded.
// Files that belong together (a puzzle's grid and definitions) are
// committed together: none is renamed unless every one is complete. A
// write past the file-size limit fails (EFBIG) in a process that ignores
// SIGXFSZ, as the programs' main() functions set it up.
#pragma once

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string_view>

#include "platform/byte_sink.h"

namespace quiblox::platform {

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

  const std::filesystem::path& target() const { return target_; }

 private:
  std::FILE* file_ = nullptr;
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  bool failed_ = false;
  bool finished_ = false;
};

// Finishes every file, and only when all are complete renames them over
// their targets; otherwise removes every temporary file and leaves the
// targets as they were. I/O result of the first failure, 0 on success.
// `keep` false discards all (an earlier failure the files did not see).
int commitTogether(std::initializer_list<AtomicFile*> files, bool keep = true);

}  // namespace quiblox::platform
