// Reads arbitrary bytes as a chat record the way the chat panel receives one, and builds
// both bubbles for it; a bubble never holds more sprites than a body may carry, and its
// header never grows with a peer's name.
#include "components/Chat/BubbleText.h"
#include "components/Chat/MessageLeft.h"
#include "components/Chat/MessageRight.h"
#include "text/Parlevox.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: tearing the application down at exit races the platform's own
    // clean-up, and the process ends right after.
    new QApplication(*argc, *argv);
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
    MessageLeft left(record, nullptr);
    MessageRight right(record, nullptr);
    for (ChatBubble* bubble :
        { static_cast<ChatBubble*>(&left), static_cast<ChatBubble*>(&right) }) {
        bubble->resize(300, bubble->height());
        bubble->addParlevox();
        if (bubble->rtf() && bubble->rtf()->numSprites() > ChatBody::kMaxSprites)
            std::abort();
    }
    return 0;
}
