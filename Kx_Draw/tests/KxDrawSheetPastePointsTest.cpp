// KxDrawSheet point text: project points pasted as symbols in sheet coordinates, with tab or comma separators,
// long names, missing fields, the element text and one undo step for the whole paste.

#include "sheet/KxDrawSheet.h"

#include "KxDrawSheetTestSupport.h"
#include "app/KxCoreServices.h"
#include "geometry/KxPoint.h"
#include "objects/KxLayers.h"

#include <gtest/gtest.h>

namespace
{
class KxDrawSheetPastePointsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previous = KxCoreServices::Install(&services);
        sheet.SetLayers(services.GetLayers());
        sheet.Start(params, 0, 1, 1);
    }
    void TearDown() override
    {
        sheet.DeleteContents(1);
        KxCoreServices::Install(previous);
    }

    /// The pasted symbols as "text x y z" with the position in world coordinates.
    QStringList Points() const
    {
        QStringList rows;
        for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
            const double* d = KxDrawDesc::Slots(e);
            const KxPoint world = sheet.PlanToUtm(d[0], d[1]);
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(QString::fromUtf16(KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots)))
                        .arg(world.x, 0, 'f', 3)
                        .arg(world.y, 0, 'f', 3)
                        .arg(d[2], 0, 'f', 3);
        }
        return rows;
    }

    // The services outlive the sheet, whose symbols lie on their layers.
    KxCoreServices services;
    KxCoreServices* previous = nullptr;
    double params[8] = {385000.0, 5712000.0, 0.1, 0.0, 0.0, 0.1, 42.0, 29.7};
    KxDrawSheet sheet{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
};
} // namespace

TEST_F(KxDrawSheetPastePointsTest, TabAndCommaTextGiveTheSamePoints)
{
    const QStringList expected = {QStringLiteral("P1 385010.500 5712020.250 101.300"),
                                  QStringLiteral("P2 385030.000 5712040.000 0.000")};
    for (const QString& text : {QStringLiteral("P1\t385010.5\t5712020.25\t101.3\r\nP2\t385030\t5712040\n"),
                                QStringLiteral("P1, 385010.5 ,5712020.25,101.3\nP2,385030,5712040")}) {
        sheet.DeleteContents(1);
        int moved = -1;
        ASSERT_EQ(sheet.PastePoints(text, services, &moved), 1) << text.toStdString();
        EXPECT_EQ(moved, 0);
        EXPECT_EQ(Points(), expected) << text.toStdString();
    }
}

TEST_F(KxDrawSheetPastePointsTest, LongNamesKeepTheirLastSixteenCharactersAfterTheFirstLine)
{
    const QString longName = QStringLiteral("Grenzstein-12345");
    ASSERT_EQ(longName.size(), 16);
    const QString twenty = QStringLiteral("ABCD") + longName;
    EXPECT_EQ(KxDrawSheet::IsPointText(twenty + QStringLiteral(",1,2\n")), 0);
    EXPECT_EQ(sheet.PastePoints(twenty + QStringLiteral(",1,2\n"), services, nullptr), 0);
    EXPECT_EQ(sheet.GetElements(), nullptr);
    ASSERT_EQ(sheet.PastePoints(QStringLiteral("P1,385001,5712001\n") + twenty + QStringLiteral(",385002,5712002"),
                                services, nullptr),
              1);
    const QStringList points = Points();
    ASSERT_EQ(points.size(), 2);
    EXPECT_TRUE(points[1].startsWith(longName + u' ')) << points[1].toStdString();
}

TEST_F(KxDrawSheetPastePointsTest, MissingFieldsReadAsZeroAndRecordsWithoutNorthAreSkipped)
{
    ASSERT_EQ(sheet.PastePoints(QStringLiteral("P3,,5,7\nP4,385001\n\nP5,385002,5712002,,\n"), services, nullptr), 1);
    EXPECT_EQ(Points(), (QStringList{QStringLiteral("P3 0.000 5.000 7.000"),
                                     QStringLiteral("P5 385002.000 5712002.000 0.000")}));
}

TEST_F(KxDrawSheetPastePointsTest, TextCarriesCodeAndAttributesOnlyWhenGiven)
{
    ASSERT_EQ(
        sheet.PastePoints(QStringLiteral("P6\t385001\t5712001\t0\nP7\t385002\t5712002\t0\tGRENZ\n"), services, nullptr),
        1);
    const QStringList points = Points();
    ASSERT_EQ(points.size(), 2);
    EXPECT_TRUE(points[0].startsWith(QStringLiteral("P6 "))) << points[0].toStdString();
    EXPECT_TRUE(points[1].startsWith(QStringLiteral("P7|GRENZ "))) << points[1].toStdString();
}

TEST_F(KxDrawSheetPastePointsTest, OneUndoStepRemovesEveryPastedPoint)
{
    ASSERT_EQ(
        sheet.PastePoints(QStringLiteral("P1,385001,5712001\nP2,385002,5712002\nP3,385003,5712003"), services, nullptr),
        1);
    EXPECT_EQ(sheet.GetSelectedCount(nullptr, 0, 0), 3);
    ASSERT_TRUE(kxsheettest::UndoStep(sheet));
    EXPECT_EQ(sheet.GetElements(), nullptr);
    EXPECT_EQ(sheet.CanUndo(), 0);
}
