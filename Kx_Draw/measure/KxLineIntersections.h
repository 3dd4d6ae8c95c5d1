#pragma once
// KxLineIntersections: the crossings of a line and a cutting edge (two polylines of a sheet), optionally found
// beyond their ends along the end tangents, with the heights of the crossings interpolated along either line or
// averaged, and the named point symbols they become on the sheet.
//
// Stations run along a line from its first vertex (arcs along the arc), negative before it. A crossing lies on a
// line's extension when its station is before the first or beyond the last vertex station.

#include "drawing/KxPolyVertex.h"

#include <QString>

#include <vector>

class KxSymbol;
struct tagDRAWDESC;

class KxLineIntersections
{
public:
    /// Where the heights come from.
    enum HeightSource
    {
        kHeightOfLine = 0,
        kHeightOfEdge = 1,
        kMeanHeight = 2
    };

    struct Options
    {
        int extend = 0;
        int interpolate = 0;
        int heightSource = kMeanHeight;
    };

    struct Crossing
    {
        double x = 0.0;
        double y = 0.0;
        double stationOnLine = 0.0;
        double stationOnEdge = 0.0;
        double z = 0.0;
    };

    /// What a checked row of the list writes: the plan position, the height and the row's name and code.
    struct Point
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        QString name;
        QString code;
    };

    /// Vertices with arc points (for the crossings) and real vertices (for the heights) of both lines.
    KxLineIntersections(const tagDRAWDESC* line, const tagDRAWDESC* edge);
    KxLineIntersections(std::vector<tagPOLYVERTEX> line, std::vector<tagPOLYVERTEX> edge);

    /// Recomputes the crossings; their count.
    std::size_t Compute(const Options& options);
    /// Computes; when nothing crosses and extend is off, tries again with extend on and keeps it on only when that
    /// finds a crossing. `options.extend` tells which way it ended.
    std::size_t ComputeWithAutoExtension(Options& options);

    const std::vector<Crossing>& Crossings() const { return m_crossings; }
    /// Numbers of the crossings on the extension of the line and of the cutting edge.
    const std::vector<int>& LineExtensions() const { return m_lineExtensions; }
    const std::vector<int>& EdgeExtensions() const { return m_edgeExtensions; }
    const std::vector<tagPOLYVERTEX>& LineVertices() const { return m_line; }
    const std::vector<tagPOLYVERTEX>& EdgeVertices() const { return m_edge; }

    /// The height at a station along a line of real vertices: interpolated on it, the end segments continued
    /// outside it when `extend`, else 0.
    static double HeightAt(double station, const std::vector<tagPOLYVERTEX>& real, int extend);
    /// The default row name of crossing `index` (counted from 0): "P1", "P2", ...
    static QString RowName(int index) { return QStringLiteral("P%1").arg(index + 1); }
    /// The symbol text: the trimmed name, then "|" and the trimmed code when there is one.
    static QString SymbolText(const QString& name, const QString& code);
    /// A new symbol record for the point (the caller owns it and sets layer and pen); null when memory is short.
    static tagDRAWDESC* MakeSymbol(const Point& point, KxSymbol* symbol, double sizeMm, double rotation);

private:
    static std::vector<int> OnExtension(const std::vector<double>& stations, const std::vector<tagPOLYVERTEX>& line);
    double Height(const Crossing& c, int extend, int source) const;

    std::vector<tagPOLYVERTEX> m_line;
    std::vector<tagPOLYVERTEX> m_edge;
    std::vector<tagPOLYVERTEX> m_lineReal;
    std::vector<tagPOLYVERTEX> m_edgeReal;
    std::vector<Crossing> m_crossings;
    std::vector<int> m_lineExtensions;
    std::vector<int> m_edgeExtensions;
};
