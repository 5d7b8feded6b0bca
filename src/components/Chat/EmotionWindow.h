#pragma once

#include "util/HashMap.h"

#include <QImage>
#include <QList>
#include <QWidget>

class QListWidget;

// The emoticon picker: a strip holding one item per emoticon of the set. The chat panel
// makes one and takes its emoticon map; nothing opens it.
class EmotionWindow : public QWidget {
    Q_OBJECT
public:
    struct Item {
        QString label;
        QImage icon;
        // The text form of the icon: its asset name, whose only digits are the number.
        QString iconName;
    };

    explicit EmotionWindow(QWidget* parent = nullptr);

    const QList<Item>& arrColl() const { return m_items; }
    void setArrColl(QList<Item> items);

    // A new map from each item's label in lower case to its emoticon number (a text of
    // digits), in item order; a later item with an equal label replaces the number.
    HashMap getassets() const;

private:
    QList<Item> m_items;
    QListWidget* m_list;
};
