#pragma once

#include <QList>
#include <QRgb>
#include <QString>

// One gradient stop: a colour, its opacity from 0 to 1 and its place along the gradient.
struct SkinStop {
    QRgb colour = 0;
    qreal alpha = 1;
    qreal position = 0;
};

// How a layer is painted: one plain colour, or a top-to-bottom gradient of stops, or
// neither; a named picture (SkinPictures) may lie over either, stretched over the layer.
struct SkinPaint {
    enum class Kind { None, Solid, Gradient };
    Kind kind = Kind::None;
    SkinStop solid;
    QList<SkinStop> stops;
    QString picture;

    static SkinPaint colour(QRgb colour, qreal alpha = 1)
    {
        return { Kind::Solid, { colour, alpha, 0 }, {}, {} };
    }
    static SkinPaint gradient(QList<SkinStop> stops)
    {
        return { Kind::Gradient, {}, std::move(stops), {} };
    }
    static SkinPaint image(QString picture) { return { Kind::None, {}, {}, std::move(picture) }; }
    SkinPaint withPicture(QString name) const
    {
        SkinPaint painted = *this;
        painted.picture = std::move(name);
        return painted;
    }
};
