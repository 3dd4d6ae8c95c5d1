#pragma once
// KxDtmLandXmlFile: the surfaces of a LandXML document turned into points, faces and source lines and back.
//
// Read (below the root "LandXML"): "Units" gives the factor to metres every coordinate is multiplied by;
// "Surfaces/Surface" (attribute "name") holds "Definition" (attribute "surfType"; "grid" makes faces
// four-cornered) with "Pnts/P" (attribute "id", content north, east, elevation) and "Faces/F" (attribute "i" = "1"
// an invisible face, left out; attribute "b" the breakline bits 1 side 1-2, 2 side 2-3, 4 side 1-3; content the
// point ids), and "SourceData" with "Breaklines/Breakline" and "Boundaries/Boundary" (attribute "bndType": "outer"
// or a hole), each of them a "PntList3D" (north, east, elevation triples) or "PntList2D" (north, east pairs).
//
// The reader refuses a point id given twice, a face naming an id that is no point of its surface, a face with
// too few ids, a list whose values do not make whole points and a coordinate that is no finite number, each with
// the part, the record from 1 and the reason. The writer writes one TIN surface: breakline segments as source
// data, then the points and the faces. Pure computation, any thread.

#include "model/KxDtmNativeFile.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

/// One point of a source line (metres, x east, y north).
struct KxDtmLandXmlVertex
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    /// False for a point of a PntList2D.
    bool hasHeight = true;
};

/// One face: its corners as 0-based positions in the points, three (four on a grid) of them.
struct KxDtmLandXmlFace
{
    std::array<std::int64_t, 4> corners{};
    int count = 3;
    /// The breakline bits of the "b" attribute.
    std::int64_t bits = 0;
};

/// One entry of a file's surface list.
struct KxDtmLandXmlSurface
{
    QString name;
    QString type;
    std::int64_t pointCount = 0;

    /// "name|type|count", as the selection lists it.
    QString Entry() const;
};

using KxDtmLandXmlLine = std::vector<KxDtmLandXmlVertex>;

/// What one surface holds, in metres.
struct KxDtmLandXmlContent
{
    QString name;
    QString surfType;
    /// The points in file order and, beside them, the id each carries.
    std::vector<KxDtmFilePoint> points;
    std::vector<std::int64_t> ids;
    /// The visible faces; hiddenFaces counts those marked invisible.
    std::vector<KxDtmLandXmlFace> faces;
    std::int64_t hiddenFaces = 0;
    std::vector<KxDtmLandXmlLine> breaklines;
    std::vector<KxDtmLandXmlLine> outerBoundaries;
    std::vector<KxDtmLandXmlLine> holes;
    /// Written only: the height range of the definition.
    double elevMin = 0.0;
    double elevMax = 0.0;

    bool IsGrid() const { return surfType == QLatin1String("grid"); }
};

class KxDtmLandXmlFile
{
public:
    /// The surfaces of the document with their type and point count. False with the defect when the document
    /// is no well-formed LandXML.
    static bool Surfaces(std::string_view text, std::vector<KxDtmLandXmlSurface>& surfaces, KxDtmFileDefect& defect);
    /// Reads the first surface called `surface`. False with the defect when the document or the surface is
    /// refused or there is no such surface.
    static bool Read(std::string_view text, const QString& surface, KxDtmLandXmlContent& content,
                     KxDtmFileDefect& defect);
    /// Surfaces and Read of the first surface in one walk over the document: the list as Surfaces gives it and
    /// the content as Read gives it for the first surface's name. False when anything is refused (the document,
    /// any part of the first surface): Surfaces and Read then give the answers and the reasons.
    static bool ReadFirst(std::string_view text, std::vector<KxDtmLandXmlSurface>& surfaces,
                          KxDtmLandXmlContent& content);
    /// The document of one surface named `projectName` (faces of three corners, ids from 1 in point order),
    /// coordinates with `decimals` decimals.
    static std::string Write(const KxDtmLandXmlContent& content, const QString& projectName, const QDateTime& stamp,
                             int decimals);
    /// The same document written to the stream.
    static void Write(const KxDtmLandXmlContent& content, const QString& projectName, const QDateTime& stamp,
                      int decimals, std::ostream& out);
};
