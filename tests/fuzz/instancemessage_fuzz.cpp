// What reaches the running client from whoever connects to its instance channel.
#include "app/InstanceMessage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<QStringList> arguments = InstanceMessage::decode(
        QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!arguments)
        return 0;
    if (arguments->size() > InstanceMessage::MaxArguments)
        __builtin_trap();
    const QByteArray message(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray again = InstanceMessage::encode(*arguments);
    // Well-formed UTF-8 is handed on again byte for byte. Malformed bytes were read as
    // replacement characters, which take up to three bytes each written again: that may
    // pass the size bound, and then nothing is handed on.
    const bool wellFormed = QString::fromUtf8(message).toUtf8() == message;
    if (wellFormed && again != message)
        __builtin_trap();
    if (!again.isEmpty() && InstanceMessage::decode(again) != arguments)
        __builtin_trap();
    return 0;
}
