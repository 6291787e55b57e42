// DOS-style files on the host file system. Names arrive as the program
// builds them (CP437, usually upper-cased, '\' or '/' between directories,
// maybe a drive letter); every part is found regardless of case, an exact
// match first. Each call leaves its I/O result (0 = success) where the
// caller keeps `ioStatus`.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quiblox::platform {

// DOS error numbers used as I/O results.
namespace ioerr {
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidHandle = 6;
inline constexpr int kFileExists = 80;
inline constexpr int kDiskReadError = 100;
inline constexpr int kDiskWriteError = 101;
inline constexpr int kFileNotOpen = 103;
}  // namespace ioerr

// What the failed system call was doing: reading a file, or creating,
// writing, closing, renaming or removing one.
enum class FileAccess { read, write };
// The DOS error number for a failed system call on a file (its errno). A
// missing name is a missing file for a read and a missing directory for a
// write (a file being created can only miss its directory); an error
// without a DOS counterpart is a disk read or a disk write error.
int dosErrorOf(int errnoValue, FileAccess access);

// The host path for a DOS name.
//
// Drive letters: there are no drives on the host, so a name that starts
// with a letter and a colon is taken like this (the letter in either case):
//   "X:NAME"    the current directory, as if "X:" were not there;
//   "X:\NAME"   the root directory "/";
// unless the environment variable QUIBLOX_DRIVE_X (X the letter in upper
// case) is set: then both forms mean that directory, so QUIBLOX_DRIVE_A=
// /media/floppy makes "A:QUIBLOX1.DAT" and "A:\QUIBLOX1.DAT" the file
// /media/floppy/QUIBLOX1.DAT.
//
// '\' and '/' both separate directories. Every part of the name is looked
// up regardless of case, an exact match first; parts that do not exist
// are kept as written (so a new file gets the name as the program spells
// it). As on DOS, a NUL byte ends the name.
std::filesystem::path resolveDosPath(std::string_view dosName);

// A DOS name as the host spells it, for messages (CP437): the path that
// resolveDosPath finds, so that the user reads "/home/ute/QUIBLOX.CFG" and
// not the program's "/HOME/UTE\QUIBLOX.CFG". Characters without a CP437
// code show as '_'.
std::string hostSpelling(std::string_view dosName);

// A host path as a DOS name that resolveDosPath finds again (CP437;
// characters that CP437 does not have become '_', which the lookup
// regardless of case matches again).
std::string dosNameOfHostPath(const std::filesystem::path& path);

// True when the DOS name is an existing directory.
bool isDirectory(std::string_view dosName);

// A file opened for reading by positioned reads (the dictionary files).
class BinaryFile {
 public:
  BinaryFile() = default;
  BinaryFile(const BinaryFile&) = delete;
  BinaryFile& operator=(const BinaryFile&) = delete;
  BinaryFile(BinaryFile&& other) noexcept;
  BinaryFile& operator=(BinaryFile&& other) noexcept;
  ~BinaryFile();

  int open(std::string_view dosName);  // I/O result
  // The same reads served from bytes in memory instead of a file on disk
  // (tests and fuzz targets reach the readers through this).
  void openBytes(std::string bytes);
  bool isOpen() const { return fd_ >= 0 || inMemory_; }
  // Reads up to `length` bytes at `offset`; returns the bytes read or -1.
  long readAt(uint64_t offset, void* buffer, size_t length);
  int close();  // I/O result
  // Counts reads from the disk (tests check the block cache with it).
  int readCount() const { return reads_; }

 private:
  int fd_ = -1;
  int reads_ = 0;
  bool inMemory_ = false;
  std::string bytes_;
};

// Reads a whole file of at most maxBytes into out; returns the I/O result.
// A longer file gives its first maxBytes. Only regular files are read: a
// directory, a device or a pipe is refused with kAccessDenied.
int readFilePrefix(std::string_view dosName, size_t maxBytes, std::string& out);

// The bytes of a file read whole, for readers that only look at them (the
// puzzle files): the read fills a buffer that was not cleared before, and a
// FileBytes used again keeps its buffer for the next file.
class FileBytes {
 public:
  std::string_view view() const { return std::string_view(data_.get(), size_); }
  size_t size() const { return size_; }

 private:
  friend int readFilePrefix(std::string_view dosName, size_t maxBytes, FileBytes& out);
  // Makes the bytes `size` long, keeping the first ones; bytes beyond the
  // old size are left unset for the read to fill.
  char* resizeForOverwrite(size_t size);

  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

// The same as above, into FileBytes.
int readFilePrefix(std::string_view dosName, size_t maxBytes, FileBytes& out);

// A text file read line by line; CR LF and LF both end a line, a CR alone
// stays in the line. A Ctrl+Z ends the text, as DOS editors mark the end.
class TextReader {
 public:
  int open(std::string_view dosName);  // I/O result
  // The file's bytes given directly, read with the same rules.
  void openBytes(std::string_view bytes);
  bool atEnd() const;
  // The next line without its line end (CP437 bytes); false at the end.
  bool readLine(std::string& line);
  void close();

 private:
  std::string data_;
  size_t position_ = 0;
  bool open_ = false;
};

// A text file written line by line with CR LF.
class TextWriter {
 public:
  TextWriter() = default;
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;
  ~TextWriter();
  int create(std::string_view dosName);  // I/O result; creates or truncates
  int writeLine(std::string_view line);  // I/O result
  int write(std::string_view bytes);     // I/O result
  int close();                           // I/O result

 private:
  std::FILE* file_ = nullptr;
};

// The names (8.3 form, upper case as DOS shows them) of the directory
// entries that match a DOS wildcard pattern such as "C:\PUZ\*.KXD".
std::vector<std::string> findFiles(std::string_view dosPattern);

}  // namespace quiblox::platform
