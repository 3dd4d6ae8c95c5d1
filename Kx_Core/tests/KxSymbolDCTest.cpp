// KxSymbolDC: defaults, the mapping of symbol units to device pixels (rounding, rotation, odd and negative
// sizes, the angle tolerance), the cached brush and its restoring, and device contexts that draw nowhere.
// The drawing context is precalculated through KxSymbol::DrawBaseSymbol with number 0, which sets size,
// rotation and centre and draws nothing.

#include "objects/KxSymbolDC.h"

#include "objects/KxSymbol.h"
#include "platform/KxDC.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingTrace.h"
#include "utilities/KxInvalidArgument.h"

#include <gtest/gtest.h>

#include <QBrush>
#include <QPoint>
#include <QSize>

namespace
{
/// Precalculates the drawing context for the size and angle with the centre given.
void SymbolDCTestPrepare(KxSymbolDC& dc, QPoint centre, QSize size, double angle)
{
    KxSymbol::DrawBaseSymbol(&dc, 0, centre, size, angle);
}

QPoint SymbolDCTestMap(const KxSymbolDC& dc, double x, double y)
{
    QPoint point;
    dc.LocalToDC(&x, &y, 1, &point);
    return point;
}
} // namespace

TEST(KxSymbolDC, DefaultsAre20By20AtZeroDegreesWithoutBrush)
{
    const KxSymbolDC dc;
    EXPECT_EQ(dc.GetDC(), nullptr);
    EXPECT_EQ(dc.GetSize(), QSize(20, 20));
    EXPECT_EQ(dc.GetHalfWidth(), 10);
    EXPECT_EQ(dc.GetHalfHeight(), 10);
    EXPECT_EQ(dc.GetAngle(), 0.0);
    EXPECT_EQ(dc.GetMinWidth(), 5);
    EXPECT_EQ(dc.GetMinHeight(), 5);
    EXPECT_EQ(dc.GetCrossPoints(), 0);
    EXPECT_EQ(dc.GetBrushColour(), 0xFFFFFFFFu);
    EXPECT_EQ(dc.GetCenter(), QPoint(0, 0));
    // Precalculated at construction: the unit point maps with the default size.
    EXPECT_EQ(SymbolDCTestMap(dc, 0.5, 0.0), QPoint(10, 0));
}

TEST(KxSymbolDC, LocalToDCMapsSymbolUnitsWithYUpAndCounterClockwiseRotation)
{
    struct Case
    {
        double x, y, angle;
        QPoint expected;
    };
    const Case cases[] = {
        {0.5, 0.0, 0.0, {110, 100}}, {0.0, 0.5, 0.0, {100, 90}},   {0.5, 0.0, 90.0, {100, 90}},
        {0.0, 0.5, 90.0, {90, 100}}, {-0.5, -0.5, 0.0, {90, 110}}, {0.5, 0.0, 180.0, {90, 100}},
        {0.5, 0.0, 30.0, {109, 95}}, // 8.66 and 5 pixels
    };
    KxSymbolDC dc;
    for (const Case& c : cases) {
        SymbolDCTestPrepare(dc, QPoint(100, 100), QSize(20, 20), c.angle);
        EXPECT_EQ(SymbolDCTestMap(dc, c.x, c.y), c.expected) << c.x << " " << c.y << " at " << c.angle;
    }
}

TEST(KxSymbolDC, LocalToDCRoundsHalvesAwayFromZeroAndIgnoresNonPositiveCounts)
{
    KxSymbolDC dc;
    SymbolDCTestPrepare(dc, QPoint(0, 0), QSize(20, 20), 0.0);
    EXPECT_EQ(SymbolDCTestMap(dc, 0.125, -0.125), QPoint(3, 3));
    EXPECT_EQ(SymbolDCTestMap(dc, -0.125, 0.125), QPoint(-3, -3));
    const double x = 0.5;
    const double y = 0.5;
    QPoint untouched(7, 7);
    dc.LocalToDC(&x, &y, 0, &untouched);
    dc.LocalToDC(&x, &y, -1, &untouched);
    EXPECT_EQ(untouched, QPoint(7, 7));
}

TEST(KxSymbolDC, OddAndNegativeSizesBecomeEvenAndPositive)
{
    KxSymbolDC dc;
    SymbolDCTestPrepare(dc, QPoint(0, 0), QSize(21, -7), 0.0);
    EXPECT_EQ(dc.GetSize(), QSize(20, 6));
    EXPECT_EQ(dc.GetHalfWidth(), 10);
    EXPECT_EQ(dc.GetHalfHeight(), 3);
    // A negative size does not mirror the symbol.
    EXPECT_EQ(SymbolDCTestMap(dc, 0.5, 0.5), QPoint(10, -3));
}

TEST(KxSymbolDC, AngleChangesUpToAThousandthKeepThePreviousRotation)
{
    KxSymbolDC dc;
    SymbolDCTestPrepare(dc, QPoint(0, 0), QSize(2000, 2000), 30.0);
    const QPoint before = SymbolDCTestMap(dc, 0.5, 0.0);
    SymbolDCTestPrepare(dc, QPoint(0, 0), QSize(2000, 2000), 30.0009);
    EXPECT_EQ(dc.GetAngle(), 30.0);
    EXPECT_EQ(SymbolDCTestMap(dc, 0.5, 0.0), before);
    SymbolDCTestPrepare(dc, QPoint(0, 0), QSize(2000, 2000), 31.0);
    EXPECT_EQ(dc.GetAngle(), 31.0);
    EXPECT_NE(SymbolDCTestMap(dc, 0.5, 0.0), before);
    // The same angle at another size is precalculated anew.
    SymbolDCTestPrepare(dc, QPoint(0, 0), QSize(20, 20), 31.0005);
    EXPECT_EQ(dc.GetSize(), QSize(20, 20));
    EXPECT_EQ(SymbolDCTestMap(dc, 0.5, 0.0), QPoint(9, -5));
}

TEST(KxSymbolDC, SelectBrushKeepsTheFirstReplacedBrushAndResetBrushRestoresIt)
{
    kxw::RecordingDC device;
    device.SelectBrush(QBrush(Qt::green));
    KxSymbolDC dc(&device, 0);
    EXPECT_EQ(dc.SelectBrush(0x0000FFu), 1);
    EXPECT_EQ(device.GetBrush().color(), QColor(255, 0, 0));
    EXPECT_EQ(dc.GetBrushColour(), 0x0000FFu);
    EXPECT_EQ(dc.SelectBrush(0xFF0000u), 1);
    EXPECT_EQ(device.GetBrush().color(), QColor(0, 0, 255));
    dc.ResetBrush();
    EXPECT_EQ(device.GetBrush().color(), QColor(Qt::green));
    EXPECT_EQ(dc.GetBrushColour(), 0xFFFFFFFFu);
}

TEST(KxSymbolDC, SelectBrushOfTheCurrentColourMakesNoNewBrush)
{
    kxw::RecordingDC device;
    KxSymbolDC dc(&device, 0);
    ASSERT_EQ(dc.SelectBrush(0x00FF00u), 1);
    // Another brush selected behind the drawing context's back stays: the colour is already current.
    device.SelectBrush(QBrush(Qt::yellow));
    EXPECT_EQ(dc.SelectBrush(0x00FF00u), 1);
    EXPECT_EQ(device.GetBrush().color(), QColor(Qt::yellow));
}

TEST(KxSymbolDC, ResetBrushWithoutOwnBrushOnlyResetsTheColour)
{
    kxw::RecordingDC device;
    device.SelectBrush(QBrush(Qt::cyan));
    KxSymbolDC dc(&device, 0);
    dc.ResetBrush();
    EXPECT_EQ(device.GetBrush().color(), QColor(Qt::cyan));
    EXPECT_EQ(dc.GetBrushColour(), 0xFFFFFFFFu);
}

TEST(KxSymbolDC, SetDCAndDestructionPutTheBrushBackIntoTheOldContext)
{
    kxw::RecordingDC first;
    kxw::RecordingDC second;
    first.SelectBrush(QBrush(Qt::cyan));
    {
        KxSymbolDC dc(&first, 0);
        dc.SelectBrush(0x0000FFu);
        dc.SetDC(&second, 1);
        EXPECT_EQ(first.GetBrush().color(), QColor(Qt::cyan));
        EXPECT_EQ(dc.GetDC(), &second);
        EXPECT_EQ(dc.GetCrossPoints(), 1);
        second.SelectBrush(QBrush(Qt::magenta));
        dc.SelectBrush(0x00FF00u);
    }
    EXPECT_EQ(second.GetBrush().color(), QColor(Qt::magenta));
}

TEST(KxSymbolDC, AContextThatDrawsNowhereIsBoundTracedAndRefusesItsBrushColour)
{
    KxRecordingTrace trace;
    kxw::DC nowhere;
    KxSymbolDC dc;
    dc.SetDC(&nowhere, 0);
    EXPECT_EQ(dc.GetDC(), &nowhere);
    ASSERT_EQ(trace.Lines().size(), 1);
    EXPECT_TRUE(trace.Lines()[0].startsWith(QStringLiteral("KxSymbolDC.SetDC: pDC=")));
    EXPECT_TRUE(trace.Lines()[0].endsWith(QStringLiteral(" hDC=0")));
    EXPECT_THROW(dc.GetDCBrushColour(), kx::InvalidArgument);
    // The shapes that fill with a pen of the fill colour read it too.
    EXPECT_THROW(KxSymbol::DrawBaseSymbol(&dc, 27, QPoint(50, 50), QSize(20, 20), 0.0), kx::InvalidArgument);

    kxw::RecordingDC recording;
    recording.SetDCBrushColor(QColor(Qt::yellow));
    dc.SetDC(&recording, 0);
    EXPECT_EQ(trace.Lines().size(), 1);
    EXPECT_EQ(dc.GetDCBrushColour(), QColor(Qt::yellow));
}
