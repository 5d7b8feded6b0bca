/*
 * Maps a command to and from a flat run of AMF0 values in the fixed order name, transaction id,
 * command object, arguments.
 */
#include "RtmpCommand.h"

#include "Amf0Reader.h"
#include "Amf0Writer.h"

std::optional<RtmpCommand> RtmpCommand::decode(QByteArrayView payload)
{
    std::optional<QList<Amf0Value>> values = Amf0Reader::readAll(payload);
    if (!values || values->size() < 2 || values->at(0).type() != Amf0Value::Type::String
        || values->at(1).type() != Amf0Value::Type::Number)
        return std::nullopt;
    RtmpCommand command;
    command.name = values->at(0).toString();
    command.transactionId = values->at(1).toNumber();
    // With only two values the command object keeps its default of null, and mid(3) below gives an
    // empty list.
    if (values->size() > 2)
        command.commandObject = values->at(2);
    command.arguments = values->mid(3);
    return command;
}

QByteArray RtmpCommand::encode() const
{
    return Amf0Writer::encode(QList<Amf0Value> { Amf0Value::string(name),
                                  Amf0Value::number(transactionId), commandObject }
        + arguments);
}
