#pragma once

#include <QWidget>

// A level meter: a filled bar that grows from the left edge of its container to a
// fraction of the container's width.
class LevelBar : public QWidget {
    Q_OBJECT
public:
    // The bar itself carries the name, so that it can be found as the part it is.
    explicit LevelBar(const QString& barName, QWidget* parent = nullptr);

    // 0 to 1; values outside are held to the ends.
    void setFraction(double fraction);
    int barWidth() const { return m_bar->width(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QWidget* m_bar;
    double m_fraction = 0;
};
