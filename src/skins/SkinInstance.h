#pragma once

#include "skins/SkinTable.h"

#include <QList>
#include <QSet>

// The skin one control wears: its table, its current state, the state layers it has
// made so far and the corners its corner rule has set. The drawing it answers is the
// base drawing with the current state's layers and overrides, and nothing of the states
// before it.
class SkinInstance {
public:
    explicit SkinInstance(const SkinTable& table);

    const SkinTable& table() const { return *m_table; }
    const QString& state() const { return m_state; }
    // Unknown names keep the current state.
    void setState(const QString& name);
    // The corner rule, run at every layout pass with the host's `cornerRadius`.
    void layout(qreal cornerRadius);

    // What a skin's layout step sets from its host's styles.
    void setHidden(const QString& layer, bool hidden);
    void setInsets(const QString& layer, const QMarginsF& insets);
    void setFill(const QString& layer, const SkinPaint& paint);
    void setStroke(const QString& layer, const SkinPaint& paint);
    void setCorners(const QString& layer, const std::array<QSizeF, 4>& corners);

    // The radius a window's layout step applied last, none at first.
    std::optional<qreal> appliedRadius() const { return m_appliedRadius; }
    void setAppliedRadius(qreal radius) { m_appliedRadius = radius; }

    bool isMade(const QString& layer) const { return m_made.contains(layer); }
    qreal storedCornerRadius() const { return m_storedRadius; }
    // The layers the current state draws, bottom first, with its overrides applied.
    QList<SkinLayer> drawing() const;
    // Gradient stop n of the current drawing, counted over every layer, shown or not.
    std::optional<SkinStop> stop(int number) const;
    qreal opacity() const;
    std::optional<QRgb> labelColour() const;
    // A layer as the corner rule left it (state layers too, once made).
    const SkinLayer* layer(const QString& name) const;

private:
    bool shows(const SkinLayer& layer) const;
    SkinLayer* find(const QString& name);
    void applyRadius(SkinLayer& layer, qreal radius) const;

    const SkinTable* m_table;
    QList<SkinLayer> m_layers;
    QSet<QString> m_made;
    QSet<QString> m_hidden;
    QString m_state;
    qreal m_storedRadius = 0;
    std::optional<qreal> m_appliedRadius;
};
