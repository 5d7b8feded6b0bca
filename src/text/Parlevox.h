#pragma once

#include "text/ChatBody.h"
#include "text/SpriteEntry.h"

#include <QTextCharFormat>
#include <QTextLayout>
#include <QWidget>

#include <memory>
#include <optional>

class IRTFPlugin;
class Sprite;
class SpriteRenderer;
class TextRenderer;

// The rich text field: multi-line text with inline sprites. Each sprite owns one
// placeholder character U+3000 whose format leaves exactly the sprite's room in the
// line; the sprites are drawn on a layer above the text, at their placeholders. It
// writes and reads chat bodies, and peer markup reaches the text only through the
// field's own P/FONT reader.
class Parlevox : public QWidget {
    Q_OBJECT
public:
    static inline const QString DYNAMIC = QStringLiteral("dynamic");
    static inline const QString INPUT = QStringLiteral("input");
    static constexpr QChar kPlaceholder = QChar(0x3000);

    explicit Parlevox(QWidget* parent = nullptr);
    ~Parlevox() override;

    // Html mode: text is added and exported as P/FONT markup.
    bool html = false;
    // The largest sprite height; 0 means no limit.
    int lineHeight = 0;
    // After `append`, scroll to the last line, or keep the first visible line.
    bool autoScroll = false;
    TextRenderer* const _textRenderer;

    void append(const QString& text,
        const std::optional<QList<SpriteEntry>>& sprites = std::nullopt, bool newline = false,
        const std::optional<QTextCharFormat>& format = std::nullopt);
    void startrender();
    void replace(int begin, int end, const QString& text,
        const std::optional<QList<SpriteEntry>>& sprites = std::nullopt);
    // Fails with "Specific sprite:<src> is not a valid display object!" for a source
    // that names no known picture, and then changes nothing.
    bool insertSprite(const QString& source, int index = -1, bool render = true, bool cache = false,
        QString* error = nullptr);
    bool insertSprite(std::unique_ptr<Sprite> sprite, int index = -1, bool render = true,
        bool cache = false, QString* error = nullptr);
    void setSize(int width, int height);
    bool isSpriteAt(int index) const;
    void clear();

    QString type() const;
    void setType(const QString& type);
    TextRenderer* textfield() const { return _textRenderer; }
    void setPlaceholderMarginH(int margin) { m_marginH = margin; }
    void setPlaceholderMarginV(int margin) { m_marginV = margin; }
    int viewWidth() const { return m_viewWidth; }
    int viewHeight() const { return m_viewHeight; }
    QString content() const;
    int contentLength() const;
    QString text() const;
    int textLength() const;
    Sprite* getSprite(int index) const;
    int numSprites() const;
    int caretIndex() const;
    void setCaretIndex(int index);
    QTextCharFormat defaultTextFormat() const;
    void setDefaultTextFormat(const QTextCharFormat& format);

    ChatBody exportXML() const;
    void importXML(const ChatBody& body);
    // False, and nothing appended, when the document cannot be read.
    bool importXML(const QString& document);

    void addPlugin(IRTFPlugin* plugin);

    // The registry and layer, for those who look at what is drawn.
    SpriteRenderer& spriteRenderer() const { return *m_spriteRenderer; }

    // The resolution of a sprite source: a new sprite of a known picture, or null.
    static std::unique_ptr<Sprite> getSpriteFromObject(const QString& source);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void insertSprites(QList<SpriteEntry> sprites, int start, int end);
    bool placeSprite(std::unique_ptr<Sprite> sprite, int index, bool render, bool cache);
    QTextCharFormat calcPlaceholderFormat(qreal width, qreal height, const QTextCharFormat& around);
    void onUserEdit(int position, int removed, int added);

    SpriteRenderer* m_spriteRenderer;
    QTextLayout m_formatCalculator;
    // The placeholder's own advance in the font last measured.
    std::optional<QFont> m_measuredFont;
    qreal m_measuredAdvance = 0;
    QList<IRTFPlugin*> m_plugins;
    QColor m_placeholderColor = QColor(Qt::black);
    int m_marginH = 1;
    int m_marginV = 0;
    int m_viewWidth = 0;
    int m_viewHeight = 0;
    bool m_scrollSubscribed = false;
    bool m_editSubscribed = false;
};
