#pragma once

#include <QJsonValue>
#include <QPoint>
#include <QSize>

#include <optional>

// How the shared-screen tab reads a "sharescreen" broadcast and where it puts the box:
// the shared picture is shown at its own size, centred, never scaled.
class SharedScreenRules {
public:
    SharedScreenRules() = delete;

    enum class Status { On, Off, Other };

    static constexpr int largestSide = 8192;

    static Status status(const QJsonValue& value);
    // A side of the shared picture: a number, or the leading digits of a text ("800px"
    // is 800), kept within 1..largestSide; none when neither gives a whole number.
    static std::optional<int> side(const QJsonValue& value);
    // The box: each side as the message gives it, else the fallback's (the decoded
    // picture's size, the view's before the first picture), within 1..largestSide.
    static QSize boxSize(const QJsonValue& width, const QJsonValue& height, QSize fallback);
    // The box's top left corner, never above or left of the view's.
    static QPoint centre(QSize view, QSize box);
};
