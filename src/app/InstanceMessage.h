#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include <optional>

// What a second start hands to the running client: a header, then its invocation
// arguments, each as UTF-8 ended by a NUL byte (no argument of a command line holds one).
// The header tells an empty list from a start that only looked whether a client runs.
// Bounded, since whoever reaches the channel decides what arrives.
class InstanceMessage {
public:
    static constexpr qsizetype MaxSize = 64 * 1024;
    static constexpr qsizetype MaxArguments = 64;

    // Empty for arguments beyond the bounds, which no running client would take.
    static QByteArray encode(const QStringList& arguments);
    // None for bytes beyond the bounds, without the header or not ended by a NUL.
    static std::optional<QStringList> decode(QByteArrayView message);
};
