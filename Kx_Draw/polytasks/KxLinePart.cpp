// KxLinePart: the vertex rows of a line in either direction, their marks and the marked run.

#include "polytasks/KxLinePart.h"

#include "api/KxDatum.h"
#include "coorbase/KxCoorLine.h"
#include "points/KxPointArray.h"

#include <cmath>

std::vector<KxLinePart::Row> KxLinePart::Rows(const KxCoorLine& line, int reversed)
{
    std::vector<Row> rows;
    // The array mixes vertices and other entries: a value from 0 up is a point index, a negative
    // one is either a hole or an arc that belongs to the vertex before it.
    for (std::int64_t entry = 0; entry < line.GetCountInArray(); ++entry) {
        const std::int64_t value = line.GetValueInArray(entry);
        if (value >= 0) {
            rows.push_back(Row{value, 0.0, 0});
            continue;
        }
        // An arc ahead of the first vertex has no row to go to and is passed over like a hole.
        if (value == KxCoorLine::kHole || rows.empty()) continue;
        unsigned kind = 0;
        rows.back().radius = line.GetRadius(entry, &kind);
        rows.back().arcType = kind;
    }
    if (!reversed || rows.empty()) return rows;
    // Backwards the arc of the leg from row k to row k + 1 belongs to the row of the point k + 1 and turns the
    // other way.
    std::vector<Row> back;
    back.reserve(rows.size());
    // Example: rows A (radius 5), B, C, where the arc runs from A to B, come out as C (0), B (-5),
    // A (0), so the arc again sits on the row its leg starts from.
    for (std::size_t k = rows.size(); k-- > 0;) {
        Row row{rows[k].point, 0.0, 0};
        if (k > 0 && rows[k - 1].radius != 0.0) {
            row.radius = -rows[k - 1].radius;
            row.arcType = rows[k - 1].arcType;
        }
        back.push_back(row);
    }
    return back;
}

void KxLinePart::MarkAll(const KxCoorLine& line, KxPointArray& points)
{
    // The mark belongs to the point, not to the row: a point that the line passes twice has one
    // mark for both rows. Marks of points outside the line are left as they are.
    for (std::int64_t n = 0; n < line.GetVertexCount(); ++n)
        points.SetUserData(line.GetIndexOfVertex(n), 1, kMarkSlot);
}

bool KxLinePart::IsMarked(const KxPointArray& points, std::int64_t point)
{
    return points.GetUserData(point, kMarkSlot) == 1;
}

std::vector<KxLinePart::Row> KxLinePart::MarkedRun(const std::vector<Row>& rows, const KxPointArray& points)
{
    std::vector<Row> run;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (!IsMarked(points, rows[k].point)) continue;
        Row row = rows[k];
        // With A, B and D marked but not C, the run is A, B, D. B loses its arc because that arc
        // led to C, so the step from B to D is straight.
        if (k + 1 >= rows.size() || !IsMarked(points, rows[k + 1].point)) {
            row.radius = 0.0;
            row.arcType = 0;
        }
        run.push_back(row);
    }
    if (!run.empty()) {
        run.back().radius = 0.0;
        run.back().arcType = 0;
    }
    return run;
}

int KxLinePart::MarkedCount(const std::vector<Row>& rows, const KxPointArray& points)
{
    // Rows are counted, not points: the shared point of a closed line counts twice when it is
    // marked.
    int count = 0;
    for (const Row& row : rows)
        count += IsMarked(points, row.point) ? 1 : 0;
    return count;
}

double KxLinePart::ReducedRadius(double radius, const KxPoint3D& from, const KxPoint3D& to, KxDatum& datum)
{
    // Example: heights 100 and 110 give 105; with only one of them valid, that one is used alone.
    double height = datum.GetSiteLevel();
    if (from.ValidZ() && to.ValidZ()) height = (from.z + to.z) / 2.0;
    else if (from.ValidZ()) height = from.z;
    else if (to.ValidZ()) height = to.z;
    const double middle[3] = {(from.x + to.x) / 2.0, (from.y + to.y) / 2.0, height};
    // The reduction gets the bare length of the radius; the turning direction is put back
    // afterwards.
    const double reduced = datum.ReduceDist(middle, std::abs(radius), 0.0, 0);
    return radius < 0.0 ? -reduced : reduced;
}
