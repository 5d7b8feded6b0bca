#include "components/superwindow/IntelligentTitleWindow.h"

#include "components/superwindow/TitleWindowButton.h"
#include "skins/PanelLayout.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace {

constexpr int titleTextLeft = 10;
constexpr int titleTextLeftWithIcon = 35;
constexpr int iconSide = 18;

} // namespace

IntelligentTitleWindow::IntelligentTitleWindow(QWidget* parent)
    : QWidget(parent)
    , m_titleArea(new QWidget(this))
    , m_titleIcon(new QLabel(m_titleArea))
    , m_titleText(new QLabel(m_titleArea))
    , m_titleBar(new QWidget(m_titleArea))
    , m_titleBarLayout(new QHBoxLayout(m_titleBar))
    , m_content(new QWidget(this))
    , m_controlBar(new QWidget(this))
    , m_controlBarLayout(new QHBoxLayout(m_controlBar))
    , m_btnMin(new TitleWindowButton(TitleWindowButton::Glyph::Minimize, m_titleArea))
    , m_btnMax(new TitleWindowButton(TitleWindowButton::Glyph::Maximize, m_titleArea))
    , m_btnRestore(new TitleWindowButton(TitleWindowButton::Glyph::Restore, m_titleArea))
    , m_btnClose(new TitleWindowButton(TitleWindowButton::Glyph::Close, m_titleArea))
{
    setObjectName("IntelligentTitleWindow");
    // Plain text keeps markup in a title from being interpreted.
    m_titleText->setTextFormat(Qt::PlainText);
    m_titleText->setStyleSheet("color: white; font-weight: bold;");
    m_titleIcon->setFixedSize(iconSide, iconSide);
    m_titleIcon->setScaledContents(true);
    m_titleIcon->hide();
    m_titleBarLayout->setContentsMargins(0, 0, 0, 0);
    m_titleBarLayout->setSpacing(4);
    m_controlBarLayout->setContentsMargins(10, 6, 10, 6);
    m_controlBarLayout->setSpacing(10);
    // The stretch comes first, so elements added later gather at the right end of the bar.
    m_controlBarLayout->addStretch();
    m_controlBar->hide();
    // Only a minimise or maximise offers restore.
    m_btnRestore->hide();

    connect(m_btnMin, &QAbstractButton::clicked, this, &IntelligentTitleWindow::minimize);
    connect(m_btnMax, &QAbstractButton::clicked, this, &IntelligentTitleWindow::maximize);
    connect(m_btnRestore, &QAbstractButton::clicked, this, &IntelligentTitleWindow::restore);
    connect(m_btnClose, &QAbstractButton::clicked, this, &IntelligentTitleWindow::closePane);

    // A press on any part of the pane, its children included, brings it to the front.
    qApp->installEventFilter(this);
    setProperty("skin", "TitleWindowSkin");
    applyLook();
    resize(800, 600);
}

QString IntelligentTitleWindow::title() const
{
    return m_titleText->text();
}

void IntelligentTitleWindow::setTitle(const QString& title)
{
    m_titleText->setText(title);
    // The text label is as wide as its text, so a new title also shifts the title bar group after
    // it.
    placeParts();
}

void IntelligentTitleWindow::setTitleicon(const QString& source)
{
    m_titleIcon->setPixmap(QPixmap(source));
    // An empty source hides the label, and placeParts() then moves the title back to the left
    // edge.
    m_titleIcon->setVisible(!source.isEmpty());
    placeParts();
}

void IntelligentTitleWindow::setTitleBarContent(const QList<QWidget*>& elements)
{
    for (QWidget* element : elements)
        m_titleBarLayout->addWidget(element);
    placeParts();
}

void IntelligentTitleWindow::setControlBarContent(const QList<QWidget*>& elements)
{
    for (QWidget* element : elements)
        m_controlBarLayout->addWidget(element);
    // Visibility has to be set first: applyLook() and placeParts() both ask hasControlBar(), which
    // reads it.
    m_controlBar->setVisible(!elements.isEmpty());
    applyLook();
    placeParts();
    update();
}

void IntelligentTitleWindow::setLook(const Look& look)
{
    m_look = look;
    applyLook();
    placeParts();
    update();
}

void IntelligentTitleWindow::setTitleButtonsVisible(bool visible)
{
    for (QWidget* button : { m_btnClose, m_btnRestore, m_btnMax, m_btnMin })
        button->setVisible(visible);
    placeParts();
}

void IntelligentTitleWindow::presentCentred(bool restoreWhenMinimized)
{
    show();
    // Restoring comes before centring, because the centre depends on the pane's full size and not
    // on that of the strip. The click runs restore() through the button's signal.
    if (restoreWhenMinimized && m_status == Minimized)
        m_btnRestore->click();
    if (QWidget* owner = parentWidget())
        move((owner->width() - width()) / 2, (owner->height() - height()) / 2);
    raise();
}

void IntelligentTitleWindow::minimize()
{
    m_saved = geometry();
    // The title area in its frame, and below it the room the skin keeps for its shadow.
    const QMargins body = PanelLayout::bodyMargins(*this);
    const int strip = m_titleArea->height() + body.top() + body.bottom();
    const int parentHeight = parentWidget() ? parentWidget()->height() : strip;
    setGeometry(0, parentHeight - strip, 201, strip);
    m_content->hide();
    emit myMin();
    m_btnMin->hide();
    m_btnMax->hide();
    m_btnRestore->show();
    m_status = Minimized;
    placeParts();
}

void IntelligentTitleWindow::maximize()
{
    m_saved = geometry();
    // Without a parent there is nothing to fill, so the size stays and only the buttons and the
    // status change.
    if (QWidget* owner = parentWidget())
        setGeometry(0, 0, owner->width(), owner->height());
    emit myMax();
    m_btnMax->hide();
    m_btnRestore->show();
    m_status = Maximized;
    m_btnMin->hide();
    placeParts();
}

void IntelligentTitleWindow::restore()
{
    // Nothing saved yet: the pane stays where and as large as it is.
    if (m_saved)
        setGeometry(*m_saved);
    m_content->show();
    emit myRestore();
    m_btnMin->show();
    m_btnMax->show();
    m_btnRestore->hide();
    m_status = Normal;
    placeParts();
}

void IntelligentTitleWindow::closePane()
{
    m_btnMax->show();
    m_btnRestore->hide();
    m_status = Normal;
    // The pane is hidden, not deleted, so its owner can show it again. The signal comes last, when
    // the status is already Normal.
    hide();
    emit myClose();
}

void IntelligentTitleWindow::placeParts()
{
    // The skin's frame and the room of its shadow, the same in every state, so nothing
    // moves when the pane turns inactive.
    const QRect body = rect().marginsRemoved(PanelLayout::bodyMargins(*this));
    m_titleArea->setGeometry(body.left(), body.top(), body.width(), titleHeight);

    int x = titleTextLeft;
    if (m_titleIcon->isVisibleTo(m_titleArea)) {
        m_titleIcon->move(8, (titleHeight - iconSide) / 2);
        x = titleTextLeftWithIcon;
    }
    const int textWidth = m_titleText->sizeHint().width();
    m_titleText->setGeometry(x, 0, textWidth, titleHeight);
    x += textWidth + 8;

    int right = body.width() - 6;
    for (QWidget* button : { m_btnClose, m_btnRestore, m_btnMax, m_btnMin }) {
        if (!button->isVisibleTo(m_titleArea))
            continue;
        right -= TitleWindowButton::side;
        button->move(right, (titleHeight - TitleWindowButton::side) / 2);
        right -= 4;
    }
    m_titleBar->setGeometry(x, 0, qMax(0, right - x), titleHeight);

    const int barHeight = hasControlBar() ? controlBarHeight : 0;
    const int contentTop = body.top() + titleHeight;
    m_content->setGeometry(
        body.left(), contentTop, body.width(), qMax(0, body.bottom() + 1 - contentTop - barHeight));
    m_controlBar->setGeometry(body.left(), body.bottom() + 1 - barHeight, body.width(), barHeight);
}

void IntelligentTitleWindow::applyLook()
{
    // Setting these properties does not repaint by itself, so callers that change a visible pane
    // follow with update().
    setProperty("borderVisible", m_look.borderVisible);
    setProperty("dropShadowVisible", m_look.dropShadowVisible);
    setProperty("cornerRadius", m_look.cornerRadius);
    setProperty("borderColor", m_look.borderColor);
    setProperty("borderAlpha", m_look.borderAlpha);
    setProperty("backgroundColor", m_look.backgroundColor);
    setProperty("backgroundAlpha", m_look.backgroundAlpha);
    setProperty("chromeColor", m_look.chromeColor);
    setProperty("controlBar", hasControlBar());
}

void IntelligentTitleWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void IntelligentTitleWindow::resizeEvent(QResizeEvent*)
{
    placeParts();
}

void IntelligentTitleWindow::changeEvent(QEvent* event)
{
    // The style option carries whether the window is active, so the pane is redrawn when that
    // changes.
    if (event->type() == QEvent::ActivationChange)
        update();
    QWidget::changeEvent(event);
}

bool IntelligentTitleWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget == this || isAncestorOf(widget))
            raise();
    }
    // The press is only observed; returning true would keep it from reaching the widget.
    return false;
}
