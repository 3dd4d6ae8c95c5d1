#pragma once
// KxDxfReceiver: what the DXF reading loop (KxDxfParser) reports beyond dxflib's creation interface. A reader of
// DXF files derives from it instead of DL_CreationAdapter and gets, besides the library's callbacks:
//   - `sectionName`, the DXF section of the object being reported (kept by the loop before every report);
//   - `extras`, the values of the reported object that the library's records lack (visibility, the layer's plot
//     and on flags, the background fill of an MTEXT);
//   - the viewport table entries (VPORT) and the MLINE entities, which the library does not read;
//   - every group pair read (the library's processCodeValuePair, called for each pair of the file in order) and
//     the end of each reported object (endObject).
// Texts arrive as narrow strings in the ANSI code page (Windows-1252); files of version AC1021 and later are
// converted from UTF-8 by the loop. Angles are those of the file (degrees).

#include "dxf/KxDxfGeometry.h"

#include <dxflib/dl_creationadapter.h>

#include <string>
#include <vector>

/// The values of the reported object that dxflib's records do not carry.
struct KxDxfObjectExtras
{
    int visibility = 0;            ///< group 60: 0 visible, above 0 invisible
    int layerPlot = 1;             ///< LAYER group 290: 0 the layer is not plotted
    bool layerOn = true;           ///< LAYER: the colour number (62) is not negative
    int backgroundFill = 0;        ///< MTEXT group 90: 0 none, 1 the colour of 421, 2 the drawing's background
    int backgroundColor = 0;       ///< MTEXT group 421: 0xRRGGBB as in the file
    int vertexFlags = 0;           ///< VERTEX group 70: 16 frame control point, 64 mesh vertex, 128 polyface record
    int attributeFlags = 0;        ///< ATTRIB group 70: 1 invisible
    int faceIndices[4] = {0, 0, 0, 0}; ///< VERTEX groups 71 to 74: the vertices of a polyface record (from 1)
    std::vector<int> hatchLoopFlags;   ///< HATCH: the boundary path flags (group 92) of its loops, in order
};

/// A viewport table entry (VPORT): the view's centre and height in drawing units.
struct KxDxfViewportData
{
    std::string name;        ///< group 2 ("*ACTIVE" for the active viewport)
    double centerX = 0.0;    ///< group 12
    double centerY = 0.0;    ///< group 22
    double height = 0.0;     ///< group 40
    double aspectRatio = 1.0; ///< group 41: width / height
};

/// An MLINE entity: its start point, flags and counts as the file states them.
struct KxDxfMLineData
{
    double x = 0.0; ///< groups 10, 20, 30: the start point (world coordinates)
    double y = 0.0;
    double z = 0.0;
    int justification = 0; ///< group 70
    int flags = 0;         ///< group 71: 2 closed
    int vertexCount = 0;   ///< group 72 as in the file; the vertices reported are those the entity holds
    int elementCount = 0;  ///< group 73
    double scale = 1.0;    ///< group 40
    std::string style;     ///< group 2
};

/// One MLINE vertex: the vertex, the direction of the segment starting there and the miter direction (world
/// coordinates), with the parameter lists of its elements (groups 41 after each 74) and area fills (42 after 75).
struct KxDxfMLineVertexData
{
    double x = 0.0, y = 0.0, z = 0.0;                ///< groups 11, 21, 31
    double dirX = 0.0, dirY = 0.0, dirZ = 0.0;       ///< groups 12, 22, 32
    double miterX = 0.0, miterY = 0.0, miterZ = 0.0; ///< groups 13, 23, 33
    std::vector<double> elementParameters;           ///< every group 41 of the vertex, in order
    std::vector<double> fillParameters;              ///< every group 42 of the vertex, in order
};

class KxDxfReceiver : public DL_CreationAdapter
{
public:
    /// The section ("HEADER", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS", ...) of the object being reported.
    std::string sectionName;
    /// The values of the object being reported that the library's records lack.
    KxDxfObjectExtras extras;

    /// A VPORT table entry.
    virtual void addViewport(const KxDxfViewportData&) {}
    /// An MLINE; its vertices follow through addMLineVertex, then endEntity.
    virtual void addMLine(const KxDxfMLineData&) {}
    virtual void addMLineVertex(const KxDxfMLineVertexData&) {}
    /// After each reported object (once its last callback has run).
    virtual void endObject() {}
    /// Whether the header variable of this name (as the file has it) matters to the receiver's setVariableString,
    /// setVariableInt, setVariableDouble or setVariableVector; every one by default. A variable it does not take may
    /// be left out of the reading: the receiver then misses its setting and the attributes and end of its object.
    virtual bool TakesVariable(const std::string&) const { return true; }

    /// The vertex being reported (addVertex) with its flags and polyface indices.
    KxDxfVertex VertexOf(const DL_VertexData& d) const
    {
        KxDxfVertex v = KxDxfVertex::At(d.x, d.y, d.z, d.bulge);
        v.flags = extras.vertexFlags;
        for (int i = 0; i < 4; ++i)
            v.faces[i] = extras.faceIndices[i];
        return v;
    }
};
