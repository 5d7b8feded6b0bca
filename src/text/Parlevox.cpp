#include "text/Parlevox.h"

#include "text/EmoticonSet.h"
#include "text/LayoutLimit.h"
#include "text/Sprite.h"
#include "text/SpriteLayer.h"
#include "text/SpriteRenderer.h"
#include "text/TextRenderer.h"
#include "text/plugins/IRTFPlugin.h"

#include <QResizeEvent>

#include <algorithm>

namespace {

// Removes every U+3000, whether or not a sprite owns it. Left in supplied text, one would pass for
// a sprite in isSpriteAt.
QString withoutPlaceholders(QString text)
{
    text.remove(Parlevox::kPlaceholder);
    return text;
}

} // namespace

Parlevox::Parlevox(QWidget* parent)
    : QWidget(parent)
    , _textRenderer(new TextRenderer(this))
    , m_spriteRenderer(new SpriteRenderer(*this, this))
{
    m_spriteRenderer->container()->raise();
    // Sizing and typing the field call into both renderers, so they must already exist here.
    setSize(100, 100);
    setType(DYNAMIC);
    m_formatCalculator.setText(QString(kPlaceholder));
    _textRenderer->refuse(kPlaceholder);
}

Parlevox::~Parlevox() = default;

void Parlevox::append(const QString& text, const std::optional<QList<SpriteEntry>>& sprites,
    bool newline, const std::optional<QTextCharFormat>& format)
{
    const int firstLine = _textRenderer->scrollV();
    {
        // The text and its placeholders are laid out once, not once per sprite.
        TextRenderer::Batch batch(*_textRenderer);
        const int before = _textRenderer->currentLength();
        LayoutLimit limit;
        if (!text.isEmpty() || newline) {
            QString added = text;
            added.replace(u'\r', u'\n');
            if (!html && newline)
                added += u'\n';
            _textRenderer->recoverDefaultFormat();
            if (html)
                _textRenderer->appendParagraph(added, limit);
            else
                _textRenderer->appendPlain(
                    added, format.value_or(_textRenderer->defaultTextFormat()), limit);
        }
        const int growth = _textRenderer->currentLength() - before;
        const int appended = std::max(0, (html || newline) ? growth - 1 : growth);
        if (sprites) {
            QList<SpriteEntry> placed = *sprites;
            if (limit.removedAny()) {
                for (SpriteEntry& sprite : placed) {
                    if (sprite.index && *sprite.index >= 0)
                        sprite.index = limit.laidOut(*sprite.index);
                }
            }
            insertSprites(placed, before, before + appended);
        }
    }

    if (autoScroll) {
        const int last = _textRenderer->maxScrollV();
        if (_textRenderer->scrollV() != last)
            _textRenderer->setScrollV(last);
    } else if (_textRenderer->scrollV() != firstLine) {
        _textRenderer->setScrollV(firstLine);
    }
    if (sprites)
        m_spriteRenderer->render();
}

void Parlevox::startrender()
{
    m_spriteRenderer->render();
}

void Parlevox::replace(
    int begin, int end, const QString& text, const std::optional<QList<SpriteEntry>>& sprites)
{
    const int oldLength = _textRenderer->currentLength();
    end = std::clamp(end, 0, oldLength);
    begin = std::clamp(begin, 0, end);
    _textRenderer->replaceRange(begin, end, withoutPlaceholders(text));
    const int change = _textRenderer->currentLength() - oldLength;
    // Derived from the lengths, so it counts what really went in. Replacing 2 to 5 with one
    // character gives a change of -2 and an inserted count of 1.
    const int inserted = change + (end - begin);
    // Removal must come before the shift. In the same example a sprite at 5 moves to 3, where a
    // later removal of 2 to 5 would take it too.
    m_spriteRenderer->removeSprites(begin, end);
    m_spriteRenderer->adjustSpritesIndex(end - 1 + change, change);
    if (sprites)
        insertSprites(*sprites, begin, begin + inserted);
    // The text changed, so sprites may stand elsewhere even when no index moved.
    m_spriteRenderer->render();
}

bool Parlevox::insertSprite(
    const QString& source, int index, bool render, bool cache, QString* error)
{
    std::unique_ptr<Sprite> sprite = getSpriteFromObject(source);
    if (!sprite) {
        if (error)
            *error = QStringLiteral("Specific sprite:") + source
                + QStringLiteral(" is not a valid display object!");
        return false;
    }
    return placeSprite(std::move(sprite), index, render, cache);
}

bool Parlevox::insertSprite(
    std::unique_ptr<Sprite> sprite, int index, bool render, bool cache, QString* error)
{
    if (!sprite) {
        if (error)
            *error = QStringLiteral("Specific sprite:null is not a valid display object!");
        return false;
    }
    return placeSprite(std::move(sprite), index, render, cache);
}

// The sprite carries the set's qualified name rather than the source as written, and exportXML
// later writes that name.
std::unique_ptr<Sprite> Parlevox::getSpriteFromObject(const QString& source)
{
    const Emoticon* emoticon = EmoticonSet::find(source);
    if (!emoticon)
        return nullptr;
    return std::make_unique<Sprite>(
        EmoticonSet::qualifiedName(*emoticon), EmoticonSet::picture(*emoticon));
}

bool Parlevox::placeSprite(std::unique_ptr<Sprite> sprite, int index, bool render, bool cache)
{
    sprite->setCacheAsBitmap(cache);
    if (lineHeight > 0 && sprite->height() > lineHeight) {
        // The width is scaled first because it needs the old height. With a lineHeight of 20, a
        // sprite of 48 by 40 becomes 24 by 20.
        sprite->setWidth(sprite->width() * lineHeight / sprite->height());
        sprite->setHeight(lineHeight);
    }
    const int length = _textRenderer->currentLength();
    if (index < 0 || index > length)
        index = length;
    const QTextCharFormat format
        = calcPlaceholderFormat(sprite->width(), sprite->height(), _textRenderer->formatAt(index));
    _textRenderer->insertText(index, QString(kPlaceholder), format);
    // Sprites at or behind the index make room before the new one is registered; in the other
    // order the new sprite would be shifted off its own placeholder.
    m_spriteRenderer->adjustSpritesIndex(index, 1);
    m_spriteRenderer->insertSprite(std::move(sprite), index);
    if (render)
        m_spriteRenderer->render();
    return true;
}

// Places a list into the text between start and end, with entry indexes relative to start and not
// counting the list's own placeholders. Sources that name no known picture are skipped.
void Parlevox::insertSprites(QList<SpriteEntry> sprites, int start, int end)
{
    const int range = end - start;
    std::stable_sort(
        sprites.begin(), sprites.end(), [](const SpriteEntry& a, const SpriteEntry& b) {
            // Entries without an index sort last and count as equal among themselves, so the
            // stable sort keeps their given order.
            if (!a.index || !b.index)
                return a.index.has_value() && !b.index.has_value();
            return *a.index < *b.index;
        });
    // Entries beyond the range go to its end, after the others, in their sorted order.
    std::stable_partition(sprites.begin(), sprites.end(), [range](const SpriteEntry& entry) {
        return entry.index && *entry.index >= 0 && *entry.index <= range;
    });
    int placed = 0;
    for (const SpriteEntry& entry : sprites) {
        std::unique_ptr<Sprite> sprite = getSpriteFromObject(entry.src);
        if (!sprite)
            continue;
        const bool inRange = entry.index && *entry.index >= 0 && *entry.index <= range;
        // Each sprite already placed has pushed the rest of the text back by one, which is why
        // ascending order matters. For "abc" at start 10, entries at 0 and 2 go to 10 and 13,
        // giving sprite, "ab", sprite, "c". A skipped entry inserts nothing and so isn't counted.
        placeSprite(std::move(sprite), (inRange ? *entry.index : range) + start + placed, false,
            entry.cache);
        ++placed;
    }
}

// Builds the format that makes one placeholder as wide as its sprite: the font size gives the
// height, and letter spacing makes up the difference in width.
QTextCharFormat Parlevox::calcPlaceholderFormat(
    qreal width, qreal height, const QTextCharFormat& around)
{
    QTextCharFormat format = around;
    format.setForeground(m_placeholderColor);
    format.setProperty(QTextFormat::FontPixelSize, qRound(height + 2 * m_marginV));
    format.setFontWeight(QFont::Normal);
    format.setFontItalic(false);
    format.setFontUnderline(false);
    // Spacing must be absolute, since the value set below is a length and not a percentage. It is
    // zeroed before measuring so that spacing inherited from the surrounding text doesn't enter
    // the advance, and so that sprites of equal height but different width share one measurement.
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    format.setFontLetterSpacing(0);

    // Sprites of one set share a size, so one measurement serves a whole message.
    const QFont font = format.font();
    if (!m_measuredFont || *m_measuredFont != font) {
        m_formatCalculator.setFont(font);
        m_formatCalculator.beginLayout();
        QTextLine line = m_formatCalculator.createLine();
        line.setLineWidth(1e6);
        m_formatCalculator.endLayout();
        m_measuredFont = font;
        m_measuredAdvance = line.cursorToX(1) - line.cursorToX(0);
    }
    // The spacing may be negative when the character is wider than the sprite. A width of 24, an
    // advance of 20 and a margin of 1 give a spacing of 6, so the placeholder takes 26: the sprite
    // and a margin on either side.
    format.setFontLetterSpacing(width - m_measuredAdvance + 2 * m_marginH);
    return format;
}

void Parlevox::setSize(int width, int height)
{
    if (width == m_viewWidth && height == m_viewHeight)
        return;
    // Stored before resize, which can call back through resizeEvent; the nested call then finds
    // the size unchanged and returns.
    m_viewWidth = width;
    m_viewHeight = height;
    resize(width, height);
    _textRenderer->resizeTo(width, height);
    m_spriteRenderer->container()->setGeometry(0, 0, width, height);
    m_spriteRenderer->render();
}

void Parlevox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    setSize(event->size().width(), event->size().height());
}

// Looks at the character alone and does not ask the registry.
bool Parlevox::isSpriteAt(int index) const
{
    return index >= 0 && index < _textRenderer->currentLength()
        && _textRenderer->characterAt(index) == kPlaceholder;
}

void Parlevox::clear()
{
    // Sprites go first, so a scroll signalled while the text is cleared finds an empty registry
    // and starts no drawing.
    m_spriteRenderer->clear();
    _textRenderer->clear();
}

QString Parlevox::type() const
{
    return _textRenderer->type();
}

void Parlevox::setType(const QString& type)
{
    _textRenderer->setType(type);
    // The flags keep repeated calls from connecting twice. A second edit connection would shift
    // every index twice for one keystroke. Both connections stay when the type changes later.
    if (!m_scrollSubscribed) {
        m_scrollSubscribed = true;
        connect(_textRenderer, &TextRenderer::scrolled, m_spriteRenderer, &SpriteRenderer::render);
    }
    if (type == INPUT && !m_editSubscribed) {
        m_editSubscribed = true;
        connect(_textRenderer, &TextRenderer::userEdited, this, &Parlevox::onUserEdit);
    }
}

void Parlevox::onUserEdit(int position, int removed, int added)
{
    // The engine tells exactly which characters went and came, so sprites in a
    // replaced selection go with it and the rest move by the change.
    m_spriteRenderer->removeSprites(position, position + removed);
    const int change = added - removed;
    // Moves the sprites from position + removed onwards. Typing one character over three at
    // position 4 gives a change of -2, so a sprite at 7 goes to 5.
    m_spriteRenderer->adjustSpritesIndex(position + removed - 1 + change, change);
    m_spriteRenderer->render();
}

QString Parlevox::content() const
{
    return _textRenderer->content();
}

int Parlevox::contentLength() const
{
    return int(content().size());
}

QString Parlevox::text() const
{
    return withoutPlaceholders(content());
}

// Holds as long as each registered sprite has exactly one placeholder in the text.
int Parlevox::textLength() const
{
    return _textRenderer->currentLength() - numSprites();
}

Sprite* Parlevox::getSprite(int index) const
{
    return m_spriteRenderer->getSprite(index);
}

int Parlevox::numSprites() const
{
    return m_spriteRenderer->numSprites();
}

int Parlevox::caretIndex() const
{
    return _textRenderer->caretIndex();
}

void Parlevox::setCaretIndex(int index)
{
    _textRenderer->setSelection(index, index);
}

QTextCharFormat Parlevox::defaultTextFormat() const
{
    return _textRenderer->defaultTextFormat();
}

void Parlevox::setDefaultTextFormat(const QTextCharFormat& format)
{
    // Placeholders take this colour instead of that of the text around them. A format without a
    // foreground leaves the earlier colour in force.
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        m_placeholderColor = format.foreground().color();
    _textRenderer->setDefaultTextFormat(format);
}

ChatBody Parlevox::exportXML() const
{
    ChatBody body;
    if (html)
        body.htmlText = withoutPlaceholders(_textRenderer->markup());
    else
        body.text = text();
    // These indexes leave out the placeholders of earlier sprites and so fit the stripped text
    // above.
    body.sprites = m_spriteRenderer->exportXML();
    return body;
}

void Parlevox::importXML(const ChatBody& body)
{
    QList<SpriteEntry> sprites = body.sprites;
    if (html) {
        for (SpriteEntry& sprite : sprites) {
            // Markup that opens with a P first adds a paragraph break, which takes one position,
            // so an entry at 0 belongs at 1. A missing index still means the end.
            if (sprite.index)
                ++*sprite.index;
        }
    }
    append(body.content(), sprites);
}

bool Parlevox::importXML(const QString& document)
{
    const std::optional<ChatBody> body = ChatBody::fromDocument(document);
    if (!body)
        return false;
    importXML(*body);
    return true;
}

void Parlevox::addPlugin(IRTFPlugin* plugin)
{
    // The plugin is set up before it is listed. The list holds a plain pointer and doesn't delete
    // it.
    plugin->setup(this);
    m_plugins.append(plugin);
}
