#include "support/QtPrinters.h"
#include "support/Wait.h"

#include "components/Whiteboard/Line.h"
#include "components/Whiteboard/WhiteboardCanvas.h"
#include "components/Whiteboard/WhiteboardPanel.h"
#include "components/Whiteboard/WhiteboardPicture.h"
#include "skins/ButtonBarSkin.h"
#include "skins/SkinStyle.h"
#include "skins/SkinTable.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

using testsupport::waitUntil;

namespace {

// The whiteboard as the client shows it: dressed by the skin style, its tool bar out.
struct ShownPanel {
    ShownPanel()
    {
        static bool styled = false;
        if (!styled) {
            QApplication::setStyle(new SkinStyle);
            styled = true;
        }
        panel.move(40, 30);
        panel.resize(1280, 720);
        panel.show();
        panel.communication({ { "action", "showtool" } });
        EXPECT_TRUE(waitUntil([&] { return panel.toolButtons().last()->isVisible(); }));
    }
    ~ShownPanel()
    {
        QToolTip::hideText();
        waitUntil([] { return !visibleTip(); }, 2000);
    }

    static QWidget* visibleTip()
    {
        const QList<QWidget*> windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            if (window->inherits("QTipLabel") && window->isVisible())
                return window;
        }
        return nullptr;
    }

    QList<QPushButton*> docSegments() const
    {
        return panel.docBar()->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
    }

    WhiteboardPanel panel;
};

QImage rendered(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_ARGB32);
}

QString skinName(const QWidget* widget)
{
    const SkinTable* table = SkinStyle::skinOf(widget);
    return table ? table->name : QString();
}

} // namespace

// Each bar's segments wear the skin of their position, at the bar's sizes.
TEST(WhiteboardBars, SegmentsWearThePositionsSkinAtTheBarsSize)
{
    ShownPanel shown;
    const QList<QToolButton*> tools = shown.panel.toolButtons();
    ASSERT_GE(tools.size(), 3);
    for (qsizetype i = 0; i < tools.size(); ++i) {
        const QString expected = i == 0 ? "WhitebaordButtonBarFirstButtonSkin"
            : i == tools.size() - 1     ? "WhiteboardButtonBarLastButtonSkin"
                                        : "WhiteboardButtonBarMiddleButtonSkin";
        EXPECT_EQ(skinName(tools[i]), expected) << i;
        EXPECT_EQ(tools[i]->size(), QSize(35, 35)) << i;
        EXPECT_FALSE(tools[i]->icon().isNull()) << i;
        EXPECT_FALSE(tools[i]->toolTip().isEmpty()) << i;
    }
    // The segments abut: the bar is one row of them.
    EXPECT_EQ(tools[1]->x(), tools[0]->x() + 35);
    // A tap on a dressed segment still picks its tool by the key its icon is named for.
    QTest::mouseClick(tools[2], Qt::LeftButton);
    EXPECT_TRUE(qobject_cast<Line*>(shown.panel.currentDraw()));
    EXPECT_FALSE(shown.panel.isgesture());

    const QList<QPushButton*> pages = shown.docSegments();
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(skinName(pages[0]), "WhitebaordButtonBarFirstButtonSkin");
    EXPECT_EQ(skinName(pages[1]), "WhiteboardButtonBarMiddleButtonSkin");
    EXPECT_EQ(skinName(pages[2]), "WhiteboardButtonBarLastButtonSkin");
    for (QPushButton* segment : pages) {
        EXPECT_EQ(segment->height(), 30) << segment->objectName().toStdString();
        // Measured: wide enough for its label, and never below the skin's minimum.
        EXPECT_GE(segment->width(), segment->fontMetrics().horizontalAdvance(segment->text()))
            << segment->objectName().toStdString();
        EXPECT_GE(segment->width(), 21) << segment->objectName().toStdString();
    }
    EXPECT_EQ(pages[0]->objectName(), "previouspage");
    EXPECT_EQ(pages[1]->objectName(), "changepage");
    EXPECT_EQ(pages[2]->objectName(), "nextpage");

    // For a person to look at, not compared.
    tools[3]->setChecked(true);
    EXPECT_TRUE(rendered(shown.panel)
                    .save(QStringLiteral(VANTORIX_BINARY_DIR "/whiteboard-bars-1280x720.png")));
}

// The chrome colour tints a segment's layers; the tool's picture keeps its own colours.
TEST(WhiteboardBars, ToolIconsKeepTheirColoursUnderTheChromeTint)
{
    ShownPanel shown;
    // The rectangle's picture has a solid body, its edges little beside it.
    QToolButton* tool = shown.panel.toolButtons().at(5);
    const QIcon icon = tool->icon();
    const QImage plain = rendered(*tool);
    tool->setIcon(QIcon());
    const QImage bare = rendered(*tool);
    tool->setIcon(icon);
    tool->setProperty("chromeColor", 0x3366CC);
    const QImage tinted = rendered(*tool);

    // Where the picture covers the segment it shows as drawn, tint or none; its edges
    // blend with the tinted layers below them.
    int iconPixels = 0;
    int iconKept = 0;
    int backgroundTinted = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            const bool onIcon = plain.pixel(x, y) != bare.pixel(x, y);
            iconPixels += onIcon;
            iconKept += onIcon && tinted.pixel(x, y) == plain.pixel(x, y);
            backgroundTinted += !onIcon && tinted.pixel(x, y) != plain.pixel(x, y);
        }
    }
    EXPECT_GT(iconPixels, 40);
    EXPECT_GT(iconKept, iconPixels / 2);
    EXPECT_GT(backgroundTinted, 35 * 35 / 2);
}

// A tool segment's tip starts at the segment's left edge and overlaps it by a third of
// its height; a document bar segment's tip is where the toolkit puts it.
TEST(WhiteboardBars, ToolTipsArePlacedByTheToolBarOnly)
{
    ShownPanel shown;
    // Within the screen, so that the toolkit has no reason to move a tip.
    shown.panel.resize(760, 560);
    QWidget* docBar = shown.panel.docBar();
    ASSERT_TRUE(waitUntil(
        [&] { return docBar->mapTo(&shown.panel, QPoint(docBar->width(), 0)).x() <= 760; }));
    QToolButton* segment = shown.panel.toolButtons().at(4);
    const QPoint inside(20, 10);
    QHelpEvent help(QEvent::ToolTip, inside, segment->mapToGlobal(inside));
    QApplication::sendEvent(segment, &help);
    ASSERT_TRUE(waitUntil([] { return ShownPanel::visibleTip() != nullptr; }));
    QWidget* tip = ShownPanel::visibleTip();
    const QPoint left = segment->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(tip->pos().x(), left.x());
    EXPECT_EQ(tip->pos().y(), qRound(left.y() + tip->height() / 1.5));
    EXPECT_EQ(tip->pos(), ButtonBarSkin::toolTipPosition(*segment, tip->size()).toPoint());

    QToolTip::hideText();
    ASSERT_TRUE(waitUntil([] { return ShownPanel::visibleTip() == nullptr; }));
    QPushButton* page = shown.docSegments().at(0);
    QHelpEvent pageHelp(QEvent::ToolTip, inside, page->mapToGlobal(inside));
    QApplication::sendEvent(page, &pageHelp);
    ASSERT_TRUE(waitUntil([] { return ShownPanel::visibleTip() != nullptr; }));
    // The toolkit shows it beside the pointer, right of the segment's left edge.
    EXPECT_GT(ShownPanel::visibleTip()->pos().x(), page->mapToGlobal(QPoint(0, 0)).x());
}

// The page picture and the canvas stand centred across the whiteboard's width, in the
// page group's units, whatever the width; pointer positions stay in canvas units.
TEST(WhiteboardBars, PageAndCanvasAreCentredOnEveryResize)
{
    ShownPanel shown;
    WhiteboardCanvas& canvas = shown.panel.canvas();
    const struct {
        int width;
        double x;
    } rows[] = { { 1280, 194 }, { 1000, 54 }, { 892, 0 }, { 601, -145.5 } };
    for (const auto& row : rows) {
        shown.panel.resize(row.width, 720);
        EXPECT_DOUBLE_EQ(canvas.canvasPosition().x(), row.x) << row.width;
        EXPECT_DOUBLE_EQ(canvas.pagePicture()->x(), row.x) << row.width;
        EXPECT_DOUBLE_EQ(canvas.canvasPosition().y(), 0) << row.width;
    }

    shown.panel.resize(1280, 720);
    QSignalSpy pressed(&canvas, &WhiteboardCanvas::pointerDown);
    const QPointF group = canvas.mapFromScene(canvas.groupPosition());
    QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {},
        (group + QPointF(194 + 100, 50) * canvas.groupScale()).toPoint());
    ASSERT_EQ(pressed.size(), 1);
    const QPointF at = pressed.at(0).at(0).toPointF();
    EXPECT_NEAR(at.x(), 100, 1.5);
    EXPECT_NEAR(at.y(), 50, 1.5);
}
