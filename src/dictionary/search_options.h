// The search options: the mode and the allowed key lengths, kept in the
// configuration as the three characters of its OPTIONS setting, and the
// exceptions.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/short_text.h"

namespace quiblox::dictionary {

struct SearchOptions {
  char mode = '4';  // how the keys of word searches are prepared, '1'..'4'
  int16_t minLength = 1;
  int16_t maxLength = 30;
  std::vector<ShortText> exceptions;  // newest first, each at most 30
};

// The OPTIONS setting's defaults: mode 4, lengths 1 to 30 (each length n is
// stored as the character 48 + n).
inline constexpr std::string_view kDefaultOptionsSetting = "41N";
inline constexpr int kLengthBase = 48;

// Repairs the setting (three characters, each within its bounds, else its
// default) and takes mode and lengths from it.
void validateSearchOptions(ShortText& setting, SearchOptions& options);

}  // namespace quiblox::dictionary
