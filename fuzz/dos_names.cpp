// DOS-style name resolution on any name. The fuzzer's first byte picks a
// file of a small fixture tree and how its name is spelt; the rest is a
// name resolved as it is.
//
// Promises: any name resolves without a crash and without a NUL in the
// result; a fixture file spelt the DOS way (its parts in any mix of upper and
// lower case, umlauts included, '\' or '/' between them, with or without a
// drive mapped to the fixture's directory) resolves to that very file; the
// last part of the name taken as a file-list pattern lists exactly the
// entries of the fixture's top directory whose upper-case names the plain
// reference matcher matches, in their 8.3 form ('*' and '?' in a name are
// characters like any other).
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "search_reference.h"
#include "support/fuzz_support.h"

namespace {

namespace fs = std::filesystem;
using namespace quiblox;
using namespace quiblox::fuzzing;

// Host names, UTF-8; none equal to another regardless of case.
const std::vector<std::vector<std::string>> kFixtureFiles = {
    {"QUIBLOX1.DAT"},
    {"Daten", "R\xC3\xA4tsel.kxd"},
    {"Daten", "Unter Ordner", "liste.Txt"},
    {"puzzles", "a.b.c"},
    {"\xC3\x84RGER",
     "\xC3\xBC" "ber.kxl"},
    {"stern*name.kxd"},
};

// The top directory's entries: the name as a listing compares it (CP437,
// upper case) and as it shows it (8.3).
struct ListedName {
  std::string upper;
  std::string shown;
};
const std::vector<ListedName> kTopDirectory = {
    {"QUIBLOX1.DAT", "QUIBLOX1.DAT"},
    {"DATEN", "DATEN"},
    {"PUZZLES", "PUZZLES"},
    {"\x8ERGER", "\x8ERGER"},
    {"STERN*NAME.KXD", "STERN*NA.KXD"},
};

// Upper case as DOS shows names, umlauts and accented letters included.
std::string upperDos(std::string_view text) {
  static constexpr std::pair<char, char> kPairs[] = {
      {'\x84', '\x8E'}, {'\x94', '\x99'}, {'\x81', '\x9A'}, {'\x82', '\x90'},
      {'\x86', '\x8F'}, {'\x87', '\x80'}, {'\x91', '\x92'}, {'\xA4', '\xA5'}};
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    for (const auto& [lower, upper] : kPairs)
      if (c == lower) c = upper;
  }
  return out;
}

void makeFixture() {
  const fs::path& root = scratchDirectory();
  for (const auto& parts : kFixtureFiles) {
    fs::path path = root;
    for (const std::string& part : parts) path /= part;
    fs::create_directories(path.parent_path());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file) std::fclose(file);
  }
  if (::chdir(root.c_str()) != 0) std::abort();
  ::setenv("QUIBLOX_DRIVE_Q", root.c_str(), 1);
}

// The CP437 form of a name part in upper or lower case, letter by letter
// as the bits say.
std::string spelt(const std::string& utf8, uint32_t& bits) {
  std::string cp437 = *cp437::fromUtf8(utf8);
  for (char& c : cp437) {
    const bool upper = (bits & 1) != 0;
    bits = (bits >> 1) | (bits << 31);
    const auto b = static_cast<uint8_t>(c);
    if (upper && b >= 'a' && b <= 'z') c = static_cast<char>(b - 32);
    if (!upper && b >= 'A' && b <= 'Z') c = static_cast<char>(b + 32);
    if (upper && b == 0x84) c = '\x8E';  // ä
    if (upper && b == 0x81) c = '\x9A';  // ü
    if (!upper && b == 0x8E) c = '\x84';
    if (!upper && b == 0x9A) c = '\x81';
  }
  return cp437;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  makeFixture();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view name = asText(data + 1, size - 1);
  const fs::path resolved = platform::resolveDosPath(name);
  FUZZ_PROMISE(resolved.string().find('\0') == std::string::npos, escaped(name));

  const auto& parts = kFixtureFiles[data[0] % kFixtureFiles.size()];
  uint32_t bits = 0x9E3779B9u * (data[0] + 1u);
  for (size_t i = 0; i < name.size() && i < 4; ++i)
    bits ^= static_cast<uint32_t>(static_cast<uint8_t>(name[i])) << (8 * i);
  const bool withDrive = (data[0] & 0x40) != 0;
  std::string dosName = withDrive ? ((data[0] & 0x80) ? "q:\\" : "Q:") : "";
  fs::path expected = withDrive ? scratchDirectory() : fs::path();
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) dosName += (bits & 2) ? '/' : '\\';
    dosName += spelt(parts[i], bits);
    expected /= parts[i];
  }
  FUZZ_PROMISE(platform::resolveDosPath(dosName) == expected,
               escaped(dosName) + " resolves to " + platform::resolveDosPath(dosName).string());

  std::string_view pattern = name.substr(0, name.find('\0'));
  const size_t lastSeparator = pattern.find_last_of("\\/:");
  if (lastSeparator != std::string_view::npos) pattern.remove_prefix(lastSeparator + 1);
  std::vector<std::string> wanted;
  for (const ListedName& entry : kTopDirectory)
    if (referenceMatch(entry.upper, upperDos(pattern))) wanted.push_back(entry.shown);
  std::sort(wanted.begin(), wanted.end());
  const std::vector<std::string> listed = platform::findFiles(pattern);
  std::string shown;
  for (const std::string& n : listed) shown += " " + escaped(n);
  FUZZ_PROMISE(listed == wanted, "pattern " + escaped(pattern) + " lists" + shown);
  return 0;
}
