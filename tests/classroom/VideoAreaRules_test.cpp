/*
 * Checks how the width of the video area gives the heights of the teacher picture and the student
 * strip, and how roles split users into teachers and students. The strip adds height only when
 * there is a student, which can be found out from the list of users.
 */
#include "classroom/VideoAreaRules.h"

#include <gtest/gtest.h>

namespace {

RecordPtr user(const QString& id, const QJsonValue& role)
{
    return std::make_shared<Record>(QJsonObject { { "id", id }, { "role", role } });
}

} // namespace

TEST(VideoAreaRules, HeightsOfTheTeacherAreaAndTheStrip)
{
    struct Case {
        int width;
        bool student;
        int strip;
        int wanted;
    };
    // The parts are cut to whole pixels before they are added: width 200 gives 112 + 56 = 168,
    // while the uncut sum is 169.326.
    for (const Case& c :
        { Case { 600, false, 0, 337 }, Case { 600, true, 170, 507 }, Case { 200, true, 56, 168 },
            Case { 200, false, 0, 112 }, Case { 0, true, 0, 0 }, Case { 448, true, 127, 379 } }) {
        EXPECT_EQ(VideoAreaRules::stripHeight(c.width, c.student), c.strip) << c.width;
        EXPECT_EQ(VideoAreaRules::wantedHeight(c.width, c.student), c.wanted) << c.width;
    }
    // The show button's height is not cut, and may differ from the wanted one by a pixel.
    EXPECT_NEAR(VideoAreaRules::shownHeight(600), 507.977, 0.001);
    EXPECT_NEAR(VideoAreaRules::shownHeight(200), 169.326, 0.001);
    EXPECT_DOUBLE_EQ(VideoAreaRules::teacherHeight(600), 337.5);
    EXPECT_EQ(VideoAreaRules::studentWidth(601), 300);
}

TEST(VideoAreaRules, RolesAboveTwoAreTeachers)
{
    struct Case {
        QJsonValue role;
        bool teacher;
    };
    // Roles may be numbers or text, and text is read by its leading digits, so "3x" counts as 3.
    // Unreadable or missing roles are not teachers.
    for (const Case& c : { Case { "1", false }, Case { "2", false }, Case { "3", true },
             Case { "4", true }, Case { "5", true }, Case { 4, true }, Case { "3x", true },
             Case { "", false }, Case { "teacher", false }, Case { QJsonValue(), false } }) {
        EXPECT_EQ(VideoAreaRules::isTeacher(*user("a", c.role)), c.teacher)
            << c.role.toVariant().toString().toStdString();
    }
    EXPECT_FALSE(VideoAreaRules::hasStudent({ user("t1", "3"), user("t2", "5") }));
    // One user who is not a teacher is enough.
    EXPECT_TRUE(VideoAreaRules::hasStudent({ user("t1", "3"), user("s", "1") }));
    EXPECT_FALSE(VideoAreaRules::hasStudent({}));
}
