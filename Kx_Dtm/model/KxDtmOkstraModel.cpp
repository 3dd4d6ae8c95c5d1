#include "model/KxDtmOkstraModel.h"

#include "geometry/KxRect.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmOkstraLoadDecision.h"
#include "model/KxDtmOkstraSaveDecision.h"
#include "objects/KxObjectTypes.h"
#include "okstra/KxOkstraFile.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace kxdtmokstramodel
{
/// Validity of a point made from a file corner: position and height.
constexpr std::uint32_t kCornerValidity = 7;
/// The side kind of a breakline.
const QString kBreaklineSide = QStringLiteral("2");
const QString kOtherSide = QStringLiteral("1");

using Corners = std::array<std::int64_t, 3>;

/// The squared plan distance of the store point from the position.
double SquaredDistance(KxPointArray& store, std::int64_t index, double x, double y)
{
    double px = 0.0, py = 0.0, pz = 0.0;
    store.GetPoint(index, &px, &py, &pz);
    return (px - x) * (px - x) + (py - y) * (py - y);
}

// ---- Loading ---------------------------------------------------------------------------------------------------

/// Lets the user choose a model of the file and fetches its triangles; false when there is none or nobody chose.
bool ChooseModel(KxOkstraFile& file, KxFeedback& feedback, std::vector<OK_DTMTRIANGLE>& triangles)
{
    std::vector<OK_DTM> models;
    if (file.DTMGetList(models) == 0) return false;
    KxDtmOkstraLoadDecision decision(file);
    if (!feedback.Decide(decision)) return false;
    if (decision.selection < 0 || decision.selection >= static_cast<int>(models.size())) return false;
    if (!file.DTMLoad(models[static_cast<std::size_t>(decision.selection)])) return false;
    file.DTMGetTriangles(triangles);
    return true;
}

/// The project point at the plan position, -1 when there is none.
std::int64_t ProjectPointAt(KxPointArray& store, double x, double y)
{
    return store.GetNearestPoint(x, y, 0.0, KxDtmOkstraModel::kSamePoint, 1e20, true);
}

/// A new project point for the corner; -1 when the store refused it.
std::int64_t AddCornerPoint(KxPointArray& store, KxObjectTypes* types, const OK_DTMTRIANGLE& triangle, int corner)
{
    QString name = triangle.pointName[corner];
    if (name.isEmpty()) name = QStringLiteral("%1-%2").arg(triangle.number).arg(corner);
    tag_OBJINFO info;
    const tag_OBJINFO* typed = nullptr;
    const QString& code = triangle.objectType[corner];
    if (!code.isEmpty() && types) {
        types->ObjInfoFromString(code, &info, 0, 1);
        typed = &info;
    }
    const std::u16string text = name.left(KxPointArray::kNameLength).toStdU16String();
    return store.AddPoint(text.c_str(), kCornerValidity, triangle.x[corner], triangle.y[corner], triangle.z[corner],
                          typed, nullptr, -1, nullptr, 0);
}

/// The corners that become new project points, found among each other in plan within kSamePoint: what asking
/// the store after every added point would give, without rebuilding the store's search after every point.
class KxDtmOkstraNewCorners
{
public:
    /// The nearest new point within kSamePoint of the position and its squared distance; -1 when none.
    std::int64_t Nearest(double x, double y, double* squared) const
    {
        std::int64_t best = -1;
        const auto [i, j] = Cell(x, y);
        for (std::int64_t di = -1; di <= 1; ++di)
            for (std::int64_t dj = -1; dj <= 1; ++dj) {
                const auto found = m_cells.find({i + di, j + dj});
                if (found == m_cells.end()) continue;
                for (const std::int64_t k : found->second) {
                    const double dx = m_spots[static_cast<std::size_t>(k)].first - x;
                    const double dy = m_spots[static_cast<std::size_t>(k)].second - y;
                    const double d = dx * dx + dy * dy;
                    if (d <= kReach * kReach && (best < 0 || d < *squared)) {
                        best = k;
                        *squared = d;
                    }
                }
            }
        return best;
    }
    /// Makes the corner (triangle, position) a new point; its number among the new points.
    std::int64_t Add(double x, double y, std::size_t triangle, int corner)
    {
        const auto id = static_cast<std::int64_t>(m_spots.size());
        m_spots.emplace_back(x, y);
        m_corners.emplace_back(triangle, corner);
        m_cells[Cell(x, y)].push_back(id);
        return id;
    }
    /// Per new point the corner it was made from.
    const std::vector<std::pair<std::size_t, int>>& Corners() const { return m_corners; }

private:
    static constexpr double kReach = KxDtmOkstraModel::kSamePoint;
    static std::pair<std::int64_t, std::int64_t> Cell(double x, double y)
    {
        return {static_cast<std::int64_t>(std::floor(x / kReach)), static_cast<std::int64_t>(std::floor(y / kReach))};
    }

    std::vector<std::pair<double, double>> m_spots;
    std::vector<std::pair<std::size_t, int>> m_corners;
    std::map<std::pair<std::int64_t, std::int64_t>, std::vector<std::int64_t>> m_cells;
};

/// A corner's point while the corners are matched: a project point (store index) or a new point (its number).
struct KxDtmOkstraCornerPoint
{
    std::int64_t project = -1;
    std::int64_t added = -1;
};

/// Matches every corner with the nearest point in plan within kSamePoint among the project points and the new
/// points of the corners before it; a corner without one becomes a new point.
std::vector<std::array<KxDtmOkstraCornerPoint, 3>> MatchCorners(KxPointArray& store,
                                                                const std::vector<OK_DTMTRIANGLE>& triangles,
                                                                KxDtmOkstraNewCorners& fresh, KxFeedback& feedback)
{
    std::vector<std::array<KxDtmOkstraCornerPoint, 3>> matched(triangles.size());
    const double count = static_cast<double>(triangles.size());
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        const OK_DTMTRIANGLE& triangle = triangles[t];
        for (int k = 0; k < 3; ++k) {
            KxDtmOkstraCornerPoint& point = matched[t][static_cast<std::size_t>(k)];
            const double x = triangle.x[k], y = triangle.y[k];
            point.project = ProjectPointAt(store, x, y);
            double newDistance = 0.0;
            const std::int64_t near = fresh.Nearest(x, y, &newDistance);
            if (near >= 0 && (point.project < 0 || newDistance < SquaredDistance(store, point.project, x, y))) {
                point.project = -1;
                point.added = near;
            } else if (point.project < 0) {
                point.added = fresh.Add(x, y, t, k);
            }
        }
        feedback.Progress(static_cast<double>(t) * 100.0 / count);
    }
    return matched;
}

/// Per triangle the project points of its corners (found or added, each made a model point; -1 for a corner
/// the store refused).
std::vector<Corners> StoreCorners(KxPointArray& store, KxObjectTypes* types,
                                  const std::vector<OK_DTMTRIANGLE>& triangles, KxFeedback& feedback)
{
    KxDtmOkstraNewCorners fresh;
    const auto matched = MatchCorners(store, triangles, fresh, feedback);
    std::vector<std::int64_t> added;
    for (const auto& [triangle, corner] : fresh.Corners())
        added.push_back(AddCornerPoint(store, types, triangles[triangle], corner));
    std::vector<Corners> corners(triangles.size(), Corners{-1, -1, -1});
    for (std::size_t t = 0; t < triangles.size(); ++t)
        for (std::size_t k = 0; k < 3; ++k) {
            const KxDtmOkstraCornerPoint& point = matched[t][k];
            const std::int64_t index = point.added >= 0 ? added[static_cast<std::size_t>(point.added)] : point.project;
            if (index >= 0) store.DtmSubset().SetFlag(index, 1);
            corners[t][k] = index;
        }
    return corners;
}

/// The point number of a project point in the model; 0 when it is none of the model's points.
std::int64_t ModelNumber(KxPointArray& store, std::int64_t index)
{
    return index < 0 ? 0 : store.DtmSubset().GetIndex(index) + 1;
}

/// Forces the line between two point numbers into the net; true when the model has the line afterwards.
bool ForceLine(KxDtmBase& model, std::int64_t a, std::int64_t b, KxFeedback& feedback)
{
    if (a <= 0 || b <= 0 || a == b) return false;
    if (!model.GetLineIndex(a, b)) {
        int bordersRemoved = 0;
        model.TriangulateLine(a, b, nullptr, 0, &bordersRemoved, feedback);
    }
    return model.GetLineIndex(a, b) != 0;
}

/// Adds the breakline bit to the line's word, keeping its other bits (a breakline along the border stays border).
void MarkBreakline(KxDtmBase& model, std::int64_t a, std::int64_t b)
{
    const std::int64_t line = model.GetLineIndex(a, b);
    model.SetLineInfoAt(a, b, model.GetLineInfo(line) | KxDtmCore::kBreakLine, nullptr);
}

/// Triangulates all model points, forces the file's triangle sides in, marks their breakline sides and hides
/// what the triangles do not cover. Nothing but the triangulation when it fails.
void BuildFromTriangles(KxDtmBase& model, KxPointArray& store, const std::vector<OK_DTMTRIANGLE>& triangles,
                        const std::vector<Corners>& corners, KxFeedback& feedback)
{
    if (model.TriangulateAll(1, feedback, 0.001, 1) != 1) return;
    std::vector<std::int64_t> first, second, third;
    const double count = static_cast<double>(triangles.size());
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        const std::int64_t p[3] = {ModelNumber(store, corners[t][0]), ModelNumber(store, corners[t][1]),
                                   ModelNumber(store, corners[t][2])};
        if (p[0] <= 0 || p[1] <= 0 || p[2] <= 0 || p[0] == p[1] || p[1] == p[2] || p[0] == p[2]) continue;
        // Side k of the record lies opposite corner k.
        const int sides[3][3] = {{0, 1, 2}, {1, 2, 0}, {0, 2, 1}};
        for (const auto& side : sides) {
            const std::int64_t a = p[side[0]], b = p[side[1]];
            if (ForceLine(model, a, b, feedback) && triangles[t].sideKind[side[2]] == kBreaklineSide)
                MarkBreakline(model, a, b);
        }
        first.push_back(p[0]);
        second.push_back(p[1]);
        third.push_back(p[2]);
        feedback.Progress(static_cast<double>(t) * 100.0 / count);
    }
    model.ExcludeLineless(first.data(), second.data(), third.data(), static_cast<std::int64_t>(first.size()));
}

/// Forces every segment of the breaklines whose ends are model points and gives it the breakline bit.
void ForceBreaklines(KxDtmBase& model, KxPointArray& store, const std::vector<OK_DTMBREAKLINE>& breaklines,
                     KxFeedback& feedback)
{
    for (const OK_DTMBREAKLINE& breakline : breaklines) {
        for (std::size_t k = 1; k < breakline.points.size(); ++k) {
            const KxOkstraDtmPoint& from = breakline.points[k - 1];
            const KxOkstraDtmPoint& to = breakline.points[k];
            const std::int64_t a = ModelNumber(store, ProjectPointAt(store, from.x, from.y));
            const std::int64_t b = ModelNumber(store, ProjectPointAt(store, to.x, to.y));
            if (ForceLine(model, a, b, feedback)) MarkBreakline(model, a, b);
        }
    }
}

// ---- Saving ----------------------------------------------------------------------------------------------------

/// Whether the model can be written: a point store with more than 2 model points, lines and an extent.
bool FitForWriting(KxDtmBase& model)
{
    if (!model.GetPointArray() || model.GetPointCount(0) <= 2 || model.GetLineCount() == 0) return false;
    KxRect extent;
    return model.GetExtent(0, &extent) != 0;
}

QString SideKind(const KxDtmBase& model, std::int64_t a, std::int64_t b)
{
    const std::int64_t line = model.GetLineIndex(a, b);
    return line && (model.GetLineInfo(line) & KxDtmCore::kBreakLine) ? kBreaklineSide : kOtherSide;
}

/// The visible triangles as records (corners in ascending point number); a stop in the progress ends the
/// collection with the triangles so far.
std::vector<OK_DTMTRIANGLE> CollectTriangles(KxDtmBase& model, KxFeedback& feedback)
{
    std::vector<OK_DTMTRIANGLE> triangles;
    std::int64_t corner[3] = {};
    double percent = 0.0;
    for (std::int64_t number = model.GetNextTriangle(&corner[0], &corner[1], &corner[2], 1, &percent); number;
         number = model.GetNextTriangle(&corner[0], &corner[1], &corner[2], 0, &percent)) {
        if (!feedback.Progress(percent / 2.0)) break;
        const std::int64_t a = corner[0] + 1, b = corner[1] + 1, c = corner[2] + 1;
        if (model.IsInvisibleTriangle(a, b, c) != 0) continue;
        OK_DTMTRIANGLE record;
        record.number = number;
        for (int k = 0; k < 3; ++k)
            model.GetPoint(corner[k], &record.x[k], &record.y[k], &record.z[k], nullptr, nullptr);
        record.sideKind[0] = SideKind(model, b, c);
        record.sideKind[1] = SideKind(model, a, c);
        record.sideKind[2] = SideKind(model, a, b);
        triangles.push_back(record);
    }
    return triangles;
}

/// The breakline chains of the model as records of their project points.
std::vector<OK_DTMBREAKLINE> CollectBreaklines(KxDtmBase& model)
{
    std::vector<OK_DTMBREAKLINE> breaklines;
    KxDtmLineChains chains;
    const int built = model.BuildLineChains(chains, KxFeedback::Silent(), 0.0, 100.0);
    model.ClearLineMarks();
    if (!built) return breaklines;
    KxPointArray& store = *model.GetPointArray();
    std::vector<std::int64_t> points;
    for (std::int64_t chain = 0; chain < static_cast<std::int64_t>(chains.ends.size()); ++chain) {
        int kind = -1;
        if (!model.GetChainPoints(chain, chains, points, &kind) || kind != KxDtmBase::kBreakLineKind) continue;
        OK_DTMBREAKLINE breakline;
        for (const std::int64_t index : points) {
            KxOkstraDtmPoint point;
            store.GetPoint(index, &point.x, &point.y, &point.z);
            breakline.points.push_back(point);
        }
        breaklines.push_back(breakline);
    }
    return breaklines;
}
} // namespace kxdtmokstramodel

int KxDtmOkstraModel::Load(KxDtmBase& model, const QString& path, KxObjectTypes* types, KxFeedback& feedback)
{
    using namespace kxdtmokstramodel;
    KxPointArray* store = model.GetPointArray();
    if (!store) return -2;
    feedback.EndProgress();
    KxOkstraFile file(false, false, false, false, &feedback);
    if (!file.OpenFile(path, 1)) return -2;
    std::vector<OK_DTMTRIANGLE> triangles;
    if (!ChooseModel(file, feedback, triangles)) {
        file.DTMCloseFile(0);
        return -2;
    }
    const std::vector<Corners> corners = StoreCorners(*store, types, triangles, feedback);
    BuildFromTriangles(model, *store, triangles, corners, feedback);
    std::vector<OK_DTMBREAKLINE> breaklines;
    file.DTMGetBreaklines(breaklines);
    ForceBreaklines(model, *store, breaklines, feedback);
    model.ClearLineMarks();
    file.DTMCloseFile(0);
    return 0;
}

int KxDtmOkstraModel::Save(KxDtmBase& model, const QString& path, KxFeedback& feedback)
{
    using namespace kxdtmokstramodel;
    if (!FitForWriting(model)) return -1;
    feedback.EndProgress();
    KxOkstraFile file(false, false, false, false, &feedback);
    if (!file.OpenFile(path, 4)) return -1;
    file.ShowProgress(0);
    KxDtmOkstraSaveDecision decision(file);
    if (!feedback.Decide(decision)) return -2;
    file.DTMAddTriangles(CollectTriangles(model, feedback));
    int major = 0;
    file.GetSchemaVersion(&major, nullptr);
    if (major > 1) file.DTMAddBreaklines(CollectBreaklines(model));
    feedback.EndProgress();
    file.ShowProgress(1);
    return file.DTMCloseFile(0) ? 0 : -1;
}
