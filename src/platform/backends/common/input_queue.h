// The input of a window or a page in the order it came: key codes and changes of the mouse
// buttons, for any backend. Pure; no window needed.
//
// A key becomes waiting once every change of the buttons before it has been read, and a change
// is read once every key before it has been read, each change by one reading of the mouse at
// least: a key typed and a click made within one polling pass reach the program in their order,
// as they would have at the speed of a PC, and a click pressed and released within one pass is
// seen pressed by one reading and released by the next. Where the program tests for keys twice
// without looking at the mouse, or reads a key in a blocking wait, a change in the key's way is
// taken as read.
//
// The key buffer holds kKeyBufferSize codes, as a BIOS-style buffer dropped the rest; the queue
// holds kInputLimit entries in all, keys and changes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

// The mouse buttons by their bits in the mouse driver's state.
enum class MouseButton { kNone = 0, kLeft = 1, kRight = 2, kMiddle = 4 };

class InputQueue {
 public:
  static constexpr int kKeyBufferSize = 256;
  static constexpr std::size_t kInputLimit = 1024;

  // A key press's codes, all of them or none (false) when there is no room for them all.
  bool PushKeys(const std::uint8_t* codes, int count);
  // A button went down or up with the pointer at x, y (in whatever units the backend maps
  // later). False when it changes nothing (kNone, or a button already so) or there is no room.
  bool PushButton(MouseButton button, bool down, int x, int y);
  // Whether the button going down or up would change the buttons held after the last change.
  bool Changes(MouseButton button, bool down) const;
  // A click the host makes for the user (the page typing a set-up): the left button down and
  // up at x, y, both or neither (false: the button is held, or there is no room). It is read as
  // a click made at the speed of a hand: pressed, released, and then asked where it was, that
  // reading taking no change after it; its point stands for the pointer from its press until a
  // key after it is taken or another change is read, wherever the hand's pointer goes meanwhile.
  // The program finds each click where it was made, however many come one after the other.
  bool PushClick(int x, int y);

  // A key test of the program's: true when a key is at the front.
  bool KeyWaiting();
  // A blocking read: the changes before the first key taken as read, then that key's code;
  // false when no key waits.
  bool TakeKey(std::uint8_t& code);
  // The first Esc among the keys queued (code 27 as a key of its own, not the scan code of an
  // extended key, which follows a 0), taken out; everything else stays in its order. False
  // when there is none.
  bool TakeEscape();
  // A reading of the mouse: the buttons held after the change it reads (if one is at the
  // front), and the pointer: while more changes wait, where the change read had it; else
  // where the pointer is now (pointerX, pointerY).
  void ReadMouse(int pointerX, int pointerY, int& x, int& y, int& buttons);

  bool Empty() const { return count_ == 0; }
  int KeysQueued() const { return keysQueued_; }
  // Room for a key press of that many codes.
  bool HasRoomForKeys(int count) const;

 private:
  struct Input {
    bool isKey;
    std::uint8_t code;  // a key code
    int buttons;        // the buttons held after the change
    int x, y;           // where the pointer was at the change
    bool placed;        // a change of a click the host made (PushClick)
  };
  void ApplyButtons();  // the change of the buttons at the front, as read
  // The inputs in the order they came, in a ring that never allocates.
  const Input& Front() const { return inputs_[head_]; }
  void PushBack(const Input& input) { inputs_[(head_ + count_++) % kInputLimit] = input; }
  void PopFront() {
    head_ = (head_ + 1) % kInputLimit;
    --count_;
  }

  std::array<Input, kInputLimit> inputs_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  int keysQueued_ = 0;
  int changesQueued_ = 0;
  int buttonsQueued_ = 0;            // the buttons held after the last change queued
  bool mouseRead_ = true;            // the mouse was read since the last key test
  int buttons_ = 0;                  // the buttons held, as last read
  int buttonsX_ = 0, buttonsY_ = 0;  // where the pointer was at the change last read
  bool placed_ = false;              // that change's point stands for the pointer (PushClick)
  bool askedWhere_ = false;          // the reading after a PushClick's release reads no change
};

}  // namespace platform
