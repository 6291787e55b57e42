#include "printer/print_stream.h"

#include <algorithm>

namespace quiblox::printer {
namespace {

constexpr std::array<std::string_view, kProfileControls> kNames = {
    "INIT",    "END",         "10CPI",      "12CPI",          "20CPI", "LF",      "NEG_LF",
    "HALF_LF", "NEG_HALF_LF", "QUARTER_LF", "NEG_QUARTER_LF", "BS",    "FF",      "EMPTYZR",
    "RIGHT",   "DOWNRIGHT",   "UPRIGHT",    "RIGHTDOWN",      "DOWN",  "LEFTDOWN"};

}  // namespace

std::string_view controlName(PrintControl control) {
  const auto index = static_cast<size_t>(control);
  if (index < kProfileControls) return kNames[index];
  switch (control) {
    case PrintControl::kCarriageReturn: return "CR";
    case PrintControl::kNewLineFeed: return "LF";
    default: return "TEXT";
  }
}

bool isComposite(PrintControl control) {
  return control >= PrintControl::kBlockedCellFill && control <= PrintControl::kArrowLeftDown;
}

std::string_view profileString(const PrinterProfile& p, PrintControl control) {
  switch (control) {
    case PrintControl::kInit: return p.initCode;
    case PrintControl::kEnd: return p.endCode;
    case PrintControl::kPitch10: return p.pitch10;
    case PrintControl::kPitch12: return p.pitch12;
    case PrintControl::kPitch20: return p.pitch20;
    case PrintControl::kLineFeed: return p.lineFeed;
    case PrintControl::kReverseLineFeed: return p.reverseLineFeed;
    case PrintControl::kHalfLineFeed: return p.halfLineFeed;
    case PrintControl::kReverseHalfLineFeed: return p.reverseHalfLineFeed;
    case PrintControl::kQuarterLineFeed: return p.quarterLineFeed;
    case PrintControl::kReverseQuarterLineFeed: return p.reverseQuarterLineFeed;
    case PrintControl::kBackspace: return p.backspace;
    case PrintControl::kFormFeed: return p.formFeed;
    case PrintControl::kBlockedCellFill: return p.blockedCellFill;
    case PrintControl::kArrowRight: return p.arrowRight;
    case PrintControl::kArrowDownRight: return p.arrowDownRight;
    case PrintControl::kArrowUpRight: return p.arrowUpRight;
    case PrintControl::kArrowRightDown: return p.arrowRightDown;
    case PrintControl::kArrowDown: return p.arrowDown;
    case PrintControl::kArrowLeftDown: return p.arrowLeftDown;
    default: return {};
  }
}

PrintStreamTokenizer::PrintStreamTokenizer(const PrinterProfile& profile, bool withComposites) {
  for (size_t i = 0; i < kProfileControls; ++i) {
    const auto control = static_cast<PrintControl>(i);
    if (!withComposites && isComposite(control)) continue;
    const std::string_view bytes = profileString(profile, control);
    if (bytes.empty()) continue;
    byFirstByte_[static_cast<uint8_t>(bytes[0])].emplace_back(bytes, control);
  }
  for (auto& candidates : byFirstByte_) {
    // Stable: of two equal strings the field listed first keeps its place.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  }
}

PrintToken PrintStreamTokenizer::next(std::string_view bytes, size_t offset) const {
  const std::string_view rest = bytes.substr(offset);
  const auto first = static_cast<uint8_t>(rest[0]);
  for (const auto& [string, control] : byFirstByte_[first]) {
    if (rest.starts_with(string)) return {control, offset, string.size()};
  }
  if (first == 13) return {PrintControl::kCarriageReturn, offset, 1};
  if (first == 10) return {PrintControl::kNewLineFeed, offset, 1};
  return {PrintControl::kText, offset, 1};
}

std::vector<PrintToken> PrintStreamTokenizer::split(std::string_view bytes) const {
  std::vector<PrintToken> tokens;
  for (size_t offset = 0; offset < bytes.size();) {
    tokens.push_back(next(bytes, offset));
    offset += tokens.back().length;
  }
  return tokens;
}

}  // namespace quiblox::printer
