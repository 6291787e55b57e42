#include "printer/print_page_model.h"

namespace quiblox::printer {
namespace {

class PageModel {
 public:
  explicit PageModel(const PrinterProfile& profile)
      : profile_(profile), whole_(profile, true), inner_(profile, false) {
    document_.sheets.emplace_back();
  }

  void run(std::string_view bytes) {
    for (size_t offset = 0; offset < bytes.size();) {
      const PrintToken token = whole_.next(bytes, offset);
      apply(bytes, token);
      offset += token.length;
    }
    // A form feed ejects the sheet it ends; the sheet it begins counts only
    // when something is printed on it.
    if (document_.sheets.size() > 1 && document_.sheets.back().bytes.empty())
      document_.sheets.pop_back();
    document_.head = head_;
  }

  PrintedDocument take() { return std::move(document_); }

 private:
  void apply(std::string_view bytes, const PrintToken& token) {
    if (isComposite(token.control)) {
      drawFigure(token);
      return;
    }
    move(token.control, static_cast<uint8_t>(bytes[token.offset]));
  }

  // A figure is made of movements and text of its own; the head must end
  // where the contract puts it.
  void drawFigure(const PrintToken& token) {
    const std::string_view figure = profileString(profile_, token.control);
    const PrintHead start = head_;
    const size_t sheet = document_.sheets.size();
    for (size_t offset = 0; offset < figure.size();) {
      const PrintToken part = inner_.next(figure, offset);
      move(part.control, static_cast<uint8_t>(figure[offset]));
      offset += part.length;
    }
    FigureBreach breach{token.offset, token.control, head_.x - start.x, head_.y - start.y, 0, 0};
    breach.expectedAcross = token.control == PrintControl::kBlockedCellFill ? 5 * start.columnWidth
                                                                            : 4 * kColumnAt10Cpi;
    const bool sameSheet = document_.sheets.size() == sheet;
    if (!sameSheet || breach.movedAcross != breach.expectedAcross || breach.movedDown != 0)
      document_.breaches.push_back(breach);
  }

  void move(PrintControl control, uint8_t byte) {
    switch (control) {
      case PrintControl::kInit: head_.columnWidth = kColumnAt10Cpi; break;
      case PrintControl::kEnd: break;
      case PrintControl::kPitch10: head_.columnWidth = kColumnAt10Cpi; break;
      case PrintControl::kPitch12: head_.columnWidth = kColumnAt12Cpi; break;
      case PrintControl::kPitch20: head_.columnWidth = kColumnAt20Cpi; break;
      case PrintControl::kLineFeed:
      case PrintControl::kNewLineFeed: feed(kDownUnitsPerLine); break;
      case PrintControl::kReverseLineFeed: feed(-kDownUnitsPerLine); break;
      case PrintControl::kHalfLineFeed: feed(kDownUnitsPerLine / 2); break;
      case PrintControl::kReverseHalfLineFeed: feed(-kDownUnitsPerLine / 2); break;
      case PrintControl::kQuarterLineFeed: feed(kDownUnitsPerLine / 4); break;
      case PrintControl::kReverseQuarterLineFeed: feed(-kDownUnitsPerLine / 4); break;
      case PrintControl::kBackspace:
        head_.x = head_.x > head_.columnWidth ? head_.x - head_.columnWidth : 0;
        break;
      case PrintControl::kFormFeed:
        document_.sheets.emplace_back();
        head_.x = 0;
        head_.y = 0;
        break;
      case PrintControl::kCarriageReturn: head_.x = 0; break;
      default: print(byte); break;
    }
  }

  // Positions stay far inside int however long the stream: paper ends
  // long before.
  static int bounded(int value) {
    return value > kFarAway ? kFarAway : value < -kFarAway ? -kFarAway : value;
  }

  void feed(int quarterLines) { head_.y = bounded(head_.y + quarterLines); }

  void print(uint8_t byte) {
    if (byte < 32 || byte == 127) ++document_.controlBytesAsText;
    if (byte != ' ') {
      document_.sheets.back().bytes.push_back({head_.x, head_.y, head_.columnWidth, byte});
    }
    head_.x = bounded(head_.x + head_.columnWidth);
  }

  static constexpr int kFarAway = 1 << 28;

  const PrinterProfile& profile_;
  PrintStreamTokenizer whole_;
  PrintStreamTokenizer inner_;
  PrintedDocument document_;
  PrintHead head_;
};

}  // namespace

PrintedDocument layOutPrintStream(std::string_view bytes, const PrinterProfile& profile) {
  PageModel model(profile);
  model.run(bytes);
  return model.take();
}

}  // namespace quiblox::printer
