#include "platform/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "base/text.h"
#include "platform/cp437.h"

namespace fs = std::filesystem;

namespace quiblox::platform {

int dosErrorOf(int errnoValue, FileAccess access) {
  switch (errnoValue) {
    case ENOENT: return access == FileAccess::read ? ioerr::kFileNotFound : ioerr::kPathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return ioerr::kPathNotFound;
    case EMFILE:
    case ENFILE: return ioerr::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ENXIO:  // a pipe with no reader, a device that is not there
    case ETXTBSY: return ioerr::kAccessDenied;
    case EEXIST: return ioerr::kFileExists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ioerr::kDiskWriteError;
    default: return access == FileAccess::read ? ioerr::kDiskReadError : ioerr::kDiskWriteError;
  }
}

namespace {

constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;

// A name of printable ASCII characters without a drive or a backslash is
// spelt the same on the host; when a file of exactly that name exists,
// resolving the name (resolveDosPath) finds that file too.
bool spelledAsOnHost(std::string_view dosName) {
  return std::all_of(dosName.begin(), dosName.end(),
                     [](char c) { return c >= 0x20 && c < 0x7f && c != '\\' && c != ':'; });
}

// Opens a name spelt as on the host as it is written, which costs no look-up
// of its own; -1 when that is not possible or the open fails.
int openAsWritten(std::string_view dosName) {
  char name[512];
  if (dosName.empty() || dosName.size() >= sizeof name || !spelledAsOnHost(dosName)) return -1;
  std::copy(dosName.begin(), dosName.end(), name);
  name[dosName.size()] = '\0';
  return ::open(name, kReadFlags);
}

// Opens a file for reading without ever blocking (a pipe would wait for a
// writer) and only if it is a regular file. Returns the descriptor or
// minus the I/O result; `size`, when given, receives the file's size.
int openRegularForReading(std::string_view dosName, size_t* size = nullptr) {
  int fd = openAsWritten(dosName);
  if (fd < 0) {
    const fs::path path = resolveDosPath(dosName);
    fd = ::open(path.c_str(), kReadFlags);
    if (fd < 0) {
      int result = dosErrorOf(errno, FileAccess::read);
      std::error_code ec;
      // DOS tells a missing directory from a missing file.
      if (result == ioerr::kFileNotFound && path.has_parent_path() &&
          !fs::is_directory(path.parent_path(), ec))
        result = ioerr::kPathNotFound;
      return -result;
    }
  }
  struct stat info{};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -ioerr::kAccessDenied;
  }
  if (size != nullptr) *size = info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
  return fd;
}

// DOS shows names in upper case, umlauts included.
uint8_t upperCp437(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 32);
  switch (c) {
    case 0x84: return 0x8E;  // ä
    case 0x94: return 0x99;  // ö
    case 0x81: return 0x9A;  // ü
    case 0x82: return 0x90;  // é
    case 0x86: return 0x8F;  // å
    case 0x87: return 0x80;  // ç
    case 0x91: return 0x92;  // æ
    case 0xA4: return 0xA5;  // ñ
    default: return c;
  }
}

std::string upperText(std::string s) {
  for (char& c : s) c = static_cast<char>(upperCp437(static_cast<uint8_t>(c)));
  return s;
}

// A host name in CP437; characters that CP437 does not have become '_'.
std::string hostNameToCp437(const std::string& utf8) {
  std::string out;
  std::string_view rest = utf8;
  while (!rest.empty()) {
    char32_t cp = 0;
    int used = cp437::decodeUtf8(rest, cp);
    auto byte = used > 0 ? cp437::fromUnicode(cp) : std::nullopt;
    out.push_back(byte && *byte >= 0x20 ? static_cast<char>(*byte) : '_');
    rest.remove_prefix(used > 0 ? static_cast<size_t>(used) : 1);
  }
  return out;
}

bool equalsIgnoringCase(const std::string& hostName, const std::string& part) {
  return upperText(hostNameToCp437(hostName)) == upperText(hostNameToCp437(part));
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
  dosName = dosName.substr(0, dosName.find('\0'));
  std::string name = cp437::toUtf8(dosName);
  fs::path base;
  bool hasDrive = name.size() >= 2 && name[1] == ':' &&
                  ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
  if (hasDrive) {
    char drive = name[0] >= 'a' ? static_cast<char>(name[0] - 32) : name[0];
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
    base = "/";
  }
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
  // The usual name is spelt as on disk: when the whole path exists as
  // written, every part would match itself, so one look-up answers for all.
  fs::path result = base;
  for (const auto& part : parts) result /= part;
  std::error_code ec;
  if (!parts.empty() && fs::exists(fs::symlink_status(result, ec))) return result;
  result = base;
  for (const auto& part : parts) {
    if (part == "." || part == "..") {
      result /= part;
      continue;
    }
    result = matchPart(result, part);
  }
  return result;
}

std::string hostSpelling(std::string_view dosName) {
  return hostNameToCp437(resolveDosPath(dosName).string());
}

std::string dosNameOfHostPath(const fs::path& path) { return hostNameToCp437(path.string()); }

bool isDirectory(std::string_view dosName) {
  std::error_code ec;
  return fs::is_directory(resolveDosPath(dosName), ec);
}

BinaryFile::BinaryFile(BinaryFile&& other) noexcept
    : fd_(other.fd_),
      reads_(other.reads_),
      inMemory_(other.inMemory_),
      bytes_(std::move(other.bytes_)) {
  other.fd_ = -1;
  other.inMemory_ = false;
}

BinaryFile& BinaryFile::operator=(BinaryFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.fd_;
    reads_ = other.reads_;
    inMemory_ = other.inMemory_;
    bytes_ = std::move(other.bytes_);
    other.fd_ = -1;
    other.inMemory_ = false;
  }
  return *this;
}

BinaryFile::~BinaryFile() { close(); }

int BinaryFile::open(std::string_view dosName) {
  close();
  int fd = openRegularForReading(dosName);
  if (fd < 0) return -fd;
  fd_ = fd;
  return 0;
}

void BinaryFile::openBytes(std::string bytes) {
  close();
  bytes_ = std::move(bytes);
  inMemory_ = true;
}

long BinaryFile::readAt(uint64_t offset, void* buffer, size_t length) {
  if (inMemory_) {
    ++reads_;
    if (offset >= bytes_.size()) return 0;
    size_t got = std::min(length, bytes_.size() - static_cast<size_t>(offset));
    std::copy_n(bytes_.data() + offset, got, static_cast<char*>(buffer));
    return static_cast<long>(got);
  }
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
  inMemory_ = false;
  bytes_.clear();
  if (fd_ < 0) return 0;
  int rc = ::close(fd_);
  fd_ = -1;
  return rc == 0 ? 0 : dosErrorOf(errno, FileAccess::read);
}

namespace {

// Reads the open file into a buffer that `room(n)` makes n bytes long,
// keeping its first bytes, and whose data it returns. The first read asks
// for the file as it is now and one byte more: the usual file is read, and
// its end seen, in that one call, without making room it will never fill. A
// file that grows meanwhile is read on, first for what that read left
// over, then in chunks. Closes the file; returns the I/O result.
template <typename Room>
int readOpenedFile(int fd, size_t fileSize, size_t maxBytes, Room room) {
  constexpr size_t kChunk = 64 * 1024;
  size_t ask = fileSize < maxBytes ? fileSize + 1 : maxBytes;
  size_t done = 0;
  int result = 0;
  while (done < maxBytes) {
    const size_t asked = std::min(ask, maxBytes - done);
    char* data = room(done + asked);
    const ssize_t got = ::read(fd, data + done, asked);
    if (got <= 0) {
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (got < 0) result = ioerr::kDiskReadError;
      break;
    }
    done += static_cast<size_t>(got);
    // Short of what was asked, with the size the file had when it was
    // opened read: that is its end, no read more is needed to see it.
    if (static_cast<size_t>(got) < asked && done >= fileSize) break;
    ask = static_cast<size_t>(got) < asked ? asked - static_cast<size_t>(got) : kChunk;
  }
  room(done);
  ::close(fd);
  return result;
}

}  // namespace

int readFilePrefix(std::string_view dosName, size_t maxBytes, std::string& out) {
  out.clear();
  size_t fileSize = 0;
  const int fd = openRegularForReading(dosName, &fileSize);
  if (fd < 0) return -fd;
  return readOpenedFile(fd, fileSize, maxBytes, [&out](size_t size) {
    out.resize(size);
    return out.data();
  });
}

char* FileBytes::resizeForOverwrite(size_t size) {
  if (size > capacity_) {
    // Growing past the first size (a file that grows while it is read)
    // at least doubles the room, so that the copies stay few.
    const size_t capacity = capacity_ == 0 ? size : std::max(size, 2 * capacity_);
    std::unique_ptr<char[]> larger = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0) std::copy_n(data_.get(), size_, larger.get());
    data_ = std::move(larger);
    capacity_ = capacity;
  }
  size_ = size;
  return data_.get();
}

int readFilePrefix(std::string_view dosName, size_t maxBytes, FileBytes& out) {
  out.size_ = 0;
  size_t fileSize = 0;
  const int fd = openRegularForReading(dosName, &fileSize);
  if (fd < 0) return -fd;
  return readOpenedFile(fd, fileSize, maxBytes,
                        [&out](size_t size) { return out.resizeForOverwrite(size); });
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
  data_.resize(std::min(data_.size(), data_.find('\x1a')));
  open_ = true;
  return 0;
}

void TextReader::openBytes(std::string_view bytes) {
  data_.assign(bytes.substr(0, bytes.find('\x1a')));
  position_ = 0;
  open_ = true;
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
  // Not blocking on open: a pipe without a reader fails at once instead of
  // hanging the program.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) {
    return dosErrorOf(errno, FileAccess::write);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    ::close(fd);
    return ioerr::kTooManyOpenFiles;
  }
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

// The 8.3 form of a host name (already CP437 and upper case): at most
// eight characters before the last dot and three after it.
std::string shortName(const std::string& name) {
  std::string base = name, ext;
  auto dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) {
    base = name.substr(0, dot);
    ext = name.substr(dot + 1);
  }
  base = base.substr(0, 8);
  std::replace(base.begin(), base.end(), '.', '_');
  std::string result = base;
  if (!ext.empty()) result += "." + ext.substr(0, 3);
  return result;
}

}  // namespace

std::vector<std::string> findFiles(std::string_view dosPattern) {
  std::string pattern(dosPattern.substr(0, dosPattern.find('\0')));
  size_t cut = pattern.find_last_of("\\/:");
  std::string dirPart = cut == std::string::npos ? "" : pattern.substr(0, cut + 1);
  std::string namePattern = upperText(cut == std::string::npos ? pattern : pattern.substr(cut + 1));
  fs::path dir = dirPart.empty() ? fs::path() : resolveDosPath(dirPart);
  if (dir.empty()) dir = ".";
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::string name = upperText(hostNameToCp437(entry.path().filename().string()));
    // Matched by the whole name: its cut 8.3 form would let "*.KXD" find
    // "X.KXDD".
    // The search's own matcher: '*' any run, '?' one character, and a '*' or
    // '?' in a name is a character like any other.
    if (matchPattern(name, namePattern)) names.push_back(shortName(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace quiblox::platform
