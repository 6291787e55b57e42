// The atomic file write with any one of its calls failing. The fuzzer's
// bytes are: a byte of flags (bit 0: two files committed together, as a
// puzzle's pair; bits 1 and 2: an old file stands at the first, the second
// target; bit 3: an earlier failure the files did not see), the number of
// the call that fails (0: none), a byte choosing its errno, then the old
// contents of the two targets and the new contents, separated by 0 bytes.
// The new contents are written a line at a time. The calls that may fail,
// counted in the order they are made: making the temporary file, every
// write of some bytes, flush, fsync, close and rename.
//
// Promises: the commit fails exactly when a call failed (an fsync failing
// with EINVAL excepted: that file system cannot sync) or an earlier failure
// was given; after a failure every target holds its old content, or is
// absent if it was; after a success each holds its new content; either way
// the directory holds nothing else (no temporary file, no kept old file).
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "support/fuzz_support.h"

namespace {

using namespace quiblox;
using namespace quiblox::fuzzing;
namespace fs = std::filesystem;

constexpr int kErrors[] = {EIO, ENOSPC, EDQUOT, EFBIG, EINVAL, EACCES, EROFS, EXDEV};

enum class Call { none, mkostemp, fwrite, fflush, fsync, fclose, rename };
const char* callName(Call call) {
  static const char* const kNames[] = {"none",  "mkostemp", "fwrite", "fflush",
                                       "fsync", "fclose",   "rename"};
  return kNames[static_cast<int>(call)];
}

struct Injection {
  int failAt = 0;  // 1-based number of the failing call, 0 for none
  int error = EIO;
  int calls = 0;
  Call failed = Call::none;

  bool fails(Call call) {
    if (failed != Call::none || ++calls != failAt) return false;
    failed = call;
    return true;
  }
};
Injection gInjection;

int failingMkostemp(char* pattern, int flags) {
  if (gInjection.fails(Call::mkostemp)) {
    errno = gInjection.error;
    return -1;
  }
  return ::mkostemp(pattern, flags);
}

size_t failingFwrite(const void* bytes, size_t size, size_t count, std::FILE* file) {
  // Writing nothing cannot fail.
  if (size * count > 0 && gInjection.fails(Call::fwrite)) {
    const size_t part = std::fwrite(bytes, size, count / 2, file);
    errno = gInjection.error;
    return part;
  }
  return std::fwrite(bytes, size, count, file);
}

int failingFflush(std::FILE* file) {
  if (gInjection.fails(Call::fflush)) {
    errno = gInjection.error;
    return EOF;
  }
  return std::fflush(file);
}

int failingFsync(int fd) {
  if (gInjection.fails(Call::fsync)) {
    errno = gInjection.error;
    return -1;
  }
  // The bytes need not reach the disk here: syncing would only slow the
  // runs down.
  (void)fd;
  return 0;
}

int failingFclose(std::FILE* file) {
  // The stream is gone even when its close fails.
  const bool fail = gInjection.fails(Call::fclose);
  const int result = std::fclose(file);
  if (!fail) return result;
  errno = gInjection.error;
  return EOF;
}

int failingRename(const char* from, const char* to) {
  if (gInjection.fails(Call::rename)) {
    errno = gInjection.error;
    return -1;
  }
  return ::rename(from, to);
}

const platform::FileCalls kFailingCalls{failingMkostemp, failingFwrite, failingFflush, failingFsync,
                                        failingFclose,   ::link,        failingRename, ::unlink};

std::optional<std::string> contentOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeDirectly(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

std::string shown(const std::optional<std::string>& content) {
  return content ? "\"" + escaped(*content) + "\"" : "no file";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const bool two = (data[0] & 1) != 0;
  const bool keep = (data[0] & 8) == 0;
  const std::vector<std::string_view> parts = splitAt(asText(data + 3, size - 3), '\0');
  auto part = [&](size_t i) { return i < parts.size() ? parts[i] : std::string_view(); };

  const fs::path directory = scratchDirectory() / "commit";
  fs::remove_all(directory);
  fs::create_directory(directory);
  const fs::path targets[2] = {directory / "RAETSEL.KXL", directory / "RAETSEL.KXD"};
  std::optional<std::string> old[2], fresh[2];
  for (size_t i = 0; i < (two ? 2u : 1u); ++i) {
    if ((data[0] & (2 << i)) != 0) {
      old[i] = std::string(part(i));
      writeDirectly(targets[i], *old[i]);
    }
    fresh[i] = std::string(part(2 + i));
  }

  gInjection = Injection{data[1], kErrors[data[2] % std::size(kErrors)]};
  const platform::FileCalls& before = platform::useFileCalls(kFailingCalls);
  int result;
  {
    platform::AtomicFile files[2];
    for (size_t i = 0; i < (two ? 2u : 1u); ++i) {
      if (files[i].createAtHostPath(targets[i]) != 0) continue;
      std::string_view rest = *fresh[i];
      while (!rest.empty()) {
        const size_t end = std::min(rest.find('\n'), rest.size() - 1);
        files[i].write(rest.substr(0, end + 1));
        rest.remove_prefix(end + 1);
      }
    }
    result = two ? platform::commitTogether({&files[0], &files[1]}, keep)
                 : platform::commitTogether({&files[0]}, keep);
  }
  platform::useFileCalls(before);

  const Injection& injected = gInjection;
  const bool tolerated = injected.failed == Call::fsync && injected.error == EINVAL;
  const bool mustFail = !keep || (injected.failed != Call::none && !tolerated);
  const std::string context =
      std::string("failed call ") + callName(injected.failed) + " (" +
      std::to_string(injected.failAt) + " of " + std::to_string(injected.calls) + ", errno " +
      std::to_string(injected.error) + "), result " + std::to_string(result) + ": ";
  FUZZ_PROMISE((result != 0) == mustFail, context + "the commit's result");

  std::set<std::string> expectedNames;
  for (size_t i = 0; i < (two ? 2u : 1u); ++i) {
    const std::optional<std::string> want = mustFail ? old[i] : fresh[i];
    const std::optional<std::string> got = contentOf(targets[i]);
    FUZZ_PROMISE(got == want, context + targets[i].filename().string() + " holds " + shown(got) +
                                  ", want " + shown(want));
    if (want) expectedNames.insert(targets[i].filename().string());
  }
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory))
    names.insert(entry.path().filename().string());
  std::string listed;
  for (const std::string& name : names) listed += " " + escaped(name);
  FUZZ_PROMISE(names == expectedNames, context + "the directory holds" + listed);
  return 0;
}
