// The geodetic part forgets the positions it computed from the points whenever points move or change their
// validity - by a transformation, an exchange of axes, corrections, removed or set heights, and the undo of each -
// and not when points are only renamed.

#include "KxCoorTestSupport.h"

#include "api/KxGeo.h"
#include "coorbase/KxCoorUndo.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <functional>

namespace kxcoorgeopositionstest
{
class ForgettingGeo : public KxGeo
{
public:
    void InvalidatePos() override { ++forgotten; }
    int forgotten = 0;
};

TEST(KxCoorGeoPositionsTest, MovedOrValidatedPointsAndTheirUndoMakeTheGeodeticPartForget)
{
    const double shift[8] = {10.0, 0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 1.0};
    const std::int64_t first[1] = {0};
    const double correction[1] = {0.25};
    const struct
    {
        const char* name;
        std::function<void(KxCoorBase&, KxFeedback&)> change;
        bool forgets;
    } cases[] = {
        {"transformation", [&](KxCoorBase& b, KxFeedback& f) { b.TransCoords(shift, first, 1, 1, 1, f); }, true},
        {"axes", [&](KxCoorBase& b, KxFeedback& f) { b.ExchangeCoords(0, first, 1, 1, f); }, true},
        {"correction", [&](KxCoorBase& b, KxFeedback&) { b.CorrectValues(2, first, correction, 1, 1, 1); }, true},
        {"no height", [](KxCoorBase& b, KxFeedback&) { b.RemoveElevation(2, 1); }, true},
        {"height", [](KxCoorBase& b, KxFeedback&) { b.SetElevation(2, 12.5, 1); }, true},
        {"names", [](KxCoorBase& b, KxFeedback&) { b.ShiftNames(0, 100, {0}, 0, 1); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KxCoorBase base;
        kxcoortest::AddPoints(base, {{QStringLiteral("1"), 10.0, 20.0, 5.0, 7, {}, {}},
                                     {QStringLiteral("2"), 30.0, 40.0, 6.0, 7, {}, {}}});
        KxRecordingFeedback feedback;
        feedback.SetDefaultAnswer(1);
        base.GetUndo()->SetProjectFeedback(&feedback);
        auto part = std::make_unique<ForgettingGeo>();
        ForgettingGeo* geo = part.get();
        base.SetFacade(KxCoorFacadeKind::Geo, std::move(part));
        c.change(base, feedback);
        EXPECT_EQ(geo->forgotten > 0, c.forgets);
        const int afterChange = geo->forgotten;
        ASSERT_EQ(base.CanUndo(), 1);
        base.Undo();
        EXPECT_EQ(geo->forgotten > afterChange, c.forgets) << "undo";
    }
}
} // namespace kxcoorgeopositionstest
