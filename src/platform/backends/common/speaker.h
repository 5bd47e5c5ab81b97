// The PC speaker as a backend sounds it: its timer divides 1193180 Hz by a whole 16-bit
// number, so a tone sounds at the nearest frequency it can make. Pure; no sound device needed.
#pragma once

namespace platform {

// The frequency the speaker sounds when asked for `hertz`: 0 (silence) for no positive
// frequency or one beyond hearing.
double SpeakerHertz(int hertz);

}  // namespace platform
