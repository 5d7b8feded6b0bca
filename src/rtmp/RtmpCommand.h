#pragma once

#include "Amf0Value.h"

#include <QByteArrayView>
#include <QList>
#include <optional>

// An AMF0 command message: its name, transaction id, command object (null for most) and
// the arguments after it.
struct RtmpCommand {
    QString name;
    double transactionId = 0;
    Amf0Value commandObject = Amf0Value::null();
    QList<Amf0Value> arguments;

    // None when the payload is not AMF0 or lacks the name and transaction id.
    static std::optional<RtmpCommand> decode(QByteArrayView payload);
    QByteArray encode() const;

    // The argument at the index, or undefined when there is none.
    Amf0Value argument(qsizetype index) const { return arguments.value(index); }
};
