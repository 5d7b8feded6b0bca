/*
 * Checks the rules for shared files: how an address is rewritten for each system, which url values
 * count as no address, which roles hold the file right, and how a timestamp becomes a date. The
 * first two work on plain values. The role test changes the global model and the date test the
 * process's TZ variable, so each puts its shared state back afterwards.
 */
#include "classroom/SharedFileRules.h"

#include "model/Model.h"
#include "model/User.h"
#include "util/TimeTransform.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <ctime>

TEST(SharedFileRules, RewritesDocumentsToTheirPageAndMediaOnWindows)
{
    // The extension is what follows the last ".", in any case. Documents become the index.html of
    // a folder named after them on every system listed, while media changes only on "win". With
    // "?v=2" the extension reads "pdf?v=2", which matches nothing, so the address stays.
    const struct {
        const char* address;
        const char* os;
        const char* opened;
    } cases[] = {
        { "/files/2017/report.PDF", "and", "/files/2017/report/index.html" },
        { "/docs/pdf/notes.pdf", "ios", "/docs/pdf/notes/index.html" },
        { "/files/sheet.xlsx", "win", "/files/sheet/index.html" },
        { "/files/a.doc", "and", "/files/a/index.html" },
        { "/files/a.pptx", "and", "/files/a/index.html" },
        { "/media/talk.mp4", "win", "/media/talk.webm" },
        { "/media/talk.mp4", "and", "/media/talk.mp4" },
        { "/media/talk.mp4", "ios", "/media/talk.mp4" },
        { "/media/song.mp3", "win", "/media/song.ogg" },
        { "/media/song.mp3", "and", "/media/song.mp3" },
        { "/media/clip.flv", "win", "/media/clip.flv" },
        { "/files/a.pdf?v=2", "and", "/files/a.pdf?v=2" },
        { "/files/readme.txt", "and", "/files/readme.txt" },
        { "/files/ends.", "win", "/files/ends." },
        { "pdf", "and", "pdf" }, // no ".": the whole address is the extension, nothing to replace
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.address) + " on " + c.os);
        EXPECT_EQ(
            SharedFileRules::rewrite(QString::fromLatin1(c.address), QString::fromLatin1(c.os)),
            QString::fromLatin1(c.opened));
    }
}

TEST(SharedFileRules, AddressesThatCountAsNone)
{
    // Null, blank text, the word "null" once trimmed, and types other than text all count as no
    // address.
    const QJsonValue none[] = { QJsonValue(), QJsonValue(""), QJsonValue("   "),
        QJsonValue(" null "), QJsonValue("null"), QJsonValue(12), QJsonValue(QJsonArray()) };
    for (const QJsonValue& url : none) {
        const QJsonObject record
            = url.isUndefined() ? QJsonObject() : QJsonObject { { "url", url } };
        EXPECT_FALSE(SharedFileRules::address(record))
            << QJsonDocument(record).toJson().constData();
    }
    EXPECT_EQ(SharedFileRules::address({ { "url", "  http://h/a.mp4\t" } }), "http://h/a.mp4");
    // Only the whole word "null" is refused, not a text that starts with it.
    EXPECT_EQ(SharedFileRules::address({ { "url", "nullish" } }), "nullish");
}

TEST(SharedFileRules, TheFileRightBelongsToRolesThreeToFive)
{
    Model::resetForTests();
    for (const auto& [role, right] :
        { std::pair { "1", false }, { "2", false }, { "3", true }, { "4", true }, { "5", true } }) {
        User::role = QString::fromLatin1(role);
        EXPECT_EQ(SharedFileRules::hasFileRight(), right) << role;
    }
    // The role is global, so it is cleared for the tests that follow.
    Model::resetForTests();
}

namespace {
// Sets TZ for one scope and puts the saved value back at its end.
class TimeZone {
public:
    explicit TimeZone(const char* zone)
        : m_previous(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        // Makes the C library read TZ again, since changing the variable alone may not affect
        // later local-time conversions.
        tzset();
    }
    ~TimeZone()
    {
        qputenv("TZ", m_previous);
        tzset();
    }

private:
    QByteArray m_previous;
};
} // namespace

TEST(SharedFileRules, DatesFollowTheDevicesTimeZone)
{
    // 1512000000000 ms is exactly midnight UTC on 30 November 2017. Shanghai is then at 08:00 the
    // same day, but New York is at 19:00 on the 29th. 86399999 is the last millisecond of 1
    // January 1970, and texts without leading digits count as 0.
    const struct {
        const char* zone;
        QJsonValue datetime;
        const char* date;
    } cases[] = {
        { "UTC", "1512000000000", "2017/11/30" },
        { "Asia/Shanghai", "1512000000000", "2017/11/30" },
        { "America/New_York", "1512000000000", "2017/11/29" },
        { "UTC", 1512000000000.0, "2017/11/30" },
        { "UTC", "1512000000000abc", "2017/11/30" }, // digits up to the first other character
        { "UTC", "86399999", "1970/01/01" },
        { "UTC", "", "1970/01/01" },
        { "UTC", "abc", "1970/01/01" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        // Must be in place before dateText() runs, and ends with each round so that zones do not
        // mix.
        TimeZone zone(c.zone);
        EXPECT_EQ(
            SharedFileRules::dateText({ { "datetime", c.datetime } }), QString::fromLatin1(c.date));
    }
    // Times no date can hold give no text instead of a wrong one.
    EXPECT_EQ(TimeTransform::getInstance().transDate(qInf()), "");
    // Finite, but far beyond what a calendar date can hold, so it is treated like infinity.
    EXPECT_EQ(TimeTransform::getInstance().transDate(1e300), "");
    EXPECT_EQ(TimeTransform::seconds("99999999999999999999999999"),
        999999999999999999.0 / 1000); // 18 digits at most
}
