/*
 * Shows a fraction as the width of a child widget, worked out anew whenever the fraction or the
 * meter's own size changes.
 */
#include "LevelBar.h"

#include "components/Setup/testEquipmentStyle.h"

#include <algorithm>

LevelBar::LevelBar(const QString& barName, QWidget* parent)
    : QWidget(parent)
    , m_bar(new QWidget(this))
{
    setFixedHeight(testEquipmentStyle::levelBarHeight);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Mid);
    m_bar->setObjectName(barName);
    m_bar->setAutoFillBackground(true);
    m_bar->setBackgroundRole(QPalette::Highlight);
    place();
}

void LevelBar::setFraction(double fraction)
{
    m_fraction = std::clamp(fraction, 0.0, 1.0);
    place();
}

void LevelBar::resizeEvent(QResizeEvent*)
{
    place();
}

void LevelBar::place()
{
    // The cast cuts off the decimals: half of a width of 101 gives 50.
    m_bar->setGeometry(0, 0, int(m_fraction * width()), height());
}
