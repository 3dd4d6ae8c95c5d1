#include "pipecomp/KxPipeSheetOps.h"

#include <algorithm>
#include <iterator>

namespace kxpipesheetops
{
struct NiceStep
{
    double step;
    int decimals;
};

constexpr NiceStep kNiceSteps[] = {{0.1, 1}, {0.2, 1}, {0.25, 2}, {0.5, 1}, {1, 0},   {2, 0},   {2.5, 1},
                                   {5, 0},   {10, 0},  {20, 0},   {25, 0},  {50, 0},  {100, 0}, {200, 0},
                                   {250, 0}, {500, 0}, {1000, 0}};
constexpr double kUnitDivisors[] = {1, 10, 100, 1000, 1000000};
} // namespace kxpipesheetops

double KxPipeSheetOps::GetNiceStep(double value, int unit, int* decimals)
{
    using namespace kxpipesheetops;
    const double divisor = unit >= 0 && unit <= 4 ? kUnitDivisors[unit] : 1;
    const double wanted = 4 * value / divisor;
    const NiceStep* found = std::find_if(std::begin(kNiceSteps), std::end(kNiceSteps),
                                         [wanted](const NiceStep& s) { return s.step >= wanted; });
    if (found == std::end(kNiceSteps)) found = std::end(kNiceSteps) - 1;
    if (decimals) *decimals = found->decimals;
    return found->step;
}
