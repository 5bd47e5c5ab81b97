// Length-counted texts of fixed capacity and the DataVector: the plain fixed-size records the
// whole program passes around. Nothing here allocates.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/real.h"

namespace platform {

// A text of at most N characters, held in place. Assigning a longer text keeps its first N
// characters, as the original's strings did.
template <std::size_t N>
class ShortText {
 public:
  static constexpr std::size_t kCapacity = N;

  constexpr ShortText() = default;
  constexpr ShortText(std::string_view s) { assign(s); }  // NOLINT: implicit on purpose
  constexpr ShortText(const char* s) : ShortText(std::string_view(s)) {}
  template <std::size_t M>
  constexpr ShortText(const ShortText<M>& other) : ShortText(other.view()) {}

  constexpr void assign(std::string_view s) {
    len_ = static_cast<std::uint8_t>(std::min(s.size(), N));
    std::copy_n(s.data(), len_, data_.data());
  }
  constexpr void clear() { len_ = 0; }

  constexpr std::size_t size() const { return len_; }
  constexpr bool empty() const { return len_ == 0; }
  constexpr std::string_view view() const { return {data_.data(), len_}; }
  std::string str() const { return std::string(view()); }

  // 0-based access to the characters in use.
  constexpr char& operator[](std::size_t i) { return data_[i]; }
  constexpr char operator[](std::size_t i) const { return data_[i]; }

  // Appends what fits; the rest is cut.
  constexpr ShortText& append(std::string_view s) {
    std::size_t n = std::min(s.size(), N - len_);
    std::copy_n(s.data(), n, data_.data() + len_);
    len_ = static_cast<std::uint8_t>(len_ + n);
    return *this;
  }
  constexpr ShortText& operator+=(std::string_view s) { return append(s); }
  constexpr ShortText& push_back(char c) { return append(std::string_view(&c, 1)); }

  friend constexpr bool operator==(const ShortText& a, const ShortText& b) {
    return a.view() == b.view();
  }
  friend constexpr bool operator==(const ShortText& a, std::string_view b) { return a.view() == b; }

 private:
  std::uint8_t len_ = 0;
  std::array<char, N> data_{};
};

using Text80 = ShortText<80>;  // messages, labels, field contents
using Text10 = ShortText<10>;  // button and menu captions

// 401 Real values indexed 1 to 401, as the trajectory tables and PlotData use them.
struct DataVector {
  static constexpr int kSize = 401;
  std::array<Real, kSize> values{};

  // 1-based, like the tables it stands for: v[1] is the first element.
  Real& operator[](int i) { return values[static_cast<std::size_t>(i - 1)]; }
  const Real& operator[](int i) const { return values[static_cast<std::size_t>(i - 1)]; }
};

}  // namespace platform
