/*
 * Turns round rectangle regions into QRegion masks and compares them with regions built by hand,
 * or probes single pixels.
 */
#include "backends/qt/host/RegionMask.h"

#include <gtest/gtest.h>

using forms::host::toQRegion;
using raster::Region;

TEST(RegionMask, AFourPixelEllipseCutsExactlyTheCornerPixels)
{
    const QRegion mask = toQRegion(Region::roundRect(0, 0, 10, 6, 4, 4));
    QRegion expected(0, 0, 10, 6);
    // Right and bottom edges are exclusive: width 10 and height 6 end at column 9 and row 5.
    for (const QPoint corner : {QPoint(0, 0), QPoint(9, 0), QPoint(0, 5), QPoint(9, 5)})
        expected -= QRegion(corner.x(), corner.y(), 1, 1);
    EXPECT_EQ(mask, expected);
}

TEST(RegionMask, SquareCornersGiveTheWholeRectangleInOnePiece)
{
    const QRegion mask = toQRegion(Region::roundRect(0, 0, 169, 41, 0, 0));
    EXPECT_EQ(mask, QRegion(0, 0, 169, 41));
    EXPECT_EQ(mask.rectCount(), 1);
}

TEST(RegionMask, RoundCornersMergeTheStraightRows)
{
    // A 30-pixel ellipse: rows 15 to 25 of a 41-row button run the full width.
    const QRegion mask = toQRegion(Region::roundRect(0, 0, 161, 41, 30, 30));
    EXPECT_TRUE(mask.contains(QPoint(0, 20)));
    EXPECT_TRUE(mask.contains(QPoint(160, 20)));
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));
    // The corner arc has radius 15 about (15, 15); (3, 3) lies about 17 away, so it is cut.
    EXPECT_FALSE(mask.contains(QPoint(3, 3)));
    EXPECT_TRUE(mask.contains(QPoint(15, 0)));
    EXPECT_EQ(mask.boundingRect(), QRect(0, 0, 161, 41));
    EXPECT_LT(mask.rectCount(), 41);
}

// Left and right are both 5, so the width is zero.
TEST(RegionMask, EmptyRegionMasksEverything) { EXPECT_TRUE(toQRegion(Region::roundRect(5, 5, 5, 9, 0, 0)).isEmpty()); }
