#pragma once

#include <QPoint>
#include <QStringList>
#include <QWidget>

class QButtonGroup;

// The classroom's tab switcher `nav`: a column of buttons, button i standing for tab i.
// A press anywhere on it starts dragging the group that holds it within that group's
// parent, without bounds, until the release.
class TabSwitcher : public QWidget {
    Q_OBJECT
public:
    TabSwitcher(const QStringList& labels, QWidget* parent = nullptr);

    int selectedIndex() const;
    // Selects a button without announcing a change; -1 clears the selection.
    void setSelectedIndex(int index);
    bool isDragging() const { return m_dragging; }

signals:
    // A button was pressed by the user.
    void changed(int index);
    // The user moved it.
    void dragged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QButtonGroup* m_buttons;
    bool m_dragging = false;
    QPoint m_grabOffset;
};
