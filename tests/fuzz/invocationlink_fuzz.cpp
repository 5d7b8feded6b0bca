// Invocation links as a second start or the desktop hands them over: the input is the
// command line's arguments, separated by NUL bytes.
#include "app/InvocationLink.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList arguments;
    for (const QByteArray& argument : input.split('\0'))
        arguments.append(QString::fromUtf8(argument));
    const QString link = InvocationLink::linkText(arguments);
    if (link.contains(QLatin1Char(',')))
        __builtin_trap();
    if (InvocationLink::kind(link) == InvocationLink::Kind::Enter)
        InvocationLink::parse(link);
    return 0;
}
