// The three option characters with their repair.
#include "dictionary/search_options.h"

namespace quiblox::dictionary {
namespace {

// Position by position: the mode, the minimum and the maximum key length.
constexpr std::string_view kLowerBounds = "111";
constexpr std::string_view kUpperBounds = "4NN";
constexpr size_t kOptionCount = 3;

}  // namespace

void validateSearchOptions(ShortText& setting, SearchOptions& options) {
  if (setting.size() > kOptionCount) setting.resize(kOptionCount);
  while (setting.size() < kOptionCount) setting.push_back(kDefaultOptionsSetting[setting.size()]);
  // Compared as codes: a character above 127 is above every bound.
  for (size_t i = 0; i < kOptionCount; ++i) {
    const uint8_t code = byteOf(setting[i]);
    if (code < byteOf(kLowerBounds[i]) || code > byteOf(kUpperBounds[i]))
      setting[i] = kDefaultOptionsSetting[i];
  }
  options.mode = setting[0];
  options.minLength = static_cast<int16_t>(setting[1] - kLengthBase);
  options.maxLength = static_cast<int16_t>(setting[2] - kLengthBase);
}

}  // namespace quiblox::dictionary
