/*
 * Turns a whiteboard message into a typed drawing object, or into none when a needed field is
 * missing or unusable. fromMessage settles the kind and name first and then lets one reader per
 * group of kinds fill in its own fields. The readers work on a local object that is returned on
 * success alone, so a half-filled one does not get out.
 */
#include "classroom/WhiteboardObject.h"

#include "classroom/WhiteboardFields.h"
#include "classroom/WhiteboardProtocol.h"

#include <QJsonArray>

namespace Key = WhiteboardProtocol::Key;
namespace Type = WhiteboardProtocol::Type;
using Kind = WhiteboardObject::Kind;

namespace {

std::optional<WhiteboardObject::Stroke> readStroke(const QJsonValue& value)
{
    // A missing or wrongly typed style reads as an empty object, so its fields fail below and the
    // whole stroke is none.
    const QJsonObject style = value.toObject();
    const auto thickness = WhiteboardFields::coordinate(style.value(Key::thickness));
    const auto color = WhiteboardFields::color(style.value(Key::color));
    const auto alpha = WhiteboardFields::alpha(style.value(Key::alpha));
    if (!thickness || !color || !alpha)
        return std::nullopt;
    // Wider lines than this cover the page; they are drawn at this width.
    return WhiteboardObject::Stroke { std::clamp(*thickness, 0.0, 100.0), *color, *alpha };
}

std::optional<WhiteboardObject::Fill> readFill(const QJsonValue& value)
{
    const QJsonObject fill = value.toObject();
    const auto color = WhiteboardFields::color(fill.value(Key::color));
    const auto alpha = WhiteboardFields::alpha(fill.value(Key::alpha));
    if (!color || !alpha)
        return std::nullopt;
    // Colour and alpha are both required; no default stands in for a missing one.
    return WhiteboardObject::Fill { *color, *alpha };
}

// x, y, width, height of a box record; for arrows the last two are the end point.
std::optional<std::array<double, 4>> readFour(const QJsonValue& value)
{
    const QJsonObject record = value.toObject();
    std::array<double, 4> result {};
    // The order of the keys fixes the meaning of the four slots, which readShape and readShaft
    // rely on when they index the result.
    const QString* keys[] = { &Key::x, &Key::y, &Key::width, &Key::height };
    for (int i = 0; i < 4; ++i) {
        const auto number = WhiteboardFields::coordinate(record.value(*keys[i]));
        if (!number)
            return std::nullopt;
        result[size_t(i)] = *number;
    }
    return result;
}

bool readShape(WhiteboardObject& object, const QJsonObject& message, const QString& recordKey)
{
    const auto stroke = readStroke(message.value(Key::linestyle));
    const auto fill = readFill(message.value(Key::beginfill));
    const auto box = readFour(message.value(recordKey));
    // Everything is read before the object is touched, and a shape without a fill is refused.
    if (!stroke || !fill || !box)
        return false;
    object.stroke = *stroke;
    object.fill = fill;
    // Width and height may be negative, as the bounds allow it; the rectangle is stored without
    // being normalized.
    object.box = QRectF((*box)[0], (*box)[1], (*box)[2], (*box)[3]);
    return true;
}

bool readShaft(WhiteboardObject& object, const QJsonObject& message)
{
    const auto stroke = readStroke(message.value(Key::linestyle));
    const auto ends = readFour(message.value(Key::drawarrow));
    if (!stroke || !ends)
        return false;
    object.stroke = *stroke;
    // The last two numbers are the end point itself, so they go straight into the line: 10, 20,
    // 110, 70 runs from (10, 20) to (110, 70). The fill that senders add is not read.
    object.shaft = QLineF((*ends)[0], (*ends)[1], (*ends)[2], (*ends)[3]);
    return true;
}

bool readPath(WhiteboardObject& object, const QJsonObject& message)
{
    const auto stroke = readStroke(message.value(Key::linestyle));
    const QJsonValue pathValue = message.value(Key::path);
    if (!stroke || !pathValue.isArray())
        return false;
    const QJsonArray points = pathValue.toArray();
    // The count is checked before reserve, so an oversized message cannot claim memory for its
    // points.
    if (points.size() > WhiteboardObject::maxPoints)
        return false;
    object.stroke = *stroke;
    object.path.reserve(points.size());
    for (const QJsonValue& value : points) {
        const auto point = WhiteboardFields::point(value);
        // One bad point refuses the whole line, since leaving it out would join its neighbours
        // with a wrong segment. An empty array is accepted and gives an empty path.
        if (!point)
            return false;
        object.path.append(QPointF(point->first, point->second));
    }
    return true;
}

bool readText(WhiteboardObject& object, const QJsonObject& message)
{
    const auto text
        = WhiteboardFields::text(message.value(Key::text), WhiteboardFields::maxTextLength);
    const auto x = WhiteboardFields::coordinate(message.value(Key::x));
    const auto y = WhiteboardFields::coordinate(message.value(Key::y));
    const auto color = WhiteboardFields::color(message.value(Key::color));
    // Empty text is refused by the text reader, so a text object has at least one character. The
    // font size in the message is not read.
    if (!text || !x || !y || !color)
        return false;
    object.text = *text;
    object.position = QPointF(*x, *y);
    object.textColor = *color;
    return true;
}

bool readImage(WhiteboardObject& object, const QJsonObject& message)
{
    // The address is kept as received, checked for length only; it is neither resolved nor tested
    // for its scheme here. Width and height in the message are not read.
    const auto src
        = WhiteboardFields::text(message.value(Key::src), WhiteboardFields::maxAddressLength);
    if (!src)
        return false;
    object.src = *src;
    return true;
}

} // namespace

std::optional<Kind> WhiteboardObject::kindOf(const QString& type)
{
    // Built once and searched in order; the comparison is exact, including case.
    // WhiteboardDocument also uses this lookup to tell drawing messages from others, so a kind
    // added here becomes replayable as well.
    static const QList<std::pair<QString, Kind>> kinds {
        { Type::line, Kind::Line },
        { Type::straightLine, Kind::StraightLine },
        { Type::arrow, Kind::Arrow },
        { Type::rectang, Kind::Rectang },
        { Type::ellipse, Kind::Ellipse },
        { Type::cycle, Kind::Cycle },
        { Type::text, Kind::Text },
        { Type::image, Kind::Image },
    };
    for (const auto& [name, kind] : kinds) {
        if (name == type)
            return kind;
    }
    return std::nullopt;
}

std::optional<WhiteboardObject> WhiteboardObject::fromMessage(const QJsonObject& message)
{
    const std::optional<Kind> kind = kindOf(message.value(Key::type).toString());
    const auto name
        = WhiteboardFields::text(message.value(Key::name), WhiteboardFields::maxNameLength);
    // An object needs a name of 1 to 64 characters, as drag and remove messages refer to objects
    // by name.
    if (!kind || !name)
        return std::nullopt;
    WhiteboardObject object;
    object.kind = *kind;
    object.name = *name;
    // Stays false if no case applies, so a kind added to the enum without a reader here gives none
    // and not an empty object.
    bool read = false;
    switch (*kind) {
    case Kind::Line:
        read = readPath(object, message);
        break;
    case Kind::StraightLine:
    // Straight lines and arrows share one record; the kind set above is what tells them apart
    // later.
    case Kind::Arrow:
        read = readShaft(object, message);
        break;
    case Kind::Rectang:
        read = readShape(object, message, Key::drawrect);
        break;
    case Kind::Ellipse:
    // Both kinds are read from drawellipse, matching what WhiteboardMessages::shape writes.
    case Kind::Cycle:
        read = readShape(object, message, Key::drawellipse);
        break;
    case Kind::Text:
        read = readText(object, message);
        break;
    case Kind::Image:
        read = readImage(object, message);
        break;
    }
    if (!read)
        return std::nullopt;
    return object;
}
