// KxDtmBase: the Trimble TIN file read into the model and the visible model written as one (the bytes:
// KxDtmTinFile).

#include "model/KxDtmBase.h"

#include "geometry/KxRect.h"
#include "model/KxDtmExchangeImport.h"
#include "model/KxDtmFileBytes.h"
#include "model/KxDtmFileTexts.h"
#include "model/KxDtmTinFile.h"
#include "utilities/KxFeedback.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <iterator>
#include <vector>

namespace kxdtmbasetin
{
const QString kModule = QStringLiteral("DtmBase");

using Corners = std::array<std::int64_t, 3>;
/// A written triangle's corners as point numbers (a model has fewer than 2^31 points).
using TinTriangle = std::array<std::int32_t, 3>;
/// The lines of a triangle's sides.
using TriangleLines = std::array<std::int64_t, 3>;

Corners Sorted(std::int64_t a, std::int64_t b, std::int64_t c)
{
    Corners corners{a, b, c};
    std::sort(corners.begin(), corners.end());
    return corners;
}

/// The line table by first point: the writer finds a line among the few rows of its smaller point instead of
/// searching the whole table, and tells hidden points, triangles and border sides from those rows. The second
/// points and the hiding of the rows are kept apart, packed: a look-up reads one cache line instead of a row each,
/// and a triangle's sides are told hidden without reading their rows.
class TinRowIndex
{
public:
    TinRowIndex(KxDtmCore& model, std::int64_t points)
        : m_table(model.GetLineTable(&m_rows)), m_first(static_cast<std::size_t>(points) + 2, 0),
          m_second(static_cast<std::size_t>(m_rows)), m_hidden(static_cast<std::size_t>(m_rows)),
          m_shown(static_cast<std::size_t>(points) + 1, 0),
          m_lined(static_cast<std::size_t>(points) + 1, 0)
    {
        std::int64_t r = 0;
        for (std::int64_t p = 1; p <= points + 1; ++p) {
            while (r < m_rows && m_table[5 * r] < p)
                ++r;
            m_first[static_cast<std::size_t>(p)] = r;
        }
        for (r = 0; r < m_rows; ++r) {
            const std::int64_t* row = m_table + 5 * r;
            m_second[static_cast<std::size_t>(r)] = row[1];
            const char shown = (row[4] & KxDtmCore::kHidden) ? 0 : 1;
            m_hidden[static_cast<std::size_t>(r)] = static_cast<char>(1 - shown);
            m_anyHidden = m_anyHidden || !shown;
            for (int end = 0; end < 2; ++end) {
                const auto point = static_cast<std::size_t>(row[end]);
                m_lined[point] = 1;
                m_shown[point] = static_cast<char>(m_shown[point] | shown);
            }
        }
    }

    /// The line (from 1) between two point numbers; 0 when there is none.
    std::int64_t Line(std::int64_t a, std::int64_t b) const
    {
        const std::int64_t lo = std::min(a, b), hi = std::max(a, b);
        if (lo <= 0 || lo == hi || lo + 1 >= static_cast<std::int64_t>(m_first.size()))
            return 0;
        for (std::int64_t r = m_first[static_cast<std::size_t>(lo)]; r < m_first[static_cast<std::size_t>(lo) + 1]; ++r)
            if (m_second[static_cast<std::size_t>(r)] == hi)
                return r + 1;
        return 0;
    }
    const std::int64_t* Row(std::int64_t line) const { return m_table + 5 * (line - 1); }
    /// Whether the line (from 1) is hidden.
    bool Hidden(std::int64_t line) const { return m_hidden[static_cast<std::size_t>(line - 1)] != 0; }
    /// The row and hiding of the line (from 1) fetched early, to be read some steps later.
    void Prefetch(std::int64_t line) const
    {
        __builtin_prefetch(Row(line));
        __builtin_prefetch(&m_hidden[static_cast<std::size_t>(line - 1)]);
    }
    std::int64_t Info(std::int64_t a, std::int64_t b) const
    {
        const std::int64_t line = Line(a, b);
        return line ? Row(line)[4] : 0;
    }
    /// A point whose lines are all hidden (KxDtmCore::IsInvisiblePoint not 0).
    bool HiddenPoint(std::int64_t point) const
    {
        return m_lined[static_cast<std::size_t>(point)] && !m_shown[static_cast<std::size_t>(point)];
    }
    /// The lines (0 for a missing one) of the sides a-b, a-c and b-c of a triangle.
    TriangleLines LinesOf(std::int64_t a, std::int64_t b, std::int64_t c) const
    {
        return {Line(a, b), Line(a, c), Line(b, c)};
    }
    /// A triangle of the lines with a missing or a hidden side (KxDtmCore::IsInvisibleTriangle not 0).
    bool HiddenTriangle(const TriangleLines& lines) const
    {
        return std::any_of(lines.begin(), lines.end(),
                           [this](std::int64_t line) { return !line || Hidden(line); });
    }
    /// A visible line on the border of the visible area (KxDtmBase::GetLineHiding not 0).
    bool BorderLine(std::int64_t line) const
    {
        if (Hidden(line))
            return false;
        const std::int64_t* row = Row(line);
        if (row[2] == 0 || row[3] == 0)
            return true;
        // Without hidden rows no neighbouring side can be hidden.
        if (!m_anyHidden)
            return false;
        return ((Info(row[0], row[2]) | Info(row[0], row[3]) | Info(row[1], row[2]) | Info(row[1], row[3])) &
                KxDtmCore::kHidden) != 0;
    }
    /// The number of the written triangle of the ascending corners, kept at the slot of its lower row; 0 when it
    /// is not written.
    std::int32_t WrittenTriangle(const std::vector<std::int32_t>& numberAt, const Corners& corners) const
    {
        const std::int64_t line = Line(corners[0], corners[1]);
        if (line <= 0)
            return 0;
        const std::int64_t* row = Row(line);
        const std::size_t slot = 2 * static_cast<std::size_t>(line - 1);
        if (row[2] == corners[2])
            return numberAt[slot];
        return row[3] == corners[2] ? numberAt[slot + 1] : 0;
    }

private:
    std::int64_t m_rows = 0;
    const std::int64_t* m_table;
    /// Per point number the first row whose first point is not below it.
    std::vector<std::int64_t> m_first;
    /// Per row its second point; whether it is hidden.
    std::vector<std::int64_t> m_second;
    std::vector<char> m_hidden;
    /// Per point number: it has a visible line; it has a line.
    std::vector<char> m_shown;
    std::vector<char> m_lined;
    /// Whether any row is hidden.
    bool m_anyHidden = false;
};
} // namespace kxdtmbasetin

int KxDtmBase::LoadTrimbleTIN(const QString& path, KxFeedback& feedback)
{
    using namespace kxdtmbasetin;
    if (!m_pPoints)
        return -2;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        feedback.Note(kModule, kxdtmfiles::Text(29602).arg(path));
        return -2;
    }
    QByteArray bytes;
    QString shortened;
    if (!KxDtmFileBytes::Read(file, bytes, shortened)) {
        feedback.Note(kModule, QStringLiteral("%1: %2").arg(path, shortened));
        return -2;
    }
    KxDtmTinContent content;
    KxDtmFileDefect defect;
    KxDtmExchangeImport import;
    if (!KxDtmTinFile::Read(bytes, content, import.triangles, defect)) {
        feedback.Note(kModule, defect.Describe(path));
        return -2;
    }
    // The file's bytes go back before the names and the import's net are made, which take up their memory.
    QByteArray().swap(bytes);
    import.points = std::move(content.points);
    for (std::size_t k = 0; k < import.points.size(); ++k) {
        char16_t name[17] = {};
        FormatPointIndex(name, static_cast<std::int64_t>(k + 1));
        import.points[k].name = QString::fromUtf16(name);
    }
    QString reason;
    if (import.Run(*this, feedback, &reason) < 0) {
        feedback.Note(kModule, QStringLiteral("%1: %2").arg(path, reason));
        return -2;
    }
    return 0;
}

int KxDtmBase::SaveTrimbleTIN(const QString& path, KxFeedback& feedback)
{
    using namespace kxdtmbasetin;
    KxRect extent;
    if (!m_pPoints || GetPointCount(0) <= 2 || m_nLineCount == 0 || !GetExtent(0, &extent))
        return -1;
    KxDtmTinContent content;
    content.minX = extent.left;
    content.maxX = extent.right;
    content.minY = std::min(extent.bottom, extent.top);
    content.maxY = std::max(extent.bottom, extent.top);
    content.centreX = 0.5 * (content.minX + content.maxX);
    content.centreY = 0.5 * (content.minY + content.maxY);

    const std::int64_t n = GetPointCount(0);
    const TinRowIndex rows(*this, n);
    // The file's number (from 1) of each model point, 0 for a hidden one, and back.
    std::vector<std::int32_t> fileNumber(static_cast<std::size_t>(n) + 1, 0);
    std::vector<std::int32_t> modelNumber(1, 0);
    modelNumber.reserve(static_cast<std::size_t>(n) + 1);
    content.points.reserve(static_cast<std::size_t>(n));
    // The coordinates are taken at once (the store holds the model's points at scattered places), and the plan
    // positions of all points kept packed for the triangles' turn.
    std::vector<double> xs, ys, zs;
    GetPoints(xs, ys, zs);
    std::vector<KxPoint> positions(static_cast<std::size_t>(n) + 1);
    for (std::int64_t k = 0; k < n; ++k) {
        KxDtmFilePoint point;
        point.x = xs[static_cast<std::size_t>(k)];
        point.y = ys[static_cast<std::size_t>(k)];
        point.z = zs[static_cast<std::size_t>(k)];
        positions[static_cast<std::size_t>(k + 1)] = KxPoint(point.x, point.y);
        if (rows.HiddenPoint(k + 1))
            continue;
        content.points.push_back(point);
        fileNumber[static_cast<std::size_t>(k + 1)] = static_cast<std::int32_t>(content.points.size());
        modelNumber.push_back(static_cast<std::int32_t>(k + 1));
        if (k % 100 == 0 && !feedback.Progress(20.0 * static_cast<double>(k) / static_cast<double>(n)))
            return -1;
    }

    // Each triangle once, from the row of its two lower points, clockwise seen from above, as the file numbers of
    // its corners (all of them visible points, whose plan positions the file's points hold); its number (from 1) is
    // kept at that row's slot of its third point, 0 where no triangle is written.
    // A net of n points has fewer than 2n triangles.
    const auto plan = [&positions](std::int64_t model) { return positions[static_cast<std::size_t>(model)]; };
    // The lines of each written triangle's sides, as found for it here (of its two lower points, of its lowest and
    // highest, of its two higher), so that its neighbours are found without looking them up again.
    content.triangles.reserve(2 * static_cast<std::size_t>(n));
    std::vector<TriangleLines> sideLines;
    sideLines.reserve(2 * static_cast<std::size_t>(n));
    std::vector<std::int32_t> numberAt(2 * static_cast<std::size_t>(m_nLineCount), 0);
    for (std::int64_t r = 0; r < m_nLineCount; ++r) {
        const std::int64_t* row = Row(r);
        for (int side = 2; side < 4; ++side) {
            const std::int64_t u = row[side];
            if (u <= row[1])
                continue;
            const TriangleLines lines = rows.LinesOf(row[0], row[1], u);
            if (rows.HiddenTriangle(lines))
                continue;
            TinTriangle corners{fileNumber[row[0]], fileNumber[row[1]], fileNumber[u]};
            if (std::any_of(corners.begin(), corners.end(), [](std::int32_t file) { return file == 0; }))
                continue;
            if (PlanArea(plan(row[0]), plan(row[1]), plan(u)) < 0)
                std::swap(corners[1], corners[2]);
            content.triangles.push_back(corners);
            sideLines.push_back(lines);
            numberAt[2 * static_cast<std::size_t>(r) + static_cast<std::size_t>(side - 2)] =
                static_cast<std::int32_t>(content.triangles.size());
        }
        if (r % 100 == 0 && !feedback.Progress(20.0 + 70.0 * static_cast<double>(r) / static_cast<double>(m_nLineCount)))
            return -1;
    }

    static constexpr int kSides[3][2] = {{0, 1}, {1, 2}, {0, 2}};
    // The sides of a triangle some steps ahead are fetched early, so that the misses on their scattered rows overlap.
    constexpr std::size_t kAhead = 8;
    content.neighbours.reserve(content.triangles.size());
    for (std::size_t t = 0; t < content.triangles.size(); ++t) {
        if (t + kAhead < sideLines.size())
            for (const std::int64_t line : sideLines[t + kAhead])
                rows.Prefetch(line);
        const TinTriangle& files = content.triangles[t];
        const TinTriangle corners{modelNumber[files[0]], modelNumber[files[1]], modelNumber[files[2]]};
        // The corners after the first are its two higher points, swapped when the triangle was turned clockwise.
        const TriangleLines& found = sideLines[t];
        const bool turned = corners[1] > corners[2];
        const std::int64_t lineOfSide[3] = {turned ? found[1] : found[0], found[2], turned ? found[0] : found[1]};
        std::array<std::int32_t, 3> neighbours{-1, -1, -1};
        bool onBorder = false;
        for (int s = 0; s < 3; ++s) {
            const std::int64_t a = corners[kSides[s][0]], b = corners[kSides[s][1]], own = corners[3 - kSides[s][0] - kSides[s][1]];
            const std::int64_t line = lineOfSide[s];
            if (!line || rows.BorderLine(line)) {
                onBorder = true;
                continue;
            }
            const std::int64_t* row = rows.Row(line);
            const std::int64_t other = row[2] == own ? row[3] : row[2];
            const std::int32_t number = other != 0 ? rows.WrittenTriangle(numberAt, Sorted(a, b, other)) : 0;
            if (number != 0)
                neighbours[static_cast<std::size_t>(s)] = number;
        }
        content.neighbours.push_back(neighbours);
        if (onBorder)
            content.borderTriangles.push_back(static_cast<std::int32_t>(t + 1));
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    if (!KxDtmTinFile::Write(content, file) || !feedback.Progress(100.0)) {
        file.cancelWriting();
        return -1;
    }
    return file.commit() ? 0 : -1;
}
