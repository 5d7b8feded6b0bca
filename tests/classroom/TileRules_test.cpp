/*
 * Checks the table of video grids and the arithmetic that places square tiles in them. A grid
 * gives rows and columns, the width and the columns give the side of a tile, and the index of a
 * cell gives its place. The number of cells limits how many entries are shown.
 */
#include "classroom/TileRules.h"
#include "classroom/VideoLayoutTable.h"

#include <gtest/gtest.h>

TEST(VideoLayoutTable, ElevenGridsWithTheirLabelsAndShapes)
{
    struct Row {
        const char* label;
        int rows;
        int columns;
    };
    // Order matters, since a layout is picked by index: index 6 is the 3 by 4 grid with 12 cells.
    const Row expected[] = { { "1  路视频", 1, 1 }, { "2  路视频", 1, 2 }, { "4  路视频", 2, 2 },
        { "6  路视频", 2, 3 }, { "8  路视频", 2, 4 }, { "9  路视频", 3, 3 }, { "12 路视频", 3, 4 },
        { "15 路视频", 3, 5 }, { "16 路视频", 4, 4 }, { "20 路视频", 4, 5 },
        { "25 路视频", 5, 5 } };
    const QList<VideoLayout>& table = VideoLayoutTable::bujudata();
    ASSERT_EQ(table.size(), 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(table[i].label, QString::fromUtf8(expected[i].label)) << i;
        EXPECT_EQ(table[i].rows, expected[i].rows) << i;
        EXPECT_EQ(table[i].columns, expected[i].columns) << i;
    }
    EXPECT_EQ(VideoLayoutTable::defaultIndex, 6);
    EXPECT_EQ(VideoLayoutTable::at(6)->cells(), 12);
    // Indexes outside 0..10 give an empty result, so test it before use.
    EXPECT_FALSE(VideoLayoutTable::at(-1));
    EXPECT_FALSE(VideoLayoutTable::at(11));
}

TEST(TileRules, SideIsTheCutWidthOverTheColumnsRoundedHalfUp)
{
    struct Case {
        double width;
        int columns;
        int side;
    };
    // 1002 / 4 = 250.5 becomes 251, so four tiles take 1004 and can be slightly wider than the
    // area. Zero columns give 0 instead of a division by zero.
    for (const Case& c : { Case { 1000, 4, 250 }, Case { 1000, 3, 333 }, Case { 1000, 1, 1000 },
             Case { 1001, 2, 501 }, Case { 1001.9, 2, 501 }, Case { 1002, 4, 251 },
             Case { 999, 2, 500 }, Case { 10, 4, 3 }, Case { 0, 4, 0 }, Case { 800, 0, 0 } }) {
        EXPECT_EQ(TileRules::tileSide(c.width, c.columns), c.side) << c.width << "/" << c.columns;
    }
}

TEST(TileRules, CellsStandInRowOrder)
{
    EXPECT_EQ(TileRules::cellRect(0, 4, 250), QRect(0, 0, 250, 250));
    EXPECT_EQ(TileRules::cellRect(3, 4, 250), QRect(750, 0, 250, 250));
    EXPECT_EQ(TileRules::cellRect(4, 4, 250), QRect(0, 250, 250, 250));
    // Index 11 with 4 columns is row 2, column 3, both counted from 0: x = 3 * 250, y = 2 * 250.
    EXPECT_EQ(TileRules::cellRect(11, 4, 250), QRect(750, 500, 250, 250));
}

TEST(TileRules, FillTakesTheFirstEntriesUpToTheCellCount)
{
    EXPECT_EQ(TileRules::filledCells(4, 5), 4);
    EXPECT_EQ(TileRules::filledCells(12, 2), 2);
    EXPECT_EQ(TileRules::filledCells(12, 0), 0);
    EXPECT_EQ(TileRules::filledCells(1, 1), 1);
}
