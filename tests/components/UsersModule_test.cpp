#include "support/OpenAlerts.h"
#include "support/OpenConnection.h"

#include "components/Users/RosterModel.h"
#include "components/Users/UsersModule.h"
#include "model/App.h"
#include "model/Model.h"
#include "model/SignallingChannel.h"
#include "platform/DensityClass.h"
#include "skins/PictureBook.h"
#include "views/UserView.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QTest>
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
    EXPECT_EQ(rows(panel.list()).at(1), "王老师");
    roster.refresh(teacher);
    EXPECT_EQ(rows(panel.list()).at(1), "李老师");
    EXPECT_EQ(rows(tab.list()).at(1), "李老师");

    roster.removeId("1");
    EXPECT_EQ(rows(tab.list()), (QStringList { "李老师", "12345" }));
    roster.clear();
    EXPECT_TRUE(rows(panel.list()).isEmpty());
    EXPECT_TRUE(tab.empty()->isVisible());
}

TEST_F(UsersTest, TappingARowChangesNothingAndSendsNothing)
{
    OpenConnection link;
    ASSERT_TRUE(link.open());
    ObservableList& roster = App::userlist();
    roster.append(user("1", "小明"));
    roster.append(user("2", "王老师"));
    UsersModule panel;
    panel.resize(300, 400);
    panel.show();
    UserView tab;
    tab.resize(600, 400);
    tab.show();
    const QList<QJsonObject> before { roster.at(0)->fields(), roster.at(1)->fields() };

    for (QListView* list : { panel.list(), tab.list() }) {
        const QStringList shown = rows(list);
        ASSERT_EQ(shown.size(), 2);
        const QRect row = list->visualRect(list->model()->index(1, 0));
        ASSERT_TRUE(row.isValid());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
        list->setFocus();
        for (const Qt::Key key : { Qt::Key_Return, Qt::Key_F2, Qt::Key_Space, Qt::Key_A })
            QTest::keyClick(list, key);
        EXPECT_EQ(rows(list), shown);
        EXPECT_TRUE(list->findChildren<QLineEdit*>().isEmpty()) << "an editor opened";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(testsupport::alertTexts().isEmpty());
    }
    EXPECT_EQ(roster.size(), 2);
    EXPECT_EQ(roster.at(0)->fields(), before[0]);
    EXPECT_EQ(roster.at(1)->fields(), before[1]);
    // Nothing went out before this probe.
    App::im.get()->send(QStringLiteral("probe"));
    EXPECT_EQ(link.waitForSent(), "probe");
}

TEST_F(UsersTest, LongNamesAreCutBetweenWholeCharacters)
{
    const int max = RosterModel::kMaxTitleLength;
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // a surrogate pair
    const QString accented = QStringLiteral("e\u0301"); // a letter and its mark
    const struct {
        QString name;
        QString shown;
    } cases[] = {
        { QString(100000, u'x'), QString(max, u'x') },
        { QString(max - 1, u'x') + face + "tail", QString(max - 1, u'x') },
        { QString(max - 2, u'x') + face + "tail", QString(max - 2, u'x') + face },
        { QString(max - 1, u'x') + accented, QString(max - 1, u'x') },
        { QString(max - 2, u'x') + face, QString(max - 2, u'x') + face },
    };
    RosterModel model(App::userlist());
    int row = 0;
    for (const auto& c : cases) {
        App::userlist().append(user(QString::number(row), c.name));
        EXPECT_EQ(model.title(row), c.shown) << row;
        ++row;
    }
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
