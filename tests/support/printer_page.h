// A small model of paper under a print head, for checking a printer stream
// against the movements each control string must make: characters land at
// a position, the pitch sets how far each one moves the head, the feeds
// move the paper by whole, half and quarter lines, backspace moves the
// head back one column, form feed starts a page. Positions are in
// quarter lines down the page and in 1/60 inch across it (a column is 6
// of those at 10 cpi, 5 at 12 cpi, 3 at 20 cpi).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "printer/printer_stream.h"

namespace quiblox::testing {

class PrinterPage {
 public:
  static constexpr int kLine = 4;  // quarter lines in a line
  static constexpr int kUnitsAt10 = 6, kUnitsAt12 = 5, kUnitsAt20 = 3;

  explicit PrinterPage(const printer::PrinterProfile& profile) : profile_(profile) {
    // Arrows and the cell fill are drawn with the movements; they are
    // played back through the same model, as the printer would.
    primitives_ = profile;
    for (printer::Control c :
         {printer::Control::Init, printer::Control::End, printer::Control::BlockedCellFill,
          printer::Control::ArrowRight, printer::Control::ArrowDownRight,
          printer::Control::ArrowUpRight, printer::Control::ArrowRightDown,
          printer::Control::ArrowDown, printer::Control::ArrowLeftDown}) {
      fieldOf(primitives_, c).clear();
    }
  }

  void feed(std::string_view stream) { play(stream, profile_); }

  struct Place {
    int sheet, down, across;
    friend auto operator<=>(const Place&, const Place&) = default;
  };
  // Every character printed there, in the order printed.
  const std::map<Place, std::string>& printed() const { return printed_; }
  std::string at(int sheet, int down, int across) const {
    auto it = printed_.find({sheet, down, across});
    return it == printed_.end() ? std::string() : it->second;
  }

  int page = 0, y = 0, x = 0, unit = kUnitsAt10;
  int lowestY = 0, highestY = 0;  // how far the paper went either way

 private:
  static std::string& fieldOf(printer::PrinterProfile& p, printer::Control c) {
    using printer::Control;
    switch (c) {
      case Control::Init: return p.initCode;
      case Control::End: return p.endCode;
      case Control::BlockedCellFill: return p.blockedCellFill;
      case Control::ArrowRight: return p.arrowRight;
      case Control::ArrowDownRight: return p.arrowDownRight;
      case Control::ArrowUpRight: return p.arrowUpRight;
      case Control::ArrowRightDown: return p.arrowRightDown;
      case Control::ArrowDown: return p.arrowDown;
      default: return p.arrowLeftDown;
    }
  }

  void moveY(int by) {
    y += by;
    if (y < lowestY) lowestY = y;
    if (y > highestY) highestY = y;
  }

  void play(std::string_view stream, const printer::PrinterProfile& profile) {
    using printer::Control;
    for (const printer::StreamPiece& piece : printer::splitStream(stream, profile)) {
      if (!piece.control) {
        for (char c : piece.bytes) put(c);
        continue;
      }
      switch (*piece.control) {
        case Control::Init: unit = kUnitsAt10; break;
        case Control::End: break;
        case Control::Pitch10: unit = kUnitsAt10; break;
        case Control::Pitch12: unit = kUnitsAt12; break;
        case Control::Pitch20: unit = kUnitsAt20; break;
        case Control::LineFeed: moveY(kLine); break;
        case Control::ReverseLineFeed: moveY(-kLine); break;
        case Control::HalfLineFeed: moveY(kLine / 2); break;
        case Control::ReverseHalfLineFeed: moveY(-kLine / 2); break;
        case Control::QuarterLineFeed: moveY(1); break;
        case Control::ReverseQuarterLineFeed: moveY(-1); break;
        case Control::Backspace: x -= unit; break;
        case Control::FormFeed:
          ++page;
          y = 0;
          break;
        default: play(piece.bytes, primitives_); break;
      }
    }
  }

  void put(char c) {
    if (c == '\r') {
      x = 0;
    } else if (c == '\n') {
      moveY(kLine);
    } else {
      printed_[{page, y, x}].push_back(c);
      x += unit;
    }
  }

  printer::PrinterProfile profile_;
  printer::PrinterProfile primitives_;
  std::map<Place, std::string> printed_;
};

}  // namespace quiblox::testing
