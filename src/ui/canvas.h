// A surface of many boxes and lines that a page fills once and the front end draws through a
// movable, zoomable view, only the part that shows. An index of cells finds what lies in a
// rectangle without walking everything, so a canvas of tens of thousands of items still draws in
// a frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/palette.h"

namespace qq::ui {

struct CanvasBox {
  float x = 0, y = 0, w = 0, h = 0;
  Color fill{255, 255, 255, 255};
  Color border{0, 0, 0, 255};
  Color ink{0, 0, 0, 255};
  float borderWidth = 1;  // 0 for none
  std::string text;       // one line, centred
  int fontSize = 20;
  bool bold = false;
  bool over = false;  // drawn after every box that is not, whatever their order (marks on boxes)
};

struct CanvasLine {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Color color{0, 0, 0, 255};
  float width = 2;
};

// What part of the canvas shows: the canvas point at the control's top left, and the control
// pixels per canvas unit.
struct CanvasView {
  float x = 0, y = 0;
  float zoom = 1;
};

class Canvas {
 public:
  std::vector<CanvasBox> boxes;
  std::vector<CanvasLine> lines;
  // Boxes held at the control's left edge: x and w in control pixels, y and h on the canvas, so
  // they follow the view up and down only (captions of rows).
  std::vector<CanvasBox> pinned;
  // Drawn over everything and not indexed: a few highlighted lines and rings around boxes.
  std::vector<CanvasLine> marks;
  std::vector<std::uint32_t> rings;
  Color ringColor = palette::kSeal;
  float width = 0, height = 0;
  CanvasView view;
  // Below this a box's text would be too small to read and is left out.
  float minTextPx = 8;

  // Builds the index; call once the boxes and lines are filled, and again after any change.
  void index();
  // The boxes and lines that meet the rectangle (canvas units), each once, in canvas order.
  void query(float x0, float y0, float x1, float y1, std::vector<std::uint32_t>& boxesOut,
             std::vector<std::uint32_t>& linesOut) const;
  // The last-drawn box that holds the point, or -1.
  int boxAt(float x, float y) const;

 private:
  int cellOf(float v, int limit) const;
  template <class F>
  void forCells(float x0, float y0, float x1, float y1, F&& f) const;

  float cell_ = 256;
  int cols_ = 0, rows_ = 0;
  std::vector<std::vector<std::uint32_t>> boxCells_, lineCells_;
  mutable std::vector<std::uint32_t> boxSeen_, lineSeen_;
  mutable std::uint32_t stamp_ = 0;
};

}  // namespace qq::ui
