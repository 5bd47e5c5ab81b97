// DESCRIPTION: the browser backend: canvas, keys, mouse, WebAudio speaker and clock of a web
// page, with the program's polling waits sleeping between frames.
//
// The page holds an element #stage (the area the picture is letterboxed in) with a canvas
// #screen inside; Module.onProgramEnd(status) and Module.onConsoleLine(text), when the page
// defines them, hear of the program's end and of its console lines, Module.onPicturePlaced
// and Module.onPictureDrawn(x0, y0, x1, y1) of the picture's place and of every change
// drawn. The page sets Module.wholeFactorsOnly and Module.pageTakesKeys(); the backend offers
// Module.pressKey(name). The page has the other side of every such name in one script, bridge.js.
#include "platform/backends/web/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>

#include "platform/backends/common/picture_changes.h"
#include "platform/backends/common/placement.h"
#include "platform/backends/common/speaker.h"
#include "platform/png.h"

// ---------------------------------------------------------------- the page's side
// The JavaScript below is kept as written.
// clang-format off

// The canvas takes the mode's size, one canvas pixel per screen pixel; the palette's 16
// colours as RGBA words.
EM_JS(void, scatter2d_open_canvas, (int width, int height, const std::uint8_t* palette), {
  const canvas = document.getElementById('screen');
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d', {alpha : false});
  const image = context.createImageData(width, height);
  const colors = new Uint32Array(16);
  const bytes = new Uint8Array(colors.buffer);
  for (let i = 0; i < 16; ++i) {
    bytes.set(
        [ HEAPU8[palette + 3 * i], HEAPU8[palette + 3 * i + 1], HEAPU8[palette + 3 * i + 2], 255 ],
        4 * i);
  }
  Module.scatter2dCanvas = {
    context : context,
    image : image,
    words : new Uint32Array(image.data.buffer),
    colors : colors
  };
  image.data.fill(0);
  for (let i = 3; i < image.data.length; i += 4) image.data[i] = 255;
  context.putImageData(image, 0, 0);
});

// Screen columns x0 to x1 - 1 of rows y0 to y1 - 1 drawn from the framebuffer's colour numbers.
EM_JS(void, scatter2d_draw, (const std::uint8_t* pixels, int width, int x0, int y0, int x1, int y1),
      {
        const c = Module.scatter2dCanvas;
        if (!c) return;
        if (Module.firstPictureTime === undefined) Module.firstPictureTime = performance.now();
        for (let y = y0; y < y1; ++y) {
          const from = pixels + y * width;
          const to = y * width;
          for (let x = x0; x < x1; ++x) c.words[to + x] = c.colors[HEAPU8[from + x] & 15];
        }
        c.context.putImageData(c.image, 0, 0, x0, y0, x1 - x0, y1 - y0);
        if (Module.onPictureDrawn) Module.onPictureDrawn(x0, y0, x1, y1);
      });

// The stage's size in device pixels, its place in the page and the device pixel ratio.
EM_JS(void, scatter2d_measure, (double* out), {
  const stage = document.getElementById('stage');
  const ratio = window.devicePixelRatio || 1;
  const box = stage.getBoundingClientRect();
  HEAPF64[(out >> 3) + 0] = Math.floor(stage.clientWidth * ratio);
  HEAPF64[(out >> 3) + 1] = Math.floor(stage.clientHeight * ratio);
  HEAPF64[(out >> 3) + 2] = box.left + stage.clientLeft;
  HEAPF64[(out >> 3) + 3] = box.top + stage.clientTop;
  HEAPF64[(out >> 3) + 4] = ratio;
});

// The canvas placed in the stage, in device pixels; the canvas's data-placed-on says for which
// size of the stage (device pixels, "WIDTHxHEIGHT"), so that whoever watches the page knows
// the picture placed for the stage as it now is.
EM_JS(void, scatter2d_place,
      (int x, int y, int width, int height, double ratio, int stageWidth, int stageHeight), {
  const screen = document.getElementById('screen');
  const style = screen.style;
  style.left = (x / ratio) + 'px';
  style.top = (y / ratio) + 'px';
  style.width = (width / ratio) + 'px';
  style.height = (height / ratio) + 'px';
  screen.dataset.placedOn = stageWidth + 'x' + stageHeight;
  if (Module.onPicturePlaced) Module.onPicturePlaced(x, y, width, height, ratio);
});

// The page's choices: whether the picture keeps to whole factors (?scale=integer), and
// whether the page has the keys for itself now (its own controls have the focus, or its
// help is open), so that no key reaches the program.
EM_JS(int, scatter2d_whole_factors_only, (), { return Module.wholeFactorsOnly ? 1 : 0; });

EM_JS(int, scatter2d_page_takes_keys, (),
      { return Module.pageTakesKeys && Module.pageTakesKeys() ? 1 : 0; });

// Module.pressKey(name) for the page's own keys (the key pad): the name goes through a
// buffer of the program's.
EM_JS(void, scatter2d_offer_named_keys, (char* buffer, int size), {
  Module.pressKey = function(name) {
    stringToUTF8(String(name), buffer, size);
    return Module._scatter2d_press_key(buffer) !== 0;
  };
});

EM_JS(void, scatter2d_show_pointer, (int visible),
      { document.getElementById('stage').style.cursor = visible ? 'default' : 'none'; });

// Full screen: the picture, and the key pad with it while the pad is shown (as the page's
// Full screen button does).
EM_JS(void, scatter2d_toggle_full_screen, (), {
  if (document.fullscreenElement) {
    document.exitFullscreen().catch(function() {});
  } else {
    const pad = document.getElementById('pad');
    const play = document.getElementById('play');
    const target = pad && !pad.hidden && play ? play : document.getElementById('stage');
    if (target.requestFullscreen) target.requestFullscreen().catch(function() {});
  }
});

// The speaker: a square wave at the loudness of the window's (3000 of 32767).
EM_JS(void, scatter2d_tone_on, (double hertz), {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  if (!Module.scatter2dAudio) Module.scatter2dAudio = new Context();
  const audio = Module.scatter2dAudio;
  if (audio.state === 'suspended') audio.resume().catch(function() {});
  if (Module.scatter2dTone) {
    Module.scatter2dTone.stop();
    Module.scatter2dTone.disconnect();
  }
  const tone = audio.createOscillator();
  tone.type = 'square';
  tone.frequency.value = hertz;
  const level = audio.createGain();
  level.gain.value = 3000 / 32767;
  tone.connect(level);
  level.connect(audio.destination);
  tone.start();
  Module.scatter2dTone = tone;
});

EM_JS(void, scatter2d_tone_off, (), {
  const tone = Module.scatter2dTone;
  if (!tone) return;
  Module.scatter2dTone = null;
  tone.stop();
  tone.disconnect();
});

EM_JS(int, scatter2d_today, (), {
  const now = new Date();
  return now.getFullYear() * 10000 + (now.getMonth() + 1) * 100 + now.getDate();
});

// The value of ?adapter= in the page's address, empty when there is none; "?" for a value of
// anything but letters and digits, which names no adapter (a NUL byte would cut it short).
EM_JS(void, scatter2d_adapter_name, (char* out, int size), {
  const name = new URLSearchParams(window.location.search).get('adapter') || "";
  stringToUTF8(/^[A-Za-z0-9]*$/.test(name) ? name : "?", out, size);
});

EM_JS(void, scatter2d_console_line, (const char* text, int length), {
  const line = UTF8ToString(text, length);
  if (Module.onConsoleLine) Module.onConsoleLine(line);
});

EM_JS(void, scatter2d_program_end, (int status), {
  if (Module.onProgramEnd) Module.onProgramEnd(status);
});

EM_JS(void, scatter2d_warn, (const char* text), { console.warn(UTF8ToString(text)); });

// Sleeps for that long, or until scatter2d_wake is called (1: woken so): a key or a button
// wakes the program at once.
EM_ASYNC_JS(int, scatter2d_sleep, (double milliseconds), {
  const woken = await new Promise(function(wake) {
    const timer = setTimeout(function() { wake(0); }, milliseconds);
    Module.scatter2dWake = function() {
      clearTimeout(timer);
      wake(1);
    };
  });
  Module.scatter2dWake = null;
  return woken;
});

EM_JS(void, scatter2d_wake, (), {
  if (Module.scatter2dWake) Module.scatter2dWake();
});

// The browser's turn in the middle of work: back at once after the tasks waiting (input, a
// frame to paint), without the clamped minimum of a timer. A message to the page's own
// channel is a task queued behind them.
EM_ASYNC_JS(void, scatter2d_yield, (), {
  await new Promise(function(resume) {
    if (!Module.scatter2dYield) {
      const channel = new MessageChannel();
      const waiting = [];
      channel.port1.onmessage = function() { waiting.shift()(); };
      Module.scatter2dYield = function(then) {
        waiting.push(then);
        channel.port2.postMessage(0);
      };
    }
    Module.scatter2dYield(resume);
  });
});
// clang-format on

namespace platform {

namespace {

// The polling passes (common/poll_pacer.h) that change nothing on the screen run ahead of the
// clock, up to kRunAhead; a pass that brings a new picture waits for its time, so the picture
// is shown when it is due, and the browser paints it while the program sleeps. A key or a
// click wakes the program at once. While the form waits the program so wakes about four times
// a second (the page's sleeps are the browser's timers, so it sleeps longer than the window).
constexpr double kRunAhead = 500;  // ms

WebBackend* active = nullptr;  // the backend the page's events go to

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*) {
  static bool altGraphHeld = false;  // the right Alt key, AltGr on many layouts
  if (std::strcmp(event->code, "AltRight") == 0) {
    altGraphHeld = type == EMSCRIPTEN_EVENT_KEYDOWN;
  }
  if (type != EMSCRIPTEN_EVENT_KEYDOWN || active == nullptr) return false;
  BrowserKeyEvent key;
  key.key = event->key;
  key.code = event->code;
  key.shift = event->shiftKey;
  key.ctrl = event->ctrlKey;
  key.alt = event->altKey;
  key.meta = event->metaKey;
  key.altGraph = altGraphHeld || std::strcmp(event->key, "AltGraph") == 0;
  key.repeat = event->repeat;
  return active->HandleKey(key);
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void*) {
  if (active == nullptr) return false;
  active->HandlePointer(event->clientX, event->clientY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN || type == EMSCRIPTEN_EVENT_MOUSEUP) {
    active->HandleButton(event->button, type == EMSCRIPTEN_EVENT_MOUSEDOWN, event->clientX,
                         event->clientY);
  }
  return type == EMSCRIPTEN_EVENT_MOUSEDOWN;  // no text selection, no drag on the stage
}

EM_BOOL OnLayout(int, const void*, void*) {
  if (active != nullptr) active->LayoutChanged();
  return false;
}

EM_BOOL OnResize(int type, const EmscriptenUiEvent* event, void* data) {
  return OnLayout(type, event, data);
}

EM_BOOL OnFullScreen(int type, const EmscriptenFullscreenChangeEvent* event, void* data) {
  return OnLayout(type, event, data);
}

}  // namespace

WebBackend::WebBackend() : pacer_(kRunAhead) {
  active = this;
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(window, nullptr, true, OnKey);
  emscripten_set_keyup_callback(window, nullptr, true, OnKey);
  emscripten_set_mousedown_callback("#stage", nullptr, true, OnMouse);
  emscripten_set_mouseup_callback(window, nullptr, true, OnMouse);
  emscripten_set_mousemove_callback(window, nullptr, true, OnMouse);
  emscripten_set_resize_callback(window, nullptr, true, OnResize);
  emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, true,
                                           OnFullScreen);
  OfferNamedKeys();
}

WebBackend::~WebBackend() {
  if (active == this) active = nullptr;
  ToneOff();
}

// ---------------------------------------------------------------- display

Adapter WebBackend::DetectAdapter() {
  // Read once: the program may detect more than once, and a wrong name is told once.
  if (adapter_) return *adapter_;
  char name[32] = {};
  scatter2d_adapter_name(name, sizeof name);
  adapter_ = Adapter::kVGA;
  if (name[0] == '\0' || AdapterByName(name, *adapter_)) return *adapter_;
  adapter_ = Adapter::kVGA;
  const std::string warning =
      std::string("adapter= in the address is none of ") + kAdapterNames + "; using vga";
  scatter2d_warn(warning.c_str());
  return *adapter_;
}

bool WebBackend::OpenDisplay(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  std::uint8_t palette[16 * 3];
  for (int i = 0; i < 16; ++i) {
    const PaletteColor& color = kStandardPalette[static_cast<std::size_t>(i)];
    palette[3 * i] = color.red;
    palette[3 * i + 1] = color.green;
    palette[3 * i + 2] = color.blue;
  }
  scatter2d_open_canvas(width, height, palette);  // black at once
  modeWidth_ = width;
  modeHeight_ = height;
  shown_.assign(static_cast<std::size_t>(width) * height, 0);
  shownWidth_ = width;
  shownHeight_ = height;
  displayOpen_ = true;
  layoutStale_ = true;
  Measure();
  // The program's first picture follows at its first wait.
  frame_ = &Screen();
  framePending_ = true;
  return true;
}

void WebBackend::CloseDisplay() {
  displayOpen_ = false;
  frame_ = nullptr;
  framePending_ = false;
}

void WebBackend::Present(const Framebuffer& screen) {
  if (!displayOpen_) return;
  frame_ = &screen;
  framePending_ = true;
}

void WebBackend::FlushIfDue() {
  if (layoutStale_) Measure();
  if (framePending_) Draw();
}

void WebBackend::Draw() {
  framePending_ = false;
  const Framebuffer* frame = frame_;
  if (frame == nullptr || frame->width != shownWidth_ || frame->height != shownHeight_ ||
      frame->pixels.size() != shown_.size()) {
    return;
  }
  const Region changed =
      ChangedRegion(frame->pixels.data(), shown_.data(), frame->width, frame->height);
  if (changed.Empty()) return;
  std::memcpy(shown_.data(), frame->pixels.data(), shown_.size());
  scatter2d_draw(shown_.data(), frame->width, changed.x0, changed.y0, changed.x1, changed.y1);
}

void WebBackend::Measure() {
  layoutStale_ = false;
  double metrics[5] = {};
  scatter2d_measure(metrics);
  stageWidth_ = static_cast<int>(metrics[0]);
  stageHeight_ = static_cast<int>(metrics[1]);
  stageLeft_ = metrics[2];
  stageTop_ = metrics[3];
  devicePixelRatio_ = metrics[4] > 0 ? metrics[4] : 1;
  if (modeWidth_ <= 0 || stageWidth_ <= 0 || stageHeight_ <= 0) return;
  const Placement p = PlaceOnStage();
  scatter2d_place(p.x, p.y, p.width, p.height, devicePixelRatio_, stageWidth_, stageHeight_);
}

Placement WebBackend::PlaceOnStage() const {
  if (scatter2d_whole_factors_only() != 0) {
    return PlacePicture(modeWidth_, modeHeight_, stageWidth_, stageHeight_);
  }
  return FillPicture(modeWidth_, modeHeight_, stageWidth_, stageHeight_);
}

// ---------------------------------------------------------------- events

bool WebBackend::HandleKey(const BrowserKeyEvent& event) {
  if (ended_ || scatter2d_page_takes_keys() != 0) return false;
  const BrowserKeyResult result = TranslateBrowserKey(event);
  if (!ProgramReadsKey(event, result)) return false;  // the browser's
  TakeKey(result);
  return true;
}

bool WebBackend::PressNamedKey(std::string_view name) {
  if (ended_) return false;
  const BrowserKeyResult result = TranslateNamedKey(name);
  if (!result.Taken()) return false;
  TakeKey(result);
  return true;
}

void WebBackend::OfferNamedKeys() {
  static char buffer[32];
  scatter2d_offer_named_keys(buffer, sizeof buffer);
}

void WebBackend::TakeKey(const BrowserKeyResult& result) {
  if (result.press.toggleFullScreen) scatter2d_toggle_full_screen();
  PushKeys(result.press.codes, result.press.count);
  if (result.typedCode >= 0) {
    const std::uint8_t code = static_cast<std::uint8_t>(result.typedCode);
    PushKeys(&code, 1);
  }
}

void WebBackend::HandlePointer(double clientX, double clientY) {
  if (layoutStale_) Measure();
  ScreenPointAt(clientX, clientY, pointerX_, pointerY_);
}

void WebBackend::ScreenPointAt(double clientX, double clientY, int& x, int& y) const {
  if (modeWidth_ <= 0 || modeHeight_ <= 0 || stageWidth_ <= 0 || stageHeight_ <= 0) {
    x = y = 0;
    return;
  }
  // From the page's pixels to the stage's device pixels, then through the letterbox to the
  // screen; over the letterbox the pointer is at the nearest edge of the screen.
  const double px = (clientX - stageLeft_) * devicePixelRatio_;
  const double py = (clientY - stageTop_) * devicePixelRatio_;
  ScreenPixelAtPoint(PlaceOnStage(), modeWidth_, modeHeight_, px, py, x, y);
}

void WebBackend::HandleButton(int button, bool down, double clientX, double clientY) {
  MouseButton which = MouseButton::kNone;
  if (button == 0) which = MouseButton::kLeft;
  if (button == 2) which = MouseButton::kRight;
  if (button == 1) which = MouseButton::kMiddle;
  if (!input_.Changes(which, down)) return;
  // Where the click lies on the picture as it is now: the page may change its layout before
  // the program reads it (the key pad coming after a first touch).
  Measure();
  ScreenPointAt(clientX, clientY, pointerX_, pointerY_);
  if (input_.PushButton(which, down, pointerX_, pointerY_)) scatter2d_wake();
}

void WebBackend::PushKeys(const std::uint8_t* codes, int count) {
  // A full buffer drops the key, both codes of an extended key or neither, as the BIOS did.
  if (input_.PushKeys(codes, count)) scatter2d_wake();
}

bool WebBackend::TypeKeys(const std::uint8_t* codes, int count) {
  if (ended_ || !input_.HasRoomForKeys(count)) return false;
  PushKeys(codes, count);
  return true;
}

bool WebBackend::TypeClick(int x, int y) {
  if (ended_ || !input_.PushClick(x, y)) return false;
  scatter2d_wake();
  return true;
}

// ---------------------------------------------------------------- work in progress
// The program's only sleep in the middle of work: RunBeam -> ShowProjectile (sim) ->
// platform::DuringWork (services) -> WebBackend::DuringWork -> scatter2d_yield. Nothing below
// the beam's drawing (the raster) or its arithmetic reaches it.

void WebBackend::DuringWork() {
  // Work that lasts longer than a frame (a large beam) shows its picture and gives the browser
  // its turn every frame's time, so that the page paints the beam as it grows and no task of
  // the page lasts much longer than that.
  if (!displayOpen_ || ended_ || !pacer_.WorkDue(emscripten_get_now())) return;
  if (layoutStale_) Measure();
  Draw();             // the canvas as the screen stands
  scatter2d_yield();  // the browser paints it and takes its events
  pacer_.WorkShown(emscripten_get_now());
}

// ---------------------------------------------------------------- keyboard

bool WebBackend::Sleep(double milliseconds) {
  return scatter2d_sleep(std::max(milliseconds, 0.0)) != 0;
}

bool WebBackend::KeyWaiting() {
  pacer_.Waiting();
  // The program polls in tight loops: pace the polls by the clock. An oversleep is made up by
  // the next polls; time the program spent working is not.
  const double now = emscripten_get_now();
  pacer_.Pass(now);
  if (layoutStale_) Measure();
  if (framePending_ && pacer_.Due(now)) Draw();  // due now: shown at the next frame
  if (framePending_ || pacer_.LeadReached(now)) {
    const bool woken = Sleep(pacer_.Ahead(now));
    // Woken early by a key or a click, the picture is not due yet: the program answers the
    // input first. The passes ahead of the clock are not made up.
    if (!woken && framePending_) Draw();
    pacer_.CatchUp(emscripten_get_now());
  }
  return input_.KeyWaiting();
}

std::uint8_t WebBackend::ReadKey() {
  pacer_.Waiting();
  std::uint8_t code = 0;
  while (!input_.TakeKey(code)) {  // a blocking read does not look at the mouse
    FlushIfDue();  // the browser paints what the canvas holds while the program sleeps
    Sleep(kRunAhead);
  }
  return code;
}

// ---------------------------------------------------------------- mouse

void WebBackend::ReadMouse(int& x, int& y, int& buttons) {
  pacer_.Waiting();
  input_.ReadMouse(pointerX_, pointerY_, x, y, buttons);
}

void WebBackend::ShowMouseCursor(bool visible) { scatter2d_show_pointer(visible ? 1 : 0); }

// ---------------------------------------------------------------- speaker

void WebBackend::ToneOn(int hertz) {
  const double sounded = SpeakerHertz(hertz);
  if (sounded <= 0.0) {
    ToneOff();
    return;
  }
  scatter2d_tone_on(sounded);
}

void WebBackend::ToneOff() { scatter2d_tone_off(); }

// ---------------------------------------------------------------- clock, environment

void WebBackend::Delay(int milliseconds) {
  pacer_.Waiting();
  const double deadline = emscripten_get_now() + std::max(milliseconds, 0);
  while (true) {
    const double now = emscripten_get_now();
    if (now >= deadline) break;
    FlushIfDue();  // the browser paints what the canvas holds while the program sleeps
    Sleep(deadline - now + 0.5);
  }
}

Date WebBackend::Today() {
  const int today = scatter2d_today();
  return {today / 10000, today / 100 % 100, today % 100};
}

std::string WebBackend::Environment(std::string_view) { return ""; }

// ---------------------------------------------------------------- text console

void WebBackend::ConsoleLine(std::string_view text) {
  scatter2d_console_line(text.data(), static_cast<int>(text.size()));
}

void WebBackend::ProgramEnding(int status) {
  if (ended_) return;  // the page hears of the end once
  ToneOff();
  FlushIfDue();
  ended_ = true;
  scatter2d_program_end(status);
}

}  // namespace platform

// The page's key pad: a key by its name in the replay tool's scripts, into the same queue as
// the keyboard's keys and the clicks (1: the program took it).
extern "C" EMSCRIPTEN_KEEPALIVE int scatter2d_press_key(const char* name) {
  return platform::active != nullptr && name != nullptr && platform::active->PressNamedKey(name)
             ? 1
             : 0;
}
