#pragma once

#include "text/ChatBody.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// What a chat bubble shows of one chat record: the header (sender's name and time)
// put in front of the body's html text, and the body's sprite indices raised by the
// header's length so that they still count from the start of the message.
class BubbleText {
public:
    enum class Side {
        Others, // MessageLeft: name, time, " :  "
        Own, // MessageRight: name, a blank, time, " :  "
    };

    // Longer names are cut here: a header is one line, and a peer's name must not make
    // one bubble lay out a whole book.
    static constexpr int kMaxNameLength = 64;
    // A time is a few characters ("23:59:59"); more is cut, so that a peer's `date`
    // cannot make a header that lays out for longer than a frame.
    static constexpr int kMaxTimeLength = 16;

    // Null when `message` or `username` is not valid percent-encoding or the body is no
    // readable document.
    static std::optional<BubbleText> fromRecord(const QJsonObject& record, Side side);

    QString name; // as shown (cut to kMaxNameLength)
    QString time; // the part of `date` after its first blank (cut to kMaxTimeLength)
    QString header; // the header as plain text
    ChatBody body; // header markup in front, indices raised by header.size()
};
