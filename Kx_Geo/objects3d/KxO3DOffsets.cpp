/*
 * Splits the vector from a line's start to a point into three perpendicular components by dot
 * products, and drops points onto planes and cylinders through those objects' own local systems.
 * The line's frame is worked out once in the constructor and only read by OfLine, while the plane
 * and cylinder methods are static and need no line. Foot point names are a separate path:
 * CheckFootNames tries a pattern by running BuildFootName on sample names, so checking and naming
 * follow one rule.
 */
#include "objects3d/KxO3DOffsets.h"

#include "objects3d/KxO3Dcylinder.h"
#include "objects3d/KxO3Dplane.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxo3doffsets
{
constexpr double kUnset = 1e100;
constexpr double kOnAxis = 1e-6;
constexpr unsigned kNamesTooLongPicture = 1055;
constexpr unsigned kSameNamePicture = 1090;
const char* const kModule = "O3Ddlgs";
const char* const kSameNameText = "Ein gleichbleibender Name für alle Fußpunkte ist nicht erlaubt. Anstelle des "
                                  "Platzhalters * wird der originale Punktname eingesetzt.";
const char* const kNamesTooLongText = "Die Namen der Fußpunkte haben eine Länge bis zu %d Zeichen und übersteigen damit "
                                      "die zulässige Länge von %d.";

double Dot(const double a[3], const double b[3])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

bool IsPlaceholder(QChar c)
{
    return c == u'*' || c == u'?';
}
} // namespace kxo3doffsets

KXW_REGISTER_RESOURCES(KxO3DOffsets)
{
    using namespace kxo3doffsets;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The German texts contain umlauts, so they are decoded as UTF-8; reading them as Latin-1
    // would turn each umlaut into two wrong characters.
    r.AddString(module, static_cast<int>(KxO3DOffsets::kSameName), QString::fromUtf8(kSameNameText));
    r.AddString(module, static_cast<int>(KxO3DOffsets::kNamesTooLong), QString::fromUtf8(kNamesTooLongText));
}

KxO3DOffsets::KxO3DOffsets(const double start[3], const double end[3])
{
    for (int k = 0; k < 3; ++k) m_start[k] = start[k];
    const double dx = end[0] - start[0], dy = end[1] - start[1], dz = end[2] - start[2];
    const double bearing = ArcTan(dx, dy, 0, 0), zenith = ArcTan(std::hypot(dx, dy), dz, 0, 0);
    const double sa = std::sin(bearing), ca = std::cos(bearing), sz = std::sin(zenith), cz = std::cos(zenith);
    // The three vectors are perpendicular and of unit length by construction, so OfLine can
    // project with plain dot products. A level line due north gives e = (0, 1, 0), f = (1, 0, 0)
    // and t = (0, 0, 1).
    const double e[3] = {sa * sz, ca * sz, cz}, f[3] = {ca, -sa, 0.0}, t[3] = {-sa * cz, -ca * cz, sz};
    for (int k = 0; k < 3; ++k) {
        m_e[k] = e[k];
        m_f[k] = f[k];
        m_t[k] = t[k];
    }
}

KxO3DLineOffset KxO3DOffsets::OfLine(double x, double y, double z) const
{
    using namespace kxo3doffsets;
    const double d[3] = {x - m_start[0], y - m_start[1], z - m_start[2]};
    KxO3DLineOffset o;
    o.lambda = Dot(d, m_e);
    o.mu = Dot(d, m_f);
    o.nu = Dot(d, m_t);
    o.lamhz = o.lambda * std::hypot(m_e[0], m_e[1]);
    o.radius = std::hypot(o.mu, o.nu);
    // A vertical line has no horizontal direction: its station and height above it stay unset.
    const double g = std::sqrt(std::max(0.0, 1.0 - m_e[2] * m_e[2]));
    // For a line climbing north at 45 degrees and a point 1 m straight above its start, lambda and
    // nu are both 0.707: the bracket cancels to station 0, and hdiff is 0.707 / 0.707 = 1.
    o.stathz = g > 0.0 ? (o.lambda - o.nu * m_e[2] / g) * g : kUnset;
    o.hdiff = g > 0.0 ? o.nu / g : kUnset;
    return o;
}

KxO3DSurfaceOffset KxO3DOffsets::OfPlane(const KxO3Dplane& plane, double x, double y, double z)
{
    KxO3DSurfaceOffset o;
    plane.GlobalToLocal(x, y, z, &o.u, &o.v, &o.w);
    plane.LocalToGlobal(o.u, o.v, 0.0, &o.foot[0], &o.foot[1], &o.foot[2]);
    return o;
}

KxO3DSurfaceOffset KxO3DOffsets::OfCylinder(const KxO3Dcylinder& cylinder, double x, double y, double z)
{
    using namespace kxo3doffsets;
    KxO3DSurfaceOffset o;
    cylinder.GlobalToLocal(x, y, z, &o.u, &o.v, &o.w);
    o.angle = ArcTan(o.u, o.v, 2, 1);
    const double rho = std::hypot(o.u, o.v), r = cylinder.GetRadius();
    o.radial = rho - r;
    // Scaling u and v by r / rho moves the point radially onto the mantle: r = 2, u = 3, v = 4
    // give rho = 5 and the foot (1.2, 1.6). On the axis there is no direction to keep and rho may
    // be 0, hence the fixed place.
    const double fu = rho > kOnAxis ? o.u * r / rho : r, fv = rho > kOnAxis ? o.v * r / rho : 0.0;
    cylinder.LocalToGlobal(fu, fv, o.w, &o.foot[0], &o.foot[1], &o.foot[2]);
    return o;
}

QString KxO3DOffsets::BuildFootName(const QString& pattern, const QString& name)
{
    using namespace kxo3doffsets;
    QString built;
    bool placed = false;
    // The pattern "F*-?" with the name "12" gives "F12-".
    for (QChar c : pattern) {
        if (!IsPlaceholder(c)) {
            built += c;
        } else if (!placed) {
            built += name;
            placed = true;
        }
    }
    return built;
}

int KxO3DOffsets::CheckFootNames(const QString& pattern, int longest, bool unique, unsigned helpId,
                                 KxFeedback& feedback)
{
    using namespace kxo3doffsets;
    if (!KxPointArray::CheckName(BuildFootName(pattern, QStringLiteral("1")), 1, feedback)) return 0;
    // The worst case is measured on a name of that many letters, so fixed characters of the
    // pattern count too; a negative length is taken as 0.
    const int length = int(BuildFootName(pattern, QString(std::max(0, longest), u'N')).size());
    if (length > KxPointArray::GetNameMaxLen()) {
        feedback.Ask(QString::fromLatin1(kModule), helpId, kNamesTooLongPicture, 0, kNamesTooLong, length,
                     KxPointArray::GetNameMaxLen());
        return 0;
    }
    bool placeholder = false, other = false;
    for (QChar c : pattern) {
        placeholder = placeholder || IsPlaceholder(c);
        // A space does not count as another character, so " *" is judged like a lone "*".
        other = other || (!IsPlaceholder(c) && c != u' ');
    }
    if (placeholder && other) return 1;
    // Every foot point would get one name, or its source point's: refused while names must be unique.
    if (!unique) return 1;
    feedback.Ask(QString::fromLatin1(kModule), helpId, kSameNamePicture, 0, kSameName);
    return 0;
}
