// KxProfLineRows: inserting, moving, deleting and reversing the rows, and the overhang check and its correction.

#include "profile/KxProfLineRows.h"

#include "utilities/KxNumbers.h"

#include <algorithm>

// Keeps the vertex rows in one vector whose last element is the blank insertion row, and edits
// them as texts. Vertices take the places 0 to VertexRowCount() - 1. Insert clamps its place to
// the insertion row, while Delete and Reverse leave that row out, so it stays last through all
// these edits. The overhang check and its correction turn the distance texts into numbers on each
// read, and the correction writes its results back as text with four decimals.
void KxProfLineRows::Clear()
{
    m_rows.assign(1, Row());
}

void KxProfLineRows::Insert(int row, const Row& values)
{
    const int at = std::clamp(row, 0, VertexRowCount());
    m_rows.insert(m_rows.begin() + at, values);
}

int KxProfLineRows::AddClick(const Row& point, int current, bool move)
{
    if (VertexRowCount() == 0) {
        Insert(0, Row{point.name, point.distance, point.elevation, -1});
        return 1;
    }
    const int at = std::clamp(current, 0, VertexRowCount());
    if (move && at < VertexRowCount()) {
        At(at).distance = point.distance;
        At(at).elevation = point.elevation;
        return at;
    }
    Insert(at, Row{point.name, point.distance, point.elevation, -1});
    return at + 1;
}

int KxProfLineRows::Delete(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    int lowest = -1;
    // Runs from the highest index down, so an erased row does not shift those still to go. With 5
    // vertices and the rows {3, 1, 3, 9}, 9 is skipped, 3 and 1 are erased and 1 is returned.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (*it < 0 || *it >= VertexRowCount()) continue;
        m_rows.erase(m_rows.begin() + *it);
        lowest = *it;
    }
    return lowest;
}

bool KxProfLineRows::Reverse(int* current)
{
    const int vertices = VertexRowCount();
    if (vertices < 2) return false;
    std::reverse(m_rows.begin(), m_rows.begin() + vertices);
    if (current && *current >= 0 && *current < vertices) *current = vertices - 1 - *current;
    return true;
}

int KxProfLineRows::FindOverhang(bool reversed) const
{
    for (int row = 1; row < VertexRowCount(); ++row) {
        const double step = reversed ? Distance(row - 1) - Distance(row) : Distance(row) - Distance(row - 1);
        // Distances are listed with four decimals, so a step of 0.0001 passes and two equal texts,
        // a step of 0, are reported.
        if (step < kOverhang) return row;
    }
    return -1;
}

int KxProfLineRows::FixOverhangs(bool reversed)
{
    if (VertexRowCount() < 2) return 1;
    int changed = 0;
    for (int row = 1; row < VertexRowCount(); ++row) {
        // The row before may just have been moved, so a correction carries on down the list: 10,
        // 10, 10 becomes 10, 10.0010, 10.0020 with two changes.
        if (!reversed && Distance(row) - Distance(row - 1) < kCorrectBelow) {
            At(row).distance = FormatDistance(Distance(row - 1) + kCorrection);
            ++changed;
        } else if (reversed && Distance(row - 1) - Distance(row) < kCorrectBelow) {
            At(row - 1).distance = FormatDistance(Distance(row) + kCorrection);
            ++changed;
        }
    }
    return changed;
}

void KxProfLineRows::AppendFirst()
{
    if (VertexRowCount() == 0) return;
    Row first = At(0);
    first.key = -1;
    Insert(VertexRowCount(), first);
}

QString KxProfLineRows::FormatDistance(double value)
{
    return QString::number(value, 'f', 4);
}

QString KxProfLineRows::FormatElevation(double value)
{
    return QString::number(value, 'f', 5);
}

double KxProfLineRows::Number(const QString& text)
{
    return GetDouble(text.trimmed(), 0, 0, 1);
}

KxProfLineRows::Row KxProfLineRows::Formatted(const Row& typed)
{
    Row row{typed.name.trimmed(), typed.distance.trimmed(), typed.elevation.trimmed(), typed.key};
    if (!row.distance.isEmpty()) row.distance = FormatDistance(Number(row.distance));
    if (!row.elevation.isEmpty()) row.elevation = FormatElevation(Number(row.elevation));
    return row;
}
