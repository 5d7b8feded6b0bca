#include "text/ChatBody.h"
#include "text/EmoticonSet.h"
#include "text/LayoutLimit.h"
#include "text/Markup.h"
#include "text/Parlevox.h"
#include "text/Sprite.h"
#include "text/SpriteLayer.h"
#include "text/SpriteRenderer.h"
#include "text/TextRenderer.h"
#include "text/plugins/IRTFPlugin.h"

#include "support/Wait.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

QString src(const char* name)
{
    // The lookup's result is used unchecked, so the name has to be one in the set.
    return EmoticonSet::qualifiedName(*EmoticonSet::named(QString::fromLatin1(name)));
}

// Where each registered sprite stands, by the name of its emoticon, in index order.
QStringList spritesByPosition(const Parlevox& field)
{
    QStringList out;
    for (int i = 0; i < field.contentLength(); ++i) {
        // The third part between underscores is the emoticon's name:
        // "EmotionWindow_face_smile_no_12" gives "smile".
        if (const Sprite* sprite = field.getSprite(i))
            out << QString::number(i) + u':' + sprite->identifier().section(u'_', 2, 2);
    }
    return out;
}

TEST(Parlevox, AppendPlacesSpritesByTheirIndexRules)
{
    struct Case {
        const char* what;
        QString text;
        QList<SpriteEntry> sprites;
        QStringList expected;
    };
    // Entries are sorted by index before they are placed, and each one pushes the later ones on.
    // In "abc" with cry at 7 and smile at 1, smile takes position 1 and cry goes after the last
    // letter, now position 4. Among those without a usable place, the negative index comes before
    // the missing one. Unknown sources take up no room: sad at 2 stays at 2 although two entries
    // before it were dropped.
    const Case cases[] = {
        { "in range", "abc", { { src("smile"), 3 } }, { "3:smile" } },
        { "beyond the text goes to the end, after in-range ones", "abc",
            { { src("cry"), 7 }, { src("smile"), 1 } }, { "1:smile", "4:cry" } },
        { "empty text: all at the end in index order", "",
            { { src("cry"), 2 }, { src("smile"), 0 }, { src("sad"), 1 } },
            { "0:smile", "1:sad", "2:cry" } },
        { "equal indices stay in list order", "abcd", { { src("cry"), 2 }, { src("smile"), 2 } },
            { "2:cry", "3:smile" } },
        { "negative and missing indices go to the end", "ab",
            { { src("cry"), std::nullopt }, { src("sad"), -4 }, { src("smile"), 0 } },
            { "0:smile", "3:sad", "4:cry" } },
        { "unknown sources are skipped and not counted", "abc",
            { { "components.Chat.Action::nothing_1", 0 }, { src("smile").toUpper(), 1 },
                { src("sad"), 2 } },
            { "2:sad" } },
        { "the single-point spelling names the same picture", "ab",
            { { src("smile").replace("::", "."), 1 } }, { "1:smile" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Parlevox field;
        field.append(c.text, c.sprites);
        EXPECT_EQ(spritesByPosition(field), c.expected);
        // text() leaves the placeholders out, so the sprites must not show in it.
        EXPECT_EQ(field.text(), c.text);
        EXPECT_EQ(field.numSprites(), c.expected.size());
        for (const QString& at : c.expected)
            EXPECT_TRUE(field.isSpriteAt(at.section(u':', 0, 0).toInt()));
    }
}

TEST(Parlevox, InsertSpriteMovesLaterSpritesAndRefusesUnknownSources)
{
    Parlevox field;
    field.append(QStringLiteral("abcdef"));
    ASSERT_TRUE(field.insertSprite(src("smile"), 1));
    ASSERT_TRUE(field.insertSprite(src("sad"), 3));
    // insertSprite takes a position that counts placeholders. After the second call the content is
    // a, smile, b, sad, c and so on, so cry at 3 takes sad's place and moves it to 4.
    ASSERT_TRUE(field.insertSprite(src("cry"), 3));
    EXPECT_EQ(spritesByPosition(field), QStringList({ "1:smile", "3:cry", "4:sad" }));
    // Both -1 and a position past the end mean the end. The content is 9 long by now, so these two
    // land at 9 and 10.
    ASSERT_TRUE(field.insertSprite(src("shy"), -1));
    ASSERT_TRUE(field.insertSprite(src("bye"), 999));
    EXPECT_EQ(
        spritesByPosition(field), QStringList({ "1:smile", "3:cry", "4:sad", "9:shy", "10:bye" }));

    QString error;
    const QString before = field.content();
    // A refused source must leave no stray placeholder behind: content and count stay as they
    // were.
    EXPECT_FALSE(
        field.insertSprite(QStringLiteral("http://example.com/x.png"), 0, true, false, &error));
    EXPECT_EQ(error, "Specific sprite:http://example.com/x.png is not a valid display object!");
    EXPECT_EQ(field.content(), before);
    EXPECT_EQ(field.numSprites(), 5);
}

TEST(Parlevox, PlaceholderLeavesExactlyTheSpritesRoom)
{
    struct Case {
        int lineHeight;
        int marginH;
        qreal expectedSide;
    };
    // A line height of 0 leaves the sprite at its own 24 pixels, and 20 scales it down to 20. The
    // gap is the side plus both margins: 26, 22 and 30.
    for (const Case& c : { Case { 0, 1, 24 }, Case { 20, 1, 20 }, Case { 0, 3, 24 } }) {
        SCOPED_TRACE(c.lineHeight * 10 + c.marginH);
        Parlevox field;
        field.setSize(300, 100);
        // Height and margin are set before the insertion, where the sprite gets its size and the
        // placeholder its width.
        field.lineHeight = c.lineHeight;
        field.setPlaceholderMarginH(c.marginH);
        field.append(QStringLiteral("ab"));
        ASSERT_TRUE(field.insertSprite(src("smile"), 1));
        const Sprite* sprite = field.getSprite(1);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->width(), c.expectedSide);
        EXPECT_EQ(sprite->height(), c.expectedSide);
        const std::optional<QRectF> box = field.textfield()->charBoundaries(1);
        ASSERT_TRUE(box);
        EXPECT_NEAR(box->width(), c.expectedSide + 2 * c.marginH, 0.01);
        EXPECT_GE(box->height(), c.expectedSide);
    }
}

TEST(Parlevox, ReplaceKeepsSpriteIndicesRight)
{
    Parlevox field;
    field.append(QStringLiteral("abcdefgh"));
    ASSERT_TRUE(field.insertSprite(src("smile"), 1)); // a☺bcdefgh
    ASSERT_TRUE(field.insertSprite(src("sad"), 4)); // a☺bc☺defgh
    ASSERT_TRUE(field.insertSprite(src("cry"), 8)); // a☺bc☺def☺gh
    // The end position is not included, so only b goes. Three letters for one shift the later
    // sprites by two: 4 to 6 and 8 to 10.
    field.replace(2, 3, QStringLiteral("XYZ")); // a☺XYZc☺def☺gh
    EXPECT_EQ(spritesByPosition(field), QStringList({ "1:smile", "6:sad", "10:cry" }));
    // This range holds c and the sad sprite, which goes with its placeholder. The placeholder
    // inside the new text is dropped, so "--" takes the place of two characters and cry stays at
    // 10.
    field.replace(5, 7, QStringLiteral("-") + Parlevox::kPlaceholder + QStringLiteral("-"));
    EXPECT_EQ(field.content(),
        QStringLiteral("a") + Parlevox::kPlaceholder + "XYZ--def" + Parlevox::kPlaceholder + "gh");
    EXPECT_EQ(spritesByPosition(field), QStringList({ "1:smile", "10:cry" }));
    // An end beyond the content is cut to its length, and the sprites of the replaced text all go
    // before the new entry is placed.
    field.replace(0, 100, QStringLiteral("new"), QList<SpriteEntry> { { src("shy"), 1 } });
    EXPECT_EQ(spritesByPosition(field), QStringList({ "1:shy" }));
    EXPECT_EQ(field.text(), "new");
}

TEST(Parlevox, BubbleHeaderArithmeticPutsSpritesBetweenTheRightCharacters)
{
    const QString message = [] {
        ChatBody body;
        body.htmlText
            = QStringLiteral("<P ALIGN=\"LEFT\"><FONT FACE=\"宋体\" SIZE=\"12\">abcd</FONT></P>");
        // The 40 lies far beyond the four letters, so cry belongs at the end of the text, before
        // the closing line break.
        body.sprites = { { src("smile"), 3 }, { src("sad"), 3 }, { src("cry"), 40 } };
        return body.toMessage();
    }();
    struct Case {
        QString header;
        int expectedFirst;
    };
    for (const Case& c : { Case { "Tom9:3:7 :  ", 16 }, Case { "Tom 9:3:7 :  ", 17 } }) {
        std::optional<ChatBody> body = ChatBody::fromMessage(message);
        ASSERT_TRUE(body);
        body->htmlText = QStringLiteral("<font color=\"#2178B9\" size=\"12\">")
            + Markup::escape("Tom") + QStringLiteral("</font><font color=\"#A6A6A6\" size=\"12\">")
            + Markup::escape(c.header.mid(3)) + QStringLiteral("</font>") + *body->htmlText;
        // The header now stands before the body in the same markup, so the body's indices must
        // move by its length as plain text, without tags or entities. With the 12 characters of
        // the first header, index 3 becomes 15. The line break between header and body adds one
        // more when the body is imported, so smile stands at 16, right after c.
        body->raiseIndices(int(c.header.size()));
        Parlevox bubble;
        bubble.html = true;
        bubble.autoScroll = true;
        // Eight pixels is less than one line of this text, so scrolling to the end puts the last
        // line at the top. It must be set before the import.
        bubble.setSize(200, 8);
        bubble.importXML(*body);
        // Scrolled to its last (empty) line, the field's scroll height is its text's height.
        const QList<TextRenderer::Line> lines = bubble.textfield()->lines();
        ASSERT_EQ(lines.size(), 3);
        // Lines are counted from 1, so this is the empty line after the body, and the height
        // scrolled away is that of the two lines above it.
        EXPECT_EQ(bubble.textfield()->scrollV(), 3);
        EXPECT_NEAR(bubble.textfield()->scrollHeight(), lines[0].height + lines[1].height, 0.01);
        const int first = c.expectedFirst;
        EXPECT_EQ(bubble.text(), c.header + "\nabcd\n");
        EXPECT_EQ(spritesByPosition(bubble),
            QStringList({ QString::number(first) + ":smile", QString::number(first + 1) + ":sad",
                QString::number(first + 3) + ":cry" }));
        // Five characters from c on show the order: both sprites with index 3 in list order, then
        // d, then the one that went to the end.
        EXPECT_EQ(bubble.content().mid(first - 1, 5),
            QStringLiteral("c") + Parlevox::kPlaceholder + Parlevox::kPlaceholder + "d"
                + Parlevox::kPlaceholder);
    }
}

TEST(Parlevox, PeerMarkupIsReadAsFormattingOnly)
{
    Parlevox field;
    field.html = true;
    // Tags the field does not keep lose only themselves, and the text inside a link stays. Numeric
    // entities are decoded, an unknown one is left as typed, and a "<" that never becomes a tag is
    // text.
    field.append(QStringLiteral("<TEXTFORMAT LEADING=\"2\"><P ALIGN=\"CENTER\"><FONT FACE=\"X\" "
                                "SIZE=\"1000\" COLOR=\"#FF0000\" "
                                "LETTERSPACING=\"-999\"><b>bold</b> <IMG "
                                "SRC=\"http://127.0.0.1/x.png\"><A HREF=\"http://a\">link</A>"
                                "&lt;tag&gt; &#x41;&#66; &bogus; a<b</FONT></P></TEXTFORMAT>"));
    EXPECT_EQ(field.text(), "\nbold link<tag> AB &bogus; a<b\n");
    const QString markup = *field.exportXML().htmlText;
    // The opening P begins a paragraph of its own, after the empty one it breaks.
    EXPECT_TRUE(
        markup.contains("</P><P ALIGN=\"CENTER\"><FONT FACE=\"X\" SIZE=\"72\" COLOR=\"#FF0000\" "
                        "LETTERSPACING=\"-20\" KERNING=\"0\"><B>bold</B></FONT>"))
        << markup.toStdString();
    EXPECT_FALSE(markup.contains("IMG", Qt::CaseInsensitive));
    EXPECT_FALSE(markup.contains("HREF", Qt::CaseInsensitive));

    Parlevox small;
    small.html = true;
    // The other ends of the two ranges: size 2 becomes 6, spacing 80 becomes 50. The colour is not
    // given, so the default black is written.
    small.append(QStringLiteral("<FONT SIZE=\"2\" LETTERSPACING=\"80\">x</FONT>"));
    EXPECT_TRUE(
        small.exportXML().htmlText->contains("SIZE=\"6\" COLOR=\"#000000\" LETTERSPACING=\"50\""));
}

TEST(Parlevox, DeeplyNestedMarkupStaysReadable)
{
    QString markup;
    // This opens 10000 tags inside each other, so work that recursed once per level would need a
    // very deep stack. The sizes run from 6 to 65, inside the permitted range.
    for (int i = 0; i < 5000; ++i)
        markup += QStringLiteral("<FONT SIZE=\"%1\"><B>").arg(6 + i % 60);
    markup += QStringLiteral("deep");
    for (int i = 0; i < 5000; ++i)
        markup += QStringLiteral("</B></FONT>");
    Parlevox field;
    field.html = true;
    field.append(markup);
    // Without a P there is no break before the text, only the one that ends the appended
    // paragraph.
    EXPECT_EQ(field.text(), "deep\n");
}

// A run with no line-break opportunity costs the square of its length to lay out, so
// only its first characters are kept; words, Chinese text and sprites are unharmed.
TEST(Parlevox, OverlongUnbrokenRunsAreCutAndSpritesKeepTheirPlaces)
{
    const int max = LayoutLimit::kMaxRun;
    const QString word(5000, u'x');
    const QString han(5000, QChar(0x597D));
    QString words;
    for (int i = 0; i < 1000; ++i)
        words += QStringLiteral("word ");

    Parlevox plain;
    plain.append(QStringLiteral("ab ") + word + QStringLiteral(" cd"),
        QList<SpriteEntry> { { src("smile"), 1 }, { src("sad"), 3 + 5000 + 1 } });
    EXPECT_EQ(plain.text(), QStringLiteral("ab ") + QString(max, u'x') + QStringLiteral(" cd"));
    EXPECT_EQ(spritesByPosition(plain),
        QStringList({ "1:smile", QStringLiteral("%1:sad").arg(3 + max + 2) }));

    Parlevox marked;
    marked.html = true;
    // A run goes on across a change of format.
    marked.append(QStringLiteral("<P><FONT SIZE=\"12\">") + word + QStringLiteral("</FONT><B>")
            + word + QStringLiteral("</B> z</P>"),
        QList<SpriteEntry> { { src("smile"), 2 * 5000 + 1 } });
    EXPECT_EQ(marked.text(), u'\n' + QString(max, u'x') + QStringLiteral(" z\n"));
    EXPECT_EQ(spritesByPosition(marked), QStringList({ QStringLiteral("%1:smile").arg(1 + max) }));

    Parlevox kept;
    const QString someHan = han.left(2000);
    const QString someWords = words.left(1500);
    kept.append(someHan + u'\n' + someWords);
    EXPECT_EQ(kept.text(), someHan + u'\n' + someWords);
}

// Layout costs per character and per paragraph: past the bounds the text is cut (the
// sprites beyond go to its end) and further breaks show as blanks.
TEST(Parlevox, TextBeyondTheLayoutBoundsIsCutAndSpritesGoToItsEnd)
{
    const int length = LayoutLimit::kMaxLength;
    QString long_;
    while (long_.size() < 2 * length)
        long_ += QStringLiteral("好的 ");
    Parlevox cut;
    cut.append(long_, QList<SpriteEntry> { { src("smile"), 10 }, { src("sad"), length + 100 } });
    EXPECT_EQ(cut.text(), long_.left(length));
    EXPECT_EQ(spritesByPosition(cut),
        QStringList({ "10:smile", QStringLiteral("%1:sad").arg(length + 1) }));

    QStringList lines;
    for (int i = 0; i < 3 * LayoutLimit::kMaxBreaks; ++i)
        lines << QString::number(i);
    for (const bool html : { false, true }) {
        SCOPED_TRACE(html);
        Parlevox paragraphs;
        paragraphs.html = html;
        paragraphs.append(html ? "<P>" + lines.join("</P><P>") + "</P>" : lines.join('\n'));
        const QStringList shown = paragraphs.text().split('\n', Qt::SkipEmptyParts);
        EXPECT_LE(shown.size(), LayoutLimit::kMaxBreaks + 1);
        EXPECT_EQ(shown.first(), "0");
        // Nothing is lost: the last paragraph holds the rest, blank-separated.
        EXPECT_TRUE(shown.last().endsWith(' ' + lines.last())) << shown.last().toStdString();
    }
}

TEST(Parlevox, AppendInPlainModeHonoursNewlineAndFormat)
{
    Parlevox field;
    QTextCharFormat red;
    red.setForeground(QColor(Qt::red));
    field.append(QStringLiteral("one\rtwo"), std::nullopt, true, red);
    // The index is relative to the appended text. The field already holds the 8 characters "one",
    // "two" and their line ends, so 1 becomes 9, before the new line end.
    field.append(QStringLiteral("x"), QList<SpriteEntry> { { src("smile"), 1 } }, true);
    EXPECT_EQ(field.text(), "one\ntwo\nx\n");
    EXPECT_EQ(spritesByPosition(field), QStringList({ "9:smile" }));
    QTextCursor cursor(field.textfield()->document());
    // A cursor reports the format of the character before it, here the first letter.
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(Qt::red));
}

TEST(Parlevox, SetSizeWithTheSameSizeAsksForNothing)
{
    Parlevox field;
    field.append(QStringLiteral("a"), QList<SpriteEntry> { { src("smile"), 1 } });
    // The append has asked for a render of its own; until that is done, the checks below could not
    // tell who asked.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !field.spriteRenderer().renderPending(); }));
    // A new field is already 100 by 100, so this changes nothing.
    field.setSize(100, 100);
    EXPECT_FALSE(field.spriteRenderer().renderPending());
    field.setSize(120, 100);
    EXPECT_TRUE(field.spriteRenderer().renderPending());
    EXPECT_EQ(field.viewWidth(), 120);

    Parlevox empty;
    // With no sprites there is nothing to place, so even an explicit start asks for no render.
    empty.startrender();
    EXPECT_FALSE(empty.spriteRenderer().renderPending());
}

// An html input field set up like the chat panel's, shown and focused so that it takes key events.
// Each test gets a new object and so a new field.
class InputField : public ::testing::Test {
protected:
    void SetUp() override
    {
        QTextCharFormat format;
        format.setFontFamilies({ QStringLiteral("宋体") });
        format.setProperty(QTextFormat::FontPixelSize, 12);
        format.setForeground(QColor(0x666666));
        field.setDefaultTextFormat(format);
        field.html = true;
        field.setType(Parlevox::INPUT);
        field.setSize(300, 80);
        field.show();
        field.textfield()->setFocus();
    }

    void type(const QString& text)
    {
        for (QChar c : text) {
            // The event carries only the text, with no key code, so characters that are on no
            // keyboard get through as well. It goes straight to the inner text field and has been
            // handled when sendEvent returns.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field.textfield(), &press);
        }
    }
    void key(Qt::Key k) { QTest::keyClick(field.textfield(), k); }
    QTextCharFormat formatAt(int index)
    {
        QTextCursor cursor(field.textfield()->document());
        // One further on, because the cursor looks at the character before it.
        cursor.setPosition(index + 1);
        return cursor.charFormat();
    }

    Parlevox field;
};

TEST_F(InputField, TypingAfterASpriteTakesTheDefaultFormat)
{
    type("ab");
    ASSERT_TRUE(field.insertSprite(src("smile"), 2));
    // Just behind the placeholder, whose own format has a larger size and a letter spacing that
    // makes the gap. Typed text would normally take over the format before the caret, and with it
    // both of these.
    field.setCaretIndex(3);
    type("cd");
    EXPECT_EQ(field.text(), "abcd");
    EXPECT_EQ(spritesByPosition(field), QStringList({ "2:smile" }));
    for (int i : { 3, 4 }) {
        EXPECT_EQ(formatAt(i).intProperty(QTextFormat::FontPixelSize), 12) << i;
        EXPECT_EQ(formatAt(i).fontLetterSpacing(), 0) << i;
        EXPECT_EQ(formatAt(i).foreground().color(), QColor(0x666666)) << i;
    }
    // Typing before a sprite moves it on, from 2 to 3.
    field.setCaretIndex(0);
    type("z");
    EXPECT_EQ(spritesByPosition(field), QStringList({ "3:smile" }));
}

TEST_F(InputField, TheUserCannotTypeOrPasteThePlaceholder)
{
    // A placeholder without a sprite would upset the match between text and layer, so the field
    // drops it from whatever the user enters.
    type(QStringLiteral("a") + Parlevox::kPlaceholder + "b");
    EXPECT_EQ(field.content(), "ab");
    auto* rich = new QMimeData; // the clipboard owns it
    rich->setHtml(QStringLiteral("<b>bold</b><img src=\"x.png\">"));
    // The two forms differ so that the test can tell which was pasted. The plain one must win,
    // without the placeholder and with the line end reduced to a single character; otherwise bold
    // or an image would show up.
    rich->setText(QStringLiteral("bo") + Parlevox::kPlaceholder + "ld\r\nnext");
    QApplication::clipboard()->setMimeData(rich);
    field.setCaretIndex(2);
    field.textfield()->paste();
    EXPECT_EQ(field.content(), "abbold\nnext");
    EXPECT_EQ(formatAt(3).fontWeight(), QFont::Normal);
    EXPECT_EQ(field.numSprites(), 0);
    // The clipboard is shared with whatever test runs next.
    QApplication::clipboard()->clear();
}

TEST_F(InputField, DeletingPlaceholdersRemovesTheirSprites)
{
    type("abcdef");
    ASSERT_TRUE(field.insertSprite(src("smile"), 2)); // ab☺cdef
    ASSERT_TRUE(field.insertSprite(src("sad"), 5)); // ab☺cd☺ef
    ASSERT_TRUE(field.insertSprite(src("cry"), 8)); // ab☺cd☺ef☺
    // The caret stands behind the smile, so backspace takes the placeholder, and the sprites after
    // it each move back by one.
    field.setCaretIndex(3);
    key(Qt::Key_Backspace); // ab cd☺ef☺
    EXPECT_EQ(spritesByPosition(field), QStringList({ "4:sad", "7:cry" }));
    // Typing over a selection that holds a placeholder takes its sprite away.
    field.textfield()->setSelection(3, 5);
    type("X");
    EXPECT_EQ(field.content(), QStringLiteral("abcXef") + Parlevox::kPlaceholder);
    EXPECT_EQ(spritesByPosition(field), QStringList({ "6:cry" }));
    field.setCaretIndex(0);
    // Delete takes the a and Return puts a line break in front, which leaves cry where it was.
    key(Qt::Key_Delete);
    key(Qt::Key_Return);
    EXPECT_EQ(spritesByPosition(field), QStringList({ "6:cry" }));
    // The old length is the one before the last edit only: 6 after the deletion, then 7 with the
    // line break.
    EXPECT_EQ(field.textfield()->oldLength(), 6);
    EXPECT_EQ(field.textfield()->length(), 7);
}

TEST_F(InputField, ScrolledOutSpritesLeaveTheLayer)
{
    field.autoScroll = true;
    for (int i = 0; i < 12; ++i)
        field.append(QStringLiteral("line %1").arg(i));
    ASSERT_TRUE(field.insertSprite(src("smile"), 0));
    // Before the final line end, so that cry stands on the last line of text and not behind it.
    const int last = field.contentLength() - 1;
    ASSERT_TRUE(field.insertSprite(src("cry"), last));
    SpriteLayer& layer = *field.spriteRenderer().container();
    // Read afresh at each poll, because the layer is filled by a render that runs later from the
    // event loop.
    auto shown = [&] {
        QStringList names;
        for (const SpriteLayer::Placement& p : layer.placements())
            names << p.sprite->identifier().section(u'_', 2, 2);
        return names;
    };
    field.textfield()->setScrollV(field.textfield()->maxScrollV());
    ASSERT_TRUE(testsupport::waitUntil([&] { return shown() == QStringList({ "cry" }); }));
    EXPECT_GT(field.textfield()->scrollHeight(), 0);
    // Back at the first line nothing is scrolled away, so the height returns to 0. The new render
    // has only been asked for at this point; the layer still holds the old sprite until it runs.
    field.textfield()->setScrollV(1);
    EXPECT_TRUE(field.spriteRenderer().renderPending());
    ASSERT_TRUE(testsupport::waitUntil([&] { return shown() == QStringList({ "smile" }); }));
    EXPECT_EQ(field.textfield()->scrollHeight(), 0);
}

TEST(Parlevox, PluginsAreSetUpAndKept)
{
    struct Plugin : IRTFPlugin {
        Parlevox* field = nullptr;
        void setup(Parlevox* f) override { field = f; }
        bool enabled() const override { return true; }
        // Declared before the field, the plugin is destroyed after it, so the field's pointer to
        // it stays valid.
        void setEnabled(bool) override { }
    } plugin;
    Parlevox field;
    field.addPlugin(&plugin);
    EXPECT_EQ(plugin.field, &field);
}

} // namespace
