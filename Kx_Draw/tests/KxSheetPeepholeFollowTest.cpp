// The viewports that show a sheet of a document follow the sheet's moves: elements moved or scaled with the
// viewport flag, and the sheet's area fitted to its elements; without the flag they stay.

#include "document/KxDrawDoc.h"

#include "drawing/KxPeephole.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"

#include "KxDrawSheetTestSupport.h"
#include "app/KxCoreServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kxsheetpeepholefollow
{
/// The frame position of the plan point (x, y) of the shown sheet.
std::pair<double, double> FollowFrameOf(const KxPeephole& peephole, double x, double y)
{
    std::pair<double, double> at;
    peephole.PlanToFrame(x, y, &at.first, &at.second);
    return at;
}

TEST(KxSheetPeepholeFollowTest, ViewportsFollowMovesScalesAndAreaFits)
{
    struct Case
    {
        const char* what;
        std::function<void(KxDrawSheet&)> change;
        double dx; // where the plan point (7, 4) of the shown sheet went
        double dy;
    };
    const auto elements = [](KxDrawSheet& sheet) {
        std::vector<tagDRAWDESC*> list;
        for (tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext)
            list.push_back(e);
        return list;
    };
    const Case cases[] = {
        {"moved with the flag",
         [&](KxDrawSheet& s) {
             auto list = elements(s);
             s.MoveElements(list.data(), static_cast<std::int64_t>(list.size()), 10.0, 5.0, 0.0, 0, 1, 0);
         },
         10.0, 5.0},
        {"moved without the flag",
         [&](KxDrawSheet& s) {
             auto list = elements(s);
             s.MoveElements(list.data(), static_cast<std::int64_t>(list.size()), 10.0, 5.0, 0.0, 0, 0, 0);
         },
         0.0, 0.0},
        {"scaled twice about (3, 1) with the flag",
         [&](KxDrawSheet& s) {
             std::vector<std::int64_t> pairs;
             for (tagDRAWDESC* e : elements(s))
                 pairs.insert(pairs.end(), {reinterpret_cast<std::int64_t>(e), 0});
             s.ScaleElements(pairs.data(), static_cast<std::int64_t>(pairs.size()), 2.0, 2.0, 1.0, 3.0, 1.0, 0,
                             0.0, 0, 0, 1);
         },
         -3.0, -1.0},
        {"area fitted to the elements from (1, 1)",
         [](KxDrawSheet& s) {
             KxRect area(1.0, 11.0, 21.0, 1.0);
             KxRecordingFeedback feedback;
             ASSERT_EQ(s.FitEntireArea(area, 0, 0, feedback), 1);
         },
         -1.0, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KxDrawDoc doc{KxCoreServices::Get()};
        const double params[8] = {1000.0, 2000.0, 0.2, 0.0, 0.0, 0.2, 42.0, 29.7};
        for (const char* name : {"Rahmen", "Detail"}) {
            KxDrawSheet* sheet = doc.StartSheet(params, 1, kSheetDrawing, QString::fromLatin1(name), -1);
            sheet->AddToLine(1.0, 1.0, 0);
            sheet->AddToLine(5.0, 1.0, 1);
            doc.EndSheet();
        }
        KxDrawSheet* frame = doc.GetSheet(0);
        KxDrawSheet* detail = doc.GetSheet(1);
        const int index = frame->AddPeephole(detail, kxsheettest::SquareBorder(0.0, 0.0, 5.0), 1, 3.0, 2.0, 30.0);
        const KxPeephole* peephole = frame->GetPeephole(index);
        const auto before = FollowFrameOf(*peephole, 7.0, 4.0);
        c.change(*detail);
        const auto after = FollowFrameOf(*peephole, 7.0 + c.dx, 4.0 + c.dy);
        EXPECT_NEAR(after.first, before.first, 1e-9);
        EXPECT_NEAR(after.second, before.second, 1e-9);
    }
}

} // namespace kxsheetpeepholefollow
