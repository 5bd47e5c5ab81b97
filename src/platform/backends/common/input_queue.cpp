// DESCRIPTION: keys and changes of the mouse buttons, kept in the order they came.
#include "platform/backends/common/input_queue.h"

namespace platform {

bool InputQueue::HasRoomForKeys(int count) const {
  return count > 0 && keysQueued_ + count <= kKeyBufferSize &&
         count_ + static_cast<std::size_t>(count) <= kInputLimit;
}

bool InputQueue::PushKeys(const std::uint8_t* codes, int count) {
  // A full buffer drops the key, both codes of an extended key or neither, as the BIOS did.
  if (!HasRoomForKeys(count)) return false;
  for (int i = 0; i < count; ++i) PushBack({true, codes[i], 0, 0, 0, false});
  keysQueued_ += count;
  return true;
}

bool InputQueue::Changes(MouseButton button, bool down) const {
  const int bit = static_cast<int>(button);
  return bit != 0 && (down ? (buttonsQueued_ & bit) == 0 : (buttonsQueued_ & bit) != 0);
}

bool InputQueue::PushButton(MouseButton button, bool down, int x, int y) {
  if (!Changes(button, down) || count_ >= kInputLimit) return false;
  const int bit = static_cast<int>(button);
  buttonsQueued_ = down ? buttonsQueued_ | bit : buttonsQueued_ & ~bit;
  PushBack({false, 0, buttonsQueued_, x, y, false});
  ++changesQueued_;
  return true;
}

bool InputQueue::PushClick(int x, int y) {
  const int left = static_cast<int>(MouseButton::kLeft);
  if (!Changes(MouseButton::kLeft, true) || count_ + 2 > kInputLimit) return false;
  PushBack({false, 0, buttonsQueued_ | left, x, y, true});
  PushBack({false, 0, buttonsQueued_, x, y, true});
  changesQueued_ += 2;
  return true;
}

void InputQueue::ApplyButtons() {
  const Input& change = Front();
  buttons_ = change.buttons;
  buttonsX_ = change.x;
  buttonsY_ = change.y;
  placed_ = change.placed;
  askedWhere_ = change.placed && (change.buttons & static_cast<int>(MouseButton::kLeft)) == 0;
  PopFront();
  --changesQueued_;
}

bool InputQueue::KeyWaiting() {
  // Two key tests in a row without a look at the mouse: the program is not reading it.
  if (!mouseRead_ && count_ != 0 && !Front().isKey) ApplyButtons();
  mouseRead_ = false;
  return count_ != 0 && Front().isKey;
}

bool InputQueue::TakeKey(std::uint8_t& code) {
  while (count_ != 0 && !Front().isKey) ApplyButtons();  // not looked at
  if (count_ == 0) return false;
  code = Front().code;
  PopFront();
  --keysQueued_;
  placed_ = askedWhere_ = false;
  return true;
}

bool InputQueue::TakeEscape() {
  constexpr std::uint8_t kEscape = 27;
  bool scanCodeNext = false;  // the key before was the 0 of an extended key
  for (std::size_t i = 0; i < count_; ++i) {
    const Input& input = inputs_[(head_ + i) % kInputLimit];
    if (!input.isKey) continue;
    if (scanCodeNext) {
      scanCodeNext = false;
      continue;
    }
    if (input.code == 0) {
      scanCodeNext = true;
      continue;
    }
    if (input.code != kEscape) continue;
    // The inputs after it move up by one.
    for (std::size_t j = i; j + 1 < count_; ++j) {
      inputs_[(head_ + j) % kInputLimit] = inputs_[(head_ + j + 1) % kInputLimit];
    }
    --count_;
    --keysQueued_;
    return true;
  }
  return false;
}

void InputQueue::ReadMouse(int pointerX, int pointerY, int& x, int& y, int& buttons) {
  mouseRead_ = true;
  if (askedWhere_) {
    askedWhere_ = false;
  } else if (count_ != 0 && !Front().isKey) {
    ApplyButtons();
  }
  buttons = buttons_;
  const bool atChange = changesQueued_ > 0 || placed_;
  x = atChange ? buttonsX_ : pointerX;
  y = atChange ? buttonsY_ : pointerY;
}

}  // namespace platform
