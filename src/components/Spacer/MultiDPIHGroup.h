#pragma once

#include "components/Spacer/MultiDPIGroup.h"

#include <QMargins>

class QHBoxLayout;

// A MultiDPIGroup whose children stand in a row, with the gap between them and the
// paddings around them also given per density class. Like the sizes, the gap and the
// paddings are kept as given and laid out as no less than 0.
class MultiDPIHGroup : public MultiDPIGroup {
    Q_OBJECT
public:
    explicit MultiDPIHGroup(QWidget* parent = nullptr);

    QHBoxLayout* row() const { return m_row; }

    void setMutilgap(const QString& list);
    void setMutilpadding(const QString& list);
    void setMutilpaddingleft(const QString& list);
    void setMutilpaddingtop(const QString& list);
    void setMutilpaddingright(const QString& list);
    void setMutilpaddingbottom(const QString& list);
    int gap() const { return m_gap; }
    QMargins padding() const { return m_padding; }

private:
    void setPadding(const QString& list, const std::function<void(QMargins&, int)>& side);

    QHBoxLayout* m_row;
    int m_gap = 0;
    QMargins m_padding;
};
