// Feeds arbitrary bytes to the readers of web-service answers. Beyond not crashing, an
// operator answer must never keep a null value anywhere, and both readers must agree on
// whether the bytes are JSON at all.
#include "util/JsonAnswer.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cstdlib>

namespace {

bool holdsNull(const QJsonValue& value)
{
    if (value.isNull())
        return true;
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (holdsNull(it.value()))
                return true;
        }
    }
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray()) {
            if (holdsNull(item))
                return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray answer(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QJsonValue> fromOperator = JsonAnswer::readOperator(answer);
    const std::optional<QJsonValue> fromMeeting = JsonAnswer::readMeeting(answer);
    if (fromOperator.has_value() != fromMeeting.has_value())
        std::abort();
    if (fromOperator && holdsNull(*fromOperator))
        std::abort();
    if (fromOperator && !holdsNull(*fromMeeting) && *fromOperator != *fromMeeting)
        std::abort(); // an answer without nulls reads the same through both
    JsonAnswer::operatorBody(answer);
    JsonAnswer::meetingBody(answer);
    return 0;
}
