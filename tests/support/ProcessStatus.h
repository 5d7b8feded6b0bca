#pragma once

#include <QtGlobal>

namespace testsupport {

// A figure of this process's /proc status in kB, e.g. "VmRSS:" (resident now) or "VmHWM:"
// (its peak); 0 when it cannot be read.
qint64 statusKb(const char* key);

} // namespace testsupport
