#include "text/ChatBody.h"

#include "text/ChatBodyReader.h"
#include "text/Markup.h"
#include "text/XmlText.h"
#include "util/Settings.h"
#include "util/UriCode.h"

ChatBody ChatBody::fromTypedText(const QString& typed)
{
    ChatBody body;
    body.htmlText = QStringLiteral("<P ALIGN=\"LEFT\"><FONT FACE=\"宋体\" SIZE=\"12\" "
                                   "COLOR=\"#666666\" LETTERSPACING=\"0\" KERNING=\"0\">")
        + Markup::escape(typed) + QStringLiteral("</FONT></P>");
    return body;
}

std::optional<ChatBody> ChatBody::fromDocument(const QString& document)
{
    return ChatBodyReader::read(document);
}

std::optional<ChatBody> ChatBody::fromMessage(const QString& message)
{
    // The bound holds for the body as it travels: decoding and reading cost per
    // character, and a peer's megabyte would hold the event thread for many frames.
    if (message.size() > Settings::chatBodyLimit.get())
        return std::nullopt;
    const std::optional<QString> document = UriCode::decodeURI(message);
    if (!document)
        return std::nullopt;
    return fromDocument(*document);
}

QString ChatBody::toDocument(Layout layout) const
{
    const bool indented = layout == Layout::Indented;
    const QString lineBreak = indented ? QStringLiteral("\n") : QString();
    const QString child = indented ? QStringLiteral("  ") : QString();
    const QString grandchild = indented ? QStringLiteral("    ") : QString();

    auto textElement = [&](const QString& name, const QString& content) {
        const QString data
            = XmlText::escapeText(XmlText::trimmed(XmlText::dropUnrepresentable(content)));
        // Content that is empty after cleaning and trimming still writes an element, while an
        // unset field writes none, so a reader can tell the two apart.
        if (data.isEmpty())
            return lineBreak + child + QLatin1Char('<') + name + QStringLiteral("/>");
        return lineBreak + child + QLatin1Char('<') + name + QLatin1Char('>') + data
            + QStringLiteral("</") + name + QLatin1Char('>');
    };

    QString out = QStringLiteral("<rtf>");
    if (htmlText)
        out += textElement(QStringLiteral("htmlText"), *htmlText);
    if (text)
        out += textElement(QStringLiteral("text"), *text);
    if (sprites.isEmpty()) {
        out += lineBreak + child + QStringLiteral("<sprites/>");
    } else {
        out += lineBreak + child + QStringLiteral("<sprites>");
        for (const SpriteEntry& sprite : sprites) {
            out += lineBreak + grandchild + QStringLiteral("<sprite src=\"")
                + XmlText::escapeAttribute(XmlText::dropUnrepresentable(sprite.src))
                + QLatin1Char('"');
            if (sprite.index)
                out += QStringLiteral(" index=\"") + QString::number(*sprite.index)
                    + QLatin1Char('"');
            out += QStringLiteral("/>");
        }
        out += lineBreak + child + QStringLiteral("</sprites>");
    }
    out += lineBreak + QStringLiteral("</rtf>");
    return out;
}

QString ChatBody::toMessage(Layout layout) const
{
    return UriCode::encodeURI(toDocument(layout));
}

QString ChatBody::content() const
{
    return htmlText.value_or(QString()) + text.value_or(QString());
}

void ChatBody::raiseIndices(int delta)
{
    for (SpriteEntry& sprite : sprites) {
        // Indices that come from ChatBodyReader stop at half the int range, which leaves room to
        // add a position of like size without overflow.
        if (sprite.index)
            *sprite.index += delta;
    }
}
