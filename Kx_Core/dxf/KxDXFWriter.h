#pragma once
// KxDXFWriter: a DXF file written through dxflib's writer (DL_Dxf with its DL_WriterA). Callers write their
// blocks and entities through GetDxf() and GetWriter() between WriteStart and WriteEnd; this class writes the
// frame around them (header, the tables with layer "0" and the layers added, the model and paper space blocks,
// the objects) and the HATCH entities of areas, whose pattern-definition groups come from the area's KxPattern.
//
// Versions 2004 and 2012 are written in the library's R2000 form under their own $ACADVER; 2012 files carry their
// strings in UTF-8. Running handles start at 0x40, above the fixed ones; WriteEnd patches $HANDSEED with the next
// free handle and $EXTMIN/$EXTMAX with the extents.
//
// Names go out in Windows-1252 (converted to UTF-8 for 2012). Coordinates are those of the caller (the drawing
// export hands in DXF coordinates, x east, y north); every x of an entity gets the current shift added. Angles
// degrees counter-clockwise from the x axis. UI thread only.

#include "geometry/KxRect.h"

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class DL_Dxf;
class DL_WriterA;
class KxDxfStream;
class KxLayer;
struct tagDRAWDESC;

class KxDXFWriter
{
public:
    /// DXF versions of the export (GetVersion).
    enum Version : int
    {
        kR12 = 0,   ///< "AC1009"
        kR13 = 1,   ///< "AC1012"
        kR14 = 2,   ///< "AC1014"
        kR2000 = 3, ///< "AC1015"
        k2004 = 4,  ///< "AC1018"
        k2007 = 5,  ///< "AC1021"
        k2012 = 6,  ///< "AC1024", the format of AutoCAD 2010 to 2012
    };

    /// The version of a format code of the export: 0 R12, 1 2004, any other 2012.
    static int VersionOfFormat(int formatCode);
    /// The $ACADVER value of a version; empty for none.
    static const char* AcadVersion(int version);

    /// Opens the file for writing in the version (0 to 6). IsOpen tells whether the file could be made.
    KxDXFWriter(const QString& path, int version);
    ~KxDXFWriter();
    KxDXFWriter(const KxDXFWriter&) = delete;
    KxDXFWriter& operator=(const KxDXFWriter&) = delete;

    int IsOpen() const { return m_pWriter ? 1 : 0; }
    int GetVersion() const { return m_version; }
    /// 1 for the versions whose records carry handles and subclass markers (all but R12, R13 and R14).
    int HasHandles() const { return m_version >= kR2000 ? 1 : 0; }
    DL_Dxf& GetDxf() { return *m_pDxf; }
    /// The library's writer; valid while IsOpen.
    DL_WriterA& GetWriter();

    /// Writes the header, the tables and the standard blocks and opens the entities section. 0 when the
    /// file is not open. Blocks of their own (symbols) are named in `blockNames` (their block records) and
    /// written by `writeBlocks` inside the BLOCKS section.
    int WriteStart(const std::vector<std::string>& blockNames = {}, const std::function<void()>& writeBlocks = {});
    /// A layer the layer table holds beside "0" (colour 7, continuous), by its name in the file, in the order
    /// added; set before WriteStart. A name given twice, or "0", is written once.
    void AddLayer(const std::string& name, bool off = false);
    /// The drawing layer under its LayerName, switched off when the layer is invisible.
    void AddLayer(const KxLayer* layer);
    /// The name entities on the layer refer to: the layer's name R12-safe in R12 files, else DXF-safe, without
    /// trailing blanks, in Windows-1252; "0" for no layer or an empty name.
    std::string LayerName(const KxLayer* layer) const;
    /// The drawing extents written into $EXTMIN and $EXTMAX and centred in the active viewport; set before
    /// WriteStart. Empty extents are written as 0.
    void SetExtents(const KxRect& extents) { m_extents = extents; }

    /// The block-attribute kinds of the export (1: the kind is written as attribute definitions).
    void SetBlockAttributeKinds(std::vector<int> kinds) { m_blockAttributeKinds = std::move(kinds); }
    /// 1 when any block-attribute kind is 1.
    int HasBlockAttributes() const;
    /// Closes the entities section, writes the objects and the end of file and closes the file. 0 when the
    /// file is not open.
    int WriteEnd();

    /// Writes the area as a HATCH on its layer: one boundary loop of straight edges through its vertices
    /// (closed back to the first), its pattern (solid fill for a solid pattern or none) at the area's
    /// pattern factor and angle, the pattern origin at the smallest x and y of the boundary. 0 (nothing
    /// written) for an element that is no area, an area with fewer than 4 vertices, an R12 file (which has no
    /// HATCH entity) or a closed file.
    int WriteHatch(const tagDRAWDESC* area);

    /// Begins a block of its own (inside the BLOCKS section) with the flags (2: has attribute definitions) and
    /// base point (0, 0, 0); the library's block call always writes flags 0. End it with the library's
    /// writeEndBlock.
    void WriteBlockBegin(const std::string& name, int flags);

    // Entities. Each goes on its element's layer ("0" without one, as the draw items of symbol blocks); an
    // element whose pen has its highest bit set takes colour and line type by block, others by layer.

    /// Writes a polyline or area as a polyline with its arcs (LWPOLYLINE; POLYLINE with vertices in R12),
    /// closed for an area. 0 (nothing written) for other types, fewer than 2 vertices or a closed file.
    int WritePolyline(const tagDRAWDESC* e);
    /// Writes a symbol item as an INSERT of its symbol's block at its size and rotation. 0 for other types,
    /// an item without symbol or a closed file.
    int WriteInsert(const tagDRAWDESC* e);
    /// Writes a text item as a TEXT with its height, angle and alignment. 0 for other types or a closed file.
    int WriteText(const tagDRAWDESC* e);
    /// Writes the attribute definitions of the current block when the export has block attributes: one
    /// ATTDEF per "|"-separated tag of the text (blank tags skipped), at the block's base point.
    void WriteAttDefs(const QString* attDefs);
    /// The block name of a symbol in this file's version: R12-safe in R12 files, else DXF-safe ("SYMBOL"
    /// for an empty name), in Windows-1252.
    std::string BlockName(const QString& name) const;
    /// The R12-safe form of a name: upper case, blank and underscore as "_", letters A-Z, digits, "$" and
    /// "-" kept, umlauts spelt out, all else dropped; at most 31 characters; "L" when nothing is left.
    static QString ConvertNameToR12(const QString& name);

    /// The text in Windows-1252 (characters the page lacks become "#").
    static std::string ToDxfText(const QString& text);

private:
    /// A record of the layer table: its name and whether it is switched off.
    struct LayerRecord
    {
        std::string name;
        bool off;
    };

    void WriteHeaderSection();
    void WriteViewportTable();
    void WriteLayerTable();
    void WriteObjectsSection();
    /// Overwrites the placeholders of $HANDSEED, $EXTMIN and $EXTMAX in the closed file; 0 when it cannot.
    int PatchHeader(unsigned long handseed) const;

    QString m_path;
    std::unique_ptr<DL_Dxf> m_pDxf;
    std::unique_ptr<KxDxfStream> m_pWriter;
    int m_version = k2012;
    std::vector<int> m_blockAttributeKinds;
    std::vector<LayerRecord> m_layers;
    KxRect m_extents;
};
