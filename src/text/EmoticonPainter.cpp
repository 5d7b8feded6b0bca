/*
 * Paints emoticon faces from vector shapes. The paint function looks the name up in a table of
 * looks, fills the round face, then lays eyes, mouth and one extra over it, in that order. The
 * helpers share one painter and its 24 by 24 coordinate system. Pen and brush carry over from one
 * helper to the next, so each helper sets what its shapes depend on before drawing them.
 */
#include "text/EmoticonPainter.h"

#include <QPainter>
#include <QPainterPath>

#include <cstring>

namespace {

enum class Eyes { Dots, Happy, Closed, Wide, Angry, Sad, Wink, Crossed, Side };
enum class Mouth { Smile, Grin, Frown, Flat, Open, Tongue, Zipped, Wavy, Small, Wail };
enum class Extra {
    None,
    Fist,
    Hand,
    Clap,
    Blush,
    Sweat,
    Tear,
    Streams,
    Vein,
    Symbols,
    Question,
    Flower,
    Sparkle
};

// One row of the table: the name is the lookup key, and the other fields pick the face colour and
// one variant from each drawing helper.
struct Look {
    const char* name;
    QRgb face;
    Eyes eyes;
    Mouth mouth;
    Extra extra;
};

// The colours are written as alpha, red, green, blue; the leading FF makes the face opaque.
constexpr QRgb kYellow = 0xFFFFD54F;
constexpr QRgb kRed = 0xFFF28B6B;
constexpr QRgb kGreen = 0xFFB5DC7A;
constexpr QRgb kPale = 0xFFBFD8F0;

// Rows are found by name, so their order has no effect here. A row's name has to match the one the
// emoticon set passes in, or that emoticon falls back to the plain face.
constexpr Look kLooks[] = {
    { "knock", kYellow, Eyes::Dots, Mouth::Flat, Extra::Fist },
    { "titter", kYellow, Eyes::Happy, Mouth::Small, Extra::Blush },
    { "struggle", kYellow, Eyes::Closed, Mouth::Wavy, Extra::Sweat },
    { "quiet", kYellow, Eyes::Closed, Mouth::Flat, Extra::None },
    { "laugh", kYellow, Eyes::Happy, Mouth::Grin, Extra::None },
    { "curse", kYellow, Eyes::Angry, Mouth::Wavy, Extra::Symbols },
    { "bye", kYellow, Eyes::Happy, Mouth::Smile, Extra::Hand },
    { "cute", kYellow, Eyes::Wide, Mouth::Smile, Extra::Blush },
    { "mad", kRed, Eyes::Angry, Mouth::Open, Extra::None },
    { "ohmy", kYellow, Eyes::Wide, Mouth::Open, Extra::None },
    { "wronged", kYellow, Eyes::Sad, Mouth::Wavy, Extra::Tear },
    { "smile", kYellow, Eyes::Dots, Mouth::Smile, Extra::None },
    { "envy", kGreen, Eyes::Side, Mouth::Flat, Extra::None },
    { "angry", kRed, Eyes::Angry, Mouth::Frown, Extra::Vein },
    { "sad", kYellow, Eyes::Sad, Mouth::Frown, Extra::None },
    { "tongue", kYellow, Eyes::Wink, Mouth::Tongue, Extra::None },
    { "applaud", kYellow, Eyes::Happy, Mouth::Grin, Extra::Clap },
    { "proud", kYellow, Eyes::Closed, Mouth::Smile, Extra::Sparkle },
    { "awkward", kYellow, Eyes::Dots, Mouth::Wavy, Extra::Sweat },
    { "doubt", kYellow, Eyes::Dots, Mouth::Flat, Extra::Question },
    { "wail", kYellow, Eyes::Closed, Mouth::Wail, Extra::Streams },
    { "panic", kPale, Eyes::Wide, Mouth::Open, Extra::Sweat },
    { "shy", kYellow, Eyes::Side, Mouth::Small, Extra::Blush },
    { "crazy", kYellow, Eyes::Crossed, Mouth::Grin, Extra::None },
    { "flower", kYellow, Eyes::Happy, Mouth::Smile, Extra::Flower },
    { "shutup", kYellow, Eyes::Dots, Mouth::Zipped, Extra::None },
    { "fastcry", kYellow, Eyes::Sad, Mouth::Frown, Extra::Tear },
    { "cry", kYellow, Eyes::Closed, Mouth::Frown, Extra::Streams },
};

const QColor kInk(0x5D, 0x40, 0x37);

// All drawing is on a 24 by 24 grid, scaled to the picture's side.
void drawEyes(QPainter& p, Eyes eyes)
{
    p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(kInk);
    // Both eyes come from the same code: the first pass draws the left one at x 8.5, the second
    // the right one at 15.5, each 3.5 units from the centre line at 12.
    for (int side = 0; side < 2; ++side) {
        const qreal x = side == 0 ? 8.5 : 15.5;
        // Mirrors slanted strokes. For Angry, the left brow runs from x 6 to 10.5 and the right
        // one from 18 to 13.5, both dropping from y 6.5 to 8.5 towards the nose.
        const qreal towardsCentre = side == 0 ? 1 : -1;
        switch (eyes) {
        case Eyes::Dots:
            p.drawEllipse(QPointF(x, 9.5), 1.3, 1.8);
            break;
        case Eyes::Happy:
            p.setBrush(Qt::NoBrush);
            // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
            // o'clock, so this is the upper half of the circle.
            p.drawArc(QRectF(x - 2, 8, 4, 4), 0, 180 * 16);
            break;
        case Eyes::Closed:
            p.drawLine(QPointF(x - 2, 10), QPointF(x + 2, 10));
            break;
        case Eyes::Wide:
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(x, 9.5), 2.4, 2.8);
            // The pupil needs the ink brush back, since the white of the eye has just replaced it.
            p.setBrush(kInk);
            p.drawEllipse(QPointF(x, 10), 0.9, 0.9);
            break;
        case Eyes::Angry:
            p.drawEllipse(QPointF(x, 10.5), 1.2, 1.4);
            p.drawLine(QPointF(x - 2.5 * towardsCentre, 6.5), QPointF(x + 2 * towardsCentre, 8.5));
            break;
        case Eyes::Sad:
            p.drawEllipse(QPointF(x, 10.5), 1.2, 1.4);
            // The same brow as Angry with the heights swapped, so that it rises towards the nose.
            p.drawLine(QPointF(x - 2.5 * towardsCentre, 8.5), QPointF(x + 2 * towardsCentre, 6.5));
            break;
        case Eyes::Wink:
            // The left eye stays open; the right one is a short stroke that rises outwards.
            if (side == 0)
                p.drawEllipse(QPointF(x, 9.5), 1.3, 1.8);
            else
                p.drawLine(QPointF(x - 2, 10), QPointF(x + 2, 9));
            break;
        case Eyes::Crossed:
            p.drawLine(QPointF(x - 1.8, 8), QPointF(x + 1.8, 11.5));
            p.drawLine(QPointF(x + 1.8, 8), QPointF(x - 1.8, 11.5));
            break;
        case Eyes::Side:
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(x, 9.5), 2.2, 2.2);
            p.setBrush(kInk);
            // The shift of 1 is not mirrored, so both pupils look to the same side instead of at
            // each other.
            p.drawEllipse(QPointF(x + 1, 9.5), 1, 1);
            break;
        }
    }
}

void drawMouth(QPainter& p, Mouth mouth)
{
    p.setPen(QPen(kInk, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (mouth) {
    case Mouth::Smile:
        // Starts at 200 degrees and spans 140, ending at 340: the bottom of the ellipse, even on
        // both sides of 270.
        p.drawArc(QRectF(7, 10, 10, 7), 200 * 16, 140 * 16);
        break;
    case Mouth::Grin: {
        QPainterPath path(QPointF(7, 14));
        path.cubicTo(QPointF(8, 20.5), QPointF(16, 20.5), QPointF(17, 14));
        // Closing the path draws the straight upper edge from (17, 14) back to (7, 14), which
        // makes the curve a filled open mouth.
        path.closeSubpath();
        p.setBrush(QColor(0xB7, 0x3A, 0x3A));
        p.drawPath(path);
        break;
    }
    case Mouth::Frown:
        // From 20 to 160 degrees, the top of the ellipse, so the corners of the mouth point down.
        p.drawArc(QRectF(8, 15, 8, 6), 20 * 16, 140 * 16);
        break;
    case Mouth::Flat:
        p.drawLine(QPointF(9, 16.5), QPointF(15, 16.5));
        break;
    case Mouth::Open:
        p.setBrush(QColor(0xB7, 0x3A, 0x3A));
        p.drawEllipse(QPointF(12, 16.5), 2.2, 2.8);
        break;
    case Mouth::Tongue:
        p.drawLine(QPointF(8.5, 15), QPointF(15.5, 15));
        p.setBrush(QColor(0xF0, 0x6C, 0x8A));
        // The lower half of the ellipse, closed by a level edge at y 15.5, so the tongue hangs
        // just under the line of the lips at 15.
        p.drawChord(QRectF(10, 12.5, 5, 6), 180 * 16, 180 * 16);
        break;
    case Mouth::Zipped:
        p.drawLine(QPointF(8, 16.5), QPointF(16, 16.5));
        // Gives four cross strokes, at x 9.5, 11.5, 13.5 and 15.5.
        for (qreal x = 9.5; x < 16; x += 2)
            p.drawLine(QPointF(x, 15.3), QPointF(x, 17.7));
        break;
    case Mouth::Wavy: {
        QPainterPath path(QPointF(8, 17));
        // The points alternate between high and low: (9, 15.5), (11, 17), (13, 15.5), (15, 17).
        for (int i = 0; i < 4; ++i)
            path.lineTo(QPointF(9 + 2 * i, i % 2 == 0 ? 15.5 : 17));
        path.lineTo(QPointF(16, 16));
        p.drawPath(path);
        break;
    }
    case Mouth::Small:
        p.drawArc(QRectF(10, 13.5, 4, 3), 200 * 16, 140 * 16);
        break;
    case Mouth::Wail:
        p.setBrush(QColor(0xB7, 0x3A, 0x3A));
        // The upper half of the ellipse: a dome with its top at y 14 and its flat edge at 18.
        p.drawChord(QRectF(7.5, 14, 9, 8), 0, 180 * 16);
        break;
    }
}

void drawExtra(QPainter& p, Extra extra)
{
    // A thin ink outline is the default; the cases that need no outline or a coloured one replace
    // it.
    p.setPen(QPen(kInk, 1, Qt::SolidLine, Qt::RoundCap));
    switch (extra) {
    case Extra::None:
        break;
    case Extra::Fist:
        p.setBrush(QColor(0xFF, 0xE0, 0x8A));
        p.drawRoundedRect(QRectF(16, 14, 7, 7), 2, 2);
        p.drawLine(QPointF(15, 12), QPointF(13.5, 10.5));
        break;
    case Extra::Hand:
        p.setBrush(QColor(0xFF, 0xE0, 0x8A));
        p.drawEllipse(QRectF(17, 12, 6, 8));
        p.drawLine(QPointF(20, 10.5), QPointF(22.5, 9));
        break;
    case Extra::Clap:
        p.setBrush(QColor(0xFF, 0xE0, 0x8A));
        p.drawEllipse(QRectF(1, 15, 6, 7));
        p.drawEllipse(QRectF(17, 15, 6, 7));
        break;
    case Extra::Blush:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xF4, 0x8F, 0xB1, 170));
        p.drawEllipse(QPointF(5.5, 14), 2.3, 1.4);
        p.drawEllipse(QPointF(18.5, 14), 2.3, 1.4);
        break;
    case Extra::Sweat: {
        // The drop starts at its tip, goes down the right side to (19.5, 9) and returns up the
        // left side, which closes the shape.
        QPainterPath drop(QPointF(19.5, 3));
        drop.cubicTo(QPointF(22.5, 7), QPointF(21.5, 9), QPointF(19.5, 9));
        drop.cubicTo(QPointF(17.5, 9), QPointF(16.5, 7), QPointF(19.5, 3));
        p.setBrush(QColor(0x7F, 0xC4, 0xF0));
        p.setPen(QPen(QColor(0x3A, 0x8D, 0xC8), 0.8));
        p.drawPath(drop);
        break;
    }
    case Extra::Tear:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x7F, 0xC4, 0xF0));
        // A single tear, under the left eye; Streams below puts one under both.
        p.drawEllipse(QPointF(7, 13.5), 1.3, 1.9);
        break;
    case Extra::Streams:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x7F, 0xC4, 0xF0));
        p.drawRoundedRect(QRectF(6.5, 11, 2.5, 10), 1.2, 1.2);
        p.drawRoundedRect(QRectF(15, 11, 2.5, 10), 1.2, 1.2);
        break;
    case Extra::Vein:
        p.setPen(QPen(QColor(0xC6, 0x28, 0x28), 1.3));
        // Four quarter arcs, one in each of the 3 by 3 boxes that meet at (20, 4.5).
        p.drawArc(QRectF(17, 1.5, 3, 3), 180 * 16, 90 * 16);
        p.drawArc(QRectF(20, 1.5, 3, 3), 270 * 16, 90 * 16);
        p.drawArc(QRectF(17, 4.5, 3, 3), 90 * 16, 90 * 16);
        p.drawArc(QRectF(20, 4.5, 3, 3), 0, 90 * 16);
        break;
    case Extra::Symbols:
        p.setPen(QPen(QColor(0xC6, 0x28, 0x28), 1.1));
        // Two slanted strokes crossed by two level ones make a hash sign; the upright stroke and
        // the point after them make an exclamation mark.
        p.drawLine(QPointF(17, 2), QPointF(16, 7));
        p.drawLine(QPointF(19, 2), QPointF(18, 7));
        p.drawLine(QPointF(15.5, 3.5), QPointF(20, 3.5));
        p.drawLine(QPointF(15, 5.5), QPointF(19.5, 5.5));
        p.drawLine(QPointF(22, 2), QPointF(22, 5.5));
        p.drawPoint(QPointF(22, 7));
        break;
    case Extra::Question: {
        p.setPen(QPen(QColor(0x3A, 0x6E, 0xC8), 1.5, Qt::SolidLine, Qt::RoundCap));
        // Without this, the brush a filled mouth leaves behind would fill the open curve of the
        // question mark.
        p.setBrush(Qt::NoBrush);
        QPainterPath mark(QPointF(18.5, 3.5));
        mark.cubicTo(QPointF(19, 0.8), QPointF(23, 1), QPointF(22.5, 3.5));
        mark.cubicTo(QPointF(22.2, 5), QPointF(20.5, 5), QPointF(20.5, 6.5));
        p.drawPath(mark);
        p.drawPoint(QPointF(20.5, 8.5));
        break;
    }
    case Extra::Flower:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE5, 0x39, 0x5F));
        for (int i = 0; i < 5; ++i) {
            // Saving and restoring keeps the move and turn of one petal from adding to the next.
            // The petals stand at 0, 72, 144, 216 and 288 degrees around (19.5, 18.5).
            p.save();
            p.translate(19.5, 18.5);
            p.rotate(72 * i);
            p.drawEllipse(QRectF(-1.3, -3.8, 2.6, 3.2));
            p.restore();
        }
        // Painted after the petals so that the yellow centre covers their inner ends.
        p.setBrush(QColor(0xFF, 0xEB, 0x3B));
        p.drawEllipse(QPointF(19.5, 18.5), 1.1, 1.1);
        break;
    case Extra::Sparkle:
        p.setPen(QPen(QColor(0xFF, 0xA0, 0x00), 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(20.5, 1), QPointF(20.5, 6));
        p.drawLine(QPointF(18, 3.5), QPointF(23, 3.5));
        break;
    }
}

} // namespace

QImage EmoticonPainter::paint(const char* name, int side)
{
    // The plain face stands unless a row matches, so an unknown name still gives a picture. The
    // name must be a valid C string, because strcmp reads it up to its terminator.
    Look look { name, kYellow, Eyes::Dots, Mouth::Flat, Extra::None };
    for (const Look& candidate : kLooks) {
        if (std::strcmp(candidate.name, name) == 0)
            look = candidate;
    }
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it has to be cleared before painting; the
    // corners outside the face stay transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Dividing by 24.0 keeps the fraction: a side of 30 scales by 1.25, where whole-number
    // division would give 1. Pen widths grow by the same factor.
    p.scale(side / 24.0, side / 24.0);
    p.setPen(QPen(QColor(0xC7, 0x8F, 0x10), 1));
    p.setBrush(QColor::fromRgba(look.face));
    p.drawEllipse(QRectF(2, 2, 20, 20));
    drawEyes(p, look.eyes);
    drawMouth(p, look.mouth);
    drawExtra(p, look.extra);
    return image;
}
