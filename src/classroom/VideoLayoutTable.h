#pragma once

#include <QList>
#include <QString>

#include <optional>

// One layout of the video tab's grid: its picker label and its shape.
struct VideoLayout {
    QString label;
    int rows = 1;
    int columns = 1;

    int cells() const { return rows * columns; }
};

// The eleven grids of the video tab, from one tile to 5 x 5. The picker and the tab read
// the same table.
class VideoLayoutTable {
public:
    VideoLayoutTable() = delete;

    static constexpr int defaultIndex = 6;

    static const QList<VideoLayout>& bujudata();
    // The layout at this index, or none when the index is out of range.
    static std::optional<VideoLayout> at(int index);
};
