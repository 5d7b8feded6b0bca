/*
 * Holds one widget's working copy of a skin table's layers, with its current state, hidden layers
 * and corner radius. The setters and layout() change that copy and leave the table as it is. The
 * state's overrides are instead applied to a fresh copy each time drawing() or stop() is called,
 * so they vanish with the state and don't pile up.
 */
#include "skins/SkinInstance.h"

namespace {

// A part the change leaves empty keeps its value.
void applyTo(SkinStop& stop, const SkinOverride& change)
{
    if (change.colour)
        stop.colour = *change.colour;
    if (change.alpha)
        stop.alpha = *change.alpha;
}

// Numbers the stops and plain fills over every layer in drawing order, shown or not,
// and applies the changes that name them.
void applyOverrides(QList<SkinLayer>& layers, const QList<SkinOverride>& changes, int firstStop)
{
    // Stops and solids have separate counters, and each layer's fill is counted before its stroke.
    // With firstStop 3, a solid shadow is solid 1 and the gradient after it has stops 3 and 4.
    // Giving a layer a paint of another kind therefore renumbers the paints after it.
    int stopNumber = firstStop;
    int solidNumber = 1;
    auto visit = [&](SkinPaint& paint) {
        if (paint.kind == SkinPaint::Kind::Solid) {
            for (const SkinOverride& change : changes) {
                if (change.target == SkinOverride::Target::Solid && change.number == solidNumber)
                    applyTo(paint.solid, change);
            }
            ++solidNumber;
        } else if (paint.kind == SkinPaint::Kind::Gradient) {
            for (SkinStop& stop : paint.stops) {
                // Changes run in list order, so the later of two for the same stop wins.
                for (const SkinOverride& change : changes) {
                    if (change.target == SkinOverride::Target::Stop && change.number == stopNumber)
                        applyTo(stop, change);
                }
                ++stopNumber;
            }
        }
    };
    for (SkinLayer& layer : layers) {
        visit(layer.fill);
        visit(layer.stroke);
    }
}

} // namespace

// The table is kept by address and must outlive the instance.
SkinInstance::SkinInstance(const SkinTable& table)
    : m_table(&table)
    , m_layers(table.layers)
    , m_storedRadius(table.cornerRule ? table.cornerRule->startRadius : 0)
{
    for (const QString& layer : table.madeAtStart)
        m_made.insert(layer);
    setState(table.states.isEmpty() ? QString() : table.states.first().name);
}

void SkinInstance::setState(const QString& name)
{
    // An unknown name leaves the current state in force.
    const SkinState* next = m_table->state(name);
    if (!next)
        return;
    m_state = name;
    // Layers are added to m_made and not taken out again, so a state layer counts as made after
    // its state has passed.
    for (const QString& layer : next->layers)
        m_made.insert(layer);
}

// Needs a table with a corner rule, which layout() checks first.
void SkinInstance::applyRadius(SkinLayer& layer, qreal radius) const
{
    for (SkinLayer::Corner corner : m_table->cornerRule->corners) {
        QSizeF& radii = layer.corners[corner];
        // The vertical radius follows unless the base drawing set it apart.
        const SkinLayer* base = m_table->layer(layer.name);
        // The table is asked because the copy may already carry another radius. For a new radius
        // of 5, corners drawn 2 by 2 become 5 by 5, while 2 by 4 becomes 5 by 4.
        const QSizeF drawn = base ? base->corners[corner] : QSizeF();
        const bool together = qFuzzyCompare(drawn.width() + 1, drawn.height() + 1);
        radii.setWidth(radius);
        if (together)
            radii.setHeight(radius);
    }
}

void SkinInstance::layout(qreal cornerRadius)
{
    if (!m_table->cornerRule)
        return;
    const SkinCornerRule& rule = *m_table->cornerRule;
    // The added 1 makes the comparison work for a radius of 0. A radius equal to the rule's
    // startRadius is no change at first, so the base layers then keep their drawn corners.
    const bool changed = !qFuzzyCompare(cornerRadius + 1, m_storedRadius + 1);
    if (changed)
        m_storedRadius = cornerRadius;
    for (SkinLayer& layer : m_layers) {
        if (changed && rule.baseLayers.contains(layer.name))
            applyRadius(layer, m_storedRadius);
        // State layers are done at each pass because one may have been made since the radius last
        // changed.
        if (rule.stateLayers.contains(layer.name) && m_made.contains(layer.name))
            applyRadius(layer, m_storedRadius);
    }
}

// Looping over the non-const list detaches it from the table's shared data, so writing through the
// pointer doesn't reach the table.
SkinLayer* SkinInstance::find(const QString& name)
{
    for (SkinLayer& candidate : m_layers) {
        if (candidate.name == name)
            return &candidate;
    }
    return nullptr;
}

// Hiding goes by name and holds across state changes until it is taken back.
void SkinInstance::setHidden(const QString& layer, bool hidden)
{
    if (hidden)
        m_hidden.insert(layer);
    else
        m_hidden.remove(layer);
}

void SkinInstance::setInsets(const QString& layer, const QMarginsF& insets)
{
    if (SkinLayer* target = find(layer))
        target->insets = insets;
}

void SkinInstance::setFill(const QString& layer, const SkinPaint& paint)
{
    if (SkinLayer* target = find(layer))
        target->fill = paint;
}

void SkinInstance::setStroke(const QString& layer, const SkinPaint& paint)
{
    if (SkinLayer* target = find(layer))
        target->stroke = paint;
}

void SkinInstance::setCorners(const QString& layer, const std::array<QSizeF, 4>& corners)
{
    if (SkinLayer* target = find(layer))
        target->corners = corners;
}

bool SkinInstance::shows(const SkinLayer& layer) const
{
    if (m_hidden.contains(layer.name))
        return false;
    if (!layer.stateOnly)
        return true;
    // Having been made isn't enough to be drawn: the current state itself must list the layer.
    const SkinState* current = m_table->state(m_state);
    return current && current->layers.contains(layer.name);
}

QList<SkinLayer> SkinInstance::drawing() const
{
    QList<SkinLayer> all = m_layers;
    // The overrides go in before hidden layers are dropped, because the numbering counts those
    // layers too.
    if (const SkinState* current = m_table->state(m_state))
        applyOverrides(all, current->overrides, m_table->firstStop);
    QList<SkinLayer> shown;
    for (const SkinLayer& layer : all) {
        if (shows(layer))
            shown.append(layer);
    }
    return shown;
}

// Gives the stop as the current state colours it, even in a layer that isn't shown. A number below
// firstStop or past the last stop gives nothing.
std::optional<SkinStop> SkinInstance::stop(int number) const
{
    QList<SkinLayer> all = m_layers;
    if (const SkinState* current = m_table->state(m_state))
        applyOverrides(all, current->overrides, m_table->firstStop);
    int counted = m_table->firstStop;
    for (const SkinLayer& layer : all) {
        for (const SkinPaint* paint : { &layer.fill, &layer.stroke }) {
            if (paint->kind != SkinPaint::Kind::Gradient)
                continue;
            for (const SkinStop& each : paint->stops) {
                if (counted++ == number)
                    return each;
            }
        }
    }
    return std::nullopt;
}

qreal SkinInstance::opacity() const
{
    const SkinState* current = m_table->state(m_state);
    return current ? current->opacity : 1;
}

std::optional<QRgb> SkinInstance::labelColour() const
{
    const SkinState* current = m_table->state(m_state);
    // No value means that the state sets no label colour of its own.
    return current ? current->labelColour : std::nullopt;
}

// Gives the layer without the state's overrides, and null for a state layer not made yet. Copy
// what you need before calling a setter, since the pointer leads into the list that setters
// change.
const SkinLayer* SkinInstance::layer(const QString& name) const
{
    for (const SkinLayer& candidate : m_layers) {
        if (candidate.name == name && (!candidate.stateOnly || m_made.contains(name)))
            return &candidate;
    }
    return nullptr;
}
