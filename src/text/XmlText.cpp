/*
 * Prepares strings for XML: escapes them, drops characters that XML cannot hold and trims XML
 * white space. Both public escapers run the same loop and differ only in a flag. Escaping drops
 * nothing, so dropUnrepresentable has to be applied separately.
 */
#include "text/XmlText.h"

namespace XmlText {
namespace {

bool isXmlSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Not idempotent: the ampersand of an entity already in the text is escaped again, so a text must
// pass through once only.
QString escape(const QString& text, bool attribute)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += attribute ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        case u'\t':
            out += attribute ? QLatin1String("&#9;") : QLatin1String("\t");
            break;
        case u'\n':
            out += attribute ? QLatin1String("&#10;") : QLatin1String("\n");
            break;
        case u'\r':
            // Written as a reference in character data too, because an XML parser turns a literal
            // carriage return into a line feed.
            out += QLatin1String("&#13;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

QString escapeText(const QString& text)
{
    return escape(text, false);
}

QString escapeAttribute(const QString& value)
{
    return escape(value, true);
}

QString dropUnrepresentable(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                out += c;
                // Steps over the low half, which the next round would otherwise drop as unpaired.
                out += text.at(++i);
            }
            continue;
        }
        if (c.isLowSurrogate() || c == QChar(0xFFFE) || c == QChar(0xFFFF))
            continue;
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            continue;
        out += c;
    }
    return out;
}

QString trimmed(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // A text of white space only is used up here, leaving the second loop nothing to do.
    while (begin < end && isXmlSpace(text.at(begin)))
        ++begin;
    while (end > begin && isXmlSpace(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace XmlText
