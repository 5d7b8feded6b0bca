#pragma once

#include <QSet>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include <optional>

class LayoutLimit;

// The text control under the rich text field: a text edit that keeps the lengths, the
// scroll height and its own copy of the default format, reads and writes P/FONT markup
// of its own (never the toolkit's html), and lets the user type and paste plain text
// only.
class TextRenderer : public QTextEdit {
    Q_OBJECT
public:
    static inline const QString DYNAMIC = QStringLiteral("dynamic");
    static inline const QString INPUT = QStringLiteral("input");

    struct Line {
        int firstChar;
        int length; // includes the paragraph break that ends the line, if any
        qreal top; // in document coordinates
        qreal height;
        qreal ascent;
    };

    // Edits made while one lives are laid out once, when it goes, and count as the
    // program's own.
    class Batch {
    public:
        explicit Batch(TextRenderer& renderer);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        TextRenderer& m_renderer;
        QTextCursor m_cursor;
    };

    explicit TextRenderer(QWidget* parent = nullptr);

    // The summed heights of the lines above the first visible line.
    qreal _scrollHeight = 0;
    qreal scrollHeight() const { return _scrollHeight; }

    // The length after the last change the program made (or, in an input field, the
    // user's last edit), and the length before the user's last edit.
    int length() const { return m_length; }
    int oldLength() const { return m_oldLength; }
    // The text as the engine holds it: each paragraph break one character.
    int currentLength() const;
    QChar characterAt(int index) const;
    // The text with paragraph breaks as line feeds.
    QString content() const;
    QString markup() const;

    // Appended text passes through `limit`, which maps its positions afterwards.
    void appendParagraph(const QString& markup, LayoutLimit& limit);
    void appendPlain(const QString& text, const QTextCharFormat& format, LayoutLimit& limit);
    void replaceRange(int begin, int end, const QString& text);
    // The format that text inserted at `index` would take from its surroundings.
    QTextCharFormat formatAt(int index) const;
    void insertText(int index, const QString& text, const QTextCharFormat& format);
    void clear();

    QTextCharFormat defaultTextFormat() const { return m_defaultFormat; }
    void setDefaultTextFormat(QTextCharFormat format);
    void recoverDefaultFormat();

    QString type() const { return m_type; }
    void setType(const QString& type);
    // Characters the user can neither type nor paste.
    void refuse(QChar character) { m_refused.insert(character); }

    void resizeTo(int width, int height);

    // Lines are numbered from 1, as scrolling counts them.
    QList<Line> lines() const;
    int scrollV() const;
    int bottomScrollV() const;
    int maxScrollV() const;
    void setScrollV(int line);
    int lineOfChar(int index) const;
    // The box of a laid-out character in the field's coordinates at the current scroll
    // position: its advance across the height of its line.
    std::optional<QRectF> charBoundaries(int index) const;

    int caretIndex() const;
    void setSelection(int begin, int end);

signals:
    // After the scroll height has been brought up to date.
    void scrolled();
    // After an edit by the user, with the engine's own account of what changed.
    void userEdited(int position, int removed, int added);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    class ProgramEdit;

    QString withoutRefused(QString text) const;
    QTextCursor cursorAt(int index) const;
    void recordLength();
    void updateScrollHeight();
    void onContentsChange(int position, int removed, int added);

    int m_length = 0;
    int m_oldLength = 0;
    int m_programEdits = 0;
    QTextCharFormat m_defaultFormat;
    QString m_type;
    bool m_scrollHandler = false;
    bool m_inputHandlers = false;
    QSet<QChar> m_refused;
};
