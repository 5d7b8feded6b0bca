#include "platform/DensityClass.h"
#include "skins/CalloutLayout.h"
#include "skins/CalloutSkin.h"
#include "skins/SkinHost.h"
#include "skins/SkinPictures.h"
#include "skins/SkinStyle.h"
#include "support/SkinRender.h"

#include <QWidget>
#include <gtest/gtest.h>

using SkinRender::near;
using SkinRender::over;
using SkinRender::pixel;

namespace {

constexpr QStyle::State kShown = QStyle::State_Enabled | QStyle::State_Active;
const QSize kBox(160, 120);
constexpr QRgb kFrame = CalloutSkin::frameColour | 0xFF000000;
constexpr QRgb kContent = 0xFF336699;

// A callout host of the box's size with its arrow on one edge.
struct Callout {
    explicit Callout(const char* direction, qreal position = -1)
    {
        host.setProperty("skin", CalloutSkin::name);
        host.setProperty("arrowDirection", direction);
        if (position >= 0)
            host.setProperty("arrowPosition", position);
        host.setProperty("contentBackgroundColor", kContent & 0xFFFFFF);
        host.resize(kBox);
    }
    QImage render(QStyle::State state = kShown)
    {
        return SkinRender::render(style, host, state, kBox);
    }
    const SkinLayer* layer(const char* name)
    {
        return SkinHost::of(host, *SkinStyle::skinOf(&host)).layer(name);
    }

    SkinStyle style;
    QWidget host;
};

// A point given along the arrow's edge and away from it, inwards, as x and y of the box.
QPoint onEdge(const char* direction, int along, int away)
{
    const QString edge = direction;
    if (edge == "up")
        return { along, away };
    if (edge == "down")
        return { along, kBox.height() - 1 - away };
    if (edge == "left")
        return { away, along };
    return { kBox.width() - 1 - away, along };
}

} // namespace

// The arrow is 24 along its edge and 10 deep, its middle where the host says, on each
// edge; beside it the box stays bare down to the frame, which starts 10 in.
TEST(CalloutSkin, TheArrowPointsFromItsEdgeAtTheHostsPosition)
{
    struct Row {
        const char* direction;
        int middle;
    };
    for (const Row row :
        { Row { "up", 60 }, Row { "down", 100 }, Row { "left", 50 }, Row { "right", 70 } }) {
        SCOPED_TRACE(row.direction);
        Callout callout(row.direction, row.middle);
        const QImage image = callout.render();
        auto at = [&](int along, int away) {
            const QPoint point = onEdge(row.direction, along, away);
            return pixel(image, point.x(), point.y());
        };
        // The base row: 24 wide, its ends cut by the antialiasing, nothing beyond.
        EXPECT_EQ(at(row.middle - 10, 9), kFrame);
        EXPECT_EQ(at(row.middle + 9, 9), kFrame);
        for (const int end : { row.middle - 12, row.middle + 11 }) {
            EXPECT_GT(qAlpha(at(end, 9)), 0);
            EXPECT_LT(qAlpha(at(end, 9)), 255);
        }
        EXPECT_EQ(qAlpha(at(row.middle - 13, 9)), 0);
        EXPECT_EQ(qAlpha(at(row.middle + 12, 9)), 0);
        // The tip touches the edge; the sides close in towards it.
        EXPECT_GT(qAlpha(at(row.middle, 0)), 0);
        EXPECT_EQ(qAlpha(at(row.middle - 6, 2)), 0);
        // Beside the arrow: bare above the frame, the frame from 10 in.
        EXPECT_EQ(qAlpha(at(row.middle - 30, 9)), 0);
        EXPECT_EQ(at(row.middle - 30, 10), kFrame);
        EXPECT_EQ(at(row.middle - 30, 11), kFrame);
    }
}

// An arrow asked for past the ends keeps its base off the rounded corners (8 + 12 from
// each end); a host that names no arrow has none, and its frame reaches every edge.
TEST(CalloutSkin, TheArrowStaysClearOfTheCornersOrIsAbsent)
{
    for (const qreal asked : { 0.0, 15.0, 1000.0 }) {
        Callout callout("up", asked);
        const QImage image = callout.render();
        const int middle = asked > 100 ? kBox.width() - 20 : 20;
        EXPECT_EQ(pixel(image, middle - 10, 9), kFrame) << asked;
        EXPECT_EQ(pixel(image, middle + 9, 9), kFrame) << asked;
        EXPECT_EQ(qAlpha(pixel(image, middle - 13, 9)), 0) << asked;
        EXPECT_EQ(qAlpha(pixel(image, middle + 12, 9)), 0) << asked;
    }
    Callout bare("none");
    const QImage image = bare.render();
    for (const QPoint point : { QPoint(80, 0), QPoint(80, 119), QPoint(0, 60), QPoint(159, 60) })
        EXPECT_EQ(pixel(image, point.x(), point.y()), kFrame) << point.x() << "," << point.y();
    EXPECT_EQ(CalloutLayout::contentMargins(bare.host), QMargins(2, 2, 2, 2));
}

// Background corners 8, content corners 5, a frame of 2 around the content, no shadow
// and no gradient: the frame is one colour top to bottom and the box outside it is bare.
TEST(CalloutSkin, FlatFrameWithRoundedBackgroundAndContent)
{
    Callout callout("up", 80);
    const QImage image = callout.render();
    EXPECT_EQ(callout.layer("background")->corners[SkinLayer::TopLeft], QSizeF(8, 8));
    EXPECT_EQ(callout.layer("background")->corners[SkinLayer::BottomRight], QSizeF(8, 8));
    EXPECT_EQ(callout.layer("contentBackground")->corners[SkinLayer::TopRight], QSizeF(5, 5));
    EXPECT_EQ(
        callout.layer("contentBackgroundInset")->corners[SkinLayer::BottomLeft], QSizeF(5, 5));

    // The frame, 2 thick on every side (the top one below the arrow's row).
    for (const QPoint point : { QPoint(0, 65), QPoint(1, 65), QPoint(158, 65), QPoint(159, 65),
             QPoint(80, 10), QPoint(80, 11), QPoint(80, 118), QPoint(80, 119) })
        EXPECT_EQ(pixel(image, point.x(), point.y()), kFrame) << point.x() << "," << point.y();
    // Inside it the content (the gloss has faded out at half height).
    EXPECT_TRUE(near(pixel(image, 2, 65), kContent, 3));
    EXPECT_TRUE(near(pixel(image, 157, 65), kContent, 3));
    // Rounded: the box's corners are bare, the content's corner shows the frame.
    for (const QPoint point : { QPoint(0, 10), QPoint(159, 10), QPoint(0, 119), QPoint(159, 119) })
        EXPECT_EQ(qAlpha(pixel(image, point.x(), point.y())), 0) << point.x() << "," << point.y();
    EXPECT_TRUE(near(pixel(image, 2, 12) | 0xFF000000, kFrame, 4));

    // Flat: no shadow beyond the frame, no gradient down it.
    EXPECT_EQ(pixel(image, 0, 30), pixel(image, 0, 110));
    EXPECT_EQ(qAlpha(pixel(image, 30, 5)), 0);
    EXPECT_EQ(qAlpha(pixel(image, 159, 5)), 0);
    EXPECT_EQ(callout.layer("dropShadow"), nullptr);
}

// The gloss lies over the content background: bright at its top, shaded at its bottom.
TEST(CalloutSkin, TheButtonFillLiesOverTheContent)
{
    Callout callout("up", 80);
    const QImage image = callout.render();
    const QImage gloss = SkinPictures::find("Button_fill");
    ASSERT_FALSE(gloss.isNull());
    const QColor top = gloss.pixelColor(0, 0);
    EXPECT_TRUE(near(pixel(image, 80, 12), over(kContent, top.rgb(), top.alphaF()), 4))
        << std::hex << pixel(image, 80, 12);
    const QRgb bottom = pixel(image, 80, 117);
    EXPECT_LT(qBlue(bottom), qBlue(kContent));
    EXPECT_TRUE(near(bottom, kContent, 15));

    // The frame's colours are styles; the gloss stays over another content colour too.
    callout.host.setProperty("backgroundColor", 0x00FF00);
    callout.host.setProperty("contentBackgroundColor", 0xFFFFFF);
    const QImage restyled = callout.render();
    EXPECT_EQ(pixel(restyled, 0, 65), 0xFF00FF00);
    EXPECT_EQ(pixel(restyled, 80, 9), 0xFF00FF00);
    EXPECT_TRUE(near(pixel(restyled, 80, 117), over(0xFFFFFF, 0x000000, 0.05), 3));

    const QRgb disabled = pixel(callout.render(QStyle::State_Active), 80, 65);
    EXPECT_NEAR(qAlpha(disabled), 128, 2);
}

// The sizes come from the application's density, not the screen's: a callout skin built
// while the screen is of any class has the sizes of the application's 160.
TEST(CalloutSkin, TheScreensDensityDoesNotChangeTheSizes)
{
    const auto radius
        = [](const SkinTable& table, const char* layer) { return table.layer(layer)->corners[0]; };
    for (const int screen : { 640, 480, 320, 240, 120 }) {
        DensityClass::setOverride(screen);
        ASSERT_EQ(DensityClass::current(), screen);
        const SkinTable built = CalloutSkin::tables().first();
        EXPECT_EQ(radius(built, "background"), QSizeF(8, 8)) << screen;
        EXPECT_EQ(radius(built, "contentBackground"), QSizeF(5, 5)) << screen;
        EXPECT_EQ(built.layer("contentBackground")->insets, QMarginsF(2, 2, 2, 2)) << screen;
        Callout callout("up", 60);
        EXPECT_EQ(CalloutLayout::contentMargins(callout.host), QMargins(2, 12, 2, 2)) << screen;
        const QImage image = callout.render();
        EXPECT_EQ(pixel(image, 60 + 9, 9), kFrame) << screen;
        EXPECT_EQ(qAlpha(pixel(image, 60 + 12, 9)), 0) << screen;
        EXPECT_EQ(pixel(image, 20, 10), kFrame) << screen;
    }
    DensityClass::setOverride(0);
}

// The style gives a callout its content margins, the arrow's side 10 deeper, and a bare
// window background, so that only the skin's shape shows.
TEST(CalloutSkin, PolishGivesTheContentMarginsOfTheArrowsSide)
{
    struct Row {
        const char* direction;
        QMargins margins;
    };
    SkinStyle style;
    for (const Row& row : { Row { "up", { 2, 12, 2, 2 } }, Row { "down", { 2, 2, 2, 12 } },
             Row { "left", { 12, 2, 2, 2 } }, Row { "right", { 2, 2, 12, 2 } } }) {
        QWidget callout(nullptr, Qt::Popup);
        callout.setProperty("skin", CalloutSkin::name);
        callout.setProperty("arrowDirection", row.direction);
        style.polish(&callout);
        EXPECT_EQ(callout.contentsMargins(), row.margins) << row.direction;
        EXPECT_TRUE(callout.testAttribute(Qt::WA_TranslucentBackground)) << row.direction;
    }
}
