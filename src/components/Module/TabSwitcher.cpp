/*
 * Shows a column of checkable buttons and lets the user drag the widget that holds it. Clicks come
 * through the button group and end in changed; mouse events of the buttons and of the column
 * itself pass through one event filter, which moves the parent within the grandparent.
 */
#include "components/Module/TabSwitcher.h"

#include <QButtonGroup>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

TabSwitcher::TabSwitcher(const QStringList& labels, QWidget* parent)
    : QWidget(parent)
    , m_buttons(new QButtonGroup(this))
{
    setObjectName("nav");
    setProperty("skin", "NavButtonBarSkin");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int i = 0; i < labels.size(); ++i) {
        auto* button = new QToolButton(this);
        button->setText(labels[i]);
        button->setCheckable(true);
        // A press on a button goes to the button, not to this widget, so each one needs the filter
        // too.
        button->installEventFilter(this);
        m_buttons->addButton(button, i);
        column->addWidget(button);
    }
    // An exclusive group would not let the checked button be cleared, which setSelectedIndex(-1)
    // needs. The price is that a click on the checked button unchecks it, so the handler below
    // checks it again.
    m_buttons->setExclusive(false);
    connect(m_buttons, &QButtonGroup::idClicked, this, [this](int index) {
        setSelectedIndex(index);
        emit changed(index);
    });
    installEventFilter(this);
}

int TabSwitcher::selectedIndex() const
{
    const auto buttons = m_buttons->buttons();
    for (QAbstractButton* button : buttons) {
        if (button->isChecked())
            return m_buttons->id(button);
    }
    return -1;
}

void TabSwitcher::setSelectedIndex(int index)
{
    const auto buttons = m_buttons->buttons();
    for (QAbstractButton* button : buttons)
        button->setChecked(m_buttons->id(button) == index);
}

bool TabSwitcher::eventFilter(QObject*, QEvent* event)
{
    QWidget* group = parentWidget();
    QWidget* area = group ? group->parentWidget() : nullptr;
    if (!area)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        m_dragging = true;
        // Positions are taken in the area, which stays still while the group moves. A press at
        // (110, 60) on a group at (100, 50) keeps (10, 10); a move to (150, 90) then puts the
        // group at (140, 80).
        m_grabOffset = area->mapFromGlobal(press->globalPosition().toPoint()) - group->pos();
        break;
    }
    case QEvent::MouseMove:
        if (m_dragging) {
            const auto* move = static_cast<QMouseEvent*>(event);
            group->move(area->mapFromGlobal(move->globalPosition().toPoint()) - m_grabOffset);
            emit dragged();
        }
        break;
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        break;
    default:
        break;
    }
    return false;
}
