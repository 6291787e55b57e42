// The one way the tools (the compilers, the thesaurus converter and
// quiblox-print) read an input whole: a file on the host or a stream, up to
// a limit, with the reason when it cannot be had.
#pragma once

#include <cstddef>
#include <filesystem>
#include <istream>
#include <limits>
#include <optional>
#include <string>

namespace quiblox::tools {

inline constexpr size_t kNoLimit = std::numeric_limits<size_t>::max();

// The file's bytes; nullopt when it is a directory, cannot be opened or
// read, or holds more than `limit` bytes, with `problem` saying which ("is
// a directory", "cannot be read", "is larger than 16 MiB").
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string& problem,
                                         size_t limit = kNoLimit);
// The same for a stream read to its end.
std::optional<std::string> readWholeStream(std::istream& in, std::string& problem,
                                           size_t limit = kNoLimit);

}  // namespace quiblox::tools
