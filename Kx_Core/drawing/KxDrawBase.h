#pragma once
// KxDrawBase: the in-memory vector drawing - an ordered, doubly linked list of element records
// (tagDRAWDESC, KxDrawDesc.h) with the tables the records point at (layers, symbols, line types, fonts;
// none owned), the layer handling of a drawing (current, pending and temporary layers), and the static
// record functions that allocate, size, resize, copy, compare and free single records.
//
// Records are blocks of the record pool (KxDrawRecordPool), made, resized and freed only by the record
// functions here (AllocRecord, FreeElement and those built on them); the list owns them. The layer,
// line-type, symbol and font tables are the application's by default (KxCoreServices; the symbol table is
// taken when first needed), so that a drawing made outside a document reads what a document's does; a
// table set to null makes the reader report the records that need it. A layer made for a name the table
// lacks stays pending, owned by the drawing, until the first element lands on it. Plan coordinates (x east,
// y north), angles in degrees counter-clockwise from the x axis. Plan sheets derive from this class and
// override its three virtual operations.
//
// UI thread only; no locks.

#include "drawing/KxDrawDesc.h"
#include "drawing/KxHttpFetch.h"
#include "geometry/KxRect.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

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

// The public part comes last, so that the arc and frame functions close it.
class KxDrawBase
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
    void DeletePendingLayer();
    /// Background colour (RGB) of the application's layer table, for new text records.
    static std::uint32_t TableBackColor();
    /// Layer names equal under the layer table's key comparison (both null counts as equal).
    static bool IsSameLayerName(const KxLayer* a, const KxLayer* b);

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

    // ---- Element records (static) -------------------------------------------------------------------

    /// A zero-filled record of the type sized by the counts, or null when the allocator fails.
    /// Polyline/area: c1 = V, c2 = B, c3 = T; symbol c1 = T; text, image, web map c1 = L; slope c1 = V1,
    /// c2 = B1, c3 = V2, c4 = B2, c5 = H; other codes are sized like an area. The vertex count in nInfo
    /// is left to the caller (SetVertexCount).
    static tagDRAWDESC* AllocElement(unsigned type, std::int64_t c1, int c2 = 0, std::int64_t c3 = 0, int c4 = 0,
                                     std::int64_t c5 = 0);
    /// Byte size from the stored counts (texts from their present length).
    static std::uint64_t GetElementSize(const tagDRAWDESC* e);
    /// Resizes for the counts (as AllocElement): the same record when it is large enough, else a new one
    /// (the old block freed; the links are copied and the caller puts the new record in its place); null when
    /// the allocator fails, the old record then unchanged. Bulge triples and texts stay where they were.
    static tagDRAWDESC* ReAllocElement(tagDRAWDESC* e, std::int64_t c1, int c2 = 0, std::int64_t c3 = 0, int c4 = 0,
                                       std::int64_t c5 = 0);
    /// A record block of `bytes` bytes from the record pool, zero-filled with `zeroed`; null when memory is
    /// short. Every record and portable block is made here and freed by FreeElement, never by std::free.
    static tagDRAWDESC* AllocRecord(std::size_t bytes, bool zeroed = true);
    /// Frees one record block (its attachment is not released); null is ignored.
    static void FreeElement(tagDRAWDESC* e);
    /// An unlinked copy; with `withImage` an image or web-map copy gets its own attachment.
    static tagDRAWDESC* CopyElement(const tagDRAWDESC* e, int withImage);
    /// Copies of the list from `head` (each with its image), linked in the same order; null when a copy
    /// cannot be made (the partial copy is freed).
    static tagDRAWDESC* CopyElementList(const tagDRAWDESC* head);
    /// An unlinked closed copy of a polyline or area (one more vertex, equal to vertex 0, when open).
    static tagDRAWDESC* CopyAndClose(const tagDRAWDESC* e);
    /// 1 when both lists have the same length and every pair is equal by IsEqualElement.
    static int IsEqual(const tagDRAWDESC* a, const tagDRAWDESC* b, const int* modes, double tolerance);
    /// 1 when the records are equal; modes (may be null): [0] layer, [1] symbol, [2] line type (0 pointers,
    /// 1 names, other ignored), [3] image key (0 compared).
    static int IsEqualElement(const tagDRAWDESC* a, const tagDRAWDESC* b, const int* modes, double tolerance);
    /// Loads and registers the image of an image or web-map record; 1 attached or no image type, 0 failed.
    static int AddAttachment(tagDRAWDESC* e);
    /// Releases the image of an image or web-map record; the cache file of a web map that is not
    /// persistent is deleted when it lies in the map cache folder.
    static void DeleteAttachment(tagDRAWDESC* e);
    /// Frees every record from `head` along pNext; with `withImages` attachments are released first.
    static void DeleteDrawItems(tagDRAWDESC* head, int withImages);
    /// Address of d[0] into *data (may be null); the text or null.
    static char16_t* GetPointersOfElement(tagDRAWDESC* e, double** data);
    /// Slope: d[6] (border line 1), d[I2 + 1] (border line 2), d[IH + 1] (hatch lines).
    static void GetPointersOfLine1(tagDRAWDESC* e, double** data);
    static void GetPointersOfLine2(tagDRAWDESC* e, double** data);
    static void GetPointersOfSlope(tagDRAWDESC* e, double** data);
    /// Text slots of a polyline or area, 0 for other types.
    static std::int64_t GetTextLenOfLine(const tagDRAWDESC* e);
    /// 0 for null, else 1 with d[0], d[1] and (when z is given) d[2].
    static int GetElementCoords(const tagDRAWDESC* e, double* x, double* y, double* z);
    /// Cuts the password part from the text of a web-map record, keeping "file|request|user|" so that the
    /// password is read from the credential store again; for records that leave the process.
    static void RemoveWMSPassword(tagDRAWDESC* e);
    /// The folder of downloaded map files (with separator): the program's current folder.
    static QString GetWMSCacheFolder();

    // ---- Tables -------------------------------------------------------------------------------------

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

    // ---- Viewports ----------------------------------------------------------------------------------

    std::int64_t GetPeepholeCount() const { return static_cast<std::int64_t>(m_arrPeepholes.size()); }
    /// Throws kx::InvalidArgument for an index out of range.
    KxPeephole* GetPeephole(std::int64_t index) const;
    std::int64_t GetPeepholeIndex(const KxPeephole* peephole) const;
    /// The first viewport whose bounding box (frame coordinates) holds the point, or null.
    KxPeephole* GetPeephole(double x, double y) const;
    /// The first viewport in focus, or null.
    KxPeephole* GetActivePeephole() const;

    // ---- Scale numbers, pens and element codes ------------------------------------------------------

    /// "500" for 0.002 ("1 : 500" with prefix); one decimal when 1/ratio is not whole within 0.1; two
    /// decimals of 1/ratio for ratios above 1.
    static QString FormatScale(double ratio, int prefix);
    /// 1 for ratios of 1/30000 and above; below, asks whether the accuracy suffices (1 continue, 0 not).
    static int CheckScale(double ratio, int dxfHint, KxFeedback& feedback);
    /// The power of ten c with c < x <= 10c; 0 below 1e-12.
    static double GetScaleCoeff(double x);
    /// x rounded up (or to the nearer) of the steps 1, 2, 2.5, 5, 7.5, 10 times a power of ten.
    static double AdaptScaleNo(double x, int nearest);
    /// 1, or 1/e for the smallest e of 2, 2.5, 5, 10, 20, ... with (width/e)(height/e) <= area.
    static double FitScale(double width, double height, double area);
    /// A pen of the colour (COLORREF 0x00BBGGRR), Windows pen style (0 solid ... 5 null) and width: a solid
    /// style of width 1 or less gives a geometric pen with round caps and joins; 1 done, 0 without a pen.
    static int CreatePen(QPen* pen, std::uint32_t colour, int style, int width);
    /// Vertex count of a polyline or area; with withoutArcPoints the inner chord points of arcs not counted.
    static int GetVertexCount(const tagDRAWDESC* e, bool withoutArcPoints = false);
    /// Replaces the vertex count, keeps the code byte.
    static void SetVertexCount(tagDRAWDESC* e, int count);
    static int GetHZCode(const tagDRAWDESC* e);
    static int GetEPCode(const tagDRAWDESC* e);
    static void SetHZCode(tagDRAWDESC* e, int code);
    static void SetEPCode(tagDRAWDESC* e, int code);
    /// The code that the next completed polyline or area takes.
    void SetHZCode(int code) { m_nPendingCode = code + 1; }
    void SetEPCode(int code) { m_nPendingCode = code + 100; }
    int GetPendingCode() const { return m_nPendingCode; }
    /// Distinct layer priorities of the element and all following ones; ascending with sort.
    static void GetPriorities(const tagDRAWDESC* e, KxUIntArray* priorities, int sort);
    /// Trace of the elements from `first` to `last` (or the end).
    static void DumpItems(const tagDRAWDESC* first, const QString& name, const tagDRAWDESC* last);

    // Text metafile
    //
    // One record per line, fixed columns counted from 0; lower-case letters the current forms, upper-case
    // the old forms (still read, written on request). The writers are static and write one line each; a
    // value that does not fit its field fails the record (0) and is reported through the feedback.

    /// Writes the records of the list from `head`: state records where they change, then each element, in
    /// ascending layer priority; layer records only with a table; the end record with writeTail 1. 1 done, 0
    /// on the first failed write or a value that cannot be written (reported).
    static int SaveMetaFile(KxFile* file, tagDRAWDESC* head, KxLayers* layers, double symbolFactor, int newForms,
                            int writeTail, int shortImageNames, int keepWmsTemporary, KxFeedback& feedback);
    /// The start record of a sheet: size, the six frame parameters, number, type and name.
    static int WriteMetaStart(KxFile* file, double width, double height, const double params[6], int number,
                              unsigned type, const QString& name);
    static int WriteMetaTail(KxFile* file, int newForms);
    static int WriteMetaSourceFilename(KxFile* file, const QString& name);
    static int WriteMetaRemark(KxFile* file, const QString& layerName, int newForms);
    static int WriteMetaPen(KxFile* file, std::uint32_t pen, int newForms);
    /// Fails for a factor whose "%10.5f" form is wider than ten columns.
    static int WriteMetaLineStyle(KxFile* file, KxLineType* lineType, double factor, int newForms);
    static int WriteMetaFont(KxFile* file, int code, double widthFactor, double slant, int newForms);
    static int WriteMetaAlign(KxFile* file, int align, int newForms);
    static int WriteMetaPattern(KxFile* file, const tagDRAWDESC* area);
    /// Real vertices only (arc points are skipped); the text goes on the first vertex (new form).
    static int WriteMetaPolyLine(KxFile* file, const std::vector<tagPOLYVERTEX>& vertices, int newForms,
                                 const QString& text);
    static int WriteMetaSymbol(KxFile* file, double x, double y, double z, double size, double angle,
                               KxSymbol* symbol, const QString& text);
    static int WriteMetaText(KxFile* file, double x, double y, double z, double height, double angle,
                             const QString& text, int newForms);
    static int WriteMetaTextAttributes(KxFile* file, int background, int refLine, double refX, double refY,
                                       double refZ, double gap, double colour);
    /// The slope record and its two border lines as "p" blocks without texts.
    static int WriteMetaSlope(KxFile* file, const tagDRAWDESC* slope);
    /// The raster image record (width and height in pixels) and, for an opacity below 1, the opacity record.
    static int WriteMetaImage(KxFile* file, double x, double y, double pixelSize, double angle, double colour1,
                              double colour2, double width, double height, double opacity, const QString& fileName,
                              int fixed, int transparent);
    /// The web-map record: the cache file, "|" and the rest of the element text as given; then, for an
    /// opacity below 1, the opacity record.
    static int WriteMetaWMS(KxFile* file, double x, double y, double pixelSize, double angle, const QString& cacheFile,
                            const QString& rest, int axisXY, double opacity);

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
    /// the wait text 5202 while it loads; the wait text and the recolouring go to `feedback` (null: the
    /// program's default).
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

    // ---- Element geometry and hit testing -----------------------------------------------------------
    // Extents, corners and pick distances of single elements.
    //
    // Plan units throughout; element angles in degrees counter-clockwise (57.2957795 per radian). Pick
    // distances answer 1e20 for an element out of reach. Text boxes have six corners: 0 bottom-left and 1
    // bottom-right of the whole block of lines, 2 top-right and 3 top-left of the first line, 4 start and 5
    // end of the first line's base line. A view scale is in device units per plan unit.

    /// The box of a text from its data (d[0] of a text record): the cached outline when computed, else
    /// measured on the device context (view scale > 1e-6: device units / scale; else the heights' ratio),
    /// else with the drawing font, else estimated as 0.65 h per character. The number of lines (0 for an
    /// empty text; carriage returns not counted, a trailing line feed adds no line).
    static int GetCornersOfText(const double* data, int align, double xs[6], double ys[6],
                                const kxw::DC* dc = nullptr, KxDrawFont* font = nullptr, double viewScale = 0.0);
    /// The corners of a raster image (type 5): 0 the insertion point (upper left), 1 lower left, 2 lower
    /// right, 3 upper right, turned by the element angle. 0 (arrays untouched) for other types and when no
    /// image is loaded under the element's key.
    static int GetCornersOfImage(const tagDRAWDESC* e, double xs[4], double ys[4]);
    /// The box of an element by type; symbols of fixed size take the view scale. Other type codes and
    /// images without a loaded image leave the box untouched.
    static void GetMinMaxOfElement(const tagDRAWDESC* e, KxRect* box, double viewScale);
    /// The stored vertices (four slots each, arc points included).
    static void GetMinMaxOfLine(const double* data, std::int64_t count, KxRect* box);
    /// Text box corners 0 to 3 without device context and font.
    static void GetMinMaxOfText(const double* data, int align, KxRect* box);
    /// The symbol's own box times the size (-1: 8 / view scale, or 1 without a view scale), turned by the
    /// angle and moved to the insertion point.
    static void GetMinMaxOfSymbol(const double* data, const KxSymbol* symbol, KxRect* box, double viewScale);
    /// The image's pixel box times the pixel size, turned and moved; untouched for a null image.
    static void GetMinMaxOfImage(const double* data, const KxImage* image, KxRect* box, unsigned type);
    /// All points of both border lines and both ends of every hatch line of a slope.
    static void GetMinMaxOfSlope(const tagDRAWDESC* e, KxRect* box);
    /// Empties the box and widens it by every element's box (view scale 0); the cached extent stays.
    void GetBoundingBox(KxRect* box) const;
    /// A polyline or area of at least 3 vertices whose first and last vertex lie less than 1e-6 apart.
    static int IsClosedLine(const tagDRAWDESC* e);
    /// A closed polyline or area of 5 vertices with equal opposite sides, one height and a right angle.
    static int IsRectangle(const tagDRAWDESC* e);
    /// Crossing count over the straight edges, the closing edge included (at least 3 vertices); a test x
    /// level with a vertex is moved by 1e-5 first.
    static int PtInPolyline(const tagDRAWDESC* e, double x, double y);
    /// The same over the edges between consecutive entries only (more than 2): the list must repeat its
    /// first entry to be closed.
    static int PtInPolyline(const std::vector<tagPOLYVERTEX>& list, double x, double y);
    static int PtInPolyline(const std::vector<tagPOLYVERTEX>& list, const KxPoint& point);
    /// Distance to the segments between consecutive vertices (four slots each, no closing segment); 1e20
    /// below 2 vertices. `left` (may be null) gets 1 when the point lies left of the nearest segment.
    static double GetDistToLine(double x, double y, const double* data, std::int64_t count, int* left);
    /// Distance to a symbol; with `exact` 0 on its insertion point. A symbol of size -1 is 8 / view scale
    /// large.
    static double GetDistToSymbol(double x, double y, const tagDRAWDESC* e, double viewScale, int exact);
    /// 0 inside the text box (corners 0, 1, 2, 3), else the distance to its sides.
    static double GetDistToText(double x, double y, const tagDRAWDESC* e);
    /// Distance to an image or web-map image (near the edge inside: 0.99 tolerance); 1e20 when no image
    /// is loaded under its key or its pixel size is below 1e-6.
    static double GetDistToImage(double x, double y, const tagDRAWDESC* e, double tolerance);
    /// Distance to the border lines and hatch lines of a slope.
    static double GetDistToSlope(double x, double y, const tagDRAWDESC* e, double viewScale);
    /// Pick distance by type: lines and areas to their vertices' run, symbols, texts, images with the
    /// tolerance, slopes; 1e20 for other types.
    static double GetDistToElement(double x, double y, const tagDRAWDESC* e, double viewScale, double tolerance,
                                   int exact);
    /// Signed offset (positive to the right) of the point from a polyline or area, arcs by their circles;
    /// with `extend` an open line continues straight or tangentially beyond its ends. The vertex index
    /// (real vertices, may be null) of the nearer end of the chosen segment, or of the line's end nearer
    /// than the offset. 0 (offset untouched) when no segment qualifies.
    static int GetLineOffset(double x, double y, const tagDRAWDESC* e, double* offset, std::int64_t* index,
                             int extend);

    // ---- Element attributes and text decorations ----------------------------------------------------
    // What the record's info words and slots say about an element, and the lines that decorate texts.
    //
    // The factor, pattern and slot operations act only on the types whose record has the slot (others read
    // as 1, null or 0 and are left unchanged). Decorations are in plan units (x east, y north) from the text
    // box: the device context (its selected font measures the lines) or the drawing font, else the estimate
    // h x width factor x 0.65 per character; the frame lies 0.45 h outside the box.

    /// Line factor of a polyline or area; 1 for null and other types.
    static double GetLineFactor(const tagDRAWDESC* e);
    static void SetLineFactor(tagDRAWDESC* e, double factor);
    /// A slope's line factor (its first slot); 1 for null and other types.
    static double GetSlopeFactor(const tagDRAWDESC* e);
    /// Pattern of an area; null for other types.
    static KxPattern* GetAreaPattern(const tagDRAWDESC* e);
    /// Stores the pattern; outline below 0 keeps the outline flag, otherwise it becomes 1 for non-zero.
    static void SetAreaPattern(tagDRAWDESC* e, KxPattern* pattern, int outline);
    /// Pattern factor of an area; 1 for null and other types.
    static double GetPatternFactor(const tagDRAWDESC* e);
    static void SetPatternFactor(tagDRAWDESC* e, double factor);
    /// Outline flag, pattern, pattern factor and pattern angle, when both are areas.
    static void CopyPatternProperties(tagDRAWDESC* target, const tagDRAWDESC* source);
    /// Font number (font code mod 10) of a text; the decoration (code div 10: 0 none, 1 underline, 2 double
    /// underline, 3 frame, 4 circle) into *decoration when given.
    static unsigned GetFontOfText(const tagDRAWDESC* e, int* decoration);
    /// TRUE for a symbol whose text has a non-empty part before the first "|".
    static int IsNamedSymbol(const tagDRAWDESC* e);
    /// The part of a symbol's text before the first "|"; empty for other types or without text.
    static QString GetSymbolName(const tagDRAWDESC* e);
    /// The part between the first and the second "|"; empty when there is none.
    static QString GetSymbolCode(const tagDRAWDESC* e);
    /// Own colour (COLORREF 0x00BBGGRR) of the pen word when its own-colour bit is set, else the layer's
    /// colour (0 without layer).
    static std::uint32_t GetItemColor(const tagDRAWDESC* e);
    /// Rectangle alignment 0 .. 55 of the code byte (200 .. 255); 0 for other codes.
    static int GetRectAlign(const tagDRAWDESC* e);
    /// Code byte = alignment + 200 (vertex count kept); alignments outside 0 .. 55 are refused.
    static void SetRectAlign(tagDRAWDESC* e, int align);
    /// Bit 0 of the info word of an image (fixed) and a web-map image (persistent); the setters act on
    /// their own type only.
    static int IsImageFixed(const tagDRAWDESC* e);
    static void SetImageFixed(tagDRAWDESC* e, int fixed);
    /// Bit 1 of an image; 0 for web-map images.
    static int IsImageTransparent(const tagDRAWDESC* e);
    static void SetImageTransparent(tagDRAWDESC* e, int transparent);
    static int IsPersistentWMSImage(const tagDRAWDESC* e);
    static void SetWMSPersistent(tagDRAWDESC* e, int persistent);
    /// Bit 1 of a web-map image: axis order x/y.
    static int IsWMSAxisXY(const tagDRAWDESC* e);
    static void SetWMSAxisXY(tagDRAWDESC* e, int axisXY);
    /// The reference line of a text: from the frame corner or side midpoint (corners only: corner) nearest
    /// to the reference point, to the reference point, which moves to half the gap value from it when
    /// the gap covers more than 2 device units. FALSE when the text has no reference line (or is no text).
    static int GetTextRefLine(const tagDRAWDESC* e, double viewScale, double* textX, double* textY, double* refX,
                              double* refY, const kxw::DC* dc, KxDrawFont* font, bool cornersOnly);
    /// Circle around the text: its centre into *centre, the radius returned (0 for other types).
    static double GetTextCircleLine(const tagDRAWDESC* e, double viewScale, KxPoint* centre, const kxw::DC* dc,
                                    KxDrawFont* font);
    /// Appends the frame corners F0 .. F3 at the insertion height; FALSE for other types.
    static int GetTextFrameLine(const tagDRAWDESC* e, double viewScale, std::vector<KxPoint3D>& points,
                                const kxw::DC* dc, KxDrawFont* font);
    /// Appends the underline (kind 1: 2 points 0.15 h below the first base line; kind 2: 2 more 0.3 h
    /// below it) at the insertion height; FALSE for other types.
    static int GetTextUnderLine(const tagDRAWDESC* e, int kind, double viewScale, std::vector<KxPoint3D>& points,
                                const kxw::DC* dc, KxDrawFont* font);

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

    // ---- Element transforms -------------------------------------------------------------------------
    // Moving, rotating and scaling elements; gaps; portable copies of elements.
    //
    // Plan coordinates, angles in degrees counter-clockwise (the scaling axes in radians). Images fixed on
    // the sheet move, turn and scale only with moveFixedImage; web-map images never. Gap values are
    // diameters in plan units (0 none). The portable form is the record (web-map password cut, image key
    // 0) followed by blank-padded name fields of 256 UTF-16 characters: the layer, then the line type
    // (polyline, area), the pattern (area) or the symbol (symbol).

    /// Turns the element about (cx, cy); with turnOwnAngle symbols, texts and area patterns turn their
    /// angle as well (images always do).
    static void RotateBaseElement(tagDRAWDESC* e, double cx, double cy, double angle, int turnOwnAngle,
                                  int moveFixedImage);
    /// Adds (dx, dy, dz) to every point (images: x and y only; slopes through ShiftSlope). With
    /// keepTextReference a text's reference point moves only when it coincided with the insertion point
    /// (within 1e-5) and the alignment is not 10.
    static void ShiftElement(tagDRAWDESC* e, double dx, double dy, double dz, int moveFixedImage,
                             int keepTextReference);
    /// Adds (dx, dy, dz) to every point of both border lines and both ends of every hatch line.
    static void ShiftSlope(tagDRAWDESC* e, double dx, double dy, double dz);
    /// Scales the points about (0, 0) by the factor; sizes, heights and fixed images stay.
    static void ScaleElement(tagDRAWDESC* e, double factor);
    /// Scales the points about (cx, cy) by sx along (cos a, -sin a) and sy across it, heights by sz (not
    /// for images); with scaleSizes the size attributes follow sx. A polyline or area scaled unequally
    /// (|sx - sy| > 1e-6) loses its arcs: the arc points stay as plain vertices, its text moves up.
    static void ScaleElement(tagDRAWDESC* e, double sx, double sy, double sz, double cx, double cy, double axesAngle,
                             int moveFixedImage, int scaleSizes);
    /// Symbol size = |factor x size|.
    static void ScaleSymbol(tagDRAWDESC* e, double factor);
    /// Text height x |factor|, keeping the point of the alignment code `align` on the first line in place
    /// (a two-digit code 11 .. 33 other than the text's own; otherwise, or for a text aligned 10, the
    /// insertion point stays). The cached outline is cleared.
    static void ScaleText(tagDRAWDESC* e, int align, double factor);
    /// Pixel size x |factor|.
    static void ScaleImage(tagDRAWDESC* e, double factor, int moveFixedImage);
    /// Gap values and line factor of a polyline or area x |factor|.
    static void ScaleLine(tagDRAWDESC* e, double factor);
    /// Gap values and pattern factor of an area x |factor|; the line factor stays.
    static void ScaleArea(tagDRAWDESC* e, double factor);
    /// Renews the gaps of every polyline and text that has gaps, in list order, when the drawing has
    /// symbols; progress (may be null) in percent before each element, its cancel skips the rest.
    static void RegenGaps(KxDrawBase* drawing, KxFeedback* progress);
    /// A vertex of a polyline with a gap (every vertex with allVertices), or the reference point of a text
    /// with a gap, takes the size of the first symbol in x order closer than the drawing's x scale x 0.01;
    /// without such a symbol its gap stays.
    static void RegenGapsOfElement(tagDRAWDESC* e, KxDrawBase* drawing, int allVertices);
    /// Clears the gaps of a polyline or text (areas are left alone).
    static void RemoveGapsOfElement(tagDRAWDESC* e);
    /// 1 when a polyline or area has a vertex gap above 0 or a text a gap above 0.
    static int HasGaps(const tagDRAWDESC* e);
    /// Bytes of the portable form: the record + 1024 (polyline, symbol), + 1536 (area), + 512 (others).
    static std::uint64_t GetExpandSize(const tagDRAWDESC* e);
    /// A new portable block (the caller frees it) or null when it cannot be allocated.
    static tagDRAWDESC* ExpandItem(const tagDRAWDESC* e);
    /// A new unlinked element (the caller's) from a portable block, or null: the layer of the name from the
    /// application's table (created when missing), symbol, line type and pattern by name (null tables: the
    /// application's), an image loaded again (key -1 when it cannot be; the wait text through feedback).
    static tagDRAWDESC* ReduceItem(const tagDRAWDESC* block, KxSymbols* symbols, KxLineTypes* lineTypes,
                                   KxFeedback& feedback);

    // ---- Element rendering --------------------------------------------------------------------------
    // One element at a time on a device context: polylines with gaps and arrows, areas, slopes, symbols, texts.
    //
    // The view is {x0, y0, sx, sy, rotation in degrees}; device lengths are plan lengths x sx + 0.5
    // truncated. Polylines and areas draw into the line-type table's device context with its selected pen,
    // texts into the drawing font's; what the operations select they put back. Exact drawing gives line
    // types, gaps and patterns; without it lines are plain and areas show their border only. The origin is
    // the device position of the window's scroll origin; the clip region (may be null) is the caller's.
    // Flags: 0x01 allows direction arrows, 0x10 marks the pass over the selected elements.

    static void DrawPolyLine(const tagDRAWDESC* e, KxLineTypes* lineTypes, const double view[5], int exact,
                             const QPoint& origin, const QRegion* clip, int noArrows, unsigned flags);
    /// Draws vertices first .. first + count - 1 of `points` as one part between gaps; a gap (vertex index,
    /// device centre, device width; index -1 none) lying before the first or after the last vertex cuts
    /// the part where it leaves the gap's circle.
    static void DrawPolyPart(KxLineType* lineType, const QPoint* points, int first, int count, int startGap,
                             const QPointF& startCentre, int startWidth, int endGap, const QPointF& endCentre,
                             int endWidth, int exact, double factor, const QPoint& origin, const QRegion* clip);
    /// Filled triangles (the DC's brush) pointing along every segment twice as long as an arrow (12 points
    /// at the device's resolution); arcs get theirs at the arc's midpoint.
    static void DrawArrows(const tagDRAWDESC* e, kxw::DC* dc, const double view[5]);
    /// The pattern fills the area's region (odd-even rule) within the clip region, bounded by the time
    /// budget {start, limit in ms}; the border follows when the outline switch is 1 or without exact.
    static void DrawArea(const tagDRAWDESC* e, KxLineTypes* lineTypes, const double view[5], const QPoint& origin,
                         int exact, std::uint32_t fillColour, const QRegion* clip, std::int64_t* timeBudget,
                         int offScreen, int unused, unsigned flags);
    /// A slope: both border lines (with `flags`) when its border switch is exactly 1, then every hatch
    /// stroke as a two-point line of the slope's line type and factor, never with arrows.
    static void DrawSlope(const tagDRAWDESC* e, KxLineTypes* lineTypes, const double view[5], int exact,
                          const QPoint& origin, const QRegion* clip, int noArrows, unsigned flags);
    /// A negative size is 8 x |size| device units on screen and is not printed; without symbol the
    /// table's symbol "99". Drawn into `dc`, the device context of the symbol table.
    static void DrawSymbol(const tagDRAWDESC* e, KxSymbols* symbols, const double view[5], int exact,
                           const QPoint& origin, const QRegion* clip, kxw::DC* dc);
    /// Text lines 1.6 h apart, alignment 10 split at the last point of the first line, background,
    /// decoration and reference line; `pass` goes on to the recursive calls only.
    static void DrawTextW(const tagDRAWDESC* e, KxDrawFont* font, const double view[5], int pass,
                          std::uint32_t colour, bool cornersOnly);
    /// An image or web-map element through its image of the application's table (none: nothing drawn):
    /// colour gradient or original colours with exact drawing, opacity, the transparent flag of raster
    /// images only. A raster image without own colour takes its gradient from the layer colour to white
    /// and keeps it in its gradient fields.
    static void DrawImage(QPainter* painter, tagDRAWDESC* e, const double view[5], int exact, std::uint32_t colour,
                          std::uint32_t layerColour, int selected, const QPoint& origin, const QRegion* clip,
                          int wmsGradient);
    /// Start and end index (exclusive) of the n-th (1-based) line with characters, lines cut at CR and LF;
    /// FALSE when there are fewer.
    static int GetLineOfText(const QString& text, int range[2], int n);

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

    // Polyline vertices and arcs
    //
    // A bulge is tan(theta / 4) of an arc's central angle, positive counter-clockwise; a signed radius is
    // positive for a clockwise arc (negative bulge). Angles in degrees (57.2957795 per radian), lengths in
    // plan units. Vertex lists: drawing/KxPolyVertex.h. Indices outside a list raise kx::InvalidArgument.

    /// Appends the vertices of a polyline or area (other types give none); with realOnly no arc points.
    /// Arc points carry their arc's bulge and gap 0.
    static void GetVerticesOfPolyline(const tagDRAWDESC* e, KxPolyVertexArray& list, int realOnly);
    static void GetVerticesOfPolyline(const tagDRAWDESC* e, std::vector<tagPOLYVERTEX>& list, int realOnly);
    /// A new polyline (1) or area (4) of all entries, its arc table from the real entries' bulges (an arc
    /// still open at the end keeps last index 0), `textLength` empty text slots, on the first layer of the
    /// application's table with the layer's pen and line factor 1; null for other types, more entries than
    /// the record's 24-bit vertex count holds, or when the allocator fails.
    static tagDRAWDESC* CreateItemFromVertices(const KxPolyVertexArray& list, unsigned type, int textLength);
    static tagDRAWDESC* CreateItemFromVertices(const std::vector<tagPOLYVERTEX>& list, unsigned type,
                                               int textLength);
    /// The arc of the bulge from P1 to P2: signed radius, large-arc flag (sweep 180 degrees or more), centre
    /// (written when both pointers are given), arc length, start and end angle (counter-clockwise, start <=
    /// end; for a clockwise arc the start belongs to P2) and sweep in degrees; every output may be null. A
    /// bulge of exactly +-1 is a half circle: sweep 180, flag 1 for +1 and 0 for -1. Without an arc (bulge 0,
    /// chord below 1e-10): radius 0, flag 0, the chord's midpoint, the chord length, angles 0.
    static void BulgeToRadius(double x1, double y1, double x2, double y2, double bulge, double* radius,
                              unsigned* largeArc, double* centreX = nullptr, double* centreY = nullptr,
                              double* length = nullptr, double* startAngle = nullptr, double* endAngle = nullptr,
                              double* sweep = nullptr);
    /// The bulge of the arc of the signed radius from P1 to P2 (large-arc flag 0 or 1); 1, or 0 with bulge 0
    /// for a chord below 1e-10 or a radius shorter than half the chord by more than 3 tolerances (shorter by
    /// less gives a half circle; so does a height of the centre h with h^2 < 2 |R| tolerance).
    static int RadiusToBulge(double x1, double y1, double x2, double y2, double radius, unsigned largeArc,
                             double* bulge, double tolerance);
    /// Chord points of the arc from P1 to P2 (angular step sqrt(0.08 / R) radians, heights linear), count
    /// into *count: all x, then all y, then all z, from P1 to P2. Empty with count 0 for a bulge of 0, a chord
    /// below 1e-10 or a radius below 1e-5. The tolerance (plan units) enters only as a bound: no chord is shorter
    /// than a hundredth of it; an arc has at most 24576 segments.
    static std::vector<double> ApproxBulge(double x1, double y1, double z1, double x2, double y2, double z2,
                                           double bulge, int* count, double tolerance);
    /// Appends the real entries of `in`, each arc followed by fresh arc points (bulge 0, gap 0) towards the
    /// next real entry. An arc that cannot be approximated (no real entry after it, a chord below 1e-10, a
    /// radius below 1e-5) is appended as a straight segment (bulge 0). The tolerance bounds each arc as in
    /// ApproxBulge; the result has at most 500000 entries (the arcs share what the real entries leave), and a
    /// cut is noted in the error file.
    static void ApproxPolyline(const KxPolyVertexArray& in, KxPolyVertexArray& out, double tolerance);
    static void ApproxPolyline(const std::vector<tagPOLYVERTEX>& in, std::vector<tagPOLYVERTEX>& out,
                               double tolerance);
    /// A new element (the caller's) of the polyline or area with freshly computed arc points; it takes the
    /// layer, pen, line type, line factor, text and area slots of `e`. Null for other types or when the
    /// allocator fails; `e` is unchanged.
    static tagDRAWDESC* ApproxItem(const tagDRAWDESC* e, double tolerance);
    /// 1 when the list holds an arc point, or (strict 0) when no entry has a bulge.
    static int IsApproximated(const KxPolyVertexArray& list, int strict);
    static int IsApproximated(const std::vector<tagPOLYVERTEX>& list, int strict);
    /// Arc count of a polyline or area (0 for other types) / stores it.
    static std::int64_t GetBulgeCount(const tagDRAWDESC* e);
    static void SetBulgeCount(tagDRAWDESC* e, std::int64_t count);
    /// Slot of the first bulge triple, -1 without arcs or for other types.
    static std::int64_t GetBulgeIndex(const tagDRAWDESC* e);
    /// Arc counts of a slope's border lines packed as B2 x 10000 + B1 (0 for other types) / stores them.
    static std::int64_t GetBulgeSlope(const tagDRAWDESC* e);
    static void SetBulgeSlope(tagDRAWDESC* e, std::int64_t packed);
    /// Element form: the last real vertex at or before the stored index (its real index into *realIndex)
    /// and the first real vertex after it (or a copy of the first), both with arcPoint 0. 0 for other
    /// types, a null output or an index outside 0 .. vertex count - 1.
    static int SeekPolyVertices(const tagDRAWDESC* e, std::int64_t index, tagPOLYVERTEX* first,
                                tagPOLYVERTEX* second, std::int64_t* realIndex);
    /// List forms: first = the last real entry at or before the index (0 when there is none), with its
    /// stored and real index (outputs may be null); second = the first real entry after the index; 1 only
    /// when a second was found.
    static int SeekPolyVertices(const KxPolyVertexArray& list, std::int64_t index, tagPOLYVERTEX* first,
                                tagPOLYVERTEX* second, std::int64_t* storedIndex, std::int64_t* realIndex);
    static int SeekPolyVertices(const std::vector<tagPOLYVERTEX>& list, std::int64_t index, tagPOLYVERTEX* first,
                                tagPOLYVERTEX* second, std::int64_t* storedIndex, std::int64_t* realIndex);
    /// Stored index of the real vertex of that real index; -1 when none or for other types.
    static std::int64_t GetPolyRepresentIndex(const tagDRAWDESC* e, std::int64_t realIndex);
    /// Deletes every entry and empties the list.
    static void FreePolyVertices(KxPolyVertexArray& list);
    /// Lines of 10000 plan units that continue the line tangentially before its start and beyond its end;
    /// 0 for fewer than two entries. The value form needs real second and second-last entries.
    static int GetTangentialExtensions(const KxPolyVertexArray& list, KxLine* start, KxLine* end);
    static int GetTangentialExtensions(const std::vector<tagPOLYVERTEX>& list, KxLine* start, KxLine* end);
    /// Appends the running length (arcs by their length) at every real entry; an empty list gives 0.
    static void GetStationsOfVertices(const KxPolyVertexArray& list, KxDoubleArray* stations);
    static void GetStationsOfVertices(const std::vector<tagPOLYVERTEX>& list, std::vector<double>& stations);
    /// Direction (degrees counter-clockwise from the x axis) of the line at the station; 0 for a negative
    /// station, fewer than two entries or a station beyond the line.
    static int GetTangentDirection(const KxPolyVertexArray& list, double station, double* direction, int unused);
    /// Length from the real vertex `first` to the real vertex `last` (0 when first >= last).
    static double GetLineLength(const tagDRAWDESC* e, int first, int last);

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
    /// Device point of a plan point under the view {x0, y0, sx, sy, rotation in degrees}, each coordinate
    /// + 0.5 truncated toward zero (device y grows downwards).
    static void PlanToWorkspace(double x, double y, const double view[5], int* X, int* Y);
    static QPoint PlanToWorkspace(double x, double y, const double view[5]);
    static QPoint PlanToWorkspace(const KxPoint& point, const double view[5]);
    /// length x sx truncated toward zero.
    static int PlanToWorkspaceLength(double length, const double view[5]);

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

    // Viewports
    /// Reads the viewport block whose header is line `number`: a viewport that reads it is appended to the
    /// list; the number of the block's last line, or `number` when the block makes no viewport (its lines
    /// are then read as ordinary records).
    std::int64_t LoadPeephole(KxFile* file, std::int64_t number, const QString& header);

    // Element attributes, text decorations and measuring
    /// Frame corners F0 .. F3 (plan units) around the text box; false for other types.
    static bool GetTextFrameCorners(const tagDRAWDESC* e, double viewScale, const kxw::DC* dc, KxDrawFont* font,
                                    double frameX[4], double frameY[4], double cornerX[6], double cornerY[6]);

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

    // Element rendering
    static int GetAreaRegion(const tagDRAWDESC* e, const double view[5], const QPoint& origin, kxw::DC* dc,
                             QRegion* region);
    static void DrawTextUnder(const tagDRAWDESC* e, int kind, const double view[5], kxw::DC* dc, KxDrawFont* font);
    static void DrawTextFrame(const tagDRAWDESC* e, const double view[5], kxw::DC* dc, KxDrawFont* font);
    static void DrawTextCircle(const tagDRAWDESC* e, const double view[5], kxw::DC* dc, KxDrawFont* font);
    static void DrawTextBackground(const tagDRAWDESC* e, const double view[5], kxw::DC* dc, KxDrawFont* font);
    /// Draws the two halves and the point of a text aligned on its decimal point at index `point`.
    static void DrawTextDecimal(const tagDRAWDESC* e, int point, KxDrawFont* font, const double view[5], int pass,
                                std::uint32_t colour);
};
