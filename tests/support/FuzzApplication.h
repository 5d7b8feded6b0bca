#pragma once

namespace testsupport {

// Starts the widget application a fuzz target runs in, offscreen. It is never
// destroyed: tearing it down at exit races the platform's own clean-up (and the
// toolkit's per-thread state may be gone by then), and the process ends right after.
void startFuzzApplication(int* argc, char*** argv);

} // namespace testsupport
