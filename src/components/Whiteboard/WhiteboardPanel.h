#pragma once

#include "classroom/WhiteboardDocument.h"
#include "components/Whiteboard/IDraw.h"
#include "components/Whiteboard/SelectPageCallout.h"
#include "components/Whiteboard/WhiteboardHost.h"
#include "components/Whiteboard/WhiteboardInbox.h"
#include "components/Whiteboard/WhiteboardTextBox.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

class PageField;
class QComboBox;
class QPushButton;
class QToolButton;
class WhiteboardCanvas;

// The whiteboard: the current document page with the drawing canvas over it, the tool
// bar, the page controls and the page picker. It takes the room's whiteboard messages
// and the shell's local commands through `communication`, draws what the room sends,
// and sends what is drawn here when the local participant holds the right to draw.
class WhiteboardPanel : public QWidget, public WhiteboardHost {
    Q_OBJECT
public:
    static inline const QString clearQuestion = QStringLiteral("确认删除所有内容吗？");
    static inline const QString pictureFilter
        = QStringLiteral("图片(*.jpg,*.jpeg,*.gif,*.png) (*.jpg *.jpeg *.gif *.png)");
    // Content this wide fills 0.65 of the longer side of the screen.
    static constexpr double contentWidth = 892;
    static constexpr qsizetype maxRemovedNames = 10000;

    explicit WhiteboardPanel(QWidget* parent = nullptr);
    ~WhiteboardPanel() override;

    // Local commands and whiteboard broadcasts.
    void communication(const QJsonObject& command);
    // First showing: the gesture tool, the document list, the initial zoom, the right.
    void firstShow();
    // Every activation: the page group takes the screen's size.
    void activate();

    WhiteboardDocument& document() { return m_document; }
    IDraw* currentDraw() const { return m_currentDraw; }
    bool isgesture() const { return m_isgesture; }
    QWidget* toolBar() const { return m_toolBar; }
    QList<QToolButton*> toolButtons() const { return m_toolButtons; }
    // Runs the tool pick of item `index` (a tap on it).
    void pickTool(int index);
    QComboBox* comboBoxPage() const { return m_comboBoxPage; }
    QWidget* docBar() const { return m_docbar; }
    PageField* pageField() const { return m_pagefield; }
    SelectPageCallout* spc() const { return m_spc; }

    // WhiteboardHost
    WhiteboardCanvas& canvas() override { return *m_canvas; }
    void addDrawObject(const QJsonObject& object) override;
    void dragDrawObject() override;
    void removeDrawObject(const QStringList& names) override;
    void setdefaultdraw() override;
    QPointF getpdfscrollerposition() const override { return { 100, 100 }; }
    WhiteboardTextBox* currentTextArea() const override { return m_currentTextArea; }
    void setCurrentTextArea(WhiteboardTextBox* box) override;
    void onKeyUp() override;
    void onFoucusOut() override;
    void clearToolSelection() override;
    void uploadPicture(const QString& name) override;

    // The answer to a picture upload: the object it places, or nothing when the answer
    // is not exactly an http(s) address, a width and a height.
    void placeUploadedPicture(const QString& name, const QByteArray& answer);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildTop();
    void buildPageControls();
    // A broadcast; `batch` is the replay's number for a replayed one.
    void receive(const QJsonObject& message, quint64 batch = 0);
    // A message that changes the canvas, in the inbox's order; `batch` is 0 for live
    // messages and the replay's number for replayed ones.
    void apply(const QJsonObject& message, quint64 batch);
    void markReplay();
    void startReplay();
    void drawObject(const QJsonObject& message);
    void dragObjects(const QJsonObject& message);
    void removeObjects(const QJsonObject& message);
    void receivePage(const QJsonObject& message);
    void scrollTo(const QJsonObject& message);
    void changeRight(const QJsonObject& command);
    void applyRight(bool granted);
    void changerole();
    void showTools(bool shown);
    void openPagePicker();
    void stepPage(int step);
    void changePage();
    void fillPages(int totalPage);
    void selectPageEntry(int page);
    void showPageTexts();
    // The resize rule: the page and the canvas centred across the whiteboard's width.
    void resizeHandler();
    void showToolItem(int index);
    void replaceTool(IDraw* tool);
    void confirmClear();
    double screenSide(bool longer) const;

    WhiteboardDocument m_document;
    WhiteboardCanvas* m_canvas;
    WhiteboardInbox m_inbox;
    // The replay whose messages are applied; earlier ones' are dropped.
    quint64 m_replayBatch = 0;
    // The objects on the canvas when the replay was asked for: its answer replaces
    // them. What was drawn or received meanwhile stays, and the replay skips the
    // objects of those names, which the answer may hold already.
    QList<QPointer<QGraphicsObject>> m_beforeReplay;
    QSet<QString> m_sinceReplay;
    QWidget* m_header;
    QWidget* m_top;
    QWidget* m_toolBar;
    QList<QToolButton*> m_toolButtons;
    QToolButton* m_showtool;
    QToolButton* m_hidetool;
    QWidget* m_pagecontrol;
    QWidget* m_docbar;
    PageField* m_pagefield;
    QPushButton* m_previouspage;
    QPushButton* m_nextpage;
    QPushButton* m_changepage;
    QComboBox* m_comboBoxPage;
    QPointer<IDraw> m_currentDraw;
    QPointer<WhiteboardTextBox> m_currentTextArea;
    QPointer<SelectPageCallout> m_spc;
    bool m_isgesture = false;
};
