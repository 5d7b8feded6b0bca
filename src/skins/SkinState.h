#pragma once

#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <optional>

// One value a state changes: the colour or the opacity (or both) of a numbered gradient
// stop, or of a numbered plain fill.
struct SkinOverride {
    enum class Target { Stop, Solid };
    Target target = Target::Stop;
    int number = 0;
    std::optional<QRgb> colour;
    std::optional<qreal> alpha;
};

// A named state of a skin: its groups, the state-only layers it shows, its overrides and
// the opacity of the whole skin.
struct SkinState {
    QString name;
    QStringList groups;
    QStringList layers;
    QList<SkinOverride> overrides;
    qreal opacity = 1;
    std::optional<QRgb> labelColour;
};
