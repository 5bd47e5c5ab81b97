// DESCRIPTION: scatter2d-icon-probe (a Windows program, run under wine by the tests): the icon
// Windows shows for a program, and the icon a shortcut names, as Explorer and the Start menu
// take them.
// usage: scatter2d-icon-probe ICON.png [PROGRAM.exe | SHORTCUT.lnk]...
// For each program one line a size Windows asks for (256, 48, 32, 16 pixels):
//   "NAME SIZE: the picture" where its icon at that size is ICON.png's picture (at 256 pixel
//   for pixel; smaller, the same picture scaled: its mean colour in linear light the same
//   within 2 %), otherwise what differs, or "NAME SIZE: no icon";
// for each shortcut "NAME: icon PATH,INDEX" (the file and the number of the icon it shows).
// The exit status is 0 when every file could be read.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
//
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/png.h"

namespace {

std::wstring Wide(const std::string& utf8) {
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n > 0 ? n - 1 : 0), L'\0');
  if (n > 1) ::MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), n);
  return wide;
}

std::string Narrow(const wchar_t* wide) {
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
  if (n > 1) ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), n, nullptr, nullptr);
  return text;
}

// The icon's colours, a pixel at a time from the top row: blue, green, red, alpha.
bool IconPixels(HICON icon, int size, std::vector<unsigned char>& bgra) {
  ICONINFO info{};
  if (!::GetIconInfo(icon, &info)) return false;
  BITMAPINFO bitmap{};
  bitmap.bmiHeader.biSize = sizeof bitmap.bmiHeader;
  bitmap.bmiHeader.biWidth = size;
  bitmap.bmiHeader.biHeight = -size;  // from the top row
  bitmap.bmiHeader.biPlanes = 1;
  bitmap.bmiHeader.biBitCount = 32;
  bitmap.bmiHeader.biCompression = BI_RGB;
  bgra.assign(static_cast<std::size_t>(size * size * 4), 0);
  const HDC dc = ::CreateCompatibleDC(nullptr);
  const int rows = ::GetDIBits(dc, info.hbmColor, 0, static_cast<UINT>(size), bgra.data(), &bitmap,
                               DIB_RGB_COLORS);
  ::DeleteDC(dc);
  ::DeleteObject(info.hbmColor);
  ::DeleteObject(info.hbmMask);
  return rows == size;
}

double Linear(unsigned char c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// The mean of each of red, green and blue, in linear light.
std::array<double, 3> MeanColour(const std::vector<std::array<unsigned char, 3>>& rgb) {
  std::array<double, 3> sum{};
  for (const auto& p : rgb)
    for (int i = 0; i < 3; ++i)
      sum[static_cast<std::size_t>(i)] += Linear(p[static_cast<std::size_t>(i)]);
  for (double& s : sum) s /= static_cast<double>(rgb.size());
  return sum;
}

void ProbeProgram(const std::string& name, const std::vector<std::array<unsigned char, 3>>& want) {
  const std::wstring wide = Wide(name);
  const std::array<double, 3> wantMean = MeanColour(want);
  for (const int size : {256, 48, 32, 16}) {
    HICON icon = nullptr;
    UINT id = 0;
    if (::PrivateExtractIconsW(wide.c_str(), 0, size, size, &icon, &id, 1, 0) != 1 ||
        icon == nullptr) {
      std::printf("%s %d: no icon\n", name.c_str(), size);
      continue;
    }
    std::vector<unsigned char> bgra;
    const bool read = IconPixels(icon, size, bgra);
    ::DestroyIcon(icon);
    if (!read) {
      std::printf("%s %d: no pixels\n", name.c_str(), size);
      continue;
    }
    std::vector<std::array<unsigned char, 3>> got;
    for (std::size_t i = 0; i < bgra.size(); i += 4)
      got.push_back({bgra[i + 2], bgra[i + 1], bgra[i]});
    if (size == 256) {
      int differ = 0;
      for (std::size_t i = 0; i < got.size(); ++i) differ += got[i] != want[i];
      if (differ == 0) {
        std::printf("%s %d: the picture\n", name.c_str(), size);
      } else {
        std::printf("%s %d: %d of %zu pixels differ\n", name.c_str(), size, differ, got.size());
      }
      continue;
    }
    const std::array<double, 3> mean = MeanColour(got);
    bool close = true;
    for (int i = 0; i < 3; ++i)
      close = close && std::fabs(mean[static_cast<std::size_t>(i)] -
                                 wantMean[static_cast<std::size_t>(i)]) < 0.02;
    if (close) {
      std::printf("%s %d: the picture\n", name.c_str(), size);
    } else {
      std::printf("%s %d: mean colour %.3f %.3f %.3f, the picture's %.3f %.3f %.3f\n", name.c_str(),
                  size, mean[0], mean[1], mean[2], wantMean[0], wantMean[1], wantMean[2]);
    }
  }
}

bool ProbeShortcut(const std::string& name) {
  IShellLinkW* link = nullptr;
  if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
    return false;
  IPersistFile* file = nullptr;
  bool read = false;
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    wchar_t where[MAX_PATH * 2] = L"";
    int index = -1;
    if (SUCCEEDED(file->Load(Wide(name).c_str(), STGM_READ)) &&
        SUCCEEDED(link->GetIconLocation(where, MAX_PATH * 2, &index))) {
      std::printf("%s: icon %s,%d\n", name.c_str(), Narrow(where).c_str(), index);
      read = true;
    }
    file->Release();
  }
  link->Release();
  return read;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: scatter2d-icon-probe ICON.png [PROGRAM.exe | SHORTCUT.lnk]...\n");
    return 2;
  }
  platform::Framebuffer picture;
  std::string error;
  if (!platform::ReadPng(argv[1], picture, &error)) {
    std::fprintf(stderr, "scatter2d-icon-probe: %s\n", error.c_str());
    return 1;
  }
  std::vector<std::array<unsigned char, 3>> want;
  for (const std::uint8_t colour : picture.pixels) {
    const platform::PaletteColor c = platform::kStandardPalette[colour & 15];
    want.push_back({c.red, c.green, c.blue});
  }
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  int status = 0;
  for (int i = 2; i < argc; ++i) {
    const std::string name = argv[i];
    if (name.size() > 4 && (name.substr(name.size() - 4) == ".lnk")) {
      if (!ProbeShortcut(name)) {
        std::fprintf(stderr, "scatter2d-icon-probe: cannot read the shortcut %s\n", name.c_str());
        status = 1;
      }
    } else {
      ProbeProgram(name, want);
    }
  }
  ::CoUninitialize();
  return status;
}
