// What the game needs from the shell to tell the player something: a message box and a floating
// notice.
#pragma once

#include <string>

namespace qq {

class Notifier {
 public:
  virtual ~Notifier() = default;
  virtual void msg(const std::string& text) = 0;
  virtual void danmu(const std::string& text) = 0;
};

}  // namespace qq
