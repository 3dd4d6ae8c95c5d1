// The sample plan of the profile layout dialogs: the sample profiles of each band and plan type, their reuse when
// fewer bands are drawn, the layout block of the temporary plan, and the alignment with its road surface only when
// the alignment bands are drawn.

#include "profile_plans/KxDtmLayoutSample.h"

#include "api/KxProfParam.h"
#include "api/KxProfile.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawDesc.h"
#include "profile_plans/KxDtmProfileSet.h"
#include "sheet/KxDrawSheet.h"
#include "surface/KxSurface.h"

#include <gtest/gtest.h>

#include <memory>

namespace kxdtmlayoutsampletest
{
/// A request over a fresh standard layout as the layout dialog makes it.
struct Sample
{
    Sample()
    {
        layout.PrepareParams(0, 0, 0);
        layout.PrepareHorizonParams(1, 0, 0);
        layout.PrepareAxisParams(0, 0, 0);
    }
    // The request only points at this object's layout, so it must not outlive the Sample. MakePlan
    // also writes into that layout: the tests read the alignment flag and the plan type back from
    // it after the call.
    KxProfileLayoutSample::Request Request(unsigned planType, int bands, int showAxis = 0)
    {
        KxProfileLayoutSample::Request request;
        request.layout = &layout;
        request.planType = planType;
        request.bands = bands;
        request.showAxis = showAxis;
        request.reset = 1;
        request.layer = QStringLiteral("LEGENDE");
        return request;
    }
    KxProfParam layout;
    // The plans refer to the profiles kept in here instead of holding copies, so a plan has to go
    // before its Sample. The tests get this by declaring the plan after it.
    KxDtmLayoutSample sample;
};

const PTPROF& Point(const KxProfile& profile, std::int64_t index)
{
    return profile.GetPoint(index);
}
} // namespace kxdtmlayoutsampletest

using namespace kxdtmlayoutsampletest;

TEST(KxDtmLayoutSampleTest, TheThirdLongSectionProfileStartsAtStation1108AndElevation251)
{
    KxAxis* axis = nullptr;
    // The first argument is the band number counted from 1, the second the plan type. Band 3 of
    // type 2 gives the label "HZ 3" and the start station 1108.
    const std::unique_ptr<KxProfile> profile = KxDtmLayoutSample::CreateTestProfile(3, 2, &axis);
    // The alignment comes back as a raw pointer that the caller has to delete. The profile merely
    // refers to it, so it has to stay alive as long as GetAxis is used.
    const std::unique_ptr<KxAxis> owned(axis);
    ASSERT_EQ(profile->GetPointCount(), 8);
    EXPECT_EQ(profile->GetType(), 2u);
    EXPECT_NEAR(Point(*profile, 0).station, 1108.0, 1e-9);
    EXPECT_NEAR(Point(*profile, 0).elevation, 251.0, 1e-9);
    EXPECT_EQ(Point(*profile, 0).name.trimmed(), QStringLiteral("1.01"));
    // The last of the eight points is at 1541, so this profile runs over 433 m and stays inside
    // the station range 1100 to 1560 that the layout block gives for long sections.
    EXPECT_NEAR(Point(*profile, 7).station, 1550.0 - 9.0, 1e-9);
    // The band label is the alignment's name: "HZ 3" for long sections.
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->GetName(), QStringLiteral("HZ 3"));
    EXPECT_EQ(profile->GetAxis(), axis);
}

TEST(KxDtmLayoutSampleTest, TheFourthCrossSectionPointOfBand2LiesAtOffsetMinus625)
{
    KxAxis* axis = nullptr;
    const std::unique_ptr<KxProfile> profile = KxDtmLayoutSample::CreateTestProfile(2, 3, &axis);
    const std::unique_ptr<KxAxis> owned(axis);
    ASSERT_EQ(profile->GetPointCount(), 8);
    // A cross section has one station for the whole profile, and its points differ by offset. In a
    // long section each point has a station of its own.
    EXPECT_NEAR(profile->GetStation(), 1125.0, 1e-9);
    EXPECT_NEAR(Point(*profile, 3).offset, -6.25, 1e-9);
    EXPECT_NEAR(Point(*profile, 3).elevation, 248.0, 1e-9);
    EXPECT_NEAR(Point(*profile, 7).elevation, 251.1, 1e-9);
}

TEST(KxDtmLayoutSampleTest, ALineSectionBandIsLabelledHeight)
{
    KxAxis* axis = nullptr;
    const std::unique_ptr<KxProfile> profile = KxDtmLayoutSample::CreateTestProfile(1, 1, &axis);
    const std::unique_ptr<KxAxis> owned(axis);
    EXPECT_EQ(axis->GetName(), QString::fromUtf8("Höhe"));
    EXPECT_EQ(profile->GetType(), 1u);
}

TEST(KxDtmLayoutSampleTest, TheSampleAlignmentKeepsItsSixElementsAsGiven)
{
    const std::unique_ptr<KxAxis> axis = KxDtmLayoutSample::CreateTestAxis();
    EXPECT_EQ(axis->GetName(), QStringLiteral("TestAxis"));
    EXPECT_EQ(axis->GetHzElementCount(), 6);
    EXPECT_EQ(axis->GetVtElementCount(), 3);
}

TEST(KxDtmLayoutSampleTest, FiveBandsThenTwoKeepFiveSampleProfilesAndDrawTwo)
{
    Sample s;
    KxDtmLayoutSample::LayoutBlock block{};
    std::unique_ptr<KxSurface> surface;
    std::unique_ptr<KxDtmProfileSet> plan = s.sample.MakePlan(s.Request(2, 5), block, surface);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->GetProfileCount(), 5);
    // The second plan is built while the first still exists, as the assignment drops the old one
    // only afterwards. Asking for fewer bands must not discard the profiles already made.
    plan = s.sample.MakePlan(s.Request(2, 2), block, surface);
    EXPECT_EQ(s.sample.GetProfileCount(), 5u);
    EXPECT_EQ(plan->GetProfileCount(), 2);
    // The same address shows that the plan draws the sample's own profile and not a copy of it.
    EXPECT_EQ(plan->GetProfile(1), s.sample.GetProfile(1));
}

TEST(KxDtmLayoutSampleTest, TheBlockAndTheAlignmentFollowTheAlignmentFlag)
{
    Sample s;
    KxDtmLayoutSample::LayoutBlock block{};
    std::unique_ptr<KxSurface> surface;
    // The surface is an output like the block: it is made when the alignment is asked for and set
    // back to null by a later call without it.
    std::unique_ptr<KxDtmProfileSet> plan = s.sample.MakePlan(s.Request(2, 3, 1), block, surface);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(block[0], 1000.0);
    EXPECT_EQ(block[1], 100.0);
    EXPECT_EQ(block[5], 240.0);
    // The station range encloses the sample profiles with some room, for example 1108 to 1541 for
    // the third one.
    EXPECT_EQ(block[10], 1100.0);
    EXPECT_EQ(block[11], 1560.0);
    EXPECT_EQ(block[14], 1.0);
    EXPECT_EQ(block[19], 250.45);
    // Set 2 R51 (the gradient band) is drawn by default.
    EXPECT_EQ(block[15], 1.0);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->GetLlaneCount(), 1);
    EXPECT_EQ(surface->GetRlaneCount(), 1);
    EXPECT_NE(surface->GetSelLlane(), nullptr);
    EXPECT_NE(surface->GetSelRlane(), nullptr);
    EXPECT_EQ(surface->GetAxisName(), s.sample.GetTestAxis()->GetName());
    // Bit 0 of item 0 in set 0 has to follow the flag of the request in both directions, so it is
    // read again after the second plan.
    int options = 0;
    s.layout.GetValue(0, 0, options);
    EXPECT_EQ(options & 1, 1);

    // Block, surface and layout are reused on purpose. The values of the first call must be
    // overwritten, not just left unset, for the flag to read 0 and the surface to be null.
    plan = s.sample.MakePlan(s.Request(2, 3, 0), block, surface);
    EXPECT_EQ(block[14], 0.0);
    EXPECT_EQ(surface, nullptr);
    s.layout.GetValue(0, 0, options);
    EXPECT_EQ(options & 1, 0);
}

TEST(KxDtmLayoutSampleTest, ACrossSectionBlockHasScale100AndNoStationRange)
{
    Sample s;
    KxDtmLayoutSample::LayoutBlock block{};
    std::unique_ptr<KxSurface> surface;
    const std::unique_ptr<KxDtmProfileSet> plan = s.sample.MakePlan(s.Request(3, 1), block, surface);
    EXPECT_EQ(block[0], 100.0);
    EXPECT_EQ(block[10], 0.0);
    EXPECT_EQ(block[11], 0.0);
    EXPECT_EQ(s.layout.GetPlanType(), 3u);
    EXPECT_EQ(plan->GetType(), 3);
}

TEST(KxDtmLayoutSampleTest, TheSampleDrawsOnTheLayoutSheetWithoutMarkingItModified)
{
    Sample s;
    // The sheet keeps a pointer to the draw data, so the data is declared first and destroyed
    // last.
    KxDrawData data{KxCoreServices::Get()};
    KxDrawSheet sheet(50.0, 32.0, &data, kSheetProfileLayout, QStringLiteral("Profil-Layout"));
    // The last two values repeat the width and height given to the sheet's constructor.
    const double params[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 50.0, 32.0};
    sheet.Start(params, 0, 1, 1);
    ASSERT_EQ(s.sample.Draw(&sheet, s.Request(3, 2)), 1);
    EXPECT_NE(sheet.GetElements(), nullptr);
    EXPECT_EQ(sheet.GetModified(), 0);
    // The long section with the alignment bands draws too, on the same sheet.
    ASSERT_EQ(s.sample.Draw(&sheet, s.Request(2, 2, 1)), 1);
    EXPECT_NE(sheet.GetElements(), nullptr);
}

TEST(KxDtmLayoutSampleTest, TheAlignmentRecordsStoredBackDrawTheSameSample)
{
    // The alignment dialog's Cancel stores the records of set 2 taken at its opening back as texts.
    Sample s;
    KxDrawData data{KxCoreServices::Get()};
    KxDrawSheet sheet(50.0, 32.0, &data, kSheetProfileLayout, QStringLiteral("Profil-Layout"));
    const double params[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 50.0, 32.0};
    sheet.Start(params, 0, 1, 1);
    // Walks the linked list of elements to its null end. The sheet is captured by reference, so
    // each call counts what is on it at that moment.
    const auto count = [&sheet] {
        int elements = 0;
        for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext)
            ++elements;
        return elements;
    };
    KxProfileLayoutSample::Request request = s.Request(2, 3, 1);
    ASSERT_EQ(s.sample.Draw(&sheet, request), 1);
    // The count to compare with is taken from a drawing without reset, because the drawing after
    // the restore is made without reset too.
    request.reset = 0;
    ASSERT_EQ(s.sample.Draw(&sheet, request), 1);
    const int before = count();
    QStringList records;
    for (int item = 0; item < KxProfParam::kAxisItems; ++item)
        records.append(s.layout.FormatItem(2, item));
    // Changes one item, so that the restore below has something to put back.
    s.layout.SetValue(2, 6, 0xFFFFFFFFu);
    for (const QString& record : records) {
        // A record has its item number, counted from 1, between the second character and the bar,
        // and its value after the bar. With the bar at index 4 and "12" before it, the value goes
        // to item 11. A record without a bar gives -1 and is skipped, as is one with no digits
        // before it.
        const qsizetype bar = record.indexOf(u'|');
        if (bar < 3) continue;
        s.layout.SetValue(2, record.mid(2, bar - 2).toInt() - 1, record.mid(bar + 1));
    }
    for (int item = 0; item < KxProfParam::kAxisItems; ++item)
        EXPECT_EQ(s.layout.FormatItem(2, item), records[item]);
    ASSERT_EQ(s.sample.Draw(&sheet, request), 1);
    EXPECT_EQ(count(), before);
}
