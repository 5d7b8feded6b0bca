/*
 * Builds the shared drawing as a list of layers from back to front: layers() sets their order and
 * paints, and rect() makes one layer with the same inset on its four sides. SkinInstance numbers
 * the gradient stops in this order, so a layer or stop added, removed or moved here shifts the
 * numbers that the overrides in SegmentSkins.cpp name.
 */
#include "skins/LayeredDrawing.h"

SkinLayer LayeredDrawing::rect(
    const char* name, qreal inset, SkinPaint fill, SkinPaint stroke, bool stateOnly)
{
    SkinLayer layer;
    layer.name = name;
    layer.insets = QMarginsF(inset, inset, inset, inset);
    layer.fill = std::move(fill);
    layer.stroke = std::move(stroke);
    // A state layer is drawn only while the current state lists its name.
    layer.stateOnly = stateOnly;
    return layer;
}

QList<SkinLayer> LayeredDrawing::layers(bool plainBottom)
{
    // The plain bottom is a solid paint and takes no stop numbers. Tables using it count from 3
    // instead of 1, which keeps the fill at 3-4 and the border at 20-21.
    const SkinPaint shadow = plainBottom
        ? SkinPaint::colour(0x000000, 0.05)
        : SkinPaint::gradient({ { 0x000000, 0.01, 0 }, { 0x000000, 0.07, 1 } });
    // The lowlight darkens the lower half and the highlight brightens the upper half, so
    // the middle row shows the fill alone.
    return {
        rect("shadow", 0, shadow),
        rect("fill", 1, SkinPaint::gradient({ { 0xFFFFFF, 1, 0 }, { 0xD8D8D8, 1, 1 } })),
        rect("lowlight", 1,
            SkinPaint::gradient(
                { { 0x000000, 0, 0 }, { 0x000000, 0, 0.6 }, { 0x000000, 0.0627, 1 } })),
        rect("highlight", 1,
            SkinPaint::gradient(
                { { 0xFFFFFF, 0.33, 0 }, { 0xFFFFFF, 0.33, 0.4 }, { 0xFFFFFF, 0, 0.41 } })),
        rect("highlightStroke", 1, {},
            SkinPaint::gradient({ { 0xFFFFFF, 0.5, 0 }, { 0xD8D8D8, 0.5, 1 } }), true),
        rect("hldownstroke1", 1, {},
            SkinPaint::gradient({ { 0x000000, 0.25, 0 }, { 0x000000, 0.25, 0.001 },
                { 0x000000, 0.07, 0.0011 }, { 0x000000, 0.09, 0.965 } }),
            true),
        rect("hldownstroke2", 2, {},
            SkinPaint::gradient(
                { { 0x000000, 0.09, 0 }, { 0x000000, 0, 0.0001 }, { 0x000000, 0, 1 } }),
            true),
        rect("border", 0, {},
            SkinPaint::gradient({ { 0x000000, 0.5625, 0 }, { 0x000000, 0.75, 1 } })),
    };
}
