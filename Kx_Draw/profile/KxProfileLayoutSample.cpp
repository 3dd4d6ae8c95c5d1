// KxProfileLayoutSample: the installed maker of the layout dialogs' sample plan.

#include "api/KxProfileLayoutSample.h"

#include <utility>

namespace kxprofilelayoutsample
{
KxProfileLayoutSample::Maker& InstalledMaker()
{
    static KxProfileLayoutSample::Maker maker;
    return maker;
}
} // namespace kxprofilelayoutsample

KxProfileLayoutSample::Maker KxProfileLayoutSample::SetMaker(Maker maker)
{
    return std::exchange(kxprofilelayoutsample::InstalledMaker(), std::move(maker));
}

std::unique_ptr<KxProfileLayoutSample> KxProfileLayoutSample::Make()
{
    const Maker& maker = kxprofilelayoutsample::InstalledMaker();
    return maker ? maker() : nullptr;
}
