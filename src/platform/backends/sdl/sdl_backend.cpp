#include "platform/backends/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <thread>
#include <utility>

#include "platform/backends/common/picture_changes.h"
#include "platform/backends/common/placement.h"
#include "platform/backends/common/speaker.h"
#include "platform/backends/sdl/endings.h"
#include "platform/backends/sdl/keys.h"
#include "platform/backends/sdl/screenshot.h"
#ifdef _WIN32
#include "platform/backends/sdl/windows/session_end.h"
#endif
#ifdef SCATTER2D_X11
#include "platform/backends/sdl/x11/lost_display.h"
#include "platform/backends/sdl/x11/wake_ups.h"
#endif
#include "platform/file_writer.h"
#include "platform/host_system.h"
#include "platform/png.h"

namespace platform {

namespace {

// On X, SDL sets a title only when the C library's character type (LC_CTYPE) can hold all of
// it, and the program runs in the C locale, which holds no "—": for a title beyond ASCII
// the type is UTF-8 during the call (the program's threads call nothing that depends on it
// meanwhile). An ASCII title is set as it always was (WM_NAME a STRING).
template <typename Call>
void WithTitleCharacterType(const std::string& title, Call call) {
  const bool ascii = std::all_of(title.begin(), title.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  const char* now = ascii ? nullptr : std::setlocale(LC_CTYPE, nullptr);
  const std::string was = now != nullptr ? now : "C";
  const bool changed = !ascii && std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  call();
  if (changed) std::setlocale(LC_CTYPE, was.c_str());
}

using namespace std::chrono_literals;

// The polling passes (common/poll_pacer.h) run ahead of real time by up to this lead; then
// the backend waits for window events until real time has caught up. A key or a button ends
// any wait at once. While the program waits: about ten wake-ups a second, and four more for
// the blinking.
constexpr double kPollLead = 100;  // ms
constexpr auto kFrameTime = 16ms;  // at most one picture shown per frame
constexpr auto kPumpTime = 4ms;    // window events handled at most this often while polling

Adapter AdapterFromEnvironment() {
  const char* value = std::getenv("SCATTER2D_ADAPTER");
  if (value == nullptr || *value == '\0') return Adapter::kVGA;
  Adapter adapter = Adapter::kVGA;
  if (AdapterByName(value, adapter)) return adapter;
  std::fprintf(stderr, "%s: SCATTER2D_ADAPTER=%s is none of %s; using vga\n", CommandName(),
               Escaped(value).c_str(), kAdapterNames);
  return Adapter::kVGA;
}

}  // namespace

SdlBackend::SdlBackend(std::string title, WindowOptions options)
    : title_(std::move(title)),
      options_(std::move(options)),
      started_(Clock::now()),
      trace_(std::getenv("SCATTER2D_TRACE") != nullptr),
      pacer_(kPollLead) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the program's own (endings.h)
  CatchEndingSignals();
}

void SdlBackend::Trace(const char* format, ...) {
  if (!trace_) return;
  const auto elapsed = std::chrono::duration<double, std::milli>(Clock::now() - started_);
  std::fprintf(stderr, "scatter2d %8.1f ms: ", elapsed.count());
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
  std::fputc('\n', stderr);
}

SdlBackend::~SdlBackend() {
  if (audioDevice_ != 0) SDL_CloseAudioDevice(audioDevice_);
  CloseDisplay();
  if (videoOk_ || audioTried_) SDL_Quit();
}

// ---------------------------------------------------------------- display

bool SdlBackend::VideoReady() {
  if (!videoTried_) {
    videoTried_ = true;
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");  // a program that waits for a student
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the click that focuses counts too
    // The window's own pixel buffer, updated where the picture changed: a blinking cursor
    // costs a few hundred pixels, not a whole frame through a 3D driver.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#if defined(__linux__)
    // On Linux SDL would try Wayland first, which needs XDG_RUNTIME_DIR; elsewhere (Windows)
    // SDL's own choice is the system's one driver.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr && std::getenv("XDG_RUNTIME_DIR") == nullptr) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    }
#endif
#ifdef SCATTER2D_X11
    TolerateLateWakeUps();  // before SDL, which hands errors on to it and puts it back at the end
#endif
    videoOk_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videoOk_) {
      videoError_ = SDL_GetError();
      Trace("no window can be opened: %s", videoError_.c_str());
    }
    // SDL falls back to drivers that show nothing; a window nobody sees is no display,
    // unless SDL_VIDEODRIVER asks for one of them by name.
    if (videoOk_ && std::getenv("SDL_VIDEODRIVER") == nullptr) {
      const char* driver = SDL_GetCurrentVideoDriver();
      const std::string name = driver != nullptr ? driver : "";
      if (name == "offscreen" || name == "dummy" || name == "evdev") {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoOk_ = false;
        videoError_ = "only the video driver " + name;
        Trace("no window can be opened: %s", videoError_.c_str());
      }
    }
    if (videoOk_) CatchLostConnection();
  }
  return videoOk_;
}

std::string SdlBackend::DisplayFailure() {
  if (window_ != nullptr || videoError_.empty()) return {};
  return "no window can be opened: " + videoError_;
}

Adapter SdlBackend::DetectAdapter() {
  if (!VideoReady()) return Adapter::kNone;
  if (options_.adapter) return *options_.adapter;
  // Read once: the program may detect more than once, and a wrong name is reported once.
  if (!adapter_) adapter_ = AdapterFromEnvironment();
  return *adapter_;
}

bool SdlBackend::OpenDisplay(int width, int height) {
  if (!VideoReady() || width <= 0 || height <= 0) return false;
  modeWidth_ = width;
  modeHeight_ = height;
  if (window_ == nullptr) {
    // The largest whole multiple of the picture that fits the screen, with room for a frame.
    const int pictureWidth = width, pictureHeight = width * 3 / 4;
    int factor = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
      factor = std::max(1, std::min(usable.w / pictureWidth, (usable.h - 40) / pictureHeight));
    }
    WithTitleCharacterType(title_, [&] {
      window_ =
          SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                           factor * pictureWidth, factor * pictureHeight, SDL_WINDOW_RESIZABLE);
    });
    if (window_ == nullptr) {
      // The video started but gives no window (Windows with no desktop to show it on).
      videoError_ = SDL_GetError();
      Trace("no window can be opened: %s", videoError_.c_str());
      return false;
    }
    SDL_SetWindowMinimumSize(window_, pictureWidth / 2, pictureHeight / 2);
#ifdef _WIN32
    CatchSessionEnd(window_, options_.atLostDisplay);  // logging off keeps the program's files
#endif
    Trace("window %dx%d for a %dx%d screen (video driver %s)", factor * pictureWidth,
          factor * pictureHeight, width, height, SDL_GetCurrentVideoDriver());
    fullScreen_ = false;
    MeasureWindow();
    SDL_ShowCursor(SDL_DISABLE);  // the mouse driver shows it when the program asks
    SDL_StartTextInput();
    if (options_.fullScreen) ToggleFullScreen();
  }
  // Black at once; the program's first picture follows at its first wait.
  frame_ = nullptr;
  surfaceStale_ = true;
  Draw();
  frame_ = &Screen();
  framePending_ = true;
  shownGeneration_ = DrawGeneration();
  return true;
}

void SdlBackend::SetTitle(std::string title) {
  title_ = std::move(title);
  if (window_ == nullptr) return;
  WithTitleCharacterType(title_, [&] { SDL_SetWindowTitle(window_, title_.c_str()); });
  SDL_PumpEvents();  // sends it to the display now; the window's events stay queued for Pump
}

void SdlBackend::CloseDisplay() {
  if (canvas_ != nullptr) SDL_FreeSurface(canvas_);
  canvas_ = nullptr;
  if (window_ != nullptr) {
    SDL_StopTextInput();
    SDL_ShowCursor(SDL_ENABLE);
    SDL_DestroyWindow(window_);
  }
  window_ = nullptr;
  MeasureWindow();
  frame_ = nullptr;
  framePending_ = false;
}

void SdlBackend::Present(const Framebuffer& screen) {
  if (window_ == nullptr) return;
  ++presents_;
  frame_ = &screen;
  framePending_ = true;
  shownGeneration_ = DrawGeneration();
  if (!AheadOfTime()) FlushIfDue();  // else the next poll shows it at its time
}

void SdlBackend::NoteDrawing() {
  if (window_ == nullptr) return;
  const std::uint64_t generation = DrawGeneration();
  if (generation != shownGeneration_) {
    shownGeneration_ = generation;
    frame_ = &Screen();
    framePending_ = true;
  }
}

void SdlBackend::FlushIfDue() {
  NoteDrawing();
  if (framePending_ && Clock::now() - lastShown_ >= kFrameTime) Draw();
}

// What Draw repaints: the picture (none: the window black) and the part of it that changed,
// or the whole window.
struct SdlBackend::Repaint {
  const Framebuffer* frame = nullptr;
  bool whole = true;
  Region region{0, 0, 0, 0};  // in screen pixels
};

namespace {

// Colour number i of the screen as a pixel of the format.
std::uint32_t PixelOf(const SDL_PixelFormat* format, int i) {
  const PaletteColor& color = kStandardPalette[static_cast<std::size_t>(i)];
  return SDL_MapRGB(format, color.red, color.green, color.blue);
}

// Paints the region of the frame into target (32-bit pixels), every window pixel showing the
// screen pixel under its top-left corner (nearest neighbour); the window pixels painted.
SDL_Rect PaintRegion(const Framebuffer& frame, const Region& region, SDL_Surface& target) {
  std::uint32_t colors[16];
  for (int i = 0; i < 16; ++i) colors[i] = PixelOf(target.format, i);
  const int width = frame.width, height = frame.height;
  const Placement p = PlacePicture(width, height, target.w, target.h);
  const int wx0 = FirstOutputPixel(p.x, region.x0, width, p.width);
  const int wx1 = FirstOutputPixel(p.x, region.x1, width, p.width);
  const int wy0 = FirstOutputPixel(p.y, region.y0, height, p.height);
  const int wy1 = FirstOutputPixel(p.y, region.y1, height, p.height);
  if (SDL_MUSTLOCK(&target)) SDL_LockSurface(&target);
  for (int wy = wy0; wy < wy1; ++wy) {
    const int sy = static_cast<int>(static_cast<long>(wy - p.y) * height / p.height);
    const std::uint8_t* source = frame.pixels.data() + static_cast<std::size_t>(sy) * width;
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                                 static_cast<std::ptrdiff_t>(wy) * target.pitch);
    for (int wx = wx0; wx < wx1; ++wx) {
      row[wx] = colors[source[static_cast<long>(wx - p.x) * width / p.width] & 15];
    }
  }
  if (SDL_MUSTLOCK(&target)) SDL_UnlockSurface(&target);
  return {wx0, wy0, wx1 - wx0, wy1 - wy0};
}

}  // namespace

bool SdlBackend::PlanRepaint(const SDL_Surface& surface, Repaint& repaint) {
  const Framebuffer* frame = frame_;
  const bool valid = frame != nullptr && frame->width > 0 && frame->height > 0 &&
                     frame->pixels.size() >= static_cast<std::size_t>(frame->width) * frame->height;
  const int width = valid ? frame->width : 0, height = valid ? frame->height : 0;
  repaint.frame = valid ? frame : nullptr;
  repaint.whole = surfaceStale_ || surface.w != outputWidth_ || surface.h != outputHeight_ ||
                  width != shownWidth_ || height != shownHeight_;
  repaint.region = {0, 0, width, height};
  if (repaint.whole) {
    MeasureWindow();
  } else {
    repaint.region = valid ? ChangedRegion(frame->pixels.data(), shown_.data(), width, height)
                           : Region{0, 0, 0, 0};
    if (repaint.region.Empty()) return false;
  }
  if (valid) {  // the rows that changed, or all, as now shown
    shown_.resize(static_cast<std::size_t>(width) * height);
    const std::size_t from = static_cast<std::size_t>(repaint.region.y0) * width;
    std::memcpy(shown_.data() + from, frame->pixels.data() + from,
                static_cast<std::size_t>(repaint.region.y1 - repaint.region.y0) * width);
  }
  shownWidth_ = width;
  shownHeight_ = height;
  return true;
}

SDL_Surface* SdlBackend::PaintTarget(SDL_Surface* surface) {
  if (surface->format->BytesPerPixel == 4) return surface;
  if (canvas_ != nullptr && (canvas_->w != surface->w || canvas_->h != surface->h)) {
    SDL_FreeSurface(canvas_);
    canvas_ = nullptr;
  }
  if (canvas_ == nullptr) {
    canvas_ =
        SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888);
  }
  return canvas_;
}

void SdlBackend::Draw() {
  framePending_ = false;
  lastShown_ = Clock::now();
  if (window_ == nullptr) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  Repaint repaint;
  if (!PlanRepaint(*surface, repaint)) return;  // nothing changed

  // Painted straight into the window's buffer when it holds 32-bit pixels, else into a canvas
  // of that kind, copied over.
  SDL_Surface* target = PaintTarget(surface);
  if (target == nullptr) return;
  if (repaint.whole) SDL_FillRect(target, nullptr, PixelOf(target->format, 0));
  SDL_Rect changed{0, 0, surface->w, surface->h};
  if (repaint.frame != nullptr) {
    const SDL_Rect painted = PaintRegion(*repaint.frame, repaint.region, *target);
    if (!repaint.whole) changed = painted;
  }
  if (target != surface) SDL_BlitSurface(canvas_, &changed, surface, &changed);
  if (repaint.whole)
    SDL_UpdateWindowSurface(window_);
  else
    SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
  surfaceStale_ = false;
  ++pictures_;
  if (repaint.frame != nullptr && !firstShown_) {
    firstShown_ = true;
    Trace("first picture shown");
  }
}

void SdlBackend::MeasureWindow() {
  windowWidth_ = windowHeight_ = outputWidth_ = outputHeight_ = 0;
  if (window_ != nullptr) SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
  SDL_Surface* surface = window_ != nullptr ? SDL_GetWindowSurface(window_) : nullptr;
  if (surface != nullptr) {
    outputWidth_ = surface->w;
    outputHeight_ = surface->h;
  }
}

void SdlBackend::ToggleFullScreen() {
  if (window_ == nullptr) return;
  fullScreen_ = !fullScreen_;
  if (fullScreen_) {
    SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    // Back to the window as it was: SDL does not always know its size again (without a
    // window manager that took part, say), and the picture and the mouse go by that size.
    SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    SDL_SetWindowPosition(window_, windowedX_, windowedY_);
  }
  MeasureWindow();
  surfaceStale_ = true;
  framePending_ = true;
  Trace("full screen %s",
        (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0 ? "on" : "off");
}

void SdlBackend::SaveScreenshot() {
  // The picture the window shows: one the program has drawn ahead of its time (the cursor's
  // next blink, say) is not on the screen yet.
  const Framebuffer* picture = &Screen();
  Framebuffer shown;
  if (window_ != nullptr && shownWidth_ == picture->width && shownHeight_ == picture->height &&
      shown_.size() == picture->pixels.size()) {
    shown.width = shownWidth_;
    shown.height = shownHeight_;
    shown.pixels = shown_;
    picture = &shown;
  }
  std::string path, error;
  if (SaveScreenPicture(*picture, options_.shotsFolder, std::time(nullptr), path, error)) {
    std::fprintf(stderr, "scatter2d: screenshot saved as %s\n", EscapedPath(path).c_str());
  } else {
    std::fprintf(stderr, "scatter2d: no screenshot: %s\n", error.c_str());
  }
}

// ---------------------------------------------------------------- events

void SdlBackend::Pump(bool force) {
  EndIfSignalled();
  const auto now = Clock::now();
  if (!force && now - lastPump_ < kPumpTime) return;
  lastPump_ = now;
  if (!videoOk_) return;
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    HandleEvent(event);
  }
}

void SdlBackend::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      Halt(0);  // the window was closed: the program ends at once, from any wait
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          MeasureWindow();  // the mouse is mapped through the new size at once
          [[fallthrough]];
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          surfaceStale_ = true;  // the whole window is drawn anew
          framePending_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      pacer_.CatchUp(Now());
      HandleKeyDown(event);
      break;
    case SDL_TEXTINPUT:
      pacer_.CatchUp(Now());
      HandleText(event.text.text);
      break;
    case SDL_MOUSEMOTION:
      mouseX_ = event.motion.x;
      mouseY_ = event.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      pacer_.CatchUp(Now());
      mouseX_ = event.button.x;
      mouseY_ = event.button.y;
      MouseButton button = MouseButton::kNone;
      if (event.button.button == SDL_BUTTON_LEFT) button = MouseButton::kLeft;
      if (event.button.button == SDL_BUTTON_RIGHT) button = MouseButton::kRight;
      if (event.button.button == SDL_BUTTON_MIDDLE) button = MouseButton::kMiddle;
      // In order with the keys, where the pointer was: read as the window is then.
      input_.PushButton(button, event.type == SDL_MOUSEBUTTONDOWN, mouseX_, mouseY_);
      break;
    }
    default:
      break;
  }
}

void SdlBackend::HandleKeyDown(const SDL_Event& event) {
  const SDL_Keysym& key = event.key.keysym;
  lastKeyMods_ = key.mod;
  const KeyPress press = TranslateKeyDown(key.sym, key.scancode, key.mod, event.key.repeat != 0);
  if (press.toggleFullScreen) ToggleFullScreen();
  if (press.screenshot) SaveScreenshot();
  input_.PushKeys(press.codes, press.count);  // a full buffer drops it, as the BIOS did
}

void SdlBackend::HandleText(const char* utf8) {
  if (!TextReachesProgram(lastKeyMods_)) return;
  for (const char* p = utf8; *p != '\0'; ++p) {
    const int code = TypedCharacterCode(static_cast<unsigned char>(*p));
    if (code < 0) continue;
    const std::uint8_t typed = static_cast<std::uint8_t>(code);
    input_.PushKeys(&typed, 1);
  }
}

// ---------------------------------------------------------------- work in progress

void SdlBackend::DuringWork() {
  if (window_ == nullptr || !pacer_.WorkDue(Now())) return;
  Pump(true);  // a close ends the program here; keys and clicks wait in order for its reads
  NoteDrawing();
  if (framePending_) Draw();
  pacer_.WorkShown(Now());
}

// ---------------------------------------------------------------- keyboard

bool SdlBackend::KeyWaiting() {
  pacer_.Waiting();
  // The program polls in tight loops: pace the polls by the clock (common/poll_pacer.h).
  // A picture drawn since the last poll belongs to that poll's time: it is shown then.
  if (framePending_ && AheadOfTime()) WaitForEvents(TimeAt(pacer_.Clock()), true);
  const double now = Now();
  pacer_.Pass(now);
  Pump();
  FlushIfDue();
  if (pacer_.LeadReached(now)) WaitForEvents(TimeAt(pacer_.Clock()), false);
  if (input_.KeyWaiting()) return true;
  if (window_ == nullptr) {
    return ConsoleKeyWaiting();  // a byte, or the end of the input, which reads as a key
  }
  return false;
}

bool SdlBackend::AheadOfTime() const { return window_ != nullptr && !pacer_.Due(Now()); }

double SdlBackend::Now() const {
  return std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
}

SdlBackend::Clock::time_point SdlBackend::TimeAt(double milliseconds) const {
  return started_ + std::chrono::duration_cast<Clock::duration>(
                        std::chrono::duration<double, std::milli>(milliseconds));
}

void SdlBackend::WaitForEvents(Clock::time_point until, bool holdPicture) {
  if (window_ == nullptr) {
    std::this_thread::sleep_until(until);
    return;
  }
  while (true) {
    EndIfSignalled();
    if (!holdPicture) FlushIfDue();
    const auto now = Clock::now();
    if (now >= until) return;
    auto wake = until;
    if (framePending_ && !holdPicture) wake = std::min(wake, lastShown_ + kFrameTime);
    const auto timeout = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
    SDL_Event event;
    const bool woken =
        SDL_WaitEventTimeout(&event, static_cast<int>(std::clamp<long long>(timeout, 1, 1000)));
    lastPump_ = Clock::now();  // the wait has pumped the window's events
    if (woken) {
      HandleEvent(event);
      Pump(true);
      return;  // a key, a click or a change of the window: the program sees it at once
    }
  }
}

std::uint8_t SdlBackend::ReadKey() {
  pacer_.Waiting();
  std::uint8_t code = 0;
  while (!input_.TakeKey(code)) {
    if (window_ == nullptr) return ReadConsoleKey();
    FlushIfDue();
    int timeout = 100;
    if (framePending_) {
      const auto due = lastShown_ + kFrameTime - Clock::now();
      timeout = static_cast<int>(
          std::clamp<long long>(std::chrono::ceil<std::chrono::milliseconds>(due).count(), 1, 100));
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeout) != 0) HandleEvent(event);
    Pump(true);
  }
  return code;
}

std::uint8_t SdlBackend::ReadConsoleKey() {
  std::fflush(stdout);
  // Waits in steps, so that an ending signal counts as the end of the input (a key).
  const int c = ReadConsoleKeyUntil([] { return EndingSignal() != 0; });
  if (c < 0 || c == '\n') return 13;  // the end of the input counts as a key (Enter)
  return static_cast<std::uint8_t>(c);
}

// ---------------------------------------------------------------- mouse

bool SdlBackend::MousePresent() { return VideoReady(); }

void SdlBackend::ReadMouse(int& x, int& y, int& buttons) {
  pacer_.Waiting();
  Pump();
  if (!AheadOfTime()) FlushIfDue();
  int pointerX = 0, pointerY = 0;  // window coordinates
  input_.ReadMouse(mouseX_, mouseY_, pointerX, pointerY, buttons);
  const int width = frame_ != nullptr ? frame_->width : modeWidth_;
  const int height = frame_ != nullptr ? frame_->height : modeHeight_;
  const int windowWidth = windowWidth_, windowHeight = windowHeight_;
  const int outputWidth = outputWidth_, outputHeight = outputHeight_;
  if (width <= 0 || height <= 0 || windowWidth <= 0 || windowHeight <= 0 || outputWidth <= 0 ||
      outputHeight <= 0) {
    x = y = 0;
    return;
  }
  // From window coordinates to drawable pixels, then through the letterbox to the screen;
  // over the letterbox the pointer is at the nearest edge of the screen.
  const int px = static_cast<int>(static_cast<long>(pointerX) * outputWidth / windowWidth);
  const int py = static_cast<int>(static_cast<long>(pointerY) * outputHeight / windowHeight);
  ScreenPixelAt(PlacePicture(width, height, outputWidth, outputHeight), width, height, px, py, x,
                y);
}

void SdlBackend::ShowMouseCursor(bool visible) {
  if (videoOk_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

// ---------------------------------------------------------------- speaker

bool SdlBackend::EnsureAudio() {
  if (audioTried_) return audioDevice_ != 0;
  audioTried_ = true;
  // A machine without a sound device is silent, not in error: the sound libraries' own
  // complaints on the terminal are kept back while the device is looked for.
  std::optional<QuietStandardError> quiet;
  if (!trace_) quiet.emplace();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {  // no sound: silence
    Trace("no sound: %s", SDL_GetError());
    return false;
  }
  SDL_AudioSpec wanted{};
  SDL_AudioSpec obtained{};
  wanted.freq = 44100;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  wanted.callback = &SdlBackend::AudioCallback;
  wanted.userdata = this;
  audioDevice_ =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audioDevice_ == 0) {
    Trace("no sound: %s", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  audioRate_ = obtained.freq;
  Trace("sound through %s at %d Hz", SDL_GetCurrentAudioDriver(), audioRate_);
  return true;
}

void SdlBackend::AudioCallback(void* self, std::uint8_t* stream, int length) {
  auto* backend = static_cast<SdlBackend*>(self);
  auto* samples = reinterpret_cast<std::int16_t*>(stream);
  const int count = length / static_cast<int>(sizeof(std::int16_t));
  const double hertz = backend->toneHertz_.load();
  const double step = backend->audioRate_ > 0 ? hertz / backend->audioRate_ : 0.0;
  constexpr std::int16_t kLevel = 3000;  // a moderate square wave
  double phase = backend->tonePhase_;
  for (int i = 0; i < count; ++i) {
    if (step <= 0.0) {
      samples[i] = 0;
      continue;
    }
    samples[i] = phase < 0.5 ? kLevel : static_cast<std::int16_t>(-kLevel);
    phase += step;
    if (phase >= 1.0) phase -= 1.0;
  }
  backend->tonePhase_ = phase;
}

void SdlBackend::ToneOn(int hertz) {
  const double sounded = SpeakerHertz(hertz);
  if (sounded <= 0.0) {
    ToneOff();
    return;
  }
  if (!EnsureAudio()) return;
  toneHertz_.store(sounded);
  SDL_PauseAudioDevice(audioDevice_, 0);
}

void SdlBackend::ToneOff() {
  toneHertz_.store(0.0);
  if (audioDevice_ != 0) SDL_PauseAudioDevice(audioDevice_, 1);
}

// ---------------------------------------------------------------- clock, environment

void SdlBackend::Delay(int milliseconds) {
  pacer_.Waiting();
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
  while (true) {
    if (window_ != nullptr) {
      Pump(true);
      FlushIfDue();
    }
    const auto now = Clock::now();
    if (now >= deadline) break;
    std::this_thread::sleep_until(std::min(deadline, now + 5ms));
  }
}

Date SdlBackend::Today() {
  const std::tm local = LocalTime(std::time(nullptr));
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string SdlBackend::Environment(std::string_view upperCaseName) {
  const char* value = std::getenv(std::string(upperCaseName).c_str());
  return value != nullptr ? value : "";
}

// ---------------------------------------------------------------- text console

void SdlBackend::ConsoleColors(int textColor, int backgroundColor) {
  consoleText_ = textColor & 15;
  consoleBack_ = backgroundColor & 7;
}

void SdlBackend::ConsoleLine(std::string_view text) {
  // On a terminal the line takes the console's colours; light grey on black is its own.
  const bool colored = (consoleText_ != 7 || consoleBack_ != 0) && StandardOutputIsTerminal();
  if (colored) {
    constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // the PC's colour order in ANSI's
    std::printf("\x1b[%d;%dm", (consoleText_ & 8 ? 90 : 30) + kAnsi[consoleText_ & 7],
                40 + kAnsi[consoleBack_]);
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  if (colored) std::fputs("\x1b[0m", stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// ---------------------------------------------------------------- endings from outside

void SdlBackend::EndIfSignalled() {
  // As the window's close button: the program's own end. Without a window the program is in its
  // failed start, whose wait for a key the signal ends (ReadConsoleKey).
  if (EndingSignal() != 0 && window_ != nullptr) Halt(0);
}

void SdlBackend::CatchLostConnection() {
#ifdef SCATTER2D_X11
  if (std::string(SDL_GetCurrentVideoDriver()) == "x11") CatchLostDisplay(options_.atLostDisplay);
#endif
}

void SdlBackend::ProgramEnding(int status) {
  ToneOff();
  std::fflush(stdout);
  Trace("exit %d: %ld pictures shown for %ld new pictures drawn at waits", status, pictures_,
        presents_);
}

}  // namespace platform
