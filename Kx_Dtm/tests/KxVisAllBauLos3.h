#pragma once
// The fixture project "Bau-Los-3" of the VIS-All tests and its terrain model, with the mapping rows and template
// entries they export with.

#include "KxVisAllFixture.h"

#include <QString>
#include <QStringList>

namespace kxvisallbaulos
{
inline const QString kSymbols = QStringLiteral("Topo-Kataster-Polygonpunkt|SYM1|/vis/symbole/sym1.x");
inline const QString kProfiles = QStringLiteral("Rund-Kreis|PRF1|/vis/profile/rund.x");
inline const QString kBuildingSettings = QStringLiteral("GEB|6.0|1.5|8.0|1|1");
// 2024-01-15 10:00:00 UTC: the first feature number 336101376.
inline const qint64 kRunSeconds = 1705312800;

// The project "Bau-Los-3": points with and without height, three building outlines (20 m by 8 m, a square with a
// ridge line without heights, six corners with ridge lines of 3 and 2 vertices and one leaving it), closed
// polylines A-B-A and A-B-C-D-A, two polylines with one arc each and one without heights.
inline void FillProject(KxVisAllFixtureProject& p)
{
    p.name = QStringLiteral("Bau-Los-3");
    p.AddPoint("P1", 100, 200, 101.5, "K1");
    p.AddPoint("P2", 105, 200, 0, "K1", 3);
    p.AddPoint("P3", 110, 300, 102, "K2");
    const auto h1 = p.AddPoint("H1a", 120, 200, 100, "GEB");
    p.AddPoint("H1b", 140, 200, 100, "GEB");
    p.AddPoint("H1c", 140, 208, 100, "GEB");
    p.AddPoint("H1d", 120, 208, 100, "GEB");
    p.AddLine("H1", "GEB", {h1, h1 + 1, h1 + 2, h1 + 3, h1});
    const auto h2 = p.AddPoint("H2a", 150, 200, 100, "GEB");
    p.AddPoint("H2b", 160, 200, 100, "GEB");
    p.AddPoint("H2c", 160, 210, 100, "GEB");
    p.AddPoint("H2d", 150, 210, 100, "GEB");
    p.AddLine("H2", "GEB", {h2, h2 + 1, h2 + 2, h2 + 3, h2});
    const auto f0 = p.AddPoint("F0a", 152, 205, 0, "GEB", 3);
    p.AddPoint("F0b", 158, 205, 0, "GEB", 3);
    p.AddLine("F0", "GEB", {f0, f0 + 1});
    const auto h3 = p.AddPoint("H3a", 170, 200, 101, "GEB");
    p.AddPoint("H3b", 190, 200, 101, "GEB");
    p.AddPoint("H3c", 190, 210, 101, "GEB");
    p.AddPoint("H3d", 180, 210, 101, "GEB");
    p.AddPoint("H3e", 180, 220, 101, "GEB");
    p.AddPoint("H3f", 170, 220, 101, "GEB");
    p.AddLine("H3", "GEB", {h3, h3 + 1, h3 + 2, h3 + 3, h3 + 4, h3 + 5, h3});
    const auto f1 = p.AddPoint("F1a", 172, 202, 110.5, "GEB");
    p.AddPoint("F1b", 175, 205, 111, "GEB");
    p.AddPoint("F1c", 172, 215, 110, "GEB");
    p.AddLine("F1", "GEB", {f1, f1 + 1, f1 + 2});
    const auto f2 = p.AddPoint("F2a", 185, 202, 110.5, "GEB");
    p.AddPoint("F2b", 188, 208, 110.5, "GEB");
    p.AddLine("F2", "GEB", {f2, f2 + 1});
    const auto f3 = p.AddPoint("F3a", 175, 212, 110, "GEB");
    p.AddPoint("F3b", 195, 212, 110, "GEB");
    p.AddLine("F3", "GEB", {f3, f3 + 1});
    const auto a = p.AddPoint("A", 200, 200, 100, "ZAUN");
    p.AddPoint("B", 210, 200, 100, "ZAUN");
    p.AddLine("L1", "ZAUN", {a, a + 1, a});
    const auto c = p.AddPoint("C1", 200, 210, 100, "ZAUN");
    p.AddPoint("C2", 210, 210, 100, "ZAUN");
    p.AddPoint("C3", 210, 220, 100, "ZAUN");
    p.AddPoint("C4", 200, 220, 100, "ZAUN");
    p.AddLine("L2", "ZAUN", {c, c + 1, c + 2, c + 3, c});
    const auto w = p.AddPoint("W1", 220, 200, 100, "WEG");
    p.AddPoint("W2", 230, 200, 100, "WEG");
    p.AddPoint("W3", 220, 210, 100, "WEG");
    p.AddPoint("W4", 230, 210, 100, "WEG");
    p.AddLine("L3", "WEG", {w, w + 1}, 1);
    p.AddLine("L4", "WEG", {w + 2, w + 3}, 1);
    p.AddLine("L5", "WEG", {1, w});
}

// A 3 by 3 grid on 10 m with triangles in both turns, two hidden; contour levels 100, 101, 102 and the single
// level 101; one breakline.
inline void FillTerrain(KxVisAllFixtureTerrain& t)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            t.points.push_back({300.0 + 10 * c, 200.0 + 10 * r, 100 + 0.5 * c + 0.25 * r});
    t.triangles = {{{0, 1, 4}, 0}, {{0, 4, 3}, 0}, {{1, 5, 2}, 0}, {{1, 4, 5}, 0},
                   {{3, 4, 7}, 0}, {{3, 7, 6}, 1}, {{4, 8, 5}, 0}, {{4, 7, 8}, 2}};
    t.regular = {100, 101, 102};
    t.single = {101};
    t.contours[100] = {{{300, 200}, {305, 210}}};
    t.contours[101] = {{{310, 200}, {315, 210}}};
    t.contours[102] = {{{320, 205}, {318, 220}}};
    t.breaklines = {{0, 1, 2}};
    t.gradientHeights = {99.5, 102.5};
    t.gradientColors = {0x0000FFu, 0xFF0000u};
}

inline QStringList Mapping()
{
    return {QStringLiteral("K1|Topo-Kataster-Polygonpunkt|3.0|0.0|Rund-Kreis|0.05|255"),
            QStringLiteral("ZAUN|Topo-Kataster-Polygonpunkt|3.0|0.0|Rund-Kreis|0.05|65280"),
            QStringLiteral("WEG|Topo-Kataster-Polygonpunkt|3.0|0.0|Rund-Kreis|0.05|16711680")};
}

// One run as the export dialog makes it: buildings, points, lines, terrain-model lines, surface.
} // namespace kxvisallbaulos
