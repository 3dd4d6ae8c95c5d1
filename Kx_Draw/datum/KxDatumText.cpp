// KxDatum: the one-line definition text: written in the current "|" format, read in it and in the older ";"
// format. The reference system is resolved through the geodetic library's table when it is linked, else the text's
// own fields with a built-in ellipsoid define it.

#include "api/KxDatum.h"

#include "api/KxRefSysLink.h"
#include "datum/KxDatumEllipsoids.h"
#include "datum/KxDatumTexts.h"
#include "platform/KxFormat.h"

#include <QStringList>
#include <cmath>

namespace
{
/// Field i of the split text, empty beyond its end.
QString TxtField(const QStringList& fields, int i)
{
    return i < fields.size() ? fields[i].trimmed() : QString();
}

/// A number of a field: any decimal number, 0 when empty or unreadable.
double TxtNumber(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

/// The radius fits an earth ellipsoid (within 10 km beyond its semi-axes) when no table is linked.
bool TxtRadiusFits(double radius, const KxDatumSystem& system)
{
    // The semi-minor axis from the second eccentricity. For a = 6378137 and b of about 6356752,
    // radii from 6346752 to 6388137 pass.
    const double b = system.a / std::sqrt(1.0 + system.secondEccSq);
    return radius >= b - 10000.0 && radius <= system.a + 10000.0;
}
} // namespace

// SetDefinition reads the fields by position, so each one keeps its place even when empty: code in
// field 9, parameters from 10, levels, radius and refraction in 16 to 19, codes in 20, info in 21.
// Returns an empty text without a reference system, though geoid is still filled.
QString KxDatum::GetDefinition(QString& geoid) const
{
    geoid = m_geoidText;
    if (!HasRefSystem()) return QString();
    double p[6] = {};
    GetProjection(p);
    QString text = m_system.GetDefinition() + u'|' + QString::number(m_code) + u'|';
    for (int i = 0; i < 3; ++i) text += QString::number(p[i], 'f', 9) + u'|';
    text += QString::number(p[3], 'f', 3) + u'|' + QString::number(p[4], 'f', 3) + u'|';
    // Only the value is optional; its separator follows on the next line and keeps the site level
    // in field 16.
    if ((m_code == 1 || m_code == 4) && std::fabs(p[5]) > 1e-4) text += QString::number(p[5], 'f', 9);
    text += u'|' + QString::number(GetSiteLevel(), 'f', 3) + u'|' + QString::number(m_zeroLevel, 'f', 3) + u'|' +
            QString::number(m_earthRadius, 'f', 0) + u'|' + QString::number(m_refraction, 'f', 2) + u'|';
    if (m_epsg[0] > 0) text += QStringLiteral("%1;%2|").arg(m_epsg[0]).arg(m_epsg[1]);
    if (!m_info[0].isEmpty()) {
        // Stands in for the missing codes, otherwise the info would be read as field 20.
        if (m_epsg[0] <= 0) text += u'|';
        text += m_info[0] + u';' + m_info[1] + u'|';
    }
    return text;
}

// Returns 1 once system is usable. Without the library, the ellipsoid must be known by name and
// the system must have a name; the axis and eccentricity then come from the built-in table.
int KxDatum::ResolveSystem(KxDatumSystem& system, bool* added) const
{
    *added = false;
    if (KxRefSysLink* link = KxRefSysLink::Get()) {
        if (!link->FindOrAdd(system, added)) return link->AskForSystem(system) ? 1 : 0;
        return 1;
    }
    if (!KxDatumEllipsoids::Find(system.ellipsoidName, &system.a, &system.secondEccSq) || system.name.isEmpty())
        return 0;
    *added = true;
    return 1;
}

// The system is resolved before anything is stored, so a 0 from that step leaves the object as it
// was.
int KxDatum::SetDefinition(const QString& text, const QString& geoid)
{
    // The older format has few bars, while the current one needs more than nine just to get past
    // the projection code.
    if (text.count(u'|') <= 9) return ReadOldFormat(text);
    const QStringList f = text.split(u'|');
    KxDatumSystem system;
    system.name = TxtField(f, 0);
    system.ellipsoidName = TxtField(f, 1);
    for (int i = 0; i < 3; ++i) system.shifts[i] = TxtNumber(TxtField(f, 2 + i));
    system.scale = TxtNumber(TxtField(f, 5));
    for (int i = 0; i < 3; ++i) system.rotations[i] = TxtNumber(TxtField(f, 6 + i));
    int code = static_cast<int>(std::lround(TxtNumber(TxtField(f, 9))));
    // Code 10 is accepted on reading as another number for code 1.
    if (code == 10) code = 1;
    double p[6] = {};
    for (int i = 0; i < 5; ++i) p[i] = TxtNumber(TxtField(f, 10 + i));
    if (code == 1 || code == 4) p[5] = TxtNumber(TxtField(f, 15));
    bool added = false;
    if (!ResolveSystem(system, &added)) return 0;
    SetSiteLevel(TxtNumber(TxtField(f, 16)));
    SetZeroLevel(TxtNumber(TxtField(f, 17)));
    const double radius = TxtNumber(TxtField(f, 18));
    KxRefSysLink* link = KxRefSysLink::Get();
    // A radius that does not fit is ignored and the previous one stays; an empty field reads as 0
    // and fails the built-in test.
    if (link ? link->CheckEarthRadius(radius, system) == 1 : TxtRadiusFits(radius, system)) SetEarthRadius(radius);
    SetRefraction(TxtNumber(TxtField(f, 19)));
    const QString codes = TxtField(f, 20), info = TxtField(f, 21);
    m_epsg = {-1, -1};
    if (!codes.isEmpty()) m_epsg = {codes.section(u';', 0, 0).toInt(), codes.section(u';', 1, 1).toInt()};
    // The second part takes everything after the first semicolon: "a;b;c" gives "a" and "b;c".
    m_info = {info.section(u';', 0, 0), info.section(u';', 1)};
    if (added && link && !m_ownerName.isEmpty() && system.comment.isEmpty())
        link->SetCommentIfNone(system.name, kxw::Format(kxdatum::Text(23577), m_ownerName));
    if (!SetParams(system, code, p)) {
        // Levels, codes and info are already replaced at this point, so the object is marked as
        // having no projection rather than mixing old and new values.
        m_code = -1;
        return 0;
    }
    m_geoidText = geoid;
    return 1;
}

// Token order: system number, code, five parameters, two levels, radius, geoid. Empty parts are
// skipped, so an empty field moves all later ones forward. Without the library the result is 0,
// because a system number means nothing without its table.
int KxDatum::ReadOldFormat(const QString& text)
{
    const QStringList tokens = text.split(u';', Qt::SkipEmptyParts);
    if (tokens.size() < 7) return 0;
    const int number = static_cast<int>(std::lround(TxtNumber(tokens[0])));
    const int code = static_cast<int>(std::lround(TxtNumber(tokens[1])));
    double p[6] = {};
    for (int i = 0; i < 5; ++i) p[i] = TxtNumber(tokens[2 + i]);
    const bool numberGiven = tokens.size() > 8;
    double radius = 0.0;
    if (tokens.size() > 9) {
        QString radiusPart = tokens[9].section(u'|', 0, 0);
        const QString p5 = tokens[9].section(u'|', 1, 1);
        // Token 9 may pack three values: "6380000!0.13|5" gives radius 6380000, refraction 0.13
        // and, for code 1, p[5] = 5.
        const qsizetype mark = radiusPart.indexOf(u'!', 1);
        if (mark > 0) {
            SetRefraction(TxtNumber(radiusPart.mid(mark + 1)));
            radiusPart = radiusPart.left(mark);
        }
        radius = TxtNumber(radiusPart);
        if (code == 1 && !p5.isEmpty()) p[5] = TxtNumber(p5);
    }
    KxRefSysLink* link = KxRefSysLink::Get();
    KxDatumSystem system;
    const bool found = numberGiven && link && link->GetByNumber(number, system);
    if (!found && !(link && link->AskForSystem(system))) return 0;
    // A radius above 1 implies token 9 was present, so tokens 7 and 8 exist; link is non-null
    // after the return above.
    if (radius > 1.0) {
        SetSiteLevel(TxtNumber(tokens[7]));
        SetZeroLevel(TxtNumber(tokens[8]));
        if (link->CheckEarthRadius(radius, system) == 1) SetEarthRadius(radius);
    }
    if (!SetParams(system, code, p)) return 0;
    m_geoidText = tokens.size() > 10 ? tokens[10] : QString();
    return 1;
}

// Expects "crs;operation"; a missing or unreadable operation counts as 0. The codes are stored
// before the lookup and remain even when it fails or no library is linked.
int KxDatum::SetEPSGDefinition(const QString& codes)
{
    bool crsOk = false, opOk = false;
    const int crs = codes.section(u';', 0, 0).trimmed().toInt(&crsOk);
    int operation = codes.section(u';', 1, 1).trimmed().toInt(&opOk);
    if (!opOk) operation = 0;
    const int stored[2] = {crs, operation};
    SetEPSGCode(stored);
    KxRefSysLink* link = KxRefSysLink::Get();
    KxDatumSystem system;
    int code = -1;
    double p[6] = {};
    if (!crsOk || !link || !link->GetEpsgDefinition(crs, operation, system, &code, p)) return 0;
    bool added = false;
    link->FindOrAdd(system, &added);
    return SetParams(system, code, p);
}
