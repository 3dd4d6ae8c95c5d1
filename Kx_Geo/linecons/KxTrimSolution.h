#pragma once
// KxTrimSolution: one click of the trim and extend task: the clicked polyline, the cutting line, the click and the
// mode, the crossings of the two lines that count, and the one or two crossings chosen. Trimming removes the part
// of the line between the last crossing before the click and the first after it (a missing side: to the line's
// start or end); extending prolongs the end nearer the click to the nearest crossing of its extension (the other
// end when that extension meets nothing). Heights at the chosen crossings interpolate along either line.
//
// Conventions: metres, x east, y north; stations along a line from its start vertex, negative before it and above
// its length beyond its end (along the tangents of the first and last leg, an end arc by its tangent at the end
// vertex); arcs count by their length; 1e100 = no height. Crossings lie on straight legs and on arcs alike.
//
// No UI; any thread.

#include "objects/KxObjectType.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class KxProject;

class KxTrimSolution
{
public:
    enum Mode : int
    {
        kExtend = 0,
        kTrim = 1,
    };
    /// The height sources of the list (the dialog's height mode).
    enum HeightMode : int
    {
        kNoHeight = -1,
        kCutHeight = 1,  ///< "Höhe von Schnittkante"
        kLineHeight = 2, ///< "Höhe von Linie"
        kMeanHeight = 3, ///< "Mittelhöhe"
    };
    static constexpr double kNoValue = 1e100;
    /// Crossings closer than this (m) to one accepted before count once.
    static constexpr double kSameCrossing = 0.001;

    struct Vertex
    {
        double x = 0.0;
        double y = 0.0;
        double z = kNoValue; ///< the height, kNoValue when the point has none
        std::int64_t point = -1;
        double radius = 0.0;  ///< the signed radius (positive clockwise) of the arc ending here; 0 for a straight leg
        bool longArc = false; ///< the arc ending here is longer than a half circle
    };
    /// A copy of a project polyline.
    struct Line
    {
        std::int64_t index = -1;
        QString name;
        std::vector<Vertex> vertices;
        bool hasArcs = false;
        tag_OBJINFO info;

        double Length() const;
        bool IsClosed() const;
        bool IsFull3D() const;
        bool IsEqual(const Line& other) const;
        /// The station of the leg's start vertex.
        double StationOfSegment(std::size_t segment) const;
        /// The plane position at the station (along the tangents of the end legs outside the line).
        void PositionAt(double station, double& x, double& y) const;
        /// The station of the foot of (x, y) on the nearest leg, an open line prolonged along the tangents at its
        /// ends; none for a line of fewer than two vertices.
        std::optional<double> StationOf(double x, double y) const;
    };
    /// One crossing of the line with the cutting line.
    struct Crossing
    {
        double x = 0.0;
        double y = 0.0;
        double lineStation = 0.0;
        double cutStation = 0.0;
    };

    /// The polyline of the project with its arcs; none for a missing line, fewer than two vertices or a vertex
    /// without position.
    static std::optional<Line> ReadLine(const KxProject& project, std::int64_t index);
    /// All crossings of the line with the cutting line sorted by their station along the line; the line prolonged
    /// at both ends with extendLine, the cutting line always (an open one; a closed line is never prolonged).
    static std::vector<Crossing> Intersect(const Line& line, const Line& cut, bool extendLine);

    KxTrimSolution(Line line, Line cut, double clickX, double clickY, int mode, std::int64_t firstRow,
                   std::int64_t number);

    /// Finds and chooses the crossings when no start side is chosen yet; the number of accepted crossings.
    int Search();
    /// Takes the cutting line anew and searches again from the click (the first row is kept).
    int Renew(const Line& cut);
    /// 1 when every vertex of the cutting line has a height, plus 2 when every vertex of the line has one.
    int Get3DCode() const;
    /// The height at the accepted crossing, along the line (alongLine) or the cutting line; kNoValue when a vertex
    /// around it has no height.
    double HeightAt(bool alongLine, int crossing) const;
    /// The height of a solution point in the list: kNoValue without interpolation, without a height mode or when
    /// the 3D code is below the mode.
    double PointHeight(int heightMode, bool interpolate, int crossing) const;

    const Line& GetLine() const { return m_line; }
    const Line& GetCut() const { return m_cut; }
    const std::vector<Crossing>& Crossings() const { return m_crossings; }
    double ClickX() const { return m_clickX; }
    double ClickY() const { return m_clickY; }
    int GetMode() const { return m_mode; }
    std::int64_t GetLineIndex() const { return m_line.index; }
    std::int64_t GetNumber() const { return m_number; }
    std::int64_t GetFirstRow() const { return m_firstRow; }
    void SetFirstRow(std::int64_t row) { m_firstRow = row; }
    std::int64_t GetStartSide() const { return m_startSide; }
    std::int64_t GetEndSide() const { return m_endSide; }
    /// The number of new points (chosen sides).
    int PointCount() const { return (m_startSide >= 0 ? 1 : 0) + (m_endSide >= 0 ? 1 : 0); }

private:
    void Accept(const std::vector<Crossing>& found);
    void ChooseSides();

    Line m_line;
    Line m_cut;
    double m_clickX = 0.0;
    double m_clickY = 0.0;
    std::vector<Crossing> m_crossings;
    std::int64_t m_firstRow = 0;
    std::int64_t m_number = 0;
    std::int64_t m_startSide = -1;
    std::int64_t m_endSide = -1;
    int m_mode = kTrim;
};
