#include "text/ChatBodyReader.h"

#include "text/XmlText.h"
#include "util/Settings.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <limits>

namespace {

// A peer's index: a whole number, 0 when it is missing or not one. A negative index,
// or one too large to be a position, counts as beyond the text.
std::optional<int> readIndex(const QXmlStreamAttributes& attributes)
{
    bool ok = false;
    const QString written = XmlText::trimmed(attributes.value(QLatin1String("index")).toString());
    const qlonglong value = written.toLongLong(&ok);
    if (!ok) {
        // Digits too many for any number saturate: beyond the text, like a negative one.
        static const QRegularExpression tooLong(QStringLiteral("^[+-]?[0-9]+$"));
        return tooLong.match(written).hasMatch() ? std::nullopt : std::optional<int>(0);
    }
    if (value < 0 || value > std::numeric_limits<int>::max() / 2)
        return std::nullopt;
    return int(value);
}

} // namespace

std::optional<ChatBody> ChatBodyReader::read(const QString& document)
{
    // Peers' bodies beyond the bound are refused before anything reads them.
    if (document.size() > Settings::chatBodyLimit.get())
        return std::nullopt;
    // Making a reader costs more than reading a short body with it, and a class reads
    // one body per message.
    thread_local QXmlStreamReader xml;
    xml.clear();
    xml.addData(document);
    ChatBody body;
    int depth = 0;
    bool inSprites = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            // Entities are never expanded: a body that declares any is refused.
            return std::nullopt;
        case QXmlStreamReader::StartElement: {
            ++depth;
            const QStringView name = xml.name();
            if (depth == 2 && (name == u"htmlText" || name == u"text")) {
                std::optional<QString>& slot = name == u"htmlText" ? body.htmlText : body.text;
                const QString data
                    = XmlText::trimmed(xml.readElementText(QXmlStreamReader::IncludeChildElements));
                if (!slot)
                    slot = data;
                --depth;
            } else if (depth == 2 && name == u"sprites") {
                inSprites = true;
            } else if (depth == 3 && inSprites && name == u"sprite"
                && body.sprites.size() < ChatBody::kMaxSprites) {
                const QXmlStreamAttributes attributes = xml.attributes();
                body.sprites.append(
                    { attributes.value(QLatin1String("src")).toString(), readIndex(attributes) });
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            if (depth == 2)
                inSprites = false;
            --depth;
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        return std::nullopt;
    return body;
}
