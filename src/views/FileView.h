#pragma once

#include "classroom/SharedFileList.h"
#include "components/Module/LocalCommandTarget.h"
#include "model/ICommunication.h"
#include "platform/View.h"

class FileViewInnerClass3;
class FileViewModel;
class QHBoxLayout;
class QListView;
class QPlainTextEdit;
class QTableView;

// The classroom's shared-file tab: lists the room's files with their dates, opens a
// tapped file for the whole room or for this user alone in the web pop-up, and lets a
// user with the right "file" close the shared media on every client.
class FileView : public View, public LocalCommandTarget, public ICommunication {
    Q_OBJECT
public:
    explicit FileView(QWidget* parent = nullptr);

    // "open", "refresh", "closeallfile"; the others do nothing.
    void communication(const QJsonObject& command) override;
    void setMessage(const QJsonObject&) override { }

    void getdata() { m_files.getdata(); }
    bool loaded() const { return m_loaded; }
    FileViewModel* model() const { return m_model; }
    // The list and the data grid present the same rows and share one selection: the
    // record that "open" opens.
    QListView* list() const { return m_list; }
    QTableView* datagrid() const { return m_datagrid; }
    void select(int row);
    QWidget* loadingIndicator() const { return m_loading; }
    QWidget* emptyIndicator() const { return m_empty; }
    QPlainTextEdit* log() const { return m_log; }

protected:
    void activated() override;
    void deactivated() override;

private:
    QHBoxLayout* buttonBar(int density);
    void setUpList(int density);
    FileViewInnerClass3* setUpGrid(int density);
    void open();
    void openAlone(const QString& title, const QString& url);
    void showIndicators();
    void send(const QString& action);

    SharedFileList m_files;
    bool m_loaded = false;
    FileViewModel* m_model;
    QListView* m_list;
    QTableView* m_datagrid;
    QWidget* m_loading;
    QWidget* m_empty;
    QPlainTextEdit* m_log;
};
