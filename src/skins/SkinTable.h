#pragma once

#include "skins/SkinLayer.h"
#include "skins/SkinState.h"

#include <QList>
#include <QSize>
#include <QStringList>

#include <optional>

// Which corners follow the host's `cornerRadius`, and which layers take it: the base
// layers only when the style changes, the state layers at every pass once made.
struct SkinCornerRule {
    QList<SkinLayer::Corner> corners;
    QStringList baseLayers;
    QStringList stateLayers;
    qreal startRadius = 0;
};

// A skin as data: its layers bottom first, its states, its corner rule, its minimum
// size, what the chrome tint leaves alone and the style values it gives its host.
struct SkinTable {
    QString name;
    QList<SkinLayer> layers;
    QList<SkinState> states;
    std::optional<SkinCornerRule> cornerRule;
    QSize minimumSize;
    // Numbers of the first gradient stop (a plain fill may stand in for the first ones).
    int firstStop = 1;
    bool tinted = true;
    QStringList tintExclusions;
    QStringList symbolPaints;
    QStringList focusExclusions;
    // State-only layers made with the skin although only some states show them.
    QStringList madeAtStart;
    qreal defaultCornerRadius = 0;
    QRgb defaultChromeColor = 0xCCCCCC;

    const SkinState* state(const QString& name) const;
    const SkinLayer* layer(const QString& name) const;
};
