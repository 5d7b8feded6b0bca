#include "components/Spacer/MultiDPIHGroup.h"

#include <QHBoxLayout>

#include <algorithm>

MultiDPIHGroup::MultiDPIHGroup(QWidget* parent)
    : MultiDPIGroup(parent)
    , m_row(new QHBoxLayout(this))
{
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
}

// A Qt layout reads a negative spacing or margin as "what the style says"; children
// cannot overlap their row or each other, so negative gaps and paddings are laid out as
// none.
void MultiDPIHGroup::setMutilgap(const QString& list)
{
    withEntry(list, [this](int value) {
        m_gap = value;
        m_row->setSpacing(std::max(value, 0));
    });
}

void MultiDPIHGroup::setPadding(
    const QString& list, const std::function<void(QMargins&, int)>& side)
{
    withEntry(list, [this, &side](int value) {
        side(m_padding, value);
        m_row->setContentsMargins(std::max(m_padding.left(), 0), std::max(m_padding.top(), 0),
            std::max(m_padding.right(), 0), std::max(m_padding.bottom(), 0));
    });
}

void MultiDPIHGroup::setMutilpadding(const QString& list)
{
    setPadding(list, [](QMargins& m, int v) { m = QMargins(v, v, v, v); });
}

void MultiDPIHGroup::setMutilpaddingleft(const QString& list)
{
    setPadding(list, [](QMargins& m, int v) { m.setLeft(v); });
}

void MultiDPIHGroup::setMutilpaddingtop(const QString& list)
{
    setPadding(list, [](QMargins& m, int v) { m.setTop(v); });
}

void MultiDPIHGroup::setMutilpaddingright(const QString& list)
{
    setPadding(list, [](QMargins& m, int v) { m.setRight(v); });
}

void MultiDPIHGroup::setMutilpaddingbottom(const QString& list)
{
    setPadding(list, [](QMargins& m, int v) { m.setBottom(v); });
}
