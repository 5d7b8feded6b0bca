#include "views/FileView.h"

#include "classroom/SharedFileRules.h"
#include "components/Browser/BrowserWindow.h"
#include "model/App.h"
#include "net/SharedFileMessages.h"
#include "net/ShellMessages.h"
#include "platform/Alerts.h"
#include "views/FileViewRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* commandButton(const QString& name, const QString& label, QWidget* parent)
{
    auto* button = new QPushButton(label, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

FileView::FileView(QWidget* parent)
    : View(parent)
    , m_list(new QListWidget(this))
    , m_loading(new QWidget(this))
    , m_empty(new QWidget(this))
    , m_log(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("FileView"));
    setWindowTitle(QStringLiteral("HomeView"));
    setDestructionPolicy(DestructionPolicy::Never);

    auto* bar = new QHBoxLayout;
    const struct {
        const char* name;
        const char* label;
        const char* action;
    } buttons[] = {
        { "add", "添加", "showaddwindow" },
        { "refresh", "刷新", "refresh" },
        { "closeall", "关闭共享", "closeallfile" },
    };
    bar->addStretch(1);
    for (const auto& button : buttons) {
        QPushButton* widget = commandButton(
            QString::fromLatin1(button.name), QString::fromUtf8(button.label), this);
        connect(widget, &QPushButton::clicked, this, [this, action = button.action] {
            communication({ { QStringLiteral("action"), QString::fromLatin1(action) } });
        });
        bar->addWidget(widget);
    }

    m_loading->setObjectName(QStringLiteral("loading"));
    auto* loadingRow = new QHBoxLayout(m_loading);
    loadingRow->addWidget(new QLabel(QStringLiteral("正在加载…"), m_loading), 0, Qt::AlignCenter);
    m_empty->setObjectName(QStringLiteral("empty"));
    auto* emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->addWidget(new QLabel(QStringLiteral("暂无共享文件"), m_empty), 0, Qt::AlignCenter);
    m_list->setObjectName(QStringLiteral("list"));
    m_log->setObjectName(QStringLiteral("log"));
    m_log->setReadOnly(true);
    m_log->hide();

    auto* column = new QVBoxLayout(this);
    column->addLayout(bar);
    column->addWidget(m_loading);
    column->addWidget(m_empty);
    column->addWidget(m_list, 1);
    column->addWidget(m_log);

    connect(m_list, &QListWidget::itemClicked, this, [this] {
        communication({ { QStringLiteral("action"), QStringLiteral("open") } });
    });
    ObservableList& files = SharedFileList::listdata();
    connect(&files, &ObservableList::added, this, &FileView::rebuildRows);
    connect(&files, &ObservableList::reset, this, &FileView::rebuildRows);
    connect(&m_files, &SharedFileList::indicatorsChanged, this, &FileView::showIndicators);
    showIndicators();
    rebuildRows();
}

void FileView::activated()
{
    m_log->appendPlainText(QStringLiteral("activate"));
    if (!m_loaded) {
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
    m_loading->setVisible(m_files.isLoading());
    m_empty->setVisible(m_files.isEmptyShown());
}

void FileView::rebuildRows()
{
    const QList<RecordPtr>& records = SharedFileList::listdata().items();
    const int selected = m_list->currentRow();
    m_list->clear();
    for (const RecordPtr& record : records) {
        auto* item = new QListWidgetItem(m_list);
        auto* row = new FileViewRow;
        row->setData(record);
        item->setSizeHint(row->sizeHint());
        m_list->setItemWidget(item, row);
    }
    if (selected >= 0 && selected < m_list->count())
        m_list->setCurrentRow(selected);
}

void FileView::communication(const QJsonObject& command)
{
    const QString action = command.value(QStringLiteral("action")).toString();
    if (action == QLatin1String("open")) {
        open();
    } else if (action == QLatin1String("refresh")) {
        m_files.getdata(true);
    } else if (action == QLatin1String("closeallfile")) {
        if (SharedFileRules::hasFileRight())
            ShellMessages::send(SharedFileMessages::closeAllFile());
    }
}

void FileView::open()
{
    const int row = m_list->currentRow();
    const QList<RecordPtr>& records = SharedFileList::listdata().items();
    if (row < 0 || row >= records.size())
        return;
    const RecordPtr record = records.at(row);
    const std::optional<QString> address = SharedFileRules::address(record->fields());
    if (!address) {
        Alerts::message(QStringLiteral("文件地址为空，无法查看。"));
        return;
    }
    const QString title = record->text(QStringLiteral("title"));
    const QString url = SharedFileRules::rewrite(*address, App::os);
    if (!SharedFileRules::hasFileRight()) {
        openAlone(title, url);
        return;
    }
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
    auto* window = qobject_cast<BrowserWindow*>(App::browserwindow.get().data());
    if (!window) {
        window = new BrowserWindow;
        App::browserwindow = window;
    }
    window->show(title, QStringLiteral("hi"), url);
}
