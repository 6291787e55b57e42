// A directory the program cannot write into, also when the tests run as
// root (whom a directory's mode does not stop): the directory gets mode
// 0555 and, as root, the effective user and group become nobody's for the
// guard's life (the saved ids keep the way back). Directories the program
// must still write into are opened to everyone meanwhile, and restored.
#pragma once

#include <filesystem>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace quiblox::testing {

class ReadOnlyDirectory {
 public:
  explicit ReadOnlyDirectory(std::filesystem::path readOnly,
                             std::vector<std::filesystem::path> writable = {});
  ~ReadOnlyDirectory();
  ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
  ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;

 private:
  std::vector<std::pair<std::filesystem::path, std::filesystem::perms>> restore_;
  bool switchedUser_ = false;
};

}  // namespace quiblox::testing
