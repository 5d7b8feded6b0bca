#include "text/MarkupReader.h"

#include "text/LayoutLimit.h"

#include <QColor>
#include <QHash>
#include <QTextCursor>

#include <cmath>
#include <vector>

namespace {

// Deeper nesting is read as if the extra tags were not there.
constexpr size_t kMaxDepth = 64;
// Longer runs between "<" and ">" are text, which keeps reading linear.
constexpr qsizetype kMaxTagLength = 1024;
// The longest entity read, "&" and ";" included; the search for its ";" goes no
// further, so that a text of many "&" is read in linear time.
constexpr qsizetype kMaxEntityLength = 11;

struct Tag {
    QString name; // upper case, without "/"
    bool closing = false;
    QHash<QString, QString> attributes; // names upper case, values decoded
};

// Index of the ";" that ends an entity starting at `start`, or -1.
qsizetype entityEnd(QStringView text, qsizetype start)
{
    // The window is cut at the end of the text, so a late "&" cannot read past it. The longest
    // valid code point, "&#x10FFFF;", takes 10 characters and fits.
    const qsizetype end
        = text.sliced(start, qMin(kMaxEntityLength, text.size() - start)).indexOf(u';');
    return end < 0 ? -1 : start + end;
}

// Decodes in a single pass and does not read its own output again: "&amp;lt;" becomes "&lt;", not
// "<".
QString decodeEntities(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const qsizetype end = c == u'&' ? entityEnd(text, i) : -1;
        if (end < 0) {
            out += c;
            continue;
        }
        const QStringView name = text.sliced(i + 1, end - i - 1);
        // Zero means "not recognised"; the numeric branch refuses the value 0, so the two cannot
        // be confused.
        char32_t code = 0;
        if (name == u"amp")
            code = '&';
        else if (name == u"lt")
            code = '<';
        else if (name == u"gt")
            code = '>';
        else if (name == u"quot")
            code = '"';
        else if (name == u"apos")
            code = '\'';
        else if (name == u"nbsp")
            code = 0xA0;
        else if (name.startsWith(u'#')) {
            bool ok = false;
            const bool hex = name.size() > 1 && (name.at(1) == u'x' || name.at(1) == u'X');
            // For "&#x41;" the name is "#x41"; skipping two characters leaves "41", read in base
            // 16 as 65, the letter A. A bare "#" leaves nothing to read and fails.
            const uint value = name.sliced(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            if (ok && value > 0 && value <= 0x10FFFF && !QChar::isSurrogate(value))
                code = value;
        }
        if (code == 0) {
            // An unknown entity is kept as typed: the "&" goes out here and the following
            // characters are read as ordinary text.
            out += c;
            continue;
        }
        out += QString::fromUcs4(&code, 1);
        i = end;
    }
    return out;
}

// Parses the inside of "<...>"; false when it is not a tag at all.
bool parseTag(QStringView inside, Tag& tag)
{
    qsizetype i = 0;
    if (i < inside.size() && inside.at(i) == u'/') {
        tag.closing = true;
        ++i;
    }
    const qsizetype nameStart = i;
    while (i < inside.size() && (inside.at(i).isLetterOrNumber() || inside.at(i) == u'_'))
        ++i;
    // A name must begin with a letter, so "<3" remains text.
    if (i == nameStart || !inside.at(nameStart).isLetter())
        return false;
    tag.name = inside.sliced(nameStart, i - nameStart).toString().toUpper();
    while (i < inside.size()) {
        while (i < inside.size() && (inside.at(i).isSpace() || inside.at(i) == u'/'))
            ++i;
        const qsizetype attrStart = i;
        while (i < inside.size() && !inside.at(i).isSpace() && inside.at(i) != u'='
            && inside.at(i) != u'/')
            ++i;
        // No name could be read, either at the end or at a stray "="; stopping here keeps the loop
        // from standing still, and attributes read so far are kept.
        if (i == attrStart)
            break;
        const QString attr = inside.sliced(attrStart, i - attrStart).toString().toUpper();
        while (i < inside.size() && inside.at(i).isSpace())
            ++i;
        QString value;
        if (i < inside.size() && inside.at(i) == u'=') {
            ++i;
            while (i < inside.size() && inside.at(i).isSpace())
                ++i;
            if (i < inside.size() && (inside.at(i) == u'"' || inside.at(i) == u'\'')) {
                const QChar quote = inside.at(i++);
                // A value whose closing quote is missing runs to the end of the tag.
                qsizetype end = inside.indexOf(quote, i);
                if (end < 0)
                    end = inside.size();
                value = decodeEntities(inside.sliced(i, end - i));
                i = qMin(end + 1, inside.size());
            } else {
                const qsizetype valueStart = i;
                while (i < inside.size() && !inside.at(i).isSpace())
                    ++i;
                value = decodeEntities(inside.sliced(valueStart, i - valueStart));
            }
        }
        // Inserting replaces an earlier value, so the last of several attributes with the same
        // name counts.
        tag.attributes.insert(attr, value);
    }
    return true;
}

// Index of the '>' that ends a tag starting at `start`, honouring quoted values.
qsizetype tagEnd(const QString& markup, qsizetype start)
{
    QChar quote;
    const qsizetype limit = qMin(markup.size(), start + kMaxTagLength);
    for (qsizetype i = start + 1; i < limit; ++i) {
        const QChar c = markup.at(i);
        // Inside quotes a ">" does not end the tag, so FACE="a>b" is read whole.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return i;
        } else if (c == u'<') {
            // A second "<" before any ">" shows that the first one was plain text: in "a < b <P>"
            // the search gives up there and the P tag is still found later.
            return -1;
        }
    }
    return -1;
}

// Changes just the properties whose attributes are present and readable; the rest keep the values
// inherited from the enclosing tag.
void applyFont(const Tag& tag, QTextCharFormat& format)
{
    const QString face = tag.attributes.value(QStringLiteral("FACE"));
    if (!face.isEmpty())
        format.setFontFamilies({ face });
    bool ok = false;
    const double size = tag.attributes.value(QStringLiteral("SIZE")).toDouble(&ok);
    // Conversion also accepts "nan" and "inf", which must not reach the rounding. Finite sizes are
    // clamped to the allowed range, then rounded to whole pixels.
    if (ok && std::isfinite(size))
        format.setProperty(QTextFormat::FontPixelSize,
            qRound(qBound(MarkupReader::kMinFontSize, size, MarkupReader::kMaxFontSize)));
    const QString colour = tag.attributes.value(QStringLiteral("COLOR"));
    // Accepts the "#RRGGBB" form; colour names and other lengths leave the inherited colour.
    if (colour.size() == 7 && colour.startsWith(u'#')) {
        const QColor parsed = QColor::fromString(colour);
        if (parsed.isValid())
            format.setForeground(parsed);
    }
    const double spacing = tag.attributes.value(QStringLiteral("LETTERSPACING")).toDouble(&ok);
    if (ok && std::isfinite(spacing)) {
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        format.setFontLetterSpacing(
            qBound(MarkupReader::kMinLetterSpacing, spacing, MarkupReader::kMaxLetterSpacing));
    }
    const QString kerning = tag.attributes.value(QStringLiteral("KERNING"));
    if (!kerning.isEmpty())
        format.setFontKerning(kerning != QLatin1String("0"));
}

Qt::Alignment alignment(const QString& align)
{
    const QString upper = align.toUpper();
    if (upper == QLatin1String("CENTER"))
        return Qt::AlignHCenter;
    if (upper == QLatin1String("RIGHT"))
        return Qt::AlignRight;
    if (upper == QLatin1String("JUSTIFY"))
        return Qt::AlignJustify;
    return Qt::AlignLeft;
}

} // namespace

void MarkupReader::insert(
    QTextCursor& cursor, const QString& markup, const QTextCharFormat& base, LayoutLimit& limit)
{
    std::vector<std::pair<QString, QTextCharFormat>> open;
    auto current
        = [&]() -> const QTextCharFormat& { return open.empty() ? base : open.back().second; };
    QString pending;
    auto flush = [&] {
        if (!pending.isEmpty())
            cursor.insertText(limit.take(pending), current());
        pending.clear();
    };

    qsizetype textStart = 0;
    qsizetype i = 0;
    while (i < markup.size()) {
        const qsizetype end = markup.at(i) == u'<' ? tagEnd(markup, i) : -1;
        Tag tag;
        if (end < 0 || !parseTag(QStringView(markup).sliced(i + 1, end - i - 1), tag)) {
            ++i;
            continue;
        }
        pending += decodeEntities(QStringView(markup).sliced(textStart, i - textStart));
        i = end + 1;
        textStart = i;
        const bool known = tag.name == u"P" || tag.name == u"FONT" || tag.name == u"B"
            || tag.name == u"I" || tag.name == u"U";
        if (!known)
            continue;
        flush();
        if (tag.closing) {
            for (size_t k = open.size(); k-- > 0;) {
                if (open[k].first == tag.name) {
                    open.resize(k);
                    break;
                }
            }
            continue;
        }
        QTextCharFormat format = current();
        if (tag.name == u"P") {
            QTextBlockFormat block;
            block.setAlignment(alignment(tag.attributes.value(QStringLiteral("ALIGN"))));
            bool blank = false;
            if (limit.takeBreak(blank))
                cursor.insertBlock(block, format);
            else if (blank)
                cursor.insertText(QStringLiteral(" "), format);
        } else if (tag.name == u"FONT") {
            applyFont(tag, format);
        } else if (tag.name == u"B") {
            format.setFontWeight(QFont::Bold);
        } else if (tag.name == u"I") {
            format.setFontItalic(true);
        } else {
            format.setFontUnderline(true);
        }
        if (open.size() < kMaxDepth)
            open.emplace_back(tag.name, format);
    }
    pending += decodeEntities(QStringView(markup).sliced(textStart));
    flush();
}
