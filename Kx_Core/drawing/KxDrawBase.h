#pragma once
// KxDrawBase: the in-memory vector drawing - an ordered, doubly linked list of element records
// (tagDRAWDESC, KxDrawDesc.h) with the tables the records point at (layers, symbols, line types, fonts;
// none owned), the layer handling of a drawing (current, pending and temporary layers), and, through its
// family bases, the static functions of single records (allocating, measuring, transforming, drawing them).
//
// Records are blocks of the record pool (KxDrawRecordPool), made, resized and freed only by the record
// functions of KxDrawRecords (AllocRecord, FreeElement and those built on them); the list owns them. The layer,
// line-type, symbol and font tables are the application's by default (KxCoreServices; the symbol table is
// taken when first needed), so that a drawing made outside a document reads what a document's does; a
// table set to null makes the reader report the records that need it. A layer made for a name the table
// lacks stays pending, owned by the drawing, until the first element lands on it. Plan coordinates (x east,
// y north), angles in degrees counter-clockwise from the x axis. Plan sheets derive from this class and
// override its three virtual operations.
//
// UI thread only; no locks.
//
// The drawing's families, each a class of its own in drawing/:
//   element list, tables, layers, viewports, metafile reading, drawing state and primitives, coordinate
//   frames, raster and web-map elements          KxDrawBase (KxDrawBase*.cpp)
//   single records: allocate, size, copy, free,
//   vertex counts and element codes              KxDrawRecords (KxDrawRecords.h/.cpp)
//   polyline vertices and arcs                   KxDrawArcs (KxDrawArcs.h/.cpp)
//   element extents, hit tests, pick distances   KxDrawGeometry (KxDrawGeometry.h, KxDrawGeometry*.cpp)
//   element attributes and text decorations      KxDrawAttributes (KxDrawAttributes.h/.cpp)
//   moving, scaling, gaps, portable records      KxDrawTransforms (KxDrawTransforms.h, KxDrawTransforms*.cpp);
//                                                renewing the gaps from the drawing's symbols: KxDrawBaseGaps.cpp
//   drawing single elements on a device context,
//   device points of plan points under a view    KxDrawRender (KxDrawRender.h, KxDrawRender*.cpp)
//   metafile writers                             KxDrawMetaWriter (KxDrawMetaWriter.h/.cpp)
//   scale numbers and pens                       KxDrawScales (KxDrawScales.h/.cpp)
// The families of single records hold no state and are public bases, so that KxDrawBase::X still names them.

#include "drawing/KxDrawArcs.h"
#include "drawing/KxDrawAttributes.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawGeometry.h"
#include "drawing/KxDrawMetaWriter.h"
#include "drawing/KxDrawRecords.h"
#include "drawing/KxDrawRender.h"
#include "drawing/KxDrawScales.h"
#include "drawing/KxDrawTransforms.h"
#include "drawing/KxHttpFetch.h"
#include "geometry/KxRect.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

class KxCoreServices;
class KxDoubleArray;
class KxDrawFont;
class KxFeedback;
class KxFile;
class KxImage;
class KxIntArray;
class KxLayer;
class KxLayers;
class KxLine;
class KxLineType;
class KxLineTypes;
struct KxDxfLoadOptions;
struct KxNASFeatureLists;
struct KxNASImportTables;
class KxOkstraFile;
struct KxOkstraExportTables;
struct KxOkstraImportTables;
struct KxOkstraSaveHeader;
class KxPattern;
class KxPeephole;
class KxPoint;
class KxPoint3D;
class KxPolyVertexArray;
class KxStringArray;
class KxSymbol;
class KxSymbols;
class KxUIntArray;
class QNetworkAccessManager;
class QPainter;
class QPen;
class QPoint;
class QPointF;
class QRect;
class QRegion;
struct tagPOLYVERTEX;
namespace kxw
{
class DC;
}

/// Deletes a layer owned by the drawing (the pending and the temporary layers).
struct KxOwnedLayerDelete
{
    void operator()(KxLayer* layer) const;
};

// The public part comes last, so that the frame functions close it.
class KxDrawBase : public KxDrawRecords,
                   public KxDrawArcs,
                   public KxDrawGeometry,
                   public KxDrawAttributes,
                   public KxDrawTransforms,
                   public KxDrawRender,
                   public KxDrawMetaWriter,
                   public KxDrawScales
{
protected:
    /// Frees the list (attachments with `withImages`), the sort array and the pending layer; no layer
    /// stays current.
    void DeleteContents(int withImages);
    /// Unlinks and frees every element of the type (plain free, attachments untouched).
    void RemoveItems(unsigned type);
    /// Builds the array of elements of the type (0 all) sorted by d[0]; its count.
    std::int64_t SortSymbols(unsigned type);
    void FreeSymbolSort();
    /// -1, 0 (within 1e-5) or 1 comparing a value with d[0] of the sorted entry.
    int QuickComp(double value, std::int64_t index) const;

    KxLayers* m_pLayers = nullptr;
    /// The last layer found by name (GetLayer): the name asked for, the layer's index and pointer and its name
    /// then; it serves again only while the table holds that layer at that index under that name.
    struct LayerByName
    {
        QString asked;
        int index = -1;
        const KxLayer* layer = nullptr;
        QString name;
    } m_lastLayerByName;
    /// The table layers SetLayer found by name lately (a diagram changes between the layers of a few epochs at
    /// every point): each serves again on the same terms as the last layer found by name.
    std::array<LayerByName, 8> m_recentLayers{};
    std::size_t m_nextRecentLayer = 0;
    using OwnedLayer = std::unique_ptr<KxLayer, KxOwnedLayerDelete>;
    OwnedLayer m_pLayer;                                   ///< pending layer
    std::unique_ptr<std::vector<OwnedLayer>> m_pTmpLayers; ///< private temporary layers, null normally
    KxSymbols* m_pSymbols = nullptr; ///< a table set by SetSymbols; unused while m_bAppSymbols is set
    int m_bAppSymbols = 1;           ///< the application's symbol table is in use (GetSymbols)
    KxLineTypes* m_pLineTypes = nullptr;
    KxDrawFont* m_pDrawFonts = nullptr;
    tagDRAWDESC* m_pFirst = nullptr;
    tagDRAWDESC* m_pLast = nullptr;
    std::vector<tagDRAWDESC*> m_pSort; ///< elements sorted by d[0], built on demand
    unsigned m_nType = 0;
    QString m_strName;
    QString m_strSourceFile;
    std::vector<KxPeephole*> m_arrPeepholes; ///< viewports, not deleted here
    int m_nNumber = -1;
    int m_bStarted = 0;
    KxLayer* m_pCurLayer = nullptr;
    int m_nPendingCode = 0;

private:
    KxLayer* FindTmpLayer(const QString& name) const;
    /// The index of the table layer of the (trimmed) name through the layers found lately; -1 when the table has none.
    int FindRecentLayerIndex(const QString& name);
    void DeletePendingLayer();

public:
    /// Kinds of the standard layers.
    enum LayerKind : unsigned
    {
        kLayerDefault = 0,   ///< "LAYER0"
        kLayerInvisible = 2, ///< "UNSICHTBAR"
        kLayerBackground = 4 ///< "HINTERGRUND"
    };

    /// What LoadMetaLine made of a record.
    enum MetaLineResult : int
    {
        kMetaUnreadable = 0,  ///< a position field holds no number: the record is skipped
        kMetaRead = 1,        ///< taken (or a kind the reader passes over)
        kMetaNoLayers = 2,    ///< a layer record, and the drawing has no layer table: the layer is not set
        kMetaNoLineTypes = 3, ///< a line style naming a line type, and no line-type table: set without the type
        kMetaNoSymbols = 4    ///< a symbol record, and no symbol table: the symbol is skipped
    };

    KxDrawBase();
    virtual ~KxDrawBase();
    KxDrawBase(const KxDrawBase&) = delete;
    KxDrawBase& operator=(const KxDrawBase&) = delete;

    // ---- Virtual operations of plan sheets ----------------------------------------------------------

    /// Flushes the polyline buffer into an element; 1 done or nothing to do, 0 failure.
    virtual int AddNewPolyLine();
    /// A view-parameter line of the metafile; nothing here.
    virtual void LoadViewParams(const QString& line);
    /// A datum line of the metafile; nothing here.
    virtual void LoadMetaDatum(const QString& line);

    // ---- Tables -------------------------------------------------------------------------------------

    /// The program's services the drawing takes its tables from (layers, line types, drawing fonts, symbols,
    /// patterns, object types) and whose settings it reads: the one place where a drawing looks them up.
    KxCoreServices& Services() const;
    void SetLayers(KxLayers* layers) { m_pLayers = layers; }
    KxLayers* GetLayers() const { return m_pLayers; }
    /// Takes the application's layer table again.
    void UpdateLayers();
    /// The symbol table in use: the one set by SetSymbols (null: none), else the application's, made on this
    /// first need (a table that expands its own symbols on a scratch drawing sets itself first and so does not
    /// make the application's).
    KxSymbols* GetSymbols() const;
    void SetSymbols(KxSymbols* symbols);
    KxLineTypes* GetLineTypes() const { return m_pLineTypes; }
    void SetLineTypes(KxLineTypes* lineTypes) { m_pLineTypes = lineTypes; }
    KxDrawFont* GetDrawFonts() const { return m_pDrawFonts; }
    void SetDrawFonts(KxDrawFont* fonts) { m_pDrawFonts = fonts; }

    // ---- Layers -------------------------------------------------------------------------------------

    KxLayer* GetLayer(int index) const;
    /// The layer of the name, entered into the table when missing.
    KxLayer* GetLayer(const QString& name);
    /// Index of the (normalised) name; with temporary layers the index of "LAYER0"; -1 when missing
    /// and not created.
    int GetLayerIndex(const QString& name, int create);
    /// Index of the standard layer of the kind (kind 0 with temporary layers present).
    int GetLayerIndex(unsigned kind);
    /// Makes the layer of the name (or the kind's standard layer) current; see the source.
    KxLayer* SetLayer(const QString& name, unsigned kind);
    /// Enters the pending layer into the table and makes it (or the table's layer of its name) current.
    void AddPendingLayer();
    /// Adds a layer object (to the temporary list when there is one); 1 and current, 0 when its name
    /// exists (the object stays the caller's).
    int AddNewLayer(KxLayer* layer);
    /// remove 0: a new empty list of temporary layers; remove 1: deletes the list with its layers.
    void CreateLayers(int remove);
    /// Adds a temporary layer from a LAYER.DAT definition unless its name exists; 0 when rejected.
    int AddTmpLayer(const QString& definition);
    bool HasTmpLayers() const { return m_pTmpLayers != nullptr; }
    KxLayer* GetCurrentLayer() const { return m_pCurLayer; }
    KxLayer* GetPendingLayer() const { return m_pLayer.get(); }
    /// Distinct layer pointers of all elements (as 64-bit values); their count.
    std::int64_t GetUsedLayers(KxIntArray* layers) const;
    /// Distinct symbol pointers of symbol elements, with `codes` also their distinct object codes; the
    /// count of symbols.
    std::int64_t GetUsedSymbols(KxIntArray* symbols, KxStringArray* codes) const;

    // ---- Element list -------------------------------------------------------------------------------

    tagDRAWDESC* GetElements() const { return m_pFirst; }
    /// Takes over the list from `head` and finds its tail.
    void SetElements(tagDRAWDESC* head);
    tagDRAWDESC* GetLastElement() const { return m_pLast; }
    /// The next element, the head for null.
    tagDRAWDESC* GetNextOf(const tagDRAWDESC* e) const { return e ? e->pNext : m_pFirst; }
    /// The previous element, the tail for null.
    tagDRAWDESC* GetPrevOfElement(const tagDRAWDESC* e) const { return e ? e->pPrev : m_pLast; }
    /// Appends the record (owned by the list from now on); with onCurrentLayer it lands on the current
    /// layer, or is freed when an invisible temporary layer is current. Always 1.
    int AddElement(tagDRAWDESC* e, int onCurrentLayer);
    /// Empties the list; with `free` the records are freed with their attachments, otherwise the caller
    /// keeps them.
    void Clear(int free);
    /// Removes duplicate elements of the type (0 all) within 1e-4; progress and cancel through the
    /// feedback when one is given.
    void RemoveRedundant(unsigned type, KxFeedback* progress);
    /// Total count; per type into counts[0..6] (may be null); with all 0 only elements on visible layers.
    std::int64_t GetElementCount(std::int64_t* counts, int all) const;
    /// Distinct keys (layer name, with perResource "|" and the resource name) of elements of the type on
    /// visible layers (all layers with includeHidden), with their counts; the number of keys.
    std::int64_t GetElementCount(unsigned type, std::map<QString, std::int64_t>& keys, int perResource,
                                 int includeHidden) const;
    /// One count of the list by type into its keys (emptied first), as GetElementCount makes it.
    struct ElementCountQuery
    {
        unsigned type;
        int perResource;
        std::map<QString, std::int64_t>* keys;
    };
    /// The counts of all the queries in one pass over the list, each as GetElementCount would give it.
    void GetElementCounts(std::span<const ElementCountQuery> queries, int includeHidden) const;
    /// 1 when a text element has the alignment code.
    int HasTextWithAlign(int align) const;

    QString GetName() const { return m_strName; }
    /// An empty name is stored as a single blank.
    void SetName(const QString& name);
    unsigned GetType() const { return m_nType; }
    void SetType(unsigned type) { m_nType = type; }
    QString GetSourceFilename() const { return m_strSourceFile; }
    void SetSourceFilename(const QString& name) { m_strSourceFile = name; }
    int GetNumber() const { return m_nNumber; }
    void SetNumber(int number) { m_nNumber = number; }
    /// Empties the box and widens it by every element's box (view scale 0); the cached extent stays.
    void GetBoundingBox(KxRect* box) const;
    /// Renews the gaps of every polyline and text that has gaps, in list order, when the drawing has
    /// symbols; progress (may be null) in percent before each element, its cancel skips the rest.
    static void RegenGaps(KxDrawBase* drawing, KxFeedback* progress);
    /// A vertex of a polyline with a gap (every vertex with allVertices), or the reference point of a text
    /// with a gap, takes the size of the first symbol in x order closer than the drawing's x scale x 0.01;
    /// without such a symbol its gap stays.
    static void RegenGapsOfElement(tagDRAWDESC* e, KxDrawBase* drawing, int allVertices);

    // ---- Viewports ----------------------------------------------------------------------------------

    std::int64_t GetPeepholeCount() const { return static_cast<std::int64_t>(m_arrPeepholes.size()); }
    /// Throws kx::InvalidArgument for an index out of range.
    KxPeephole* GetPeephole(std::int64_t index) const;
    std::int64_t GetPeepholeIndex(const KxPeephole* peephole) const;
    /// The first viewport whose bounding box (frame coordinates) holds the point, or null.
    KxPeephole* GetPeephole(double x, double y) const;
    /// The first viewport in focus, or null.
    KxPeephole* GetActivePeephole() const;

    // ---- Pending element code, priorities and dump --------------------------------------------------

    /// The code that the next completed polyline or area takes.
    void SetHZCode(int code) { m_nPendingCode = code + 1; }
    void SetEPCode(int code) { m_nPendingCode = code + 100; }
    using KxDrawRecords::SetEPCode;
    using KxDrawRecords::SetHZCode;
    int GetPendingCode() const { return m_nPendingCode; }
    /// Distinct layer priorities of the element and all following ones; ascending with sort.
    static void GetPriorities(const tagDRAWDESC* e, KxUIntArray* priorities, int sort);
    /// Trace of the elements from `first` to `last` (or the end).
    static void DumpItems(const tagDRAWDESC* first, const QString& name, const tagDRAWDESC* last);

    // Text metafile
    //
    // One record per line, fixed columns counted from 0; lower-case letters the current forms, upper-case
    // the old forms (still read, written on request). The writers are KxDrawMetaWriter's.

    /// The attribute parts of an element text (from part 2 of an element text when writing, toAbsolute 0; from
    /// part 1 of object information when reading, toAbsolute 1), each link of a part (links separated by ">")
    /// through ReplaceLocalLink; the text unchanged while core setting 56 is off or without a folder.
    static QString ReplaceHyperlinks(const QString& text, const QString& folder, int toAbsolute);
    /// One link: writing keeps mail and web links and makes an absolute file path relative to the folder
    /// (".\" or "..\" form) when both lie on one mount; reading joins a relative ".\" or "..\" path to the
    /// folder. Texts that do not look like links stay.
    static QString ReplaceLocalLink(const QString& link, const QString& folder, int toAbsolute);
    /// Reads the lines first .. last (from 1) into the drawing; the head of the list, or null when the user
    /// cancelled (the polyline buffer is then discarded). A record that cannot be read, or that needs a table
    /// the drawing lacks, is reported with its line number.
    tagDRAWDESC* LoadMetaFile(KxFile* file, std::int64_t firstLine, std::int64_t lastLine, unsigned insert, int* ask,
                              KxFeedback& feedback);
    /// Interprets one line of the kinds c, C, n, N, l, L, f, F, x, X, h, p, P, s, S, t, tr, T, each field by
    /// its position and width (a field the line leaves off counts as 0); a MetaLineResult: kMetaRead, or why
    /// the record was not (or not wholly) taken.
    int LoadMetaLine(QStringView line, int insert, const QString& folder);
    /// Reads records held in memory (symbol and line-type geometry) as LoadMetaLine does, with the wait
    /// cursor shown; with insert set the current layer is cleared first. Lines that cannot be read are
    /// reported with their number (from 1). Flushes at the end; the head of the list.
    tagDRAWDESC* LoadMetaString(const QStringList& lines, int insert, KxFeedback& feedback);
    /// The slope at the "q" record of line `line` and its two border blocks that follow; appended on the
    /// current layer with the current pen, line type and line factor. The last line used.
    std::int64_t LoadSlope(KxFile* file, std::int64_t line, QStringView record);
    /// A "p" block from the line after `line` into a new polyline with its arcs approximated (*border, null
    /// when the block has fewer than two vertices or is not complete); first 1 for border line 1, which
    /// must be followed by a new block or the end of the range. The last line used.
    std::int64_t LoadSlopeLine(KxFile* file, std::int64_t line, tagDRAWDESC** border, int first);
    /// A new unlinked slope of the two polylines without hatch lines; negative spacing is stored as -1.
    /// Null when the record cannot be allocated or a line is not a polyline or area.
    static tagDRAWDESC* CreateSlope(const tagDRAWDESC* line1, const tagDRAWDESC* line2, double spacing, double ratio,
                                    int borders, std::uint32_t pen, KxLineType* lineType, double lineFactor);
    /// A new unlinked polyline of border line 1 or 2 of the slope (null for other values or types).
    static tagDRAWDESC* GetSlopeLine(const tagDRAWDESC* slope, int which);

    /// An image element of the picture file on the current layer with the current pen: position of the
    /// upper-left corner, pixel size, angle in degrees, flags, the two gradient colours when both are given,
    /// and the size in pixels to load (null or empty: the picture's own). 0 for an empty path, temporary
    /// layers without a current layer, or a picture that cannot be loaded. A file above 250000 bytes shows
    /// the wait text 5202 while it loads; the wait text and the recolouring go to `feedback` (null:
    /// KxFeedback::Silent()).
    int AddImage(double x, double y, double pixelSize, double angle, const QString& path, int fixed, int transparent,
                 const std::uint32_t* colour1, const std::uint32_t* colour2, const QRect* size,
                 KxFeedback* feedback = nullptr);
    /// A web-map element of the cached picture after a flush: text "cache|request", with "|user|password"
    /// when a user is given (the password part may be empty: it is looked up again). 0 as AddImage.
    int AddWMS(const QString& request, const QString& user, const QString& password, double x, double y,
               double pixelSize, double angle, const QString& imageFile, int axisXY, int persistent);
    /// Fetches the map of the request text "file|address[|user|password]" over HTTP or HTTPS and writes the
    /// picture into the file; 1 when written. The response must have status 200, an image content type and
    /// (when given) exactly the required type. Credentials: the arguments when both are given, else the
    /// request's. A given network manager stays the caller's. On failure the error text (when given) gets
    /// the network error, the code and text of a service exception report, or a body that is not XML.
    static int CreateWMSImage(const QString& request, const QString* requiredType, QNetworkAccessManager* manager,
                              const QString* user, const QString* password, QString* errorText);
    /// The part of CreateWMSImage after the answer came: writes the picture of a fitting answer into the file
    /// (1), else 0 with the error text as CreateWMSImage gives it.
    static int StoreWMSAnswer(const KxHttpFetch::Answer& answer, const QString& file, const QString* requiredType,
                              QString* errorText);
    /// The longest map answer that is kept (bytes); a longer one fails.
    static qint64 GetWMSMaxBody();
    /// The host of a web-map request address (between the scheme and the first "/" or "?"), in lower case:
    /// the key of its passwords in the credential store.
    static QString WMSHostOf(const QString& address);

    // DXF, NAS and OKSTRA exchange (KxDXFReader, KxDrawNASImport, KxDrawOkstraExchange)

    /// Draws the entities of the DXF file (KxDXFReader in drawing mode) by the options; then removes redundant
    /// elements. The number of warnings the import wrote (type 2), or -1 when the file cannot be read or the user
    /// stopped in `feedback` (the elements drawn before stay).
    std::int64_t LoadDXFFile(const QString& path, const KxDxfLoadOptions& options, KxFeedback& feedback);

    /// Draws the features of one NAS file (the records whose file name is `fileName`) by the mapping tables;
    /// new object types go to `scope`. 0 done, -1 when an object type cannot be added or the user stops
    /// in `feedback`. Parcel texts of the records are changed ("-" to "/").
    int LoadNASFile(const QString& fileName, int scope, const KxNASImportTables& tables, KxNASFeatureLists& features,
                    KxFeedback& feedback);
    /// Draws the plan objects of the open OKSTRA file by the import tables; the number of objects drawn.
    std::int64_t LoadOkstraFile(KxOkstraFile* file, const KxOkstraImportTables& tables);
    /// Writes the elements as plan objects into a new OKSTRA file; 1 written, 0 stopped or failed (the
    /// message goes to `feedback`). The drawing's coordinates are as before on every path.
    int SaveOkstraFile(const KxOkstraSaveHeader& header, const KxOkstraExportTables& tables, bool withSlopes,
                       KxFeedback& feedback);

    // Drawing state and primitives
    //
    // Producers draw like a pen plotter: they set layer, pen, line type, pattern, font and alignment, then
    // move and draw. Drawn segments collect in the polyline buffer and become one polyline (an area while a
    // pattern is pending) when an attribute changes or Close is called; symbols and texts become elements at
    // once. An optional clip window cuts drawn lines and drops elements lying outside it. Every setter that
    // changes what the next polyline looks like flushes the buffer first (AddNewPolyLine). Results: 1 done or
    // nothing to do (pen off, outside the clip window, degenerate input), 0 failure. Line types, symbols and
    // patterns are looked up through KxDrawResources.

    /// -1 (all bits) switches the pen off; any other value becomes the pen word and switches it on.
    void SetPen(std::uint32_t pen);
    /// An old pen number (weight x 10 + colour index); below 10 the pen is switched off.
    void SetOldPen(int oldPen);
    void SetLineStyle(KxLineType* lineType, double factor);
    /// The table's line type of the number (none for 0 or without a table).
    void SetLineStyle(int number, double factor);
    /// The line type of the name ("1" for an empty name), created when missing.
    void SetLineStyle(const QString& name, double factor);
    /// Set: drawn segments are not clipped.
    void SetCreateSpline(int spline);
    /// The next buffered polyline becomes an area with this pattern; a factor below 0.001 is taken as 1.0.
    void SetPattern(KxPattern* pattern, double factor, double angle, int outline);
    /// Font code (units digit the font, tens digit the decoration, dropped above 4; negative gives 0), width
    /// factor (below 0.1 gives 1.0) and slant in degrees (outside 45 .. 135 gives 90) of new texts.
    void SetFont(int code, double widthFactor, double slant);
    void SetTextAlign(int align) { m_nTextAlign = align; }
    /// The clip window (corners in any order), grown by 1e-5 on every side.
    void SetClipWindow(double x1, double y1, double x2, double y2);
    /// Reference point, gap, reference-line flag, background mode and colour of the last element when it
    /// is a text.
    void SetTextAttributes(double refX, double refY, double refZ, double gap, int refLine, int background,
                           std::uint32_t colour);
    /// Opacity of the last element when it is an image or a web-map image.
    void SetImageAttributes(double opacity);
    std::uint32_t GetPen() const { return m_dwPen; }
    int IsPenOff() const { return m_bPenOff; }
    KxLineType* GetLineType() const { return m_pLineType; }
    double GetLineFactor() const { return m_dLineFactor; }
    using KxDrawAttributes::GetLineFactor;
    int GetFontCode() const { return m_nFontCode; }
    double GetWidthFactor() const { return m_dWidthFactor; }
    double GetSlant() const { return m_dSlant; }
    int GetTextAlign() const { return m_nTextAlign; }
    /// The grown clip window; empty when none is set.
    const KxRect& GetClipWindow() const { return m_rcClip; }

    /// draw 0 moves to (x, y) (a name or object information given here names the lines drawn from now
    /// on); otherwise a segment from the last point is drawn, clipped to the window. The bulge belongs to
    /// the arc that starts at (x, y).
    int AddToLine(double x, double y, int draw, double z = 0.0, double gap = 0.0, double bulge = 0.0,
                  const QString* name = nullptr, const QString* objInfo = nullptr);
    /// Capacity for newSize points (newSize below 1: twice the present capacity, 100 at first); the buffered
    /// points are kept. 0 when the allocation fails (the old buffer stays).
    int EnlargePolyBuffer(int newSize);
    /// Capacity and count of the polyline buffer.
    int GetPolyBufferSize() const { return m_nPolySize; }
    int GetPolyCount() const { return m_nPolyCount; }
    /// Flushes the buffer, frees it and drops a pending pattern.
    void Close();
    /// A two-vertex polyline on the layer of the name (entered when missing) with the line type of the
    /// number; colour -1 (all bits) takes the layer's pen, otherwise the colour with the layer's weight. No
    /// flush, no clip and no pen-off test.
    int AddLine(double x1, double y1, double x2, double y2, const QString& layer, std::uint32_t colour,
                int lineType);
    int AddLine(double x1, double y1, double z1, double x2, double y2, double z2, const QString& layer,
                std::uint32_t colour, int lineType);
    /// An elliptic arc (angles in degrees) drawn in steps of about 0.1 radian; a full circle with equal
    /// radii becomes the symbol -1 of diameter 2 rx.
    int AddCircle(double cx, double cy, double rx, double ry, double rotation, double start, double end);

    /// A symbol element of the size (-1: fixed on the device) and rotation; the text is at most 16
    /// characters of the name, then "|" and the object information when given.
    int AddSymbol(KxSymbol* symbol, double x, double y, double size, double angle, double z = 0.0,
                  const QString* name = nullptr, const QString* objInfo = nullptr);
    /// By number: 0 and numbers outside -99 .. 999 add nothing; a negative number needs a centre variant.
    int AddSymbol(int number, double x, double y, double size, double angle, double z = 0.0,
                  const QString* name = nullptr, const QString* objInfo = nullptr);
    /// By name (trimmed), created when missing.
    int AddSymbol(const QString& symbolName, double x, double y, double size, double angle, double z = 0.0,
                  const QString* name = nullptr, const QString* objInfo = nullptr);
    /// A symbol carrying a point name (first 16 characters, trimmed); scope below 0 looks the symbol up in
    /// the table (created when missing), otherwise the data set of that scope (none: nothing added).
    int AddShowSymbol(const QString& symbolName, double x, double y, int scope, double size, double angle,
                      double z, const QString* pointName);
    /// A text of count characters (the whole text for count below 1) with the current font, alignment,
    /// width factor and slant; "~" followed by character 127 is stored as CR LF. Missing pointers: reference
    /// point the insertion point, gap 0, colour the layer table's background (background 0 then gives 2).
    int AddText(double x, double y, double height, const QString& text, double angle = 0.0, int count = 0,
                double z = 0.0, int background = 0, int refLine = 0, const double* refX = nullptr,
                const double* refY = nullptr, const double* refZ = nullptr, const double* gap = nullptr,
                const std::uint32_t* colour = nullptr);

    /// An area on the layer of the name with the pattern "STANDARD" and the layer's pen; flushes first.
    int AddArea(const double* xs, const double* ys, std::int64_t count, double factor, double angle,
                const QString& layer, std::int64_t outline);
    /// An area as CreateArea makes it, after a flush; 0 when none could be built.
    int AddArea(const double* xs, const double* ys, std::int64_t count, const QString& layer, const QString& pattern,
                double factor, double angle, int outline, int patternScope, int layerPen, const double* bulges);
    /// A filled area with the pattern "SOLID" (closed when first and last point lie more than 1e-5 apart);
    /// colour as for AddLine. No flush and no clip test.
    int AddSolid(const double* xs, const double* ys, const double* zs, std::int64_t count, const QString& layer,
                 std::uint32_t colour, int outline);
    /// What AddSolid looks up for the name of a layer: the layer (created when missing), the line type 1 and the
    /// pattern "SOLID", found once for the many areas a builder writes on one layer. It stays valid while no layer,
    /// line type or pattern is removed from the tables.
    struct SolidTarget
    {
        KxLayer* layer = nullptr;
        KxLineType* lineType = nullptr;
        KxPattern* pattern = nullptr;
    };
    SolidTarget GetSolidTarget(const QString& layer);
    /// AddSolid on a target found before: the same element as AddSolid on the target's layer name.
    int AddSolid(const double* xs, const double* ys, const double* zs, std::int64_t count, const SolidTarget& target,
                 std::uint32_t colour, int outline);

    // ---- Polyline intersection and area -------------------------------------------------------------
    // Crossings of two lines, enclosed area and lengths on the ground.
    //
    // Vertex lists as in drawing/KxPolyVertex.h; stations are lengths along a line from its first real vertex
    // (arcs along the arc), negative before the start on a prolongation. A prolongation is the 10000-unit
    // tangent line at an end; extension modes: 0 none, 1 before the start, 2 after the end, 3 both.

    /// Enclosed area (not negative) of the closed ring of real vertices (the closing side implied, arcs by
    /// the bulges of all vertices but the last); centroid, length of the sides but the closing one, and the
    /// turning of the straight part (1 clockwise) into the outputs that are given. 0 for fewer than two
    /// vertices, the outputs then untouched.
    static double CalcArea(const KxPolyVertexArray& vertices, KxPoint* centroid, double* length, int* clockwise);
    /// Intersections of two lines (entries as stored, arc points included): x and y, stations and segment
    /// indices (the real index of the segment's start vertex; -1 before the start, the last entry's index
    /// after the end) on both lines, in the order of the segments of line 1, then of line 2. With a
    /// prolongation asked for, results nearer than the minimum distance to the one before are dropped and,
    /// with both station arrays, the results are sorted by station on line 1. All arrays are emptied first.
    /// Their count; 0 when a crossing with an arc cannot be refined (the arrays keep the results so far).
    static std::int64_t CalcIntersection(const KxPolyVertexArray& line1, const KxPolyVertexArray& line2,
                                         KxDoubleArray* xs, KxDoubleArray* ys, int extension1, int extension2,
                                         KxDoubleArray* stations1, KxDoubleArray* stations2, double minDistance,
                                         KxIntArray* segments1, KxIntArray* segments2);
    static std::int64_t CalcIntersection(const std::vector<tagPOLYVERTEX>& line1,
                                         const std::vector<tagPOLYVERTEX>& line2, std::vector<KxPoint>& points,
                                         int extension1, int extension2, std::vector<double>* stations1,
                                         std::vector<double>* stations2, double minDistance,
                                         std::vector<std::int64_t>* segments1, std::vector<std::int64_t>* segments2);
    /// Area in UTM units of a polyline or area (stored vertices as chords, closed when open); the UTM
    /// centroid into *centroid when the area is at least 1e-4. 0 for other types or when the drawing
    /// cannot convert points.
    double ApproxUtmArea(const tagDRAWDESC* e, KxPoint* centroid) const;
    /// Length in UTM units of the arc of the bulge from P1 to P2 (plan units) over its chord points; a
    /// straight segment by its converted ends; 0 when the drawing cannot convert points.
    double ApproxUtmLength(double x1, double y1, double x2, double y2, double bulge) const;

    // ---- Raster images ------------------------------------------------------------------------------
    // Image and web-map elements and the images they attach.

protected:
    /// Resets the drawing state; the current layer is cleared.
    void Init();
    int IsCreateSpline() const { return m_bSpline; }
    /// The buffered polyline's vertices (x, y, z, gap and bulge; arc flag 0).
    std::vector<tagPOLYVERTEX> GetPolyBufferVertices() const;
    /// Replaces the buffered polyline by the vertices; 0 when the buffer cannot hold them (it is then empty).
    int LoadPolyBuffer(const std::vector<tagPOLYVERTEX>& vertices);
    /// A closed area (arcs approximated) of the points, with the bulges when given; null without a line-type
    /// table or when an allocation fails.
    tagDRAWDESC* CreateArea(const double* xs, const double* ys, std::int64_t count, const QString& layer,
                            const QString& pattern, double factor, double angle, int outline, int patternScope,
                            int layerPen, const double* bulges);

private:
    /// One point of the drawing state: position, height, gap value and the bulge of the arc from it.
    struct PlotPoint
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        double gap = 0.0;
        double bulge = 0.0;
    };
    /// Appends a point to the buffer (flushing first unless continueLine).
    int AddToPolyLine(double x, double y, double z, int continueLine, double gap, double bulge);
    /// Crossings of the segment from the last point to (x, y) with the window edge: mode 1 the first found,
    /// mode 2 up to two ordered along the segment. Their number.
    int ClipToWindow(double x, double y, double xs[2], double ys[2], int mode) const;
    bool InClipWindow(double x, double y) const;
    /// True when some corner of the square of that side centred on (x, y) lies in the clip window.
    bool SquareInClipWindow(double x, double y, double side) const;
    bool TextInClipWindow(double x, double y, double height, double angle, int count) const;
    int AddNewSymbol(KxSymbol* symbol, double x, double y, double size, double angle, double z, const QString* name,
                     const QString* objInfo);
    int AddNewText(double x, double y, double z, double height, const QString& text, double angle, int count,
                   int background, int refLine, const double* refX, const double* refY, const double* refZ,
                   const double* gap, const std::uint32_t* colour);
    /// The pen of an element drawn on the layer: the layer's for colour -1, else the colour with its weight.
    static std::uint32_t LayerColourPen(std::uint32_t colour);
    KxPattern* GetPattern(const QString& name) const;
    /// Metafile records of vertices, symbols and texts (new and old forms); a MetaLineResult.
    int LoadMetaVertex(QStringView line, const QString& folder);
    int LoadMetaSymbol(QStringView line, const QString& folder);
    int LoadMetaText(QStringView line);
    /// The records that LoadMetaFile reads besides LoadMetaLine: datum, view parameters, source file, images,
    /// web maps and their opacity; false when the user asked to end the loading.
    bool LoadMetaWhole(QStringView line, const QString& folder, int* ask, KxFeedback& feedback);
    /// Flushes the buffer into a record (null with an allocation failure); the caller appends it.
    tagDRAWDESC* MakeBufferedLine(int count, int bulges);
    void FreePolyBuffer();

    std::uint32_t m_dwPen = 0;
    int m_bPenOff = 0;
    KxLineType* m_pLineType = nullptr;
    double m_dLineFactor = 1.0;
    int m_bSpline = 0;
    int m_nTextAlign = 11;
    int m_nFontCode = 0;
    double m_dWidthFactor = 1.0;
    double m_dSlant = 90.0;
    double m_dSlantCos = 0.0;
    KxRect m_rcClip;
    double m_dClipEdges[4][4] = {}; ///< per edge: start x, y and vector x, y
    PlotPoint m_ptLast;
    int m_bLineOpen = 0;
    std::unique_ptr<double[]> m_pPolyBuffer; ///< x, y, z, gap and bulge arrays of m_nPolySize each
    int m_nPolySize = 0;
    int m_nPolyCount = 0;
    int m_nBulgeCount = 0;
    QString m_strElemName;
    QString m_strObjInfo;
    KxPattern* m_pPendingPattern = nullptr;
    double m_dPatternFactor = 1.0;
    double m_dPatternAngle = 0.0;
    int m_bPatternOutline = 0;

public:
    // Coordinate frames
    //
    // Parameters p0 .. p5: p0, p1 the UTM coordinates (E, N) of the plan origin, (p2, p3) and (p4, p5) the
    // rows of the UTM-to-plan matrix (plan units per UTM unit); x scale = |(p2, p3)| / 100, y scale =
    // |(p4, p5)| / 100. The DXF frame has the UTM origin and rotation and the x scale on both axes. Until
    // SetTransParams the parameters are (0, 0, 100, 0, 0, 100). The point and length conversions of a
    // drawing that has no elements and is not started refuse (0, the unset point, length 0) and leave
    // their outputs alone.

    /// Stores the parameters and computes the scales; the elements are not converted.
    void SetTransParams(const double params[6]);
    void GetTransParams(double params[6]) const;
    double GetXScale() const { return m_dXScale; }
    double GetYScale() const { return m_dYScale; }
    int UtmToPlan(double e, double n, double* x, double* y) const;
    KxPoint UtmToPlan(double e, double n) const;
    /// With the given parameters; never refused.
    static void UtmToPlan(const double params[6], double e, double n, double* x, double* y);
    /// The count points (e[k], n[k]) into (x[k], y[k]) as UtmToPlan converts each; 0, the outputs untouched, when
    /// the drawing converts no points yet.
    int UtmToPlan(const double* e, const double* n, std::size_t count, double* x, double* y) const;
    int PlanToUtm(double x, double y, double* e, double* n) const;
    KxPoint PlanToUtm(double x, double y) const;
    int DxfToPlan(double a, double b, double* x, double* y) const;
    int PlanToDxf(double x, double y, double* a, double* b) const;
    /// length x 100 x scale; 0 when refused.
    double UtmToPlanLength(double length) const;
    /// length / (100 x scale); 0 when refused.
    double PlanToUtmLength(double length) const;
    /// The plan point (in place) referred to the origin of the other parameters (p0, p1 read only), keeping
    /// this drawing's rotation and scales; never refused.
    void PlanToPlan(double point[2], const double otherParams[6]) const;
    /// A UTM bearing (gon, clockwise from north) as a plan angle (degrees counter-clockwise, -180 .. 180).
    double GetPlanAngle(double bearing) const;
    /// The frame's rotation plus the plan angle, in 0 .. 360 degrees.
    double GetDxfAngle(double angle) const;
    /// One element in place (slopes by the slope forms): points, angles and, with `sizes`, sizes.
    void PlanToUtm(tagDRAWDESC* e, int sizes) const;
    void UtmToPlan(tagDRAWDESC* e, int sizes) const;
    void PlanToUtmSlope(tagDRAWDESC* slope) const;
    void UtmToPlanSlope(tagDRAWDESC* slope) const;
    /// Every element of the list; the flag follows (a second call converts again).
    void PlanToUtm(int sizes);
    void UtmToPlan(int sizes);
    void PlanToDxf();
    void DxfToPlan();
    int IsUtm() const { return m_bUtm; }
    int IsDxf() const { return m_bDxf; }
    /// Marks the cached extent stale (and counts as a change of the elements).
    void InvalidateMinMax()
    {
        m_nMinMaxItems = 0;
        ++m_nEditStamp;
    }
    /// Grows with every change of the list (adding, removing, clearing, whole-drawing conversions) and with every
    /// InvalidateMinMax: caches of element boxes built at one stamp hold while it stays.
    std::uint64_t GetEditStamp() const { return m_nEditStamp; }

protected:
    void PlanToDxf(tagDRAWDESC* e, int sizes) const;
    void DxfToPlan(tagDRAWDESC* e, int sizes) const;
    void PlanToDxfSlope(tagDRAWDESC* slope) const;
    void DxfToPlanSlope(tagDRAWDESC* slope) const;

    double m_dTrans[6] = {0.0, 0.0, 100.0, 0.0, 0.0, 100.0};
    double m_dXScale = 1.0;
    double m_dYScale = 1.0;
    int m_bUtm = 0;
    int m_bDxf = 0;
    /// Extent cache of the drawing sheet (empty: all 1e100) and the number of items summed into it (0 stale).
    KxRect m_rcMinMax;
    std::int64_t m_nMinMaxItems = 0;
    std::uint64_t m_nEditStamp = 0;

private:
    /// 1 when the drawing has elements or is started.
    int CanConvertPoints() const;
    /// Every element into the frame of the target (a conversion of the frames), the rotation taken once.
    void ConvertAll(int target, int sizes);

    // Viewports
    /// Reads the viewport block whose header is line `number`: a viewport that reads it is appended to the
    /// list; the number of the block's last line, or `number` when the block makes no viewport (its lines
    /// are then read as ordinary records).
    std::int64_t LoadPeephole(KxFile* file, std::int64_t number, const QString& header);

    // Text metafile
    /// An image or web-map line of LoadMetaFile; false when the user asked to end the loading.
    bool LoadMetaImage(QStringView line, const QString& folder, int* ask, KxFeedback& feedback);
    bool LoadMetaWMS(QStringView line, const QString& folder, int* ask, KxFeedback& feedback);
    /// The question about a missing picture (string 5200 or 5211) when *ask is 1: false for "Abbrechen" or
    /// a closed box, *ask 0 for "Nein".
    static bool AskMissingPicture(unsigned question, const QString& path, int* ask, KxFeedback& feedback);
    /// Appends the image element of the registered image; with both colours the image is recoloured as
    /// their gradient (a cancelled recolouring keeps the file's colours, the element keeps the two colours).
    int AddNewImage(double x, double y, double pixelSize, double angle, int key, const QString& path, int fixed,
                    int transparent, const std::uint32_t* colour1, const std::uint32_t* colour2, double width,
                    double height, KxFeedback* feedback = nullptr);
    int AddNewWMS(const QString& text, int key, double x, double y, double pixelSize, double angle, int axisXY,
                  int persistent);

    const tagDRAWDESC* m_pMetaPicture = nullptr; ///< the element of the last image or web-map record, if made
    std::int64_t m_nMetaLastLine = 0; ///< last line of the range LoadMetaFile reads, 0 up to the file's end
};
