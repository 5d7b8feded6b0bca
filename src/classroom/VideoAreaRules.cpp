/*
 * Turns a record's role and the area's width into a tile choice and pixel heights, keeping no
 * state between calls.
 */
#include "classroom/VideoAreaRules.h"

#include "util/StrUtil.h"

#include <algorithm>

namespace {

// Worked out from left to right, as the heights the shell receives were always computed.
double stripExact(int width)
{
    // Converting to double first keeps the fraction: width 330 gives 185.625 for the teacher area,
    // then about 93.76 here.
    return double(width) * 9 / 16 * 148 / 293;
}

} // namespace

int VideoAreaRules::role(const Record& entry)
{
    const std::optional<qint64> number
        = StrUtil::leadingInteger(entry.text(QStringLiteral("role")));
    // The clamp comes before the cast so that a huge number cannot wrap around in the narrower
    // int.
    return number ? int(std::clamp<qint64>(*number, -1000, 1000)) : 0;
}

bool VideoAreaRules::isTeacher(const Record& entry)
{
    return role(entry) > 2;
}

bool VideoAreaRules::hasStudent(const QList<RecordPtr>& entries)
{
    return std::any_of(entries.begin(), entries.end(),
        [](const RecordPtr& entry) { return entry && !isTeacher(*entry); });
}

double VideoAreaRules::teacherHeight(int width)
{
    return double(width) * 9 / 16;
}

int VideoAreaRules::stripHeight(int width, bool hasStudent)
{
    return hasStudent ? int(stripExact(width)) : 0;
}

int VideoAreaRules::wantedHeight(int width, bool hasStudent)
{
    // Width 330 with a student: 93 + 185.625 is cut to 278, while shownHeight gives about 279.39.
    return int(stripHeight(width, hasStudent) + teacherHeight(width));
}

double VideoAreaRules::shownHeight(int width)
{
    return teacherHeight(width) + stripExact(width);
}
