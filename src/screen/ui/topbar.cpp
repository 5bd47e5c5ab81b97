// DESCRIPTION: the top bar (messages, boxes, buttons, date stamp, banner) and the small
// routines every module uses to talk to the student: waiting for a key, the beep, the
// fatal-error exit and the number-to-text conversion of messages.
#include "screen/ui/topbar.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/graph.h"
#include "platform/services.h"
#include "screen/ui/settings.h"

namespace ui {

using platform::Real;
using platform::Text10;
using platform::Text80;
using platform::operator""_ext;

namespace {

constexpr const char* kDefaultBannerText = "press any key";

// The program's own part of the banner.
Text80 bannerProgramText = kDefaultBannerText;

// Top-left corner of the message text: text cell column 2, row 1 of the input screen's cell
// grid, computed in the whole-screen viewport.
void MessagePosition(std::int16_t& x, std::int16_t& y) {
  const Real offset = Real::Round(0.6_ext);
  x = platform::Nearest((Real::FromInt(2) - offset) * Real::FromInt(Display.CharWidth));
  y = platform::Nearest((Real::FromInt(1) - offset) * Real::FromInt(Display.RowHeight));
}

// Rounds the decimal digits digits[0..count-1] by the digit that follows them (a next digit
// of 5 or more adds one to the last kept digit, carrying to the left). Returns true when the
// carry runs out of the first digit, which then stands for a leading 1 followed by zeros.
bool RoundDigits(char* digits, int count, char next) {
  if (next < '5') return false;
  for (int i = count - 1; i >= 0; --i) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

// Fixed point with `decimals` (0..11) digits after the point, without padding.
void FixedText(Text80& out, double value, int decimals) {
  // The exact decimal expansion of a Real ends long before 40 further digits could matter to
  // the rounding: a run of that many nines after the kept digits cannot occur.
  char expansion[160];
  std::snprintf(expansion, sizeof expansion, "%.*f", decimals + 40, std::abs(value));
  const std::string_view text(expansion);
  const std::size_t point = text.find('.');
  const std::string_view integer = text.substr(0, point);

  char digits[64];  // at most 39 integer digits and 11 decimals
  int count = 0;
  for (char c : integer) digits[count++] = c;
  for (int i = 0; i < decimals; ++i)
    digits[count++] = text[point + 1 + static_cast<std::size_t>(i)];
  const bool carry =
      RoundDigits(digits, count, text[point + 1 + static_cast<std::size_t>(decimals)]);

  if (value < 0) out.push_back('-');
  if (carry) out.push_back('1');
  const int integerDigits = count - decimals;
  out.append(std::string_view(digits, static_cast<std::size_t>(integerDigits)));
  if (decimals > 0) {
    out.push_back('.');
    out.append(std::string_view(digits + integerDigits, static_cast<std::size_t>(decimals)));
  }
}

// Scientific notation: a sign place ("-" or a blank), one digit, a point, ten digits (the
// eleven significant digits a Real holds, rounded halves away from zero), "E", the exponent's
// sign and at least two exponent digits: " 1.2345678900E+01", "-5.0000000000E-03".
void ScientificText(Text80& out, double value) {
  constexpr int kDecimals = 10;
  char expansion[96];
  std::snprintf(expansion, sizeof expansion, "%.*e", kDecimals + 40, std::abs(value));
  const std::string_view text(expansion);
  char digits[kDecimals + 1];
  digits[0] = text[0];
  for (int i = 1; i <= kDecimals; ++i) digits[i] = text[static_cast<std::size_t>(i + 1)];
  int exponent = std::atoi(expansion + text.find('e') + 1);
  if (RoundDigits(digits, kDecimals + 1, text[static_cast<std::size_t>(kDecimals + 2)])) {
    digits[0] = '1';  // 9.99...95 became 10.0...: one more place in the exponent
    ++exponent;
  }
  out.push_back(value < 0 ? '-' : ' ');
  out.push_back(digits[0]);
  out.push_back('.');
  out.append(std::string_view(digits + 1, kDecimals));
  char exponentText[16];
  std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+',
                std::abs(exponent));
  out.append(exponentText);
}

}  // namespace

void FullScreenPort() {
  platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), false);
}

std::int16_t MessageLeft() {
  std::int16_t x = 0, y = 0;
  MessagePosition(x, y);
  return x;
}

std::int16_t MessageCharWidth() {
  return static_cast<std::int16_t>(8 * std::clamp<int>(Display.TextSize, 1, 10));
}

int MessageCapacity() {
  // The date stamp's box begins 5 CharWidth left of its centre.
  const int stampLeft = platform::GetMaxX() - 60 - 5 * Display.CharWidth;
  const int room = (stampLeft - MessageLeft()) / MessageCharWidth();
  return std::clamp(room, 0, static_cast<int>(Text80::kCapacity));
}

void ShowMessage(const Text80& text) {
  platform::SetTextStyle(Display.TextFont, platform::HorizDir, Display.TextSize);
  platform::SetTextJustify(platform::LeftText, platform::TopText);
  FullScreenPort();
  if (!text.empty()) {
    // The lit bar ends one pixel column short of the right screen edge.
    DrawBox(0, 0, static_cast<std::int16_t>(platform::GetMaxX() - 1), TopBarBottom(),
            Display.ButtonTextColor, Display.ButtonColor);
  } else {
    DrawBox(0, 0, platform::GetMaxX(), TopBarBottom(), Display.BarClearColor,
            Display.BarClearColor);
  }
  platform::SetColor(Display.TextColor);
  if (!text.empty()) {
    std::int16_t x = 0, y = 0;
    MessagePosition(x, y);
    // mended: the characters beyond the date stamp's left edge ran under the stamp, and those
    // past its right edge showed again after it.
    const std::size_t fits = static_cast<std::size_t>(MessageCapacity());
    platform::OutTextXY(x, y, text.view().substr(0, fits));
  }
}

void DrawBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
             std::int16_t borderColor, std::int16_t fillColor) {
  platform::SetFillStyle(platform::SolidFill, fillColor);
  platform::SetColor(borderColor);
  platform::Bar3D(x1, y1, x2, y2, 3, true);
  platform::SetColor(Display.ButtonTextColor);
}

namespace {

// How far a caption centred on x must move so that no pixel of its ink lies on the button's
// border (at x - halfWidth and x + halfWidth) or beyond: 0 when it lies inside already, or
// when it is wider than the inside. A caption that fills the whole button, as "Phase plot"
// does, starts its first letter on the left border otherwise.
int CaptionShift(std::int16_t x, int halfWidth, std::string_view caption) {
  const int s = std::clamp<int>(Display.MenuTextSize, 1, 10);
  const int left = x - 8 * s * static_cast<int>(caption.size()) / 2;
  int inkLeft = 1 << 30, inkRight = -(1 << 30);
  for (std::size_t i = 0; i < caption.size(); ++i) {
    unsigned columns = 0;
    for (int row = 0; row < 8; ++row) {
      columns |= platform::GlyphRow(static_cast<unsigned char>(caption[i]), row);
    }
    if (columns == 0) continue;
    const int first = std::countl_zero(static_cast<std::uint8_t>(columns));
    const int last = 7 - std::countr_zero(static_cast<std::uint8_t>(columns));
    const int cell = left + 8 * s * static_cast<int>(i);
    inkLeft = std::min(inkLeft, cell + s * first);
    inkRight = std::max(inkRight, cell + s * (last + 1) - 1);
  }
  if (inkRight < inkLeft) return 0;
  const int insideLeft = x - halfWidth + 1, insideRight = x + halfWidth - 1;
  if (inkRight - inkLeft > insideRight - insideLeft) return 0;
  if (inkLeft < insideLeft) return insideLeft - inkLeft;
  if (inkRight > insideRight) return insideRight - inkRight;
  return 0;
}

}  // namespace

void DrawButton(std::int16_t x, std::int16_t y, std::int16_t selected, const Text10& caption) {
  const bool isSelected = selected == 1;  // only 1 selects
  const std::int16_t face = isSelected ? Display.ButtonTextColor : Display.ButtonColor;
  const std::int16_t ink = isSelected ? Display.ButtonColor : Display.ButtonTextColor;
  const int halfWidth = 5 * Display.CharWidth;
  DrawBox(static_cast<std::int16_t>(x - halfWidth), static_cast<std::int16_t>(y - 8),
          static_cast<std::int16_t>(x + halfWidth), static_cast<std::int16_t>(y + 8),
          Display.ButtonTextColor, face);
  platform::SetTextStyle(Display.MenuFont, platform::HorizDir, Display.MenuTextSize);
  platform::SetColor(ink);
  platform::SetTextJustify(platform::CenterText, platform::VCenterText);
  // mended: a caption as wide as the button drew its first letter on the border.
  const int shift = CaptionShift(x, halfWidth, caption.view());
  platform::OutTextXY(static_cast<std::int16_t>(x + shift), y, caption.view());
  platform::SetTextJustify(platform::LeftText, platform::TopText);
}

void DrawDateStamp() {
  DrawButton(static_cast<std::int16_t>(platform::GetMaxX() - 60),
             static_cast<std::int16_t>(Display.RowHeight / 2 + 2), 0, DateText());
}

Text10 DateText() {
  const platform::Date today = platform::GetDate();
  char year[16];
  std::snprintf(year, sizeof year, "%d", today.year);
  const std::string_view yearText(year);
  // The third and fourth characters of the year: its last two digits for a four-digit year.
  const std::string_view shortYear = yearText.size() > 2 ? yearText.substr(2, 2) : "";
  char text[40];
  std::snprintf(text, sizeof text, "%d/%d/", today.month, today.day);
  Text10 result(text);
  result.append(shortYear);
  return result;
}

void SetBanner(const Text80& programText) { bannerProgramText = programText; }

Text80 BannerText() {
  Text80 line = kProductName;
  line += "  ";
  line += bannerProgramText.view();
  return line;
}

void ResetBanner() { bannerProgramText = kDefaultBannerText; }

void ShowBanner() {
  ShowMessage(BannerText());
  WaitKey();
  ShowMessage("");
}

void WaitKey() { platform::ReadKey(); }

void Beep() {
  platform::Sound(220);
  platform::Delay(200);
  platform::NoSound();
}

void FatalError(const Text80& text) {
  ShowMessage(text);
  WaitKey();
  // Graphics stay on: the message remains readable when the program has ended.
  platform::Halt(0);
}

Text80 RealToText(Real value, std::int16_t width, std::int16_t decimals) {
  Text80 number;
  if (decimals < 0) {
    ScientificText(number, value.value());
  } else {
    FixedText(number, value.value(), std::min<int>(decimals, 11));
  }
  Text80 result;
  const int padding =
      std::min<int>(width, static_cast<int>(Text80::kCapacity)) - static_cast<int>(number.size());
  for (int i = 0; i < padding; ++i) result.push_back(' ');
  result.append(number.view());
  return result;
}

}  // namespace ui
