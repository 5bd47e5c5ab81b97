// How many processors this process may run on.
#pragma once

namespace platform {

// The processors the process may be scheduled on (its affinity, so `taskset -c 0,1` gives 2),
// at least 1.
int UsableProcessors();

}  // namespace platform
