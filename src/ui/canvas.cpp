/*
 * Files boxes and lines under the square grid cells they cover, so that a rectangle or point is
 * tested only against items near it. index() stores positions in the public vectors, and query()
 * reads them back; boxAt() is a query of a single point. Although const, query() writes marks
 * shared by all calls, so one canvas must not be queried from two threads at once.
 */
#include "ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace qq::ui {

namespace {

// Cells of a long line beyond this many go unindexed: such a line is checked on every query.
constexpr int kMaxLineCells = 4096;

}  // namespace

// Positions off the canvas go to the nearest edge cell: with cells of 256, 600 gives 2 and -5
// gives 0.
int Canvas::cellOf(float v, int limit) const {
  return std::clamp(static_cast<int>(std::floor(v / cell_)), 0, limit - 1);
}

template <class F>
void Canvas::forCells(float x0, float y0, float x1, float y1, F&& f) const {
  const int c0 = cellOf(std::min(x0, x1), cols_), c1 = cellOf(std::max(x0, x1), cols_);
  const int r0 = cellOf(std::min(y0, y1), rows_), r1 = cellOf(std::max(y0, y1), rows_);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c)
      f(static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) +
        static_cast<std::size_t>(c));
}

void Canvas::index() {
  cols_ = std::max(1, static_cast<int>(std::ceil(width / cell_)));
  rows_ = std::max(1, static_cast<int>(std::ceil(height / cell_)));
  const auto cells = static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_);
  boxCells_.assign(cells, {});
  lineCells_.assign(cells + 1, {});  // the last one holds the unindexed lines
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const CanvasBox& b = boxes[i];
    forCells(b.x, b.y, b.x + b.w, b.y + b.h,
             [&](std::size_t cell) { boxCells_[cell].push_back(static_cast<std::uint32_t>(i)); });
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const CanvasLine& l = lines[i];
    // Counts the cells of the bounding rectangle: a diagonal of 25600 by 25600 gives 101 * 101 =
    // 10201 and goes unindexed, a level line that long only 101.
    const float spanX = std::abs(l.x2 - l.x1) / cell_ + 1,
                spanY = std::abs(l.y2 - l.y1) / cell_ + 1;
    if (spanX * spanY > kMaxLineCells) {
      lineCells_.back().push_back(static_cast<std::uint32_t>(i));
      continue;
    }
    forCells(l.x1, l.y1, l.x2, l.y2,
             [&](std::size_t cell) { lineCells_[cell].push_back(static_cast<std::uint32_t>(i)); });
  }
  boxSeen_.assign(boxes.size(), 0);
  lineSeen_.assign(lines.size(), 0);
  stamp_ = 0;
}

void Canvas::query(float x0, float y0, float x1, float y1, std::vector<std::uint32_t>& boxesOut,
                   std::vector<std::uint32_t>& linesOut) const {
  boxesOut.clear();
  linesOut.clear();
  // Before index() has run there are no cell lists, and lineCells_.back() below would be invalid.
  if (boxCells_.empty() || x1 < 0 || y1 < 0 || x0 > width || y0 > height) return;
  // A new stamp outdates every mark without clearing them; on wrapping to 0 they are cleared, lest
  // old marks match again.
  if (++stamp_ == 0) {
    std::fill(boxSeen_.begin(), boxSeen_.end(), 0);
    std::fill(lineSeen_.begin(), lineSeen_.end(), 0);
    stamp_ = 1;
  }
  const auto lineMeets = [&](const CanvasLine& l) {
    const float half = l.width / 2;
    return std::max(l.x1, l.x2) + half >= x0 && std::min(l.x1, l.x2) - half <= x1 &&
           std::max(l.y1, l.y2) + half >= y0 && std::min(l.y1, l.y2) - half <= y1;
  };
  forCells(x0, y0, x1, y1, [&](std::size_t cell) {
    for (std::uint32_t i : boxCells_[cell]) {
      if (boxSeen_[i] == stamp_) continue;
      boxSeen_[i] = stamp_;
      const CanvasBox& b = boxes[i];
      if (b.x + b.w >= x0 && b.x <= x1 && b.y + b.h >= y0 && b.y <= y1) boxesOut.push_back(i);
    }
    for (std::uint32_t i : lineCells_[cell]) {
      if (lineSeen_[i] == stamp_) continue;
      lineSeen_[i] = stamp_;
      if (lineMeets(lines[i])) linesOut.push_back(i);
    }
  });
  for (std::uint32_t i : lineCells_.back())
    if (lineMeets(lines[i])) linesOut.push_back(i);
  // Cells are walked row by row, so positions arrive out of order; boxAt relies on them ascending.
  std::sort(boxesOut.begin(), boxesOut.end());
  std::sort(linesOut.begin(), linesOut.end());
}

int Canvas::boxAt(float x, float y) const {
  std::vector<std::uint32_t> found, unused;
  query(x, y, x, y, found, unused);
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    const CanvasBox& b = boxes[*it];
    // Right and bottom edges are excluded, so a border shared by two adjoining boxes belongs to
    // one.
    if (x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h) return static_cast<int>(*it);
  }
  return -1;
}

}  // namespace qq::ui
