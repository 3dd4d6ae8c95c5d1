// KxContourFormParams: the eight form parameters of the curved terrain surface from the option sheet's texts - the
// defaults of a fresh installation, the clamping of each slot, texts without a number, the decimal comma.

#include "plangen/KxContourFormParams.h"

#include <gtest/gtest.h>

#include <functional>

namespace kxcontourformparamstest
{
TEST(KxContourFormParams, AFreshInstallationGivesTheDefaultForm)
{
    // The position in this array is the slot number that the cases further down use. The
    // comparison is exact, so Derive has to give the very values of these literals.
    const std::array<double, 8> expected{20.0, 1.0, 0.8, 0.0, 0.00001, 0.002, 0.0, 0.0};
    EXPECT_EQ(KxContourFormParams().Derive(), expected);
}

TEST(KxContourFormParams, EachSlotIsReadAndClampedFromItsText)
{
    const struct
    {
        const char* name;
        // A setter per case, because the fields differ in type: breaklines takes a number, the
        // other fields set here take a text.
        std::function<void(KxContourFormParams&)> set;
        int slot;
        double expected;
    } cases[] = {
        {"PAR1 0", [](KxContourFormParams& p) { p.subTriangles = "0"; }, 0, 1.0},
        {"PAR1 150", [](KxContourFormParams& p) { p.subTriangles = "150"; }, 0, 100.0},
        {"PAR1 no number", [](KxContourFormParams& p) { p.subTriangles = "viele"; }, 0, 1.0},
        {"PAR2 -0.5", [](KxContourFormParams& p) { p.smoothing = "-0.5"; }, 1, 0.0},
        {"PAR2 decimal comma", [](KxContourFormParams& p) { p.smoothing = "0,25"; }, 1, 0.25},
        {"PAR3 2", [](KxContourFormParams& p) { p.curvature = "2"; }, 2, 1.0},
        {"PAR4 0.3", [](KxContourFormParams& p) { p.invisibleWeight = "0.3"; }, 3, 0.3},
        {"PAR6 -1 stays", [](KxContourFormParams& p) { p.minSagitta = "-1"; }, 5, -1.0},
        {"PAR7 on", [](KxContourFormParams& p) { p.breaklines = 1; }, 6, 1.0},
        {"MINLEN -3", [](KxContourFormParams& p) { p.minLength = "-3"; }, 7, 0.0},
        {"MINLEN 12.5", [](KxContourFormParams& p) { p.minLength = "12.5"; }, 7, 12.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New parameters for each case keep the remaining fields at their defaults, so the value
        // seen in the slot comes from that case's setting alone. The text "viele" ends at 1, the
        // lower bound that "0" is raised to as well, and not at the default 20.
        KxContourFormParams params;
        c.set(params);
        const std::array<double, 8> derived = params.Derive();
        EXPECT_DOUBLE_EQ(derived[static_cast<std::size_t>(c.slot)], c.expected);
        EXPECT_DOUBLE_EQ(derived[4], KxContourFormParams::kMinPointDistance) << "slot 4 is fixed";
    }
}
} // namespace kxcontourformparamstest
