// The ellipsoid record and its geometry. The meridian arc is Helmert's series in e'² to the fifth order
// (G = c·(A0·φ + A2·sin 2φ + A4·sin 4φ + A6·sin 6φ + A8·sin 8φ), c = a·sqrt(1 + e'²) the polar radius of
// curvature); its truncation error stays below 1 µm for earth ellipsoids. The inverse iterates with the
// constant slope A0·c.

#include "refsys/KxEllipsoid.h"

#include "app/KxReports.h"
#include "refsys/KxRefSysTexts.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr double kEllipsoidDegToRad = std::numbers::pi / 180.0;
constexpr int kEllipsoidMaxArcSteps = 50;

// Dimensionless factors of the arc series: a0 goes with φ itself, the others with the sines of its
// multiples.
struct EllipsoidArcCoefficients
{
    double a0, a2, a4, a6, a8;
};

// The argument is e'², so e2 to e5 are powers of e'². For e'² = 0.0067395, a0 comes to about
// 0.994977, which with c = 6399593.6 m gives some 6367449 m of arc per radian.
EllipsoidArcCoefficients EllipsoidArcCoefficientsOf(double e)
{
    const double e2 = e * e, e3 = e2 * e, e4 = e3 * e, e5 = e4 * e;
    return {1 - 0.75 * e + 0.703125 * e2 - 0.6835938 * e3 + 0.6729126 * e4 - 0.6661835 * e5,
            -0.375 * e + 0.46875 * e2 - 0.5126953 * e3 + 0.5383301 * e4 - 0.5551529 * e5,
            0.0585938 * e2 - 0.1025391 * e3 + 0.1345825 * e4 - 0.1586151 * e5,
            -0.0113932 * e3 + 0.0256348 * e4 - 0.0396538 * e5, 0.0024033 * e4 - 0.006609 * e5};
}
} // namespace

KxEllipsoid::KxEllipsoid()
{
    m_name = kxrefsys::Text(23220);
    SetMinorAxis(6356752.314);
}

KxEllipsoid::KxEllipsoid(const QString& line)
{
    // Columns count from 0 and the line is cut by position, not by blanks: "E-01  6377397.155"
    // gives number 1 and a = 6377397.155.
    m_number = static_cast<int>(GetInt(line, 2, 2));
    m_a = GetDouble(line, 4, 13, 1);
    m_secondEccSq = GetDouble(line, 17, 16, 1);
    if (line.size() > 35)
        SetName(line.mid(35));
}

KxEllipsoid::KxEllipsoid(const QString& name, double a, double b)
{
    SetName(name);
    // a has to be in place before b, because SetMinorAxis forms e'² from the ratio of both.
    m_a = a;
    SetMinorAxis(b);
}

// A semicolon separates the parts of the text key, so it cannot stay in a name: splitting the key
// would take the rest of the name for an axis. For example "|Bessel|1841;a" becomes
// "Bessel!1841,a".
bool KxEllipsoid::SetName(const QString& name)
{
    QString copy;
    for (QChar c : name) {
        if (c == u'|' || c == u'!') {
            if (!copy.isEmpty())
                copy += u'!';
            continue;
        }
        copy += c == u';' ? QChar(u',') : c;
    }
    m_name = copy.trimmed();
    return !m_name.isEmpty();
}

double KxEllipsoid::GetMinorAxis() const
{
    return m_a / std::sqrt(1.0 + m_secondEccSq);
}

double KxEllipsoid::SetMinorAxis(double b)
{
    m_secondEccSq = m_a * m_a / (b * b) - 1.0;
    return m_secondEccSq;
}

double KxEllipsoid::GetEccentricitySq(int kind) const
{
    if (kind == 2)
        return m_secondEccSq;
    // e² equals e'²/(1 + e'²), reached here by way of b; 0.0067395 gives about 0.0066944.
    const double b = GetMinorAxis();
    return (m_a * m_a - b * b) / (m_a * m_a);
}

void KxEllipsoid::SetEccentricitySq(double value, int kind)
{
    if (kind == 2) {
        m_secondEccSq = value;
        return;
    }
    const double b = m_a * std::sqrt(1.0 - value);
    m_secondEccSq = (m_a * m_a - b * b) / (b * b);
}

double KxEllipsoid::GetFlattening() const
{
    return (m_a - GetMinorAxis()) / m_a;
}

QString KxEllipsoid::GetOriginText() const
{
    if (m_number > 0)
        return kxrefsys::Text(23214) + QStringLiteral(" (%1)").arg(m_number);
    if (m_number == 0)
        return kxrefsys::Text(23215);
    if (m_number == -1)
        return kxrefsys::Text(23216);
    return QString();
}

QString KxEllipsoid::GetKey() const
{
    if (m_number > 0)
        return QString::number(m_number);
    // Three decimals round each axis by at most 0.0005 m, which is within the tolerance of
    // IsEqual, so the ellipsoid can be found again from its key.
    return QStringLiteral("%1;%2;%3").arg(m_name).arg(m_a, 0, 'f', 3).arg(GetMinorAxis(), 0, 'f', 3);
}

bool KxEllipsoid::HasSameAxes(double a, double secondEccSq) const
{
    return std::fabs(m_a - a) <= 0.001 && std::fabs(GetMinorAxis() - a / std::sqrt(1.0 + secondEccSq)) < 0.001;
}

bool KxEllipsoid::IsEqual(const QString& name, double a, double b) const
{
    return m_name == name && std::fabs(m_a - a) <= 0.001 && std::fabs(GetMinorAxis() - b) < 0.001;
}

int KxEllipsoid::Compare(const KxEllipsoid* other, bool withName) const
{
    if (!other)
        return -1;
    if (withName) {
        const int byName = m_name.compare(other->m_name);
        if (byName != 0)
            return byName < 0 ? -1 : 1;
    }
    constexpr double tolerance = 0.0005;
    // b counts only when the major axes agree within the tolerance.
    for (const auto& [mine, theirs] : {std::pair{m_a, other->m_a}, std::pair{GetMinorAxis(), other->GetMinorAxis()}}) {
        if (mine < theirs - tolerance)
            return -1;
        if (mine > theirs + tolerance)
            return 1;
    }
    return 0;
}

bool KxEllipsoid::CheckDimensions(KxFeedback& feedback) const
{
    const double b = GetMinorAxis();
    const auto outside = [](double axis) { return axis < 6350000.0 || axis > 6400000.0; };
    if (!(b > m_a + 0.0005 || outside(m_a) || outside(b)))
        return true;
    return feedback.Ask(kxrefsys::Module(), 23250, 1095, 0, 23218u, m_a, b, m_name) == 1;
}

KxEllipsoid* KxEllipsoid::Clone() const
{
    auto* copy = new KxEllipsoid(*this);
    // The copy constructor has taken over the link as well, so it is cut here.
    copy->m_copiedFrom = nullptr;
    return copy;
}

void KxEllipsoid::Report(KxReports& reports) const
{
    const double f = GetFlattening();
    reports.SetListValue(QStringLiteral("$ELLI"), m_name);
    reports.SetListValue(QStringLiteral("MAJOR"), m_a);
    reports.SetListValue(QStringLiteral("MINOR"), GetMinorAxis());
    reports.SetListValue(QStringLiteral("EXC1"), GetEccentricitySq(1));
    reports.SetListValue(QStringLiteral("EXC2"), m_secondEccSq);
    reports.SetListValue(QStringLiteral("FLAT"), f);
    // A sphere has f = 0 and no finite inverse flattening, so the field stays empty.
    reports.SetListValue(QStringLiteral("IFLAT"), f > 0 ? QString::number(1.0 / f, 'f', 10) : QString());
    reports.SetListValue(QStringLiteral("$ORIGIN"), GetOriginText());
    reports.SetListValue(QStringLiteral("ELLNO"), m_number > 0 ? QString::number(m_number) : QString());
}

double KxEllipsoid::GetRadius(double latitude, int kind) const
{
    const double e2 = GetEccentricitySq(1);
    const double s = std::sin(latitude * kEllipsoidDegToRad);
    // w is 1 at the equator, where N = a and M = a·(1 − e²), and smallest at the poles, where M
    // and N meet at the polar radius of curvature.
    const double w = std::sqrt(1.0 - e2 * s * s);
    const double m = m_a * (1.0 - e2) / (w * w * w);
    const double n = m_a / w;
    if (kind == 1)
        return m;
    if (kind == 2)
        return n;
    return std::sqrt(m * n);
}

// Mean slope of the arc in metres per radian, without the sine terms; the inverse in MeridianArc
// uses it for its first guess and for each correction.
double KxEllipsoid::ArcScale() const
{
    return m_a * std::sqrt(1.0 + m_secondEccSq) * EllipsoidArcCoefficientsOf(m_secondEccSq).a0;
}

// At the pole the sine terms vanish and c·a0·π/2 remains, about 10001966 m for GRS 1980.
double KxEllipsoid::ArcOf(double phi) const
{
    const EllipsoidArcCoefficients k = EllipsoidArcCoefficientsOf(m_secondEccSq);
    const double c = m_a * std::sqrt(1.0 + m_secondEccSq);
    return c * (k.a0 * phi + k.a2 * std::sin(2 * phi) + k.a4 * std::sin(4 * phi) + k.a6 * std::sin(6 * phi) +
                k.a8 * std::sin(8 * phi));
}

int KxEllipsoid::MeridianArc(double& latitude, double azimuth, ArcResult& out, double& arc, int direction) const
{
    // The negated comparison also turns away NaN. In the inverse direction the latitude is only a
    // result, so its old value is not checked.
    if (!(std::fabs(latitude) <= 90.0) && direction >= 0)
        return 0;
    out.a = m_a;
    out.secondEccSq = m_secondEccSq;
    out.b = GetMinorAxis();
    if (!(m_a >= 1.0))
        return 0;
    double phi = latitude * kEllipsoidDegToRad;
    if (direction >= 0) {
        arc = ArcOf(phi);
    } else {
        const double slope = ArcScale();
        // The first guess ignores the sine terms. The true slope departs from the mean one by at
        // most about half a percent on earth ellipsoids, so a step cuts a miss of 16 km to some 80
        // m and a handful of steps reach 1e-6 m.
        phi = arc / slope;
        for (int step = 0; step < kEllipsoidMaxArcSteps; ++step) {
            const double miss = arc - ArcOf(phi);
            if (std::fabs(miss) <= 1e-6)
                break;
            phi += miss / slope;
        }
        latitude = phi / kEllipsoidDegToRad;
    }
    const double c = m_a * std::sqrt(1.0 + m_secondEccSq);
    const double cosPhi = std::cos(phi), cosAz = std::cos(azimuth * kEllipsoidDegToRad);
    // N = c/sqrt(1 + e'²·cos²φ), with φ given or just iterated. The division below is Euler's
    // formula for a normal section: azimuth 0 gives M, azimuth 90 gives N.
    const double n = c / std::sqrt(1.0 + m_secondEccSq * cosPhi * cosPhi);
    out.sectionRadius = n / (1.0 + m_secondEccSq * cosPhi * cosPhi * cosAz * cosAz);
    return 1;
}
