#pragma once

#include "text/ChatBody.h"

// Reads an `rtf` document. Unknown elements and attributes are skipped; a document
// that is not well-formed, or that declares a DTD or entities, is not read at all.
class ChatBodyReader {
public:
    static std::optional<ChatBody> read(const QString& document);
};
