#include "platform/dos_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/cp437.h"

namespace fs = std::filesystem;

namespace quiblox::platform {
namespace {

int errnoToDos(int e) {
  switch (e) {
    case ENOENT: return ioerr::kFileNotFound;
    case ENOTDIR: return ioerr::kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return ioerr::kAccessDenied;
    default: return ioerr::kDiskReadError;
  }
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// Finds `part` in `dir`: the exact name if it exists, else the first entry
// (in sorted order, so the answer is stable) equal to it regardless of case.
fs::path matchPart(const fs::path& dir, const std::string& part) {
  fs::path exact = dir / part;
  std::error_code ec;
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  std::vector<std::string> candidates;
  for (const auto& entry : fs::directory_iterator(dir.empty() ? fs::path(".") : dir, ec)) {
    std::string name = entry.path().filename().string();
    if (equalsIgnoringCase(name, part)) candidates.push_back(name);
  }
  if (candidates.empty()) return exact;
  std::sort(candidates.begin(), candidates.end());
  return dir / candidates.front();
}

}  // namespace

fs::path resolveDosPath(std::string_view dosName) {
  std::string name = cp437::toUtf8(dosName);
  fs::path base;
  bool absolute = false;
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) {
    char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    name.erase(0, 2);
    std::string var = std::string("QUIBLOX_DRIVE_") + drive;
    const char* mapped = std::getenv(var.c_str());
    if (mapped && *mapped) {
      base = mapped;
    } else if (!name.empty() && (name[0] == '\\' || name[0] == '/')) {
      base = "/";
    }
    if (!name.empty() && (name[0] == '\\' || name[0] == '/')) name.erase(0, 1);
  } else if (!name.empty() && (name[0] == '\\' || name[0] == '/')) {
    absolute = true;
    base = "/";
  }
  (void)absolute;
  std::vector<std::string> parts;
  std::string current;
  for (char c : name) {
    if (c == '\\' || c == '/') {
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) parts.push_back(current);
  fs::path result = base;
  for (const auto& part : parts) {
    if (part == "." || part == "..") {
      result /= part;
      continue;
    }
    result = matchPart(result, part);
  }
  return result;
}

BinaryFile::BinaryFile(BinaryFile&& other) noexcept : fd_(other.fd_), reads_(other.reads_) {
  other.fd_ = -1;
}

BinaryFile& BinaryFile::operator=(BinaryFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.fd_;
    reads_ = other.reads_;
    other.fd_ = -1;
  }
  return *this;
}

BinaryFile::~BinaryFile() { close(); }

int BinaryFile::open(std::string_view dosName) {
  close();
  fs::path path = resolveDosPath(dosName);
  std::error_code ec;
  if (fs::is_directory(path, ec)) return ioerr::kAccessDenied;
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return errnoToDos(errno);
  return 0;
}

long BinaryFile::readAt(uint64_t offset, void* buffer, size_t length) {
  if (fd_ < 0) return -1;
  ++reads_;
  size_t done = 0;
  auto* out = static_cast<char*>(buffer);
  while (done < length) {
    ssize_t got = ::pread(fd_, out + done, length - done, static_cast<off_t>(offset + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return static_cast<long>(done);
}

int BinaryFile::close() {
  if (fd_ < 0) return 0;
  int rc = ::close(fd_);
  fd_ = -1;
  return rc == 0 ? 0 : errnoToDos(errno);
}

int readFilePrefix(std::string_view dosName, size_t maxBytes, std::string& out) {
  out.clear();
  fs::path path = resolveDosPath(dosName);
  std::error_code ec;
  if (fs::is_directory(path, ec)) return ioerr::kAccessDenied;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errnoToDos(errno);
  out.resize(maxBytes);
  size_t done = 0;
  int result = 0;
  while (done < maxBytes) {
    ssize_t got = ::read(fd, out.data() + done, maxBytes - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      result = ioerr::kDiskReadError;
      break;
    }
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  ::close(fd);
  out.resize(done);
  return result;
}

int TextReader::open(std::string_view dosName) {
  // Text files of this program are small (settings, lists, puzzles): read
  // them whole, but never more than a sane bound.
  constexpr size_t kMaxTextFile = 64u << 20;
  data_.clear();
  position_ = 0;
  open_ = false;
  int rc = readFilePrefix(dosName, kMaxTextFile, data_);
  if (rc != 0) return rc;
  open_ = true;
  return 0;
}

bool TextReader::atEnd() const { return !open_ || position_ >= data_.size(); }

bool TextReader::readLine(std::string& line) {
  line.clear();
  if (atEnd()) return false;
  size_t end = data_.find('\n', position_);
  if (end == std::string::npos) {
    line.assign(data_, position_, std::string::npos);
    position_ = data_.size();
  } else {
    line.assign(data_, position_, end - position_);
    position_ = end + 1;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // DOS text files may end in Ctrl+Z.
  if (position_ >= data_.size() && line == "\x1a") return false;
  return true;
}

void TextReader::close() {
  data_.clear();
  position_ = 0;
  open_ = false;
}

TextWriter::~TextWriter() {
  if (file_) std::fclose(file_);
}

int TextWriter::create(std::string_view dosName) {
  if (file_) close();
  fs::path path = resolveDosPath(dosName);
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return errnoToDos(errno) == ioerr::kFileNotFound ? ioerr::kPathNotFound
                                                                : errnoToDos(errno);
  return 0;
}

int TextWriter::write(std::string_view bytes) {
  if (!file_) return ioerr::kFileNotOpen;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
    return ioerr::kDiskWriteError;
  return 0;
}

int TextWriter::writeLine(std::string_view line) {
  int rc = write(line);
  if (rc != 0) return rc;
  return write("\r\n");
}

int TextWriter::close() {
  if (!file_) return ioerr::kFileNotOpen;
  int rc = std::fclose(file_);
  file_ = nullptr;
  return rc == 0 ? 0 : ioerr::kDiskWriteError;
}

namespace {

bool wildcardMatch(std::string_view text, std::string_view pattern) {
  // DOS-style: '*' any run, '?' one character; case-insensitive.
  size_t t = 0, p = 0, star = std::string_view::npos, mark = 0;
  auto up = [](char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  };
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || up(pattern[p]) == up(text[t]))) {
      ++t;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// DOS shows every name in upper case and 8.3 form; a longer host name is cut
// to that form for the listing.
std::string toShortName(const std::string& hostName) {
  std::string base = hostName, ext;
  auto dot = hostName.rfind('.');
  if (dot != std::string::npos && dot > 0) {
    base = hostName.substr(0, dot);
    ext = hostName.substr(dot + 1);
  }
  auto upper = [](std::string s) {
    for (auto& c : s)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
  };
  std::string result = upper(base.substr(0, 8));
  if (!ext.empty()) result += "." + upper(ext.substr(0, 3));
  auto bytes = cp437::fromUtf8(result);
  return bytes ? *bytes : result;
}

}  // namespace

std::vector<std::string> findFiles(std::string_view dosPattern) {
  std::string pattern(dosPattern);
  size_t cut = pattern.find_last_of("\\/:");
  std::string dirPart = cut == std::string::npos ? "" : pattern.substr(0, cut + 1);
  std::string namePart = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
  fs::path dir = dirPart.empty() ? fs::path(".") : resolveDosPath(dirPart);
  std::string hostPattern = cp437::toUtf8(namePart);
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    std::string shortName = toShortName(name);
    if (wildcardMatch(name, hostPattern) || wildcardMatch(cp437::toUtf8(shortName), hostPattern))
      names.push_back(shortName);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace quiblox::platform
