/*
 * Checks how whiteboard messages are parsed into drawable objects. fromMessage() needs a name, a
 * known type and the geometry field that belongs to that type, and returns nothing if a required
 * part is missing or out of bounds. Style numbers are treated differently: they are clamped into
 * their range and the message is kept.
 */
#include "classroom/WhiteboardObject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <limits>

namespace {

// Text that is not valid JSON gives an empty object here, so a typo in a sample shows up as
// missing fields rather than as a parse error.
QJsonObject parse(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// A fragment without braces, so that withStyle() can wrap it into an object. 16711680 is 0xFF0000
// and 16776960 is 0xFFFF00.
const char* const style = R"("linestyle":{"thickness":3,"color":16711680,"alpha":1},)"
                          R"("beginfill":{"color":16776960,"alpha":0.8})";

// record is the name of the field that carries the geometry; it changes with the type, for example
// drawrect or drawellipse.
QJsonObject withStyle(const QString& type, const QString& record, const QJsonObject& box)
{
    QJsonObject message = parse((QStringLiteral("{") + QString::fromLatin1(style) + "}").toUtf8());
    message.insert("type", type);
    message.insert("name", "1700000000123");
    message.insert(record, box);
    return message;
}

} // namespace

TEST(WhiteboardObject, ReadsEveryObjectTypeWithItsGeometry)
{
    // Negative sizes must survive: the box keeps its start point and its signs instead of being
    // normalized.
    const QJsonObject box { { "x", 100 }, { "y", 100 }, { "width", -60 }, { "height", -30 } };
    const auto rect
        = WhiteboardObject::fromMessage(withStyle("whiteboardRectang", "drawrect", box));
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->kind, WhiteboardObject::Kind::Rectang);
    EXPECT_EQ(rect->box, QRectF(100, 100, -60, -30));
    EXPECT_EQ(rect->stroke.color, 0xFF0000);
    ASSERT_TRUE(rect->fill);
    EXPECT_DOUBLE_EQ(rect->fill->alpha, 0.8);

    const auto cycle
        = WhiteboardObject::fromMessage(withStyle("whiteboardCycle", "drawellipse", box));
    ASSERT_TRUE(cycle);
    EXPECT_EQ(cycle->kind, WhiteboardObject::Kind::Cycle);

    const QJsonObject ends { { "x", 0 }, { "y", 0 }, { "width", 100 }, { "height", 0 } };
    const auto arrow
        = WhiteboardObject::fromMessage(withStyle("whiteboardArrow", "drawarrow", ends));
    ASSERT_TRUE(arrow);
    // width and height are distances to the end point rather than a size: from (0, 0), 100 and 0
    // put the end at (100, 0).
    EXPECT_EQ(arrow->shaft, QLineF(0, 0, 100, 0));

    const auto line = WhiteboardObject::fromMessage(parse(R"({"type":"whiteboardLine","name":"7",
        "path":[{"x":1,"y":2},{"x":3.5,"y":4}],"linestyle":{"thickness":3,"color":255,"alpha":1}})"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->path, (QList<QPointF> { { 1, 2 }, { 3.5, 4 } }));

    const auto text = WhiteboardObject::fromMessage(parse(
        R"({"type":"whiteboardText","name":"8","text":"你好","x":5,"y":6,"fontsize":20,"color":255})"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, QStringLiteral("你好"));
    EXPECT_EQ(text->position, QPointF(5, 6));
    EXPECT_EQ(text->textColor, 255);

    // Width and height come as text, and that does not get the message rejected.
    const auto image = WhiteboardObject::fromMessage(parse(
        R"({"type":"whiteboardImage","name":"9","width":"40","height":"30","src":"http://h/p.png"})"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->src, QStringLiteral("http://h/p.png"));
}

TEST(WhiteboardObject, ClampsStyleValuesIntoTheirRanges)
{
    // Thickness 500 becomes 100, color -5 becomes 0 and alpha 7 becomes 1. An empty path is no
    // reason to reject the line.
    const auto line = WhiteboardObject::fromMessage(parse(R"({"type":"whiteboardLine","name":"7",
        "path":[],"linestyle":{"thickness":500,"color":-5,"alpha":7}})"));
    ASSERT_TRUE(line);
    EXPECT_DOUBLE_EQ(line->stroke.thickness, 100);
    EXPECT_EQ(line->stroke.color, 0);
    EXPECT_DOUBLE_EQ(line->stroke.alpha, 1);
}

// Malformed objects from peers are ignored without a word, the straight line included.
TEST(WhiteboardObject, RejectsMalformedMessages)
{
    const QJsonObject good = withStyle("whiteboardStraightLine", "drawarrow",
        { { "x", 0 }, { "y", 0 }, { "width", 1 }, { "height", 1 } });
    // The base message must be valid, or the cases built from it could fail for a reason other
    // than the one change they make.
    ASSERT_TRUE(WhiteboardObject::fromMessage(good));

    // The helpers change a copy, so good stays intact for the next case.
    const auto without = [&](const QString& key) {
        QJsonObject message = good;
        message.remove(key);
        return message;
    };
    const auto with = [&](const QString& key, const QJsonValue& value) {
        QJsonObject message = good;
        message.insert(key, value);
        return message;
    };
    // Replaces one coordinate inside drawarrow and leaves the other fields valid.
    const auto arrowWith = [&](const QString& key, const QJsonValue& value) {
        QJsonObject ends = good.value("drawarrow").toObject();
        ends.insert(key, value);
        return with("drawarrow", ends);
    };
    QJsonArray manyPoints;
    // The <= adds one point more than maxPoints.
    for (qsizetype i = 0; i <= WhiteboardObject::maxPoints; ++i)
        manyPoints.append(QJsonObject { { "x", 1 }, { "y", 1 } });
    QJsonObject tooLong = parse(R"({"type":"whiteboardLine","name":"7",
        "linestyle":{"thickness":3,"color":255,"alpha":1}})");
    tooLong.insert("path", manyPoints);

    // Wrong types are refused rather than converted, as with the numeric name and the array
    // coordinate. Lengths are bounded too: 65 characters are too many for a name and 10001 for a
    // text.
    const QList<std::pair<const char*, QJsonObject>> cases {
        { "no name", without("name") },
        { "empty name", with("name", "") },
        { "numeric name", with("name", 12) },
        { "long name", with("name", QString(65, u'1')) },
        { "unknown type", with("type", "whiteboardTriangle") },
        { "no line style", without("linestyle") },
        { "no end point", without("drawarrow") },
        { "text coordinate", arrowWith("x", "abc") },
        { "huge coordinate", arrowWith("width", 1e300) },
        { "infinite coordinate", arrowWith("width", std::numeric_limits<double>::infinity()) },
        { "array coordinate", arrowWith("y", QJsonArray { 1 }) },
        { "path of a million points", tooLong },
        { "text without text",
            parse(R"({"type":"whiteboardText","name":"8","x":1,"y":1,"color":1})") },
        { "text too long",
            [] {
                QJsonObject message
                    = parse(R"({"type":"whiteboardText","name":"8","x":1,"y":1,"color":1})");
                message.insert("text", QString(10001, u'a'));
                return message;
            }() },
        { "picture without address", parse(R"({"type":"whiteboardImage","name":"9"})") },
        { "path point without y", parse(R"({"type":"whiteboardLine","name":"7","path":[{"x":1}],
            "linestyle":{"thickness":3,"color":255,"alpha":1}})") },
    };
    for (const auto& [label, message] : cases)
        EXPECT_FALSE(WhiteboardObject::fromMessage(message)) << label;
}
