#pragma once

#include <functional>

namespace testsupport {

// Runs the event loop until the condition holds or the time is up; returns whether it
// held. Tests use it instead of fixed sleeps so they pass as soon as the state arrives.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// Runs the event loop for the given time, for tests that check that nothing happens.
void runEventLoop(int ms);

} // namespace testsupport
