// The printer stream reader of quiblox-print (tokenizer and page model) on
// any stream. The first byte chooses the control strings: the defaults,
// none at all, or those of a settings file that the bytes up to the first
// NUL after it hold; the rest is the stream.
//
// Promises: the tokens cover the stream exactly, each control token is its
// profile string and no longer string starts where it does; every byte
// that is not a control, a blank or a line end is printed, none dropped;
// there are never more sheets than form feeds (in the stream and in the
// figures it prints) plus one; every recorded figure breach is at a figure.
#include <algorithm>
#include <string>

#include "printer/config_file.h"
#include "printer/print_page_model.h"
#include "printer/print_stream.h"
#include "printer/settings.h"
#include "support/fuzz_support.h"

namespace {

using namespace quiblox;
using namespace quiblox::fuzzing;
using printer::PrintControl;
using printer::PrintToken;

bool printsAByte(const PrintToken& t, std::string_view bytes) {
  return t.control == PrintControl::kText && bytes[t.offset] != ' ';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view input = asText(data, size);
  printer::Settings settings;
  printer::setDefaultSettings(settings);
  const int choice = data[0] % 3;
  input.remove_prefix(1);
  if (choice == 1) {
    settings.profile = printer::PrinterProfile{};
  } else if (choice == 2) {
    const size_t end = std::min(input.find('\0'), input.size());
    RecordingReporter reporter;
    printer::readConfigurationBytes(settings, input.substr(0, end), reporter);
    input.remove_prefix(std::min(end + 1, input.size()));
  }
  const printer::PrinterProfile& profile = settings.profile;

  const printer::PrintStreamTokenizer whole(profile), inner(profile, false);
  const std::vector<PrintToken> tokens = whole.split(input);
  size_t offset = 0, expectedPrinted = 0, formFeeds = 0;
  std::vector<size_t> figureOffsets;
  for (const PrintToken& t : tokens) {
    FUZZ_PROMISE(t.offset == offset && t.length > 0,
                 "tokens leave a gap at " + std::to_string(offset));
    const std::string_view own = profileString(profile, t.control);
    if (!own.empty()) {
      FUZZ_PROMISE(input.substr(t.offset, t.length) == own,
                   std::string(controlName(t.control)) + " token is not its string");
    }
    for (size_t i = 0; i < printer::kProfileControls; ++i) {
      const std::string_view other = profileString(profile, static_cast<PrintControl>(i));
      FUZZ_PROMISE(
          other.size() <= t.length || !input.substr(t.offset).starts_with(other),
          "a longer control string " + escaped(other) + " matches at " + std::to_string(t.offset));
    }
    if (t.control == PrintControl::kFormFeed) ++formFeeds;
    if (printer::isComposite(t.control)) {
      // A figure is printed by its parts: a form feed among them ejects
      // the sheet as one in the stream does.
      figureOffsets.push_back(t.offset);
      for (const PrintToken& part : inner.split(own)) {
        if (printsAByte(part, own)) ++expectedPrinted;
        if (part.control == PrintControl::kFormFeed) ++formFeeds;
      }
    } else if (printsAByte(t, input)) {
      ++expectedPrinted;
    }
    offset += t.length;
  }
  FUZZ_PROMISE(offset == input.size(), "tokens end before the stream");

  const printer::PrintedDocument document = printer::layOutPrintStream(input, profile);
  size_t printed = 0;
  for (const printer::PrintedSheet& sheet : document.sheets) printed += sheet.bytes.size();
  FUZZ_PROMISE(printed == expectedPrinted, "printed " + std::to_string(printed) + " bytes of " +
                                               std::to_string(expectedPrinted));
  FUZZ_PROMISE(!document.sheets.empty() && document.sheets.size() <= formFeeds + 1,
               std::to_string(document.sheets.size()) + " sheets from " +
                   std::to_string(formFeeds) + " form feeds");
  for (const printer::FigureBreach& b : document.breaches) {
    FUZZ_PROMISE(
        std::find(figureOffsets.begin(), figureOffsets.end(), b.offset) != figureOffsets.end(),
        "breach at " + std::to_string(b.offset) + " where no figure starts");
  }
  return 0;
}
