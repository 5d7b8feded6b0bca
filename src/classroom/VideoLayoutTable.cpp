/*
 * Holds the grid shapes in one table, built on first use and shared by reference, and looks them
 * up by position, so reordering the rows changes what a stored index or defaultIndex selects.
 */
#include "classroom/VideoLayoutTable.h"

const QList<VideoLayout>& VideoLayoutTable::bujudata()
{
    // A one-digit count is followed by two blanks so that the labels line up.
    static const QList<VideoLayout> table {
        { QStringLiteral("1  路视频"), 1, 1 },
        { QStringLiteral("2  路视频"), 1, 2 },
        { QStringLiteral("4  路视频"), 2, 2 },
        { QStringLiteral("6  路视频"), 2, 3 },
        { QStringLiteral("8  路视频"), 2, 4 },
        { QStringLiteral("9  路视频"), 3, 3 },
        { QStringLiteral("12 路视频"), 3, 4 },
        { QStringLiteral("15 路视频"), 3, 5 },
        { QStringLiteral("16 路视频"), 4, 4 },
        { QStringLiteral("20 路视频"), 4, 5 },
        { QStringLiteral("25 路视频"), 5, 5 },
    };
    return table;
}

std::optional<VideoLayout> VideoLayoutTable::at(int index)
{
    const QList<VideoLayout>& table = bujudata();
    // QList::at needs an index in range, so -1 and 11 stop here; 6, the default, gives 3 x 4.
    if (index < 0 || index >= table.size())
        return std::nullopt;
    return table.at(index);
}
