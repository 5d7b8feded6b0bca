/*
 * Checks the user lists and the picture loader against shared application state. Records appended
 * to App::userlist() flow through the roster model into two separate list views, the panel's and
 * the tab's, and the tests read back the text those views would draw. Because that roster is
 * global, the fixture resets the model before and after a test. The last test needs no roster and
 * compares picture sizes only.
 */
#include "components/Users/RosterModel.h"
#include "components/Users/UsersModule.h"
#include "model/App.h"
#include "model/Model.h"
#include "platform/DensityClass.h"
#include "skins/PictureBook.h"
#include "views/UserView.h"

#include <QListView>
#include <gtest/gtest.h>

namespace {

RecordPtr user(const QString& id, const QJsonValue& name)
{
    return std::make_shared<Record>(QJsonObject { { "id", id }, { "username", name } });
}

// Goes through the view's own model, so the result is what the view displays, top row first, and
// not what the roster holds.
QStringList rows(const QListView* list)
{
    QStringList out;
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->index(row, 0).data().toString();
    return out;
}

class UsersTest : public ::testing::Test {
protected:
    void SetUp() override { Model::resetForTests(); }
    void TearDown() override { Model::resetForTests(); }
};

TEST_F(UsersTest, BothListsFollowTheRosterAndShowNamesAsText)
{
    UsersModule panel;
    UserView tab;
    tab.resize(600, 400);
    tab.show();
    EXPECT_TRUE(rows(panel.list()).isEmpty());
    EXPECT_TRUE(tab.empty()->isVisible());

    ObservableList& roster = App::userlist();
    // Kept in a variable because the same record object is changed and refreshed further down.
    const RecordPtr teacher = user("2", "王老师");
    roster.append(user("1", "<b>小明</b>"));
    roster.append(teacher);
    roster.append(user("3", 12345));
    const QStringList expected { "<b>小明</b>", "王老师", "12345" };
    EXPECT_EQ(rows(panel.list()), expected);
    EXPECT_EQ(rows(tab.list()), expected);
    EXPECT_FALSE(tab.empty()->isVisible());

    // A change inside a record shows once the roster is refreshed.
    teacher->set("username", "李老师");
    // The view is asked again and still gives the old name, so setting a field does not by itself
    // reach the rows.
    EXPECT_EQ(rows(panel.list()).at(1), "王老师");
    roster.refresh(teacher);
    EXPECT_EQ(rows(panel.list()).at(1), "李老师");
    EXPECT_EQ(rows(tab.list()).at(1), "李老师");

    roster.removeId("1");
    EXPECT_EQ(rows(tab.list()), (QStringList { "李老师", "12345" }));
    roster.clear();
    EXPECT_TRUE(rows(panel.list()).isEmpty());
    EXPECT_TRUE(tab.empty()->isVisible());

    // Lists only display.
    EXPECT_EQ(panel.list()->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(UsersTest, LongNamesAreCut)
{
    RosterModel model(App::userlist());
    App::userlist().append(user("1", QString(100000, u'x')));
    // The 100000 characters must come back cut to exactly the limit, with nothing added to mark
    // the cut.
    EXPECT_EQ(model.title(0).size(), RosterModel::kMaxTitleLength);
}

TEST_F(UsersTest, PicturesComeInFiveDensities)
{
    for (const int density : { 160, 240, 320, 480, 640 }) {
        for (const auto picture : { PictureBook::Picture::User, PictureBook::Picture::Empty,
                 PictureBook::Picture::SwitchOn, PictureBook::Picture::SwitchOff }) {
            const QPixmap pixmap = PictureBook::picture(picture, density);
            // Sizes scale from 160: at 240 a picture is 1.5 times its base size, at 640 four
            // times.
            EXPECT_EQ(pixmap.size(), PictureBook::baseSize(picture) * density / 160);
            // A fully transparent image is all grey with a first pixel of 0, so this fails for a
            // picture that came out blank.
            EXPECT_FALSE(pixmap.toImage().allGray() && pixmap.toImage().pixel(0, 0) == 0);
        }
    }
    // One variant only for the avatar, and a class that is none of the five reads as 160.
    EXPECT_EQ(PictureBook::picture(PictureBook::Picture::Avatar, 640).size(),
        PictureBook::baseSize(PictureBook::Picture::Avatar));
    EXPECT_EQ(PictureBook::picture(PictureBook::Picture::User, 120).size(),
        PictureBook::baseSize(PictureBook::Picture::User));
}

} // namespace
