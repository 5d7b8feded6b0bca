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
    // What was taken is handed on again as it was taken.
    if (InstanceMessage::decode(InstanceMessage::encode(*arguments)) != arguments)
        __builtin_trap();
    return 0;
}
