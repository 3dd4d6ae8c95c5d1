// KxDesignStation: comparing and filling the planned targets of a station, and its list of the plan.

#include "network/KxDesignStation.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxdesignstation
{
/// One point of the store as the list reads it.
struct ListPoint
{
    QString name;
    QString code;
    double at[3] = {0, 0, 0};
    std::uint32_t validity = 0;

    // Bits 1 and 2 must both be set: validity 7 gives position and height, 3 position only, 4
    // height only, and 1 neither.
    bool HasPosition() const { return (validity & 3) == 3; }
    bool HasHeight() const { return (validity & 4) != 0; }
};

ListPoint ReadPoint(KxPointArray& points, std::int64_t index)
{
    ListPoint p;
    // Room for 16 characters and the terminating zero that fromUtf16 needs to find the end.
    char16_t name[17] = {};
    tag_OBJINFO info{};
    points.GetPoint(index, name, &p.validity, &p.at[0], &p.at[1], &p.at[2], &info);
    p.name = QString::fromUtf16(name);
    p.code = KxObjectTypes::CodeFromObjInfo(info);
    return p;
}

QString Number(double value, int decimals)
{
    return FormatDouble(value, decimals);
}

QString Sigma(double value)
{
    // Fixed at eight decimals, independent of the precision level, because standard errors are
    // small: 0.0004 would read as zero with three.
    return FormatDouble(value, 8);
}

QString Marker(bool planned)
{
    return planned ? QStringLiteral("<===") : QString();
}

/// The keys of one row: the values where both points carry the coordinates they need.
void SetRow(KxReports& reports, const ListPoint& s, const ListPoint& t, const KxDesignTarget& target,
            const KxDatum* datum, KxCoreServices& services)
{
    const int distance = services.GetDecimals(2);
    const int angle = services.GetDecimals(3);
    // Computed even where a coordinate is missing; the flags plan, height and spatial below decide
    // whether a result reaches the list. For dE = 3, dN = 4, dH = 12 the horizontal distance is 5
    // and the slope distance 13.
    const double dE = t.at[0] - s.at[0], dN = t.at[1] - s.at[1], dH = t.at[2] - s.at[2];
    const double hd = std::sqrt(dE * dE + dN * dN);
    const bool plan = s.HasPosition() && t.HasPosition();
    const bool height = s.HasHeight() && t.HasHeight();
    const bool spatial = plan && height;
    const auto& sigma = target.sigmas;
    // A key whose condition fails still gets an empty text, so each target supplies a value for
    // every column.
    auto set = [&reports](const char* key, bool when, const QString& text) {
        reports.SetListValue(QString::fromLatin1(key), when ? text : QString());
    };
    reports.SetListValue(QStringLiteral("$NAME2"), t.name);
    reports.SetListValue(QStringLiteral("$CODE2"), t.code);
    // Easting goes first, so the angle counts from north and not from the east axis. Direction and
    // gyro azimuth both show this value and differ only in their standard errors.
    const double azimuth = ArcTan(dE, dN, 2, 1);
    set("DIST", plan, Number(hd, distance));
    set("DISIG", plan, Sigma(sigma[KxDesignTarget::kDistance]));
    set("AZIM", plan, Number(azimuth, angle));
    set("AZSIG", plan, Sigma(sigma[KxDesignTarget::kDirection]));
    set("GYRO", plan, Number(azimuth, angle));
    set("GYSIG", plan, Sigma(sigma[KxDesignTarget::kBearing]));
    set("RISE", height, Number(dH, distance));
    // Levelled and other height differences share one column. If both are planned, the standard
    // error of the levelled one is shown.
    const bool levelled = target.IsPlanned(KxDesignTarget::kLevelled, &services);
    set("DHSIG", height, Sigma(sigma[levelled ? KxDesignTarget::kLevelled : KxDesignTarget::kHeight]));
    set("ZENI", spatial, Number(ArcTan(hd, dH, 2, 1), angle));
    set("ZASIG", spatial, Sigma(sigma[KxDesignTarget::kZenith]));
    set("SLOPE", spatial, Number(std::sqrt(hd * hd + dH * dH), distance));
    set("SDSIG", spatial, Sigma(sigma[KxDesignTarget::kSlopeDistance]));
    double from[3] = {0, 0, 0}, to[3] = {0, 0, 0};
    // The order of the tests matters: the datum may be null, and the conversion needs all three
    // coordinates of both points. If either conversion fails, the baseline columns stay empty.
    const bool gnss = spatial && datum && datum->IsValid(1) &&
                      datum->TerrestrialToWgs(s.at[0], s.at[1], s.at[2], from, 0) &&
                      datum->TerrestrialToWgs(t.at[0], t.at[1], t.at[2], to, 0);
    const int decimals = services.GetDecimals(5);
    const char* keys[3] = {"DX", "DY", "DZ"};
    const char* sigmaKeys[3] = {"DXSIG", "DYSIG", "DZSIG"};
    // Relies on the three baseline slots being consecutive and in the order of the keys: i = 1
    // pairs DY with slot 8.
    for (int i = 0; i < 3; ++i) {
        set(keys[i], gnss, Number(to[i] - from[i], decimals));
        set(sigmaKeys[i], gnss, Sigma(sigma[static_cast<std::size_t>(KxDesignTarget::kBaselineX + i)]));
    }
    // The markers depend on the standard errors alone, so a planned observation is marked even
    // when missing coordinates leave its value empty.
    reports.SetListValue(QStringLiteral("$DIST"), Marker(target.IsPlanned(KxDesignTarget::kDistance, &services)));
    reports.SetListValue(QStringLiteral("$AZIM"), Marker(target.IsPlanned(KxDesignTarget::kDirection, &services)));
    reports.SetListValue(QStringLiteral("$GYRO"), Marker(target.IsPlanned(KxDesignTarget::kBearing, &services)));
    reports.SetListValue(QStringLiteral("$RISE"),
                         Marker(levelled || target.IsPlanned(KxDesignTarget::kHeight, &services)));
    reports.SetListValue(QStringLiteral("$ZENI"), Marker(target.IsPlanned(KxDesignTarget::kZenith, &services)));
    reports.SetListValue(QStringLiteral("$SLOPE"), Marker(target.IsPlanned(KxDesignTarget::kSlopeDistance, &services)));
    // A baseline is marked only when all three components are planned, the same condition as in
    // IsPlanned.
    reports.SetListValue(QStringLiteral("$GPS"), Marker(target.IsPlanned(KxDesignTarget::kBaselineX, &services) &&
                                                        target.IsPlanned(KxDesignTarget::kBaselineY, &services) &&
                                                        target.IsPlanned(KxDesignTarget::kBaselineZ, &services)));
}
} // namespace kxdesignstation

unsigned KxDesignTarget::Quantity(Planned kind)
{
    switch (kind) {
    case kSlopeDistance:
    case kDistance:
        return 2;
    case kDirection:
    case kBearing:
    case kZenith:
        return 3;
    case kLevelled:
    case kHeight:
        return 4;
    // The three baseline components.
    default:
        return 5;
    }
}

double KxDesignTarget::Tolerance(Planned kind, KxCoreServices* services)
{
    if (!services) return KxCoreServices::ToleranceAt(0, Quantity(kind), 1);
    return services->GetTolerance(Quantity(kind), 1);
}

bool KxDesignStation::IsEqualTarget(const KxDesignTarget& a, const KxDesignTarget& b, KxCoreServices* services)
{
    if (a.point != b.point || a.group != b.group) return false;
    for (std::size_t i = 0; i < a.sigmas.size(); ++i) {
        const auto kind = static_cast<KxDesignTarget::Planned>(i);
        // A difference of exactly the tolerance still counts as equal. Equality here is not
        // transitive: with tolerance t, 0 equals 0.8t and 0.8t equals 1.6t, but 0 does not equal
        // 1.6t. Likewise 0.9t equals 1.1t although only the second plans an observation.
        if (std::abs(a.sigmas[i] - b.sigmas[i]) > KxDesignTarget::Tolerance(kind, services)) return false;
    }
    return true;
}

bool KxDesignStation::IsEqual(const KxDesignStation& other, KxCoreServices* services) const
{
    // The equal count makes the index into other.targets valid below. Targets are compared pair by
    // pair, so the same targets in another order make the stations unequal.
    if (point != other.point || targets.size() != other.targets.size()) return false;
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (!IsEqualTarget(targets[i], other.targets[i], services)) return false;
    return true;
}

bool KxDesignStation::IsPlanned(const KxDesignTarget& target, KxCoreServices* services)
{
    if (target.point < 0 || target.group > 9) return false;
    // Runs over slots 0 to 6, where a single one is enough; this needs the enum values to stay
    // consecutive.
    for (int kind = KxDesignTarget::kSlopeDistance; kind <= KxDesignTarget::kZenith; ++kind)
        if (target.IsPlanned(static_cast<KxDesignTarget::Planned>(kind), services)) return true;
    // A baseline needs all its components: with X and Y planned and Z at zero the result is false.
    return target.IsPlanned(KxDesignTarget::kBaselineX, services) &&
           target.IsPlanned(KxDesignTarget::kBaselineY, services) &&
           target.IsPlanned(KxDesignTarget::kBaselineZ, services);
}

void KxDesignStation::AddObservation(int kind, std::int64_t target, int group, const double sigma[3],
                                     KxCoreServices* services)
{
    // Indexed by kind - 2: kind 2 gives slot 0, kind 9 gives slot 7, the first baseline component.
    static constexpr KxDesignTarget::Planned kSlots[] = {KxDesignTarget::kSlopeDistance, KxDesignTarget::kDistance,
                                                         KxDesignTarget::kDirection,     KxDesignTarget::kBearing,
                                                         KxDesignTarget::kLevelled,      KxDesignTarget::kHeight,
                                                         KxDesignTarget::kZenith,        KxDesignTarget::kBaselineX};
    // Other kinds, such as the control coordinates of kind 1, are dropped without notice; the test
    // also keeps the table index in range.
    if (kind < 2 || kind > 9) return;
    const KxDesignTarget::Planned slot = kSlots[kind - 2];
    KxDesignTarget* record = nullptr;
    for (KxDesignTarget& t : targets) {
        // A repeated observation opens a second record. Two directions to the same point and group
        // fill slot 2 of two records, while a distance added afterwards goes into the first, where
        // its slot is still free. A value not above the tolerance leaves its slot unplanned, so
        // the next one of that kind overwrites it.
        if (t.point == target && t.group == group && !t.IsPlanned(slot, services)) {
            record = &t;
            break;
        }
    }
    if (!record) {
        // Appending may move the whole vector, so the pointer is taken from the new element and
        // earlier references into targets must not be used afterwards.
        record = &targets.emplace_back();
        record->point = target;
        record->group = group;
    }
    // The array parameter is only a pointer: the caller must supply three values for kind 9, while
    // one is enough for the others. Slots 7 to 9 are then filled, the last being the end of
    // sigmas.
    const int components = kind == 9 ? 3 : 1;
    for (int i = 0; i < components; ++i)
        record->sigmas[static_cast<std::size_t>(slot + i)] = sigma[i];
}

bool KxDesignStation::ListPlan(KxReports& reports, KxProject& project, KxCoreServices& services) const
{
    // Tested first, so that a missing template returns before any value is set or any point is
    // read.
    if (!reports.LoadTemplate(QStringLiteral("Network.CreatePlan2"), 0)) return false;
    // The project must have a point array; it is dereferenced without a test.
    KxPointArray& points = *project.GetPointArray();
    const kxdesignstation::ListPoint station = kxdesignstation::ReadPoint(points, point);
    // The station's name and code are set once, ahead of the targets' values.
    reports.SetListValue(QStringLiteral("$NAME1"), station.name);
    reports.SetListValue(QStringLiteral("$CODE1"), station.code);
    for (const KxDesignTarget& target : targets)
        kxdesignstation::SetRow(reports, station, kxdesignstation::ReadPoint(points, target.point), target,
                                project.GetDatum(), services);
    // Called once after the loop has handed over the values of all targets; a station without
    // targets still reaches it, with just its name and code set.
    reports.OutputList(1);
    return true;
}
