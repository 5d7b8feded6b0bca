/*
 * Drives the settings tab inside a complete classroom: every test enters a fresh room, switches
 * the shell to the tab and then clicks the tab's controls or hands it action messages. Outcomes
 * are read from the widgets themselves, from the static values in App and from the list of calls
 * that the harness's devices record. That call list keeps growing within a test, so a test either
 * counts entries or clears the list before comparing it as a whole.
 */
#include "support/ClassroomHarness.h"

#include "components/Module/TabNavigator.h"
#include "components/superwindow/IntelligentTitleWindow.h"
#include "model/App.h"
#include "platform/Alerts.h"
#include "platform/DensityClass.h"
#include "skins/SkinStyle.h"
#include "skins/SkinTable.h"
#include "support/SkinRender.h"
#include "views/MainView.h"
#include "views/MyView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QJsonObject action(const char* name)
{
    return { { "action", QString::fromLatin1(name) } };
}

// The settings tab as the classroom hosts it.
class MyViewTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so the tests use `shell` without
    // checking it.
    void SetUp() override
    {
        room = std::make_unique<ClassroomHarness>();
        shell = room->enter();
        ASSERT_TRUE(shell);
    }
    void TearDown() override { room.reset(); }

    // Goes through the shell's navigation instead of constructing the view, so the tab is
    // activated as it is for a user. The cast gives null when the active view of that tab is not a
    // MyView.
    MyView* openSettings()
    {
        shell->navchangeHandler(MainView::MyTab);
        return qobject_cast<MyView*>(shell->tabNavigator()->activeView(MainView::MyTab));
    }
    // isVisibleTo tells whether the part would show if `view` were shown, so the answer does not
    // depend on a window being on screen. `part` must be the object name of an existing child.
    bool shown(MyView* view, const char* part)
    {
        return view->findChild<QWidget*>(part)->isVisibleTo(view);
    }

    std::unique_ptr<ClassroomHarness> room;
    MainView* shell = nullptr;
};

TEST_F(MyViewTest, ExitButtonBySystem)
{
    // Only "ios" brings up `exitsystemios`; the four other values all lead to `exitsystemand`, and
    // the two buttons are never expected together.
    const struct {
        const char* os;
        bool android;
        bool ios;
    } cases[] = { { "and", true, false }, { "ios", false, true }, { "lin", true, false },
        { "win", true, false }, { "mobile", true, false } };
    MyView* view = openSettings();
    ASSERT_TRUE(view);
    for (const auto& c : cases) {
        App::os = c.os;
        // The tab is already open when App::os changes, so it is left and entered again to make it
        // choose its button anew. `view` is still used afterwards: the round trip must keep the
        // same view object.
        shell->navchangeHandler(MainView::VideoTab);
        shell->navchangeHandler(MainView::MyTab);
        EXPECT_EQ(shown(view, "exitsystemand"), c.android) << c.os;
        EXPECT_EQ(shown(view, "exitsystemios"), c.ios) << c.os;
    }
}

TEST_F(MyViewTest, ExitAsksFirstAndIosExitsAtOnce)
{
    MyView* view = openSettings();
    view->findChild<QAbstractButton*>("exitsystemand")->click();
    ASSERT_EQ(Alerts::last()->text(), "确认退出吗？");
    // Refusing must leave no trace: no "exit" among the device calls and the classroom still on
    // top of the navigator.
    Alerts::last()->answer(Alert::Button::No);
    EXPECT_FALSE(room->devices.calls().contains("exit"));
    EXPECT_EQ(room->navigator.activeView(), shell);

    view->communication(action("exit"));
    Alerts::last()->answer(Alert::Button::Yes);
    EXPECT_EQ(room->devices.calls().count("exit"), 1);

    // The count goes from 1 to 2 before any alert is answered, which shows that this action does
    // not wait for a reply as "exit" does.
    view->communication(action("exitios"));
    EXPECT_EQ(room->devices.calls().count("exit"), 2);
    EXPECT_EQ(Alerts::last()->text(), "按下 Home键 自动退出");
}

TEST_F(MyViewTest, SpeakerModeRoutesAudio)
{
    MyView* view = openSettings();
    // Drops whatever entering the room and opening the tab have recorded, since the list is
    // compared as a whole below.
    room->devices.clearCalls();
    // The button's id is also the stored value: 1 stores "1" and selects media mode with the
    // speakerphone, 0 stores "0" and selects voice mode with the earpiece.
    view->speakerGroup()->button(1)->click();
    EXPECT_EQ(App::speakindex.get(), "1");
    view->speakerGroup()->button(0)->click();
    EXPECT_EQ(App::speakindex.get(), "0");
    EXPECT_EQ(room->devices.calls(),
        (QStringList { "audio media speakerphone", "audio voice earpiece" }));
}

TEST_F(MyViewTest, CaptureSizeIsShownAndStored)
{
    MyView* view = openSettings();
    QButtonGroup* sizes = view->captureSizeGroup();
    ASSERT_TRUE(sizes->checkedButton());
    EXPECT_EQ(sizes->checkedButton()->text(), "640x480");

    // A button's id in this group is the index of its size in MyView::captureSizes, so the lookup
    // goes by text and does not depend on the order of the sizes.
    QAbstractButton* hd = sizes->button(int(MyView::captureSizes.indexOf("1280x720")));
    hd->click();
    // The choice has to reach both the live value and the cookie.
    EXPECT_EQ(App::resolution.get(), "1280x720");
    EXPECT_EQ(App::getcookie("resolution"), "1280x720");
}

TEST_F(MyViewTest, UnknownStoredSizeSelectsNothing)
{
    // Must be set before the tab opens, as the tab derives its checked button from it. A size
    // without a button may neither check another one nor be overwritten.
    App::resolution = "1024x768";
    MyView* view = openSettings();
    EXPECT_EQ(view->captureSizeGroup()->checkedButton(), nullptr);
    EXPECT_EQ(App::resolution.get(), "1024x768");
}

TEST_F(MyViewTest, NicknameRowOpensTheShellsPaneAndDeviceTestOpensTheTest)
{
    MyView* view = openSettings();
    view->findChild<QAbstractButton*>("nicknamerow")->click();
    EXPECT_TRUE(shell->profilePane()->isVisibleTo(shell));

    int opened = 0;
    // The handler is shared by all MyView objects and captures the local `opened` by reference. It
    // is therefore reset before the test returns, or a later click would write to a variable that
    // no longer exists.
    MyView::openTestEquipment() = [&] { ++opened; };
    view->findChild<QAbstractButton*>("testequipment")->click();
    MyView::openTestEquipment() = nullptr;
    EXPECT_EQ(opened, 1);
}

TEST_F(MyViewTest, ControlsWearTheirSkinsWithoutStyleSheets)
{
    MyView* view = openSettings();
    ASSERT_TRUE(view);
    const auto skinName = [](const QWidget* widget) {
        const SkinTable* table = SkinStyle::skinOf(widget);
        return table ? table->name : QString("<none>");
    };
    for (QButtonGroup* group : { view->speakerGroup(), view->captureSizeGroup() }) {
        for (QAbstractButton* radio : group->buttons())
            EXPECT_EQ(skinName(radio), "RadioButtonSkin") << radio->text().toStdString();
    }
    for (const char* name : { "nicknamerow", "testequipment", "exitsystemand", "exitsystemios" })
        EXPECT_EQ(skinName(view->findChild<QWidget*>(name)), "LoginButtonSkin") << name;
    // A style sheet on the tab or on a control would take the drawing away from the skins.
    EXPECT_TRUE(view->styleSheet().isEmpty());
    for (const QWidget* child : view->findChildren<QWidget*>())
        EXPECT_TRUE(child->styleSheet().isEmpty()) << child->objectName().toStdString();
}

// The flat buttons take their face from the palette's highlight and their size from the
// density class, as the skin draws them for the user.
TEST_F(MyViewTest, FlatButtonsShowTheHighlightFace)
{
    // The application takes ownership of the style. Style and density are both set before the tab
    // is built, because the expected size of 70 x 32 holds for density 160 and not for whatever
    // screen runs the test.
    QApplication::setStyle(new SkinStyle);
    DensityClass::setOverride(160);
    MyView* view = openSettings();
    auto* button = view->findChild<QPushButton*>("testequipment");
    ASSERT_TRUE(button);
    // Polishing normally waits for the first show; asking for it here lets the style prepare the
    // button before its size is read.
    button->ensurePolished();
    EXPECT_EQ(button->sizeHint(), QSize(70, 32));
    const QImage face = button->grab().toImage();
    const QRgb highlight = button->palette().color(QPalette::Highlight).rgb();
    // The sample lies 3 pixels in from the left edge, halfway down, and is compared with a
    // tolerance rather than bit for bit.
    EXPECT_TRUE(SkinRender::near(SkinRender::pixel(face, 3, face.height() / 2), highlight))
        << std::hex << SkinRender::pixel(face, 3, face.height() / 2) << " " << highlight;
    // The override outlives this test, so it must not stay at 160 for the ones that follow.
    DensityClass::setOverride(0);
}

} // namespace
