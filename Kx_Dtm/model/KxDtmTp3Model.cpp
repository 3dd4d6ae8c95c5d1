/*
 * Moves one surface between a TP3 file and the terrain model, with KxTopcon doing the file access
 * in both directions. Load takes the position chosen by ChooseTin, lets the kit fill a temporary
 * store, and has BuildImport turn kit point numbers into import positions before Run touches the
 * model. Save goes the other way: CollectSurface renumbers what is visible, control points and
 * polylines are gathered beside it, and one SaveDTM call receives everything. Point numbers change
 * base along the way: model points count from 0 in GetPoint and GetNextTriangle, but from 1 in the
 * visibility queries and the line table.
 */
#include "model/KxDtmTp3Model.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "geometry/KxRect.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmChoiceDecision.h"
#include "model/KxDtmExchangeImport.h"
#include "model/KxDtmFileTexts.h"
#include "model/KxDtmLandXmlModel.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "tp3/KxTopcon.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <map>
#include <set>

namespace kxdtmtp3model
{
const QString kModule = QStringLiteral("DtmBase");
constexpr unsigned kPicture = 1085;
constexpr double kDegreesToRadians = 3.1415926536 / 180.0;
// The bit of a project point's validity that says its height is usable: validity 7 has it (7 & 4 =
// 4), validity 3 has not (3 & 4 = 0).
constexpr std::uint32_t kHeightBit = 4;

void RegisterStringsDtmTp3Model(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddString(module, KxDtmTp3Model::kTinListTitle, QStringLiteral("Name        |Layer|Pkte"));
    // The %s stands for the file path that KitAvailable passes along with the question.
    registry.AddString(module, KxDtmTp3Model::kNoKit,
                       QString::fromUtf8("Die TP3-Schnittstelle (Topcon 3DMC) ist in dieser Programmversion nicht "
                                         "verfügbar.\n\nDie Datei %s kann daher weder gelesen noch geschrieben werden."));
}

/// Whether the TP3 kit is there; without it the user is told why the file cannot be used.
bool KitAvailable(const QString& path, KxFeedback& feedback)
{
    if (KxTopcon::IsAvailable())
        return true;
    feedback.Ask(kModule, 0, kPicture, 0, KxDtmTp3Model::kNoKit, path);
    return false;
}

/// The position of the TIN to read in the file's list: the only one, or the user's choice; -1 for none.
int ChooseTin(const QString& path, KxFeedback& feedback)
{
    QStringList tins;
    // The position in this list is also the index LoadDTM gets, so the list must keep the order
    // PreScan gave it.
    KxTopcon::PreScan(path, tins);
    if (tins.isEmpty()) {
        feedback.Ask(kModule, 0, kPicture, 1, KxDtmLandXmlModel::kNoSurface, path);
        return -1;
    }
    if (tins.size() == 1)
        return 0;
    KxDtmChoiceDecision decision(KxDtmTp3Model::kChooseTin, QString::fromUtf8("DGM auswählen"),
                                 KxDtmTp3Model::kTinListTitle, KxDtmTp3Model::kChooseTinInfo, tins, true);
    // A cancelled dialog and a row outside the list both end as -1, so the caller never gets an
    // index that has no entry in the list.
    if (!feedback.Decide(decision) || decision.row < 0 || decision.row >= tins.size())
        return -1;
    return decision.row;
}

/// The positions of the TIN's points by their numbers, read from the names "TIN %d" the kit gave them; a number
/// that names no point has none.
std::vector<const KxDtmFilePoint*> TinNumbering(const std::vector<KxDtmFilePoint>& read)
{
    // Indexed by the number in the name, not by the place in the store: the names "TIN 0" and "TIN
    // 2" give three entries, the middle one null. The entries point into `read`, which must
    // therefore outlive the result and not grow meanwhile.
    std::vector<const KxDtmFilePoint*> byNumber;
    for (const KxDtmFilePoint& point : read) {
        const QString name = point.name.trimmed();
        bool ok = false;
        const unsigned number = name.startsWith(QStringLiteral("TIN ")) ? name.mid(4).toUInt(&ok) : 0;
        // `ok` stays false for a name without the prefix and for one whose rest is no number, so
        // neither can take the place of point 0.
        if (!ok)
            continue;
        if (number >= byNumber.size())
            byNumber.resize(number + 1, nullptr);
        // When two points carry the same number, the later one in the store wins.
        byNumber[number] = &point;
    }
    return byNumber;
}

/// The points of the store with their full names (not shortened for display).
std::vector<KxDtmFilePoint> StorePoints(const KxPointArray& store)
{
    std::vector<KxDtmFilePoint> points;
    for (std::int64_t k = 0; k < store.GetCount(); ++k) {
        tagPTITEM item;
        // A point the store does not deliver is skipped. This shifts no number, because
        // TinNumbering goes by the names.
        if (store.GetPoint(k, &item))
            points.push_back({QString::fromUtf16(item.name), item.x, item.y, item.z});
    }
    return points;
}

/// The import's points, one for the TIN points of one plan position: a point within the distance of one taken
/// before joins it.
class Tp3PointJoiner
{
public:
    explicit Tp3PointJoiner(std::vector<KxDtmFilePoint>& points)
        : m_points(points)
    {
    }

    // The first point of a position stays with its own name, coordinates and height; later ones
    // are not averaged in. Joining does not chain: with x at 0, 0.9 and 1.5 mm, the second joins
    // the first, and the third, 1.5 mm from the first, becomes a point of its own.
    void Add(const KxDtmFilePoint& point)
    {
        if (Nearest(point.x, point.y, nullptr) >= 0)
            return;
        // The size is read before the push, so it is the position the new point is about to get.
        m_cells.emplace(CellOf(point.x, point.y), static_cast<std::int64_t>(m_points.size()));
        m_points.push_back(point);
    }

    /// The import position nearest to (x, y) within the distance in plan and, when z is given, in height; -1
    /// when there is none.
    std::int64_t Nearest(double x, double y, const double* z) const
    {
        const auto [cx, cy] = CellOf(x, y);
        std::int64_t best = -1;
        double bestDistance = KxDtmTp3Model::kSamePoint;
        // A cell is as wide as the search distance, so a point within reach lies in the cell of
        // (x, y) or in one of its eight neighbours. For example, x = 10.0004 falls in cell 10000
        // and x = 10.0011 in cell 10001, though they are just 0.7 mm apart.
        for (std::int64_t i = cx - 1; i <= cx + 1; ++i)
            for (std::int64_t j = cy - 1; j <= cy + 1; ++j) {
                const auto range = m_cells.equal_range({i, j});
                for (auto it = range.first; it != range.second; ++it) {
                    const KxDtmFilePoint& p = m_points[static_cast<std::size_t>(it->second)];
                    const double distance = std::hypot(p.x - x, p.y - y);
                    // The limit starts at kSamePoint and shrinks with each hit, which leaves the
                    // nearest point at the end. A distance equal to the limit still counts.
                    if (distance > bestDistance || (z && std::abs(p.z - *z) > KxDtmTp3Model::kSamePoint))
                        continue;
                    best = it->second;
                    bestDistance = distance;
                }
            }
        return best;
    }

private:
    // floor, not a plain cast, keeps the cells equally wide below zero: a cast would put -0.0004
    // and 0.0004 both in cell 0 and make that cell twice as wide.
    static std::pair<std::int64_t, std::int64_t> CellOf(double x, double y)
    {
        return {static_cast<std::int64_t>(std::floor(x / KxDtmTp3Model::kSamePoint)),
                static_cast<std::int64_t>(std::floor(y / KxDtmTp3Model::kSamePoint))};
    }

    // The caller's list, which grows through Add. The cells hold positions instead of pointers
    // because growing may move the points.
    std::vector<KxDtmFilePoint>& m_points;
    // A multimap, since one cell can hold several points: (0, 0) and (0.0009, 0.0009) share a cell
    // but lie 1.27 mm apart.
    std::multimap<std::pair<std::int64_t, std::int64_t>, std::int64_t> m_cells;
};

/// The import position of a TIN point number: the joined point within the distance in plan and height; -1 when the
/// number names no point or its point found none.
std::int64_t Resolve(const std::vector<const KxDtmFilePoint*>& byNumber, const Tp3PointJoiner& joiner,
                     std::uint64_t number)
{
    if (number >= byNumber.size() || !byNumber[number])
        return -1;
    const KxDtmFilePoint& point = *byNumber[number];
    // The height is compared with that of the joined point. If points at heights 100.00 and 102.00
    // share a plan position, the one with the lower number was kept, and a corner naming the other
    // finds nothing.
    return joiner.Nearest(point.x, point.y, &point.z);
}

using Tp3Side = std::pair<std::int64_t, std::int64_t>;

Tp3Side SideOf(std::int64_t a, std::int64_t b)
{
    // Smaller position first, so that 7-3 and 3-7 are the same key in the sets below.
    return a < b ? Tp3Side{a, b} : Tp3Side{b, a};
}

/// The import of the TIN read: its joined points, the triangles whose three corners found distinct points, and
/// the lines that join two corners of one of those triangles.
KxDtmExchangeImport BuildImport(const KxPointArray& raw, const KxUIntArray& triangles, const KxUIntArray& lines)
{
    KxDtmExchangeImport import;
    const std::vector<KxDtmFilePoint> read = StorePoints(raw);
    const std::vector<const KxDtmFilePoint*> byNumber = TinNumbering(read);
    Tp3PointJoiner joiner(import.points);
    // All points must be joined before the first Resolve, which searches the finished list. Going
    // by number also decides which point of a position is kept.
    for (const KxDtmFilePoint* point : byNumber)
        if (point)
            joiner.Add(*point);
    std::set<Tp3Side> sides;
    for (std::int64_t t = 0; t + 2 < triangles.GetSize(); t += 3) {
        const std::int64_t a = Resolve(byNumber, joiner, triangles[t]);
        const std::int64_t b = Resolve(byNumber, joiner, triangles[t + 1]);
        const std::int64_t c = Resolve(byNumber, joiner, triangles[t + 2]);
        // Joining can pull two corners of a sliver triangle onto one point; such a triangle has no
        // area left and drops out.
        if (a < 0 || b < 0 || c < 0 || a == b || b == c || a == c)
            continue;
        import.triangles.push_back({a, b, c});
        sides.insert(SideOf(a, b));
        sides.insert(SideOf(b, c));
        sides.insert(SideOf(a, c));
    }
    std::set<Tp3Side> breaks;
    for (std::int64_t l = 0; l + 1 < lines.GetSize(); l += 2) {
        const std::int64_t a = Resolve(byNumber, joiner, lines[l]);
        const std::int64_t b = Resolve(byNumber, joiner, lines[l + 1]);
        // A line whose ends fell onto one point is dropped here as well, since no side joins a
        // point to itself. The set takes a line given twice, or once in each direction, a single
        // time.
        if (a >= 0 && b >= 0 && sides.count(SideOf(a, b)))
            breaks.insert(SideOf(a, b));
    }
    for (const Tp3Side& side : breaks)
        import.breaklines.push_back({side.first, side.second});
    return import;
}

/// What SaveDTM takes of the model: the visible points (x, y, z each), the visible triangles and breaklines as
/// numbers of those points.
struct Tp3Surface
{
    std::vector<double> coordinates;
    std::vector<std::uint32_t> triangles;
    std::vector<std::uint32_t> breaklines;
};

bool CanBeWritten(KxDtmBase& model)
{
    KxRect extent;
    return model.GetPointArray() && model.GetPointCount(2) > 2 && model.GetLineCount() > 0 &&
           model.GetExtent(0, &extent) != 0;
}

/// The visible surface; false when it has no visible triangle.
bool CollectSurface(KxDtmBase& model, Tp3Surface& surface)
{
    const std::int64_t n = model.GetPointCount(0);
    // From model index to the number in the written file, -1 for an invisible point. With the
    // second of four points hidden it becomes 0, -1, 1, 2, and nine coordinates are written.
    std::vector<std::int64_t> number(static_cast<std::size_t>(n), -1);
    std::uint32_t visible = 0;
    for (std::int64_t k = 0; k < n; ++k) {
        if (model.IsInvisiblePoint(k + 1) != 0)
            continue;
        double x = 0, y = 0, z = 0;
        model.GetPoint(k, &x, &y, &z, nullptr, nullptr);
        surface.coordinates.insert(surface.coordinates.end(), {x, y, z});
        number[static_cast<std::size_t>(k)] = visible++;
    }
    const auto numberOf = [&number](std::int64_t modelIndex) { return number[static_cast<std::size_t>(modelIndex)]; };
    std::int64_t a = 0, b = 0, c = 0;
    // The first call passes restart = 1 to begin the walk, the following ones 0 to continue it.
    for (int restart = 1; model.GetNextTriangle(&a, &b, &c, restart, nullptr) != 0; restart = 0) {
        if (model.IsInvisibleTriangle(a + 1, b + 1, c + 1) != 0 || numberOf(a) < 0 || numberOf(b) < 0 ||
            numberOf(c) < 0)
            continue;
        for (const std::int64_t corner : {a, b, c})
            surface.triangles.push_back(static_cast<std::uint32_t>(numberOf(corner)));
    }
    std::int64_t rows = 0;
    const std::int64_t* table = model.GetLineTable(&rows);
    for (std::int64_t r = 0; r < rows; ++r) {
        // A table row has five values; used here are the two end points, numbered from 1, and the
        // flags in the last one.
        const std::int64_t* row = table + 5 * r;
        if (!(row[4] & KxDtmCore::kBreakLine) || (row[4] & KxDtmCore::kHidden) || numberOf(row[0] - 1) < 0 ||
            numberOf(row[1] - 1) < 0)
            continue;
        surface.breaklines.push_back(static_cast<std::uint32_t>(numberOf(row[0] - 1)));
        surface.breaklines.push_back(static_cast<std::uint32_t>(numberOf(row[1] - 1)));
    }
    return !surface.triangles.empty();
}

/// The seven control values of a project point: x, y, height, longitude and latitude (radians) and ellipsoidal
/// height on WGS 84, validity; a point without height has 1e100 for both heights and is placed at height 0. False
/// when the reference system gives no WGS 84 position.
bool ControlValues(const KxProject& project, KxDatum& datum, std::int64_t index, KxDoubleArray& values)
{
    const KxPoint3D point = project.GetPoint3D(index);
    const std::uint32_t validity = project.GetPointValidity(index);
    const bool hasHeight = (validity & kHeightBit) != 0;
    // The conversion works on these copies through pointers, while the values stored below come
    // from `point`, so the project coordinates are passed on untouched.
    double x = point.x, y = point.y, z = hasHeight ? point.z : 0.0;
    double cx = 0, cy = 0, cz = 0;
    int ok = 0;
    if (!datum.TerrestrialToWgs(&x, &y, &z, &cx, &cy, &cz, 1, 1, &ok))
        return false;
    double longitude = 0, latitude = 0, height = 0;
    KxDatum::GeoToCartesian(KxDatum::GetWgsEllipsoid(), &longitude, &latitude, &height, &cx, &cy, &cz, -1);
    // Applied while the longitude is still in degrees; the change to radians comes with the list
    // below.
    longitude = KxDatum::ModifyWestTurn(longitude);
    for (const double value : {point.x, point.y, hasHeight ? point.z : KxDtmTp3Model::kNoHeight,
                               longitude * kDegreesToRadians, latitude * kDegreesToRadians,
                               hasHeight ? height : KxDtmTp3Model::kNoHeight, static_cast<double>(validity)})
        values.Add(value);
    return true;
}

bool CollectControlPoints(KxProject& project, const std::vector<std::int64_t>& indices, KxDoubleArray& values,
                          KxStringArray& names, KxFeedback& feedback)
{
    // Without control points no datum is needed, so its absence does not stop the export.
    if (indices.empty())
        return true;
    KxDatum* datum = project.GetOrMakeDatum();
    if (!datum) {
        feedback.Note(kModule, kxdtmfiles::Text(29632));
        return false;
    }
    for (const std::int64_t index : indices) {
        if (!ControlValues(project, *datum, index, values)) {
            feedback.Note(kModule, kxdtmfiles::Text(29633).arg(project.GetPointName(index, 0)));
            return false;
        }
        // One name per seven values: the values of name i start at 7 * i. A failure part way
        // leaves both lists partly filled, and Save then gives up without using them.
        names.Add(project.GetPointName(index, 0).trimmed());
    }
    return true;
}

std::vector<tagTP3LINE> CollectPolylines(const KxProject& project)
{
    std::vector<tagTP3LINE> polylines;
    for (std::int64_t line = 0; line < project.GetLineCount(0); ++line) {
        tagTP3LINE record;
        // Pads on the left to 16 characters: "A1" gets 14 blanks in front. A longer name is kept
        // whole.
        record.name = project.GetLineName(line).rightJustified(16);
        record.code = project.GetLineCode(line);
        std::vector<std::int64_t> entries;
        std::vector<double> radii;
        project.GetLineEntries(line, entries, radii);
        for (const std::int64_t entry : entries)
            record.vertices.Add(entry);
        for (const double radius : radii)
            record.arcs.Add(radius);
        polylines.push_back(std::move(record));
    }
    return polylines;
}
} // namespace kxdtmtp3model

KXW_REGISTER_RESOURCES(KxDtmTp3Model)
{
    kxdtmtp3model::RegisterStringsDtmTp3Model(r);
}

int KxDtmTp3Model::Load(KxDtmBase& model, const QString& path, KxFeedback& feedback)
{
    using namespace kxdtmtp3model;
    if (!model.GetPointArray() || !KitAvailable(path, feedback))
        return -2;
    const int tin = ChooseTin(path, feedback);
    if (tin < 0)
        return -2;
    // A store of its own for the kit's points, so that a failed LoadDTM has not touched the model.
    KxPointArray raw(1024, 0);
    raw.SetFeedback(&feedback);
    KxUIntArray triangles, lines;
    if (!KxTopcon::LoadDTM(path, static_cast<std::uint32_t>(tin), raw, triangles, lines)) {
        feedback.Note(kModule, kxdtmfiles::Text(29634).arg(path).arg(tin));
        return -2;
    }
    QString reason;
    const int built = BuildImport(raw, triangles, lines).Run(model, feedback, &reason);
    if (built < 0)
        feedback.Note(kModule, QStringLiteral("%1: %2").arg(path, reason));
    // Any result of Run other than 0 is reported as -2, but a note is written for negative ones
    // only.
    return built == 0 ? 0 : -2;
}

int KxDtmTp3Model::Save(KxDtmBase& model, const QString& path, KxProject& project,
                        const std::vector<std::int64_t>* controlPoints, bool withPolylines, KxFeedback& feedback)
{
    using namespace kxdtmtp3model;
    Tp3Surface surface;
    // The order matters: the kit question comes first, and the surface is collected only after the
    // cheap checks have passed.
    if (!KitAvailable(path, feedback) || !CanBeWritten(model) || !CollectSurface(model, surface))
        return -1;
    KxDoubleArray controlValues;
    KxStringArray controlNames;
    if (controlPoints && !CollectControlPoints(project, *controlPoints, controlValues, controlNames, feedback))
        return -1;
    const std::vector<tagTP3LINE> polylines = withPolylines ? CollectPolylines(project) : std::vector<tagTP3LINE>();
    // Turns a flat list into a number of records: 12 corner numbers at 3 per triangle are 4
    // triangles.
    const auto count = [](const std::vector<std::uint32_t>& numbers, std::size_t per) {
        return static_cast<std::uint32_t>(numbers.size() / per);
    };
    // The kit gets bare pointers into `surface`, which must stay unchanged until the call returns.
    // Null polylines mean none were asked for; a project without lines still passes an empty list
    // when they were.
    const int written = KxTopcon::SaveDTM(
        path, project.GetName(0), static_cast<std::uint32_t>(surface.coordinates.size() / 3),
        surface.coordinates.data(), count(surface.triangles, 3), surface.triangles.data(),
        count(surface.breaklines, 2), surface.breaklines.data(), controlValues, controlNames,
        withPolylines ? &polylines : nullptr, withPolylines ? project.GetPointArray() : nullptr);
    return written ? 0 : -1;
}
