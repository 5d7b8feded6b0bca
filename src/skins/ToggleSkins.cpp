#include "skins/ToggleSkins.h"

#include "skins/SkinOverrides.h"

using namespace SkinOverrides;

namespace {

// Built during static initialisation, so tables() has to be called after that.
const QStringList kSelectedGroups { "selectedStates" };

// Makes one layer with the same inset on all four sides: with a box of 13, an inset of 1 leaves 11
// by 11 and an inset of 4 leaves 5 by 5. An empty paint stands for no fill or no stroke. A layer
// marked stateOnly has to be listed by a state to show.
SkinLayer box(const char* name, SkinLayer::Shape shape, qreal inset, SkinPaint fill,
    SkinPaint stroke = {}, bool stateOnly = false)
{
    SkinLayer layer;
    layer.name = name;
    layer.shape = shape;
    layer.insets = QMarginsF(inset, inset, inset, inset);
    layer.fill = std::move(fill);
    layer.stroke = std::move(stroke);
    layer.stateOnly = stateOnly;
    layer.boxSize = ToggleSkins::boxSize;
    return layer;
}

// The eight states of every toggle skin, each given its layers, changes and opacity.
struct Row {
    QStringList layers;
    QList<SkinOverride> changes;
};
// Rows are matched by position: up, over, down and disabled, first unselected and then selected,
// so swapped arguments would still compile. The braces fill SkinState in the order of its fields.
// Both disabled states get opacity 0.5 here, so a skin need not dim its own paints.
QList<SkinState> eightStates(const Row& up, const Row& over, const Row& down, const Row& disabled,
    const Row& upSelected, const Row& overSelected, const Row& downSelected,
    const Row& disabledSelected)
{
    return {
        { "up", {}, up.layers, up.changes, 1, std::nullopt },
        { "over", { "overStates" }, over.layers, over.changes, 1, std::nullopt },
        { "down", { "downStates" }, down.layers, down.changes, 1, std::nullopt },
        { "disabled", { "disabledStates" }, disabled.layers, disabled.changes, 0.5, std::nullopt },
        { "upAndSelected", kSelectedGroups, upSelected.layers, upSelected.changes, 1,
            std::nullopt },
        { "overAndSelected", { "overStates", "selectedStates" }, overSelected.layers,
            overSelected.changes, 1, std::nullopt },
        { "downAndSelected", { "downStates", "selectedStates" }, downSelected.layers,
            downSelected.changes, 1, std::nullopt },
        { "disabledAndSelected", { "disabledStates", "selectedStates" }, disabledSelected.layers,
            disabledSelected.changes, 0.5, std::nullopt },
    };
}

// The pressed box's shade under its top edge, from the pressed fill's grey darker upwards:
// opaque when pressed, it keeps the box light enough for the check mark.
SkinLayer pressShade()
{
    SkinLayer shade = box("downFill", SkinLayer::Shape::Rect, 1,
        SkinPaint::gradient({ { 0x8E8F90, 0, 0 }, { 0xAAAAAA, 0, 1 } }), {}, true);
    shade.height = 4;
    return shade;
}

// Stops: shadow 1-2, fill 3-4, highlight 5-6, the pressed shade 7-8, border 9-10; plain
// fills: the lowlight (1), the resting and pressed strokes, the check mark.
SkinTable checkBox()
{
    using Shape = SkinLayer::Shape;
    SkinTable table;
    table.name = "CheckBoxSkin";
    table.layers = {
        box("shadow", Shape::Rect, 0,
            SkinPaint::gradient({ { 0x000000, 0.01, 0 }, { 0x000000, 0.07, 1 } })),
        box("fill", Shape::Rect, 1,
            SkinPaint::gradient({ { 0xFFFFFF, 1, 0 }, { 0xD8D8D8, 1, 1 } })),
        box("highlight", Shape::Rect, 1,
            SkinPaint::gradient({ { 0xFFFFFF, 0.2, 0 }, { 0xFFFFFF, 0, 1 } })),
        box("lowlight", Shape::Rect, 1, SkinPaint::colour(0x000000, 0.03)),
        box("restingStroke", Shape::Rect, 1, {}, SkinPaint::colour(0xFFFFFF, 0.5), true),
        pressShade(),
        box("downStroke1", Shape::Rect, 1, {}, SkinPaint::colour(0x000000, 0.25), true),
        box("downStroke2", Shape::Rect, 2, {}, SkinPaint::colour(0x000000, 0.09), true),
        box("downStroke3", Shape::Rect, 3, {}, SkinPaint::colour(0x000000, 0.05), true),
        box("border", Shape::Rect, 0, {},
            SkinPaint::gradient({ { 0x000000, 0.6, 0 }, { 0x000000, 0.75, 1 } })),
        box("check", Shape::Tick, 3, {}, SkinPaint::colour(0x000000), true),
    };
    table.layers.last().strokeWidth = 2;
    const QStringList resting { "restingStroke" };
    const QStringList pressed { "downFill", "downStroke1", "downStroke2", "downStroke3" };
    const QList<SkinOverride> over { colour(3, 0xBBBDBD), colour(4, 0x9FA0A1), alpha(5, 0.33),
        alpha(6, 0.0396) };
    const QList<SkinOverride> down = joined({ { paint(1, 0xFFFFFF, 0), paint(2, 0xFFFFFF, 0.57) },
        { colour(3, 0xAAAAAA), colour(4, 0x929496) }, pair(alpha(7, 1)), { solidAlpha(1, 0) } });
    auto checked = [](QStringList layers) { return layers << "check"; };
    table.states = eightStates({ resting, {} }, { resting, over }, { pressed, down },
        { resting, {} }, { checked(resting), {} }, { checked(resting), over },
        { checked(pressed), down }, { checked(resting), {} });
    table.madeAtStart = { "check" };
    table.minimumSize = QSize(int(ToggleSkins::boxSize), int(ToggleSkins::boxSize));
    table.tintExclusions = { "labelDisplay", "check" };
    table.symbolPaints = { "check" };
    table.focusExclusions = { "labelDisplay" };
    return table;
}

// Stops: shadow 1-2, fill 3-4, gloss 5-6, border 7-8; plain fills: highlight (1), glow (2),
// the dot, the disabled path and the selection mark. The states change the gloss and the
// glow, both light, so the ring stays and nothing dark lies where the selection mark goes.
SkinTable radioButton()
{
    using Shape = SkinLayer::Shape;
    SkinTable table;
    table.name = "RadioButtonSkin";
    table.layers = {
        box("shadow", Shape::Ellipse, 0,
            SkinPaint::gradient({ { 0x000000, 0.01, 0 }, { 0x000000, 0.07, 1 } })),
        box("fill", Shape::Ellipse, 1,
            SkinPaint::gradient({ { 0xFFFFFF, 1, 0 }, { 0xD8D8D8, 1, 1 } })),
        box("highlight", Shape::Ellipse, 2, SkinPaint::colour(0xFFFFFF, 0.2)),
        box("glow", Shape::Ellipse, 3, SkinPaint::colour(0xFFFFFF, 0.3)),
        box("gloss", Shape::Ellipse, 1,
            SkinPaint::gradient({ { 0xFFFFFF, 0.5, 0 }, { 0xFFFFFF, 0, 0.6 } })),
        box("border", Shape::Ellipse, 0, {},
            SkinPaint::gradient({ { 0x000000, 0.6, 0 }, { 0x000000, 0.75, 1 } })),
        box("dot", Shape::Rect, 5, SkinPaint::colour(0x000000, 0.4), {}, true),
        box("disabledPath", Shape::Ellipse, 1, SkinPaint::colour(0xFFFFFF, 0.3), {}, true),
        box("selectionMark", Shape::Ellipse, 4, SkinPaint::colour(0x000000), {}, true),
    };
    const QList<SkinOverride> over { colour(3, 0xBBBDBD), colour(4, 0x9FA0A1), alpha(5, 0.22),
        alpha(6, 0.22), solidAlpha(2, 0.22) };
    const QList<SkinOverride> down { paint(1, 0xFFFFFF, 0), paint(2, 0xFFFFFF, 0.57),
        colour(3, 0xAAAAAA), colour(4, 0x929496), colour(5, 0x939393), colour(6, 0xB1B1B1),
        solidColour(2, 0x939393) };
    const QStringList disabledMarks { "dot", "disabledPath" };
    const QStringList mark { "selectionMark" };
    table.states = eightStates({ {}, {} }, { {}, over }, { {}, down }, { disabledMarks, {} },
        { mark, {} }, { mark, over }, { mark, down }, { disabledMarks + mark, {} });
    table.madeAtStart = { "dot" };
    table.minimumSize = QSize(int(ToggleSkins::boxSize), int(ToggleSkins::boxSize));
    table.tintExclusions = { "labelDisplay", "dot" };
    table.symbolPaints = { "dot" };
    table.focusExclusions = { "labelDisplay" };
    return table;
}

// Swaps whole sets of layers instead of changing paints. Every layer is state-only, so a state
// that listed none would show nothing.
SkinTable loginRadioButton()
{
    using Shape = SkinLayer::Shape;
    SkinTable table;
    table.name = "LoginRadioButtonSkin";
    table.layers = {
        box("unselected", Shape::Ellipse, 1, SkinPaint::colour(0xFFFFFF),
            SkinPaint::colour(0x9A9A9A), true),
        box("selected", Shape::Ellipse, 1, SkinPaint::colour(0x247BC5), SkinPaint::colour(0x1B5E97),
            true),
        box("selectedDot", Shape::Ellipse, 4, SkinPaint::colour(0xFFFFFF), {}, true),
    };
    const QStringList off { "unselected" };
    const QStringList on { "selected", "selectedDot" };
    // Over and down look the same as up; the disabled states differ only by the opacity that
    // eightStates() gives them.
    table.states = eightStates({ off, {} }, { off, {} }, { off, {} }, { off, {} }, { on, {} },
        { on, {} }, { on, {} }, { on, {} });
    table.minimumSize = QSize(int(ToggleSkins::boxSize), int(ToggleSkins::boxSize));
    // Keeps the blue and grey above as written, whatever chrome colour the host has.
    table.tinted = false;
    table.focusExclusions = { "labelDisplay" };
    return table;
}

} // namespace

// Builds the tables anew on each call, so pointers found in one result do not belong to another
// and last only as long as that list.
QList<SkinTable> ToggleSkins::tables()
{
    return { checkBox(), radioButton(), loginRadioButton() };
}
