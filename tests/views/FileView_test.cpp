#include "views/FileView.h"

#include "classroom/SharedFileList.h"
#include "components/Browser/BrowserWindow.h"
#include "model/App.h"
#include "model/User.h"
#include "platform/Alerts.h"
#include "platform/DensityClass.h"
#include "skins/File/FilePictures.h"
#include "support/ClassroomHarness.h"
#include "support/RecordingWebView.h"
#include "support/Wait.h"
#include "views/FileViewInnerClass0.h"
#include "views/FileViewInnerClass3.h"
#include "views/FileViewModel.h"
#include "views/MainView.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// The address and the time are JSON values, not strings, so that a test can send the same time as
// "1512000000000" or as the number 1512000000000.0.
QJsonObject record(const QString& title, const QJsonValue& url, const QJsonValue& datetime = "0")
{
    return { { "title", title }, { "url", url }, { "datetime", datetime } };
}

// The meeting server's file list: answers each POST with the next scripted answer, or
// with none while the test holds it back.
class FileListServer {
public:
    FileListServer()
    {
        m_server.route("/api/", [this](const QHttpServerRequest& request) {
            // The request is recorded before its answer is sent, so a count seen in bodies does
            // not mean that the view has read that answer yet.
            bodies << QUrlQuery(QString::fromUtf8(request.body()));
            // With the script used up, a request still gets valid JSON, an object without a body.
            // The text "500" is a marker for a failed status and is not sent as content.
            const QByteArray answer = answers.isEmpty() ? QByteArray("{}") : answers.takeFirst();
            if (answer == "500")
                return QHttpServerResponse(QHttpServerResponder::StatusCode::InternalServerError);
            return QHttpServerResponse("application/json", answer);
        });
        // The system picks a free port. A failed listen leaves 0 here, which SetUp checks before
        // it builds the address.
        port = m_server.listen(QHostAddress::LocalHost);
    }

    // Wraps the records as {"body":[...]}. An empty list still gives an empty body array, which is
    // a different answer from one with no body at all.
    static QByteArray files(const QList<QJsonObject>& records)
    {
        QJsonArray body;
        for (const QJsonObject& r : records)
            body.append(r);
        return QJsonDocument(QJsonObject { { "body", body } }).toJson();
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1/api/").arg(port); }

    QList<QByteArray> answers;
    QList<QUrlQuery> bodies;
    quint16 port = 0;

private:
    // Declared last and so destroyed first: the route handler captures this object and writes to
    // the lists above, which must outlive the server.
    QHttpServer m_server;
};

// The tab as its navigator drives it.
class TabFileView : public FileView {
public:
    using FileView::activated;
    using FileView::deactivated;
};

class FileViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell = room.enter();
        ASSERT_TRUE(shell);
        ASSERT_NE(files.port, 0);
        App::documenturl = files.url();
        User::room = "7";
        // Drops whatever entering the classroom sent, so that later checks for an empty outbox
        // concern only the test's own actions.
        room.takeSent();
    }
    void TearDown() override
    {
        for (Alert* alert : Alerts::open())
            alert->dismiss();
        // App::browserwindow is static, so a window left open would be found by the next test,
        // where several checks expect none.
        if (auto* window = qobject_cast<BrowserWindow*>(App::browserwindow.get().data()))
            delete window;
    }

    // Activates the view, which loads the list, and waits for the answer.
    void load(TabFileView& view, int requests = 1)
    {
        // The view is a local of the test body and is destroyed before the shell, which takes it
        // off the parent's child list, so the shell does not delete it a second time.
        view.setParent(shell);
        view.activated();
        // Two waits are needed: the count shows that the server was asked, and the hidden loading
        // indicator shows that the answer was handled. The number is the total since the test
        // began, not the requests this call adds.
        ASSERT_TRUE(testsupport::waitUntil([&] { return files.bodies.size() == requests; }));
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return !view.loadingIndicator()->isVisibleTo(&view); }));
    }

    void tap(TabFileView& view, int row)
    {
        // The open command names no row and acts on the current selection, so the row has to be
        // selected first.
        view.select(row);
        view.communication({ { "action", "open" } });
    }

    static int rows(const TabFileView& view) { return view.model()->rowCount(); }

    ClassroomHarness room;
    MainView* shell = nullptr;
    FileListServer files;
    RecordingWebView::Install web;
};

} // namespace

TEST_F(FileViewTest, AsksTheMeetingServerForTheRoomsFilesOnce)
{
    files.answers = { FileListServer::files({ record("课件", "http://h/a.pdf", "1512000000000"),
        record("录像", "http://h/b.mp4", 1512000000000.0) }) };
    TabFileView view;
    // The view starts out as loading, before it is activated or has asked for anything, so an
    // unanswered list does not look like an empty one.
    EXPECT_TRUE(view.loadingIndicator()->isVisibleTo(&view));
    EXPECT_FALSE(view.emptyIndicator()->isVisibleTo(&view));
    load(view);
    ASSERT_EQ(files.bodies.size(), 1);
    EXPECT_EQ(files.bodies[0].queryItemValue("action"), "getsharefile");
    EXPECT_EQ(files.bodies[0].queryItemValue("room"), "7");
    ASSERT_EQ(rows(view), 2);
    EXPECT_EQ(view.model()->index(0, FileViewModel::TitleColumn).data(), "课件");
    EXPECT_EQ(view.model()->index(1, FileViewModel::TitleColumn).data(), "录像");
    EXPECT_FALSE(view.emptyIndicator()->isVisibleTo(&view));
    // A later activation does not load again.
    view.deactivated();
    view.activated();
    testsupport::runEventLoop(100);
    EXPECT_EQ(files.bodies.size(), 1);
    EXPECT_EQ(view.log()->toPlainText(), "activate\ndeactivate\nactivate");
}

TEST_F(FileViewTest, ARecordThatIsNoObjectIsSkipped)
{
    files.answers = { QByteArray(R"({"body":["课件",5,null,true,[],)"
                                 R"({"title":"录像","url":"http://h/b.mp4","datetime":"0"}]})") };
    TabFileView view;
    load(view);
    ASSERT_EQ(rows(view), 1);
    EXPECT_EQ(view.model()->index(0, FileViewModel::TitleColumn).data(), "录像");
}

TEST_F(FileViewTest, IndicatorsFollowEachAnswer)
{
    // The steps share one view, so each starts from the state the step before it left. "no body"
    // must therefore clear the row that "files" added, and "server error" must end the loading
    // state that "not JSON" left on.
    const struct {
        const char* name;
        QByteArray answer;
        bool loading;
        bool empty;
        int rows;
    } steps[] = {
        { "no files", FileListServer::files({}), false, true, 0 },
        { "files", FileListServer::files({ record("a", "http://h/a.mp4") }), false, false, 1 },
        { "no body", "{\"other\":1}", false, true, 0 },
        { "not JSON", "<html>", true, false, 0 }, // both stay as the refresh set them
        { "server error", "500", false, true, 0 },
    };
    TabFileView view;
    files.answers = { FileListServer::files({}) };
    load(view);
    int requests = 1;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        files.answers = { step.answer };
        view.communication({ { "action", "refresh" } });
        // Checked before the event loop runs again, so the refresh itself has to turn the
        // indicator on rather than leave it to the reply.
        EXPECT_TRUE(view.loadingIndicator()->isVisibleTo(&view));
        ++requests;
        ASSERT_TRUE(testsupport::waitUntil([&] { return files.bodies.size() == requests; }));
        // An answer that is not JSON changes nothing, so its state holds at once.
        EXPECT_TRUE(testsupport::waitUntil([&] {
            // The three conditions are tested together, so the wait ends only when the indicators
            // and the row count agree at the same moment.
            return view.loadingIndicator()->isVisibleTo(&view) == step.loading
                && view.emptyIndicator()->isVisibleTo(&view) == step.empty
                && rows(view) == step.rows;
        }));
    }
}

TEST_F(FileViewTest, AnAnswerToAnEarlierRequestIsDropped)
{
    TabFileView view;
    files.answers = { FileListServer::files({ record("old", "http://h/a.mp4") }),
        FileListServer::files({ record("new", "http://h/b.mp4") }) };
    view.setParent(shell);
    view.activated();
    view.communication({ { "action", "refresh" } }); // before the first answer is read
    ASSERT_TRUE(testsupport::waitUntil([&] { return files.bodies.size() == 2; }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return rows(view) == 1; }));
    // Both answers carry one row, so the count cannot tell them apart. This run gives the older
    // answer time to arrive late, and the title below shows which one was kept.
    testsupport::runEventLoop(100);
    ASSERT_EQ(SharedFileList::listdata().size(), 1);
    EXPECT_EQ(SharedFileList::listdata().at(0)->text("title"), "new");
}

TEST_F(FileViewTest, AUserWithoutTheRightOpensTheFileAloneAtOnce)
{
    User::role = "2";
    files.answers = { FileListServer::files({ record("报告", " http://h/files/report.PDF ") }) };
    TabFileView view;
    load(view);
    tap(view, 0);
    EXPECT_TRUE(Alerts::open().isEmpty());
    auto* window = qobject_cast<BrowserWindow*>(App::browserwindow.get().data());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->title(), "报告");
    EXPECT_EQ(window->message(), "hi");
    EXPECT_EQ(web.last()->calls().last(), "load http://h/files/report/index.html");
    EXPECT_TRUE(room.sentBeforeMarker().isEmpty());
}

TEST_F(FileViewTest, AUserWithTheRightIsAskedWhetherTheRoomOpensIt)
{
    User::role = "3";
    App::os = "win";
    files.answers = { FileListServer::files({ record("录像", "http://h/media/talk.mp4") }) };
    TabFileView view;
    load(view);

    tap(view, 0);
    ASSERT_EQ(Alerts::open().size(), 1);
    Alert* question = Alerts::last();
    EXPECT_EQ(question->text(), "其他用户同步打开此文件吗？");
    EXPECT_EQ(question->windowTitle(), "提示信息");
    EXPECT_EQ(question->buttons(),
        QList<Alert::Button>({ Alert::Button::Yes, Alert::Button::No, Alert::Button::Close }));
    question->answer(Alert::Button::Yes);
    const QJsonObject sent = QJsonDocument::fromJson(room.waitForSent().toUtf8()).object();
    EXPECT_EQ(sent.value("action"), "broadcast");
    EXPECT_EQ(sent.value("type"), "showbrowser");
    EXPECT_EQ(sent.value("title"), "录像");
    EXPECT_EQ(sent.value("url"), "http://h/media/talk.webm");
    EXPECT_EQ(sent.value("id"), User::id.get());
    EXPECT_EQ(sent.value("name"), User::username.get());
    EXPECT_EQ(sent.value("room"), "7");
    EXPECT_EQ(sent.value("role"), "3");
    EXPECT_EQ(App::browserwindow.get(), nullptr);

    tap(view, 0);
    Alerts::last()->answer(Alert::Button::Close);
    tap(view, 0);
    Alerts::last()->answer(Alert::Button::No);
    EXPECT_TRUE(room.sentBeforeMarker().isEmpty());
    ASSERT_TRUE(App::browserwindow.get());
    EXPECT_EQ(web.last()->calls().last(), "load http://h/media/talk.webm");
}

TEST_F(FileViewTest, AnEmptyAddressIsRefusedWithAnAlert)
{
    User::role = "4";
    // Three forms of a missing address: the word null between blanks, an empty string, and a
    // record with no url key. Each has to be refused even though role 4 is set.
    files.answers = { FileListServer::files(
        { record("a", " null "), record("b", ""), QJsonObject { { "title", "c" } } }) };
    TabFileView view;
    load(view);
    for (int row = 0; row < 3; ++row) {
        tap(view, row);
        // A count of exactly one also proves that the alert of the previous row went away when it
        // was answered.
        ASSERT_EQ(Alerts::open().size(), 1) << row;
        EXPECT_EQ(Alerts::last()->text(), "文件地址为空，无法查看。");
        Alerts::last()->answer(Alert::Button::Yes);
    }
    EXPECT_EQ(App::browserwindow.get(), nullptr);
    // Row -1 clears the selection, so the command that follows has no row to act on.
    view.select(-1);
    view.communication({ { "action", "open" } }); // nothing selected: nothing happens
    EXPECT_TRUE(Alerts::open().isEmpty());
}

TEST_F(FileViewTest, CloseAllFileNeedsTheRight)
{
    TabFileView view;
    for (const auto& [role, sends] :
        { std::pair { "1", false }, { "2", false }, { "3", true }, { "5", true } }) {
        SCOPED_TRACE(role);
        User::role = QString::fromLatin1(role);
        view.communication({ { "action", "closeallfile" } });
        for (const char* ignored : { "changerole", "showaddwindow", "showmodifywindow", "delete" })
            view.communication({ { "action", ignored } });
        const QString sent = sends ? room.waitForSent() : QString();
        const QJsonObject message = QJsonDocument::fromJson(sent.toUtf8()).object();
        EXPECT_EQ(message.value("type").toString() == "closeallfile", sends);
        EXPECT_TRUE(room.sentBeforeMarker().isEmpty());
    }
}

TEST_F(FileViewTest, TheListAndTheGridPresentTheRoomsRowsWithOneSelection)
{
    const QByteArray zone = qgetenv("TZ");
    // The zone makes the dates predictable: 1512000000000 ms is midnight UTC on 2017/11/30, which
    // is still 19:00 on 2017/11/29 in New York. The empty time counts as 0 and so falls on
    // 1969/12/31. tzset() is needed for the C library to take up the changed variable.
    qputenv("TZ", "America/New_York");
    tzset();
    files.answers = { FileListServer::files({ record("课件", "http://h/a.pdf", "1512000000000"),
        record("录像", "http://h/b.mp4", 1512000000000.0),
        record("无日期", "http://h/c.mp3", "") }) };
    TabFileView view;
    load(view);
    // The zone is put back before the dates are read, so the texts must have been settled while
    // the list was loading.
    qputenv("TZ", zone);
    tzset();

    const struct {
        const char* title;
        const char* date;
    } expected[]
        = { { "课件", "2017/11/29" }, { "录像", "2017/11/29" }, { "无日期", "1969/12/31" } };
    ASSERT_EQ(rows(view), 3);
    ASSERT_EQ(view.model()->columnCount(), 3);
    // Both widgets show the same model object, so a refresh cannot leave one of them with older
    // rows than the other.
    EXPECT_EQ(view.list()->model(), view.model());
    EXPECT_EQ(view.datagrid()->model(), view.model());
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(view.model()->index(row, FileViewModel::TitleColumn).data().toString(),
            expected[row].title);
        EXPECT_EQ(view.model()->index(row, FileViewModel::DateColumn).data().toString(),
            expected[row].date);
    }

    // A row chosen in the grid is the one the list opens, and the other way round.
    view.datagrid()->setCurrentIndex(view.model()->index(2, FileViewModel::DateColumn));
    EXPECT_EQ(view.list()->currentIndex().row(), 2);
    view.select(1);
    EXPECT_EQ(view.datagrid()->currentIndex().row(), 1);

    // A refresh replaces the rows rather than adding to them.
    files.answers = { FileListServer::files({ record("新", "http://h/d.mp4") }) };
    view.communication({ { "action", "refresh" } });
    ASSERT_TRUE(testsupport::waitUntil([&] { return files.bodies.size() == 2; }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return rows(view) == 1; }));
    EXPECT_EQ(view.model()->index(0, FileViewModel::TitleColumn).data(), "新");
    // The old selection goes with the old rows; otherwise an open command after a refresh could
    // act on a file the user never chose.
    EXPECT_FALSE(view.list()->currentIndex().isValid());
}

TEST_F(FileViewTest, ATapOnAListRowOpensThatRow)
{
    User::role = "2";
    files.answers = { FileListServer::files(
        { record("a", "http://h/a.pdf"), record("b", "http://h/b.docx") }) };
    TabFileView view;
    load(view);
    view.resize(640, 480);
    view.show();
    const QRect second = view.list()->visualRect(view.model()->index(1, 0));
    ASSERT_FALSE(second.isEmpty());
    QTest::mouseClick(view.list()->viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_TRUE(App::browserwindow.get());
    EXPECT_EQ(web.last()->calls().last(), "load http://h/b/index.html");
    EXPECT_TRUE(room.sentBeforeMarker().isEmpty());
}

TEST_F(FileViewTest, TheGridsButtonsActOnTheirOwnRow)
{
    User::role = "3";
    App::os = "and";
    files.answers = { FileListServer::files(
        { record("a", "http://h/a.mp4"), record("b", "http://h/b.mp4") }) };
    TabFileView view;
    load(view);
    view.list()->hide();
    view.datagrid()->show();
    view.resize(640, 480);
    view.show();
    auto* actions = qobject_cast<FileViewInnerClass3*>(
        view.datagrid()->itemDelegateForColumn(FileViewModel::ActionsColumn));
    ASSERT_TRUE(actions);
    const auto press = [&](int row, int button) {
        const QRect cell
            = view.datagrid()->visualRect(view.model()->index(row, FileViewModel::ActionsColumn));
        ASSERT_FALSE(cell.isEmpty());
        QTest::mouseClick(view.datagrid()->viewport(), Qt::LeftButton, {},
            actions->buttonRect(cell, button).center());
    };

    view.select(0);
    press(1, 0); // open, on the second row
    ASSERT_EQ(Alerts::open().size(), 1);
    EXPECT_EQ(view.list()->currentIndex().row(), 1);
    Alerts::last()->answer(Alert::Button::Yes);
    const QJsonObject sent = QJsonDocument::fromJson(room.waitForSent().toUtf8()).object();
    EXPECT_EQ(sent.value("type"), "showbrowser");
    EXPECT_EQ(sent.value("title"), "b");
    EXPECT_EQ(sent.value("url"), "http://h/b.mp4");

    // Modify and delete select their row and do nothing else.
    for (int button : { 1, 2 }) {
        SCOPED_TRACE(button);
        press(0, button);
        EXPECT_EQ(view.list()->currentIndex().row(), 0);
        EXPECT_TRUE(Alerts::open().isEmpty());
    }
    testsupport::runEventLoop(100);
    EXPECT_TRUE(room.sentBeforeMarker().isEmpty());
    EXPECT_EQ(App::browserwindow.get(), nullptr);
}

TEST_F(FileViewTest, RowsAndButtonsWearThePicturesOfTheScreensDensity)
{
    // The override covers only the construction of the view and is gone before the list loads, so
    // the doubled sizes below show that the density is read when the view is built. Here 320 means
    // twice the base size.
    DensityClass::setOverride(320);
    files.answers = { FileListServer::files({ record("a", "http://h/a.mp4") }) };
    TabFileView view;
    DensityClass::setOverride(0);
    load(view);
    view.resize(640, 480);
    view.show();

    auto* row = qobject_cast<FileViewInnerClass0*>(view.list()->itemDelegate());
    ASSERT_TRUE(row);
    const QSize filePicture = FilePictures::baseSize(FilePictures::Picture::File) * 2;
    EXPECT_EQ(row->filePicture().size(), filePicture);
    EXPECT_EQ(row->playPicture().size(), FilePictures::baseSize(FilePictures::Picture::Play) * 2);
    // The row must be at least as tall as its picture, or the picture would be cut off.
    EXPECT_GE(view.list()->visualRect(view.model()->index(0, 0)).height(), filePicture.height());
    auto* refresh = view.findChild<QToolButton*>("refresh");
    ASSERT_TRUE(refresh);
    EXPECT_EQ(refresh->iconSize(), FilePictures::baseSize(FilePictures::Picture::Refresh) * 2);
    const QLabel* emptyPicture = view.emptyIndicator()->findChild<QLabel*>();
    ASSERT_TRUE(emptyPicture);
    EXPECT_EQ(
        emptyPicture->pixmap().size(), FilePictures::baseSize(FilePictures::Picture::Empty) * 2);
}

TEST_F(FileViewTest, EachButtonOfTheTabSendsItsOwnCommand)
{
    User::role = "3";
    files.answers = { FileListServer::files({}) };
    TabFileView view;
    load(view);
    const struct {
        const char* button;
        int requests; // file-list requests after the click
        const char* broadcast; // the type sent to the room, if any
    } cases[] = {
        { "add", 1, nullptr },
        { "refresh", 2, nullptr },
        { "closeall", 2, "closeallfile" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        auto* button = view.findChild<QToolButton*>(c.button);
        ASSERT_TRUE(button);
        EXPECT_FALSE(button->icon().isNull());
        button->click();
        if (c.broadcast) {
            const QJsonObject sent = QJsonDocument::fromJson(room.waitForSent().toUtf8()).object();
            const QJsonObject expected { { "action", "broadcast" }, { "id", User::id.get() },
                { "name", User::username.get() }, { "room", "7" }, { "role", "3" },
                { "type", c.broadcast } };
            EXPECT_EQ(sent, expected);
        }
        ASSERT_TRUE(testsupport::waitUntil([&] { return files.bodies.size() == c.requests; }));
        testsupport::runEventLoop(50);
        EXPECT_EQ(files.bodies.size(), c.requests);
        EXPECT_TRUE(room.sentBeforeMarker().isEmpty());
    }
    EXPECT_EQ(files.bodies.last().queryItemValue("action"), "getsharefile");
}
