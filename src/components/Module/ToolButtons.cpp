/*
 * Makes a button owned by its parent, with an object name by which style sheets and findChild can
 * reach it.
 */
#include "components/Module/ToolButtons.h"

#include <QToolButton>

namespace ToolButtons {

QToolButton* make(const char* name, const QString& label, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(label);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace ToolButtons
