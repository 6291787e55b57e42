// What grid-changing operations tell about their changes. The editor screen
// is one implementation (it redraws what changed); the fill-in builder and
// the tests run the same operations with no screen at all.
#pragma once

namespace quiblox::editor {

class GridObserver {
 public:
  virtual ~GridObserver() = default;
  // One cell of `grid` now holds another character.
  virtual void cellChanged(int row, int column) = 0;
  // Many cells may have changed: show the whole grid again.
  virtual void gridChanged() = 0;
};

// For running without a screen.
class NoGridObserver final : public GridObserver {
 public:
  void cellChanged(int, int) override {}
  void gridChanged() override {}
};

}  // namespace quiblox::editor
