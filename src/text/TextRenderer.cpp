#include "text/TextRenderer.h"

#include "text/LayoutLimit.h"
#include "text/MarkupReader.h"
#include "text/MarkupWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

namespace {

constexpr qreal kDocumentMargin = 2;
// Above this many stored formats, clear() gives up emptying the text in place.
constexpr int kFormatsKept = 256;

// Sets each property explicitly, so that a partial format merged over it still yields a complete
// one.
QTextCharFormat builtInDefault()
{
    QTextCharFormat format;
    format.setFontFamilies({ QStringLiteral("Arial") });
    format.setProperty(QTextFormat::FontPixelSize, 12);
    format.setForeground(QColor(Qt::black));
    format.setFontWeight(QFont::Normal);
    format.setFontItalic(false);
    format.setFontUnderline(false);
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    format.setFontLetterSpacing(0);
    return format;
}

} // namespace

// Marks an edit as the program's own, so it is not taken for the user's.
class TextRenderer::ProgramEdit {
public:
    explicit ProgramEdit(TextRenderer& renderer)
        : m_renderer(renderer)
    {
        // A counter rather than a flag, because these guards nest: one inside a Batch must not end
        // the Batch's protection.
        ++m_renderer.m_programEdits;
    }
    ~ProgramEdit()
    {
        --m_renderer.m_programEdits;
        m_renderer.recordLength();
    }
    ProgramEdit(const ProgramEdit&) = delete;
    ProgramEdit& operator=(const ProgramEdit&) = delete;

private:
    TextRenderer& m_renderer;
};

TextRenderer::Batch::Batch(TextRenderer& renderer)
    : m_renderer(renderer)
    , m_cursor(renderer.document())
{
    // Raised before the edit block opens and lowered only after it closes, so the change signal
    // sent at the close is still ignored by onContentsChange.
    ++m_renderer.m_programEdits;
    m_cursor.beginEditBlock();
}

TextRenderer::Batch::~Batch()
{
    // The engine reports the batch's changes here, while they still count as ours.
    m_cursor.endEditBlock();
    --m_renderer.m_programEdits;
    m_renderer.recordLength();
}

TextRenderer::TextRenderer(QWidget* parent)
    : QTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    document()->setDocumentMargin(kDocumentMargin);
    setDefaultTextFormat(QTextCharFormat());
    // Needs the default format set just above, which it applies to the empty document.
    clear();
    setType(DYNAMIC);
}

int TextRenderer::currentLength() const
{
    // A document counts the paragraph separator that ends its last block, so an empty text has a
    // characterCount of 1 and a length of 0.
    return document()->characterCount() - 1;
}

QChar TextRenderer::characterAt(int index) const
{
    return document()->characterAt(index);
}

QString TextRenderer::content() const
{
    return document()->toPlainText();
}

QString TextRenderer::markup() const
{
    return MarkupWriter::write(*document());
}

QTextCursor TextRenderer::cursorAt(int index) const
{
    QTextCursor cursor(document());
    // Out-of-range positions are clamped instead of refused: a negative index means the start and
    // one past the end means the end.
    cursor.setPosition(qBound(0, index, currentLength()));
    return cursor;
}

void TextRenderer::appendParagraph(const QString& markup, LayoutLimit& limit)
{
    ProgramEdit edit(*this);
    QTextCursor cursor = cursorAt(currentLength());
    // One layout for the whole paragraph, not one per run.
    cursor.beginEditBlock();
    MarkupReader::insert(cursor, markup, m_defaultFormat, limit);
    cursor.insertBlock(QTextBlockFormat(), m_defaultFormat);
    cursor.endEditBlock();
}

void TextRenderer::appendPlain(
    const QString& text, const QTextCharFormat& format, LayoutLimit& limit)
{
    ProgramEdit edit(*this);
    cursorAt(currentLength()).insertText(limit.take(text), format);
}

void TextRenderer::replaceRange(int begin, int end, const QString& text)
{
    ProgramEdit edit(*this);
    QTextCursor cursor = cursorAt(begin);
    // With the anchor left at begin this selects the range, which insertText then replaces; equal
    // ends make it a plain insertion.
    cursor.setPosition(qBound(0, end, currentLength()), QTextCursor::KeepAnchor);
    cursor.insertText(text, m_defaultFormat);
}

QTextCharFormat TextRenderer::formatAt(int index) const
{
    // Without a selection this is the format of the character before the position, or of the one
    // after it at the start of a paragraph that is not empty.
    return cursorAt(index).charFormat();
}

void TextRenderer::insertText(int index, const QString& text, const QTextCharFormat& format)
{
    ProgramEdit edit(*this);
    cursorAt(index).insertText(text, format);
}

void TextRenderer::clear()
{
    {
        ProgramEdit edit(*this);
        // Emptying the text in place costs a fraction of a new document. The formats
        // that past texts leave in the document are dropped once they grow many.
        if (document()->allFormats().size() > kFormatsKept) {
            QTextEdit::clear();
        } else {
            QTextCursor all = cursorAt(0);
            all.beginEditBlock();
            all.setPosition(currentLength(), QTextCursor::KeepAnchor);
            all.removeSelectedText();
            // Removing the text leaves one paragraph that can still carry an old block format.
            all.setBlockFormat(QTextBlockFormat());
            all.endEditBlock();
        }
        // Text typed or inserted into an empty paragraph takes the paragraph's own character
        // format, so that is reset as well as the current one.
        QTextCursor(document()).setBlockCharFormat(m_defaultFormat);
        recoverDefaultFormat();
    }
    // Reset after the guard's scope has ended, by which time m_length holds the length of the
    // emptied text.
    m_oldLength = 0;
    _scrollHeight = 0;
}

void TextRenderer::setDefaultTextFormat(QTextCharFormat format)
{
    QTextCharFormat merged = builtInDefault();
    // Properties set in the argument win and the others keep their built-in values: a format with
    // only a red foreground gives red Arial at 12 pixels.
    merged.merge(format);
    m_defaultFormat = merged;
    document()->setDefaultFont(merged.font());
    recoverDefaultFormat();
}

void TextRenderer::recoverDefaultFormat()
{
    setCurrentCharFormat(m_defaultFormat);
}

void TextRenderer::setType(const QString& type)
{
    // Any type other than INPUT makes the field read-only. The type can change repeatedly, so the
    // two flags below keep each signal from being connected twice.
    m_type = type;
    const bool input = type == INPUT;
    setReadOnly(!input);
    setTextInteractionFlags(input ? Qt::TextEditorInteraction : Qt::TextSelectableByMouse);
    if (!m_scrollHandler) {
        m_scrollHandler = true;
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
            // Updated before the signal goes out, so that receivers read the new height.
            updateScrollHeight();
            emit scrolled();
        });
    }
    if (input && !m_inputHandlers) {
        m_inputHandlers = true;
        connect(document(), &QTextDocument::contentsChange, this, &TextRenderer::onContentsChange);
    }
}

void TextRenderer::resizeTo(int width, int height)
{
    const QSize old = size();
    resize(width, height);
    setLineWrapColumnOrWidth(width);
    if (!isVisible()) {
        // A hidden widget defers its resize event until shown; the viewport and the
        // scroll range are needed now.
        QResizeEvent event(size(), old);
        QApplication::sendEvent(this, &event);
    }
}

// Walks the paragraphs in order, turning positions within a block into document positions. The
// paragraphs "ab" and "cd" give a line at 0 of length 3, which includes the break, and a line at 3
// of length 2, because the last paragraph has no break to count.
QList<TextRenderer::Line> TextRenderer::lines() const
{
    QList<Line> out;
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        const QTextLayout* textLayout = block.layout();
        const int count = textLayout->lineCount();
        for (int i = 0; i < count; ++i) {
            const QTextLine line = textLayout->lineAt(i);
            const bool endsParagraph = i == count - 1 && block.next().isValid();
            out.append(
                { block.position() + line.textStart(), line.textLength() + (endsParagraph ? 1 : 0),
                    rect.top() + line.y(), line.height(), line.ascent() });
        }
    }
    return out;
}

int TextRenderer::scrollV() const
{
    const QList<Line> all = lines();
    const qreal top = verticalScrollBar()->value();
    for (int i = 0; i < all.size(); ++i) {
        if (all[i].top + all[i].height > top + 0.5)
            return i + 1;
    }
    return qMax(1, int(all.size()));
}

// Counts a partly visible line as visible if more than half a pixel of it shows. The search starts
// at the first visible line, so the result is never smaller than scrollV().
int TextRenderer::bottomScrollV() const
{
    const QList<Line> all = lines();
    const qreal bottom = verticalScrollBar()->value() + viewport()->height();
    int last = scrollV();
    for (int i = last; i < all.size(); ++i) {
        if (all[i].top < bottom - 0.5)
            last = i + 1;
    }
    return last;
}

int TextRenderer::maxScrollV() const
{
    const QList<Line> all = lines();
    if (all.isEmpty())
        return 1;
    const qreal end = all.last().top + all.last().height;
    for (int i = 0; i < all.size(); ++i) {
        if (end - all[i].top <= viewport()->height())
            return i + 1;
    }
    return int(all.size());
}

void TextRenderer::setScrollV(int line)
{
    const QList<Line> all = lines();
    const int index = qBound(0, line - 1, int(all.size()) - 1);
    // The first line scrolls to 0 and not to its own top, so that the document margin above it
    // shows.
    verticalScrollBar()->setValue(index <= 0 ? 0 : qRound(all[index].top));
}

// Returns an index from 0, unlike the scrolling methods, which count from 1. An empty line is
// treated as one character long so that its position can be found; an index past the end gives the
// last line.
int TextRenderer::lineOfChar(int index) const
{
    const QList<Line> all = lines();
    for (int i = 0; i < all.size(); ++i) {
        if (index < all[i].firstChar + qMax(1, all[i].length))
            return i;
    }
    return int(all.size()) - 1;
}

std::optional<QRectF> TextRenderer::charBoundaries(int index) const
{
    if (index < 0 || index >= currentLength())
        return std::nullopt;
    const QTextBlock block = document()->findBlock(index);
    if (!block.isValid())
        return std::nullopt;
    const QRectF rect = document()->documentLayout()->blockBoundingRect(block);
    const int inBlock = index - block.position();
    // The block's length includes its paragraph break, which has no box.
    if (inBlock >= block.length() - 1)
        return std::nullopt;
    const QTextLine line = block.layout()->lineForTextPosition(inBlock);
    if (!line.isValid())
        return std::nullopt;
    const qreal x1 = line.cursorToX(inBlock);
    const qreal x2 = line.cursorToX(inBlock + 1);
    const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // In right-to-left text the trailing edge lies left of the leading one, hence the minimum and
    // the absolute difference.
    return QRectF(rect.left() + qMin(x1, x2), rect.top() + line.y(), qAbs(x2 - x1), line.height())
        .translated(viewport()->pos() - scroll);
}

int TextRenderer::caretIndex() const
{
    return textCursor().position();
}

void TextRenderer::setSelection(int begin, int end)
{
    // The anchor goes to begin and the caret to end, so caretIndex() afterwards returns the
    // clamped end.
    QTextCursor cursor = cursorAt(begin);
    cursor.setPosition(qBound(0, end, currentLength()), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void TextRenderer::recordLength()
{
    m_length = currentLength();
}

void TextRenderer::updateScrollHeight()
{
    _scrollHeight = 0;
    if (currentLength() == 0)
        return;
    const QList<Line> all = lines();
    const int first = scrollV() - 1;
    // Adds line heights only; the document margin is not part of the sum.
    for (int i = 0; i < first && i < all.size(); ++i)
        _scrollHeight += all[i].height;
}

void TextRenderer::onContentsChange(int position, int removed, int added)
{
    if (m_programEdits > 0)
        return;
    // m_length still holds the length before this edit, so it has to be saved before it is
    // overwritten.
    m_oldLength = m_length;
    m_length = currentLength();
    emit userEdited(position, removed, added);
}

QString TextRenderer::withoutRefused(QString text) const
{
    text.removeIf([this](QChar c) { return m_refused.contains(c); });
    return text;
}

void TextRenderer::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Control characters, such as those from Backspace or a Ctrl shortcut, are not printable and
    // go straight to the base class.
    if (m_type == INPUT && !typed.isEmpty() && typed.at(0).isPrint()) {
        recoverDefaultFormat();
        const QString allowed = withoutRefused(typed);
        if (allowed != typed) {
            // No program-edit guard here: what is left of the typed text must count as the user's
            // edit.
            if (!allowed.isEmpty())
                insertPlainText(allowed);
            event->accept();
            return;
        }
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & Qt::ShiftModifier)) {
        // One kind of line end only: a paragraph break, never a line separator.
        QKeyEvent plain(
            event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier, event->text());
        QTextEdit::keyPressEvent(&plain);
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void TextRenderer::inputMethodEvent(QInputMethodEvent* event)
{
    recoverDefaultFormat();
    const QString allowed = withoutRefused(event->commitString());
    if (allowed == event->commitString()) {
        QTextEdit::inputMethodEvent(event);
        return;
    }
    // An event's commit string is filtered by building a new event; the text still being composed
    // and the replacement range pass through unchanged.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(allowed, event->replacementStart(), event->replacementLength());
    QTextEdit::inputMethodEvent(&filtered);
}

bool TextRenderer::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText();
}

void TextRenderer::insertFromMimeData(const QMimeData* source)
{
    QString text = withoutRefused(source->text());
    // The pair must be replaced first, or each "\r\n" would become two paragraph breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    // Leaves any selected text in place when nothing remains to be pasted.
    if (text.isEmpty())
        return;
    recoverDefaultFormat();
    insertPlainText(text);
}
