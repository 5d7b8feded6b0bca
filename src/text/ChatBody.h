#pragma once

#include "text/SpriteEntry.h"

#include <QList>
#include <QString>

#include <optional>

// The rich text of one chat message as it travels between the clients of a room: an
// `rtf` document holding the text (as P/FONT markup in `htmlText`, or bare in `text`)
// and the inline sprites with their positions, URI-encoded into the record's `message`.
struct ChatBody {
    // Peers cannot make one body lay out more pictures than this.
    static constexpr int kMaxSprites = 256;

    enum class Layout {
        Indented, // one element per line, as the rich text field exports
        OneLine, // no line feeds or indentation, as the chat bar writes by hand
    };

    std::optional<QString> htmlText;
    std::optional<QString> text;
    QList<SpriteEntry> sprites;

    // The body the chat bar sends for what the user typed: one left-aligned paragraph
    // in the chat face, the typed text shown exactly as typed, no sprites.
    static ChatBody fromTypedText(const QString& typed);
    // Null when the text is not a readable body (malformed XML, a DTD).
    static std::optional<ChatBody> fromDocument(const QString& document);
    // Null when the encoding or the document cannot be read.
    static std::optional<ChatBody> fromMessage(const QString& message);

    QString toDocument(Layout layout = Layout::Indented) const;
    QString toMessage(Layout layout = Layout::Indented) const;

    // The text a field appends: the html text followed by the plain text.
    QString content() const;
    // Moves every placed sprite by `delta` positions; unplaced ones stay at the end.
    void raiseIndices(int delta);

    bool operator==(const ChatBody&) const = default;
};
