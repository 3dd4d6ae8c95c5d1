#pragma once
// The text lines of an REB fixture in tests/data/reb58/ (Latin-1, CR LF line ends), and the visible triangles and
// breaklines of a model as point numbers.

#include "KxTestEnv.h"
#include "model/KxDtmBase.h"

#include <QFile>
#include <QStringList>

#include <array>
#include <set>

inline QStringList KxDtmReb58FixtureLines(const char* name)
{
    QFile file(kxtest::DataFolder() + QStringLiteral("/reb58/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    return lines;
}

/// The points of square.reb (the script's comment): P1 (0,0) P2 (10,0) P3 (10,10) P4 (0,10) P5 (5,5) P6 (5,20),
/// heights 100 + number.
inline std::vector<KxDtmFilePoint> KxDtmReb58SquarePoints()
{
    const double spots[][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}, {5, 20}};
    std::vector<KxDtmFilePoint> points;
    int k = 0;
    for (const auto& s : spots) {
        ++k;
        points.push_back({QStringLiteral("P%1").arg(k), s[0], s[1], 100.0 + k});
    }
    return points;
}

/// The visible triangles as ascending triples of point numbers, each met once at the row of its two lowest numbers.
inline std::set<std::array<std::int64_t, 3>> KxDtmReb58VisibleTriangleNumbers(KxDtmBase& model)
{
    std::set<std::array<std::int64_t, 3>> triangles;
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    auto visible = [&model](std::int64_t a, std::int64_t b) {
        const std::int64_t line = model.GetLineIndex(a, b);
        return line > 0 && (model.GetLineInfo(line) & KxDtmCore::kHidden) == 0;
    };
    for (std::int64_t r = 0; r < count; ++r) {
        const std::int64_t* row = table + 5 * r;
        for (int side = 2; side < 4; ++side) {
            const std::int64_t u = row[side];
            if (u > row[1] && visible(row[0], row[1]) && visible(row[0], u) && visible(row[1], u))
                triangles.insert({row[0], row[1], u});
        }
    }
    return triangles;
}

/// The lines with the breakline bit as pairs of point numbers.
inline std::set<std::array<std::int64_t, 2>> KxDtmReb58BreaklineNumbers(KxDtmBase& model)
{
    std::set<std::array<std::int64_t, 2>> lines;
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    for (std::int64_t r = 0; r < count; ++r)
        if (table[5 * r + 4] & KxDtmCore::kBreakLine)
            lines.insert({table[5 * r], table[5 * r + 1]});
    return lines;
}
