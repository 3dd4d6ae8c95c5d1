#pragma once
// KxDesignStation: one station of a planned network as the design wizard hands it over - the station point and
// the targets it will observe, each with the standard errors the observations are planned with.
//
// A standard error plans its observation when it exceeds the tolerance of its quantity (a tenth of it) at the
// precision level of the services handed in, the standard level without them: distances for D and E, angles for R,
// K and V, height differences for L and H, GNSS vectors for the three baseline components (Tolerance). The builder
// of the planned network reads the same slots.

#include <array>
#include <cstdint>
#include <vector>

class KxCoreServices;
class KxProject;
class KxReports;

struct KxDesignTarget
{
    /// The planned observation kinds, in the order of the standard errors.
    enum Planned : int
    {
        kSlopeDistance = 0, ///< m
        kDistance = 1,      ///< horizontal distance, m
        kDirection = 2,     ///< gon
        kBearing = 3,       ///< gyro azimuth, gon
        kLevelled = 4,      ///< levelled height difference, m
        kHeight = 5,        ///< other height difference, m
        kZenith = 6,        ///< gon
        kBaselineX = 7,     ///< GNSS components, m
        kBaselineY = 8,
        kBaselineZ = 9,
    };
    /// A standard error above this plans the observation.
    static constexpr double kPlanned = 1e-6;

    std::int64_t point = -1; ///< point-store index
    int group = 0;           ///< observation group 0 to 9
    std::array<double, 10> sigmas{};

    bool Plans(Planned kind) const { return sigmas[kind] > kPlanned; }

    /// The core application's quantity class of the slot (2 distances, 3 angles, 4 height differences, 5 GNSS).
    static unsigned Quantity(Planned kind);
    /// The tolerance above which the slot is planned: a tenth of the quantity's tolerance at the services' precision
    /// level (null: the standard level).
    static double Tolerance(Planned kind, KxCoreServices* services);
    /// The slot's standard error exceeds its tolerance.
    bool IsPlanned(Planned kind, KxCoreServices* services) const { return sigmas[kind] > Tolerance(kind, services); }
};

struct KxDesignStation
{
    std::int64_t point = -1; ///< point-store index
    std::vector<KxDesignTarget> targets;

    std::int64_t GetCount() const { return static_cast<std::int64_t>(targets.size()); }
    /// Same station point, same number of targets and each pair equal (IsEqualTarget).
    bool IsEqual(const KxDesignStation& other, KxCoreServices* services) const;
    /// Same target point and group, each standard error within the tolerance of its quantity.
    static bool IsEqualTarget(const KxDesignTarget& a, const KxDesignTarget& b, KxCoreServices* services);
    /// The record names a target in a group of at most 9 and plans one of E, R, K, L, H, D, V or all three GNSS
    /// components.
    static bool IsPlanned(const KxDesignTarget& target, KxCoreServices* services);
    /// Puts the standard error of an observation of `kind` (KxNetObs kinds 2 to 8; 9 takes the three components of
    /// sigma) to `target` in `group` into the first target record of that point and group whose slot is not yet
    /// planned; a new record is appended when there is none.
    void AddObservation(int kind, std::int64_t target, int group, const double sigma[3], KxCoreServices* services);
    /// The list of the station (template "Network.CreatePlan2", continuing the list that is open): one row per
    /// target with the values from the coordinates and the planned standard errors, at the decimals of the services'
    /// precision level. False when the template cannot be loaded.
    bool ListPlan(KxReports& reports, KxProject& project, KxCoreServices& services) const;
};

/// A control record the planned network takes over: point-store index, component (1 easting, 2 northing, 3 height)
/// and standard error as a whole number of micrometres.
struct KxPlanControl
{
    std::int64_t point = -1;
    std::int64_t component = 0;
    std::int64_t micrometres = 0;
};
