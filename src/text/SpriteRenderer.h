#pragma once

#include "text/SpriteEntry.h"

#include <QList>
#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

class Parlevox;
class Sprite;
class SpriteLayer;

// The registry of a field's sprites and their drawing: at most one drawing per frame,
// which puts the sprites of the visible lines onto the layer at their placeholders.
class SpriteRenderer : public QObject {
    Q_OBJECT
public:
    // One frame of the display.
    static constexpr int kFrameMs = 16;

    SpriteRenderer(Parlevox& field, QWidget* layerParent);
    ~SpriteRenderer() override;

    void render();
    // Every sprite whose index is greater than after - delta moves by delta; true when
    // at least one moved.
    bool adjustSpritesIndex(int after, int delta);
    void insertSprite(std::unique_ptr<Sprite> sprite, int index);
    void removeSprite(int index);
    // Removes the sprites at begin to end - 1; true when any went.
    bool removeSprites(int begin, int end);
    Sprite* getSprite(int index) const;
    int getSpriteIndex(const Sprite* sprite) const;
    void clear();
    SpriteLayer* container() const { return m_layer; }
    int numSprites() const { return int(m_sprites.size()); }
    // The sprite list of a chat body: by placeholder position, each index counting the
    // characters before it that are not placeholders.
    QList<SpriteEntry> exportXML() const;

    bool renderPending() const { return m_frame.isActive(); }
    // The drawing itself; normally run by the frame tick.
    void draw();

private:
    Parlevox& m_field;
    SpriteLayer* m_layer;
    std::vector<std::unique_ptr<Sprite>> m_sprites;
    QTimer m_frame;
};
