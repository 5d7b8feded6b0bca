// Reads arbitrary bytes as a settings file. A settings file changes the fields' defaults,
// so what one input configures stays for the next: later inputs meet a model that
// earlier ones changed, as a client meets the file it was given.
#include "model/App.h"
#include "model/ConfigFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString error = ConfigFile::fromBytes(QStringLiteral("fuzz.conf"),
        QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    // Whatever a file is accepted with leaves the checked settings in their ranges.
    if (error.isEmpty() && (App::fps < 1 || App::fps > 60 || App::handtime < 1))
        __builtin_trap();
    return 0;
}
