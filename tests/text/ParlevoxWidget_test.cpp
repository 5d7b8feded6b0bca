/*
 * Shows a received body in a real widget and checks that each sprite's picture is drawn over the
 * gap its placeholder leaves in the text. The body first goes through the message encoding, as one
 * from a peer would. The sprites are placed later, from the event loop, so the test waits for the
 * layer before it measures or takes a picture.
 */
#include "text/ChatBody.h"
#include "text/EmoticonSet.h"
#include "text/Parlevox.h"
#include "text/Sprite.h"
#include "text/SpriteLayer.h"
#include "text/SpriteRenderer.h"
#include "text/TextRenderer.h"

#include "support/Wait.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include <iostream>

namespace {

QString src(const char* name)
{
    return EmoticonSet::qualifiedName(*EmoticonSet::named(QString::fromLatin1(name)));
}

// A bubble-like display field showing a received body: text in two faces and sizes,
// wrapping onto a second line, with three emoticons.
TEST(ParlevoxWidget, EachSpriteStandsOnItsPlaceholder)
{
    ChatBody body;
    body.htmlText = QStringLiteral(
        "<P ALIGN=\"LEFT\"><FONT FACE=\"宋体\" SIZE=\"12\" COLOR=\"#666666\">Hello 你好 </FONT>"
        "<FONT SIZE=\"20\" COLOR=\"#2178B9\">big</FONT><FONT SIZE=\"12\"> and a line long enough "
        "to "
        "wrap</FONT></P>");
    // Indices count the body's characters: 6 is before the first Chinese character, 12 right after
    // "big", and 999 lies beyond the 43 characters and so means the end.
    body.sprites = { { src("smile"), 6 }, { src("flower"), 12 }, { src("cry"), 999 } };

    Parlevox field;
    field.html = true;
    field.setSize(220, 90);
    field.importXML(*ChatBody::fromMessage(body.toMessage()));
    field.show();

    const SpriteLayer& layer = *field.spriteRenderer().container();
    ASSERT_TRUE(testsupport::waitUntil([&] { return layer.placements().size() == 3; }));
    ASSERT_GT(field.textfield()->lines().size(), 2) << "the text should wrap";

    const QImage picture = field.grab().toImage();
    const QString path = QDir(VANTORIX_BINARY_DIR).filePath("tests/ParlevoxWidget.png");
    picture.save(path);
    std::cout << "picture of the field: " << path.toStdString() << std::endl;

    for (const SpriteLayer::Placement& placed : layer.placements()) {
        const int index = placed.sprite->index();
        SCOPED_TRACE(index);
        EXPECT_EQ(field.content().at(index), Parlevox::kPlaceholder);
        const std::optional<QRectF> box = field.textfield()->charBoundaries(index);
        ASSERT_TRUE(box);
        // The picture's 24 pixels and the default margin of one on each side. If the gap had
        // another width, the text after it would stand too near or too far.
        EXPECT_NEAR(box->width(), 24 + 2, 0.01);
        EXPECT_EQ(placed.rect.size(), QSizeF(24, 24));
        // Across, the sprite is centred in the gap; up and down it only has to stay within the
        // character's box. Half a pixel is allowed for rounding.
        EXPECT_NEAR(placed.rect.center().x(), box->center().x(), 0.5);
        EXPECT_GE(placed.rect.top(), box->top() - 0.5);
        EXPECT_LE(placed.rect.bottom(), box->bottom() + 0.5);
        // What was drawn there is the emoticon's face, not the background.
        const QColor centre = picture.pixelColor(placed.rect.center().toPoint());
        // The background is white, so any other colour at the centre means something was painted.
        EXPECT_NE(centre, QColor(Qt::white)) << centre.name().toStdString();
    }
    EXPECT_EQ(field.text(), "\nHello 你好 big and a line long enough to wrap\n");
}

} // namespace
