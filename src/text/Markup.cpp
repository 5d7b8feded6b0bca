/*
 * Replaces the characters that would start a tag or an entity, and ">", in one pass. Quotes stay,
 * so the result suits element text, not quoted attribute values.
 */
#include "text/Markup.h"

namespace Markup {

QString escape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'&')
            out += QLatin1String("&amp;");
        else if (c == u'<')
            out += QLatin1String("&lt;");
        else if (c == u'>')
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out;
}

} // namespace Markup
