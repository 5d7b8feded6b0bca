#pragma once

#include "skins/SkinLayer.h"
#include "skins/SkinState.h"

#include <QList>
#include <QSize>
#include <QStringList>
#include <QStyle>

#include <optional>

// Which corners follow the host's `cornerRadius`, and which layers take it: the base
// layers only when the style changes, the state layers at every pass once made.
struct SkinCornerRule {
    QList<SkinLayer::Corner> corners;
    QStringList baseLayers;
    QStringList stateLayers;
    qreal startRadius = 0;
};

// A part of a control that wears a skin of its own: the host's child widget of that name,
// drawn by the host's style where the child stands, in the state of the sub-control it
// answers to.
struct SkinPart {
    QString name;
    QString skin;
    QStyle::SubControl control = QStyle::SC_None;
};

// A layer whose fill is the colour of one of its host's style values.
struct SkinStyledFill {
    QString layer;
    const char* style;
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
    // The parts, bottom first.
    QList<SkinPart> parts;
    QList<SkinStyledFill> styledFills;
    // Where the host places the widget that wears this skin, from the host's top (a value
    // tip above its slider).
    qreal top = 0;

    const SkinState* state(const QString& name) const;
    const SkinLayer* layer(const QString& name) const;
    // The first part that answers to that sub-control, or null.
    const SkinPart* part(QStyle::SubControl control) const;
};
