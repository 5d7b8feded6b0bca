#pragma once

// Keeps what the web engine says about itself (its context, GPU and page console
// messages) out of the terminal. QT_LOGGING_RULES and QTWEBENGINE_CHROMIUM_FLAGS, when
// set, still decide: a developer who asks for the messages gets them.
namespace WebEngineLogging {

// Before the engine's first start.
void keepQuiet();

} // namespace WebEngineLogging
