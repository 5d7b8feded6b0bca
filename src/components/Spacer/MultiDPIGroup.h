#pragma once

#include <QWidget>

#include <functional>
#include <optional>

// A group whose children are placed freely and whose width and height are given once
// for every density class ("10,20,30,40,50,60": one entry each for 120, 160, 240, 320,
// 480 and 640 dpi). Each setter takes the entry of the screen's density class at once
// and keeps nothing of the list; a list without a usable entry changes nothing. A size
// is kept as given, a negative one included, and laid out as no less than 0.
class MultiDPIGroup : public QWidget {
    Q_OBJECT
public:
    explicit MultiDPIGroup(QWidget* parent = nullptr);

    void setMutilwidth(const QString& list);
    void setMutilheight(const QString& list);
    // The sizes as last given; none before the first.
    std::optional<int> explicitWidth() const { return m_explicitWidth; }
    std::optional<int> explicitHeight() const { return m_explicitHeight; }

protected:
    // Runs `write` with the list's number for the current density class, if it has one.
    static void withEntry(const QString& list, const std::function<void(int)>& write);

private:
    std::optional<int> m_explicitWidth;
    std::optional<int> m_explicitHeight;
};
