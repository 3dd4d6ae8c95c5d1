/*
 * Answers the project and terrain interfaces from plain public containers, so a test writes its
 * data straight into the members and the code under test reads it back through the virtual
 * methods. The project side computes its answers from the points and lines on each call and caches
 * nothing. The terrain side keeps read positions as well: one for the triangle walk, restarted by
 * its start flag, and one per kind of line chain, reset by ClearLineMarks. Indices are not
 * range-checked, so points must exist before a line or triangle that refers to them is read.
 */
#pragma once
// A project face and a terrain model for the VIS-All export tests, filled by the tests: points with name, position,
// validity and code; polylines through them with code and arcs (closed when the last vertex repeats the first); the
// project's object types, one per code of its points and polylines in the order they first occur (layer "L-" and the
// code), hidden when the test names their code; a
// terrain model of points, triangles (some hidden), contour levels with their lines, line chains, colours and a
// colour gradient. The project's extent is the box of its points, or the one a test sets.

#include "api/KxProject.h"
#include "utilities/KxArrays.h"
#include "utilities/KxStringList.h"
#include "visall/KxVisAllTerrain.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <vector>

// Points, lines and object types are addressed by zero-based index. Type indices are derived from
// the current data, so they hold only until the next point or line is added.
class KxVisAllFixtureProject : public KxProject
{
public:
    struct Point
    {
        QString name;
        double x = 0, y = 0, z = 0;
        // Bit 4 marks a usable height; the default 7 includes it, while 3 leaves it out.
        std::uint32_t validity = 7;
        QString code;
    };
    struct Line
    {
        QString name;
        QString code;
        // Indices into the project's points, as AddPoint returned them.
        std::vector<std::int64_t> vertices;
        std::int64_t arcs = 0;
    };

    // Returns the index of the new point, which is what AddLine expects in its vertices: the first
    // call gives 0, the second 1.
    std::int64_t AddPoint(const char* pointName, double x, double y, double z, const char* code,
                          std::uint32_t validity = 7)
    {
        points.push_back({QString::fromUtf8(pointName), x, y, z, validity, QString::fromUtf8(code)});
        return static_cast<std::int64_t>(points.size()) - 1;
    }
    void AddLine(const char* lineName, const char* code, std::vector<std::int64_t> vertices, std::int64_t arcs = 0)
    {
        lines.push_back({QString::fromUtf8(lineName), QString::fromUtf8(code), std::move(vertices), arcs});
    }

    QString GetName(int) const override { return name; }
    int GetMinMaxBox(KxRect* rect, int, int, unsigned) override
    {
        // A set extent wins even when there are no points, and the call then still reports
        // success.
        if (hasExtent)
        {
            *rect = extent;
            return 1;
        }
        // x and y of all points go in, whatever their validity. Passing i == 0 singles out the
        // first point. With no points the rectangle is still overwritten with a default one, and
        // the 0 returned tells the caller not to use it.
        KxRect box;
        for (std::size_t i = 0; i < points.size(); ++i)
            box.AddPoint(points[i].x, points[i].y, i == 0);
        *rect = box;
        return points.empty() ? 0 : 1;
    }
    std::int64_t GetPointCount() const override { return static_cast<std::int64_t>(points.size()); }
    KxPoint3D GetPoint3D(std::int64_t index) const override
    {
        const Point& p = points[static_cast<std::size_t>(index)];
        // A point without bit 4 hands out 1e100 instead of its stored z, so a reader that ignores
        // validity gets an absurd height rather than a plausible one.
        return KxPoint3D(p.x, p.y, (p.validity & 4u) ? p.z : 1e100);
    }
    std::uint32_t GetPointValidity(std::int64_t index) const override
    {
        return points[static_cast<std::size_t>(index)].validity;
    }
    QString GetPointName(std::int64_t index, int) const override { return points[static_cast<std::size_t>(index)].name; }
    QString GetPointCode(std::int64_t index) const override { return points[static_cast<std::size_t>(index)].code; }
    // Lookup by name finds nothing here, whatever the name; points and lines are reached by index.
    std::int64_t GetPointIndex(const QString&, std::int64_t*) const override { return -1; }
    std::int64_t GetLineCount(int) const override { return static_cast<std::int64_t>(lines.size()); }
    std::int64_t GetLineIndex(const QString&) const override { return -1; }
    QString GetLineName(std::int64_t line) const override { return At(line).name; }
    QString GetLineCode(std::int64_t line) const override { return At(line).code; }
    int IsLineClosed(std::int64_t line) const override
    {
        const Line& l = At(line);
        // More than two vertices are needed: {0, 1, 2, 0} is closed, while {0, 0} and an empty
        // line are open.
        return l.vertices.size() > 2 && l.vertices.front() == l.vertices.back() ? 1 : 0;
    }
    std::int64_t GetLineVertexCount(std::int64_t line) const override
    {
        return static_cast<std::int64_t>(At(line).vertices.size());
    }
    std::int64_t GetLineVertex(std::int64_t line, std::int64_t n) const override
    {
        return At(line).vertices[static_cast<std::size_t>(n)];
    }
    int IsLineFull3D(std::int64_t line) const override
    {
        // One vertex without a valid height makes the whole line not 3D; a line with no vertices
        // counts as full 3D.
        for (std::int64_t v : At(line).vertices)
            if (!(points[static_cast<std::size_t>(v)].validity & 4u))
                return 0;
        return 1;
    }
    std::int64_t GetLineArcCount(std::int64_t line) const override { return At(line).arcs; }
    int SetNotify(int) override { return 1; }
    int GetNotify() const override { return 1; }
    void RefreshView(long) override {}
    void SetModified(int, const int*, int) override {}
    int StartUndoGroup(std::int64_t, std::uint64_t) override { return 1; }
    int CloseUndoGroup() override { return 1; }
    QString GetReferenceSystem(QString& geoid) const override
    {
        geoid.clear();
        return QString();
    }
    KxPointArray* GetPointArray() override { return nullptr; }

    // Counts are added up at the positions TypeCodes gives, so the arrays must arrive empty. With
    // point codes A, B, A and one line coded C, the points give 2, 1, 0; the line then adds 1 at
    // index 2.
    std::int64_t GetObjTypeCount(KxUIntArray* pointCounts, int withLines, KxUIntArray* lineCounts) override
    {
        const QStringList codes = TypeCodes();
        // Without a point array only the number of types is returned, and lineCounts stays
        // untouched.
        if (!pointCounts)
            return codes.size();
        // One zero per type first, because countAt reads and rewrites existing entries. Types used
        // by lines alone get an entry even when withLines is 0.
        for (qsizetype i = 0; i < codes.size(); ++i)
        {
            pointCounts->Add(0);
            if (lineCounts)
                lineCounts->Add(0);
        }
        const auto countAt = [&codes](KxUIntArray* array, const QString& code) {
            const std::int64_t at = codes.indexOf(code);
            array->SetAt(at, array->GetAt(at) + 1);
        };
        for (const Point& p : points)
            countAt(pointCounts, p.code);
        // Without a separate line array, line counts are added to the point counts.
        if (withLines)
            for (const Line& l : lines)
                countAt(lineCounts ? lineCounts : pointCounts, l.code);
        return codes.size();
    }
    // An index out of range yields an empty code, since value() returns a default string instead
    // of failing.
    QString GetObjTypeCode(std::int64_t index) const override { return TypeCodes().value(index); }
    QString GetObjTypeLayerName(std::int64_t index) const override
    {
        return QStringLiteral("L-") + TypeCodes().value(index);
    }
    int GetObjTypeVisibility(std::int64_t index) const override
    {
        return hiddenCodes.contains(TypeCodes().value(index)) ? 0 : 1;
    }
    std::int64_t GetUsedObjCodes(KxStringList* codes, unsigned, int withLines) override
    {
        for (const Point& p : points)
            codes->IndexOfString(p.code, 1);
        if (withLines)
            for (const Line& l : lines)
                codes->IndexOfString(l.code, 1);
        // The count covers the whole list, including whatever it held before the call.
        return codes->GetCount();
    }
    int HasInvisiblePoints() override
    {
        // Only codes in use matter: a hidden code that no point carries leaves the result at 0.
        for (const Point& p : points)
            if (hiddenCodes.contains(p.code))
                return 1;
        return 0;
    }
    int HasInvisibleLines() override
    {
        for (const Line& l : lines)
            if (hiddenCodes.contains(l.code))
                return 1;
        return 0;
    }

    QString name;
    std::vector<Point> points;
    std::vector<Line> lines;
    bool hasExtent = false;
    // Read only while hasExtent is true.
    KxRect extent;
    QSet<QString> hiddenCodes;

private:
    const Line& At(std::int64_t line) const { return lines[static_cast<std::size_t>(line)]; }
    // Point codes come before codes found only on lines. A project with just a line coded C has C
    // at index 0; adding a point coded A moves C to 1.
    QStringList TypeCodes() const
    {
        QStringList codes;
        for (const Point& p : points)
            if (!codes.contains(p.code))
                codes << p.code;
        for (const Line& l : lines)
            if (!codes.contains(l.code))
                codes << l.code;
        return codes;
    }
};

class KxVisAllFixtureTerrain : public KxVisAllTerrain
{
public:
    struct Triangle
    {
        std::int64_t corners[3];
        int hidden = 0;
    };

    std::int64_t GetPointCount() const override { return static_cast<std::int64_t>(points.size()); }
    void GetPoint(std::int64_t index, double* x, double* y, double* z) const override
    {
        const auto& p = points[static_cast<std::size_t>(index)];
        *x = p[0];
        *y = p[1];
        *z = p[2];
    }
    std::int64_t GetTriangleCount() const override { return static_cast<std::int64_t>(triangles.size()); }
    // Hands out triangles one per call and returns the triangle's number counted from 1, so that 0
    // can mean the end. Two triangles give 1, 2, 0, and further calls stay at 0 until one passes a
    // nonzero start. At the end corners is left unchanged.
    std::int64_t GetNextTriangle(int start, std::int64_t corners[3]) override
    {
        if (start)
            m_next = 0;
        if (m_next >= triangles.size())
            return 0;
        for (int c = 0; c < 3; ++c)
            corners[c] = triangles[m_next].corners[c];
        return static_cast<std::int64_t>(++m_next);
    }
    int IsHiddenTriangle(std::int64_t triangle) const override
    {
        // Takes the number GetNextTriangle returned, hence the minus 1: triangle 1 is
        // triangles[0]. Passing 0 would index before the first element.
        return triangles[static_cast<std::size_t>(triangle - 1)].hidden;
    }
    void GetContourLevels(std::vector<double>& r, std::vector<double>& s) const override
    {
        r = regular;
        s = single;
    }
    int HasPointsInExtent() const override { return points.empty() ? 0 : 1; }
    std::vector<std::vector<std::array<double, 2>>> GetContourPolylines(double level) override
    {
        // The key must be the identical double: a level computed as 0.1 + 0.2 does not find lines
        // stored under 0.3. A level without lines gives an empty list.
        const auto it = contours.find(level);
        return it == contours.end() ? std::vector<std::vector<std::array<double, 2>>>() : it->second;
    }
    // Sends the chains of all kinds back to their first entry; clears lets a test check how often
    // this was called.
    void ClearLineMarks() override { m_chainAt.clear(); ++clears; }
    std::vector<std::int64_t> GetLineChain(int kind) override
    {
        // Kind 3 reads breaklines and any other kind reads sides. Positions are kept per kind, so
        // two different kinds other than 3 each run through sides from its beginning.
        const std::vector<std::vector<std::int64_t>>& list = kind == 3 ? breaklines : sides;
        std::size_t& at = m_chainAt[kind];
        // An empty chain signals the end, so a chain stored in the lists needs at least one index,
        // or a reader would stop there early.
        return at < list.size() ? list[at++] : std::vector<std::int64_t>();
    }
    std::uint32_t GetColor(unsigned kind) const override { return colors[kind]; }
    void GetGradient(std::vector<double>& heights, std::vector<std::uint32_t>& words) const override
    {
        heights = gradientHeights;
        words = gradientColors;
    }

    std::vector<std::array<double, 3>> points;
    std::vector<Triangle> triangles;
    std::vector<double> regular;
    std::vector<double> single;
    std::map<double, std::vector<std::vector<std::array<double, 2>>>> contours;
    std::vector<std::vector<std::int64_t>> breaklines;
    std::vector<std::vector<std::int64_t>> sides;
    // Indexed directly by the kind passed to GetColor, which must be 0 to 3.
    std::uint32_t colors[4] = {0x808080u, 0x0000FFu, 0x00FF00u, 0xFF0000u};
    std::vector<double> gradientHeights;
    std::vector<std::uint32_t> gradientColors;
    int clears = 0;

private:
    // Zero-based index of the next triangle to hand out, which equals the number last returned.
    std::size_t m_next = 0;
    std::map<int, std::size_t> m_chainAt;
};
