// The profile side of the changes of alignments: the profile collection installs how its profiles and pavement books
// follow a renamed, reversed, restationed or split alignment (KxAxisFollowing) when the library registers.

#include "axis/KxAxisChanges.h"
#include "axis/KxAxisFormats.h"
#include "platform/KxResourceRegistry.h"
#include "profile/KxProfilesFacade.h"

namespace kxprofaxisfollowing
{
// Gives null for a collection of another class; the functions below then do nothing, and the query
// answers false.
KxProfilesFacade* Facade(KxProfiles& profiles)
{
    return dynamic_cast<KxProfilesFacade*>(&profiles);
}

// The functions are matched to the members of KxAxisFollowing by position, so their order must
// follow that type's declaration. They capture nothing and hold no state: the collection to act on
// arrives with each call.
const KxAxisFollowing kFollowing{
    [](KxProfiles& profiles, const QString& oldName, const QString& newName) {
        if (KxProfilesFacade* facade = Facade(profiles)) facade->RenameAxis(oldName, newName);
    },
    [](KxProfiles& profiles) {
        if (KxProfilesFacade* facade = Facade(profiles)) facade->Invalidate();
    },
    [](KxProfiles& profiles, const KxAxis* axis, int undo) {
        if (KxProfilesFacade* facade = Facade(profiles)) facade->Reverse(axis, undo);
    },
    [](KxProfiles& profiles, const KxAxis* axis, double shift, int undo) {
        if (KxProfilesFacade* facade = Facade(profiles)) facade->ShiftStations(axis, shift, undo);
    },
    [](const KxProfiles& profiles, const KxAxis* axis) {
        // Casts by itself because the collection is const here and Facade takes a non-const
        // reference.
        const auto* facade = dynamic_cast<const KxProfilesFacade*>(&profiles);
        // One use is enough: as the axis of a profile, asked for with 0 and with 1, or as the axis
        // of a surface.
        return facade && (facade->IsProfAxis(axis, 0) || facade->IsProfAxis(axis, 1) || facade->IsSurfaceAxis(axis));
    },
    [](KxProfiles& profiles, const KxAxis* first, const KxAxis* second, double gapStation, double newStation) {
        if (KxProfilesFacade* facade = Facade(profiles))
            facade->SplitSurfaceAtStationGap(first, second, gapStation, newStation);
    },
    [](KxProfiles& profiles, const QString& name, const std::vector<double>& starts, const std::vector<double>& ends,
       const std::vector<double>& startValues, const std::vector<double>& endValues, const std::vector<int>& sides,
       unsigned mode, double width) {
        if (KxProfilesFacade* facade = Facade(profiles))
            facade->AddSurfaceFromSuperElevations(name, starts, ends, startValues, endValues, sides, mode, width);
    },
};
} // namespace kxprofaxisfollowing

KXW_REGISTER_RESOURCES(KxProfAxisFollowing)
{
    // The macro supplies r, but there is no resource to add; the registration merely provides the
    // moment to install the functions. The cast keeps the unused parameter from raising a warning.
    static_cast<void>(r);
    // The address of a namespace constant is passed, so it stays valid after this call.
    KxAxisChanges::SetFollowing(&kxprofaxisfollowing::kFollowing);
}
