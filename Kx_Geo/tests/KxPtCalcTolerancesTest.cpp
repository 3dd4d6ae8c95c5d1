// The precision tolerances of the point computations: half a unit of the last decimal of each quantity, the
// standard level's (4 decimals for positions and distances, 5 for heights and directions) whatever level the
// running program is at, and the level of the services they are taken from.

#include "app/KxCoreServices.h"
#include "ptcalc/KxPtCalcTolerances.h"

#include <gtest/gtest.h>

namespace kxptcalctolerancestest
{
TEST(KxPtCalcTolerances, TheStandardLevelHoldsWhateverLevelTheProgramRunsAt)
{
    KxCoreServices& process = KxCoreServices::Get();
    const int previous = process.GetPrecision();
    process.SetPrecision(1);
    const KxPtCalcTolerances standard = KxPtCalcTolerances::Standard();
    const KxPtCalcTolerances laboratory = KxPtCalcTolerances::Of(process);
    process.SetPrecision(previous);
    struct Case
    {
        const char* what;
        double standard;
        double laboratory;
        double KxPtCalcTolerances::*field;
    } const cases[] = {{"positions", 0.5e-4, 0.5e-6, &KxPtCalcTolerances::position},
                       {"heights", 0.5e-5, 0.5e-6, &KxPtCalcTolerances::height},
                       {"distances", 0.5e-4, 0.5e-6, &KxPtCalcTolerances::distance},
                       {"directions", 0.5e-5, 0.5e-6, &KxPtCalcTolerances::direction}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(standard.*c.field, c.standard) << c.what;
        EXPECT_DOUBLE_EQ(laboratory.*c.field, c.laboratory) << c.what;
    }
}
} // namespace kxptcalctolerancestest
