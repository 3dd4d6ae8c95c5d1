/*
 * Turns DXF text into points and indexed triangles. Scan cuts the bytes into one list of groups,
 * which Layers and ReadLayer then walk entity by entity with EntitiesStart and NextEntity.
 * ReadLayer passes faces and meshes through ReadFace and ReadMesh into a DxfTriangleSink that
 * gives each triangle three points of its own; MergeEqualPositions afterwards joins them into
 * shared corners and names them. Defects carry the index of a group in that list plus 1, so the
 * list must reach the readers as Scan made it.
 */
#include "model/KxDtmDxfFile.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace kxdtmdxffile
{
constexpr int kPolyfaceFlag = 64;
// Both bits are needed to tell a mesh position from a face record, which carries 128 without 64;
// the test therefore compares with the whole mask.
constexpr int kMeshVertexFlags = 128 | 64;

void RefuseRecord(KxDtmFileDefect& defect, const char* part, std::int64_t record, const QString& reason)
{
    defect.part = QString::fromLatin1(part);
    defect.record = record;
    defect.reason = reason;
}

/// The lines of the text without their line ends.
std::vector<QByteArray> SplitLines(const QByteArray& bytes)
{
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    // A line end at the very end of the text adds no empty line, because the loop stops once start
    // reaches the size: "0\r\nEOF\n" gives two lines. Empty input gives none.
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QByteArray line = bytes.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool IsEntity(const KxDxfGroup& group, const char* name)
{
    return group.code == 0 && group.value == name;
}

/// The position of the first group after the pair (2, "ENTITIES"), or the end.
std::size_t EntitiesStart(const std::vector<KxDxfGroup>& groups)
{
    // Without an ENTITIES pair the returned end keeps the callers' loops from running: Layers
    // gives an empty list, and ReadLayer succeeds with empty content.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].code == 2 && groups[i].value == "ENTITIES")
            return i + 1;
    }
    return groups.size();
}

/// The position of the next group 0 after `i`, or the end.
std::size_t NextEntity(const std::vector<KxDxfGroup>& groups, std::size_t i)
{
    // Stepping before looking guarantees progress when `i` itself stands on a group 0; the walking
    // loops rely on this to end.
    ++i;
    while (i < groups.size() && groups[i].code != 0)
        ++i;
    return i;
}

/// The groups of the entity that starts at `begin` (its group 0) up to the next entity.
struct DxfEntityRange
{
    std::size_t begin = 0;
    std::size_t end = 0;

    // The first group with the code wins. The search starts behind `begin`, whose group 0 holds
    // the entity's type; null when the entity lacks the code.
    const KxDxfGroup* Find(const std::vector<KxDxfGroup>& groups, int code) const
    {
        for (std::size_t i = begin + 1; i < end; ++i) {
            if (groups[i].code == code)
                return &groups[i];
        }
        return nullptr;
    }
    QString Layer(const std::vector<KxDxfGroup>& groups) const
    {
        const KxDxfGroup* group = Find(groups, 8);
        // An entity without group 8 counts as lying on the layer with the empty name, both when
        // listing and when reading.
        return group ? QString::fromUtf8(group->value) : QString();
    }
    int Integer(const std::vector<KxDxfGroup>& groups, int code) const
    {
        const KxDxfGroup* group = Find(groups, code);
        // A missing group and a value that is no integer both read as 0, which the callers take as
        // no flag set or no corner given.
        return group ? group->value.toInt() : 0;
    }
};

void AddLayer(QStringList& layers, const QString& layer)
{
    if (!layers.contains(layer))
        layers.append(layer);
}

/// Reads the coordinates of the entity into `values` (one per code); false when one is no number or lies beyond
/// the terrain files' limit. A code the entity lacks reads as 0.
bool ReadCoordinates(const std::vector<KxDxfGroup>& groups, const DxfEntityRange& range, const int* codes, int n,
                     double* values)
{
    // Stops at the first bad value and leaves the later ones unset, so the callers must not use
    // `values` after false.
    for (int k = 0; k < n; ++k) {
        values[k] = 0.0;
        const KxDxfGroup* group = range.Find(groups, codes[k]);
        if (!group)
            continue;
        bool ok = false;
        values[k] = group->value.toDouble(&ok);
        if (!ok || !IsWithinDtmFileLimit(values[k]))
            return false;
    }
    return true;
}

/// Collects points and triangles before the merge.
class DxfTriangleSink
{
public:
    explicit DxfTriangleSink(KxDtmDxfContent& content) : m_content(content) {}

    // Corners are not shared yet: two faces with a common edge put six points here, and the merge
    // brings them down to four.
    void Triangle(const KxDtmFilePoint& a, const KxDtmFilePoint& b, const KxDtmFilePoint& c)
    {
        const auto first = static_cast<std::int64_t>(m_content.points.size());
        m_content.points.push_back(a);
        m_content.points.push_back(b);
        m_content.points.push_back(c);
        m_content.triangles.push_back({first, first + 1, first + 2});
    }

private:
    KxDtmDxfContent& m_content;
};

KxDtmFilePoint MakePoint(double x, double y, double z)
{
    KxDtmFilePoint point;
    point.x = x;
    point.y = y;
    point.z = z;
    return point;
}

bool ReadFace(const std::vector<KxDxfGroup>& groups, const DxfEntityRange& range, DxfTriangleSink& sink,
              KxDtmFileDefect& defect)
{
    // A face without group 33, the height of the fourth corner, is passed over without a defect.
    if (!range.Find(groups, 33))
        return true;
    static const int kCodes[12] = {10, 20, 30, 11, 21, 31, 12, 22, 32, 13, 23, 33};
    double v[12];
    if (!ReadCoordinates(groups, range, kCodes, 12, v)) {
        RefuseRecord(defect, "3DFACE", static_cast<std::int64_t>(range.begin) + 1,
               QStringLiteral("Koordinate ist keine Zahl oder größer als 10^9 m"));
        return false;
    }
    const KxDtmFilePoint c1 = MakePoint(v[0], v[1], v[2]);
    const KxDtmFilePoint c3 = MakePoint(v[6], v[7], v[8]);
    sink.Triangle(c1, MakePoint(v[3], v[4], v[5]), c3);
    // One axis beyond the limit is enough. With equal x and y, a fourth corner at 12.00005 over a
    // third at 12.0 adds nothing, while one at 12.001 gives the second triangle 1, 3, 4.
    const bool fourthDiffers = std::abs(v[9] - v[6]) > KxDtmDxfFile::kFourthCornerDistance ||
                               std::abs(v[10] - v[7]) > KxDtmDxfFile::kFourthCornerDistance ||
                               std::abs(v[11] - v[8]) > KxDtmDxfFile::kFourthCornerDistance;
    if (fourthDiffers)
        sink.Triangle(c1, c3, MakePoint(v[9], v[10], v[11]));
    return true;
}

/// Reads the VERTEX entities that follow a polyface mesh up to its SEQEND; returns the position after them.
std::optional<std::size_t> ReadMesh(const std::vector<KxDxfGroup>& groups, std::size_t i, DxfTriangleSink& sink,
                                    KxDtmFileDefect& defect)
{
    std::vector<KxDtmFilePoint> vertices;
    // Expects `i` at the entity right after the POLYLINE. Positions must come before the face
    // records that name them, since numbers are checked against the vertices collected so far.
    while (i < groups.size() && IsEntity(groups[i], "VERTEX")) {
        const DxfEntityRange range{i, NextEntity(groups, i)};
        const auto record = static_cast<std::int64_t>(i) + 1;
        if ((range.Integer(groups, 70) & kMeshVertexFlags) == kMeshVertexFlags) {
            static const int kCodes[3] = {10, 20, 30};
            double v[3];
            if (!ReadCoordinates(groups, range, kCodes, 3, v)) {
                RefuseRecord(defect, "VERTEX", record, QStringLiteral("Koordinate ist keine Zahl oder größer als 10^9 m"));
                return std::nullopt;
            }
            if (v[0] != 0.0 || v[1] != 0.0 || v[2] != 0.0)
                vertices.push_back(MakePoint(v[0], v[1], v[2]));
        } else {
            const int n[4] = {range.Integer(groups, 71), range.Integer(groups, 72), range.Integer(groups, 73),
                              range.Integer(groups, 74)};
            // The upper bound has to be checked before the numbers are used as indices: with 4
            // vertices, 5 is refused. Zero and negative numbers pass here and are kept from
            // indexing by the tests for > 0 below.
            for (int number : n) {
                if (number > static_cast<int>(vertices.size())) {
                    RefuseRecord(defect, "VERTEX", record,
                           QStringLiteral("Punktnummer %1 nicht im Netz (%2 Punkte)").arg(number).arg(vertices.size()));
                    return std::nullopt;
                }
            }
            if (n[0] > 0 && n[1] > 0 && n[2] > 0) {
                sink.Triangle(vertices[n[0] - 1], vertices[n[1] - 1], vertices[n[2] - 1]);
                if (n[3] > 0)
                    sink.Triangle(vertices[n[0] - 1], vertices[n[2] - 1], vertices[n[3] - 1]);
            }
        }
        i = range.end;
    }
    // This is the first entity that is no VERTEX, normally the SEQEND, which ReadLayer then steps
    // over like other entities it does not read.
    return i;
}

/// Marks every point within the merge distance in x and y of an earlier unmerged point (in x order) as its
/// copy; returns for each point the point it stands for.
std::vector<std::int64_t> FindCopies(const std::vector<KxDtmFilePoint>& points)
{
    std::vector<std::int64_t> order(points.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting positions by x lets the inner loop look at close neighbours only. The stable sort
    // keeps file order among equal x, so of such points the earliest in the file becomes the
    // original.
    std::stable_sort(order.begin(), order.end(),
                     [&points](std::int64_t a, std::int64_t b) { return points[a].x < points[b].x; });
    std::vector<std::int64_t> original(points.size(), -1);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::int64_t i = order[k];
        // A copy never collects copies itself, so every entry leads straight to an original and
        // distances do not add up. With equal y and x at 0, 0.0008 and 0.0016, the second point
        // joins the first, but the third stays a point of its own.
        if (original[i] >= 0)
            continue;
        original[i] = i;
        for (std::size_t m = k + 1; m < order.size(); ++m) {
            const std::int64_t j = order[m];
            // All later points lie at least as far away in x, so none of them can match.
            if (points[j].x - points[i].x > KxDtmDxfFile::kMergeDistance)
                break;
            if (original[j] < 0 && std::abs(points[j].y - points[i].y) <= KxDtmDxfFile::kMergeDistance)
                original[j] = i;
        }
    }
    return original;
}

/// Replaces copies by their originals, drops the copies and triangles without three different corners, and
/// names the points.
void MergeEqualPositions(KxDtmDxfContent& content)
{
    const std::vector<std::int64_t> original = FindCopies(content.points);
    // Maps old positions to positions among the kept points. Copies stay at -1, so a corner must
    // go through `original` first; an original always has a new position.
    std::vector<std::int64_t> newIndex(content.points.size(), -1);
    std::vector<KxDtmFilePoint> kept;
    for (std::size_t i = 0; i < content.points.size(); ++i) {
        if (original[i] != static_cast<std::int64_t>(i))
            continue;
        newIndex[i] = static_cast<std::int64_t>(kept.size());
        kept.push_back(content.points[i]);
    }
    std::vector<std::array<std::int64_t, 3>> triangles;
    for (const auto& t : content.triangles) {
        const std::array<std::int64_t, 3> r = {newIndex[original[t[0]]], newIndex[original[t[1]]],
                                               newIndex[original[t[2]]]};
        // Corners closer than the merge distance may now be one point, which would leave a
        // triangle with no area.
        if (r[0] != r[1] && r[1] != r[2] && r[0] != r[2])
            triangles.push_back(r);
    }
    // Naming waits until the merge is done, because the number of digits depends on how many
    // points remain.
    const auto count = static_cast<std::int64_t>(kept.size());
    for (std::int64_t i = 0; i < count; ++i)
        kept[i].name = KxDtmDxfFile::PointName(i + 1, count);
    content.points = std::move(kept);
    content.triangles = std::move(triangles);
}
} // namespace kxdtmdxffile

using namespace kxdtmdxffile;

bool KxDtmDxfFile::Scan(const QByteArray& bytes, std::vector<KxDxfGroup>& groups, KxDtmFileDefect& defect)
{
    groups.clear();
    const std::vector<QByteArray> lines = SplitLines(bytes);
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        const auto record = static_cast<std::int64_t>(i / 2) + 1;
        const QByteArray codeText = lines[i].trimmed();
        // A single blank line left over at the end is accepted; a blank code line with another
        // line after it is refused as no number.
        if (codeText.isEmpty() && i + 1 >= lines.size())
            break;
        bool ok = false;
        const int code = codeText.toInt(&ok);
        if (!ok) {
            RefuseRecord(defect, "group", record, QStringLiteral("Gruppencode ist keine Zahl"));
            return false;
        }
        if (i + 1 >= lines.size()) {
            RefuseRecord(defect, "group", record, QStringLiteral("Wert fehlt am Dateiende"));
            return false;
        }
        KxDxfGroup group{code, lines[i + 1].trimmed()};
        // The end pair is not stored, and whatever follows it is neither read nor checked.
        if (IsEntity(group, "EOF"))
            break;
        groups.push_back(std::move(group));
    }
    return true;
}

QStringList KxDtmDxfFile::Layers(const std::vector<KxDxfGroup>& groups)
{
    QStringList layers;
    for (std::size_t i = EntitiesStart(groups); i < groups.size(); i = NextEntity(groups, i)) {
        // The walk may start on a group that begins no entity; it then moves on to the next group
        // 0.
        if (groups[i].code != 0)
            continue;
        const DxfEntityRange range{i, NextEntity(groups, i)};
        if (IsEntity(groups[i], "3DFACE"))
            AddLayer(layers, range.Layer(groups));
        else if (IsEntity(groups[i], "POLYLINE") && (range.Integer(groups, 70) & kPolyfaceFlag) != 0)
            AddLayer(layers, range.Layer(groups));
    }
    return layers;
}

bool KxDtmDxfFile::ReadLayer(const std::vector<KxDxfGroup>& groups, const QString& layer, KxDtmDxfContent& content,
                             KxDtmFileDefect& defect)
{
    // Reading goes into a local object, so a refused file leaves the caller's `content` untouched.
    KxDtmDxfContent read;
    DxfTriangleSink sink(read);
    std::size_t i = EntitiesStart(groups);
    while (i < groups.size()) {
        const DxfEntityRange range{i, NextEntity(groups, i)};
        const bool onLayer = groups[i].code == 0 && range.Layer(groups) == layer;
        if (onLayer && IsEntity(groups[i], "3DFACE") && !ReadFace(groups, range, sink, defect))
            return false;
        if (onLayer && IsEntity(groups[i], "POLYLINE") && (range.Integer(groups, 70) & kPolyfaceFlag) != 0) {
            // Only the POLYLINE's layer decides; the layers of its vertices are not looked at. The
            // walk resumes behind the vertices already read, while those of a mesh on another
            // layer are passed over one by one.
            const std::optional<std::size_t> next = ReadMesh(groups, range.end, sink, defect);
            if (!next)
                return false;
            i = *next;
            continue;
        }
        i = range.end;
    }
    MergeEqualPositions(read);
    content = std::move(read);
    return true;
}

QString KxDtmDxfFile::PointName(std::int64_t number, std::int64_t count)
{
    // 13 digits and "DXF" just fill the 16 characters, and one width for all names makes them sort
    // by number. Point 7 of 250 becomes "DXF00007" behind 8 blanks, point 7 of 123456 "DXF000007"
    // behind 7.
    const int digits = std::clamp(static_cast<int>(QString::number(count).size()), 5, 13);
    const QString name = QStringLiteral("DXF") + QStringLiteral("%1").arg(number, digits, 10, QLatin1Char('0'));
    return name.rightJustified(16, QLatin1Char(' '));
}
