#include "whole_file.h"

#include <fstream>
#include <system_error>

namespace quiblox::tools {
namespace {

constexpr size_t kMiB = size_t{1} << 20;

std::string sizeText(size_t bytes) {
  if (bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string& problem,
                                         size_t limit) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    problem = "is a directory";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = "cannot be read";
    return std::nullopt;
  }
  return readWholeStream(in, problem, limit);
}

std::optional<std::string> readWholeStream(std::istream& in, std::string& problem, size_t limit) {
  std::string bytes;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<size_t>(in.gcount()));
    if (bytes.size() > limit) {
      problem = "is larger than " + sizeText(limit);
      return std::nullopt;
    }
  }
  if (in.bad()) {
    problem = "cannot be read";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace quiblox::tools
