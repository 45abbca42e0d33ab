/*
 * Writes a count as text into the page's "value" control, which must exist.
 */
#include "game/xianghuo.h"

#include <string>

namespace qq {

void Xianghuo::show(std::int64_t value) {
  screen_.get("value").text = std::to_string(value);
}

}  // namespace qq
