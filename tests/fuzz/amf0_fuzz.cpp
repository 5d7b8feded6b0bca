#include "rtmp/Amf0Reader.h"
#include "rtmp/Amf0Writer.h"

#include <cstddef>
#include <cstdint>

// Whatever decodes must encode and decode again to the same values.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<QList<Amf0Value>> values
        = Amf0Reader::readAll(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!values)
        return 0;
    const std::optional<QList<Amf0Value>> again = Amf0Reader::readAll(Amf0Writer::encode(*values));
    if (!again || again->size() != values->size())
        __builtin_trap();
    for (qsizetype i = 0; i < values->size(); ++i) {
        if (!(again->at(i) == values->at(i)))
            __builtin_trap();
    }
    return 0;
}
