#pragma once

#include <QObject>

class QWidget;

// The lifetime of a media component on the display: it starts when it is shown the
// first time, and it ends for good when it is taken off the display (its parent set to
// none after it had one). Hiding it is neither.
class DisplayLifetime : public QObject {
    Q_OBJECT
public:
    explicit DisplayLifetime(QWidget* widget);

signals:
    void firstShown();
    void removed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_widget;
    bool m_shown = false;
    bool m_parented;
};
