/*
 * Turns a document into markup by walking its blocks in order and, within each block, its
 * fragments, which Qt splits wherever the character format changes. Each FONT tag states all its
 * attributes, filled from the document's default font or with black where the run's own format is
 * silent, so a run can be read without its neighbours.
 */
#include "text/MarkupWriter.h"

#include "text/Markup.h"
#include "text/XmlText.h"

#include <QTextBlock>
#include <QTextDocument>

namespace {

QString alignment(Qt::Alignment align)
{
    if (align & Qt::AlignHCenter)
        return QStringLiteral("CENTER");
    if (align & Qt::AlignRight)
        return QStringLiteral("RIGHT");
    if (align & Qt::AlignJustify)
        return QStringLiteral("JUSTIFY");
    return QStringLiteral("LEFT");
}

QString run(const QTextCharFormat& format, const QString& text, const QFont& fallback)
{
    const QStringList families = format.fontFamilies().toStringList();
    const QString face = families.isEmpty() ? fallback.family() : families.first();
    // An explicit pixel size wins over a point size, and the default font's pixel size serves when
    // neither is set. Point sizes are rounded to whole numbers, so 10.4 is written as 10.
    int size = fallback.pixelSize();
    if (format.hasProperty(QTextFormat::FontPixelSize))
        size = format.intProperty(QTextFormat::FontPixelSize);
    else if (format.fontPointSize() > 0)
        size = qRound(format.fontPointSize());
    const QColor color = format.foreground().style() == Qt::NoBrush ? QColor(Qt::black)
                                                                    : format.foreground().color();
    QString out = QStringLiteral("<FONT FACE=\"") + XmlText::escapeAttribute(face)
        + QStringLiteral("\" SIZE=\"") + QString::number(size) + QStringLiteral("\" COLOR=\"")
        + color.name(QColor::HexRgb).toUpper() + QStringLiteral("\" LETTERSPACING=\"")
        + QString::number(format.fontLetterSpacing()) + QStringLiteral("\" KERNING=\"")
        + (format.fontKerning() ? QLatin1Char('1') : QLatin1Char('0')) + QStringLiteral("\">");
    QString open;
    QString close;
    if (format.fontWeight() >= QFont::Bold) {
        open += QStringLiteral("<B>");
        // Closing tags are prepended so that they mirror the opening ones: bold italic text
        // becomes <B><I>text</I></B>.
        close.prepend(QStringLiteral("</B>"));
    }
    if (format.fontItalic()) {
        open += QStringLiteral("<I>");
        close.prepend(QStringLiteral("</I>"));
    }
    if (format.fontUnderline()) {
        open += QStringLiteral("<U>");
        close.prepend(QStringLiteral("</U>"));
    }
    return out + open + Markup::escape(text) + close + QStringLiteral("</FONT>");
}

} // namespace

QString MarkupWriter::write(const QTextDocument& document)
{
    QString out;
    const QFont fallback = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A block's length counts its separator, so a paragraph without characters has length 1.
        const bool empty = block.length() <= 1;
        if (empty && !block.next().isValid())
            break;
        out += QStringLiteral("<P ALIGN=\"") + alignment(block.blockFormat().alignment())
            + QStringLiteral("\">");
        // An empty paragraph between others has no fragments. The run without text carries its
        // font, which would otherwise be lost.
        if (empty)
            out += run(block.charFormat(), QString(), fallback);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            out += run(fragment.charFormat(), fragment.text(), fallback);
        }
        out += QStringLiteral("</P>");
    }
    return out;
}
