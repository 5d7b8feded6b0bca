#pragma once

#include <QList>
#include <QRectF>
#include <QWidget>

class Sprite;

// The layer above the text that shows the sprites of the visible lines, each where the
// last drawing placed it. It takes no pointer input, so the text below stays usable.
class SpriteLayer : public QWidget {
public:
    struct Placement {
        Sprite* sprite;
        QRectF rect;
    };

    explicit SpriteLayer(QWidget* parent);

    const QList<Placement>& placements() const { return m_placements; }
    bool contains(const Sprite* sprite) const;
    void add(Sprite* sprite, const QRectF& rect);
    void remove(const Sprite* sprite);
    void clear();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Placement> m_placements;
};
