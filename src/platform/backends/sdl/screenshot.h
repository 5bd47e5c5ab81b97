// Screenshots of the window: the screen as it stands, as the indexed-colour PNG the replay
// tool's snap writes, named by the local time: scatter2d-YYYYMMDD-HHMMSS.png, or with -1, -2,
// ... before .png when that name is taken. A file already there is never replaced.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "platform/graph.h"

namespace platform {

// The file name of screenshot `number` (0: the first) taken at local time `when`.
std::string ScreenshotName(const std::tm& when, int number);

// The folder PrintScreen saves in when none is chosen, where people look for pictures: the
// user's Pictures folder as xdg-user-dir PICTURES finds it, XDG_PICTURES_DIR in
// `configHome`/user-dirs.dirs (`configHome` empty: `home`/.config) where it names a folder that
// is there; else `home`/Pictures where there is one; else the home folder itself; "" (the
// current folder) without a home.
std::string PicturesFolder(std::string_view home, std::string_view configHome);

// Saves `screen` in `folder` (empty: the current folder) under the first free name for the
// time `when`. True with the path written; false with the one-line reason.
bool SaveScreenPicture(const Framebuffer& screen, const std::string& folder, std::time_t when,
                       std::string& path, std::string& error);

}  // namespace platform
