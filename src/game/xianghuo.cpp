#include "game/xianghuo.h"

#include <string>

namespace qq {

namespace {

ui::Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return {r, g, b, 255};
}

}  // namespace

Xianghuo::Xianghuo(ui::Screen& screen) : screen_(screen) {
  if (!screen_.find("xianghuo")) {
    ui::Control caption;
    caption.name = "xianghuo";
    caption.kind = ui::Kind::Label;
    caption.x = 960;
    caption.y = 44;
    caption.w = 140;
    caption.h = 40;
    caption.text = "香火";
    caption.fontSize = 24;
    caption.align = ui::Align::Right;
    caption.color = rgb(0x7A, 0x6A, 0x55);
    screen_.add(caption);
  }
  if (!screen_.find("value")) {
    ui::Control value;
    value.name = "value";
    value.kind = ui::Kind::Label;
    value.x = 1110;
    value.y = 40;
    value.w = 122;
    value.h = 44;
    value.text = "0";
    value.fontSize = 30;
    value.bold = true;
    value.color = rgb(0xA8, 0x32, 0x2D);
    screen_.add(value);
  }
}

void Xianghuo::show(std::int64_t value) {
  screen_.get("value").text = std::to_string(value);
}

}  // namespace qq
