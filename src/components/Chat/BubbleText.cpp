/*
 * Builds a bubble's text in one pass: decode the name, parse the body, compose the header, then
 * put it in front. Both steps that can fail come first.
 */
#include "components/Chat/BubbleText.h"

#include "text/Markup.h"
#include "util/JsonText.h"
#include "util/UriCode.h"

namespace {

const QString nameColour = QStringLiteral("#2178B9");
const QString timeColour = QStringLiteral("#A6A6A6");
const QString headerSize = QStringLiteral("12");
const QString separator = QStringLiteral(" :  ");

QString run(const QString& colour, const QString& text)
{
    // Escaping keeps a name holding < from being read as a tag.
    return QStringLiteral("<font color=\"%1\" size=\"%2\">").arg(colour, headerSize)
        + Markup::escape(text) + QStringLiteral("</font>");
}

} // namespace

std::optional<BubbleText> BubbleText::fromRecord(const QJsonObject& record, Side side)
{
    const std::optional<QString> name
        = UriCode::decodeURI(JsonText::toText(record.value(QLatin1String("username"))));
    if (!name)
        return std::nullopt;
    std::optional<ChatBody> body
        = ChatBody::fromMessage(JsonText::toText(record.value(QLatin1String("message"))));
    if (!body)
        return std::nullopt;

    BubbleText out;
    // A name of 65 characters becomes its first 63 and an ellipsis, 64 in all.
    out.name
        = name->size() > kMaxNameLength ? name->left(kMaxNameLength - 1) + QChar(0x2026) : *name;
    const QString date = JsonText::toText(record.value(QLatin1String("date")));
    out.time = date.section(u' ', 1, 1);
    const QString timePart = (side == Side::Own ? QStringLiteral(" ") : QString()) + out.time;
    out.header = out.name + timePart + separator;
    out.body = std::move(*body);
    if (out.body.htmlText)
        out.body.htmlText = run(nameColour, out.name) + run(timeColour, timePart + separator)
            + *out.body.htmlText;
    // The header's length must equal the visible characters of the two runs. "Ann" at "10:20" from
    // others gives 3 + 5 + 4 = 12.
    out.body.raiseIndices(int(out.header.size()));
    return out;
}
