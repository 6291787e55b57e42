#include "support/read_only_directory.h"

#include <exception>
#include <stdexcept>

#include <unistd.h>

namespace quiblox::testing {

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

}  // namespace

ReadOnlyDirectory::ReadOnlyDirectory(fs::path readOnly, std::vector<fs::path> writable) {
  auto setMode = [this](const fs::path& path, fs::perms perms) {
    restore_.emplace_back(path, fs::status(path).permissions());
    fs::permissions(path, perms);
  };
  setMode(readOnly, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  for (const fs::path& path : writable) setMode(path, fs::perms::all);
  // Every directory above must let the other user through.
  for (fs::path parent = readOnly.parent_path(); parent != parent.root_path() && !parent.empty();
       parent = parent.parent_path()) {
    const fs::perms perms = fs::status(parent).permissions();
    if ((perms & fs::perms::others_exec) == fs::perms::none)
      setMode(parent, perms | fs::perms::others_exec);
  }
  if (::geteuid() == 0) {
    if (::setegid(kNoGroup) != 0 || ::seteuid(kNobody) != 0)
      throw std::runtime_error("cannot take nobody's user id");
    switchedUser_ = true;
  }
}

ReadOnlyDirectory::~ReadOnlyDirectory() {
  if (switchedUser_) {
    if (::seteuid(0) != 0 || ::setegid(0) != 0) std::terminate();
  }
  std::error_code ignored;
  for (auto it = restore_.rbegin(); it != restore_.rend(); ++it)
    fs::permissions(it->first, it->second, ignored);
}

}  // namespace quiblox::testing
