#pragma once
// KxDXFWriter: a DXF file written through dxflib's writer (DL_Dxf with its DL_WriterA), in two ways.
//
// The export run: one of the three run constructors, the property setters, then Execute. The run writes the
// sheets handed in (plan sheets in DXF coordinates, side by side along x; plan frames in paper space) into one
// file beside the target, which is renamed over the target only when the run is complete: a cancel or a
// failure leaves the file that was there byte for byte. The tables hold the layers (converted names, nearest
// colour index, true colour, line type, weight, off, locked and plot state), the line types and the drawing
// fonts as text styles; the blocks the symbols, with attribute definitions when block attributes are asked for.
// The entity writers live in KxDXFWriterEntities.cpp (lines, points, areas, slopes, faces, entity properties),
// KxDXFWriterInserts.cpp (blocks, inserts, attributes) and KxDXFWriterTexts.cpp (texts); the run in
// KxDXFWriterRun.cpp.
//
// The frame for callers who write their own entities (the terrain exports): the path-and-version constructor,
// then WriteStart, the library writer through GetDxf() and GetWriter(), WriteEnd. This class writes the frame
// around them (header, the tables with layer "0" and the layers added, the model and paper space blocks, the
// objects).
//
// Versions 2004 and 2012 are written in the library's R2000 form under their own $ACADVER; 2012 files carry their
// strings in UTF-8. Running handles start at 0x40, above the fixed ones; the end patches $HANDSEED with the next
// free handle in place; the extents, known before the header, are written into it directly.
//
// Names go out in Windows-1252 (converted to UTF-8 for 2012). Layer names that the conversion makes equal get
// "_1", "_2", ... so that each layer keeps a record of its own. Coordinates are those of the caller (the export
// hands in DXF coordinates, x east, y north); every x of an entity gets the current shift added. Angles degrees
// counter-clockwise from the x axis. UI thread only.

#include "geometry/KxRect.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class DL_Attributes;
class DL_Dxf;
class DL_WriterA;
class KxCoreServices;
class KxDrawBase;
class KxDxfStream;
class KxFeedback;
class KxIntArray;
class KxLayer;
class KxObjectTypes;
class KxPeephole;
class KxReports;
class KxStringArray;
class KxSymbol;
struct tagDRAWDESC;
struct tagPOLYVERTEX;

/// A terrain face of the face export: the x, y and z of its four corners (the fourth may repeat the third),
/// in DXF coordinates, and its layer; linked to the next face.
struct tagFACE3D
{
    tagFACE3D* pNext = nullptr;
    double x[4] = {};
    double y[4] = {};
    double z[4] = {};
    QString layer;
};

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
    /// The ways of an export run.
    enum Mode : unsigned
    {
        kMultiSheet = 0,  ///< the drawing export: plan sheets and at most one plan frame
        kSingleSheet = 1, ///< the coordinate format: one sheet of points and lines
        kTerrainFaces = 2 ///< the terrain model's faces and lines, always R12
    };
    /// How polylines go out (SetPolyProperties).
    enum PolylineMode : int
    {
        kLinePieces = 0,
        kPolyline2D = 1,
        kPolyline3D = 2
    };

    /// The version of a format code of the export: 0 R12, 1 2004, any other 2012.
    static int VersionOfFormat(int formatCode);
    /// The $ACADVER value of a version; empty for none.
    static const char* AcadVersion(int version);

    /// The frame: opens the file for writing in the version (0 to 6). IsOpen tells whether the file could be made.
    KxDXFWriter(const QString& path, int version);
    /// The drawing export of the sheets (null entries are skipped; not owned) in the format code's version;
    /// `imageNamesWithoutFolder` 1 writes image file names without their folder. Nothing is opened before Execute.
    KxDXFWriter(const QString& path, const std::vector<KxDrawBase*>& sheets, int formatCode,
                int imageNamesWithoutFolder);
    /// The coordinate format's export of the first sheet; `symbolsAsBlocks` 0 writes symbols as POINTs.
    KxDXFWriter(const QString& path, int formatCode, const std::vector<KxDrawBase*>& sheets, int symbolsAsBlocks);
    /// The terrain-face export (R12) of the faces and the border, exclusion-area and ridge lines (not owned).
    KxDXFWriter(const QString& path, const tagFACE3D* faces, const tagDRAWDESC* borders,
                const tagDRAWDESC* exclusions, const tagDRAWDESC* ridges);
    ~KxDXFWriter();
    KxDXFWriter(const KxDXFWriter&) = delete;
    KxDXFWriter& operator=(const KxDXFWriter&) = delete;

    // ---- Properties of an export run (they only store) ----------------------------------------------------

    /// layerMode nonzero: every layer of the sheets' table; else the used layers (name to layer, not owned).
    /// The masked layers (made by layer masks) are always written.
    void SetLayerProperties(int layerMode, const std::map<QString, KxLayer*>& usedLayers,
                            const std::map<QString, KxLayer*>& maskedLayers);
    /// The symbols (KxSymbol* values) whose blocks are written, null all; the object-type codes that get
    /// blocks with their own attribute tags, null all. Not owned; they must outlive Execute.
    void SetSymbolProperties(KxIntArray* symbolFilter, KxStringArray* attributeCodeFilter);
    /// lineTypeFactor: $LTSCALE and the divisor of the entities' line-type scales (0 none); paperUnit 1 writes
    /// plan-frame coordinates in millimetres.
    void SetCommonProperties(int visibleLayersOnly, int zeroHeights, int splitHeightLabels, double lineTypeFactor,
                             unsigned paperUnit);
    void SetPolyProperties(int polylineMode, int symbolClearance);
    /// Per attribute index (0 point name, 1 x, 2 y, 3 height, 4 object-type code, 5 short and 6 long text,
    /// 7 and up the attribute values) whether it is written and its tag; the height of attributes and point-name
    /// texts (mm on paper), their style number, the decimals of the coordinates, a fixed distance (mm on paper,
    /// with fixedDistance 1) of the first attribute from the symbol, and rotation 1 turned to the plan edge.
    void SetAttrProperties(const std::vector<unsigned>& flags, const QStringList& names, int visible, double height,
                           int style, int decimals, int fixedDistance, double distance, int rotation);
    /// The object types whose descriptions the attributes 5 and 6 take (not owned; null: empty values).
    void SetObjectTypes(KxObjectTypes* types) { m_pObjectTypes = types; }
    /// 1: hyperlinks among the symbols' attribute values go out as "PE_URL" data (2004 and 2012).
    void SetHyperlinks(int on) { m_bHyperlinks = on; }
    /// Where the images of image elements are found (not owned; null: images are left out).
    void SetImages(const KxCoreServices* images) { m_pImages = images; }
    /// One entry per symbol and object-type code: symbol name, code and the attribute tags, "|"-separated.
    void SetSymbolAttributes(const std::vector<QString>& entries) { m_symbolAttributes = entries; }
    /// Per attribute index a layer mask (KxLayer::GetNameFromMask); for points 0 the point layer, 1 the name text.
    void SetLayerMasks(const QStringList& masks) { m_layerMasks = masks; }

    // ---- The run --------------------------------------------------------------------------------------------

    /// Writes the file. `progress` (may be null) gets the percentage after every 101 elements visited and may
    /// stop the run; `reports` (may be null) gets the messages of the run inside one sum report, and the
    /// question 5330 on a file that cannot be made goes to `progress`. 1 when the file was written completely
    /// and renamed over the target; 0 when it could not be made or the run was stopped (the target untouched).
    int Execute(KxFeedback* progress, KxReports* reports = nullptr);
    /// The errors (level 2) reported during the last Execute.
    std::int64_t GetErrorCount() const { return m_errorCount; }

    // ---- What the resources' writers call back --------------------------------------------------------------

    int IsOpen() const { return m_pWriter ? 1 : 0; }
    /// The version index: 0 (R12), 4 (2004) or 6 (2012) for the format codes of the export.
    int GetVersion() const { return m_version; }
    /// 1 for the versions whose records carry handles and subclass markers (all but R12, R13 and R14).
    int HasHandles() const { return m_version >= kR2000 ? 1 : 0; }
    DL_Dxf& GetDxf() { return *m_pDxf; }
    /// The library's writer; valid while IsOpen.
    DL_WriterA& GetWriter();
    /// The colour index 1 to 255 nearest to the colour (0x00BBGGRR) by the sum of the absolute differences of
    /// red, green and blue; the lower index on a tie.
    static int GetBestAciColor(std::uint32_t colour);
    /// The DXF line weight (1/100 mm) of the pen-weight number 0 to 9 (0, 13, 18, 25, 35, 50, 70, 100, 140,
    /// 200); -1 outside.
    static int GetWeightOfPenNr(int pen);

    /// Writes the header, the tables and the standard blocks and opens the entities section. 0 when the
    /// file is not open. Blocks of their own (symbols) are named in `blockNames` (their block records) and
    /// written by `writeBlocks` inside the BLOCKS section.
    int WriteStart(const std::vector<std::string>& blockNames = {}, const std::function<void()>& writeBlocks = {});
    /// A layer the layer table holds beside "0" (colour 7, continuous), by its name in the file, in the order
    /// added; set before WriteStart. A name given twice, or "0", is written once.
    void AddLayer(const std::string& name, bool off = false);
    /// The drawing layer with its own record (colour, true colour, line type, weight, switches), set before
    /// WriteStart; a layer given twice is written once.
    void AddLayer(const KxLayer* layer);
    /// The name entities on the layer refer to: the layer's name R12-safe in R12 files, else DXF-safe, without
    /// trailing blanks, in Windows-1252; "0" for no layer or an empty name. A layer whose name comes out equal to
    /// that of another layer of this file (letter case ignored) gets "_1", "_2", ... appended.
    std::string LayerName(const KxLayer* layer);
    /// The file name of a layer name made by a layer mask, converted like the layers' names; in R12 a name
    /// longer than 31 characters is cut there and reported (5332).
    std::string MaskedLayerName(const QString& name);
    /// Writes the LAYER record of a drawing layer with the line type (KxLayer::WriteToDxf calls it); its
    /// handle, 0 in R12.
    int WriteLayerRecord(const KxLayer& layer, const QString& lineType);
    /// The name of a line type in the file: "BYLAYER" for an empty name, BYLAYER, BYBLOCK and CONTINUOUS in
    /// upper case, else converted for the version.
    std::string LineTypeName(const QString& name) const;
    /// The drawing extents written into $EXTMIN and $EXTMAX and centred in the active viewport; set before
    /// WriteStart. Empty extents are written as 0.
    void SetExtents(const KxRect& extents) { m_extents = extents; }

    /// The block-attribute kinds of the export (1: the kind is written as attribute definitions).
    void SetBlockAttributeKinds(std::vector<int> kinds) { m_attrFlags.assign(kinds.begin(), kinds.end()); }
    /// 1 when any attribute flag is 1.
    int HasBlockAttributes() const;
    /// Closes the entities section, writes the objects and the end of file and closes the file. 0 when the
    /// file is not open.
    int WriteEnd();

    /// Writes the area as a HATCH on its layer: one polyline boundary loop through its vertices with their
    /// bulges (closed back to the first), its pattern (solid fill for a solid pattern or none) at the area's
    /// pattern size / 25.4 and angle; with the outline flag its outline first as a polyline. R12 has no HATCH: a
    /// solid fill is left out there, and only the outline goes out. 0 (no hatch written) for an element that is
    /// no area, an area with fewer than 4 vertices or a closed file.
    int WriteHatch(const tagDRAWDESC* area, double shift, int noRotation);
    /// The solid fill of an area in R12: the outline (its arcs by their chord points) triangulated, every triangle
    /// inside it a SOLID. 0 when the outline crosses itself or passes a corner twice.
    int WriteHatchAsSolids(const tagDRAWDESC* area, double shift);
    /// The frame's hatch: the area's pattern factor as scale, the pattern origin at the smallest x and y of the
    /// boundary, no outline; nothing in R12. In an export run the same as WriteHatch(area, 0, 1).
    int WriteHatch(const tagDRAWDESC* area);

    /// Begins a block of its own (inside the BLOCKS section) with the flags (2: has attribute definitions) and
    /// base point (0, 0, 0); the library's block call always writes flags 0. End it with the library's
    /// writeEndBlock.
    void WriteBlockBegin(const std::string& name, int flags);

    // Entities. Each goes on its element's layer ("0" without one, as the draw items of symbol blocks) with the
    // colour index, true colour, weight and line type of its pen (GetAttributes); a pen with its highest bit set
    // takes colour and line type by block. Every x gets `shift` added; in paper space x, y and lengths are
    // scaled to the paper unit.

    /// A polyline or area: LINE pieces (mode 0, or with clearances present and `clearance` on; segments cut back
    /// by half the clearances at their ends), a 3D POLYLINE (mode 2 unless `zeroHeights`), else a 2D polyline
    /// (LWPOLYLINE; POLYLINE with vertices in R12) at the common height, a CIRCLE for two half circles and an ARC
    /// for one arc. 0 (nothing written) for other types, fewer than 2 vertices or a closed file.
    int WritePolyline(const tagDRAWDESC* e, int mode, int zeroHeights, int clearance, double shift);
    /// The frame's polyline: its vertices with their bulges as one 2D polyline, closed for an area. In an
    /// export run (the symbols' draw items) WritePolyline(e, 2, 1, 0, 0).
    int WritePolyline(const tagDRAWDESC* e);
    /// A symbol as a POINT on the layer of mask 0, with its point-name TEXT on the layer of mask 1 when the
    /// attribute height is set. 0 for other types or a closed file.
    int WritePoint(const tagDRAWDESC* e, double shift);
    /// A symbol as an INSERT of its block (name + "_" + object-type code when an attribute entry matches) at
    /// its size and rotation, with its ATTRIBs when `withAttributes` and the export has block attributes. 0
    /// for other types, an item without symbol, a size below 1e-6 or a closed file.
    int WriteInsert(const tagDRAWDESC* e, int withAttributes, double shift);
    /// The frame's insert, without attributes; in an export run WriteInsert(e, 0, 0).
    int WriteInsert(const tagDRAWDESC* e);
    /// The frame's text: one TEXT with its height, angle and alignment; in an export run WriteText(e, 0). 0 for
    /// other types or a closed file.
    int WriteText(const tagDRAWDESC* e);
    /// A text of the export run: TEXT in R12, in blocks and for slanted texts (one per line), else MTEXT; height
    /// labels as the centred label or, split, symbol 99 with the digits before and after the point. 0 for other
    /// types, an empty text or a closed file.
    int WriteText(const tagDRAWDESC* e, double shift);
    /// A slope: its edge lines when drawn and every stroke as polylines, gathered in a group "Böschung %05d"
    /// (2004 and 2012). 0 for other types or a closed file.
    int WriteSlope(tagDRAWDESC* e, int mode, int zeroHeights, double shift);
    /// A terrain face as a 3DFACE on the layer (by layer). 0 without face or a closed file.
    int Write3DFace(const tagFACE3D* face, const QString& layer);
    /// Writes the attribute definitions of the current block when the export has block attributes. In an
    /// export run one ATTDEF per attribute index with flag 1, stacked downwards, the tags of the indexes 7 and
    /// up from the entry (symbol name, code, tags, "|"-separated) when given; for the frame's callers one
    /// invisible ATTDEF per "|"-separated tag of the text (blank tags skipped). 1.
    int WriteAttDefs(const QString* entry);
    /// The block name of a symbol in this file's version: R12-safe in R12 files, else DXF-safe ("SYMBOL"
    /// for an empty name), in Windows-1252. A name whose conversion equals that of another name (letter case
    /// ignored) takes "_1", "_2", ... in the order the names are first asked for; the same name always gets
    /// the same block.
    std::string BlockName(const QString& name);
    /// The R12-safe form of a name: upper case, blank and underscore as "_", letters A-Z, digits, "$" and
    /// "-" kept, umlauts spelt out, all else dropped; at most 31 characters; "L" when nothing is left.
    static QString ConvertNameToR12(const QString& name);
    /// The characters of the R12-safe form, before the cut to 31.
    static QString R12Characters(const QString& name);

    /// The text in Windows-1252 (characters the page lacks become "#").
    static std::string ToDxfText(const QString& text);
    /// The MTEXT form of a text: "\" doubled, CR LF, LF and CR as "\P", "^" as "^ ".
    static QString FormatTextToMText(const QString& text);
    /// The range [start, end) of line n (from 1) of the text, lines ended by CR, LF or CR LF; 0 when the text
    /// has fewer lines. A final LF ends the last line; a final CR (alone or with LF) opens one more, empty line.
    static int GetLineOfText(const QString& text, qsizetype* start, qsizetype* end, int n);
    /// The MTEXT attachment (1 left, 2 centre, 3 right, top row) of the alignment code 11 to 33, the point moved
    /// across the text direction (degrees) to the top: by the height for the base line, half for the middle. 0
    /// for other codes, the point untouched.
    static int GetMTextAlign(unsigned align, double angle, double height, double* x, double* y);
    /// The VIEWPORT of a plan frame's viewport onto its plan (the paper's own viewport before the first): its paper
    /// rectangle, the plan's centre, view height and twist, its border as clipping polyline (2004 and 2012) and the
    /// layers it does not show as frozen. 0 without viewport or plan.
    int WriteViewport(KxPeephole* viewport);
    /// An image or map image as an IMAGE (2004 and 2012) from its lower left corner with its pixel vectors, its
    /// definition and reactor going into the objects. 0 in R12, without image or a closed file.
    int WriteImage(const tagDRAWDESC* e, double shift);
    /// The value scaled to the paper unit while in paper space, or always with `force`.
    double ScaleForPSpace(double value, bool force = false) const;

private:
    /// A record of the layer table: its name, whether it is switched off, and the drawing layer it comes from
    /// (null for the plain records of the frame's callers).
    struct LayerRecord
    {
        std::string name;
        bool off;
        const KxLayer* layer;
    };

    // The run (KxDXFWriterRun.cpp).
    void InitRun(const QString& path, int formatCode, unsigned mode);
    int Begin();
    int ProcessData();
    int WriteEntitiesSec(KxDrawBase* sheet);
    int WriteElement(tagDRAWDESC* e, double shift);
    int End(int complete);
    int ExecuteSheets();
    int ExecuteFaces();
    void ComputeExtents();
    double PlaceSheet(KxDrawBase* sheet);
    void CollectLayers();
    /// The layers that the layer masks make of the symbols' layers, for points and for the written attributes.
    void CollectMaskedLayers();
    /// Header, tables and blocks, with the symbols' records and blocks when `symbols`.
    void WriteSections(bool symbols);
    void Trace(const QString& text) const;
    void ReportError(unsigned textId, const QString& argument = {}, int number = 0);

    void WriteHeaderSection();
    void WriteTables(const std::vector<std::string>& blockNames);
    void WriteBlocks(const std::function<void()>& writeBlocks);
    /// The line types of the run's table with a name of their own (none for the frame's callers).
    std::vector<class KxLineType*> RunLineTypes() const;
    /// A table name converted for the version, without trailing blanks.
    QString ConvertedName(const QString& name) const;
    void WriteViewportTable();
    void WriteLineTypeTable();
    void WriteLayerTable();
    void WriteStyleTable();
    void WriteBlockRecords(const std::vector<std::string>& blockNames);
    void WriteObjectsSection();
    /// Overwrites the placeholder of $HANDSEED in the closed file in place; 0 when it cannot.
    int PatchHeader(unsigned long handseed) const;

    // Viewports (KxDXFWriterViewports.cpp).

    /// The values of one VIEWPORT: paper centre and size, id, view centre, height and twist (degrees), status
    /// flags, the clipping border's handle (0 none) and the frozen layers.
    struct ViewportRecord
    {
        double x = 0.0;
        double y = 0.0;
        double width = 10.0;
        double height = 10.0;
        int id = 1;
        double viewX = 0.0;
        double viewY = 0.0;
        double viewHeight = 10.0;
        double twist = 0.0;
        int flags = 0;
        unsigned clip = 0;
        std::vector<std::string> frozenNames;
        std::vector<unsigned> frozenHandles;
    };
    /// An image written: its key, pixel size and the handles of its definition, reactor and entity.
    struct ImageRecord
    {
        int key;
        double pixel;
        unsigned definition;
        unsigned reactor;
        unsigned image;
    };
    std::vector<std::pair<std::string, int>> ImageDictionaryEntries() const;
    void WriteClassesSec();
    void WriteImageObjects();
    void WritePaperViewport();
    void WriteViewportEntity(const ViewportRecord& record, const DL_Attributes& attributes);
    /// The x shift of an exported plan; 0 for one not written (yet).
    double ShiftOfPlan(const KxDrawBase* sheet) const;

    // Entities (KxDXFWriterEntities.cpp, KxDXFWriterInserts.cpp, KxDXFWriterTexts.cpp).

    /// Where a TEXT goes: its two alignment points, height, angle and oblique angle (degrees), its style.
    struct TextPlace
    {
        double x1 = 0.0;
        double y1 = 0.0;
        double x2 = 0.0;
        double y2 = 0.0;
        double z = 0.0;
        double height = 0.0;
        double angle = 0.0;
        double oblique = 0.0;
        std::string style;
    };

    /// The entity properties of an element: layer, colour index, true colour, weight, line type and its scale.
    DL_Attributes GetAttributes(const tagDRAWDESC* e);
    /// The properties of a pen on the layer: a line's (`line`) with its weight, line type and the scale of its
    /// line factor (0 none), a symbol's (`weighted`) with its weight, else colour alone.
    DL_Attributes PenAttributes(const KxLayer* layer, std::uint32_t pen, bool line, bool weighted,
                                const class KxLineType* type, double lineFactor);
    /// The entity's name, handle and properties, and its subclass marker in the versions with handles; its handle.
    unsigned WriteEntityHead(const char* name, const DL_Attributes& attributes, const char* subclass);
    /// Groups code, code + 10 and code + 20 with x, y and z.
    void WritePoint3(int code, double x, double y, double z);
    int WriteVertices(std::vector<tagPOLYVERTEX> vertices, bool closed, int bulges, int mode, int zeroHeights,
                      int clearance, double shift, const DL_Attributes& attributes);
    void WriteLinePieces(const std::vector<tagPOLYVERTEX>& v, bool closed, int mode, int zeroHeights, int clearance,
                         double shift, const DL_Attributes& attributes);
    /// The symbols whose blocks the run writes, each with its attribute entry (null for the symbol's own block).
    std::vector<std::pair<KxSymbol*, const QString*>> SymbolBlocks() const;
    /// The name of a symbol's block: its name, or name + "_" + code of the entry.
    static QString BlockNameOf(const KxSymbol* symbol, const QString* entry);
    void WriteSymbolBlocks();
    std::vector<std::string> SymbolBlockNames();
    /// The name, or with "_1", "_2", ... the first form that `taken` (upper case) lacks; it is added there.
    std::string DistinctName(const std::string& name, std::unordered_set<std::string>& taken) const;
    bool PassesSymbolFilter(const KxSymbol* symbol) const;
    bool PassesCodeFilter(const QString& code) const;
    const QString* EntryOf(const QString& symbol, const QString& code) const;
    QString AttributeName(std::size_t index, const QString* entry) const;
    /// The height of attributes and point-name texts in the file's units.
    double AttributeTextHeight() const;
    int WriteAttributes(const tagDRAWDESC* e, const QString* entry, const DL_Attributes& insert, double x, double y,
                        double z, double scale);
    /// The "PE_URL" data of a symbol whose attribute values hold a hyperlink (2004 and 2012, when switched on).
    void WriteHyperlink(const tagDRAWDESC* e);
    void WriteTextLine(const DL_Attributes& attributes, const std::string& text, const TextPlace& place, double xScale,
                       int horizontal, int vertical);
    void WriteTextEntities(const tagDRAWDESC* e, const QString& text, double shift);
    /// The reference line and the underline, double underline, frame or circle of a text as polylines.
    void WriteTextDecorations(const tagDRAWDESC* e, double shift);
    void WriteMText(const DL_Attributes& attributes, const QString& text, const TextPlace& place, unsigned align);
    /// The background fill of the MTEXT just written: the text's background mode and colour (0x00BBGGRR).
    void WriteMTextBackground(double mode, double colour);
    void WriteHeightLabel(const DL_Attributes& attributes, const QString& text, const TextPlace& place);

    /// 1 for the export runs (the run constructors), 0 for the frame.
    int m_bRun = 0;
    QString m_path;   ///< the file written: the target, or in a run the temporary file beside it
    QString m_target; ///< the target of a run
    std::unique_ptr<DL_Dxf> m_pDxf;
    std::unique_ptr<KxDxfStream> m_pWriter;
    int m_version = k2012;
    std::vector<LayerRecord> m_layers;
    KxRect m_extents;
    std::unordered_map<const KxLayer*, std::string> m_layerNames;
    std::unordered_set<std::string> m_takenLayerNames;
    /// Block names by the upper-case symbol name, and the block names given (upper case).
    std::map<QString, std::string> m_blockNames;
    std::unordered_set<std::string> m_takenBlockNames;

    // The run.
    unsigned m_mode = kMultiSheet;
    std::vector<KxDrawBase*> m_sheets;
    KxDrawBase* m_pSheet = nullptr;
    double m_planAngle = 0.0;
    unsigned m_symbolsAsBlocks = 1;
    std::vector<KxDrawBase*> m_exportedPlans;
    std::vector<KxRect> m_planBoxes;
    std::vector<double> m_planShifts;
    const tagFACE3D* m_pFaces = nullptr;
    const tagDRAWDESC* m_pBorders = nullptr;
    const tagDRAWDESC* m_pExclusions = nullptr;
    const tagDRAWDESC* m_pRidges = nullptr;
    int m_layerMode = 0;
    std::map<QString, KxLayer*> m_usedLayers;
    std::map<QString, KxLayer*> m_maskedLayers;
    KxIntArray* m_pSymbolFilter = nullptr;
    KxStringArray* m_pCodeFilter = nullptr;
    int m_visibleLayersOnly = 0;
    int m_zeroHeights = 0;
    int m_splitHeightLabels = 1;
    double m_lineTypeFactor = 0.0;
    int m_polylineMode = kPolyline3D;
    int m_symbolClearance = 0;
    std::vector<unsigned> m_attrFlags;
    QStringList m_attrNames;
    int m_attrVisible = 0;
    double m_attrHeight = 1.0;
    int m_attrStyle = 0;
    int m_attrDecimals = 3;
    int m_fixedDistance = 0;
    double m_attrDistance = 0.0;
    int m_attrRotation = 0;
    std::vector<QString> m_symbolAttributes;
    unsigned m_paperUnit = 0;
    int m_sheetsWritten = 0;
    int m_entitiesOpen = 0;
    int m_inPaperSpace = 0;
    int m_viewportCount = 0;
    std::map<QString, int> m_layerHandles;
    unsigned m_standardStyleHandle = 0;
    double m_shift = 0.0;
    std::int64_t m_elementTotal = 1;
    std::int64_t m_elementsWritten = 0;
    std::int64_t m_visits = 0;
    KxFeedback* m_pProgress = nullptr;
    KxReports* m_pReports = nullptr;
    QStringList m_layerMasks;
    unsigned m_imageNamesWithoutFolder = 0;
    std::int64_t m_errorCount = 0;
    std::vector<std::vector<unsigned>> m_groupMembers;
    std::vector<QString> m_groupNames;
    KxObjectTypes* m_pObjectTypes = nullptr;
    int m_bHyperlinks = 0;
    const KxCoreServices* m_pImages = nullptr;
    std::vector<ImageRecord> m_images;
    std::unordered_set<QString> m_reportedNames;
};
