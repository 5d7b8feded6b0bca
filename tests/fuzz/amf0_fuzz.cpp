#include "rtmp/Amf0Reader.h"
#include "rtmp/Amf0Writer.h"

#include <cstddef>
#include <cstdint>

namespace {

// Whether a property name somewhere in the value is too long for AMF0's 16-bit length
// once written as UTF-8 (a decoded invalid byte becomes a three-byte character).
bool hasLongName(const Amf0Value& value)
{
    for (const Amf0Property& property : value.properties()) {
        if (property.name.toUtf8().size() > 0xFFFF || hasLongName(property.value))
            return true;
    }
    for (const Amf0Value& element : value.elements()) {
        if (hasLongName(element))
            return true;
    }
    return false;
}

} // namespace

// Whatever decodes must encode and decode again to the same values; a name too long to
// write is cut once, so the second round trip gives the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<QList<Amf0Value>> values
        = Amf0Reader::readAll(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!values)
        return 0;
    const QByteArray once = Amf0Writer::encode(*values);
    const std::optional<QList<Amf0Value>> again = Amf0Reader::readAll(once);
    if (!again || again->size() != values->size() || Amf0Writer::encode(*again) != once)
        __builtin_trap();
    for (qsizetype i = 0; i < values->size(); ++i) {
        if (!hasLongName(values->at(i)) && !(again->at(i) == values->at(i)))
            __builtin_trap();
    }
    return 0;
}
