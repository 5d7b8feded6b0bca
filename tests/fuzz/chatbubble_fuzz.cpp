// Reads arbitrary bytes as a chat record the way the chat panel receives one, builds
// both bubbles for it and renders their text as the bubble's delayed render does; a
// bubble never holds more sprites than a body may carry, and its header never grows with
// a peer's name. The events each input leaves (the bubbles' timers, deferred deletes)
// are processed before the next.
#include "support/FuzzApplication.h"

#include "components/Chat/BubbleText.h"
#include "components/Chat/MessageLeft.h"
#include "components/Chat/MessageRight.h"
#include "text/Parlevox.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    testsupport::startFuzzApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QJsonDocument document
        = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!document.isObject())
        return 0;
    const QJsonObject record = document.object();
    for (const auto side : { BubbleText::Side::Others, BubbleText::Side::Own }) {
        if (const auto text = BubbleText::fromRecord(record, side)) {
            if (text->name.size() > BubbleText::kMaxNameLength
                || text->header.size()
                    != text->name.size() + text->time.size() + 4
                        + (side == BubbleText::Side::Own ? 1 : 0))
                std::abort();
        }
    }
    {
        MessageLeft left(record, nullptr);
        MessageRight right(record, nullptr);
        for (ChatBubble* bubble :
            { static_cast<ChatBubble*>(&left), static_cast<ChatBubble*>(&right) }) {
            bubble->resize(300, bubble->height());
            bubble->addParlevox();
            if (Parlevox* field = bubble->rtf()) {
                // What the bubble's render delay would run; waiting for it costs more than
                // the input.
                field->startrender();
                if (field->numSprites() > ChatBody::kMaxSprites)
                    std::abort();
            }
        }
        QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return 0;
}
