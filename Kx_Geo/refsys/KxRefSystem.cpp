// The reference-system record, its definition line, its comparison and the inverse of its similarity.
// Angles convert with the exact π (seconds of arc / 3600 · π/180); 1″ reads as 0.308642 mgon.

#include "refsys/KxRefSystem.h"

#include "api/KxDatumSystem.h"
#include "files/KxData.h"
#include "refsys/KxEllipsoid.h"
#include "refsys/KxEllipsoids.h"
#include "refsys/KxRefSysTexts.h"
#include "refsys/KxRefSystems.h"
#include "transform/KxTransformation.h"
#include "utilities/KxNumbers.h"

#include <QStringList>
#include <cmath>
#include <numbers>

namespace
{
// About 4.848137e-6 rad per second of arc; rotations are held in seconds and pass through this
// factor before any trigonometry.
constexpr double kRefSysSecToRad = std::numbers::pi / 180.0 / 3600.0;
constexpr double kRefSysGonPerRad = 200.0 / std::numbers::pi;

/// Seconds of arc per unit: 0 seconds, 1 mgon, 2 mrad, other radians.
double RefSysSecondsPerUnit(int unit)
{
    // One mgon is 3.24 seconds and one mrad about 206.265 seconds. Getter, setter and inverse all
    // take their factor from here, which keeps their units consistent.
    switch (unit) {
    case 0:
        return 1.0;
    case 1:
        return 1.0 / (kRefSysSecToRad * kRefSysGonPerRad * 1000.0);
    case 2:
        return 1.0 / (kRefSysSecToRad * 1000.0);
    default:
        return 1.0 / kRefSysSecToRad;
    }
}

/// Seconds of arc of an angle in gon.
constexpr double kRefSysSecPerGon = 0.9 * 3600.0;

// The bar separates the fields of a definition line, so it must not survive inside a name:
// "|WGS|84" becomes "WGS!84".
QString RefSysWithoutBars(const QString& text)
{
    QString copy;
    for (QChar c : text) {
        if (c == u'|' || c == u'!') {
            if (!copy.isEmpty())
                copy += u'!';
            continue;
        }
        copy += c;
    }
    return copy;
}

// A difference up to the tolerance counts as equal. Equality therefore does not chain: with
// 0.0005, the values 0, 0.0004 and 0.0008 match as neighbours, but the first and last do not.
int RefSysCompareWithin(double mine, double theirs, double tolerance)
{
    if (mine < theirs - tolerance)
        return -1;
    if (mine > theirs + tolerance)
        return 1;
    return 0;
}
} // namespace

KxRefSystem::KxRefSystem(const QString& definition, KxEllipsoids& ellipsoids)
{
    const QStringList parts = definition.split(u'|');
    m_ellipsoid = ellipsoids.FindOrAdd(parts.value(1));
    // Without an ellipsoid no field is read, so the name stays empty as well and the object equals
    // a default one.
    if (m_ellipsoid)
        ReadFields(parts);
}

KxRefSystem KxRefSystem::Unbound(const QString& definition, QString* ellipsoidKey)
{
    const QStringList parts = definition.split(u'|');
    *ellipsoidKey = parts.value(1);
    KxRefSystem system;
    system.ReadFields(parts);
    return system;
}

KxRefSystem KxRefSystem::Bound(KxEllipsoid* ellipsoid) const
{
    // Dropping all fields when there is no ellipsoid keeps Unbound plus Bound equal to the
    // constructor, which reads nothing in that case.
    KxRefSystem system = ellipsoid ? *this : KxRefSystem();
    system.m_ellipsoid = ellipsoid;
    return system;
}

void KxRefSystem::ReadFields(const QStringList& parts)
{
    // QStringList::value gives an empty string beyond the end, so a line with too few fields does
    // not index out of range.
    const auto number = [&parts](int i) { return GetDouble(parts.value(i), 0, 0, 1); };
    m_shifts[0] = number(2);
    m_shifts[1] = number(3);
    m_shifts[2] = number(4);
    m_scale = number(5);
    m_rotations[0] = number(6);
    m_rotations[1] = number(7);
    m_rotations[2] = number(8);
    SetName(parts.value(0));
    m_comment = parts.value(9);
}

void KxRefSystem::SetName(const QString& name)
{
    m_name = RefSysWithoutBars(name).trimmed();
}

void KxRefSystem::GetShifts(double shifts[3]) const
{
    for (int i = 0; i < 3; ++i)
        shifts[i] = m_shifts[i];
}

void KxRefSystem::SetShifts(const double shifts[3])
{
    for (int i = 0; i < 3; ++i)
        m_shifts[i] = shifts[i];
}

double KxRefSystem::GetRotations(double rotations[3], int unit, bool negate, bool asFactor) const
{
    // The stored seconds are divided by seconds per unit: 3.24 seconds in unit 1 give 1 mgon.
    // SetRotations multiplies by the same number, so a round trip must use the same unit and sign.
    const double factor = (negate ? -1.0 : 1.0) / RefSysSecondsPerUnit(unit);
    for (int i = 0; i < 3; ++i)
        rotations[i] = m_rotations[i] * factor;
    // The sign switch touches the rotations only; the scale comes back with its stored sign.
    return asFactor ? 1.0 + m_scale * 1e-6 : m_scale;
}

void KxRefSystem::SetRotations(const double rotations[3], int unit, bool negate)
{
    const double factor = (negate ? -1.0 : 1.0) * RefSysSecondsPerUnit(unit);
    for (int i = 0; i < 3; ++i)
        m_rotations[i] = rotations[i] * factor;
}

void KxRefSystem::SetScale(double value, bool asFactor)
{
    // The factor 1.0000025 is stored as 2.5 ppm.
    m_scale = asFactor ? (value - 1.0) * 1e6 : value;
}

namespace
{
QString RefSysFormatTrimmed(double value, int decimals)
{
    QString text = QString::asprintf("%.*f", decimals, value);
    // At most one zero goes: 1.2500 becomes "1.250" and 0.0000 becomes "0.000".
    if (text.endsWith(u'0')) text.chop(1);
    return text;
}
} // namespace

QString KxRefSystem::FormatRotation(double value, int unit)
{
    static constexpr int kDecimals[] = {4, 5, 7};
    // Any unit outside 0 to 2, radians included, falls back to 4 decimals instead of indexing past
    // the array.
    return RefSysFormatTrimmed(value, kDecimals[unit >= 0 && unit < 3 ? unit : 0]);
}

QString KxRefSystem::FormatScale(double value, int unit)
{
    return RefSysFormatTrimmed(value, unit == 1 ? 10 : 4);
}

void KxRefSystem::SetComment(const QString& comment)
{
    QString copy = comment;
    // A bar left in the comment would split it into further fields, and ReadFields takes field 9
    // only.
    copy.replace(u'|', u'!');
    while (!copy.isEmpty() && copy.back().isSpace())
        copy.chop(1);
    m_comment = copy;
}

QString KxRefSystem::GetScopeText() const
{
    if (m_scope < -1 || m_scope > 4)
        return QString();
    // Scope -1 has no index of its own and is mapped to the last part, 5.
    return kxrefsys::TextPart(23217, m_scope < 0 ? 5 : m_scope);
}

QString KxRefSystem::GetEllipsoidName() const
{
    return m_ellipsoid ? m_ellipsoid->GetName() : QString();
}

QString KxRefSystem::GetEllipsoidKey() const
{
    return m_ellipsoid ? m_ellipsoid->GetKey() : QString();
}

QString KxRefSystem::GetDefinition(bool withComment) const
{
    QString line = KxDatumSystem::FormatDefinition(m_name, GetEllipsoidKey(), m_shifts, m_scale, m_rotations);
    if (withComment)
        line += u'|' + m_comment;
    return line;
}

bool KxRefSystem::IsOneOf(const QList<unsigned>& codes, KxRefSystems& table) const
{
    if (codes.isEmpty())
        return false;
    // Number 0 means no standard number, so it must not match a code 0 in the list.
    if (m_number > 0 && codes.contains(static_cast<unsigned>(m_number)))
        return true;
    // The second chance goes by ellipsoid: a system of the user's own counts as listed when a
    // listed number leads to a table entry whose ellipsoid compares equal without its name.
    for (unsigned code : codes) {
        const KxRefSystem* listed = table.FindByNumber(static_cast<int>(code));
        if (listed && listed->m_ellipsoid && m_ellipsoid && listed->m_ellipsoid->Compare(m_ellipsoid, false) == 0)
            return true;
    }
    return false;
}

int KxRefSystem::Compare(const KxRefSystem* other, bool withName, bool ellipsoidWithName) const
{
    if (!other)
        return -1;
    if (withName) {
        const int byName = KxData::CompareKeys(m_name, other->m_name, 1);
        // The key comparison may answer other magnitudes; callers get -1 or 1.
        if (byName != 0)
            return byName < 0 ? -1 : 1;
    }
    if (m_ellipsoid && !other->m_ellipsoid)
        return -1;
    if (!m_ellipsoid && other->m_ellipsoid)
        return 1;
    // Past the two checks above, either both systems have an ellipsoid or neither has, so testing
    // one side is enough.
    if (m_ellipsoid) {
        if (const int byEllipsoid = m_ellipsoid->Compare(other->m_ellipsoid, ellipsoidWithName))
            return byEllipsoid;
    }
    // The tolerances are half a unit of the fourth decimal for ppm and seconds, and half a
    // millimetre for shifts. At the Earth's radius 5e-5 ppm is about 0.3 mm and 5e-5 seconds about
    // 1.5 mm.
    if (const int byScale = RefSysCompareWithin(m_scale, other->m_scale, 5e-5))
        return byScale;
    for (int i = 0; i < 3; ++i) {
        if (const int byShift = RefSysCompareWithin(m_shifts[i], other->m_shifts[i], 0.0005))
            return byShift;
        if (const int byRotation = RefSysCompareWithin(m_rotations[i], other->m_rotations[i], 5e-5))
            return byRotation;
    }
    return 0;
}

void KxRefSystem::GetTransformationParams(double params[12]) const
{
    const double a = m_rotations[0] * kRefSysSecToRad, b = m_rotations[1] * kRefSysSecToRad,
                 g = m_rotations[2] * kRefSysSecToRad;
    // The full trigonometric matrix is built. For small angles its rows tend to (1, γ, -β), (-γ,
    // 1, α) and (β, -α, 1), the form FromOldLine works with.
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cg = std::cos(g),
                 sg = std::sin(g);
    const double k = 1.0 + m_scale * 1e-6;
    // R = R3(γ)·R2(β)·R1(α), each a rotation of the coordinate frame.
    const double r11 = cg * cb, r12 = cg * sb * sa + sg * ca, r13 = -cg * sb * ca + sg * sa;
    const double r21 = -sg * cb, r22 = -sg * sb * sa + cg * ca, r23 = sg * sb * ca + cg * sa;
    const double r31 = sb, r32 = -cb * sa, r33 = cb * ca;
    // The order is the one KxTransformation takes, not row by row: r33 comes before r13 and r23.
    const double values[12] = {m_shifts[0], m_shifts[1], m_shifts[2], k * r11, k * r12, k * r21,
                               k * r22,     k * r33,     k * r13,     k * r23, k * r31, k * r32};
    for (int i = 0; i < 12; ++i)
        params[i] = values[i];
}

// Inverts the whole similarity and splits the resulting matrix again, because changing the signs
// of the seven parameters is only an approximation: the rotations would have to run in reverse
// order, and the shifts be turned and scaled too.
double KxRefSystem::GetInverseParams(double shifts[3], double rotations[3], int unit, bool sign, bool asFactor,
                                     KxFeedback& feedback) const
{
    double params[12];
    GetTransformationParams(params);
    KxTransformation transformation;
    transformation.SetParams(params, 12);
    if (!transformation.Invert())
        return -m_scale;
    transformation.GetParams(params, 12);
    double angles[3];
    int axes[3];
    double factor = 1.0;
    if (!transformation.SplitMatrix(angles, axes, &factor, 1, feedback))
        return -m_scale;
    // Outputs are written only from here on, after both inversion and split succeeded; callers may
    // rely on their old contents after a failure.
    for (int i = 0; i < 3; ++i)
        shifts[i] = params[i];
    // A gon has 3240 seconds, so for unit 1 the factor is 3240 / 3.24 = 1000 mgon per gon.
    const double perGon = kRefSysSecPerGon / RefSysSecondsPerUnit(unit) * (sign ? 1.0 : -1.0);
    // The angles come in the order of the split, and axes names the axis of each, counted from 1;
    // storing by i alone could swap rotations.
    for (int i = 0; i < 3; ++i)
        rotations[axes[i] - 1] = angles[i] * perGon;
    // A scale of 10 ppm inverts to the factor 0.9999900001, which is -9.9999 ppm and not -10.
    return asFactor ? factor : (factor - 1.0) * 1e6;
}

// Reads fixed columns counted from 0. The result is never null and belongs to the caller; with a
// missing system or ellipsoid number it carries just number and name, and IsValid is false.
KxRefSystem* KxRefSystem::FromOldLine(const QString& line, KxEllipsoids& ellipsoids)
{
    auto* system = new KxRefSystem;
    system->m_number = static_cast<int>(GetInt(line, 2, 2));
    const int ellipsoidNumber = static_cast<int>(GetInt(line, 6, 2));
    // In a long line the name takes columns 35 to 62, since column 63 holds the shift mark and the
    // scale starts at 64; in a short line it runs to the end.
    system->SetName(line.size() < 64 ? line.mid(35) : line.mid(35, 28));
    if (system->m_number <= 0 || ellipsoidNumber <= 0)
        return system;
    system->m_ellipsoid = ellipsoids.FindFileByNumber(ellipsoidNumber);
    system->m_shifts[0] = GetDouble(line, 8, 9, 1);
    system->m_shifts[1] = GetDouble(line, 17, 8, 1);
    system->m_shifts[2] = GetDouble(line, 25, 8, 1);
    // Short lines have shifts only; scale and rotations stay 0.
    if (line.size() >= 64) {
        system->m_scale = GetDouble(line, 64, 8, 1);
        system->m_rotations[0] = GetDouble(line, 72, 9, 1);
        system->m_rotations[1] = GetDouble(line, 81, 8, 1);
        system->m_rotations[2] = GetDouble(line, 89, 8, 1);
    }
    if (line.size() > 63 && line[63] == u'-') {
        // The shifts were given before rotation and scale: X' = k·R·(X + T); turn them into X' = T' + k·R·X
        // with the small-angle rotation.
        const double k = 1.0 + system->m_scale * 1e-6;
        const double rx = system->m_rotations[0] * kRefSysSecToRad, ry = system->m_rotations[1] * kRefSysSecToRad,
                     rz = system->m_rotations[2] * kRefSysSecToRad;
        // The old shifts are copied first because each new one needs all three. With k = 1, rz of
        // 1 second and dy = 1000 m, the X shift grows by about 0.0048 m.
        const double dx = system->m_shifts[0], dy = system->m_shifts[1], dz = system->m_shifts[2];
        system->m_shifts[0] = k * dx + rz * dy - ry * dz;
        system->m_shifts[1] = k * dy - rz * dx + rx * dz;
        system->m_shifts[2] = k * dz + ry * dx - rx * dy;
    }
    return system;
}
