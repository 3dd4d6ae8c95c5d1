// KxPipeShift: the pipe in memory: its fields, the displacement table with its gap filling and zero point, and
// the geometry of displaced points along the bore. The project encoding is in KxPipeShiftCodec.cpp.

#include "pipes/KxPipeShift.h"

#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"
#include "polytasks/KxPointUsers.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxpipeshift
{
// 200 gon are pi radians, so dividing gon by this factor gives radians for sin and cos.
constexpr double kGonPerRadian = 63.66197723;
/// Help id and text of the gap filling's message.
constexpr unsigned kFillHelpId = 12950;
const QString kFillText = QStringLiteral(
    "%d Messwerte waren nicht gesetzt und wurden aus den Nachbarwerten berechnet.\n\n"
    "Bitte beachten Sie: Davon konnten %d Werte nur über eine Extrapolation berechnet werden!");

// The comparison is exact because kUnset is a marker put into the table as it is, not a measured
// value with rounding.
bool IsSet(double value)
{
    return value != KxPipeShift::kUnset;
}

/// The value nearest to 200 gon among value + k * 400.
double NearTwoHundred(double value)
{
    // For example -150 becomes 250, which is 50 from 200, while 150 stays as it is.
    AdaptCyclically(200.0, &value, 400.0, 0.0);
    return value;
}

/// The nearest row after k (or before k with step -1) whose value is set; -1 when none.
int NextSet(const std::vector<double>& values, int k, int step)
{
    for (int i = k + step; i >= 0 && i < static_cast<int>(values.size()); i += step)
        if (IsSet(values[static_cast<std::size_t>(i)])) return i;
    return -1;
}

// Also extrapolates when s lies outside s0 to s1: the points (10, 2) and (20, 4) give 0 at s = 0.
// The two stations must differ, or the division is by zero.
double Linear(double s0, double v0, double s1, double v1, double s)
{
    return v0 + (v1 - v0) * (s - s0) / (s1 - s0);
}
} // namespace kxpipeshift

KxPipeShift::KxPipeShift(KxCoreServices& services) : m_services(services)
{
    Init();
}

KxPipeShift::KxPipeShift(KxCoorLine* line, KxCoreServices& services) : KxPipeShift(services)
{
    SetCoorLine(line);
}

KxPipeShift::~KxPipeShift() = default;

void KxPipeShift::Init()
{
    m_line = nullptr;
    m_name.clear();
    m_description.clear();
    m_x = m_y = m_z = 0.0;
    m_azimuth = 0.0;
    // The default direction is straight down, with the A axis at 100 gon.
    m_zenith = 200.0;
    m_aAzimuth = 100.0;
    m_length = 0.0;
    m_diameter = 0.0;
    KxObjectTypes* types = m_services.GetObjectTypes();
    // Without an object type catalogue the type stays null.
    m_objType = types ? types->GetDefObjectType(1) : nullptr;
    ClearShift();
    m_pendingFill = 0;
    m_modified = 0;
    DropLine();
}

// The copy refers to the same project line but has its own displacement table. The computed bore
// is not taken over; the copy builds it when first needed.
std::unique_ptr<KxPipeShift> KxPipeShift::Copy() const
{
    auto copy = std::make_unique<KxPipeShift>(m_services);
    copy->m_line = m_line;
    copy->m_name = m_name;
    copy->m_description = m_description;
    copy->m_date = m_date;
    copy->m_x = m_x;
    copy->m_y = m_y;
    copy->m_z = m_z;
    copy->m_azimuth = m_azimuth;
    copy->m_zenith = m_zenith;
    copy->m_aAzimuth = m_aAzimuth;
    copy->m_length = m_length;
    copy->m_diameter = m_diameter;
    copy->m_objType = m_objType;
    copy->m_stations = m_stations;
    copy->m_shiftA = m_shiftA;
    copy->m_shiftB = m_shiftB;
    copy->m_shiftL = m_shiftL;
    return copy;
}

KxCoorLine* KxPipeShift::GetCoorLine(int) const
{
    return m_line;
}

// ---- Fields -----------------------------------------------------------------------------------------------------

void KxPipeShift::SetPosition(double x, double y, double z)
{
    m_x = x;
    m_y = y;
    m_z = z;
    // The stored bore contains the start point and the direction, so a change to either must
    // discard it.
    DropLine();
}

// A nonzero head gives the start point, 0 the computed end point.
void KxPipeShift::GetPosition(double* x, double* y, double* z, int head)
{
    if (head) {
        *x = m_x;
        *y = m_y;
        *z = m_z;
        return;
    }
    // The end reaches at least to the last station: length 20 with a last station of 25 gives 25.
    // This relies on the stations being sorted upwards.
    const double length = m_stations.empty() ? m_length : std::max(m_length, m_stations.back());
    const double zenith = m_zenith / kxpipeshift::kGonPerRadian;
    const double bearing = GetAzimuth() / kxpipeshift::kGonPerRadian;
    // The horizontal part vanishes at zenith 200, where the cosine is -1 and the end lies the full
    // length below the start.
    const double horizontal = std::sin(zenith) * length;
    *x = m_x + horizontal * std::sin(bearing);
    *y = m_y + horizontal * std::cos(bearing);
    *z = m_z + std::cos(zenith) * length;
}

void KxPipeShift::SetPolar(double azimuth, double zenith, double length)
{
    m_azimuth = azimuth;
    m_zenith = zenith;
    m_length = length;
    DropLine();
}

void KxPipeShift::GetPolar(double* azimuth, double* zenith, double* length) const
{
    *azimuth = m_azimuth;
    *zenith = m_zenith;
    *length = m_length;
}

// The bore is kept, since neither the A axis nor the diameter is part of it.
void KxPipeShift::SetParams(double aAzimuth, double diameter)
{
    m_aAzimuth = aAzimuth;
    m_diameter = diameter;
}

void KxPipeShift::GetParams(double* aAzimuth, double* diameter) const
{
    *aAzimuth = m_aAzimuth;
    *diameter = m_diameter;
}

int KxPipeShift::IsEqual(const KxPipeShift& other) const
{
    const auto near = [](double a, double b) { return std::fabs(a - b) <= 0.001; };
    if (m_name != other.m_name || m_description != other.m_description || m_date != other.m_date) return 0;
    if (!near(m_x, other.m_x) || !near(m_y, other.m_y) || !near(m_z, other.m_z)) return 0;
    if (!near(m_azimuth, other.m_azimuth) || !near(m_zenith, other.m_zenith) || !near(m_length, other.m_length))
        return 0;
    if (!near(m_diameter, other.m_diameter)) return 0;
    // The A axis matters only on steep pipes, more than 50 gon off the horizontal, as in
    // GetShiftPoint. At zenith 120 a different A azimuth is ignored, at zenith 160 it is compared.
    if (std::fabs(100.0 - m_zenith) > 50.0 && !near(m_aAzimuth, other.m_aAzimuth)) return 0;
    if (m_objType != other.m_objType) return 0;
    return GetCount() == other.GetCount() ? 1 : 0;
}

// ---- The displacement table -----------------------------------------------------------------------------------

void KxPipeShift::ClearShift()
{
    m_stations.clear();
    m_shiftA.clear();
    m_shiftB.clear();
    m_shiftL.clear();
}

// Any value other than the first two constants gives the B column, so callers must check the type
// first. The reference ends when rows are inserted.
std::vector<double>& KxPipeShift::Column(int component)
{
    if (component == kLongitudinal) return m_shiftL;
    return component == kAcrossA ? m_shiftA : m_shiftB;
}

// Stations closer than the tolerance count as the same one; -1 when there is none.
int KxPipeShift::GetIndexOfDist(double station) const
{
    for (std::size_t i = 0; i < m_stations.size(); ++i)
        if (std::fabs(m_stations[i] - station) < kStationTolerance) return static_cast<int>(i);
    return -1;
}

// A station already in the table keeps its old values, and the unchanged count is returned.
int KxPipeShift::AddShift(double station, double longitudinal, double a, double b)
{
    if (GetIndexOfDist(station) >= 0) return GetCount();
    // Inserting at the upper bound keeps the stations ascending: 15 goes to position 2 in 0, 10,
    // 20. All four vectors must get their entry at the same position, because a row is identified
    // by its index alone.
    const auto at = std::upper_bound(m_stations.begin(), m_stations.end(), station) - m_stations.begin();
    m_stations.insert(m_stations.begin() + at, station);
    m_shiftL.insert(m_shiftL.begin() + at, longitudinal);
    m_shiftA.insert(m_shiftA.begin() + at, a);
    m_shiftB.insert(m_shiftB.begin() + at, b);
    return GetCount();
}

// Enters one component. An existing row keeps its other two values; a new row gets kUnset there,
// to be filled by a later call or by UpdateShift.
int KxPipeShift::AddShift(double station, double value, int type)
{
    const bool known = type == kLongitudinal || type == kAcrossA || type == kAcrossB;
    const int row = GetIndexOfDist(station);
    if (row >= 0) {
        if (known) Column(type)[static_cast<std::size_t>(row)] = value;
    } else {
        AddShift(station, type == kLongitudinal ? value : kUnset, type == kAcrossA ? value : kUnset,
                 type == kAcrossB ? value : kUnset);
    }
    // Filling waits until the table is read, so the components can be entered one after another
    // without computed values taking the place of measured ones.
    m_pendingFill = 1;
    return GetCount();
}

// Gaps are filled before the row is read. With zeroUnset, values still unset come out as 0, but
// the table keeps its marker.
int KxPipeShift::GetShift(int index, double* station, double* longitudinal, double* a, double* b, int zeroUnset,
                          KxFeedback& feedback)
{
    UpdateShift(feedback);
    if (index < 0 || index >= GetCount()) return 0;
    const auto i = static_cast<std::size_t>(index);
    const auto shown = [zeroUnset](double value) { return zeroUnset && !kxpipeshift::IsSet(value) ? 0.0 : value; };
    *station = m_stations[i];
    *longitudinal = shown(m_shiftL[i]);
    *a = shown(m_shiftA[i]);
    *b = shown(m_shiftB[i]);
    return 1;
}

// Fills gaps in each component linearly over the stations, once after values were entered one by
// one.
void KxPipeShift::UpdateShift(KxFeedback& feedback)
{
    if (!m_pendingFill) return;
    int computed = 0;
    int extrapolated = 0;
    for (const int component : {kLongitudinal, kAcrossA, kAcrossB}) {
        std::vector<double>& values = Column(component);
        // Rows go upwards and a filled value serves the next row. Stations 0, 10, 20, 30 with 2,
        // unset, unset, 8 give 4 in the second row and then 6 from 4 and 8, still on the straight
        // line.
        for (int k = 0; k < GetCount(); ++k) {
            if (kxpipeshift::IsSet(values[static_cast<std::size_t>(k)])) continue;
            const int prev = kxpipeshift::NextSet(values, k, -1);
            const int next = kxpipeshift::NextSet(values, k, 1);
            // Gaps after the last set value stay unset; nothing is extrapolated beyond the end.
            if (next < 0) continue;
            // With a set row before the gap the value is interpolated. Otherwise the next two set
            // rows give the slope: stations 0, 10, 20 with unset, 4, 6 give 2 in the first row.
            const int from = prev >= 0 ? prev : next;
            const int to = prev >= 0 ? next : kxpipeshift::NextSet(values, next, 1);
            // A single set value after the gap gives no slope: the rows before it stay unset.
            if (to < 0) continue;
            const auto f = static_cast<std::size_t>(from);
            const auto t = static_cast<std::size_t>(to);
            values[static_cast<std::size_t>(k)] =
                kxpipeshift::Linear(m_stations[f], values[f], m_stations[t], values[t],
                                    m_stations[static_cast<std::size_t>(k)]);
            ++computed;
            if (prev < 0) ++extrapolated;
        }
    }
    // One message covers all three components, and none appears when nothing was computed.
    if (computed > 0)
        feedback.Ask(QStringLiteral("PipeShft"), kxpipeshift::kFillHelpId, 1050, 0, kxpipeshift::kFillText,
                     computed, extrapolated);
    // Cleared also when some values had to stay unset, so reading again does not repeat the search
    // or the message.
    m_pendingFill = 0;
}

// Moves the zero point to the other end of the table. The A values 0, 2, 5 become -5, -3, 0, and a
// second call brings back 0, 2, 5.
void KxPipeShift::ExchangeShift()
{
    if (m_stations.empty()) return;
    const auto zeroAt = [](double value) { return kxpipeshift::IsSet(value) && std::fabs(value) < 1e-6; };
    // A zero in any component of the first row decides for all three, so they keep a common zero
    // end.
    const bool headIsZero = zeroAt(m_shiftL[0]) || zeroAt(m_shiftA[0]) || zeroAt(m_shiftB[0]);
    for (const int component : {kLongitudinal, kAcrossA, kAcrossB}) {
        std::vector<double>& values = Column(component);
        const int n = GetCount();
        double reference = kUnset;
        for (int step = 0; step < n; ++step) {
            // Walks from the end that is to become zero, so the first set value met is the
            // reference. Unset values are passed over and stay unset.
            const auto i = static_cast<std::size_t>(headIsZero ? n - 1 - step : step);
            if (!kxpipeshift::IsSet(values[i])) continue;
            // The reference is copied before the subtraction, which turns this very value into 0.
            if (!kxpipeshift::IsSet(reference)) reference = values[i];
            values[i] -= reference;
        }
    }
}

// ---- Geometry -------------------------------------------------------------------------------------------------

void KxPipeShift::DropLine()
{
    m_bore.reset();
}

// A bore straight down has no azimuth of its own. Without a stored bore 0 is used, otherwise 0 or
// 200, whichever is nearer to the direction of the stored bore: 150 gives 200.
double KxPipeShift::GetAzimuth()
{
    if (std::fabs(200.0 - m_zenith) >= 1e-4) return m_azimuth;
    if (!m_bore) return 0.0;
    return std::cos(m_bore->azimuth / kxpipeshift::kGonPerRadian) > 0.0 ? 0.0 : 200.0;
}

// Built on first use and kept until DropLine; the returned reference must not be used after that.
// GetAzimuth runs here while no bore is stored, so a vertical pipe starts from 0.
const KxPipeShift::Bore& KxPipeShift::Get3DLine()
{
    if (!m_bore) {
        const double azimuth = KxSpaceFrame::NormalAzimuth(GetAzimuth());
        m_bore = Bore{{m_x, m_y, m_z}, azimuth, KxSpaceFrame::Of(azimuth, m_zenith, false)};
    }
    return *m_bore;
}

void KxPipeShift::BoreToGlobal(double u, double v, double w, double out[3])
{
    const Bore& bore = Get3DLine();
    const double* axis = bore.frame.w;
    // The bore's own cross axis, also on a vertical bore (where the frame turns its U round).
    const double t = bore.azimuth / kxpipeshift::kGonPerRadian;
    const double boreU[3] = {std::cos(t), -std::sin(t), 0.0};
    // V is W x U, as in KxO3Dline. For azimuth 0 and an axis of (0, 0, -1), U is (1, 0, 0) and V
    // is (0, -1, 0).
    const double boreV[3] = {axis[1] * boreU[2] - axis[2] * boreU[1], axis[2] * boreU[0] - axis[0] * boreU[2],
                             axis[0] * boreU[1] - axis[1] * boreU[0]};
    for (int i = 0; i < 3; ++i) out[i] = bore.origin[i] + u * boreU[i] + v * boreV[i] + w * axis[i];
}

// Uses the row as it stands, with unset values as 0; filling gaps is left to GetShift.
int KxPipeShift::GetShiftPoint(int index, double out[3], int type, const double* angle)
{
    if (index < 0 || index >= GetCount()) return 0;
    const auto i = static_cast<std::size_t>(index);
    const auto zero = [](double value) { return kxpipeshift::IsSet(value) ? value : 0.0; };
    const double shifts[3] = {zero(m_shiftL[i]), zero(m_shiftA[i]), zero(m_shiftB[i])};
    return GetShiftPoint(m_stations[i], shifts, out, type, angle);
}

// Types 1 and 2 displace by A and B, type 3 by the longitudinal value drawn sideways, type 4 by
// the total amount; type 0 is the undisplaced point on the bore.
int KxPipeShift::GetShiftPoint(double station, const double shifts[3], double out[3], int type, const double* angle)
{
    // On flat pipes phi stays 200, which makes u = -b and v = -a. V points downwards there, so a
    // positive A value raises the point.
    double phi = 200.0;
    if (std::fabs(100.0 - m_zenith) > 50.0) {
        // On steep pipes phi is the A axis measured from the bore's azimuth.
        phi = kxpipeshift::NearTwoHundred(m_aAzimuth - GetAzimuth());
        if (angle && (type == 3 || type == 4)) {
            // An angle against the A axis turns the direction round.
            phi = *angle;
            // Between 100 and 300 gon apart means pointing away from the A axis. With the A axis
            // at 100, an angle of 290 is 190 apart and is turned to 90.
            const double apart = std::fabs(*angle - m_aAzimuth);
            if (apart > 100.0 && apart < 300.0) phi = kxpipeshift::NearTwoHundred(*angle - 200.0);
        }
    }
    const double s = std::sin(phi / kxpipeshift::kGonPerRadian);
    const double c = std::cos(phi / kxpipeshift::kGonPerRadian);
    // The displacements are in millimetres, while stations and coordinates are in metres.
    const double l = shifts[0] * 0.001;
    const double a = shifts[1] * 0.001;
    const double b = shifts[2] * 0.001;
    double u = 0.0, v = 0.0, w = 0.0;
    switch (type) {
    case 0: w = station; break;
    case 1:
    case 2:
        // Turns A and B into the bore's cross axes. At phi = 100 the sine is 1 and the cosine 0,
        // so u = a and v = -b.
        u = a * s + b * c;
        v = a * c - b * s;
        w = type == 1 ? station - l : station;
        break;
    case 3:
        u = l * s;
        v = l * c;
        w = station;
        break;
    case 4: {
        // The root drops the signs, so the total is always drawn in the direction of phi.
        const double m = std::sqrt(l * l + a * a + b * b);
        u = m * s;
        v = m * c;
        w = station;
        break;
    }
    // Another type leaves all offsets at 0 and so gives the start point of the pipe.
    default: break;
    }
    BoreToGlobal(u, v, w, out);
    return 1;
}

// The lambda gets a const line but IsMarkedLine takes a non-const pointer, hence the cast.
void KxDrawInstallPipeUsers()
{
    // A line written as a pipe keeps its points and itself, also when its data no longer read back.
    KxPointUsers::InstallPipeTest(
        [](const KxCoorLine& line) { return KxPipeShift::IsMarkedLine(const_cast<KxCoorLine*>(&line)); });
}
