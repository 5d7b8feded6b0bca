#include "components/Whiteboard/PageField.h"

#include <QMouseEvent>

namespace {
constexpr int kWidth = 44;
} // namespace

PageField::PageField(QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(QStringLiteral("pagefield"));
    setProperty("skin", "TextInputSkin");
    setReadOnly(true);
    // Focus stays where it is, with the text box of the text tool above all.
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignCenter);
    setFixedWidth(kWidth);
}

void PageField::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped();
}
