/*
 * Builds the shared-file tab and turns its clicks into commands. Buttons, list taps and grid
 * buttons all go through send() to communication(), the same entry that outside commands use. The
 * rows come from the process-wide SharedFileList::listdata(), while m_files does the loading and
 * reports when the loading and empty indicators change. Opening reads the shared selection, checks
 * the record's address and then shows the file to the room or in a local pop-up, depending on the
 * user's right and answer.
 */
#include "views/FileView.h"

#include "classroom/SharedFileRules.h"
#include "components/Browser/BrowserWindow.h"
#include "model/App.h"
#include "net/SharedFileMessages.h"
#include "net/ShellMessages.h"
#include "platform/Alerts.h"
#include "platform/DensityClass.h"
#include "skins/File/FilePictures.h"
#include "views/FileViewInnerClass0.h"
#include "views/FileViewInnerClass3.h"
#include "views/FileViewModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* commandButton(
    const QString& name, const QString& label, const QPixmap& picture, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(label);
    button->setIcon(picture);
    // The icon size follows the picture, since the style's default size would scale a larger one
    // down.
    button->setIconSize(picture.size());
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

FileView::FileView(QWidget* parent)
    : View(parent)
    , m_model(new FileViewModel(SharedFileList::listdata(), this))
    , m_list(new QListView(this))
    , m_datagrid(new QTableView(this))
    , m_loading(new QWidget(this))
    , m_empty(new QWidget(this))
    , m_log(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("FileView"));
    setWindowTitle(QStringLiteral("HomeView"));
    setDestructionPolicy(DestructionPolicy::Never);
    const int density = DensityClass::current();

    m_loading->setObjectName(QStringLiteral("loading"));
    auto* loadingRow = new QHBoxLayout(m_loading);
    loadingRow->addWidget(new QLabel(QStringLiteral("正在加载…"), m_loading), 0, Qt::AlignCenter);
    m_empty->setObjectName(QStringLiteral("empty"));
    auto* emptyColumn = new QVBoxLayout(m_empty);
    auto* emptyPicture = new QLabel(m_empty);
    emptyPicture->setPixmap(FilePictures::picture(FilePictures::Picture::Empty, density));
    emptyColumn->addWidget(emptyPicture, 0, Qt::AlignCenter);
    emptyColumn->addWidget(new QLabel(QStringLiteral("暂无共享文件"), m_empty), 0, Qt::AlignCenter);

    // The list must be set up before the grid, because the grid takes over the selection model
    // that the list gets along with its model.
    setUpList(density);
    FileViewInnerClass3* actions = setUpGrid(density);
    m_log->setObjectName(QStringLiteral("log"));
    m_log->setReadOnly(true);
    m_log->hide();

    auto* column = new QVBoxLayout(this);
    column->addLayout(buttonBar(density));
    column->addWidget(m_loading);
    column->addWidget(m_empty);
    column->addWidget(m_list, 1);
    column->addWidget(m_datagrid, 1);
    column->addWidget(m_log);

    // The press has already made the tapped row current, so open() finds it through the list and
    // needs no row passed.
    connect(m_list, &QListView::clicked, this, [this] { send(QStringLiteral("open")); });
    connect(actions, &FileViewInnerClass3::clicked, this, [this](const QString& action, int row) {
        // The button's own row is the one it acts on, whatever was selected before.
        select(row);
        send(action);
    });
    connect(&m_files, &SharedFileList::indicatorsChanged, this, &FileView::showIndicators);
    // No change has been signalled yet, so the starting state is applied by hand.
    showIndicators();
}

QHBoxLayout* FileView::buttonBar(int density)
{
    auto* bar = new QHBoxLayout;
    const struct {
        const char* name;
        const char* label;
        const char* action;
        FilePictures::Picture picture;
    } buttons[] = {
        { "add", "添加", "showaddwindow", FilePictures::Picture::Add },
        { "refresh", "刷新", "refresh", FilePictures::Picture::Refresh },
        { "closeall", "关闭共享", "closeallfile", FilePictures::Picture::Close },
    };
    bar->addStretch(1);
    for (const auto& button : buttons) {
        QToolButton* widget = commandButton(QString::fromLatin1(button.name),
            QString::fromUtf8(button.label), FilePictures::picture(button.picture, density), this);
        // The table is gone once this method returns. The lambda therefore copies the action
        // pointer, which stays valid because it points to a string literal.
        connect(widget, &QToolButton::clicked, this,
            [this, action = button.action] { send(QString::fromLatin1(action)); });
        bar->addWidget(widget);
    }
    return bar;
}

void FileView::setUpList(int density)
{
    m_list->setObjectName(QStringLiteral("list"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new FileViewInnerClass0(density, m_list));
    // The delegate's size depends on its pictures and the font, not on the row's text, so the view
    // may measure one row and use that for all.
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
}

FileViewInnerClass3* FileView::setUpGrid(int density)
{
    m_datagrid->setObjectName(QStringLiteral("_datagrid"));
    m_datagrid->setModel(m_model);
    // This has to follow setModel(), which installs a fresh selection model and would undo the
    // sharing. Both views must also have the same model, as a selection model belongs to one
    // model.
    m_datagrid->setSelectionModel(m_list->selectionModel());
    m_datagrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_datagrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_datagrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_datagrid->setWordWrap(false);
    m_datagrid->verticalHeader()->hide();
    m_datagrid->horizontalHeader()->hide();
    m_datagrid->horizontalHeader()->setSectionResizeMode(
        FileViewModel::TitleColumn, QHeaderView::Stretch);
    m_datagrid->horizontalHeader()->setSectionResizeMode(
        FileViewModel::DateColumn, QHeaderView::ResizeToContents);
    auto* actions = new FileViewInnerClass3(density, m_datagrid);
    m_datagrid->setItemDelegateForColumn(FileViewModel::ActionsColumn, actions);
    m_datagrid->horizontalHeader()->setSectionResizeMode(
        FileViewModel::ActionsColumn, QHeaderView::Fixed);
    // The delegate ignores both arguments of sizeHint(), so empty ones give the true size. The
    // Fixed mode set above keeps the header from changing this width to fit contents or space.
    m_datagrid->setColumnWidth(FileViewModel::ActionsColumn, actions->sizeHint({}, {}).width());
    m_datagrid->verticalHeader()->setDefaultSectionSize(actions->sizeHint({}, {}).height());
    // The grid's modify and delete buttons do nothing in this client, so the tab shows
    // the list; the grid stands ready behind it, on the same rows and selection.
    m_datagrid->hide();
    return actions;
}

void FileView::select(int row)
{
    // Setting the current index in the list also selects the row in the grid, through the shared
    // selection model.
    m_list->setCurrentIndex(m_model->index(row, FileViewModel::TitleColumn));
}

void FileView::send(const QString& action)
{
    communication({ { QStringLiteral("action"), action } });
}

void FileView::activated()
{
    m_log->appendPlainText(QStringLiteral("activate"));
    if (!m_loaded) {
        // Set before the request, so m_loaded means that loading was started here, not that
        // records have arrived. Later activations keep the rows; the refresh command asks again.
        m_loaded = true;
        m_files.getdata();
    }
}

void FileView::deactivated()
{
    m_log->appendPlainText(QStringLiteral("deactivate"));
}

void FileView::showIndicators()
{
    // Both states are read anew on each signal, so neither indicator depends on the order in which
    // signals come.
    m_loading->setVisible(m_files.isLoading());
    m_empty->setVisible(m_files.isEmptyShown());
}

void FileView::communication(const QJsonObject& command)
{
    const QString action = command.value(QStringLiteral("action")).toString();
    if (action == QLatin1String("open")) {
        open();
    } else if (action == QLatin1String("refresh")) {
        m_files.getdata(true);
    } else if (action == QLatin1String("closeallfile")) {
        // Without the right the command ends silently and nothing is sent.
        if (SharedFileRules::hasFileRight())
            ShellMessages::send(SharedFileMessages::closeAllFile());
    }
}

void FileView::open()
{
    const QModelIndex selected = m_list->currentIndex();
    const QList<RecordPtr>& records = SharedFileList::listdata().items();
    // A current index can remain after its row is deselected, so being valid is not enough. The
    // row is also checked against the records, which are shared and read apart from the model:
    // with 3 records, row 3 is refused.
    if (!selected.isValid() || !m_list->selectionModel()->isSelected(selected)
        || selected.row() >= records.size())
        return;
    const int row = selected.row();
    const RecordPtr record = records.at(row);
    const std::optional<QString> address = SharedFileRules::address(record->fields());
    if (!address) {
        Alerts::message(QStringLiteral("文件地址为空，无法查看。"));
        return;
    }
    const QString title = record->text(QStringLiteral("title"));
    const QString url = SharedFileRules::rewrite(*address, App::os);
    // A user without the right is not asked and sees the file alone.
    if (!SharedFileRules::hasFileRight()) {
        openAlone(title, url);
        return;
    }
    // Yes sends the file to the room and opens nothing directly here, No opens it for this user,
    // and Close does neither. Title and address are captured as copies, so the answer may come
    // after open() has returned.
    Alerts::ask(QStringLiteral("其他用户同步打开此文件吗？"),
        { Alert::Button::Yes, Alert::Button::No, Alert::Button::Close }, this,
        [this, title, url](Alert::Button answer) {
            if (answer == Alert::Button::Yes)
                ShellMessages::send(SharedFileMessages::showBrowser(title, url));
            else if (answer == Alert::Button::No)
                openAlone(title, url);
        });
}

void FileView::openAlone(const QString& title, const QString& url)
{
    // The cast gives null when no pop-up is stored or the stored object is of another class.
    // Otherwise the existing window is reused, so opening a second file shows it in the same
    // pop-up instead of adding one.
    auto* window = qobject_cast<BrowserWindow*>(App::browserwindow.get().data());
    if (!window) {
        window = new BrowserWindow;
        App::browserwindow = window;
    }
    window->show(title, QStringLiteral("hi"), url);
}
