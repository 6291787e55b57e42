#include "support/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace quiblox::fuzzing {

void promiseBroken(const char* condition, const std::string& detail, const char* file, int line) {
  std::fprintf(stderr, "\n%s:%d: promise broken: %s\n%s\n", file, line, condition, detail.c_str());
  std::fflush(stderr);
  std::abort();
}

std::string escaped(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : bytes) {
    auto b = static_cast<uint8_t>(c);
    if (b >= 0x20 && b < 0x7F && b != '\\') {
      out.push_back(c);
    } else {
      out += "\\x";
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 15]);
    }
  }
  return out;
}

std::vector<std::string_view> splitAt(std::string_view bytes, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    size_t at = bytes.find(separator);
    parts.push_back(bytes.substr(0, at));
    if (at == std::string_view::npos) return parts;
    bytes.remove_prefix(at + 1);
  }
}

namespace {

std::filesystem::path makeScratchDirectory() {
  std::filesystem::path pattern = std::filesystem::temp_directory_path() / "quiblox-fuzz-XXXXXX";
  std::string name = pattern.string();
  if (::mkdtemp(name.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  return name;
}

}  // namespace

const std::filesystem::path& scratchDirectory() {
  static const std::filesystem::path directory = [] {
    std::filesystem::path made = makeScratchDirectory();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(scratchDirectory(), ignored);
    });
    return made;
  }();
  return directory;
}

}  // namespace quiblox::fuzzing
