#include "platform/Alert.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
QList<Alert*>& registry()
{
    static QList<Alert*> alerts;
    return alerts;
}

// Between the message and the row of buttons.
constexpr int kGap = 14;
} // namespace

Alert::Alert(
    const QString& text, const QString& title, const QList<Button>& buttons, QWidget* parent)
    : QMessageBox(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    setModal(false);
    // Alerts often carry what a peer or a server sent: never read it as markup.
    setTextFormat(Qt::PlainText);
    setProperty("skin", "AlertSkin");
    setText(text);
    setWindowTitle(title);
    for (const Button button : buttons) {
        const ButtonRole role = button == Button::Yes ? AcceptRole
            : button == Button::No                    ? RejectRole
                                                      : DestructiveRole;
        QPushButton* added = addButton(label(button), role);
        added->setProperty("skin", "controlBarButton");
        m_buttons.insert(button, added);
    }
    // The message over its buttons, the skin's margins around them: the message box's own
    // grid would indent the message on its left only.
    m_message = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    m_buttonBox = findChild<QDialogButtonBox*>(QStringLiteral("qt_msgbox_buttonbox"));
    delete layout();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGap);
    column->setSizeConstraint(QLayout::SetNoConstraint);
    column->addWidget(m_message, 1);
    column->addWidget(m_buttonBox);
    m_buttonBox->setCenterButtons(true);
    m_message->setAlignment(Qt::AlignCenter);
    // The skin draws the whole window, its title bar too.
    setWindowFlag(Qt::FramelessWindowHint);
    connect(this, &QMessageBox::buttonClicked, this, [this](QAbstractButton* pressed) {
        const Button button = m_buttons.key(pressed, Button::Close);
        // The answer may navigate or open further alerts; this one is gone by then.
        hide();
        emit answered(button);
        close();
    });
    registry().append(this);
}

Alert::~Alert()
{
    registry().removeOne(this);
}

QString Alert::label(Button button)
{
    switch (button) {
    case Button::Yes:
        return QStringLiteral("确定");
    case Button::No:
        return QStringLiteral("取消");
    case Button::Close:
        break;
    }
    return QStringLiteral("关闭");
}

bool Alert::answer(Button button)
{
    QAbstractButton* pressed = m_buttons.value(button);
    if (!pressed)
        return false;
    // The click runs the buttonClicked handler directly, so `answered` has been emitted before
    // this returns.
    pressed->click();
    return true;
}

void Alert::dismiss()
{
    // With the handler cut first, closing cannot be turned into an answer.
    disconnect(this, &QMessageBox::buttonClicked, this, nullptr);
    close();
}

int Alert::widestWidth() const
{
    const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    const int room = over ? over->width() : screen()->availableGeometry().width();
    return qMax(m_least.width(), room * 2 / 3);
}

void Alert::fitToText()
{
    ensurePolished();
    const QMargins margins = contentsMargins();
    const int sides = margins.left() + margins.right();
    const int textWidth = m_message->fontMetrics().size(Qt::TextExpandTabs, text()).width();
    const int wanted = qMax(textWidth, m_buttonBox->sizeHint().width()) + sides;
    const int width = qBound(m_least.width(), wanted, widestWidth());
    // Changing the label asks for a new layout pass, so only what differs is set.
    const bool wraps = textWidth + sides > width;
    if (m_message->wordWrap() != wraps)
        m_message->setWordWrap(wraps);
    const Qt::Alignment alignment = wraps ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
    if (m_message->alignment() != alignment)
        m_message->setAlignment(alignment);
    QLayout* column = layout();
    const int needed = column->hasHeightForWidth() ? column->totalHeightForWidth(width)
                                                   : column->totalSizeHint().height();
    setFixedSize(width, qMax(m_least.height(), needed));
    if (m_moved)
        return;
    const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    const QPoint centre = over ? over->geometry().center() : screen()->availableGeometry().center();
    move(centre - rect().center());
}

bool Alert::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish: {
        const bool handled = QMessageBox::event(event);
        // The skin's minimum, before any fitting fixes the size.
        m_least = minimumSize();
        return handled;
    }
    case QEvent::LayoutRequest: {
        // The message box would fix its own size here and undo the fitting.
        const bool handled = QDialog::event(event);
        if (isVisible())
            fitToText();
        return handled;
    }
    case QEvent::Show: {
        const bool handled = QMessageBox::event(event);
        fitToText();
        return handled;
    }
    default:
        return QMessageBox::event(event);
    }
}

void Alert::changeEvent(QEvent* event)
{
    QMessageBox::changeEvent(event);
    const QEvent::Type type = event->type();
    if (isVisible() && (type == QEvent::StyleChange || type == QEvent::FontChange))
        fitToText();
}

bool Alert::inTitleBar(const QPoint& point) const
{
    return rect().contains(point) && point.y() < contentsMargins().top();
}

void Alert::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && inTitleBar(event->position().toPoint())) {
        m_grip = event->globalPosition().toPoint() - pos();
        event->accept();
        return;
    }
    QMessageBox::mousePressEvent(event);
}

void Alert::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_grip) {
        QMessageBox::mouseMoveEvent(event);
        return;
    }
    move(event->globalPosition().toPoint() - *m_grip);
    m_moved = true;
    event->accept();
}

void Alert::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_grip && event->button() == Qt::LeftButton) {
        m_grip.reset();
        event->accept();
        return;
    }
    QMessageBox::mouseReleaseEvent(event);
}

QList<Alert*> Alert::openAlerts()
{
    QList<Alert*> open;
    for (Alert* alert : std::as_const(registry())) {
        if (alert->isVisible())
            open.append(alert);
    }
    return open;
}
