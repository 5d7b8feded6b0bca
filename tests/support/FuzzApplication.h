#pragma once

#include <functional>

namespace testsupport {

// Starts the widget application a fuzz target runs in, offscreen. It is never
// destroyed: tearing it down at exit races the platform's own clean-up (and the
// toolkit's per-thread state may be gone by then), and the process ends right after.
void startFuzzApplication(int* argc, char*** argv);

// Runs the event loop until `done`, sleeping only while no event is due (a fixed poll
// would cost more than a fuzz input itself); whether `done` held in time.
bool runEventsUntil(const std::function<bool()>& done, int timeoutMs = 10000);

} // namespace testsupport
