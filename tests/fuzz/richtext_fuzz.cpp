// Reads arbitrary bytes as a chat message into a display field, the way a bubble does,
// lays it out and draws its sprites; whatever the field then exports within the chat
// body bound must read again.
#include "support/FuzzApplication.h"

#include "text/ChatBody.h"
#include "text/Parlevox.h"
#include "text/SpriteRenderer.h"
#include "util/Settings.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    testsupport::startFuzzApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    std::optional<ChatBody> body = ChatBody::fromMessage(input);
    if (!body)
        body = ChatBody::fromDocument(input);
    if (!body)
        return 0;
    Parlevox field;
    field.html = true;
    field.autoScroll = true;
    field.setSize(200, 8);
    field.importXML(*body);
    field.spriteRenderer().draw();
    if (field.numSprites() > ChatBody::kMaxSprites)
        std::abort();
    // Every reader refuses a body beyond the chat body bound, this one's own too.
    const QString exported = field.exportXML().toMessage();
    if (exported.size() <= Settings::chatBodyLimit.get() && !ChatBody::fromMessage(exported))
        std::abort();
    return 0;
}
