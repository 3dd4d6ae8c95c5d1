// The row of a changed point: the change words for every pair of stored and new validity, the 1.5-tolerance
// thresholds (a movement of exactly 1.5 tolerances is no change), the name change before the coordinates, the
// removed and the new point, and the fields of the row.

#include "KxCoorTestSupport.h"
#include "KxLineReportsRecorder.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "points/KxPointArray.h"
#include "ptedit/KxPointChangeReport.h"

#include <gtest/gtest.h>

namespace kxpointchangereporttest
{
/// A record of the point named `name` at (x, y, z) with the validity.
tagPTITEM ChangeRecord(const QString& name, double x, double y, double z, std::uint32_t validity)
{
    tagPTITEM item;
    // The name field holds 16 characters, padded on the left and without a closing zero: "P1"
    // becomes 14 blanks and "P1". Of a longer name the first 16 characters are taken.
    const QString aligned = name.rightJustified(16, u' ');
    std::copy(aligned.utf16(), aligned.utf16() + 16, item.name);
    item.x = x;
    item.y = y;
    item.z = z;
    item.validity = validity;
    return item;
}

class KxPointChangeReportTest : public ::testing::Test
{
protected:
    /// The remark when the point 1000/2000/100 of validity `stored` becomes the record.
    QString Remark(std::uint32_t stored, const tagPTITEM& record)
    {
        // A fresh project for each call, so that the point has index 0 and nothing is left from an
        // earlier case.
        KxCoorBase project;
        kxcoortest::AddPoints(project, {kxcoortest::PointSpec{QStringLiteral("P1"), 1000.0, 2000.0, 100.0, stored,
                                                              QString(), QString()}});
        return KxPointChangeReport::ChangeRemark(project, 0, &record);
    }
    // The thresholds for position and height come from the program's own tolerances, so the cases
    // below hold whatever values are set there.
    const double tP = KxCoreServices::Get().GetTolerance(0, 0) * 1.5;
    const double tH = KxCoreServices::Get().GetTolerance(1, 0) * 1.5;
};

TEST_F(KxPointChangeReportTest, TheWordsFollowTheStoredAndTheNewValidity)
{
    struct Case
    {
        // The movements dx and dz count in thresholds, not metres: 1.0 is exactly 1.5 tolerances.
        std::uint32_t stored, now;
        double dx, dz;
        const char* remark;
    };
    const double moved = 1.6 / 1.5; // 1.6 tolerances, in units of the threshold
    // Validity 3 is a position, 4 a height and 7 both. Bit 1 alone is no position: 7 to 1 reports
    // neither a removal nor a movement, and 1 to 4 only a new height. A stored 0x80 makes the
    // point count as having neither, even with the height bit set, so both are new. A removal is
    // named first, otherwise the position comes before the height; if nothing else applies, the
    // remark is "Info geändert".
    const Case cases[] = {
        {3, 3, moved, 0.0, "Lage geändert"},
        {3, 3, 0.5, 0.0, "Info geändert"},
        {3, 4, 0.0, 0.0, "Lage entfernt, Höhe neu"},
        {3, 7, moved, 0.0, "Lage geändert, Höhe neu"},
        {4, 3, 0.0, 0.0, "Höhe entfernt, Lage neu"},
        {4, 4, 0.0, 2.0, "Höhe geändert"},
        {4, 7, 0.0, 2.0, "Lage neu, Höhe geändert"},
        {7, 3, moved, 0.0, "Höhe entfernt, Lage geändert"},
        {7, 4, 0.0, 0.5, "Lage entfernt"},
        {7, 4, 0.0, 2.0, "Lage entfernt, Höhe geändert"},
        {7, 7, moved, 0.9, "Lage geändert"},
        {7, 7, moved, 2.0, "Lage geändert, Höhe geändert"},
        {7, 1, 5.0, 5.0, "Info geändert"},
        {0x81 | 4, 7, 0.0, 0.0, "Lage neu, Höhe neu"},
        {0x80, 7, 0.0, 0.0, "Lage neu, Höhe neu"},
        {1, 4, 0.0, 0.0, "Höhe neu"},
    };
    for (const Case& c : cases) {
        // Only x and z move, so dx is the whole movement in plan.
        const tagPTITEM record = ChangeRecord(QStringLiteral("P1"), 1000.0 + c.dx * tP, 2000.0, 100.0 + c.dz * tH,
                                              c.now);
        EXPECT_EQ(Remark(c.stored, record), QString::fromUtf8(c.remark)) << c.stored << " -> " << c.now;
    }
}

TEST_F(KxPointChangeReportTest, AMovementOfExactlyOneAndAHalfTolerancesIsNoChange)
{
    // Along the diagonal, so that the test does not hang on the rounding of one coordinate.
    const double step = tP / std::sqrt(2.0);
    // Either axis moves by only about 0.71 of the threshold, so the pair of checks shows that the
    // distance in plan counts, not the single coordinate. Just below the limit neither position
    // nor height is reported.
    EXPECT_EQ(Remark(7, ChangeRecord(QStringLiteral("P1"), 1000.0 + step * 0.999999, 2000.0 + step * 0.999999,
                                     100.0 - tH * 0.999999, 7)),
              QStringLiteral("Info geändert"));
    // A millionth above the limit both are. The limit itself is bracketed because coordinates of
    // this size cannot hold it exactly.
    EXPECT_EQ(Remark(7, ChangeRecord(QStringLiteral("P1"), 1000.0 + step * 1.000001, 2000.0 + step * 1.000001,
                                     100.0 - tH * 1.000001, 7)),
              QString::fromUtf8("Lage geändert, Höhe geändert"));
}

TEST_F(KxPointChangeReportTest, ANameChangeComesFirst)
{
    // A new name alone does not bring "Info geändert" with it.
    EXPECT_EQ(Remark(7, ChangeRecord(QStringLiteral("P2"), 1000.0, 2000.0, 100.0, 7)), QString::fromUtf8("Name geändert"));
    // Two thresholds, that is three tolerances, are clearly a movement.
    EXPECT_EQ(Remark(7, ChangeRecord(QStringLiteral("P2"), 1000.0 + 2.0 * tP, 2000.0, 100.0, 7)),
              QString::fromUtf8("Name geändert, Lage geändert"));
}

TEST_F(KxPointChangeReportTest, ANewPointIsANewPointWhateverItsCoordinates)
{
    KxCoorBase project;
    kxcoortest::AddPoints(project, {kxcoortest::PointSpec{QStringLiteral("P1"), 1000.0, 2000.0, 100.0, 7, QString(),
                                                          QString()}});
    // Equal to the stored point, so a comparison by coordinates would find no movement; only the
    // index -1 makes it new.
    const tagPTITEM same = ChangeRecord(QStringLiteral("P1"), 1000.0, 2000.0, 100.0, 7);
    EXPECT_EQ(KxPointChangeReport::ChangeRemark(project, -1, &same), QStringLiteral("Neuer Punkt"));
    // No record stands for a removed point, the counterpart of the index -1.
    EXPECT_EQ(KxPointChangeReport::ChangeRemark(project, 0, nullptr), QStringLiteral("Punkt entfernt"));
}

TEST_F(KxPointChangeReportTest, TheRowHoldsTheNewValuesOrTheStoredNameOfARemovedPoint)
{
    KxCoorBase project;
    kxcoortest::AddPoints(project, {kxcoortest::PointSpec{QStringLiteral("P1"), 1000.0, 2000.0, 100.0, 7,
                                                          QStringLiteral("4711"), QString()}});
    KxLineReportsRecorder reports;
    // The record still carries the height 100, but validity 3 does not cover it, so HEIGHT must
    // stay empty in the row.
    tagPTITEM moved = ChangeRecord(QStringLiteral("P1"), 1000.25, 2000.0, 100.0, 3);
    // ChangeRecord leaves the info alone; the row takes $INFO1, $TEXT and $LAYER from it, and the
    // expected text below reads its object type.
    moved.info = kxcoortest::InfoOf(QStringLiteral("4711"));
    // A template is loaded before the report fills its fields, and OutputList then closes the row.
    // The recorder puts the template's name in front, which tells the two rows apart.
    reports.LoadTemplate(QStringLiteral("CoorBase.ListChangedPoint"), 1);
    KxPointChangeReport::ReportChangedPoint(project, 0, &moved, reports);
    reports.OutputList(1);
    reports.LoadTemplate(QStringLiteral("CoorBase.ListChangedPoints"), 1);
    // Without a record only the name can come from the project; the stored coordinates and the
    // info 4711 are not shown.
    KxPointChangeReport::ReportChangedPoint(project, 0, nullptr, reports);
    reports.OutputList(1);
    // Stops the test here if a row is missing, since both are read by index next.
    ASSERT_EQ(reports.rows.size(), 2);
    // The coordinates are expected through the same formatting functions, so a different number
    // format does not break the test. The name appears without its padding.
    EXPECT_EQ(reports.rows[0],
              QString::fromUtf8("CoorBase.ListChangedPoint| $NAME=P1; EAST=%1; NORTH=%2; HEIGHT=; $INFO1=4711; "
                                "INFO1=4711; $TEXT=%3; $LAYER=%4; $REMARK=Höhe entfernt, Lage geändert;")
                  .arg(KxPointArray::FormatX(1000.25, 3, 0, u'.', 0), KxPointArray::FormatY(2000.0, 3, 0, u'.', 0),
                       moved.info.pObjType->GetDescription(), moved.info.pObjType->GetLayerName()));
    EXPECT_EQ(reports.rows[1], QStringLiteral("CoorBase.ListChangedPoints| $NAME=P1; EAST=; NORTH=; HEIGHT=; $INFO1=; "
                                              "INFO1=0; $TEXT=; $LAYER=; $REMARK=Punkt entfernt;"));
}
} // namespace kxpointchangereporttest
