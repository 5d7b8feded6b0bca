#include "components/Chat/BubbleText.h"

#include "text/Markup.h"
#include "util/JsonText.h"
#include "util/UriCode.h"
#include "util/WholeCharacters.h"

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

// The second of the blank-separated parts of `date`. A peer's date can be a megabyte:
// only what a time can need is looked at.
QString timeOf(const QString& date)
{
    const qsizetype blank = date.indexOf(u' ');
    if (blank < 0)
        return {};
    const QStringView rest = QStringView(date).sliced(blank + 1);
    const qsizetype end = rest.indexOf(u' ');
    return rest
        .first(std::min(end < 0 ? rest.size() : end, qsizetype(BubbleText::kMaxTimeLength + 1)))
        .toString();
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
    out.name = name->size() > kMaxNameLength
        ? WholeCharacters::cut(*name, kMaxNameLength - 1) + QChar(0x2026)
        : *name;
    out.time = WholeCharacters::cut(
        timeOf(JsonText::toText(record.value(QLatin1String("date")))), kMaxTimeLength);
    const QString timePart = (side == Side::Own ? QStringLiteral(" ") : QString()) + out.time;
    out.header = out.name + timePart + separator;
    out.body = std::move(*body);
    if (out.body.htmlText)
        out.body.htmlText = run(nameColour, out.name) + run(timeColour, timePart + separator)
            + *out.body.htmlText;
    out.body.raiseIndices(int(out.header.size()));
    return out;
}
