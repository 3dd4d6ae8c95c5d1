/*
 * Builds a small survey whose solution is known and provides both sides of a comparison: the
 * observations to compute from and the coordinates to expect. Fill puts the given points into a
 * point array, picks the observation lines of the requested parts, gathers them by station and
 * hands them to the facade; Target and Levelled turn one line into one observation. Coordinates
 * reads a result back and, like the reference points, marks a missing component with 1e100. The
 * project double writes corrections into its store and counts the calls, so that a test can see
 * whether they came inside an undo group.
 */
#include "KxPointStackFixture.h"

#include "app/KxCoreServices.h"
#include "points/KxPointArray.h"
#include "ptstack/KxPointStackCalc.h"

#include <QHash>
#include <algorithm>
#include <cstring>

namespace kxpointstackfixture
{
/// One observation line of pointstack_fixture.py ("OBS station target what distance direction rise").
struct Line
{
    const char* station;
    const char* target;
    const char* what;
    // Metres, gon and metres. From A to N1 it is 150 m east and 150 m north: distance 212.1320,
    // bearing 50 gon, rise 101.2 - 100.0 = 1.2. The direction reads 87.5 because the circle of
    // station A is turned by 37.5 gon, as its other lines show too.
    double distance, direction, rise;
};
// python3 Kx_Geo/tests/data/pointstack/pointstack_fixture.py (the OBS lines, in the script's station order)
const Line kSurveyLines[] = {
    {"A", "B", "dr", 403.1128874149, 129.5833151581, 2.0000000000},
    {"A", "D", "r", 383.2753579347, 29.1712692901, 1.0000000000},
    {"A", "N1", "drh", 212.1320343560, 87.4999999947, 1.2000000000},
    {"A", "T1", "drh", 181.1077027627, 44.5446574947, 0.6000000000},
    {"B", "A", "r", 403.1128874149, 4.3333151793, -2.0000000000},
    {"B", "C", "r", 353.5533905933, 103.2165529408, -4.0000000000},
    {"B", "N1", "drh", 269.2582403567, 36.4737883262, -0.8000000000},
    {"C", "D", "r", 400.4996878900, 146.9445497597, 3.0000000000},
    {"C", "B", "r", 353.5533905933, 41.0915529196, 4.0000000000},
    {"C", "T2", "drh", 211.8962010042, 128.6916153249, 1.1000000000},
    {"C", "P1", "drh", 138.9244398945, 216.5067364885, -1.0000000000},
    {"C", "P2", "drh", 136.0147050874, 310.0945851213, -1.5000000000},
    {"N2", "B", "drh", 291.5475947423, 75.5958260579, 2.5000000000},
    {"N2", "C", "drh", 141.4213562373, 359.9999999947, -1.5000000000},
    {"N2", "D", "drh", 310.4834939252, 226.5904635401, 1.5000000000},
    {"T1", "A", "drh", 181.1077027627, 212.5446575159, -0.6000000000},
    {"T1", "T2", "drh", 198.4943324128, 50.9604257952, -1.5000000000},
    {"T2", "T1", "drh", 198.4943324128, 322.4604258164, 1.5000000000},
    {"T2", "C", "drh", 211.8962010042, 155.5666153037, -1.1000000000},
};
// The NIV lines: levelled height differences over 60 m sights.
const Line kLevellingLines[] = {
    {"D", "L1", "h", 60.0, 0, -1.5500000000},
    {"L1", "C", "h", 60.0, 0, -1.4500000000},
};

// One end at T1 or T2 is enough, so the sights from A to T1 and from C to T2 count as traverse
// although both stations also have polar lines.
bool OnTraverse(const Line& l)
{
    const auto traverse = [](const char* n) { return !std::strcmp(n, "T1") || !std::strcmp(n, "T2"); };
    return traverse(l.station) || traverse(l.target);
}
} // namespace kxpointstackfixture

// Entry i of both lists belongs to point i of the store. Empty lists, or more entries than points,
// change nothing, are not counted and give 0. If the lists differ in length, the shorter one
// decides.
int KxPointStackProject::CorrectTaskPoints(const std::vector<double>& east, const std::vector<double>& north,
                                           KxFeedback&)
{
    const std::size_t n = std::min(east.size(), north.size());
    if (n == 0 || std::int64_t(n) > GetPointCount()) return 0;
    ++corrections;
    // Counts calls, not points: two calls, one of them between StartUndoGroup and CloseUndoGroup,
    // leave corrections at 2 and correctedInGroup at 1.
    correctedInGroup += openGroups > 0 ? 1 : 0;
    for (std::size_t i = 0; i < n; ++i) {
        tagPTITEM p;
        store.GetPoint(std::int64_t(i), &p);
        const double position[3] = {p.x + east[i], p.y + north[i], p.z};
        store.SetPointPos(std::int64_t(i), position, p.validity);
    }
    return 1;
}

int KxPointStackProject::CorrectZvalues(const std::int64_t* points, const double* values, std::int64_t count, int apply,
                                        int)
{
    if (count <= 0) return 0;
    ++corrections;
    correctedInGroup += openGroups > 0 ? 1 : 0;
    for (std::int64_t k = 0; k < count; ++k) {
        tagPTITEM p;
        // An unknown index ends the call with 0; the points before it in the list keep their
        // correction.
        if (!store.GetPoint(points[k], &p)) return 0;
        // A point without a height is passed over and does not make the call fail.
        if (!(p.validity & 4)) continue;
        const double position[3] = {p.x, p.y, p.z + (apply ? values[k] : -values[k])};
        store.SetPointPos(points[k], position, p.validity);
    }
    return 1;
}

const std::array<KxPointStackFixture::Point, 4>& KxPointStackFixture::Given()
{
    static const std::array<Point, 4> given = {{{"A", 1000.0, 5000.0, 100.0},
                                                {"B", 1400.0, 5050.0, 102.0},
                                                {"C", 1350.0, 5400.0, 98.0},
                                                {"D", 950.0, 5380.0, 101.0}}};
    return given;
}

const std::array<KxPointStackFixture::Point, 7>& KxPointStackFixture::Reference()
{
    // The REF lines of pointstack_fixture.py: scipy least squares per point, in the order N1, N2, T1, T2, P1, P2,
    // L1 (L1 has a height only).
    static const std::array<Point, 7> reference = {{{"N1", 1150.0000, 5150.0000, 101.2000},
                                                    {"N2", 1250.0000, 5300.0000, 99.5000},
                                                    {"T1", 1020.0000, 5180.0000, 100.6000},
                                                    {"T2", 1150.0000, 5330.0000, 99.1000},
                                                    {"P1", 1280.0000, 5520.0000, 97.0000},
                                                    {"P2", 1460.0000, 5480.0000, 96.5000},
                                                    {"L1", 1e100, 1e100, 99.4500}}};
    return reference;
}

// For new points only: a given point such as A, or an unknown name, gives 1e100 throughout. The
// name in that result is the caller's pointer, not a copy.
KxPointStackFixture::Point KxPointStackFixture::ReferenceOf(const char* name)
{
    for (const Point& p : Reference())
        if (!std::strcmp(p.name, name)) return p;
    return {name, 1e100, 1e100, 1e100};
}

KxPointStackFixture::KxPointStackFixture(unsigned parts, bool heights, bool positions)
{
    Fill(project.store, geo, parts, heights, positions);
}

void KxPointStackFixture::Fill(KxPointArray& points, KxGeoFacade& facade, unsigned parts, bool heights, bool positions)
{
    using namespace kxpointstackfixture;
    // 7 with both components, 3 without heights, 4 without positions.
    const std::uint32_t validity = (positions ? 3u : 0u) | (heights ? 4u : 0u);
    for (const Point& p : Given()) {
        const QString name = QString::fromLatin1(p.name);
        // x and y are stored even without positions; the validity alone says that they do not
        // count. A missing height is stored as 0.
        points.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), validity, p.x, p.y, heights ? p.z : 0.0,
                        nullptr, nullptr, -1, nullptr, 1);
    }
    auto station = [&facade](const QString& name, const QList<KxObsTarget>& targets) {
        facade.ReplaceObsStation(-1, KxObsStationRecord{name, QString(), targets}, -1, 0);
    };
    // QHash keeps no order, so the names are listed separately and the stations reach the facade
    // in the order of the table.
    QStringList order;
    QHash<QString, QList<KxObsTarget>> targets;
    for (const Line& l : kSurveyLines) {
        const bool traverse = OnTraverse(l);
        // With kPolar alone, station A keeps B, D and N1 and loses T1; stations T1 and T2 have no
        // line left and are not created.
        if ((traverse && !(parts & kTraverse)) || (!traverse && !(parts & kPolar))) continue;
        const QString from = QString::fromLatin1(l.station);
        if (!order.contains(from)) order << from;
        targets[from] << Target(QString::fromLatin1(l.target), l.what, l.distance, l.direction, l.rise);
    }
    for (const QString& name : order)
        station(name, targets[name]);
    if (!(parts & kLevelling)) return;
    // Each levelling line becomes a station with a single target, so L1 is a target of D and a
    // station itself.
    for (const Line& l : kLevellingLines)
        station(QString::fromLatin1(l.station), {Levelled(QString::fromLatin1(l.target), l.distance, l.rise)});
}

KxPointStackFixture::~KxPointStackFixture() = default;

// Pass false to call Build yourself, as the GNSS tests do with Build(true). The model gets a
// pointer to the fixture's reports, so the fixture has to outlive it.
std::unique_ptr<KxPointStackCalc> KxPointStackFixture::MakeCalc(bool build)
{
    auto calc = std::make_unique<KxPointStackCalc>(project, geo, merge, &reports, KxCoreServices::Get(), feedback);
    if (build) calc->Build(false);
    return calc;
}

void KxPointStackFixture::Station(const QString& name, const QList<KxObsTarget>& targets)
{
    geo.ReplaceObsStation(-1, KxObsStationRecord{name, QString(), targets}, -1, 0);
}

KxObsTarget KxPointStackFixture::Target(const QString& name, const char* what, double distance, double direction,
                                        double rise)
{
    KxObsTarget t;
    t.name = name;
    t.flags = kxObsSigmas;
    // The letter decides, not the value: a direction of 0 with "r" is a measured one, while a rise
    // passed without "h" is dropped. The standard deviations are set in either case.
    if (std::strchr(what, 'd')) t.flags |= kxObsDistance, t.e = distance;
    if (std::strchr(what, 'r')) t.flags |= kxObsDirection, t.hz = direction;
    if (std::strchr(what, 'h')) t.flags |= kxObsHeight, t.dH = rise;
    t.sigmaE = 0.003;
    t.sigmaHz = 0.0003;
    t.sigmaDH = 0.005;
    return t;
}

// From D at 101.00 the rise of -1.55 gives L1 at 99.45, and a further -1.45 gives C at 98.00, so
// the line closes. The height difference is taken as accurate to 1 mm, against 5 mm in Target.
KxObsTarget KxPointStackFixture::Levelled(const QString& name, double sight, double rise)
{
    KxObsTarget t;
    t.name = name;
    t.flags = kxObsDistance | kxObsHeight | kxObsSigmas;
    t.e = sight;
    t.sigmaE = -1;
    t.dH = rise;
    t.sigmaDH = 0.001;
    return t;
}

std::array<double, 3> KxPointStackFixture::Coordinates(KxPointArray& array, const QString& name,
                                                       std::uint32_t* validity)
{
    tagPTITEM item;
    // Stops at the size of the name field, so a longer name is looked up by its first characters.
    for (qsizetype i = 0; i < name.size() && i < KxPointArray::kNameLength; ++i)
        item.name[i] = name[i].unicode();
    const std::int64_t index = array.GetIndex(item.name);
    std::array<double, 3> xyz{1e100, 1e100, 1e100};
    if (validity) *validity = 0;
    if (index < 0) return xyz;
    double x = 0, y = 0, z = 0;
    const std::uint32_t v = array.GetPoint(index, &x, &y, &z);
    if (validity) *validity = v & 7;
    // The position counts only with both of its bits. Validity 4 gives 1e100, 1e100 and the
    // height; an unknown name gives 1e100 three times and validity 0.
    if ((v & 3) == 3) xyz[0] = x, xyz[1] = y;
    if (v & 4) xyz[2] = z;
    return xyz;
}
