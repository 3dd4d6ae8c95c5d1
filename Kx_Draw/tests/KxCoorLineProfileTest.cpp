// KxCoorLine::CanDraw: heights enough for a long section, the extent of stations and heights, and the questions;
// the sheet of the long section and what is drawn into it.

#include "coorbase/KxCoorLine.h"

#include "KxCoorLineTestSupport.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawDesc.h"
#include "geometry/KxRect.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using kxcoorlinetest::At;

/// Heights 100.2, 101.0 and one point without height (validity 3), along 250 m.
std::unique_ptr<KxPointArray> ProfileStore()
{
    // The shared store lets a test choose its situation by index: points 0 and 1 have all heights,
    // 0 to 2 have them partly, and 1 with 2 have just one.
    return kxcoorlinetest::MakeStore({{0, 0, 100.2}, {100, 0, 101.0}, {250, 0, 0.0, 3}});
}

TEST(KxCoorLineCanDrawTest, ExtentSpansLengthAndHeights)
{
    auto store = ProfileStore();
    auto line = kxcoorlinetest::MakeLine(store.get(), {At(0), At(1), At(2)});
    KxRect extent;
    KxRecordingFeedback feedback;
    // The second argument 0 keeps CanDraw silent: it decides by itself that two heights are
    // enough, where 1 would ask.
    EXPECT_EQ(line->CanDraw(&extent, 0, feedback), 1) << "silent: partly missing heights still draw";
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_DOUBLE_EQ(extent.left, 0.0);
    // The length runs to the last vertex although that one has no height.
    EXPECT_DOUBLE_EQ(extent.right, 250.0);
    // Only vertices with a height take part here. The 0.0 stored with the third point would
    // otherwise pull the lower bound down to 0.
    EXPECT_DOUBLE_EQ(extent.bottom, 100.2);
    EXPECT_DOUBLE_EQ(extent.top, 101.0);
}

TEST(KxCoorLineCanDrawTest, PartlyMissingHeightsAreAsked)
{
    auto store = ProfileStore();
    auto line = kxcoorlinetest::MakeLine(store.get(), {At(0), At(1), At(2)});
    KxRecordingFeedback feedback;
    // Each answer is queued just before the call that uses it: 1 agrees and the result is 1, -2
    // declines and the result is 0. The extent is optional, so null is passed.
    feedback.AnswerNext(1);
    EXPECT_EQ(line->CanDraw(nullptr, 1, feedback), 1);
    feedback.AnswerNext(-2);
    EXPECT_EQ(line->CanDraw(nullptr, 1, feedback), 0);
    // Both calls put the question, whatever the answer was, so two entries are there and the first
    // can be checked for its counts of 3 and 2.
    ASSERT_EQ(feedback.Messages().size(), 2);
    EXPECT_EQ(feedback.Messages()[0], QStringLiteral("Von den 3 Linienpunkten haben nur 2 eine Höhe. Profil trotzdem "
                                                     "zeichnen?"));
    // The same recorder is used on, without a queued answer, so the count staying at 2 proves that
    // a complete line is not asked about.
    auto full = kxcoorlinetest::MakeLine(store.get(), {At(0), At(1)});
    EXPECT_EQ(full->CanDraw(nullptr, 1, feedback), 1);
    EXPECT_EQ(feedback.Messages().size(), 2) << "all heights there: nothing asked";
}

TEST(KxCoorLineCanDrawTest, FewerThanTwoHeightsAreTold)
{
    auto store = ProfileStore();
    // This line has two vertices but one height, too few for a section. There is nothing to
    // decide, so the user is told and not asked.
    auto line = kxcoorlinetest::MakeLine(store.get(), {At(1), At(2)});
    KxRect extent;
    KxRecordingFeedback feedback;
    EXPECT_EQ(line->CanDraw(&extent, 1, feedback), 0);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Die Linie hat weniger als 2 Punkte")));
    EXPECT_EQ(line->CanDraw(&extent, 0, feedback), 0);
    EXPECT_EQ(feedback.Messages().size(), 1) << "silent";
    // The extent is filled in even when the result is 0; the one known height, 101.0, becomes its
    // lower bound. A caller must go by the result, not by the extent.
    EXPECT_DOUBLE_EQ(extent.bottom, 101.0);
}

TEST(KxCoorLineProfileSheetTest, SizeAndReferenceHeightFollowTheLengthAndTheHeights)
{
    // One row per branch of the height rule: a range widened to 10 with an even reference, a range
    // already above 10 with a positive odd one, and a negative odd one. In the first row 4.0 m
    // lack 6, so 3 are added at each end; 97.2 - 1.5 = 95.7 becomes 96, and the height is 10 + 6 =
    // 16.
    struct Case
    {
        const char* what;
        double length;
        double first, second;
        double width, height, reference;
    };
    // By hand: width = length x 0.1 + 9; the range gets 3.2 on top and is widened symmetrically to 10; height =
    // range + 6; reference = IntOfDouble(bottom - 1.5), one less when positive and odd; y0 = reference - 5.
    const Case cases[] = {
        {"100.2 / 101.0: 100.2..104.2 widened to 97.2..107.2, IntOfDouble(95.7)", 250.0, 100.2, 101.0, 34.0, 16.0,
         96.0},
        {"8.8 m of heights: 100..112 is not widened, IntOfDouble(98.5) = 99 is odd", 100.0, 100.0, 108.8, 19.0, 18.0,
         98.0},
        {"negative odd stays: -17..-12.8 widened to -19.9..-9.9, IntOfDouble(-21.4)", 10.0, -16.0, -17.0, 10.0,
         16.0, -21.0},
    };
    for (const Case& c : cases) {
        auto store = kxcoorlinetest::MakeStore({{0, 0, c.first}, {c.length, 0, c.second}});
        auto line = kxcoorlinetest::MakeLine(store.get(), {At(0), At(1)});
        double params[8] = {};
        double reference = 0.0;
        KxRecordingFeedback feedback;
        ASSERT_EQ(line->GetProfileSheet(params, &reference, feedback), 1) << c.what;
        EXPECT_DOUBLE_EQ(reference, c.reference) << c.what;
        // The first two values are the plan origin, the third the scale, and the last two the
        // sheet's width and height. With the origin at -75 and scale 0.1, station 0 stands 7.5
        // from the sheet's left edge.
        const double expected[8] = {-75.0, c.reference - 5.0, 0.1, 0.0, 0.0, 1.0, c.width, c.height};
        for (int i = 0; i < 8; ++i)
            EXPECT_NEAR(params[i], expected[i], 1e-9) << c.what << " parameter " << i;
    }
}

TEST(KxCoorLineProfileSheetTest, TooFewHeightsGiveNoSheetAndAskNothing)
{
    auto store = ProfileStore();
    auto line = kxcoorlinetest::MakeLine(store.get(), {At(1), At(2)});
    double params[8] = {};
    double reference = 0.0;
    KxRecordingFeedback feedback;
    // Two heights are needed here as well, and the refusal shows in the result alone; no question
    // is put.
    EXPECT_EQ(line->GetProfileSheet(params, &reference, feedback), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

/// The elements of the sheet as "layer kind x,y ..." (lines) and "layer text x y angle align" rows.
QStringList ProfileElements(const KxDrawSheet& sheet)
{
    QStringList rows;
    // The elements form a linked list and are written in list order, so comparing the rows also
    // checks the order in which they were drawn.
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        const double* d = KxDrawDesc::Slots(e);
        // An element may have no layer; its row then starts with an empty name instead of reading
        // through a null pointer.
        const QString layer = e->pLayer ? e->pLayer->GetName() : QString();
        if (KxDrawDesc::IsLine(e->nType)) {
            QString row = layer + QStringLiteral(" line");
            // Each vertex takes four slots with x and y in the first two, hence the step of 4.
            for (std::int64_t i = 0; i < KxDrawDesc::VertexCount(e); ++i)
                row += QStringLiteral(" %1,%2").arg(d[4 * i], 0, 'f', 2).arg(d[4 * i + 1], 0, 'f', 2);
            rows << row;
        } else if (e->nType == kDrawText) {
            // The characters follow the numeric slots of a text element, so the start is found
            // through kTextSlots and the length is measured from the text itself.
            const char16_t* text = KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots);
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                        .arg(layer, QString::fromUtf16(text, KxDrawDesc::TextLength(text)))
                        .arg(d[0], 0, 'f', 2)
                        .arg(d[1], 0, 'f', 2)
                        .arg(d[KxDrawDesc::kTextAngle], 0, 'f', 0)
                        .arg(e->nInfo);
        } else {
            // Whatever is neither a line nor a text ends up here, so an element of an unexpected
            // type still shows up as an additional row.
            rows << layer + QStringLiteral(" symbol %1,%2").arg(d[0], 0, 'f', 2).arg(d[1], 0, 'f', 2);
        }
    }
    return rows;
}

TEST(KxCoorLineProfileSheetTest, DrawsFrameBandsLineAndOneVerticalPerVertexWithHeight)
{
    // Heights 100.0 at 0 m and 101.5 at 250 m; the vertex at 100 m has none but its leg counts in the station.
    auto store = kxcoorlinetest::MakeStore({{0, 0, 100.0}, {100, 0, 0.0, 3}, {250, 0, 101.5}});
    auto line = kxcoorlinetest::MakeLine(store.get(), {At(0), At(1), At(2)});
    double params[8] = {};
    double reference = 0.0;
    KxRecordingFeedback feedback;
    // This call has to come first: it supplies the sheet size in params[6] and params[7], the plan
    // origin for Start and the reference height for DrawProfile.
    ASSERT_EQ(line->GetProfileSheet(params, &reference, feedback), 1);
    ASSERT_DOUBLE_EQ(reference, 96.0) << "100..104.7 widened to 97.35..107.35; IntOfDouble(95.85)";
    KxDrawSheet sheet(params[6], params[7], nullptr, kSheetDrawing, QStringLiteral("L"));
    // The layers are set before anything is drawn, as the expected rows name the layer of each
    // element.
    sheet.SetLayers(KxCoreServices::Get().GetLayers());
    sheet.Start(params, 1, 0, 1);
    ASSERT_EQ(line->DrawProfile(sheet, reference), 1);
    const QStringList rows = ProfileElements(sheet);
    // Plan x = 0.1 (station + 75), plan y = height - 91; the sheet is 34 wide and 16 high (title box below 15).
    const QStringList expected = {
        QStringLiteral("RAHMEN line 1.00,11.50 7.00,11.50 7.00,15.00 1.00,15.00 1.00,11.50"),
        QStringLiteral("RAHMEN line 1.00,1.00 33.00,1.00 33.00,5.00 1.00,5.00 1.00,1.00"),
        QStringLiteral("RAHMEN line 1.00,3.00 33.00,3.00"),
        QStringLiteral("RAHMEN line 7.00,1.00 7.00,5.00"),
        QStringLiteral("RAHMEN Linienschnitt 4.00 14.00 0 12"),
        QStringLiteral("RAHMEN L 4.00 13.00 0 12"),
        QStringLiteral("RAHMEN Maßstab 1:1000 / 1:100 4.00 12.00 0 12"),
        QStringLiteral("RAHMEN Höhe 1.50 4.00 0 21"),
        QStringLiteral("RAHMEN Station 1.50 2.00 0 21"),
        QStringLiteral("HOEHE symbol 1.00,5.30"),
        QStringLiteral("HOEHE 96.000 1.50 5.20 0 11"),
        QStringLiteral("PROFIL line 7.50,9.00 32.50,10.50"),
        QStringLiteral("PUNKTNAME 1 7.50 9.20 90 21"),
        QStringLiteral("HOEHE line 7.50,5.00 7.50,9.00"),
        QStringLiteral("HOEHE 100.000 7.50 4.00 90 22"),
        QStringLiteral("STATION 0.000 7.50 2.00 90 22"),
        QStringLiteral("PUNKTNAME 3 32.50 10.70 90 21"),
        QStringLiteral("HOEHE line 32.50,5.00 32.50,10.50"),
        QStringLiteral("HOEHE 101.500 32.50 4.00 90 22"),
        QStringLiteral("STATION 250.000 32.50 2.00 90 22"),
    };
    // Joined into one text, a failure shows the differing rows side by side, and a missing or
    // additional row is noticed as well.
    EXPECT_EQ(rows.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
}
} // namespace


namespace
{
TEST(KxCoorLineProfileSheetTest, AnArcLegCountsByItsArcLength)
{
    // A half circle of radius 10 between (0, 0) and (20, 0): the second vertex stands at 10 pi = 31.416 m.
    auto store = kxcoorlinetest::MakeStore({{0, 0, 100.0}, {20, 0, 101.0}});
    auto line = kxcoorlinetest::MakeLine(store.get(), {At(0), kxcoorlinetest::Arc(10.0), At(1)});
    double params[8] = {};
    double reference = 0.0;
    KxRecordingFeedback feedback;
    ASSERT_EQ(line->GetProfileSheet(params, &reference, feedback), 1);
    // About 31.416 x 0.1 + 9 = 12.14; the chord of 20 would give 11.
    EXPECT_NEAR(params[6], 10.0 * M_PI * 0.1 + 9.0, 1e-6) << "the sheet width follows the arc length too";
    KxDrawSheet sheet(params[6], params[7], nullptr, kSheetDrawing, QStringLiteral("L"));
    sheet.SetLayers(KxCoreServices::Get().GetLayers());
    sheet.Start(params, 1, 0, 1);
    ASSERT_EQ(line->DrawProfile(sheet, reference), 1);
    // One row is enough here: it holds the station as text and its place on the sheet, x = 0.1
    // (31.416 + 75) = 10.64, so both must follow the arc length.
    EXPECT_TRUE(ProfileElements(sheet).contains(QStringLiteral("STATION 31.416 %1 2.00 90 22")
                                                    .arg(0.1 * (10.0 * M_PI + 75.0), 0, 'f', 2)));
}
} // namespace
