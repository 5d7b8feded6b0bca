#include "components/Whiteboard/WhiteboardPanel.h"

#include "classroom/WhiteboardFields.h"
#include "classroom/WhiteboardMessages.h"
#include "classroom/WhiteboardObject.h"
#include "classroom/WhiteboardProtocol.h"
#include "classroom/WhiteboardRight.h"
#include "components/Whiteboard/Gesture.h"
#include "components/Whiteboard/IDraw.h"
#include "components/Whiteboard/PageField.h"
#include "components/Whiteboard/SelectPageCallout.h"
#include "components/Whiteboard/WhiteboardCanvas.h"
#include "components/Whiteboard/WhiteboardItems.h"
#include "components/Whiteboard/WhiteboardPicture.h"
#include "components/Whiteboard/WhiteboardTextBox.h"
#include "components/Whiteboard/WhiteboardTools.h"
#include "model/App.h"
#include "model/User.h"
#include "net/HttpService.h"
#include "platform/Alerts.h"
#include "platform/FilePicker.h"
#include "skins/WhiteboardIcons.h"
#include "util/OutsideAddress.h"

#include <QComboBox>
#include <QGraphicsObject>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

namespace Key = WhiteboardProtocol::Key;
namespace Type = WhiteboardProtocol::Type;

namespace {

// buildTop stores each button's icon name under this property and pickTool reads it back to find
// the tool key, so both must use the same name.
const char* const iconProperty = "iconName";

QString actionOf(const QJsonObject& command)
{
    return command.value(Key::action).toString();
}

} // namespace

WhiteboardPanel::WhiteboardPanel(QWidget* parent)
    : QWidget(parent)
    , m_canvas(new WhiteboardCanvas(this))
    , m_inbox(WhiteboardCanvas::maxObjects,
          [this](const QJsonObject& message, quint64 batch) { apply(message, batch); })
{
    setObjectName(QStringLiteral("Whiteboard"));
    buildTop();
    buildPageControls();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_top);
    layout->addWidget(m_canvas, 1);
    m_canvas->setObjectName(QStringLiteral("pdfscroller"));

    connect(m_canvas, &WhiteboardCanvas::pointerDown, this, [this](QPointF point) {
        if (m_currentDraw)
            m_currentDraw->onDrawDown(IDraw::self, point);
    });
    connect(m_canvas, &WhiteboardCanvas::pointerMove, this, [this](QPointF point) {
        if (m_currentDraw)
            m_currentDraw->onDrawMove(IDraw::self, point);
    });
    connect(m_canvas, &WhiteboardCanvas::pointerUp, this, [this](QPointF point) {
        if (m_currentDraw)
            m_currentDraw->onDrawUp(IDraw::self, point);
    });

    connect(&m_document, &WhiteboardDocument::pageShown, this, [this](const QUrl& picture) {
        m_canvas->pagePicture()->load(m_canvas->pictures(), picture);
        showPageTexts();
    });
    connect(&m_document, &WhiteboardDocument::pageCountChanged, this, &WhiteboardPanel::fillPages);
    connect(&m_document, &WhiteboardDocument::replayRequested, this, &WhiteboardPanel::markReplay);
    connect(&m_document, &WhiteboardDocument::replayStarted, this, &WhiteboardPanel::startReplay);
    connect(&m_document, &WhiteboardDocument::messageReplayed, this,
        [this](const QJsonObject& message) { receive(message, m_replayBatch); });
}

// The tool is deleted here while m_canvas and the members still exist, since child widgets go only
// later, in the base destructor. If no tool was ever set, the pointer is null and the delete does
// nothing.
WhiteboardPanel::~WhiteboardPanel()
{
    // Tools and boxes hold the canvas's items; they go first.
    delete m_currentDraw.data();
}

void WhiteboardPanel::buildTop()
{
    m_header = new QWidget(this);
    auto* header = new QHBoxLayout(m_header);
    header->setContentsMargins(4, 2, 10, 2);
    const auto handle = [this](const char* name, const QString& tip, WhiteboardIcons::Glyph glyph) {
        auto* button = new QToolButton(m_header);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(tip);
        button->setToolTip(tip);
        button->setIcon(WhiteboardIcons::icon(glyph));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        return button;
    };
    m_showtool = handle("showtool", QStringLiteral("工具"), WhiteboardIcons::Glyph::ShowTools);
    m_hidetool = handle("hidetool", QStringLiteral("收起"), WhiteboardIcons::Glyph::HideTools);
    m_hidetool->hide();
    header->addWidget(m_showtool);
    header->addWidget(m_hidetool);
    header->addStretch(1);
    connect(m_showtool, &QToolButton::clicked, this, [this] { showTools(true); });
    connect(m_hidetool, &QToolButton::clicked, this, [this] { showTools(false); });

    m_top = new QWidget(this);
    m_top->setObjectName(QStringLiteral("top"));
    auto* top = new QHBoxLayout(m_top);
    top->setContentsMargins(4, 0, 4, 2);
    m_toolBar = new QWidget(m_top);
    m_toolBar->setObjectName(QStringLiteral("_Tool"));
    m_toolBar->setProperty("skin", "WhiteboardButtonBarSkin");
    // applyRight can hide m_toolBar while m_top stays visible. Keeping the hidden bar's size in
    // the layout stops the row from collapsing then.
    QSizePolicy keepsPlace = m_toolBar->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    m_toolBar->setSizePolicy(keepsPlace);
    auto* bar = new QHBoxLayout(m_toolBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    const QStringList& keys = WhiteboardTools::keys();
    for (int index = 0; index < keys.size(); ++index) {
        const QString& key = keys.at(index);
        auto* button = new QToolButton(m_toolBar);
        button->setText(WhiteboardTools::label(key));
        button->setToolTip(WhiteboardTools::label(key));
        button->setIcon(WhiteboardTools::icon(key));
        button->setIconSize(QSize(WhiteboardIcons::side, WhiteboardIcons::side));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setProperty(iconProperty, WhiteboardTools::iconOf(key));
        // The buttons belong to no exclusive group, so a click just toggles the one clicked;
        // showToolItem is what keeps at most one checked.
        button->setCheckable(true);
        bar->addWidget(button);
        m_toolButtons.append(button);
        // The index is captured by value and is the button's position in m_toolButtons, so the
        // buttons must be appended in the order of the keys.
        connect(button, &QToolButton::clicked, this, [this, index] { pickTool(index); });
    }
    top->addWidget(m_toolBar);
    top->addStretch(1);
    m_top->hide();
}

void WhiteboardPanel::buildPageControls()
{
    m_pagecontrol = new QWidget(m_header);
    m_pagecontrol->setObjectName(QStringLiteral("pagecontrol"));
    auto* row = new QHBoxLayout(m_pagecontrol);
    row->setContentsMargins(0, 0, 0, 0);
    // The document bar: a page back, the page label, a page on, as one row of segments.
    m_docbar = new QWidget(m_pagecontrol);
    m_docbar->setObjectName(QStringLiteral("docbar"));
    m_docbar->setProperty("skin", "DocButtonBarSkin");
    auto* segments = new QHBoxLayout(m_docbar);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    m_previouspage = new QPushButton(QStringLiteral("上一页"), m_docbar);
    m_previouspage->setObjectName(QStringLiteral("previouspage"));
    m_previouspage->setToolTip(QStringLiteral("上一页"));
    m_changepage = new QPushButton(m_docbar);
    m_changepage->setObjectName(QStringLiteral("changepage"));
    m_changepage->setToolTip(QStringLiteral("选择页码"));
    m_nextpage = new QPushButton(QStringLiteral("下一页"), m_docbar);
    m_nextpage->setObjectName(QStringLiteral("nextpage"));
    m_nextpage->setToolTip(QStringLiteral("下一页"));
    segments->addWidget(m_previouspage);
    segments->addWidget(m_changepage);
    segments->addWidget(m_nextpage);
    m_pagefield = new PageField(m_pagecontrol);
    m_comboBoxPage = new QComboBox(m_pagecontrol);
    m_comboBoxPage->setObjectName(QStringLiteral("ComboBoxPage"));
    row->addWidget(m_docbar);
    row->addWidget(m_pagefield);
    row->addWidget(m_comboBoxPage);
    static_cast<QHBoxLayout*>(m_header->layout())->addWidget(m_pagecontrol);

    // Gives a click handler that sends the action through communication, just as a command from
    // the shell would arrive. The inner lambda outlives this function but keeps only this and a
    // pointer to a string literal, which stays valid for the whole run.
    const auto command = [this](const char* action) {
        return [this, action] { communication({ { Key::action, QString::fromLatin1(action) } }); };
    };
    connect(m_previouspage, &QPushButton::clicked, this, command("previouspage"));
    connect(m_nextpage, &QPushButton::clicked, this, command("nextpage"));
    connect(m_changepage, &QPushButton::clicked, this, command("changepage"));
    connect(m_pagefield, &PageField::tapped, this, command("changepage"));
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex. That
    // lets receivePage and fillPages move the selection without starting a page change, and it is
    // why code that does want one calls changePage itself.
    connect(m_comboBoxPage, &QComboBox::activated, this, [this] { changePage(); });
}

// Measures the top-level window, not the physical display. With longer false the result is the
// width, even when the height is smaller.
double WhiteboardPanel::screenSide(bool longer) const
{
    const QSize screen = window()->size();
    return longer ? std::max(screen.width(), screen.height()) : screen.width();
}

void WhiteboardPanel::firstShow()
{
    setdefaultdraw();
    m_document.loadDocuments();
    m_canvas->zoomTo(screenSide(true) * 0.65 / contentWidth);
    changerole();
    // A grant or withdrawal that came before the whiteboard existed.
    if (const std::optional<bool> grant = WhiteboardRight::grant())
        applyRight(*grant);
}

void WhiteboardPanel::activate()
{
    m_canvas->setGroupSize(window()->size());
}

// Dispatches on the action text; an action that matches no branch is ignored.
void WhiteboardPanel::communication(const QJsonObject& command)
{
    const QString action = actionOf(command);
    if (action == WhiteboardProtocol::broadcast)
        receive(command);
    else if (action == QLatin1String("showtool"))
        showTools(true);
    else if (action == QLatin1String("hidetool"))
        showTools(false);
    else if (action == QLatin1String("changeuserfields"))
        changeRight(command);
    else if (action == QLatin1String("changerole"))
        changerole();
    else if (action == QLatin1String("changepage"))
        openPagePicker();
    else if (action == QLatin1String("changepagecallback")) {
        // The index is the zero-based row of the combo box, so 4 selects the fifth entry, page 5.
        // The check against count() is needed because the list may be shorter than maxPageCount,
        // or empty.
        const auto index = WhiteboardFields::integer(
            command.value(QStringLiteral("index")), -1, WhiteboardDocument::maxPageCount);
        if (index && *index >= 0 && *index < m_comboBoxPage->count()) {
            m_comboBoxPage->setCurrentIndex(*index);
            changePage();
        }
    } else if (action == QLatin1String("previouspage"))
        stepPage(-1);
    else if (action == QLatin1String("nextpage"))
        stepPage(1);
    else if (action == QLatin1String("setdefaultdraw"))
        setdefaultdraw();
}

void WhiteboardPanel::receive(const QJsonObject& message, quint64 batch)
{
    using Kind = WhiteboardInbox::Kind;
    const QString type = message.value(Key::type).toString();
    const bool ownEcho = message.value(Key::fromid).toString() == User::id.get()
        && message.value(Key::fromid).isString();
    if (WhiteboardObject::kindOf(type)) {
        if (!ownEcho)
            m_inbox.push(message, Kind::Object, batch);
    } else if (type == Type::drag || type == Type::remove) {
        if (!ownEcho)
            m_inbox.push(message, Kind::Change, batch);
    } else if (type == Type::clear) {
        if (!ownEcho)
            m_inbox.push(message, Kind::Clear, batch);
    } else if (type == Type::page) {
        receivePage(message);
    } else if (type == Type::showflexpaper) {
        const auto path = WhiteboardFields::text(
            message.value(Key::flexpaper), WhiteboardFields::maxAddressLength);
        if (path)
            m_document.showDocument(*path);
    } else if (type == Type::pdfscroller) {
        if (message.value(Key::id).toString() != User::id.get()
            || !message.value(Key::id).isString())
            scrollTo(message);
    }
}

void WhiteboardPanel::apply(const QJsonObject& message, quint64 batch)
{
    if (batch != 0 && batch != m_replayBatch)
        return;
    const QString type = message.value(Key::type).toString();
    if (WhiteboardObject::kindOf(type)) {
        const QString name = message.value(Key::name).toString();
        if (batch != 0 && m_sinceReplay.contains(name))
            return;
        if (batch == 0 && m_sinceReplay.size() < WhiteboardCanvas::maxObjects)
            m_sinceReplay.insert(name);
        drawObject(message);
    } else if (type == Type::drag) {
        dragObjects(message);
    } else if (type == Type::remove) {
        removeObjects(message);
    } else if (type == Type::clear) {
        m_canvas->clear();
    }
}

void WhiteboardPanel::markReplay()
{
    m_beforeReplay.clear();
    for (QGraphicsObject* object : m_canvas->objects())
        m_beforeReplay.append(object);
    m_sinceReplay.clear();
}

void WhiteboardPanel::startReplay()
{
    ++m_replayBatch;
    m_inbox.dropReplaysBefore(m_replayBatch);
    for (const QPointer<QGraphicsObject>& object : std::as_const(m_beforeReplay))
        m_canvas->remove(object);
    m_beforeReplay.clear();
}

void WhiteboardPanel::drawObject(const QJsonObject& message)
{
    const std::optional<WhiteboardObject> object = WhiteboardObject::fromMessage(message);
    if (!object)
        return;
    QGraphicsObject* item = WhiteboardItems::make(*object);
    if (auto* picture = qobject_cast<WhiteboardPicture*>(item))
        picture->load(m_canvas->pictures(), m_document.resolve(object->src));
    m_canvas->add(item);
}

void WhiteboardPanel::dragObjects(const QJsonObject& message)
{
    const auto name
        = WhiteboardFields::text(message.value(Key::name), WhiteboardFields::maxNameLength);
    const auto x = WhiteboardFields::coordinate(message.value(Key::x));
    const auto y = WhiteboardFields::coordinate(message.value(Key::y));
    if (!name || !x || !y)
        return;
    // The position is absolute for the item, but a shape keeps its coordinates in its path, so for
    // a shape it acts as an offset: a line drawn from (50,50) and dragged to x 10, y 0 starts at
    // (60,50). Every item with the name moves, and an unknown name moves nothing.
    for (QGraphicsObject* object : m_canvas->objectsNamed(*name))
        object->setPos(*x, *y);
}

void WhiteboardPanel::removeObjects(const QJsonObject& message)
{
    // No more names than the canvas could hold are read from a list.
    const QString list = message.value(Key::list).toString().left(
        maxRemovedNames * (WhiteboardFields::maxNameLength + 1));
    QSet<QString> entries;
    for (const QString& entry : list.split(u',', Qt::SkipEmptyParts)) {
        if (entries.size() >= maxRemovedNames)
            break;
        entries.insert(entry);
    }
    // A name is removed when it is a whole entry of the list: for a name without a
    // comma that is one of the entries; one with a comma spans several of them.
    const QString enclosed = u',' + list + u',';
    const auto listed = [&](const QString& name) {
        return name.contains(u',') ? enclosed.contains(u',' + name + u',') : entries.contains(name);
    };
    for (QGraphicsObject* object : m_canvas->objects()) {
        if (!object->objectName().isEmpty() && listed(object->objectName()))
            m_canvas->remove(object);
    }
}

// Page numbers count from 1 and combo rows from 0, so page 3 selects row 2. Page 0 passes the
// range check and reaches the document but has no row, and a page beyond the filled list likewise
// leaves the selection alone.
void WhiteboardPanel::receivePage(const QJsonObject& message)
{
    const auto page
        = WhiteboardFields::integer(message.value(Key::page), 0, WhiteboardDocument::maxPage);
    if (!page)
        return;
    m_document.receivePage(*page);
    if (*page >= 1 && *page <= m_comboBoxPage->count())
        m_comboBoxPage->setCurrentIndex(*page - 1);
}

// The sender's scroll value is in units of content contentWidth wide and is scaled to this window.
// With a window 1784 wide the factor is 1.3, so a value of 100 moves the group to y = -130;
// scrolling down shifts the content up.
void WhiteboardPanel::scrollTo(const QJsonObject& message)
{
    const auto value = WhiteboardFields::integer(
        message.value(Key::vvalue), -WhiteboardDocument::maxPage, WhiteboardDocument::maxPage);
    if (value)
        m_canvas->moveGroup(QPointF(0, -*value * screenSide(false) * 0.65 / contentWidth));
}

void WhiteboardPanel::changeRight(const QJsonObject& command)
{
    // The comparison is with off alone, so any other text in the values field counts as a grant.
    applyRight(command.value(Key::values).toString() != WhiteboardProtocol::off);
}

// The right is stored first because the sending methods read it from WhiteboardRight. Whether
// granted or withdrawn, the bar closes and the gesture tool returns, so a drawing tool picked
// earlier does not stay in hand across the change.
void WhiteboardPanel::applyRight(bool granted)
{
    WhiteboardRight::set(granted);
    m_showtool->setVisible(granted);
    m_hidetool->hide();
    m_toolBar->hide();
    m_toolBar->setEnabled(true);
    m_changepage->setEnabled(granted);
    m_pagefield->setEnabled(granted);
    showToolItem(0);
    setdefaultdraw();
}

void WhiteboardPanel::changerole()
{
    const bool holds = WhiteboardRight::holds();
    m_toolBar->setEnabled(holds);
    // The tool handle follows the right as the first showing set it; an open bar stays.
    m_showtool->setVisible(holds && !m_hidetool->isVisibleTo(this));
}

void WhiteboardPanel::showTools(bool shown)
{
    m_showtool->setVisible(!shown);
    m_hidetool->setVisible(shown);
    // Both the row and the bar inside it are switched, since applyRight may have hidden the bar
    // alone and showing the row would not bring it back.
    m_top->setVisible(shown);
    m_toolBar->setVisible(shown);
}

// At most one picker is kept: an open one is closed before the next is made. The picked row brings
// its own action and index and goes back through communication, where the changepagecallback
// branch checks the index.
void WhiteboardPanel::openPagePicker()
{
    if (m_spc)
        m_spc->close();
    m_spc = new SelectPageCallout(this);
    // The page total is handed over before open, so the callout has it when it is shown.
    m_spc->totalpage = m_document.totalPage();
    connect(m_spc, &SelectPageCallout::picked, this, [this](const QJsonObject& row) {
        communication({ { Key::action, row.value(Key::action) },
            { QStringLiteral("index"), row.value(QStringLiteral("index")) } });
    });
    m_spc->open(m_changepage);
}

// Steps beyond either end are dropped: with 5 pages, a step of 1 from page 5 or of -1 from page 1
// does nothing. The entry must be selected before changePage, which takes the page from the combo
// box and not from an argument.
void WhiteboardPanel::stepPage(int step)
{
    const int page = m_document.page();
    if ((step < 0 && page <= 1) || (step > 0 && page >= m_document.totalPage()))
        return;
    selectPageEntry(page + step);
    changePage();
}

void WhiteboardPanel::selectPageEntry(int page)
{
    // findText matches the whole text by default, so looking for "1" does not stop at "10". A page
    // that is not listed leaves the selection as it was.
    const int index = m_comboBoxPage->findText(QString::number(page));
    if (index >= 0)
        m_comboBoxPage->setCurrentIndex(index);
}

// The page is the text of the selected entry. An empty combo box yields an empty string, the
// conversion fails and nothing changes. At the ends the matching button is disabled; with 5 pages,
// page 5 disables the next button and page 1 the previous one.
void WhiteboardPanel::changePage()
{
    bool ok = false;
    const int page = m_comboBoxPage->currentText().toInt(&ok);
    if (!ok)
        return;
    m_document.changePage(page);
    m_previouspage->setEnabled(page != 1);
    m_nextpage->setEnabled(page != m_document.totalPage());
}

// Rebuilds the entries as "1" up to the total and then selects the document's current page again,
// since clearing lost the selection. A total of 0 leaves the box empty, which changePage and
// stepPage tolerate.
void WhiteboardPanel::fillPages(int totalPage)
{
    m_comboBoxPage->clear();
    for (int page = 1; page <= totalPage; ++page)
        m_comboBoxPage->addItem(QString::number(page));
    selectPageEntry(m_document.page());
    showPageTexts();
}

void WhiteboardPanel::showPageTexts()
{
    m_changepage->setText(
        QStringLiteral("%1 / %2").arg(m_document.page()).arg(m_document.totalPage()));
    m_pagefield->setText(QString::number(m_document.page()));
}

void WhiteboardPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    resizeHandler();
}

// Passes on the panel's own width, unlike the zoom and scroll factors, which use the window's.
void WhiteboardPanel::resizeHandler()
{
    m_canvas->placeContent(width());
}

void WhiteboardPanel::pickTool(int index)
{
    // value() returns a null pointer for an index outside the list, which leads to an empty key
    // and ends the pick with nothing selected and the current tool untouched.
    QToolButton* button = m_toolButtons.value(index);
    const QString key = button
        ? WhiteboardTools::keyOfIcon(button->property(iconProperty).toString())
        : QString();
    if (key.isEmpty()) {
        clearToolSelection();
        return;
    }
    if (key == WhiteboardTools::clearKey) {
        confirmClear();
    } else if (IDraw* tool = WhiteboardTools::make(key)) {
        replaceTool(tool);
    }
    // Pan and zoom follow the gesture item, and the gesture tool that the picture tool
    // puts back itself; the clear keeps the current tool but turns them off.
    const bool gestureCurrent = qobject_cast<Gesture*>(m_currentDraw.data()) != nullptr;
    m_isgesture = key != WhiteboardTools::clearKey && (index == 0 || gestureCurrent);
    m_canvas->setGesture(m_isgesture);
    clearToolSelection();
}

void WhiteboardPanel::replaceTool(IDraw* tool)
{
    IDraw* previous = m_currentDraw;
    tool->setParent(this);
    m_currentDraw = tool;
    m_canvas->setHitTolerance(tool->hitTolerance());
    tool->init(*this);
    if (previous)
        previous->deleteLater();
}

void WhiteboardPanel::confirmClear()
{
    Alerts::confirm(clearQuestion, this, [this] {
        // The right may have gone while the question was open.
        if (WhiteboardRight::holds())
            WhiteboardMessages::send(
                WhiteboardMessages::clear(m_document.path(), m_document.page()));
    });
}

// Sets every button's state, which makes the selection exclusive. An index of -1 matches no button
// and clears them all.
void WhiteboardPanel::showToolItem(int index)
{
    for (int i = 0; i < m_toolButtons.size(); ++i)
        m_toolButtons.at(i)->setChecked(i == index);
}

void WhiteboardPanel::clearToolSelection()
{
    showToolItem(-1);
}

void WhiteboardPanel::setdefaultdraw()
{
    m_isgesture = true;
    m_canvas->setGesture(true);
    replaceTool(new Gesture);
    showToolItem(0);
}

void WhiteboardPanel::addDrawObject(const QJsonObject& object)
{
    const QString name = object.value(Key::name).toString();
    if (!WhiteboardRight::holds() || name.isEmpty())
        return;
    // A replay answered before the room stored it must not draw it a second time.
    if (m_sinceReplay.size() < WhiteboardCanvas::maxObjects)
        m_sinceReplay.insert(name);
    WhiteboardMessages::send(
        WhiteboardMessages::withTail(object, m_document.path(), m_document.page()));
}

// Sends the item's position as it stands, the same value that dragObjects sets on the receiving
// side. With nothing selected there is nothing to send.
void WhiteboardPanel::dragDrawObject()
{
    QGraphicsObject* selected = m_canvas->selected();
    if (!WhiteboardRight::holds() || !selected)
        return;
    WhiteboardMessages::send(WhiteboardMessages::drag(
        selected->objectName(), selected->pos(), m_document.path(), m_document.page()));
}

void WhiteboardPanel::removeDrawObject(const QStringList& names)
{
    if (names.isEmpty() || !WhiteboardRight::holds())
        return;
    WhiteboardMessages::send(WhiteboardMessages::remove(names));
}

void WhiteboardPanel::setCurrentTextArea(WhiteboardTextBox* box)
{
    m_currentTextArea = box;
}

// The text box is held by a QPointer that turns null when the box is deleted, so a late event
// hands the tool an empty string instead of reading a dead widget. onFoucusOut relies on the same
// rule.
void WhiteboardPanel::onKeyUp()
{
    if (m_currentDraw)
        m_currentDraw->onDrawKeyUp(
            IDraw::self, m_currentTextArea ? m_currentTextArea->toPlainText() : QString());
}

void WhiteboardPanel::onFoucusOut()
{
    if (m_currentDraw)
        m_currentDraw->onFoucusOut(
            IDraw::self, m_currentTextArea ? m_currentTextArea->toPlainText() : QString());
}

// Runs in two asynchronous steps, picking a file and then uploading it, and carries the name by
// value through both. An upload without an answer places nothing.
void WhiteboardPanel::uploadPicture(const QString& name)
{
    FilePicker::instance().pick(
        QStringLiteral("图片"), { pictureFilter }, this, [this, name](const QString& path) {
            HttpService::upload(QUrl(App::whiteboardimage.get()), path, QStringLiteral("Filedata"),
                this, [this, name](std::optional<QByteArray> answer) {
                    if (answer)
                        placeUploadedPicture(name, *answer);
                });
        });
}

void WhiteboardPanel::placeUploadedPicture(const QString& name, const QByteArray& answer)
{
    if (answer.size() > WhiteboardFields::maxAddressLength + 64)
        return;
    const QStringList parts = QString::fromUtf8(answer).trimmed().split(u'&');
    if (parts.size() != 3)
        return;
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    const QString width = parts.at(1).trimmed();
    const QString height = parts.at(2).trimmed();
    const QUrl address(parts.at(0).trimmed());
    if (!digits.match(width).hasMatch() || !digits.match(height).hasMatch()
        || !OutsideAddress::isWebAddress(address))
        return;
    const int w = width.toInt();
    const int h = height.toInt();
    if (w <= 0 || h <= 0 || w > WhiteboardPictureStore::maxSide
        || h > WhiteboardPictureStore::maxSide)
        return;
    auto* picture = new WhiteboardPicture;
    picture->setObjectName(name);
    picture->setPos(getpdfscrollerposition() + QPointF(100, 100));
    picture->load(m_canvas->pictures(), address, QSizeF(w, h));
    m_canvas->add(picture);
    addDrawObject(WhiteboardMessages::image(name, width, height, parts.at(0).trimmed()));
}
