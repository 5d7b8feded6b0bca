#pragma once

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

namespace testsupport {

// A fuzz input cut into parts at lines of "##" (at least one part, maybe empty).
QList<QByteArray> fuzzParts(const uint8_t* data, size_t size);

} // namespace testsupport
