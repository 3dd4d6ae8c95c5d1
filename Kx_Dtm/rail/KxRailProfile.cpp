/*
 * Evaluates one measured rail profile from a contact point, a counter point and an optional axis
 * point, taken with a staff whose prisms stand above its ends. SetPoint checks and stores point
 * indexes only; Evaluate and WriteList read the coordinates from the project each time they run.
 * Evaluate derives the cant, reduces the prisms to the staff's ends, checks the staff length and
 * then computes height and position. WriteList prints the stored results and has something to
 * print only after a successful Evaluate.
 */
#include "rail/KxRailProfile.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <QStringList>

#include <cmath>
#include <vector>

namespace kxrailprofile
{
constexpr unsigned kKindNames = 17989;
constexpr unsigned kMeasuredTwice = 17993;
constexpr unsigned kNoHeight = 17994;
constexpr unsigned kMissingEnd = 17995;
constexpr unsigned kStaffLength = 17996;
constexpr unsigned kSwapped = 17997;
// Radians to gon, 200 / pi.
constexpr double kToGon = 63.66197723;
constexpr double kCantStep = 1e-7;
/// The staff length check keeps a difference of exactly 2 cm as a pass although it was computed in binary.
constexpr double kLengthSlack = 1e-9;
// Two bits, one for each plan coordinate; Has asks for all the given bits, so a point with only
// one of them has no position.
constexpr std::uint32_t kPosition = 0x3;
constexpr std::uint32_t kHeight = 0x4;
constexpr int kInfoFields = 9;

struct Entry
{
    unsigned id;
    const char* text;
};

constexpr Entry kTexts[] = {
    {kKindNames, "Achspunkt|Anlegepunkt|Gegenpunkt|Profil %d"},
    {kMeasuredTwice,
     "Der %s (Punktname %s) wurde mehrfach gemessen. Gleiche Messpunkte sollten vorher gemittelt werden."},
    {kNoHeight, "Die Koordinaten des %ss (Punktname %s) müssen in Lage und in Höhe gegeben sein.\nDer Punkt wird nicht "
                "für die Berechnung verwendet."},
    {kMissingEnd, "Der %s zu %s %s wurde nicht gefunden. Das Messprofil kann nicht ausgewertet werden."},
    {kStaffLength, "Das Messprofil mit %s %s und %s %s kann nicht ausgewertet werden, da der Abstand der äußeren "
                   "Prismen um %.3f m vom Sollwert abweicht."},
    {kSwapped, "Profil %Id: Der Anlegepunkt (Punktname %s) liegt um %.2f mm tiefer als der Gegenpunkt (Punktname %s). "
               "Anlege- und Gegenpunkt werden getauscht."},
};

/// The texts are this module's own: their ids are taken by other modules' strings in the shared table.
QString Text(unsigned id)
{
    for (const Entry& entry : kTexts)
        if (entry.id == id) return QString::fromUtf8(entry.text);
    // An unknown id yields an empty text.
    return QString();
}

bool Has(std::uint32_t validity, std::uint32_t bits)
{
    return (validity & bits) == bits;
}

/// The bearing from (x1, y1) to (x2, y2), clockwise from north, radians in [0, 2 pi).
double Bearing(double x1, double y1, double x2, double y2)
{
    // The x difference comes first, which turns the angle to count from north. Due west gives
    // atan2(-1, 0) = -pi/2, lifted to 3/2 pi, that is 300 gon.
    const double angle = std::atan2(x2 - x1, y2 - y1);
    return angle < 0.0 ? angle + 2.0 * M_PI : angle;
}

struct Cant
{
    double sine = 0.0;   ///< x: the sine of the cant angle
    double angle = 0.0;  ///< alpha (radians)
    double cosine = 1.0; ///< C: the cosine the last sine was computed from
};

/// The staff's cant from the prism heights r and t, the staff length and the height difference of the prisms (m):
/// sin alpha = ((t - r) cos alpha - dz) / L, solved by fixed-point steps.
Cant SolveCant(double r, double t, double length, double dz)
{
    Cant cant;
    // The first guess takes the cosine as 1. The loop then compares the cosine just gained with
    // the one last used, so a nearly level staff needs no further step. With r = t, dz = 0.15 and
    // L = 1.5 the sine is -0.1 and the cosine 0.995; one more step leaves the sine as it is and
    // the loop ends. A counter prism lying higher thus gives a negative cant.
    cant.sine = (t - r - dz) / length;
    cant.angle = std::asin(cant.sine);
    double c = std::cos(cant.angle);
    while (std::fabs(c - cant.cosine) > kCantStep) {
        cant.cosine = c;
        cant.sine = ((t - r) * cant.cosine - dz) / length;
        cant.angle = std::asin(cant.sine);
        c = std::cos(cant.angle);
    }
    return cant;
}
} // namespace kxrailprofile

KxRailProfile::KxRailProfile(KxProject& project, KxFeedback& feedback) : m_project(project), m_feedback(feedback) {}

QString KxRailProfile::KindName(int kind)
{
    // The kinds index the parts of one text split at the bars, so the order of the names there
    // must match the kind numbers.
    const QStringList parts = kxrailprofile::Text(kxrailprofile::kKindNames).split(u'|');
    return kind >= 0 && kind < parts.size() ? parts[kind] : QString();
}

std::int64_t KxRailProfile::GetPointIndex(int kind) const
{
    return kind >= 0 && kind < 3 ? m_points[std::size_t(kind)] : -1;
}

int KxRailProfile::GetResults(tagRAILRESULT& result) const
{
    // The results are copied in any case; only the return value tells whether the last Evaluate
    // succeeded. After a failure they are still those of an earlier success.
    result = m_results;
    return m_evaluated;
}

KxRailProfile::Measured KxRailProfile::Read(std::int64_t index) const
{
    Measured point;
    const KxPointArray* store = m_project.GetPointArray();
    if (!store || index < 0 || index >= store->GetCount()) return point;
    point.validity = store->GetPoint(index, &point.x, &point.y, &point.z);
    point.name = store->GetName(index).trimmed();
    return point;
}

void KxRailProfile::Note(const QString& text) const
{
    m_feedback.Note(QStringLiteral("RailDlgs"), text);
}

int KxRailProfile::SetPoint(std::int64_t index, int kind)
{
    using namespace kxrailprofile;
    if (kind < 0 || kind > 2) return 0;
    std::int64_t& slot = m_points[std::size_t(kind)];
    // Setting the same point again counts as success. A different point for an occupied kind is
    // refused, and the first one stays.
    if (slot == index) return 1;
    if (slot >= 0) {
        Note(kxw::Format(Text(kMeasuredTwice), KindName(kind), Read(index).name));
        return 0;
    }
    const KxPointArray* store = m_project.GetPointArray();
    const bool exists = store && index >= 0 && index < store->GetCount();
    const std::uint32_t validity = exists ? store->GetValidity(index) : 0;
    const bool full = Has(validity, kPosition | kHeight);
    // The axis point alone may lack a height; Evaluate then leaves out the height difference.
    // Contact and counter point need all three coordinates.
    const bool placedAxis = kind == kAxis && Has(validity, kPosition);
    if (!full && !placedAxis) {
        Note(kxw::Format(Text(kNoHeight), KindName(kind), Read(index).name));
        return 0;
    }
    slot = index;
    return 1;
}

bool KxRailProfile::HasBothEnds()
{
    using namespace kxrailprofile;
    const std::int64_t contact = m_points[kContact];
    const std::int64_t counter = m_points[kCounter];
    // With neither end there is no profile to speak of, so no message is given. With just one, the
    // message names the missing kind and the point that is there.
    if (contact < 0 && counter < 0) return false;
    if (contact >= 0 && counter >= 0) return true;
    const int present = contact >= 0 ? kContact : kCounter;
    const int missing = contact >= 0 ? kCounter : kContact;
    Note(kxw::Format(Text(kMissingEnd), KindName(missing), KindName(present),
                     Read(m_points[std::size_t(present)]).name));
    return false;
}

int KxRailProfile::Evaluate(const tagRAILSTAFF& staff, tagRAILRESULT& result, double distance, int reference,
                            int number)
{
    using namespace kxrailprofile;
    // Cleared first, so each early return leaves the profile marked as not evaluated. The caller's
    // result is written only on success.
    m_evaluated = 0;
    if (!HasBothEnds()) return 0;
    const Measured p1 = Read(m_points[kContact]);
    const Measured p2 = Read(m_points[kCounter]);
    const bool withAxis = m_points[kAxis] >= 0;
    const Measured p0 = withAxis ? Read(m_points[kAxis]) : Measured();
    // Staff dimensions come in millimetres, the coordinates are in metres.
    const double length = staff.length / 1000.0;
    const double r = staff.contactHeight / 1000.0;
    const double t = staff.counterHeight / 1000.0;

    tagRAILRESULT out;
    const double theta = Bearing(p1.x, p1.y, p2.x, p2.y);
    out.bearing = theta * kToGon;
    const Cant cant = SolveCant(r, t, length, p2.z - p1.z);
    out.cant = cant.angle * kToGon;

    // The staff's ends on the rails.
    const double sinTheta = std::sin(theta);
    const double cosTheta = std::cos(theta);
    // The prism stands at right angles to the staff, so the cant shifts it sideways along the
    // bearing by height times sine, and its height above the staff's end shrinks to height times
    // cosine. With r = 0.1 and a sine of -0.1 the end lies 0.01 m further along the bearing than
    // the prism.
    const double e1x = p1.x - r * sinTheta * cant.sine;
    const double e1y = p1.y - r * cosTheta * cant.sine;
    const double e1z = p1.z - cant.cosine * r;
    const double e2x = p2.x - t * sinTheta * cant.sine;
    const double e2y = p2.y - t * cosTheta * cant.sine;
    const double e2z = p2.z - cant.cosine * t;
    const double dh = e2z - e1z;
    const double horizontal = std::hypot(e2x - e1x, e2y - e1y);
    const double measured = std::hypot(dh, horizontal);

    // The distance in space between the two computed ends must match the nominal staff length;
    // otherwise a message is given and nothing is stored.
    if (std::fabs(measured - length) > kStaffTolerance + kLengthSlack) {
        Note(kxw::Format(Text(kStaffLength), KindName(kContact), p1.name, KindName(kCounter), p2.name,
                         measured - length));
        return 0;
    }
    // Without a swap the contact side counts as the higher rail. In both cases g is lower minus
    // higher, which the height formula below relies on.
    double lower = e2z;
    double higher = e1z;
    double g = e2z - e1z;
    if (e2z > e1z + kSwapHeight) {
        Note(kxw::Format(Text(kSwapped), std::int64_t(number), p1.name, std::fabs(e1z - e2z) * 1000.0, p2.name));
        // Only the stored indexes change places, so WriteList prints the points in the new order;
        // the end coordinates computed above stay as they are.
        std::swap(m_points[kContact], m_points[kCounter]);
        lower = e1z;
        higher = e2z;
        g = e1z - e2z;
    }
    // Slope times the rail distance, in millimetres as distance is, and positive when the contact
    // end is higher: 1500 * 0.1 / 1.5 = 100.
    out.superelevation = -distance * dh / measured;
    // Carries the heights from the staff's ends out to the rail distance, half the excess on each
    // side. For distance 1500, a measured length of 1.4 and g = -0.14, k is 0.05 * -0.1 = -0.005
    // m: the lower rail drops by 5 mm, the higher one rises by 5 mm, and their mean needs no
    // correction.
    const double k = (distance / 1000.0 - measured) * 0.5 * g / measured;
    out.height = reference == kLowerRail ? lower + k : reference == kHigherRail ? higher - k : (lower + higher) / 2.0;
    if (withAxis && Has(p0.validity, kHeight)) out.heightDiff = (e1z + e2z) / 2.0 + staff.middleHeight / 1000.0 - p0.z;

    if (!withAxis) {
        // Without an axis point the position is half the nominal staff length from the contact
        // end, reduced to the horizontal. A level staff of nominal 1.5 m measured as 1.51 m gives
        // 0.75.
        const double station = horizontal * length / measured / 2.0;
        const double ux = horizontal > 0.0 ? (e2x - e1x) / horizontal : 0.0;
        const double uy = horizontal > 0.0 ? (e2y - e1y) / horizontal : 0.0;
        out.east = e1x + station * ux;
        out.north = e1y + station * uy;
        // In this branch the two lengths mean something else than with an axis point: the measured
        // staff length and its difference from the nominal one. WriteList therefore prints them
        // under other names.
        out.length1 = measured;
        out.length2 = length - measured;
    } else {
        // P0's station along the horizontal line E1 -> E2 and its offset, positive to the right.
        const double ux = horizontal > 0.0 ? (e2x - e1x) / horizontal : sinTheta;
        const double uy = horizontal > 0.0 ? (e2y - e1y) / horizontal : cosTheta;
        const double station = (p0.x - e1x) * ux + (p0.y - e1y) * uy;
        // For a line running north from (0, 0) and P0 at (0.3, 0.7) the station is 0.7 and the
        // offset 0.3. Taking the offset off again puts the result on the line at (0, 0.7).
        const double offset = (p0.x - e1x) * uy - (p0.y - e1y) * ux;
        out.east = p0.x - offset * cosTheta;
        out.north = p0.y + offset * sinTheta;
        out.lengthDiff = staff.eccentricity / 1000.0 - offset;
        // Half the staff in the horizontal. Each lateral value is this half minus P0's distance
        // from that end: with half 0.75, station 0.7 and horizontal 1.5 they are 0.05 and -0.05.
        const double half = length * 0.5 * cant.cosine;
        out.lateral1 = half - station;
        out.lateral2 = station + half - horizontal;
        // Dividing by the cosine turns horizontal distances back into lengths along the tilted
        // staff.
        out.length1 = station / cant.cosine;
        out.length2 = (horizontal - station) / cant.cosine;
    }
    m_results = out;
    result = out;
    m_evaluated = 1;
    return 1;
}

// ---- The list row ---------------------------------------------------------------------------------------------

void KxRailProfile::WritePoint(KxReports& reports, int slot, int kind) const
{
    // The slot number only forms the field names, such as $NAME1; the kind selects the point. The
    // validity goes into the formatting along with each coordinate.
    const Measured point = Read(m_points[std::size_t(kind)]);
    const QString n = QString::number(slot);
    reports.SetListValue(QStringLiteral("$NAME") + n, point.name);
    reports.SetListValue(QStringLiteral("EAST") + n, KxPointArray::FormatX(point.x, point.validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("NORTH") + n, KxPointArray::FormatY(point.y, point.validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("HEIGHT") + n, KxPointArray::FormatZ(point.z, point.validity, 0, u'.', 0));
}

int KxRailProfile::WriteList(KxReports& reports, int number) const
{
    using namespace kxrailprofile;
    if (!m_evaluated) return 0;
    const bool withAxis = m_points[kAxis] >= 0;
    // The template depends on the axis point and must be loaded before values are set; if that
    // fails, no row is written.
    if (reports.LoadTemplate(withAxis ? QStringLiteral("Rail.ByProfiles3") : QStringLiteral("Rail.ByProfiles4"), 0) !=
        1)
        return 0;
    reports.SetListValue(QStringLiteral("STATION"), std::int64_t(number));
    if (withAxis) WritePoint(reports, 0, kAxis);
    WritePoint(reports, 1, kContact);
    WritePoint(reports, 2, kCounter);
    reports.SetListValue(QStringLiteral("BEARING"), m_results.bearing);
    // Millimetres to metres; the second field carries the amount without its sign.
    reports.SetListValue(QStringLiteral("EXAGG"), m_results.superelevation / 1000.0);
    reports.SetListValue(QStringLiteral("EXAGGP"), std::fabs(m_results.superelevation) / 1000.0);
    if (withAxis) {
        reports.SetListValue(QStringLiteral("LENGTH1"), m_results.length1);
        reports.SetListValue(QStringLiteral("LENGTH2"), m_results.length2);
        reports.SetListValue(QStringLiteral("LATER1"), m_results.lateral1);
        reports.SetListValue(QStringLiteral("LATER2"), m_results.lateral2);
        reports.SetListValue(QStringLiteral("HDIFF"), m_results.heightDiff);
        reports.SetListValue(QStringLiteral("XDIFF"), m_results.lengthDiff);
    } else {
        reports.SetListValue(QStringLiteral("LENGTH"), m_results.length1);
        reports.SetListValue(QStringLiteral("LATER"), m_results.length2);
    }
    reports.SetListValue(QStringLiteral("$NAME"), m_name);
    reports.SetListValue(QStringLiteral("EAST"), m_results.east);
    reports.SetListValue(QStringLiteral("NORTH"), m_results.north);
    reports.SetListValue(QStringLiteral("HEIGHT"), m_results.height);
    tag_OBJINFO info;
    if (const KxPointArray* store = m_project.GetPointArray(); store && withAxis)
        store->GetInfo(m_points[kAxis], &info);
    std::vector<QString> attributes;
    KxObjectType::AttributesToStrings(info.attributes, attributes);
    reports.SetListValue(QStringLiteral("$INFO1"), withAxis ? KxObjectTypes::CodeFromObjInfo(info) : QString());
    // $INFO2 takes the first attribute and $INFO9 the eighth; further ones are dropped. Fields
    // without an attribute are set to an empty text, so each row sets all of them.
    for (int field = 2; field <= kInfoFields; ++field) {
        const std::size_t part = std::size_t(field - 2);
        reports.SetListValue(QStringLiteral("$INFO%1").arg(field),
                             withAxis && part < attributes.size() ? attributes[part] : QString());
    }
    reports.OutputList(1);
    return 1;
}
