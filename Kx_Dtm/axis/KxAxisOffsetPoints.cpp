/*
 * Works with points beside an alignment in both directions. StakeOut goes from stations to
 * coordinates: GetNextStation merges given stations with element and gradient points,
 * StakeOutPoint lists and stores the results, and StakeOutPolyline replays the same sequence to
 * measure the points against a polyline. OffsetPoints goes from project points to station and
 * offset: a bounding box discards distant points, KxAxis::GetStation decides on the rest, and
 * SetOffsetRow writes a row per hit while collecting extremes, stations and attributes. The merge
 * position lives in m_cursor, so a pass must begin with a reset and end before the next begins.
 */
#include "axis/KxAxisOffsetPoints.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisSpatial.h"
#include "axis/KxAxisTexts.h"
#include "axis/KxFixedDecimals.h"
#include "axis/KxHzElement.h"
#include "axis/KxStationSort.h"
#include "axis/KxVtElement.h"
#include "geometry/KxPoint3D.h"
#include "geometry/KxRect.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "points/KxPointCoordTexts.h"
#include "utilities/KxNumbers.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kxaxisoffsetpoints
{
// 200 / pi, the factor from radians to gon; a full circle is 400 gon.
constexpr double kGon = 63.66197723;
// Stations closer together than this count as one in GetNextStation, so a given station that falls
// on an element boundary does not get a second row beside it.
constexpr double kSameStation = 5e-5;
const QString kMainPointMark = QStringLiteral("<---------------");

// A string-table entry. The text is UTF-8 and may hold alternatives separated by |, which Text
// picks by position. Callers pass flags and enumeration values as that position, so the order of
// the alternatives must not change.
struct OwnText
{
    unsigned id;
    const char* text;
};

// The texts of the alignment's lists, registered in the string table.
constexpr OwnText kListTexts[] = {
    {16019, "üS"},
    {16020, "tW"},
    {16026, "vorwärts|rückwärts"},
    {16033, "<--- TS --------"},
    {16077, "Keine Höhe|Höhe von Achsgradiente|Höhe von Deckenbuch|Höhe über (%.3f m) der Achse|Höhe über (%.3f m) "
            "dem Deckenbuch"},
    {16092, "Korrektion (aus Koordinaten -> in den Beobachtungshorizont)"},
    {16093, "Keine Korrektion (alle Strecken direkt aus Koordinaten)"},
    {16701, "Stationierung vom Fußpunkt|Stationierung direkt"},
    {16745, "Parabel|Kreis"},
};

void Set(KxReports& reports, const char* name, const QString& text)
{
    reports.SetListValue(QString::fromLatin1(name), text);
}

void Set(KxReports& reports, const char* name, double value)
{
    reports.SetListValue(QString::fromLatin1(name), value);
}

// The field names of the rows are literals: a row allocates no name.
void Set(KxReports& reports, const QString& name, const QString& text)
{
    reports.SetListValue(name, text);
}

void Set(KxReports& reports, const QString& name, double value)
{
    reports.SetListValue(name, value);
}

/// The value with the decimals; a value that rounds to zero shows no sign.
QString Fixed(double value, int decimals)
{
    QString text = KxFixedDecimals::Format(value, decimals);
    const auto nonZero = [](QChar c) { return c >= u'1' && c <= u'9'; };
    if (text.startsWith(u'-') && std::none_of(text.cbegin(), text.cend(), nonZero)) text.remove(0, 1);
    return text;
}

/// The value with three decimals and its trailing zeros (and a point left alone) removed.
QString Short(double value)
{
    return FormatDouble(value, 3, 0, 1);
}

// Direction in gon, clockwise from north, in the range 0 to 400. The swapped atan2 arguments make
// north the zero: dx = 1, dy = 0 gives 100, and dx = -1, dy = 0 gives -100, returned as 300.
double Bearing(double dx, double dy)
{
    const double bearing = std::atan2(dx, dy) * kGon;
    return bearing < 0.0 ? bearing + 400.0 : bearing;
}

// Brings any finite direction into 0 to 400. fmod keeps the sign of its argument, hence the second
// step: 850 becomes 50, and -360 stays -360 until 400 is added, giving 40.
double Positive(double bearing)
{
    bearing = std::fmod(bearing, 400.0);
    return bearing < 0.0 ? bearing + 400.0 : bearing;
}

// The height source doubles as the position in the text, so its values must follow the order of
// the alternatives. For the sources with an offset the placeholder is replaced as plain text: with
// 0.125, "Höhe über (%.3f m) der Achse" becomes "Höhe über (0.125 m) der Achse".
QString HeightSourceText(int source, double heightOffset)
{
    QString text = KxAxisOffsetPoints::Text(16077, source);
    if (source >= KxStakeOutRequest::kGradientPlus) text.replace(QStringLiteral("%.3f"), FormatDouble(heightOffset, 3));
    return text;
}

/// The kind name of the element at the station; for a clothoid its parameter text.
QString ElementKind(const KxHzElement& element)
{
    QString clothoid;
    const QString kind = element.GetTypeText(&clothoid);
    return clothoid.isEmpty() ? kind : clothoid;
}

// A station that no element holds gives an empty text.
QString ElementKind(const KxAxis& axis, double station)
{
    const std::int64_t index = axis.GetHzElement(station, 1);
    return index < 0 ? QString() : ElementKind(*axis.GetHzElement(index));
}

/// Whether the two values are the same, sign of a zero included.
bool SameBits(double a, double b)
{
    // == alone treats 0.0 and -0.0 as equal, and a text made for one must not be reused for the
    // other. NaN matches nothing and is therefore formatted anew.
    return a == b && std::signbit(a) == std::signbit(b);
}
/// The box outside which no point has a foot within the station and offset windows.
struct CorridorBox
{
    // The defaults span practically the whole plane, so a default-constructed box filters nothing
    // out.
    double left = -1e300, bottom = -1e300, right = 1e300, top = 1e300;
    bool Holds(double x, double y) const { return x >= left && x <= right && y >= bottom && y <= top; }
    void Add(const KxPoint& p)
    {
        left = std::min(left, p.x);
        bottom = std::min(bottom, p.y);
        right = std::max(right, p.x);
        top = std::max(top, p.y);
    }
};

/// The corridor's box: the extents of the elements whose stations meet the station window and, on an open alignment,
/// its start and end tangents prolonged to the window's ends, widened by the offset window and by more than the
/// station search's own margin (1 % and 5 cm) and the sagitta of the extents. The station window is taken 2 mm wider
/// (the search widens a window's end within 1 mm of the alignment's end by 1 mm). Unbounded with an unbounded window.
CorridorBox Corridor(const KxAxis& axis, const KxOffsetPointsRequest& request)
{
    constexpr double kUnbounded = 1e12, kStationSlack = 0.002;
    // The larger absolute offset serves both sides. A window from -5 to 20 gives 20, and the
    // margin added at the end is 20 * 1.01 + 0.1 = 20.3.
    const double reach = std::max(std::fabs(request.offsetFrom), std::fabs(request.offsetTo));
    const double sMin = request.stationFrom - kStationSlack, sMax = request.stationTo + kStationSlack;
    double first = 0.0, last = 0.0;
    const bool open = axis.IsClosed(0.01) == 0;
    // The comparisons are written negated so that NaN also ends here. The unbounded box costs time
    // but loses no point. The station limits matter on an open alignment alone, because that is
    // where the tangents are prolonged to the window's ends.
    if (!axis.GetMinMaxStation(&first, &last, 1) || !(reach < kUnbounded) ||
        (open && !(first - sMin < kUnbounded && sMax - last < kUnbounded)))
        return CorridorBox();
    // Starts inverted, left beyond right, so that the first Add sets all four sides.
    CorridorBox box{1e300, 1e300, -1e300, -1e300};
    const std::int64_t count = axis.GetHzElementCount();
    for (std::int64_t i = 0; i < count; ++i) {
        const KxHzElement& element = *axis.GetHzElement(i);
        // An element that meets the window even slightly contributes its whole extent: the box may
        // come out too large, but must not come out too small.
        if (element.GetEndStation() < sMin || element.GetStartStation() > sMax) continue;
        KxRect extent;
        element.GetExtent(extent, 0.01, 0.0);
        box.Add(KxPoint(extent.left, extent.bottom));
        box.Add(KxPoint(extent.right, extent.top));
    }
    KxPoint point, tangent;
    // Stations before the start lie on the tangent drawn backwards. With first = 0 and stationFrom
    // = -50, sMin is -50.002 and the box also takes in the point 50.002 behind the start.
    if (open && sMin < first) {
        axis.GetHzElement(std::int64_t{0})->GetStart(&point, &tangent);
        box.Add(point);
        box.Add(KxPoint(point.x - (first - sMin) * tangent.x, point.y - (first - sMin) * tangent.y));
    }
    if (open && sMax > last) {
        axis.GetHzElement(count - 1)->GetEnd(&point, &tangent);
        box.Add(point);
        box.Add(KxPoint(point.x + (sMax - last) * tangent.x, point.y + (sMax - last) * tangent.y));
    }
    const double margin = reach * 1.01 + 0.1;
    box.left -= margin;
    box.bottom -= margin;
    box.right += margin;
    box.top += margin;
    return box;
}

/// The element before the station gap that holds the station: the last one starting before it.
std::int64_t ElementBeforeGap(const KxAxis& axis, double station)
{
    // The loop does not stop at the first match, so the last start not beyond the station wins.
    // With starts 0, 100 and 250 and station 220 the result is 1. A station before the first start
    // leaves 0, so callers get a usable index as long as there are elements.
    std::int64_t index = 0;
    for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i)
        if (axis.GetHzElement(i)->GetStartStation() <= station) index = i;
    return index;
}
} // namespace kxaxisoffsetpoints

// Puts the texts above into the string table under this module's name, where Text and other users
// of the same numbers load them.
KXW_REGISTER_RESOURCES(KxAxisOffsetPoints)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const auto& text : kxaxisoffsetpoints::kListTexts)
        r.AddString(module, text.id, QString::fromUtf8(text.text));
}

// A negative part returns the whole string. Otherwise parts count from 0, and a part that does not
// exist gives an empty string: Text(16026, 1) is "rückwärts".
QString KxAxisOffsetPoints::Text(unsigned id, int part)
{
    const QString text = kxw::LoadString(id);
    return part < 0 ? text : text.split(u'|').value(part);
}

// ---- Station merge -------------------------------------------------------------------------------------------

std::int64_t KxAxisOffsetPoints::StreamSize(const std::vector<double>& given, int stream) const
{
    // Stream 0 is the given list, 1 the horizontal elements, 2 the gradient elements. n elements
    // have n + 1 main points, their starts and the end of the last; without elements the stream is
    // empty, which keeps MainPoint from being called.
    if (stream == 0) return static_cast<std::int64_t>(given.size());
    const std::int64_t count = stream == 1 ? m_axis.GetHzElementCount() : m_axis.GetVtElementCount();
    return count > 0 ? count + 1 : 0;
}

// `item` runs from 0 to the element count inclusive. The clamp to count - 1 lets the extra item
// reuse the last element and return its end, so there must be at least one element.
double KxAxisOffsetPoints::MainPoint(int stream, std::int64_t item) const
{
    if (stream == 1) {
        const std::int64_t count = m_axis.GetHzElementCount();
        const KxHzElement& element = *m_axis.GetHzElement(std::min(item, count - 1));
        return item < count ? element.GetStartStation() : element.GetEndStation();
    }
    const std::int64_t count = m_axis.GetVtElementCount();
    const KxVtElement& element = *m_axis.GetVtElement(std::min(item, count - 1));
    return item < count ? element.GetStart(nullptr) : element.GetEnd(nullptr);
}

// Advances a three-way merge by one station and returns a bit per stream that supplied it, or 0 at
// the end. Each cursor holds the index last consumed, -1 before the first. The merge looks at the
// next entry of a stream alone, so `given` must be ascending when main points are wanted. With
// given stations 10 and 20 and one element from 0 to 20, without gradient, the calls yield 0 (bits
// 2), 10 (bits 1) and 20 (bits 3).
int KxAxisOffsetPoints::GetNextStation(const std::vector<double>& given, const int wanted[2], double* station,
                                       int reset)
{
    if (reset) m_cursor[0] = m_cursor[1] = m_cursor[2] = -1;
    // Without main points the given list is handed out as it stands, in its own order and with its
    // duplicates.
    if (!wanted[1]) {
        if (!wanted[0] || m_cursor[0] + 1 >= static_cast<std::int64_t>(given.size())) return 0;
        *station = given[static_cast<std::size_t>(++m_cursor[0])];
        return kGiven;
    }
    double next[3] = {};
    bool has[3] = {};
    double smallest = 1e300;
    for (int k = 0; k < 3; ++k) {
        if (k == 0 && !wanted[0]) continue;
        if (m_cursor[k] + 1 >= StreamSize(given, k)) continue;
        next[k] = k == 0 ? given[static_cast<std::size_t>(m_cursor[k] + 1)] : MainPoint(k, m_cursor[k] + 1);
        has[k] = true;
        smallest = std::min(smallest, next[k]);
    }
    int bits = 0;
    for (int k = 0; k < 3; ++k) {
        // Streams that agree with the smallest station advance together, so a shared station comes
        // out once. The highest stream sets the value: given 19.99997 and an element start at 20
        // differ by 0.00003, so the result is 20 with bits 3.
        if (!has[k] || std::fabs(next[k] - smallest) >= kxaxisoffsetpoints::kSameStation) continue;
        bits |= 1 << k;
        ++m_cursor[k];
        *station = next[k];
    }
    return bits;
}

// ---- Stake-out -------------------------------------------------------------------------------------------------

int KxAxisOffsetPoints::StakeOut(KxStakeOutRequest& request, KxReports* reports)
{
    using namespace kxaxisoffsetpoints;
    // -1 says that there was nothing to stake out, as distinct from 0, a run that stored no point.
    if (m_axis.GetHzElementCount() == 0 || (!request.wanted[0] && !request.wanted[1])) return -1;
    // The template is loaded only if a list was asked for. If that fails the run goes on without
    // rows, and points are still stored.
    const bool list = request.list && reports && reports->LoadTemplate(QStringLiteral("Axis.Points"), 1);
    if (list) {
        Set(*reports, QStringLiteral("$AXIS"), m_axis.GetName());
        Set(*reports, QStringLiteral("$AXISDESC"), m_axis.GetDescription());
        Set(*reports, QStringLiteral("DIST"), request.offset);
        Set(*reports, QStringLiteral("$ELEV"), HeightSourceText(request.heightSource, request.heightOffset));
    }
    int stored = 0;
    double t = 0.0;
    std::vector<QString> names;
    for (int bits = GetNextStation(request.stations, request.wanted, &t, 1); bits;
         bits = GetNextStation(request.stations, request.wanted, &t, 0)) {
        // One entry per station, added before the call, so that the position in `names` equals the
        // position in the merge; StakeOutPolyline looks names up that way.
        names.emplace_back();
        if (!StakeOutPoint(request, list ? reports : nullptr, t, bits, &stored, &names.back())) break;
    }
    if (list) reports->OutputList(1);
    // Must come after the loop, because it resets the shared cursors, and after the list has been
    // output, because it loads other templates.
    if (reports && !request.polyline.empty()) StakeOutPolyline(request, *reports, names);
    return stored;
}

// One station of the stake-out: its list row and its stored points; false when the store refused a point.
bool KxAxisOffsetPoints::StakeOutPoint(KxStakeOutRequest& request, KxReports* reports, double t, int bits, int* stored,
                                       QString* pointName)
{
    using namespace kxaxisoffsetpoints;
    double point[2] = {}, direction[4] = {};
    const int code = m_axis.GetPosition(t, request.offset, point, direction, 0);
    const bool wantedRow = ((bits & kGiven) && request.wanted[0]) || ((bits & 6) && request.wanted[1]);
    // There is no position at this station; a kink still has one and goes on below. The row shows
    // the station with blank cells, and true lets the run continue. The name stays empty, which
    // keeps later names in step with their stations.
    if (code < 0 && code != KxAxis::kKink) {
        if (!reports) return true;
        for (const char* name :
             {"$NAME", "EAST", "NORTH", "ELEV", "AZIMUTH", "RADIUSA", "RADIUSP", "HEIGHT", "GRADIENT", "$ELEMENT"})
            Set(*reports, name, QString());
        Set(*reports, QStringLiteral("STATION"), t);
        Set(*reports, QStringLiteral("$AXIS1"), m_axis.GetName());
        return true;
    }
    // With maskIncrement the mask itself is the name and is advanced at the end of this function.
    // Otherwise the unchanged mask is expanded with the station and the number *stored + 1, so
    // after 4 stored points the next name is made with 5.
    const QString name = request.maskIncrement
                             ? request.mask
                             : KxAxisTexts::ConvertPointMask(request.mask, QString(), t, *stored + 1, 0);
    *pointName = name;
    double elevation = 0.0;
    bool hasElevation = false;
    if (request.heightSource != KxStakeOutRequest::kNoHeight) {
        // Mode 2 takes the height from the pavement, mode 1 from the gradient; the offset variants
        // use the mode of their base source.
        const int mode = request.heightSource == KxStakeOutRequest::kPavement ||
                                 request.heightSource == KxStakeOutRequest::kPavementPlus
                             ? 2
                             : 1;
        hasElevation = m_axis.GetElevation(t, request.offset, mode, &elevation, request.surfaceRise) != 0;
        // Relies on the offset variants having the highest values of the enumeration, as
        // HeightSourceText does.
        if (hasElevation && request.heightSource >= KxStakeOutRequest::kGradientPlus) elevation += request.heightOffset;
    }
    if (reports && wantedRow) {
        double z = 0.0, grade = 0.0;
        const bool onGradient = m_axis.GetElevation(t, &z) != 0;
        m_axis.GetGradient(t, &grade);
        QString element = ElementKind(m_axis, t);
        if (bits & kGradientPoint) element = Text(16033);
        // Comes after the gradient mark on purpose: where both kinds of point share a station, the
        // horizontal main point wins.
        if (bits & kMainPoint) element = kMainPointMark;
        Set(*reports, QStringLiteral("$NAME"), name);
        Set(*reports, QStringLiteral("STATION"), t);
        Set(*reports, QStringLiteral("EAST"), point[0]);
        Set(*reports, QStringLiteral("NORTH"), point[1]);
        Set(*reports, QStringLiteral("ELEV"), hasElevation ? Fixed(elevation, 6) : QString());
        Set(*reports, QStringLiteral("AZIMUTH"), Positive(direction[2]));
        // FormatRadius gets a curvature here, with 0 as its third argument; the offset rows pass a
        // radius and 1. The two calls must not be mixed up.
        Set(*reports, QStringLiteral("RADIUSA"), KxAxisTexts::FormatRadius(m_axis.GetCurvature(t), 3, 0, 0));
        Set(*reports, QStringLiteral("RADIUSP"), KxAxisTexts::FormatRadius(direction[3], 3, 0, 0));
        Set(*reports, QStringLiteral("HEIGHT"), onGradient ? Fixed(z, 6) : QString());
        Set(*reports, QStringLiteral("GRADIENT"), onGradient ? Fixed(grade, 6) : QString());
        Set(*reports, QStringLiteral("$AXIS1"), m_axis.GetName());
        Set(*reports, QStringLiteral("$ELEMENT"), element);
    }
    // Bits 1 and 2 declare the plan coordinates valid, bit 4 the height. Without a height z is
    // stored as 0, and the missing bit is what tells it from a real height of 0.
    const std::uint32_t validity = hasElevation ? 7u : 3u;
    const double z = hasElevation ? elevation : 0.0;
    const std::u16string text = name.toStdU16String();
    // Without a target this succeeds and counts nothing, so a run that only lists is not cut
    // short. A negative result of AddPoint ends the whole run.
    auto add = [&](const tag_OBJINFO* info) {
        if (!request.target) return true;
        int mode = 0;
        if (request.target->AddPoint(text.c_str(), validity, point[0], point[1], z, info, nullptr, -1, &mode, 0) < 0)
            return false;
        ++*stored;
        return true;
    };
    // The two roles are stored independently. A station that is both given and a main point yields
    // two points of the same name if both store flags are set, and `stored` rises by 2.
    if ((bits & kGiven) && request.store[0] && !add(request.givenInfo)) return false;
    if ((bits & 6) && request.store[1] && !add(request.mainInfo)) return false;
    // Advances the caller's mask once per station that has a position, whether or not a point was
    // stored. The request therefore comes back holding the next unused name.
    if (request.maskIncrement) request.mask = KxAxisTexts::ConvertPointMask(request.mask, QString(), 0.0, 0, 1);
    return true;
}

void KxAxisOffsetPoints::StakeOutPolyline(const KxStakeOutRequest& request, KxReports& reports,
                                          const std::vector<QString>& names)
{
    using namespace kxaxisoffsetpoints;
    if (!reports.LoadTemplate(QStringLiteral("Axis.StakeOut2"), 1)) return;
    Set(reports, QStringLiteral("$AXIS"), m_axis.GetName());
    Set(reports, QStringLiteral("$AXISDESC"), m_axis.GetDescription());
    Set(reports, QStringLiteral("DIST"), request.offset);
    Set(reports, QStringLiteral("$POLY"), request.polylineName);
    Set(reports, QStringLiteral("$BACK"), Text(16026, request.backwards ? 1 : 0));
    Set(reports, QStringLiteral("EXTEND"), request.extension);
    reports.OutputList(1);
    // A copy, because the request is const and walking backwards reverses the vertex order.
    std::vector<KxStakeOutVertex> vertices = request.polyline;
    if (request.backwards) std::reverse(vertices.begin(), vertices.end());
    int number = 0;
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        const KxStakeOutVertex &a = vertices[i], &b = vertices[i + 1];
        const double de = b.x - a.x, dn = b.y - a.y, length = std::hypot(de, dn);
        // Counted before the length test, so a skipped short segment keeps its number and the rest
        // still match their vertex positions. The test also protects the divisions by length
        // below.
        ++number;
        if (length <= 0.001) continue;
        if (!reports.LoadTemplate(QStringLiteral("Axis.StakeOut3"), 0)) return;
        const double bearing = Bearing(de, dn);
        reports.SetListValue(QStringLiteral("NO"), static_cast<std::int64_t>(number));
        Set(reports, QStringLiteral("$NAME1"), a.name);
        Set(reports, QStringLiteral("EAST1"), KxPointCoordTexts::FormatX(a.x, a.validity, 0, u'.', 0));
        Set(reports, QStringLiteral("NORTH1"), KxPointCoordTexts::FormatY(a.y, a.validity, 0, u'.', 0));
        Set(reports, QStringLiteral("$NAME2"), b.name);
        Set(reports, QStringLiteral("EAST2"), KxPointCoordTexts::FormatX(b.x, b.validity, 0, u'.', 0));
        Set(reports, QStringLiteral("NORTH2"), KxPointCoordTexts::FormatY(b.y, b.validity, 0, u'.', 0));
        Set(reports, QStringLiteral("AZIMUTH"), bearing);
        Set(reports, QStringLiteral("LENGTH"), length);
        int rows = 0;
        double t = 0.0;
        std::size_t sequence = 0;
        // Every segment replays the merge from the start. As stations and wanted flags are
        // unchanged since StakeOut, the order is the same and `sequence` finds the matching name.
        // It is stepped in the loop header, so that a continue cannot put it out of step.
        for (int bits = GetNextStation(request.stations, request.wanted, &t, 1); bits;
             bits = GetNextStation(request.stations, request.wanted, &t, 0), ++sequence) {
            // A station that is a gradient point and nothing else gets no row here, though it
            // still uses up its place in `names`.
            if (!(((bits & kGiven) && request.wanted[0]) || ((bits & kMainPoint) && request.wanted[1]))) continue;
            double p[2] = {}, direction[4] = {};
            const int code = m_axis.GetPosition(t, request.offset, p, direction, 0);
            if (code < 0 && code != KxAxis::kKink) continue;
            const double dx = p[0] - a.x, dy = p[1] - a.y;
            // Projection on the segment: u runs from a towards b, v is positive to the right. With
            // a = (0, 0), b = (0, 10) and p = (2, 4), u = 40 / 10 = 4 and v = 20 / 10 = 2.
            const double u = (dx * de + dy * dn) / length, v = (dx * dn - dy * de) / length;
            // The segment is lengthened by the extension at both ends. With length 10 and
            // extension 1, u from -1 to 11 is accepted.
            if (u < -request.extension || u > length + request.extension) continue;
            const double towards = Bearing(dx, dy);
            // Each row names the point its station got (the stake-out may have ended before it: no name).
            Set(reports, QStringLiteral("$NAME"), sequence < names.size() ? names[sequence] : QString());
            Set(reports, QStringLiteral("STATION"), t);
            Set(reports, QStringLiteral("EAST"), p[0]);
            Set(reports, QStringLiteral("NORTH"), p[1]);
            Set(reports, QStringLiteral("ABSCI"), u);
            Set(reports, QStringLiteral("ORDIN"), v);
            Set(reports, QStringLiteral("DIREC"), towards);
            // The angle from the segment to the point, clockwise: directions 20 and 380 give -360,
            // shown as 40.
            Set(reports, QStringLiteral("ANGLE"), Positive(towards - bearing));
            Set(reports, QStringLiteral("DIST"), std::hypot(dx, dy));
            ++rows;
        }
        // A segment that caught no station is left out of the list.
        if (rows > 0) reports.OutputList(1);
    }
}

// ---- Offset points ---------------------------------------------------------------------------------------------

/// A point found in the windows: its index, station, offset and the result of KxAxis::GetStation.
struct KxAxisOffsetPoints::Found
{
    std::int64_t index = 0;
    double station = 0.0, offset = 0.0;
    int code = 0;
};

/// The running extremes of the rows ([0] minimum, [1] maximum; unset while the count is 0) and the spatial ones.
struct KxAxisOffsetPoints::Extremes
{
    struct Range
    {
        // Start values that the first Add replaces; they must not be read as results while count
        // is 0.
        double low = 1e300, high = -1e300;
        int count = 0;
        void Add(double value)
        {
            low = std::min(low, value);
            high = std::max(high, value);
            ++count;
        }
    };
    Range parallel, parallelCoor, height, surface;
    double spatial[5] = {1e20, -1e20, 1e20, -1e20, -1e20};
};

/// What the rows of a run share: per element its kind text (GetHzInfo of a station on it) and the radius text of
/// the last radius listed on it (an arc's is the same on every row), each made when first asked for; the attribute
/// parts of the object information.
struct KxAxisOffsetPoints::RowScratch
{
    struct Element
    {
        bool hasKind = false, hasRadius = false;
        QString kind, radiusText;
        double radius = 0.0;
    };
    std::vector<Element> elements;
    std::vector<QString> parts;

    // The table is sized on first use and keeps that size, so references into it stay valid for
    // the run. All calls must pass the same alignment, and `index` must not be negative.
    Element& At(const KxAxis& axis, std::int64_t index)
    {
        if (elements.empty()) elements.resize(static_cast<std::size_t>(axis.GetHzElementCount()));
        return elements[static_cast<std::size_t>(index)];
    }
    const QString& Kind(const KxAxis& axis, std::int64_t index)
    {
        Element& element = At(axis, index);
        if (!element.hasKind) element.kind = kxaxisoffsetpoints::ElementKind(*axis.GetHzElement(index));
        element.hasKind = true;
        return element.kind;
    }
    /// The text of the radius; index -1: no element to keep it with.
    QString RadiusText(const KxAxis& axis, std::int64_t index, double radius)
    {
        if (index < 0) return KxAxisTexts::FormatRadius(radius, 4, 1, 0);
        Element& element = At(axis, index);
        // Only the last radius is kept per element. That suits arcs, whose radius repeats from row
        // to row; on a clothoid the text is usually made again.
        if (element.hasRadius && kxaxisoffsetpoints::SameBits(element.radius, radius)) return element.radiusText;
        element.radiusText = KxAxisTexts::FormatRadius(radius, 4, 1, 0);
        element.radius = radius;
        element.hasRadius = true;
        return element.radiusText;
    }
};

/// What the attribute slots of a row are filled from.
struct KxAxisOffsetPoints::RowValues
{
    double station = 0.0; ///< S (reduced when reducing)
    double offset = 0.0;  ///< A
    bool onGradient = false;
    double elevation = 0.0;
    bool hasHeight = false;
    double height = 0.0;
    QString referenceStation; ///< the text of AXREFSTAT, empty without
};

int KxAxisOffsetPoints::OffsetPoints(KxProject& project, const KxOffsetPointsRequest& request, KxReports& reports) const
{
    using namespace kxaxisoffsetpoints;
    // The first match decides: spatial goes before a line name, and a line name before a reference
    // alignment. A request with both spatial and reference set uses the spatial template.
    const QString name = request.spatial               ? QStringLiteral("Axis.OffsetPoints3")
                         : !request.lineName.isEmpty() ? QStringLiteral("Axis.OffsetPoints4")
                         : request.reference           ? QStringLiteral("Axis.OffsetPoints1Ref")
                                                       : QStringLiteral("Axis.OffsetPoints1");
    if (!reports.LoadTemplate(name, 1)) return 0;
    const bool reduce = request.reduce && request.datum;
    Set(reports, QStringLiteral("$REDUCE"), Text(reduce ? 16092 : 16093));
    if (!request.lineName.isEmpty()) {
        Set(reports, QStringLiteral("$LINE"), request.lineName);
    } else {
        Set(reports, QStringLiteral("$AXIS"), m_axis.GetName());
        Set(reports, QStringLiteral("$AXISDESC"), m_axis.GetDescription());
        Set(reports, QStringLiteral("PARAL"), request.parallel);
        Set(reports, QStringLiteral("SMIN"), request.stationFrom);
        Set(reports, QStringLiteral("SMAX"), request.stationTo);
        Set(reports, QStringLiteral("LEFT"), request.offsetFrom);
        Set(reports, QStringLiteral("RIGHT"), request.offsetTo);
        if (request.reference) {
            Set(reports, QStringLiteral("$REFAXIS"), request.reference->GetName());
            Set(reports, QStringLiteral("$REFDESC"), request.reference->GetDescription());
            Set(reports, QStringLiteral("$REFMODE"), Text(16701, request.referenceMode ? 1 : 0));
        }
    }

    std::vector<Found> found;
    const CorridorBox corridor = Corridor(m_axis, request);
    const std::int64_t count = project.GetPointCount();
    for (std::int64_t i = 0; i < count; ++i) {
        // Bits 1 and 2 are the plan coordinates, and both are needed. A point without height is
        // accepted; its height cells stay blank.
        if ((project.GetPointValidity(i) & 3u) != 3u) continue;
        if (request.selectedOnly && !project.IsSelPoint(i)) continue;
        const KxPoint3D p = project.GetPoint3D(i);
        // A cheap test ahead of the station search. It may let too much through, as GetStation
        // applies the exact windows afterwards.
        if (!corridor.Holds(p.x, p.y)) continue;
        double result[2] = {};
        const int code = m_axis.GetStation(p.x, p.y, request.stationFrom, request.stationTo, request.offsetFrom,
                                           request.offsetTo, result, nullptr);
        // GetStation returns the offset in result[0] and the station in result[1], so they are
        // swapped into the order of Found. Code 0 means no hit; the negative codes -1 and -2 are
        // kept for the remark.
        if (code != 0) found.push_back({i, result[1], result[0], code});
    }
    if (request.stationOrder)
        std::stable_sort(found.begin(), found.end(),
                         [](const Found& a, const Found& b) { return a.station < b.station; });

    Extremes extremes;
    // The caller's vector may already hold stations. Its size before the rows append theirs tells
    // the sort where this run's part begins.
    const std::size_t firstStation = request.stations ? request.stations->size() : 0;
    const bool write = request.writeAttributes && request.attributes;
    // The same flag opens and closes the undo group. Nothing between the two blocks may return
    // early, or the group and the edit lock would be left in the wrong state.
    if (write) {
        project.LockEdit(0);
        project.StartUndoGroup(static_cast<std::int64_t>(found.size()), 0);
    }
    RowScratch scratch;
    for (const Found& f : found)
        SetOffsetRow(project, request, f, reports, extremes, scratch);
    if (write) {
        project.CloseUndoGroup();
        project.LockEdit(1); // the calling task holds the lock
    }
    if (request.stations) KxStationSort::Ascending(*request.stations, firstStation);

    // Reports a range, falling back when no row contributed: numeric fields then show 0, text
    // fields stay blank. The height ranges use text because points or alignment may have no
    // heights at all.
    auto range = [&](const char* low, const char* high, const Extremes::Range& r, int asText) {
        if (!asText) {
            Set(reports, low, r.count ? r.low : 0.0);
            Set(reports, high, r.count ? r.high : 0.0);
            return;
        }
        Set(reports, low, r.count ? Fixed(r.low, 8) : QString());
        Set(reports, high, r.count ? Fixed(r.high, 8) : QString());
    };
    range("MIN", "MAX", extremes.parallel, 0);
    range("MINCOOR", "MAXCOOR", extremes.parallelCoor, 0);
    range("MINH", "MAXH", extremes.height, 1);
    range("MINHSURF", "MAXHSURF", extremes.surface, 1);
    if (request.spatial) {
        Set(reports, QStringLiteral("XMIN"), extremes.spatial[0]);
        Set(reports, QStringLiteral("XMAX"), extremes.spatial[1]);
        Set(reports, QStringLiteral("XMINORTHO"), extremes.spatial[2]);
        Set(reports, QStringLiteral("XMAXORTHO"), extremes.spatial[3]);
        Set(reports, QStringLiteral("XMAXDIST"), extremes.spatial[4]);
    }
    // Without a hit nothing is output, although the template has been loaded and its heading
    // filled.
    if (found.empty()) return 0;
    reports.OutputList(1);
    return 1;
}

// Writes one found point. The foot on the alignment is computed first, since direction, radius and
// element number derive from it. Lower-case s and q are station and offset in coordinates; S, A, P
// and R are their counterparts after reduction and equal the unreduced values without a datum.
// Besides the row it feeds the extremes, the output vectors and the point's attributes.
void KxAxisOffsetPoints::SetOffsetRow(KxProject& project, const KxOffsetPointsRequest& request, const Found& f,
                                      KxReports& reports, Extremes& extremes, RowScratch& scratch) const
{
    using namespace kxaxisoffsetpoints;
    const KxPoint3D p = project.GetPoint3D(f.index);
    const std::uint32_t validity = project.GetPointValidity(f.index);
    const bool hasHeight = (validity & 4u) != 0;
    const double s = f.station, q = f.offset;
    KxAxis::Foot axisFoot;
    m_axis.GetFoot(s, axisFoot);
    const double* foot = axisFoot.point;
    // 0 stands for a straight, as its radius would be infinite; a curvature of 0.002 gives 500.
    const double radius = std::fabs(axisFoot.curvature) > 1e-12 ? 1.0 / axisFoot.curvature : 0.0;
    // The gradient element at the station gives the elevation, the grade and the mark of its ends.
    const std::int64_t vt = m_axis.GetVtElement(s);
    const KxVtElement* vtElement = vt >= 0 ? m_axis.GetVtElement(vt) : nullptr;
    const bool onGradient = vtElement != nullptr;
    const double elevation = vtElement ? vtElement->GetElevation(s, 1) : 0.0;

    Set(reports, QStringLiteral("$NAME"), project.GetPointName(f.index, 0));
    Set(reports, QStringLiteral("EAST"), p.x);
    Set(reports, QStringLiteral("NORTH"), p.y);
    Set(reports, QStringLiteral("HEIGHT"), KxPointCoordTexts::FormatZ(p.z, validity, 0, u'.', 0));
    SetObjectFields(project, f.index, reports, scratch.parts);
    const QString radiusText = scratch.RadiusText(m_axis, axisFoot.element, radius);
    Set(reports, QStringLiteral("RADIUSCOOR"), radiusText);
    Set(reports, QStringLiteral("$REMARK"), f.code == -1 ? Text(16019) : f.code == -2 ? Text(16020) : QString());

    double S = s, A = q, P = request.parallel, R = radius;
    KxDatum* datum = request.reduce ? request.datum : nullptr;
    if (datum) {
        // The reduction needs a height: the mean of point and gradient if both exist, for instance
        // 101 from 102 and 100, then whichever there is, and last the datum's site level.
        const double level = hasHeight && onGradient ? 0.5 * (p.z + elevation)
                             : hasHeight             ? p.z
                             : onGradient            ? elevation
                                                     : datum->GetSiteLevel();
        const double at[3] = {foot[0], foot[1], level};
        const double w = Bearing(p.x - foot[0], p.y - foot[1]);
        // Lengths are reduced as magnitudes and get their sign back afterwards, so both sides of
        // the alignment are treated alike.
        A = std::copysign(datum->ReduceDist(at, std::fabs(q), w, 0), q);
        P = std::copysign(datum->ReduceDist(at, std::fabs(request.parallel), w, 1), request.parallel);
        S = m_axis.GetReducedStation(s, datum, 0);
        if (R != 0.0) R = std::copysign(datum->ReduceDist(at, std::fabs(R), w, 0), R);
    }
    Set(reports, QStringLiteral("AXSTAT"), S);
    Set(reports, QStringLiteral("AXSTATCOOR"), s);
    Set(reports, QStringLiteral("AXDIST"), A);
    Set(reports, QStringLiteral("AXDISTCOOR"), q);
    // Two comparisons with the wanted parallel: the reduced offset against the distance as
    // requested, and the coordinate offset against P. Without a datum they agree: offset 5.2 and
    // parallel 5 give 0.2 in both.
    Set(reports, QStringLiteral("PADIST"), A - request.parallel);
    Set(reports, QStringLiteral("PADISTCOOR"), q - P);
    extremes.parallel.Add(A - request.parallel);
    extremes.parallelCoor.Add(q - P);
    Set(reports, QStringLiteral("AXEAST"), foot[0]);
    Set(reports, QStringLiteral("AXNORTH"), foot[1]);
    Set(reports, QStringLiteral("AZIMUTH"), axisFoot.direction[2]);
    // The text already made for RADIUSCOOR serves again when the reduction left the radius
    // untouched.
    Set(reports, QStringLiteral("RADIUS"), SameBits(R, radius) ? radiusText : KxAxisTexts::FormatRadius(R, 4, 1, 0));
    if (!request.lineName.isEmpty())
        Set(reports, QStringLiteral("$LINE1"), request.lineName);
    else
        Set(reports, QStringLiteral("$AXIS1"), m_axis.GetName());

    QString referenceStation;
    if (request.reference) {
        // Mode 0 stations the foot on the reference alignment, any other mode the point itself.
        // The results can differ where the two alignments are not parallel.
        const double* used = request.referenceMode ? nullptr : foot;
        const double x = used ? used[0] : p.x, y = used ? used[1] : p.y;
        double first = 0.0, last = 0.0, result[2] = {};
        // Searches the whole length of the reference, but no farther than 50 to either side.
        // Without a hit the station text stays empty, which WriteAttributes takes as no station.
        const bool hit = request.reference->GetMinMaxStation(&first, &last, 1) &&
                         request.reference->GetStation(x, y, first, last, -50.0, 50.0, result, nullptr) != 0;
        referenceStation = hit ? Fixed(result[1], 8) : QString();
        Set(reports, QStringLiteral("AXREFSTAT"), referenceStation);
        Set(reports, QStringLiteral("AXREFDIST"), hit ? Fixed(result[0], 8) : QString());
        Set(reports, QStringLiteral("AXREFSTCOOR"),
            hit && datum ? Fixed(request.reference->GetReducedStation(result[1], datum, 0), 8) : QString());
        Set(reports, QStringLiteral("AXREFDICOOR"),
            hit && datum ? Fixed(request.reference->GetReducedStation(result[0], datum, 0), 8) : QString());
        Set(reports, QStringLiteral("$AXREFNAME"), request.reference->GetName());
    }

    const double grade = vtElement ? vtElement->GetGradient(s) : 0.0;
    double rise = 0.0;
    // The callback is optional, and only the result 1 counts as a valid rise. Without a gradient
    // it is not asked, because the rise is added to the gradient's height.
    const bool hasRise = onGradient && request.surfaceRise && request.surfaceRise(s, q, &rise) == 1;
    Set(reports, QStringLiteral("HAXIS"), onGradient ? Fixed(elevation, 6) : QString());
    // Gradient minus point: gradient 100 and point 102 give -2. The minimum and maximum below use
    // the same sign.
    Set(reports, QStringLiteral("HDIFF"), onGradient && hasHeight ? Fixed(elevation - p.z, 6) : QString());
    Set(reports, QStringLiteral("GRADIENT"), onGradient ? Fixed(grade, 8) : QString());
    Set(reports, QStringLiteral("SURFACE"), hasRise ? Fixed(elevation + rise, 6) : QString());
    Set(reports, QStringLiteral("SDIFF"), hasRise && hasHeight ? Fixed(elevation + rise - p.z, 6) : QString());
    if (onGradient && hasHeight) extremes.height.Add(elevation - p.z);
    if (hasRise && hasHeight) extremes.surface.Add(elevation + rise - p.z);

    const std::int64_t elements = m_axis.GetHzElementCount();
    std::int64_t index = axisFoot.element;
    const bool held = index >= 0;
    // In a station gap no element holds the station. The element before the gap then supplies
    // number and start, while the kind stays blank.
    if (!held) index = ElementBeforeGap(m_axis, s);
    if (index >= 0 && m_axis.IsHzElementMinMax(index, s))
        Set(reports, QStringLiteral("$ELEMENT"), kMainPointMark);
    else if (vt >= 0 && m_axis.IsVtElementMinMax(vt, s))
        Set(reports, QStringLiteral("$ELEMENT"), Text(16033));
    else
        Set(reports, QStringLiteral("$ELEMENT"), held ? scratch.Kind(m_axis, axisFoot.element) : QString());
    // Needs at least one horizontal element.
    const KxHzElement& last = *m_axis.GetHzElement(elements - 1);
    // Past the end the row gets a number one above the last element and counts from the end. With
    // 3 elements ending at 300, station 305 gives number 4 and distance 5; station 150 on a second
    // element starting at 100 gives 2 and 50.
    const bool beyond = s > last.GetEndStation();
    const double from = beyond ? last.GetEndStation() : m_axis.GetHzElement(index)->GetStartStation();
    reports.SetListValue(QStringLiteral("ELEMNO"), static_cast<std::int64_t>(beyond ? elements + 1 : index + 1));
    Set(reports, QStringLiteral("ELEMSTATCOOR"), s - from);
    Set(reports, QStringLiteral("ELEMSTAT"), datum ? S - m_axis.GetReducedStation(from, datum, 0) : s - from);

    if (request.writeAttributes && request.attributes)
        WriteAttributes(project, request, f.index, {S, A, onGradient, elevation, hasHeight, p.z, referenceStation});
    if (request.indexes) request.indexes->push_back(f.index);
    // The reduced station is collected, the same value as in AXSTAT.
    if (request.stations) request.stations->push_back(S);
    if (request.spatial) {
        const double point[3] = {p.x, p.y, p.z};
        m_axis.OffsetSpatial(point, validity, request.offsetFrom, request.offsetTo, extremes.spatial, &reports,
                             nullptr);
    }
}

void KxAxisOffsetPoints::SetObjectFields(const KxProject& project, std::int64_t index, KxReports& reports,
                                         std::vector<QString>& parts) const
{
    using namespace kxaxisoffsetpoints;
    const tag_OBJINFO info = project.GetPointObjInfo(index);
    Set(reports, QStringLiteral("$INFO"), info.pObjType ? info.pObjType->GetDescription() : QString());
    Set(reports, QStringLiteral("$LAYER"), info.pObjType ? info.pObjType->GetLayerName() : QString());
    Set(reports, QStringLiteral("$INFO1"), KxObjectTypes::CodeFromObjInfo(info));
    // Without attributes there are no parts to list.
    const int used = info.attributes.isEmpty() ? 0 : KxObjectType::AttributesToStrings(info.attributes, parts);
    // Attribute parts start at $INFO2 because $INFO1 holds the code. The loop follows the returned
    // count and not the size of `parts`, as that vector is shared by all rows.
    for (int n = 0; n < used; ++n)
        reports.SetListValue(QStringLiteral("$INFO%1").arg(n + 2), parts[static_cast<std::size_t>(n)]);
}

// Fills the caller's attribute slots for one point and writes them to its object information.
// Station and offset are the reduced values, the heights are not reduced.
void KxAxisOffsetPoints::WriteAttributes(KxProject& project, const KxOffsetPointsRequest& request, std::int64_t index,
                                         const RowValues& v) const
{
    const auto trimmed = [](double value) { return FormatDouble(value, 3, 0, 1); };
    // A height difference needs the point's height too: without one it would be the elevation itself.
    const bool difference = v.onGradient && v.hasHeight;
    // The slots are reused from point to point, so cases 1 to 8 must assign something even when a
    // value is missing; otherwise the previous point's text would stay. Slots with other numbers
    // keep the caller's value.
    for (tag_ATTRIB& slot : *request.attributes) {
        switch (slot.number) {
        case 1:
            slot.value = m_axis.GetName();
            break;
        case 2:
            slot.value = KxAxisTexts::FormatStation(v.station, 3, 0);
            break;
        case 3:
            slot.value = trimmed(v.offset);
            break;
        case 4:
            slot.value = difference ? trimmed(v.elevation - v.height) : QString();
            break;
        case 5:
            slot.value = v.onGradient ? trimmed(v.elevation) : QString();
            break;
        case 6:
            // The same difference as slot 4 with the opposite sign: elevation 100 and height 102
            // give -2 there and 2 here.
            slot.value = difference ? trimmed(v.height - v.elevation) : QString();
            break;
        case 7:
            slot.value = request.reference ? request.reference->GetName() : QString();
            break;
        case 8:
            slot.value = v.referenceStation.isEmpty() ? QString()
                                                      : KxAxisTexts::FormatStation(v.referenceStation.toDouble(), 3, 0);
            break;
        default:
            break;
        }
    }
    // Read, changed and written back, so the object information outside the attributes is carried
    // over.
    tag_OBJINFO info = project.GetPointObjInfo(index);
    KxObjectTypes::AssignAttributes(&info, *request.attributes);
    project.SetPointObjInfo(index, info, 1);
}

// ---- The forwarding members of KxAxis ------------------------------------------------------------------------

int KxAxis::OffsetPoints(KxProject& project, const KxOffsetPointsRequest& request, KxReports& reports) const
{
    return KxAxisOffsetPoints(*this).OffsetPoints(project, request, reports);
}

int KxAxis::StakeOut(KxStakeOutRequest& request, KxReports* reports) const
{
    // StakeOut changes the merge cursors, but they belong to this temporary object. That is why
    // the member of KxAxis can be const and why a call starts with fresh cursors.
    return KxAxisOffsetPoints(*this).StakeOut(request, reports);
}
