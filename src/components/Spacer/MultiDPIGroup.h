#pragma once

#include <QWidget>

#include <functional>

// A group whose children are placed freely and whose width and height are given once
// for every density class ("10,20,30,40,50,60": one entry each for 120, 160, 240, 320,
// 480 and 640 dpi). Each setter takes the entry of the screen's density class at once
// and keeps nothing of the list; a list without a usable entry changes nothing.
class MultiDPIGroup : public QWidget {
    Q_OBJECT
public:
    explicit MultiDPIGroup(QWidget* parent = nullptr);

    void setMutilwidth(const QString& list);
    void setMutilheight(const QString& list);

protected:
    // Runs `write` with the list's number for the current density class, if it has one.
    static void withEntry(const QString& list, const std::function<void(int)>& write);
};
