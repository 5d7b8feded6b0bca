/*
 * Turns a per-density list into a fixed widget size: each setter has the list resolved to one
 * number, records that number and applies a bounded copy of it to the widget.
 */
#include "components/Spacer/MultiDPIGroup.h"

#include "platform/DensityClass.h"
#include "util/DensityList.h"

#include <QWidget>

#include <algorithm>

MultiDPIGroup::MultiDPIGroup(QWidget* parent)
    : QWidget(parent)
{
}

void MultiDPIGroup::withEntry(const QString& list, const std::function<void(int)>& write)
{
    // The test is on the optional, not on the number, so an entry of 0 is still written.
    if (const std::optional<int> value = DensityList::entryFor(list, DensityClass::current()))
        write(*value);
}

// A widget cannot be narrower than nothing: a negative size is laid out as 0.
void MultiDPIGroup::setMutilwidth(const QString& list)
{
    withEntry(list, [this](int value) {
        m_explicitWidth = value;
        setFixedWidth(std::clamp(value, 0, QWIDGETSIZE_MAX));
    });
}

void MultiDPIGroup::setMutilheight(const QString& list)
{
    withEntry(list, [this](int value) {
        m_explicitHeight = value;
        setFixedHeight(std::clamp(value, 0, QWIDGETSIZE_MAX));
    });
}
