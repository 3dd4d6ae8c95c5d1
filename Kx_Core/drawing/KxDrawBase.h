#pragma once
// KxDrawBase: the in-memory vector drawing - an ordered, doubly linked list of element records
// (tagDRAWDESC, KxDrawDesc.h) with the tables the records point at (layers, symbols, line types, fonts;
// none owned), the layer handling of a drawing (current, pending and temporary layers), and the static
// record functions that allocate, size, resize, copy, compare and free single records.
//
// Records are blocks of the C allocator; the list owns them. The layer table is the application's by
// default (KxCoreServices); a layer made for a name the table lacks stays pending, owned by the drawing,
// until the first element lands on it. Plan coordinates (x east, y north), angles in degrees
// counter-clockwise from the x axis. Plan sheets derive from this class and override its three virtual
// operations.
//
// UI thread only; no locks.

#include "drawing/KxDrawDesc.h"

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class KxDrawFont;
class KxFeedback;
class KxIntArray;
class KxLayer;
class KxLayers;
class KxLineTypes;
class KxPeephole;
class KxStringArray;
class KxSymbols;
class KxUIntArray;
class QPen;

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
    KxSymbols* m_pSymbols = nullptr;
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
    KxSymbols* GetSymbols() const { return m_pSymbols; }
    void SetSymbols(KxSymbols* symbols) { m_pSymbols = symbols; }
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

    // Polyline vertices and arcs

    // Coordinate frames
};
