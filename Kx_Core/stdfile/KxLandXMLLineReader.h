#pragma once
// KxLandXMLLineReader: reads PlanFeature and Parcel elements of a LandXML document into line records over the
// points of a point store. Line, Curve, IrregularLine and Chain give the vertices; a Start or End names its
// point by pntRef (the last 16 characters) or gives its coordinates, which bind to a point at the same place
// (within 1e-6 m; the height within 1e-6 m when all three numbers are given) or make a new point named after
// the line ("<name>-1", "<name>-2", ... counted per feature) of the object type the feature's desc names.
//
// The look-up of places is a hash grid over the store's points, filled once and kept up to date as points are
// made, so that a document of many lines given by coordinates costs one look-up per vertex, not a search of the
// store. Every vertex is marked in user slot 0 (1: delivered inside its line).
//
// A Curve takes its radius and side from its centre: the radius is the distance from the start to the centre,
// positive when the arc turns clockwise (rot other than "ccw"), and the marker -2 says the centre lies on the
// other side of the chord than the arc turns to (more than a half circle). A Curve without a usable centre is
// taken as a straight segment and warned with its line and column; a Curve that meets an empty vertex list reads
// its own Start. Geometry other than Line, Curve, IrregularLine and Chain (a Spiral) is warned and skipped. A
// feature with fewer than two vertex entries gives no line.

#include "stdfile/KxLandXMLLine.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class KxFeedback;
class KxLandXMLUnits;
class KxObjectTypes;
class KxPointArray;
class KxXMLReader;

class KxLandXMLLineReader
{
public:
    /// Nothing is owned; `types` may be null (generated points then get no object type).
    KxLandXMLLineReader(KxPointArray& points, KxObjectTypes* types, const KxLandXMLUnits& units, QString path,
                        KxFeedback& feedback);

    /// Reads the open PlanFeature or Parcel element up to its end (the caller closes it) and appends its line to
    /// `lines` when it has at least two vertex entries; the number of vertex entries (arc markers included).
    std::int64_t ReadPolyline(KxXMLReader& reader, std::vector<KxLandXMLLine>& lines);

private:
    struct Cell
    {
        std::int64_t x, y;
        bool operator==(const Cell& other) const { return x == other.x && y == other.y; }
    };
    struct CellHash
    {
        std::size_t operator()(const Cell& cell) const;
    };
    struct Feature;

    void ReadGeometry(KxXMLReader& reader, Feature& feature);
    void ReadLine(KxXMLReader& reader, Feature& feature);
    void ReadCurve(KxXMLReader& reader, Feature& feature);
    void ReadIrregularLine(KxXMLReader& reader, Feature& feature);
    void ReadChain(KxXMLReader& reader, Feature& feature);
    /// The point of the open Start or End (or -1).
    std::int64_t ReadRefPoint(KxXMLReader& reader, Feature& feature);
    std::int64_t PointNamed(const std::string& name);
    std::int64_t PointAt(double x, double y, double z, bool withHeight);
    std::int64_t MakePoint(Feature& feature, double x, double y, double z, unsigned validity);
    void Append(Feature& feature, std::int64_t index);
    void Warn(KxXMLReader& reader, const QString& text);
    void IndexStore();
    void IndexPoint(std::int64_t index, double x, double y);

    KxPointArray& m_points;
    KxObjectTypes* m_types;
    const KxLandXMLUnits& m_units;
    QString m_path;
    KxFeedback& m_feedback;
    bool m_indexed = false;
    /// The grid of places: the first and last point of each cell, and for each point the next one of its cell
    /// (-1 at the end), so that a cell costs no allocation of its own and keeps its points in the order indexed.
    /// The cells that hold points sit in one table of open addressing (a power of two, at most half full).
    struct Slot
    {
        Cell cell;
        std::int64_t first = -1, last = -1;   ///< first -1: the slot is free
    };
    /// The slot of the cell, or the free one where it belongs.
    Slot& SlotOf(const Cell& cell);
    void GrowGrid(std::size_t cells);
    std::vector<Slot> m_grid;
    std::size_t m_gridUsed = 0;
    std::vector<std::int64_t> m_nextInCell;
};
