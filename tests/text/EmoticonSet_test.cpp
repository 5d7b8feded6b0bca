/*
 * Holds the emoticon set to its fixed order, names and numbers, since the asset name built from
 * them is what a message carries as a sprite's source. The lookup has to accept two spellings of
 * that name and refuse near misses. The pictures are compared with each other and laid out on a
 * sheet for a person to look at. The last test follows the set into EmotionWindow, whose map leads
 * from a label to the number.
 */
#include "components/Chat/EmotionWindow.h"
#include "text/EmoticonSet.h"
#include "text/Parlevox.h"
#include "text/Sprite.h"

#include <QDir>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <iostream>

namespace {

TEST(EmoticonSet, NamesNumbersAndKeys)
{
    const char* names[] = { "knock", "titter", "struggle", "quiet", "laugh", "curse", "bye", "cute",
        "mad", "ohmy", "wronged", "smile", "envy", "angry", "sad", "tongue", "applaud", "proud",
        "awkward", "doubt", "wail", "panic", "shy", "crazy", "flower", "shutup", "fastcry", "cry" };
    // Must stop the test on failure: the loop below indexes the set by this list.
    ASSERT_EQ(EmoticonSet::all().size(), std::size(names));
    QSet<int> numbers;
    QSet<QString> keys;
    for (size_t i = 0; i < std::size(names); ++i) {
        const Emoticon& emoticon = EmoticonSet::all()[i];
        EXPECT_STREQ(emoticon.name, names[i]);
        EXPECT_GT(emoticon.number, 0);
        numbers.insert(emoticon.number);
        const QString asset = EmoticonSet::assetName(emoticon);
        EXPECT_TRUE(asset.startsWith("EmotionWindow"));
        const QString digits = QString(asset).remove(QRegularExpression("[^0-9]"));
        EXPECT_EQ(digits, QString::number(emoticon.number)) << "the number is the only digits";
        const QString qualified = EmoticonSet::qualifiedName(emoticon);
        EXPECT_EQ(qualified, "components.Chat.Action::" + asset);
        // Comparing addresses shows that the lookup returns the set's own entry, not an equal one.
        EXPECT_EQ(EmoticonSet::find(qualified), &emoticon);
        EXPECT_EQ(EmoticonSet::find("components.Chat.Action." + asset), &emoticon);
        keys << qualified << "components.Chat.Action." + asset;
        // The match is exact: letter case, the prefix, a trailing blank and a single colon each
        // make it fail.
        for (const QString& wrong :
            { qualified.toUpper(), asset, qualified + " ", "components.Chat.Action:" + asset })
            EXPECT_EQ(EmoticonSet::find(wrong), nullptr) << wrong.toStdString();
    }
    EXPECT_EQ(numbers.size(), 28);
    EXPECT_EQ(EmoticonSet::qualifiedName(*EmoticonSet::named("smile")),
        "components.Chat.Action::EmotionWindow_face_smile_no_12");
    // Two spellings for each of the 28 emoticons, with none shared between two of them.
    EXPECT_EQ(keys.size(), 56);
}

TEST(EmoticonSet, PicturesAreTheirOwnAndTwentyFourSquare)
{
    // One cell is 26 pixels wide, the picture and a pixel on each side, so the last of the 28
    // starts at 1 + 27 * 26 = 703 and ends inside the 728.
    QImage sheet(28 * 26, 26, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    QSet<QByteArray> distinct;
    int x = 1;
    for (const Emoticon& emoticon : EmoticonSet::all()) {
        const QImage picture = EmoticonSet::picture(emoticon);
        EXPECT_EQ(picture.size(), QSize(24, 24));
        EXPECT_NE(picture.pixelColor(12, 12).alpha(), 0);
        EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0);
        // The set keeps a copy of the pixels, as the picture is gone after this pass. Equal
        // pictures would fall together and lower the count below 28.
        distinct.insert(
            QByteArray(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()));
        painter.drawImage(x, 1, picture);
        x += 26;
    }
    // The painter has to let go of the sheet before it is saved.
    painter.end();
    EXPECT_EQ(distinct.size(), 28) << "every emoticon looks different";
    const QString path = QDir(VANTORIX_BINARY_DIR).filePath("tests/Emoticons.png");
    sheet.save(path);
    std::cout << "the emoticon set: " << path.toStdString() << std::endl;
}

TEST(EmoticonSet, EachOccurrenceGetsASpriteOfItsOwn)
{
    const QString smile = EmoticonSet::qualifiedName(EmoticonSet::all()[11]);
    Parlevox field;
    // Indices count letters only, so 0, 1 and 2 in "ab" put the sprites at positions 0, 2 and 4.
    field.append("ab", QList<SpriteEntry> { { smile, 0 }, { smile, 1 }, { smile, 2 } });
    ASSERT_EQ(field.numSprites(), 3);
    EXPECT_NE(field.getSprite(0), field.getSprite(2));
    EXPECT_NE(field.getSprite(2), field.getSprite(4));
    EXPECT_EQ(field.getSprite(4)->identifier(), smile);
}

TEST(EmotionWindow, GetassetsMapsLowerCaseLabelsToNumbers)
{
    EmotionWindow window;
    EXPECT_EQ(window.size(), QSize(298, 62));
    const HashMap map = window.getassets();
    ASSERT_EQ(map.size(), 28u);
    for (int i = 0; i < 28; ++i) {
        const Emoticon& emoticon = EmoticonSet::all()[i];
        EXPECT_EQ(map.keys()[i], QString::fromUtf8(emoticon.label));
        EXPECT_EQ(map.getValue(map.keys()[i]), QString::number(emoticon.number));
    }

    QList<EmotionWindow::Item> items = window.arrColl();
    // Two labels that differ only in case fold to one key. It keeps its first place in the order
    // but takes the later value, so "smile" leads to the number of the second item.
    items[0].label = "Smile";
    items[1].label = "SMILE";
    items[2].label = "other";
    // The list is a copy; the window sees the edits only once it is set.
    window.setArrColl(items.mid(0, 3));
    const HashMap folded = window.getassets();
    EXPECT_EQ(folded.keys(), QStringList({ "smile", "other" }));
    EXPECT_EQ(folded.getValue("smile"), QString::number(EmoticonSet::all()[1].number));
}

} // namespace
