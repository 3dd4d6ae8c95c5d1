// KxDatum: the object: its reference system, the parameters by projection code, comparison, validity and the
// descriptive texts.

#include "api/KxDatum.h"

#include "datum/KxDatumEllipsoids.h"
#include "datum/KxDatumKrueger.h"
#include "app/KxCoreServices.h"
#include "datum/KxDatumTexts.h"
#include "api/KxProject.h"
#include "platform/KxFormat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr double kObjDegree = std::numbers::pi / 180.0;
constexpr double kObjArcSecond = kObjDegree / 3600.0;
/// The validity bit of a point height.
constexpr std::uint32_t kObjHeight = 4;

/// The value brought into 0..360, the nearest to 180 in steps of 360.
double ObjNormalise360(double value)
{
    // Dividing the distance from 180 by 360 counts the full turns to take off: -183 gives
    // -363/360, rounded to -1, and so 177. Halves round away from zero, so 0 comes out as 360 and
    // 360 as 0.
    return value - 360.0 * std::round((value - 180.0) / 360.0);
}

/// A Lambert cone exists for the standard parallels (degrees): none lies at a pole and they do not mirror each other
/// about the equator (as both at 0 do), else the cone constant is undefined. The limits are PROJ's.
bool ObjHasCone(double first, double second)
{
    constexpr double kLimit = 1e-10; // radians
    // The parallels 49 and -49 cancel in the sum and are refused, and 90 fails the pole limit. A
    // cone with one parallel passes it twice, so the sum test then refuses just the equator.
    const double a = first * kObjDegree, b = second * kObjDegree;
    return std::fabs(a + b) >= kLimit && std::fabs(a) < std::numbers::pi / 2.0 - kLimit &&
           std::fabs(b) < std::numbers::pi / 2.0 - kLimit;
}

// One absolute tolerance of 1e-6 serves degrees, metres and scale factors alike; the first entry
// beyond it decides.
bool ObjDiffers(const double* a, const double* b, int count)
{
    for (int i = 0; i < count; ++i)
        if (std::fabs(a[i] - b[i]) > 1e-6) return true;
    return false;
}
} // namespace

// Takes over the other definition but stays in its own project. Given itself, it returns before
// the resets, so the cache survives.
int KxDatum::SetDefinition(const KxDatum& other)
{
    if (&other == this) return 1;
    // Saved before the assignment and put back after it, so that the object stays bound to its own
    // project whatever the assignment copies.
    KxProject* const project = m_project;
    *this = other;
    m_project = project;
    m_reported = 0;
    m_zeroChecked = 0;
    // The cached WGS positions were computed with the previous definition and would otherwise be
    // returned for the new one.
    ClearCache();
    return 1;
}

std::unique_ptr<KxDatum> KxDatum::Copy() const
{
    auto copy = std::make_unique<KxDatum>(m_project);
    copy->SetDefinition(*this);
    return copy;
}

// Takes the values over at the moment of the call. Null just detaches the source: the values taken
// before remain.
void KxDatum::SetSourceDatum(const KxDatum* source)
{
    m_source = source;
    if (!source) return;
    double p[6] = {};
    const int code = source->GetProjection(p);
    // The projection travels through GetProjection and SetParams instead of a member copy, so the
    // Helmert matrix and the other derived values are rebuilt. The geoid members must follow this
    // call, because SetRefSystem, which it runs, releases the geoid.
    SetParams(source->m_system, code, p);
    m_geoidText = source->m_geoidText;
    m_geoidModel = source->m_geoidModel;
    m_earthRadius = source->m_earthRadius;
    m_refraction = source->m_refraction;
    m_siteLevel = source->m_siteLevel;
    const bool grs80OrWgs84 = KxDatumEllipsoids::KeyOf(m_system.a, m_system.secondEccSq) == QStringLiteral("14") ||
                              KxDatumEllipsoids::KeyOf(m_system.a, m_system.secondEccSq) == QStringLiteral("15");
    // The source's zero level is taken just when neither the GRS 80 or WGS 84 axes nor a valid
    // geoid apply. KeyOf compares axes, not names, so a differently named ellipsoid with the same
    // axes counts too.
    m_zeroLevel = grs80OrWgs84 || IsValidGeoid() ? 0.0 : source->m_zeroLevel;
}

double KxDatum::GetSiteLevel() const
{
    // A stored level below -9999 means not yet determined. The first call then works it out and
    // keeps it, so points added later do not move it.
    if (m_siteLevel >= -9999.0) return m_siteLevel;
    double lowest = 1e20, highest = -1e20;
    const std::int64_t count = m_project ? m_project->GetPointCount() : 0;
    for (std::int64_t i = 0; i < count; ++i) {
        if (!(m_project->GetPointValidity(i) & kObjHeight)) continue;
        const double z = m_project->GetPoint3D(i).z;
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
    }
    // The middle of the range, not the mean: heights of 100, 120 and 400 give 250. Without a valid
    // height the start values remain crossed (1e20 above -1e20), and the level becomes 0.
    m_siteLevel = lowest <= highest ? (lowest + highest) / 2.0 : 0.0;
    return m_siteLevel;
}

// Finds the answer numerically from the direction correction of one sample line instead of a list
// of codes; just code 7 is answered without a test.
int KxDatum::IsConformal() const
{
    if (m_code == 7) return 1;
    double p[6] = {};
    if (GetProjection(p) < 0) return 0;
    double geo[3] = {p[1], p[2], 0.0}, grid[3] = {};
    if (!TerrestrialToGeo(grid, geo, 0, 0, nullptr)) return 0;
    // The sample line starts 100 km east and north of the converted start position and runs 1000 m
    // in both axes. ReducePolar takes the station first, then the target, which yields the
    // correction.
    const double station[2] = {grid[0] + 100000.0, grid[1] + 100000.0};
    const double target[2] = {station[0] + 1000.0, station[1] + 1000.0};
    double correction[2] = {};
    if (!ReducePolar(station, nullptr, 0) || !ReducePolar(target, correction, 1)) return 0;
    return std::fabs(correction[1]) < 0.0002 ? 1 : 0;
}

// Stores the system and rebuilds what depends on it. Rotations come in arc seconds and the scale
// in parts per million: 2.5 becomes the factor 1.0000025.
int KxDatum::SetRefSystem(const KxDatumSystem& system)
{
    m_system = system;
    m_krueger = KxDatumKrueger::Of(system.secondEccSq);
    const double s = 1.0 + system.scale * 1e-6;
    const double rx = system.rotations[0] * kObjArcSecond, ry = system.rotations[1] * kObjArcSecond,
                 rz = system.rotations[2] * kObjArcSecond;
    const double sx = std::sin(rx), cx = std::cos(rx), sy = std::sin(ry), cy = std::cos(ry), sz = std::sin(rz),
                 cz = std::cos(rz);
    // Entries 0 to 8 are the rotation matrix row by row, 9 is the scale factor and 10 to 12 are
    // the shifts. CartesianToWgs reads them by these positions.
    m_helmert = {cz * cy,  sy * sx * cz + sz * cx, sz * sx - sy * cx * cz, -cy * sz, cz * cx - sy * sx * sz,
                 sy * cx * sz + cz * sx, sy, -sx * cy, cy * cx, s, system.shifts[0], system.shifts[1],
                 system.shifts[2]};
    ClearCache();
    // A geoid model converts through the system it was built for.
    ReleaseGeoid();
    return 1;
}

// Changes just the code; the stored parameter values stay as they are. SetParams is the way to set
// both together.
void KxDatum::SetProjection(int code)
{
    m_reported = 0;
    m_code = code;
}

// The meaning of p depends on the code, and GetProjection hands the values back in the same order.
// The system and the code are stored before the checks, so after a return of 0 they are already
// the new ones while the projection values are still the old.
int KxDatum::SetParams(const KxDatumSystem& system, int code, const double p[6])
{
    if (!SetRefSystem(system)) return 0;
    m_code = code;
    if ((code == 3 && !ObjHasCone(p[2], p[2])) || (code == 4 && !ObjHasCone(p[0], p[2]))) return 0;
    if (code == 0 || code == 1) {
        if (p[0] < 0.1 || p[2] < -90.0 || p[2] > 90.0) return 0;
        m_tm = {p[5], p[0], p[1], p[2], p[3], p[4]};
        m_refLongitude = p[1];
        m_refLatitude = p[5];
        // With a strip width, the millions of the false easting are the zone number. For p[1] = 9,
        // p[2] = 6 and p[3] = 32500000 the zone is 32, the base 9 - 192 = -183, normalised to 177,
        // and the false easting 500000.
        if (std::fabs(p[2]) > 0.1) {
            const double zone = std::trunc(p[3] / 1000000.0);
            m_tm.base = p[1] - zone * p[2];
            m_tm.falseEast = p[3] - zone * 1000000.0;
        }
        m_tm.base = ObjNormalise360(m_tm.base);
        m_tm.falseNorth = GetFalseNorthingEff(p[4], p[5], p[0]);
    } else if (code == 4) {
        // Kept in another order than p: meridian, mean parallel, both parallels, false easting,
        // false northing. Parallels 48 and 52 give the mean 50. GetProjection has to undo exactly
        // this order.
        m_block = {{p[1], (p[0] + p[2]) / 2.0, p[0], p[2], p[3], p[4]}};
        m_refLongitude = p[1];
        m_refLatitude = p[5];
    } else if (code == 7) {
        m_tm = {0.0, 1.0, p[1], 0.0, 0.0, 0.0};
        m_refLongitude = p[1];
        m_refLatitude = 0.0;
        InvalidateLocal();
    } else if (code >= 2 && code <= 9) {
        m_block = {{p[0], p[1], p[2], p[3], p[4], 0.0}};
        if (code == 6) m_block.v[0] = 1.0;
        m_refLongitude = p[1];
        m_refLatitude = p[2];
    }
    m_reported = 0;
    return 1;
}

// With a null p or a code outside 0..9 nothing is written and just the code comes back, so callers
// clear the array first.
int KxDatum::GetProjection(double* p) const
{
    if (!p || m_code < 0 || m_code > 9) return m_code;
    if (m_code == 0 || m_code == 1) {
        p[0] = m_tm.k0;
        p[1] = m_refLongitude;
        p[2] = m_tm.width;
        // The zone goes back into the millions that SetParams took off: zone 32 with 500000 gives
        // 32500000 again.
        p[3] = m_tm.falseEast + (std::fabs(m_tm.width) > 0.1 ? GetZone() * 1000000.0 : 0.0);
        p[4] = GetFalseNorthingDef(m_tm.falseNorth, m_tm.latitude, m_tm.k0);
        p[5] = m_tm.latitude;
    } else if (m_code == 4) {
        const double v[6] = {m_block.v[2], m_block.v[0], m_block.v[3], m_block.v[4], m_block.v[5], m_refLatitude};
        std::copy(v, v + 6, p);
    } else if (m_code == 7) {
        const double v[6] = {1.0, m_refLongitude, m_refLatitude, 0.0, 0.0, 0.0};
        std::copy(v, v + 6, p);
    } else {
        std::copy(m_block.v, m_block.v + 5, p);
        p[5] = 0.0;
    }
    return m_code;
}

int KxDatum::IsValid(int withLocal) const
{
    // Code 7 with withLocal also needs local parameters that exist or can be validated.
    if (m_code == 7 && withLocal) return HasRefSystem() && (m_hasLocal || CanValidateLocal()) ? 1 : 0;
    return HasRefSystem() && m_code >= 0 ? 1 : 0;
}

int KxDatum::IsUtmUSA() const
{
    // 177 is the same meridian as -183, one strip of 6 degrees before UTM zone 1 at -177. The
    // remainder lets either form of the base match.
    const double base = std::remainder(m_tm.base - 177.0, 360.0);
    return m_code == 1 && std::fabs(m_tm.k0 - 0.9996) <= 1e-7 && std::fabs(m_tm.latitude) <= 1e-4 &&
                   std::fabs(m_tm.width - 6.0) <= 0.1 && std::fabs(base) <= 0.1
               ? 1
               : 0;
}

int KxDatum::IsWgsBased() const
{
    // The tolerance on the second eccentricity squared lets GRS 80 pass as well: it differs from
    // WGS 84 by 3.3e-11. The shifts, rotations and scale must then all be practically zero.
    if (m_code == 7 || std::fabs(m_system.a - 6378137.0) > 1e-6 ||
        std::fabs(m_system.secondEccSq - 0.006739496742) > 5e-11)
        return 0;
    for (double v : m_system.shifts)
        if (std::fabs(v) > 1e-6) return 0;
    for (double v : m_system.rotations)
        if (std::fabs(v) > 1e-8) return 0;
    return std::fabs(m_system.scale) <= 1e-8 ? 1 : 0;
}

// Graded result: 2 for different reference systems, 1 for the same system with a different
// projection, 0 for no difference found.
int KxDatum::Compare(const KxDatum& other) const
{
    if (HasRefSystem() != other.HasRefSystem() || !m_system.IsEqual(other.m_system, true)) return 2;
    if (m_code != other.m_code) return 1;
    const auto compared = [](const KxDatum& d, double v[7]) {
        if (d.m_code == 0 || d.m_code == 1) {
            const double tm[5] = {d.m_tm.k0, d.m_tm.base, d.m_tm.width, d.m_tm.falseEast, d.m_tm.falseNorth};
            std::copy(tm, tm + 5, v);
        } else if (d.m_code == 7) {
            std::fill(v, v + 5, 0.0);
        } else {
            std::copy(d.m_block.v, d.m_block.v + 5, v);
        }
        v[5] = d.m_refLongitude;
        v[6] = d.m_refLatitude;
    };
    double mine[7], theirs[7];
    compared(*this, mine);
    compared(other, theirs);
    return ObjDiffers(mine, theirs, 7) ? 1 : 0;
}

int KxDatum::GetZone() const
{
    if (!IsZoneSystem()) return 0;
    double centralMeridian = 0.0;
    // The reference longitude picks the strip counted from the base meridian; the central meridian
    // is a by-product that is not needed here.
    return ZoneNumber(CalculateZone(m_tm.base, m_tm.width, m_refLongitude, m_refLongitude, &centralMeridian));
}

QString KxDatum::GetExtension() const
{
    switch (m_code) {
    case 0: return QStringLiteral("3");
    case 1: return QStringLiteral("4");
    case 2: return QStringLiteral("2");
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
    case 9: return QStringLiteral("5");
    default: return QStringLiteral("K");
    }
}

// Reads the first character alone; others than 2 to 5 change nothing. It is no full inverse of
// GetExtension: code 4 writes "5", which reads back as code 3.
void KxDatum::SetExtension(const QString& text)
{
    const QChar c = text.isEmpty() ? QChar() : text[0];
    if (c == u'2') SetProjection(2);
    else if (c == u'3') SetProjection(0);
    else if (c == u'4') SetProjection(1);
    else if (c == u'5') SetProjection(3);
}

QString KxDatum::GetInfo(unsigned kind) const
{
    if (!HasRefSystem() || (m_code == 7 && (kind == 1 || kind == 2))) return QString();
    switch (kind) {
    case 1: return m_system.name.trimmed();
    case 2: return m_system.ellipsoidName.trimmed();
    case 3:
        if (m_epsg[0] > 0) return QStringLiteral("EPSG: %1").arg(m_epsg[0]);
        return kxdatum::TextPart(23563, m_code).trimmed();
    case 4: return QString::number(ModifyWestTurn(m_refLongitude), 'f', 7);
    case 5: return kxdatum::TextPart(23570, IsConformal()).trimmed();
    case 6: return kxw::Format(kxdatum::Text(23571), m_zeroLevel).trimmed();
    // Kind 7 joins the texts of kinds 3 and 6 by calling this method again.
    case 7: return kxw::Format(kxdatum::Text(23572), GetInfo(3), GetInfo(6)).trimmed();
    case 8: return kxdatum::Text(23752).trimmed();
    case 9: return kxw::Format(kxdatum::Text(23583), m_epsg[0], m_epsg[1]).trimmed();
    case 10: return kxw::Format(kxdatum::Text(23584), m_info[0]).trimmed();
    case 11: return kxw::Format(kxdatum::Text(23585), m_info[1]).trimmed();
    default: return QString();
    }
}

double KxDatum::ModifyWestTurn(double longitude)
{
    // A non-zero setting 48 turns the sign, so -71 is shown as 71; a second call restores the
    // value.
    return KxCoreServices::Get().GetSetting(48) ? -longitude : longitude;
}

int KxDatum::PresetReduction()
{
    return KxCoreServices::Get().GetSetting(59);
}

void KxDatum::SetPresetReduction(int reduce)
{
    KxCoreServices::Get().SetSetting(reduce, 59);
    KxCoreServices::Get().SaveSettings();
}

// ---- Forms of the sheet and the point files ---------------------------------------------------------------------

void KxDatum::SetEllipsoid(const Ellipsoid& ellipsoid)
{
    // Starting from the present system keeps its shifts, rotations and scale; just the ellipsoid
    // changes.
    KxDatumSystem system = m_system;
    const double e2 = ellipsoid.f * (2.0 - ellipsoid.f);
    system.a = ellipsoid.a;
    // e'^2 = e^2 / (1 - e^2) with e^2 = f(2 - f): f = 1/298.257223563 gives about 0.00669438 and
    // then 0.00673950.
    system.secondEccSq = e2 / (1.0 - e2);
    system.ellipsoidName = KxDatumEllipsoids::KeyOf(system.a, system.secondEccSq);
    SetRefSystem(system);
}

KxDatum::Ellipsoid KxDatum::GetEllipsoid() const
{
    const double e2 = m_system.secondEccSq / (1.0 + m_system.secondEccSq);
    return {m_system.a, 1.0 - std::sqrt(1.0 - e2)};
}

void KxDatum::SetTransverseMercator(double centralMeridian, double scale, double falseEast, double falseNorth, int)
{
    // Without a system the grid lies on GRS 80, as these forms always assumed.
    if (!HasRefSystem()) SetEllipsoid(GetGrs80Ellipsoid());
    // The strip width 0 makes SetParams leave the false easting whole, without splitting off a
    // zone number.
    const double p[6] = {scale, centralMeridian, 0.0, falseEast, falseNorth, 0.0};
    SetParams(m_system, std::fabs(scale - 0.9996) < 1e-9 ? 1 : 0, p);
}

// Zone 32 gets the meridian 32 * 6 - 183 = 9. Eastings carry no zone prefix, and the southern half
// adds 10000000 m to the northing.
void KxDatum::SetUtmZone(int zone, int south)
{
    SetTransverseMercator(zone * 6.0 - 183.0, 0.9996, 500000.0, south ? 10000000.0 : 0.0, 1);
}

void KxDatum::SetToWgs(const std::array<double, 7>& parameters)
{
    KxDatumSystem system = m_system;
    system.shifts = {parameters[0], parameters[1], parameters[2]};
    // The rotations come with the opposite sign convention to the coordinate-frame rotations of
    // the Helmert matrix, hence the minus signs.
    system.rotations = {-parameters[3], -parameters[4], -parameters[5]};
    system.scale = parameters[6];
    SetRefSystem(system);
}

