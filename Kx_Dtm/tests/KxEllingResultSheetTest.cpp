// KxEllingResultSheet: the overview sheet of an Elling run - the heading, one row per position from b = 18.7 down
// in steps of 2 cm, nine rows a sheet and the tenth on a second sheet with its own heading; the symbols of both
// kinds.
#include "KxProfilePlanFixture.h"

#include "api/KxProfile.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/KxEllPosition.h"
#include "profile_plans/KxEllingResultSheet.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <memory>

namespace kxellingresultsheettest
{
using kxprofileplantest::Point;

/// The texts of the store with their reference points.
std::vector<std::pair<QString, KxPoint>> Texts(const KxDrawBase& sheet)
{
    // The elements form a linked list through pNext, and the texts come out in list order. The
    // tests rely on that order when they pick a heading by its index or the last volume with
    // back().
    std::vector<std::pair<QString, KxPoint>> texts;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext)
        if (e->nType == kDrawText)
            texts.emplace_back(QString::fromUtf16(KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots)),
                               KxPoint(KxDrawDesc::Slots(e)[0], KxDrawDesc::Slots(e)[1]));
    return texts;
}

int Count(const KxDrawBase& sheet, int type)
{
    int count = 0;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) count += e->nType == type ? 1 : 0;
    return count;
}

// Ten computed positions are drawn through callbacks that supply and close the sheets, which shows
// where the page breaks and that the heading is repeated.
TEST(KxEllingResultSheetTest, NinePositionsFillASheetAndTheTenthStartsAnother)
{
    kxprofileplantest::Projects projects(1);
    KxRecordingFeedback feedback;
    std::vector<std::unique_ptr<KxEllPosition>> owned;
    std::vector<KxEllPosition*> positions;
    for (int p = 1; p <= 10; ++p) {
        // Padded to two digits, so the codes run from EP01 to EP10 and match the position numbers
        // p.
        const QByteArray code = QStringLiteral("EP%1").arg(p, 2, 10, QLatin1Char('0')).toLatin1();
        const double width = p;
        for (double s : {0.0, 10.0})
            projects.AddProfile(0, KxProfile::kCrossSection, s + 0.5 * p,
                                {{"A", 0, s, 0, code.constData()}, {"B", width, s, 0, code.constData()},
                                 {"C", width, s, -1, code.constData()}, {"D", 1e-6, s, 0, code.constData()}});
        owned.push_back(std::make_unique<KxEllPosition>(&projects.Profiles(0), QStringLiteral("A"), QString(), p, 0,
                                                        feedback, KxCoreServices::Get().GetObjectTypes()));
        // Computed before drawing, because the rows show the volume the position holds. Without an
        // axis there is no curve to allow for.
        ASSERT_EQ(owned.back()->Compute(nullptr, nullptr, 0, 0, 1, nullptr, nullptr, nullptr), 1);
        positions.push_back(owned.back().get());
    }
    std::vector<std::unique_ptr<KxDrawBase>> sheets;
    int ended = 0;
    const int drawn = KxEllingResultSheet::Draw(
        0, QStringLiteral("Los 1"), positions,
        [&]() {
            // The vector owns the sheets. Its growth moves the unique_ptrs but not the sheets, so
            // a pointer handed out earlier stays valid.
            sheets.push_back(std::make_unique<KxDrawBase>());
            return sheets.back().get();
        },
        [&]() { ++ended; });
    ASSERT_EQ(drawn, 2);
    // The closing callback runs once per sheet, also for the last one, which is not full.
    EXPECT_EQ(ended, 2);
    // Each volume row draws one area symbol, so counting areas counts rows.
    EXPECT_EQ(Count(*sheets[0], kDrawArea), 9);
    EXPECT_EQ(Count(*sheets[1], kDrawArea), 1);
    for (const auto& sheet : sheets) {
        const auto texts = Texts(*sheet);
        ASSERT_GE(texts.size(), 9u);
        EXPECT_EQ(texts[0].first, QStringLiteral("Mengenermittlung"));
        EXPECT_NEAR(texts[0].second.y, 25.2, 1e-12);
        EXPECT_EQ(texts[1].first, QStringLiteral("nach Elling"));
        EXPECT_EQ(texts[2].first, QStringLiteral("gemäß REB-VB 21.003"));
        EXPECT_EQ(texts[3].first, QStringLiteral("Los 1"));
        EXPECT_EQ(texts[8].first, QStringLiteral("Volumen"));
        EXPECT_NEAR(texts[8].second.x, 16.0, 1e-12);
    }
    // the tenth row at the top of the second sheet: its code at (9, 18.7 - 0.9), its volume 10 m² x 10 m
    const auto second = Texts(*sheets[1]);
    bool found = false;
    for (const auto& [text, at] : second) {
        if (text != QStringLiteral("EP10")) continue;
        found = true;
        EXPECT_NEAR(at.x, 9.0, 1e-12);
        EXPECT_NEAR(at.y, 17.8, 1e-12);
    }
    EXPECT_TRUE(found);
    // The triangle of EP10 has an area of 10 * 1 / 2 = 5; over a length of 10 that makes 50.000,
    // the last text of the row.
    EXPECT_EQ(second.back().first, QStringLiteral("50.000"));
    const auto first = Texts(*sheets[0]);
    // Eight steps of 2 below 18.7 put the ninth row at 2.7, and its texts 0.9 lower at 1.8.
    EXPECT_NEAR(first.back().second.y, 18.7 - 16.0 - 0.9, 1e-12) << "the ninth row at b = 2.7";
}

// The line from (0, 0) to (3, 4) is 5 long, so two such sections 10 apart give a surface of 50. No
// area element may appear, as the symbol of this kind consists of lines.
TEST(KxEllingResultSheetTest, SurfacesDrawAZigzagAndTheirHeads)
{
    kxprofileplantest::Projects projects(1);
    KxRecordingFeedback feedback;
    for (double s : {0.0, 10.0})
        projects.AddProfile(0, KxProfile::kCrossSection, s, {{"A", 0, s, 0, "EP01"}, {"B", 3, s, 4, "EP01"}});
    KxEllPosition position(&projects.Profiles(0), QStringLiteral("A"), QString(), 1, 1, feedback,
                           KxCoreServices::Get().GetObjectTypes());
    ASSERT_EQ(position.Compute(nullptr, nullptr, 0, 0, 1, nullptr, nullptr, nullptr), 1);
    EXPECT_NEAR(position.GetSurface(), 50.0, 1e-9);
    KxDrawBase sheet;
    // Heading and row are drawn directly, without the callbacks of Draw; the 1 selects the surface
    // texts, and 18.7 is the height of the first row.
    KxEllingResultSheet::DrawHeader(sheet, 1, QStringLiteral("Los 2"));
    KxEllingResultSheet::DrawRow(sheet, 1, position, 18.7);
    const auto texts = Texts(sheet);
    EXPECT_EQ(texts[0].first, QStringLiteral("Oberflächenermittlung"));
    EXPECT_EQ(texts[8].first, QStringLiteral("Oberfläche"));
    EXPECT_EQ(texts.back().first, QStringLiteral("50.000"));
    EXPECT_EQ(Count(sheet, kDrawArea), 0);
}
} // namespace kxellingresultsheettest
