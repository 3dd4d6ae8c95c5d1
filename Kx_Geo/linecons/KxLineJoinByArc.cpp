// KxLineJoinByArc: the joined polyline of line 1, the arc and line 2, written in one undo group.

#include "linecons/KxLineJoinByArc.h"

#include "api/KxPolyArcs.h"
#include "api/KxProject.h"
#include "linecons/KxLineDefLine.h"
#include "linecons/KxLineJoinTarget.h"
#include "linecons/KxTrimLegs.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace kxlinejoinbyarc
{
/// Ends of the parts that lie closer than this are joined (m).
constexpr double kJoinTolerance = 0.1;
/// Line 2 runs on in the arc's direction when its bearing differs from the arc's by less than this (gon).
constexpr double kSameDirection = 10.0;
constexpr unsigned kGon = 2;

/// A vertex of a line with the leg that leaves it (its arc; radius 0 a straight leg).
struct Node
{
    std::int64_t point = -1;
    KxPoint at;
    double radius = 0.0;
    bool longArc = false;
};
using Chain = std::vector<Node>;

Node NodeOf(const KxProject& project, std::int64_t point)
{
    const KxPoint3D p = project.GetPoint3D(point);
    Node node;
    node.point = point;
    node.at = KxPoint(p.x, p.y);
    return node;
}

Chain ChainOfPolyline(const KxProject& project, std::int64_t line)
{
    Chain chain;
    if (line < 0 || line >= project.GetLineCount(0)) return chain;
    std::vector<std::int64_t> entries;
    std::vector<double> radii;
    project.GetLineEntries(line, entries, radii);
    std::size_t radius = 0;
    bool arc = false;
    double arcRadius = 0.0;
    bool longArc = false;
    for (const std::int64_t entry : entries) {
        if (entry < 0) {
            arc = true;
            arcRadius = radius < radii.size() ? radii[radius] : 0.0;
            longArc = entry == -2;
            ++radius;
            continue;
        }
        if (arc && !chain.empty()) {
            chain.back().radius = arcRadius;
            chain.back().longArc = longArc;
        }
        arc = false;
        chain.push_back(NodeOf(project, entry));
    }
    return chain;
}

/// The vertices of a defined line that are project points (a straight's computed vertex is none).
Chain ChainOfLine(const KxProject& project, const KxLineDefLine& line)
{
    Chain chain;
    for (const KxLineDefLine::Vertex& v : line.Vertices())
        if (v.point >= 0 && v.point < project.GetPointCount()) chain.push_back(NodeOf(project, v.point));
    return chain;
}

std::size_t NearestNode(const Chain& chain, const KxPoint& at)
{
    std::size_t best = 0;
    for (std::size_t k = 1; k < chain.size(); ++k)
        if (chain[k].at.DistTo(at) < chain[best].at.DistTo(at)) best = k;
    return best;
}

/// The chain as a line of legs: an arc's radius on its end vertex.
KxTrimSolution::Line LegsOf(const Chain& chain)
{
    KxTrimSolution::Line line;
    for (std::size_t k = 0; k < chain.size(); ++k) {
        line.vertices.push_back({chain[k].at.x, chain[k].at.y, KxTrimSolution::kNoValue, chain[k].point});
        if (k > 0) {
            line.vertices.back().radius = chain[k - 1].radius;
            line.vertices.back().longArc = chain[k - 1].longArc;
        }
    }
    return line;
}

/// Puts the node where it lies along the chain (before its start or after its end when it lies beyond them, by a
/// straight leg). An arc it falls into keeps its centre and radius on both sides, each side of the kind it has.
/// Its place in the chain.
std::size_t Integrate(Chain& chain, const Node& node)
{
    if (chain.size() < 2) {
        chain.push_back(node);
        return chain.size() - 1;
    }
    const KxTrimLegs legs(LegsOf(chain));
    const std::optional<KxTrimLegs::Referred> foot = legs.Refer(node.at.x, node.at.y, true);
    const std::size_t leg = foot ? foot->leg : 0;
    if (foot && foot->station < 0.0) {
        chain.insert(chain.begin(), node);
        return 0;
    }
    if (foot && foot->station > legs.Length()) {
        chain.back().radius = 0.0;
        chain.back().longArc = false;
        chain.push_back(node);
        return chain.size() - 1;
    }
    Node inserted = node;
    if (legs.Legs()[leg].arc) {
        const KxTrimLegs::Leg& arc = legs.Legs()[leg];
        const double radius = chain[leg].radius;
        inserted.radius = radius;
        inserted.longArc = KxTrimLegs::IsLongArc(arc.cx, arc.cy, node.at.x, node.at.y, chain[leg + 1].at.x,
                                                 chain[leg + 1].at.y, radius);
        chain[leg].longArc =
            KxTrimLegs::IsLongArc(arc.cx, arc.cy, chain[leg].at.x, chain[leg].at.y, node.at.x, node.at.y, radius);
    } else {
        inserted.radius = 0.0;
        inserted.longArc = false;
    }
    chain.insert(chain.begin() + std::ptrdiff_t(leg + 1), inserted);
    return leg + 1;
}

/// The part up to the vertex (upTo) or from it; the whole chain when the vertex is its first or last.
Chain Divide(const Chain& chain, std::size_t vertex, bool upTo)
{
    if (vertex == 0 || vertex + 1 >= chain.size()) return chain;
    if (!upTo) return Chain(chain.begin() + std::ptrdiff_t(vertex), chain.end());
    Chain part(chain.begin(), chain.begin() + std::ptrdiff_t(vertex + 1));
    part.back().radius = 0.0;
    part.back().longArc = false;
    return part;
}

/// The chain the other way round: each arc turns the other way.
Chain Reversed(const Chain& chain)
{
    Chain reversed(chain.rbegin(), chain.rend());
    for (std::size_t i = 0; i < reversed.size(); ++i) {
        const bool hasLeg = i + 1 < reversed.size();
        const Node& leg = chain[chain.size() - 2 - std::min(i, chain.size() - 2)];
        reversed[i].radius = hasLeg ? -leg.radius : 0.0;
        reversed[i].longArc = hasLeg && leg.longArc;
    }
    return reversed;
}

/// a followed by b from its second vertex on, b's first leg leaving a's last vertex.
Chain Concatenated(Chain a, const Chain& b)
{
    a.back().radius = b.front().radius;
    a.back().longArc = b.front().longArc;
    a.insert(a.end(), b.begin() + 1, b.end());
    return a;
}

/// The two chains joined at ends that meet within the tolerance; none when no ends meet.
std::optional<Chain> Join(const Chain& a, const Chain& b)
{
    if (a.size() < 2 || b.size() < 2) return std::nullopt;
    if (a.back().at.DistTo(b.front().at) <= kJoinTolerance) return Concatenated(a, b);
    if (a.back().at.DistTo(b.back().at) <= kJoinTolerance) return Concatenated(a, Reversed(b));
    if (a.front().at.DistTo(b.back().at) <= kJoinTolerance) return Concatenated(b, a);
    if (a.front().at.DistTo(b.front().at) <= kJoinTolerance) return Concatenated(Reversed(a), b);
    return std::nullopt;
}

/// The bearing of travel at the end of the leg from `from` (with its arc) to `to`.
double BearingAtEnd(const Node& from, const KxPoint& to)
{
    if (from.radius == 0.0) return from.at.BearingTo(to, kGon, 1);
    return KxPolyArcs::TangentBearing(from.at, KxPolyArcs::Arc{from.radius, from.longArc}, to);
}

/// The bearing of travel along the chain at the vertex: of the leg leaving it, or of the one arriving at the last.
double BearingAt(const Chain& chain, std::size_t vertex)
{
    if (vertex + 1 < chain.size()) {
        const Node& leg = chain[vertex];
        if (leg.radius == 0.0) return leg.at.BearingTo(chain[vertex + 1].at, kGon, 1);
        // The tangent at an arc's start is the reverse of the tangent at the end of the reversed arc.
        Node back = chain[vertex + 1];
        back.radius = -leg.radius;
        back.longArc = leg.longArc;
        return std::fmod(BearingAtEnd(back, leg.at) + 200.0, 400.0);
    }
    return BearingAtEnd(chain[vertex - 1], chain[vertex].at);
}

/// The height at the vertex interpolated along the chain between the nearest vertices with heights before and after.
std::optional<double> HeightAlong(const KxProject& project, const Chain& chain, std::size_t vertex)
{
    const std::vector<double> stations = KxTrimLegs(LegsOf(chain)).VertexStations();
    auto hasHeight = [&](std::size_t i) {
        return (project.GetPointValidity(chain[i].point) & KxPointArray::kHeight) != 0;
    };
    std::optional<std::size_t> before, after;
    for (std::size_t i = vertex; i-- > 0;)
        if (hasHeight(i)) {
            before = i;
            break;
        }
    for (std::size_t i = vertex + 1; i < chain.size(); ++i)
        if (hasHeight(i)) {
            after = i;
            break;
        }
    if (!before || !after || stations[*after] <= stations[*before]) return std::nullopt;
    const double h1 = project.GetPoint3D(chain[*before].point).z, h2 = project.GetPoint3D(chain[*after].point).z;
    return h1 + (h2 - h1) * (stations[vertex] - stations[*before]) / (stations[*after] - stations[*before]);
}

/// Where an arc end lies on its line: the vertex within the tolerance, or a new point put into the line.
struct Attached
{
    std::size_t vertex = 0;
    std::int64_t point = -1;
};

std::optional<Attached> Attach(const KxProject& project, KxLineJoinTarget& target, Chain& chain, const KxPoint& at,
                               const QString& name, const tag_OBJINFO& info, int* answer, double tolerance,
                               KxFeedback& feedback)
{
    if (chain.empty()) return std::nullopt;
    const std::size_t nearest = NearestNode(chain, at);
    if (chain[nearest].at.DistTo(at) <= tolerance) return Attached{nearest, chain[nearest].point};
    const std::int64_t point =
        target.AddPoint(name, KxPoint3D(at.x, at.y, 0.0), KxPointArray::kPosition, info, answer, feedback);
    if (point < 0) return std::nullopt;
    Node node = NodeOf(project, point);
    node.at = at;
    return Attached{Integrate(chain, node), point};
}

void InterpolateHeight(const KxProject& project, KxLineJoinTarget& target, const Chain& chain, const Attached& end,
                       KxFeedback& feedback)
{
    if ((project.GetPointValidity(end.point) & KxPointArray::kHeight) != 0) return;
    if (const std::optional<double> height = HeightAlong(project, chain, end.vertex))
        target.SetPointHeight(end.point, *height, feedback);
}

void Entries(const Chain& chain, std::vector<std::int64_t>& entries, std::vector<double>& radii)
{
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (i > 0 && chain[i - 1].radius != 0.0) {
            entries.push_back(chain[i - 1].longArc ? -2 : -1);
            radii.push_back(chain[i - 1].radius);
        }
        entries.push_back(chain[i].point);
    }
}
} // namespace kxlinejoinbyarc

KxLineJoinByArc::Result KxLineJoinByArc::Run(const KxProject& project, KxLineJoinTarget& target, const Input& input,
                                             KxFeedback& feedback)
{
    using namespace kxlinejoinbyarc;
    Result result;
    Chain line1 = ChainOfPolyline(project, input.line1);
    Chain line2 = !input.line2            ? Chain()
                  : input.line2Index >= 0 ? ChainOfPolyline(project, input.line2Index)
                                          : ChainOfLine(project, *input.line2);
    if (line1.size() < 2 || line2.empty()) {
        result.fault = Fault::Line;
        return result;
    }
    if (!target.StartGroup()) {
        result.fault = Fault::NoGroup;
        return result;
    }
    const int locked = target.LockEdit(0);
    auto fail = [&](Fault fault) {
        target.CloseGroup();
        target.UndoGroup();
        target.LockEdit(locked);
        return Result{fault, -1, -1, -1};
    };
    const tag_OBJINFO info = project.GetLineObjInfo(input.line1);
    int answer = 0;
    const std::optional<Attached> start =
        Attach(project, target, line1, input.arc.start, input.startName, info, &answer, input.tolerance, feedback);
    if (!start) return fail(Fault::Point);
    if (input.interpolate) InterpolateHeight(project, target, line1, *start, feedback);
    const std::optional<Attached> end =
        Attach(project, target, line2, input.arc.end, input.endName, info, &answer, input.tolerance, feedback);
    if (!end) return fail(Fault::Point);
    if (input.interpolate) InterpolateHeight(project, target, line2, *end, feedback);

    Node arcStart = line1[start->vertex];
    arcStart.radius = input.arc.radius;
    arcStart.longArc = input.arc.longArc;
    const Chain arc = {arcStart, line2[end->vertex]};
    const std::optional<Chain> joined = Join(Divide(line1, start->vertex, !input.reverse), arc);
    if (!joined) return fail(Fault::Line);

    double difference = BearingAt(line2, end->vertex) - BearingAt(*joined, joined->size() - 1);
    AdaptCyclically(0.0, &difference, 400.0, 0.0);
    const bool upTo = std::abs(difference) >= kSameDirection;
    const std::optional<Chain> whole = Join(*joined, Divide(line2, end->vertex, upTo));
    if (!whole) return fail(Fault::Line);

    std::vector<std::int64_t> entries;
    std::vector<double> radii;
    Entries(*whole, entries, radii);
    std::int64_t index = target.AddLine(project.GetLineName(input.line1), entries, radii, info);
    if (index < 0) return fail(Fault::Store);
    if (input.deleteOld) {
        const std::int64_t higher = std::max(input.line1, input.line2Index);
        const std::int64_t lower = std::min(input.line1, input.line2Index);
        if (!target.DeleteLine(higher)) return fail(Fault::Store);
        --index;
        if (lower >= 0 && lower != higher) {
            if (!target.DeleteLine(lower)) return fail(Fault::Store);
            --index;
        }
    }
    target.ActivateLine(index);
    target.CloseGroup();
    target.LockEdit(locked);
    result.line = index;
    result.startPoint = start->point;
    result.endPoint = end->point;
    return result;
}
