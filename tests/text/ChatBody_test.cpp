#include "text/ChatBody.h"
#include "text/EmoticonSet.h"
#include "text/Markup.h"
#include "text/Parlevox.h"
#include "util/Settings.h"
#include "util/UriCode.h"

#include <gtest/gtest.h>

namespace {

const QString kChatFace = QStringLiteral("宋体");

// The chat panel's input: html, the chat face at 12 px in #666666.
void makeChatInput(Parlevox& field)
{
    QTextCharFormat format;
    format.setFontFamilies({ kChatFace });
    format.setProperty(QTextFormat::FontPixelSize, 12);
    format.setForeground(QColor(0x666666));
    field.setDefaultTextFormat(format);
    field.html = true;
    field.setType(Parlevox::INPUT);
    field.autoScroll = true;
}

// The run as it stands inside the XML, so its own angle brackets are already entities. The caller
// passes text escaped for both layers.
QString run(const QString& escapedText, int size = 12, const QString& spacing = "0")
{
    // Spacing and text go in with one two-argument call, so a percent sign followed by a digit in
    // the text is not taken for another place marker.
    return QStringLiteral(
        "&lt;FONT FACE=\"宋体\" SIZE=\"%1\" COLOR=\"#666666\" LETTERSPACING=\"%2\" "
        "KERNING=\"0\"&gt;%3&lt;/FONT&gt;")
        .arg(size)
        .arg(spacing, escapedText);
}

QString smileSrc()
{
    return EmoticonSet::qualifiedName(*EmoticonSet::named(QStringLiteral("smile")));
}

TEST(ChatBody, WorkedExampleIsWrittenByteForByte)
{
    Parlevox field;
    makeChatInput(field);
    field.append(QStringLiteral("abc"));
    const QString document = field.exportXML().toDocument();
    EXPECT_EQ(document,
        QStringLiteral("<rtf>\n  <htmlText>&lt;P ALIGN=\"LEFT\"&gt;") + run("abc")
            + QStringLiteral("&lt;/P&gt;</htmlText>\n  <sprites/>\n</rtf>"));
    // The message is 86 characters longer than the document: 35 characters (angle brackets,
    // quotes, blanks and line ends) grow from one to three, which adds 70, and the two Chinese
    // characters of the face name grow from one to nine each, which adds 16. So 175 becomes 261.
    EXPECT_EQ(document.size(), 175);
    const QString message = field.exportXML().toMessage();
    EXPECT_EQ(message,
        "%3Crtf%3E%0A%20%20%3ChtmlText%3E&lt;P%20ALIGN=%22LEFT%22&gt;&lt;FONT%20FACE=%22%E5%AE%8B%"
        "E4%BD%93%22%20SIZE=%2212%22%20COLOR=%22#666666%22%20LETTERSPACING=%220%22%20KERNING=%220%"
        "22&gt;abc&lt;/FONT&gt;&lt;/P&gt;%3C/htmlText%3E%0A%20%20%3Csprites/%3E%0A%3C/rtf%3E");
    EXPECT_EQ(message.size(), 261);
    EXPECT_FALSE(message.contains(u'"'));
    EXPECT_FALSE(message.contains(u'\\'));
}

TEST(ChatBody, WorkedExampleWithAnEmoticonKeepsTheEmptyRun)
{
    Parlevox field;
    makeChatInput(field);
    field.append(QStringLiteral("abc"));
    // The sprite goes after the three letters. Its placeholder has a run of its own at size 24;
    // the export removes the placeholder character but keeps the run, now empty. The two checks on
    // the line stop short of the letter spacing value, which they leave open.
    ASSERT_TRUE(field.insertSprite(smileSrc(), 3));
    const QStringList lines = field.exportXML().toDocument().split(u'\n');
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], "<rtf>");
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("  <htmlText>&lt;P ALIGN=\"LEFT\"&gt;")
        + run("abc")
        + QStringLiteral("&lt;FONT FACE=\"宋体\" SIZE=\"24\" COLOR=\"#666666\" LETTERSPACING=\"")))
        << lines[1].toStdString();
    EXPECT_TRUE(
        lines[1].endsWith(QStringLiteral("KERNING=\"0\"&gt;&lt;/FONT&gt;&lt;/P&gt;</htmlText>")))
        << lines[1].toStdString();
    EXPECT_FALSE(lines[1].contains(Parlevox::kPlaceholder));
    EXPECT_EQ(lines[2], "  <sprites>");
    EXPECT_EQ(lines[3], QStringLiteral("    <sprite src=\"%1\" index=\"3\"/>").arg(smileSrc()));
    EXPECT_EQ(lines[4], "  </sprites>");
    EXPECT_EQ(lines[5], "</rtf>");
}

TEST(ChatBody, TypedTextIsEscapedTwiceAndReadBackAsTyped)
{
    struct Case {
        QString typed;
        QString inDocument;
    };
    // The first escape is for markup, the second for XML: "a&b" becomes "a&amp;b" and then
    // "a&amp;amp;b". Quotes are left alone by both. The last case shows that an entity typed by
    // the user is text like any other and must come back as those five characters.
    const Case cases[] = {
        { "a&b", "a&amp;amp;b" },
        { " ", " " },
        { "<b>x</b>", "&amp;lt;b&amp;gt;x&amp;lt;/b&amp;gt;" },
        { "say \"hi\" 'you'", "say \"hi\" 'you'" },
        { "two  blanks  inside", "two  blanks  inside" },
        { "你好，世界", "你好，世界" },
        { "index=\"5\"", "index=\"5\"" },
        { "&amp;", "&amp;amp;amp;" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Written by hand by the chat bar, on one line.
        const ChatBody bar = ChatBody::fromTypedText(c.typed);
        EXPECT_EQ(bar.toDocument(ChatBody::Layout::OneLine),
            QStringLiteral("<rtf><htmlText>&lt;P ALIGN=\"LEFT\"&gt;") + run(c.inDocument)
                + QStringLiteral("&lt;/P&gt;</htmlText><sprites/></rtf>"));
        // Written by the chat panel's field from the escaped text.
        Parlevox input;
        makeChatInput(input);
        input.append(Markup::escape(c.typed));
        const QString fromField = input.exportXML().toDocument();
        EXPECT_TRUE(fromField.contains(run(c.inDocument))) << fromField.toStdString();
        // Read by a bubble: the text shows as typed.
        for (const QString& message :
            { bar.toMessage(ChatBody::Layout::OneLine), input.exportXML().toMessage() }) {
            // Both writers must lead to the same bubble, although one message is on one line and
            // the other is laid out on several.
            const std::optional<ChatBody> read = ChatBody::fromMessage(message);
            ASSERT_TRUE(read);
            Parlevox bubble;
            bubble.html = true;
            bubble.importXML(*read);
            // The line ends around the text come from the P element: it breaks the empty first
            // paragraph, and its end closes the text's own.
            EXPECT_EQ(bubble.text(), u'\n' + c.typed + u'\n');
        }
    }
}

TEST(ChatBody, PlainFormLosesOuterBlanks)
{
    Parlevox field;
    field.append(QStringLiteral("  abc  "));
    const QString document = field.exportXML().toDocument();
    EXPECT_EQ(document, "<rtf>\n  <text>abc</text>\n  <sprites/>\n</rtf>");
    Parlevox reader;
    // Blanks are trimmed at the ends only; the one between x and y stays.
    ASSERT_TRUE(reader.importXML(QStringLiteral("<rtf><text>  x y  </text><sprites/></rtf>")));
    EXPECT_EQ(reader.text(), "x y");
}

TEST(ChatBody, ClearedFieldExportsEmptyElements)
{
    // The element that is written follows the html flag even when the field is empty, and clearing
    // has to take the sprite away with the text.
    for (bool html : { true, false }) {
        Parlevox field;
        field.html = html;
        field.append(QStringLiteral("abc"));
        ASSERT_TRUE(field.insertSprite(smileSrc(), 1));
        field.clear();
        const ChatBody body = field.exportXML();
        EXPECT_TRUE(body.sprites.isEmpty());
        EXPECT_EQ(body.toDocument(),
            html ? "<rtf>\n  <htmlText/>\n  <sprites/>\n</rtf>"
                 : "<rtf>\n  <text/>\n  <sprites/>\n</rtf>");
    }
}

TEST(ChatBody, CharactersXmlCannotHoldAreDropped)
{
    ChatBody body;
    // The 0xD800 is half of a surrogate pair with no partner and goes, while the emoticon at the
    // end is a full pair and stays. Tab is a control character that XML allows.
    body.text = QStringLiteral("a") + QChar(0x01) + QChar(0xFFFE) + QChar(0xD800)
        + QStringLiteral("b\tc") + QChar(0xFFFF) + QStringLiteral("😀");
    const std::optional<ChatBody> read = ChatBody::fromMessage(body.toMessage());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, QStringLiteral("ab\tc😀"));
}

TEST(ChatBody, ReaderSkipsWhatItDoesNotKnow)
{
    // The root's name is not checked, and the htmlText inside the unknown element must not be
    // taken for the body's own. Only direct children count.
    const std::optional<ChatBody> body = ChatBody::fromDocument(QStringLiteral(
        "<root x=\"1\">\n  <extra><htmlText>no</htmlText></extra>\n"
        "  <htmlText>  &lt;P&gt;hi&lt;/P&gt; </htmlText>\n  <text>more</text>\n"
        "  <sprites><other/><sprite index=\"4\" src=\"s1\" size=\"9\"/>"
        "<sprite src=\"s2\"/><sprite src=\"s3\" index=\"x\"/><sprite src=\"s4\" index=\"-2\"/>"
        "<sprite src=\"s5\" index=\" 7 \"/><sprite src=\"s6\" "
        "index=\"99999999999\"/></sprites>\n</root>"));
    ASSERT_TRUE(body);
    EXPECT_EQ(body->htmlText, "<P>hi</P>");
    EXPECT_EQ(body->text, "more");
    EXPECT_EQ(body->content(), "<P>hi</P>more");
    // A missing index and one that is not a number both read as 0. A negative one, and one too
    // large for an int, read as no index at all, which append treats as "at the end". Blanks
    // around a number do no harm, so " 7 " gives 7.
    const QList<SpriteEntry> expected = {
        { "s1", 4 },
        { "s2", 0 },
        { "s3", 0 },
        { "s4", std::nullopt },
        { "s5", 7 },
        { "s6", std::nullopt },
    };
    EXPECT_EQ(body->sprites, expected);
}

TEST(ChatBody, UnreadableBodiesGiveNothing)
{
    // Besides broken XML this holds every kind of DOCTYPE, even one that declares nothing, an
    // entity nobody declared, and a second root element. None of them may give a partial body.
    const QString unreadable[] = {
        "<rtf><htmlText>a</rtf>",
        "",
        "not xml at all",
        "<!DOCTYPE rtf [<!ENTITY big \"xxxxxxxx\">]><rtf><text>&big;</text><sprites/></rtf>",
        "<!DOCTYPE rtf><rtf><text>a</text><sprites/></rtf>",
        "<rtf><text>&undeclared;</text><sprites/></rtf>",
        "<rtf><text>a</text><sprites/></rtf><second/>",
    };
    for (const QString& document : unreadable) {
        EXPECT_FALSE(ChatBody::fromDocument(document)) << document.toStdString();
        Parlevox field;
        EXPECT_FALSE(field.importXML(document));
        EXPECT_EQ(field.contentLength(), 0);
    }
    // Three broken encodings: an escape without hex digits, a byte pair that is not UTF-8, and a
    // three-byte character cut off after two bytes.
    EXPECT_FALSE(ChatBody::fromMessage("%3Crtf%3E%ZZ"));
    EXPECT_FALSE(ChatBody::fromMessage("%3Crtf%3E%C3%28%3C/rtf%3E"));
    EXPECT_FALSE(ChatBody::fromMessage("%3Crtf%3E%E5%AE"));
}

TEST(ChatBody, BodiesBeyondTheSettingAreRefused)
{
    const QString open = QStringLiteral("<rtf><text>");
    const QString close = QStringLiteral("</text><sprites/></rtf>");
    Settings::chatBodyLimit = 1000;
    const QString atLimit = open + QString(1000 - open.size() - close.size(), u'x') + close;
    EXPECT_TRUE(ChatBody::fromDocument(atLimit));
    EXPECT_FALSE(ChatBody::fromDocument(open + u'x' + atLimit.mid(open.size())));
    EXPECT_FALSE(ChatBody::fromMessage(UriCode::encodeURI(open + u'x' + atLimit.mid(open.size()))));
    Settings::chatBodyLimit.reset();
    EXPECT_EQ(Settings::chatBodyLimit.get(), 128 * 1024);
    // The bound holds for the message as it travels, before anything decodes it.
    const QString encoded = UriCode::encodeURI(QString(30000, u'明'));
    ASSERT_GT(encoded.size(), 128 * 1024);
    EXPECT_FALSE(ChatBody::fromMessage(encoded));
}

TEST(ChatBody, AtMostSoManySpritesAreRead)
{
    ChatBody body;
    body.text = QStringLiteral("x");
    for (int i = 0; i < ChatBody::kMaxSprites + 50; ++i)
        body.sprites.append({ smileSrc(), 0 });
    const std::optional<ChatBody> read = ChatBody::fromDocument(body.toDocument());
    ASSERT_TRUE(read);
    // The surplus of 50 is dropped and the rest of the body still read, unlike a body that is too
    // long.
    EXPECT_EQ(read->sprites.size(), ChatBody::kMaxSprites);
}

TEST(ChatBody, ExportAndImportRoundTrip)
{
    Parlevox sender;
    makeChatInput(sender);
    sender.append(QStringLiteral("ab"));
    sender.append(QStringLiteral("c&amp;d"));
    ASSERT_TRUE(sender.insertSprite(smileSrc(), 1));
    ASSERT_TRUE(sender.insertSprite(smileSrc(), 5));
    ASSERT_TRUE(sender.insertSprite(smileSrc(), 6));
    // T = a ☺ b ¶ c ☺ ☺ & d ¶
    const ChatBody body = sender.exportXML();
    // An exported index counts the characters before the sprite without the other placeholders:
    // positions 1, 5 and 6 have 0, 1 and 2 sprites before them, which gives 1, 4 and 4. The two
    // equal indices keep their order in the list.
    const QList<SpriteEntry> expected = { { smileSrc(), 1 }, { smileSrc(), 4 }, { smileSrc(), 4 } };
    EXPECT_EQ(body.sprites, expected);

    const std::optional<ChatBody> read = ChatBody::fromMessage(body.toMessage());
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, body);
    Parlevox receiver;
    receiver.html = true;
    receiver.importXML(*read);
    // One paragraph break stands before the body in the receiving field.
    EXPECT_EQ(receiver.content(), u'\n' + sender.content());
    // importXML allows for the break before the body, so each sprite stands one place later than
    // in the sender: 1, 5 and 6 become 2, 6 and 7.
    for (int index : { 2, 6, 7 })
        EXPECT_TRUE(receiver.getSprite(index)) << index;
    EXPECT_EQ(receiver.numSprites(), 3);
    // And the receiver's own export is the sender's body again, a paragraph later.
    ChatBody again = receiver.exportXML();
    EXPECT_EQ(again.sprites.size(), 3);
    EXPECT_EQ(again.sprites[0].index, 2);
}

} // namespace
