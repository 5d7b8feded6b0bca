#include "platform/Callout.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

#include <algorithm>

Callout::Callout(QWidget* parent)
    : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("skin", "CustomCalloutSkin");
}

void Callout::setContent(QWidget* content)
{
    auto* column = new QVBoxLayout(this);
    // The skin's frame and arrow take the callout's own margins.
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(content);
    if (auto* view = qobject_cast<QAbstractScrollArea*>(content)) {
        view->setFrameShape(QFrame::NoFrame);
        view->viewport()->setAutoFillBackground(false);
    }
}

// The arrow's side changes the margins the style gives the content, and so the size.
void Callout::pointArrow(const char* direction)
{
    setProperty("arrowDirection", direction);
    style()->unpolish(this);
    style()->polish(this);
    adjustSize();
}

void Callout::open(QWidget* owner)
{
    if (!owner) {
        pointArrow("none");
        show();
        return;
    }
    const QRect control(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    pointArrow("up");
    QPoint at(control.left(), control.bottom() + 1);
    const QScreen* screen = owner->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    if (room.isValid()) {
        if (at.y() + height() > room.bottom() + 1 && control.top() - height() >= room.top()) {
            pointArrow("down");
            at.setY(control.top() - height());
        }
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - width())));
    }
    setProperty("arrowPosition", control.left() + control.width() / 2 - at.x());
    // The box itself goes there, whatever frame the window system adds around it.
    setGeometry(QRect(at, size()));
    show();
}

void Callout::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
