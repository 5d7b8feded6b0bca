#pragma once

#include "components/Spacer/MultiDPIGroup.h"

class QHBoxLayout;

// A MultiDPIGroup whose children stand in a row, with the gap between them and the
// paddings around them also given per density class.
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

private:
    void setPadding(const QString& list, const std::function<void(QMargins&, int)>& side);

    QHBoxLayout* m_row;
};
