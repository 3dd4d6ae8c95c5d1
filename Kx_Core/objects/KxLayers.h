#pragma once
// KxLayers: the layer table of the application (KxCoreServices::GetLayers), a data-set store keyed by
// layer name (letter case ignored) that owns its KxLayer objects:
//  - the collection: the layers of the layer files LAYER.DAT of scopes 1 (global, DAT), 2 (regional,
//    REG) and 3 (local, the project folder, named after the language code: LAYER.GER), and the
//    temporary layers (scope 4, memory only). Of the data sets of one name the visible one is normally
//    that of the highest scope; "the layer of a name" is the layer of that visible data set.
//  - the drawing layer table: the ordered layers that the current drawing uses (not owned; the index is
//    the layer number of the drawing and its metafile). Its entries normally are temporary layers, so
//    that changing them leaves the stored definitions alone.
//  - the sorted list: the drawing table in display order ("LAYER0" first, then by name).
//  - the view settings of plan and project views (section "Layers" of the user settings), read on first
//    use and written by SaveParams.
//
// A KxLayer object stays where it is for as long as the table lives: adding a layer of a name that the
// table holds already updates the existing object (SetProperties) and frees the one passed, so that
// drawing elements and object types never point to a freed layer.
//
// The dialogs that show, edit and pick layers come with the layer dialogs, not here; the new drawing layer is
// asked, and a layer edited, through decisions that the layer dialogs answer.
// Colours are COLORREF values (0x00BBGGRR). UI thread only.

#include "files/KxData.h"
#include "files/KxDataMark.h"
#include "files/KxPersistence.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class KxLayer;
class KxLineTypes;
class KxPersistence;
class QPainter;
namespace kxw
{
class Wnd;
}

class KxLayers : public KxData
{
public:
    /// Scopes of the collection.
    enum Scope : int
    {
        kGlobal = 1,
        kRegional = 2,
        kLocal = 3,
        kTemporary = 4,
    };

    /// With load set (the application's table): names the layer files, reads them and enters a
    /// temporary "LAYER0" as entry 0 of the drawing table. Without load (copies) nothing is read.
    /// `feedback` (not owned; null: the silent one) takes the table's questions, those of the load included.
    explicit KxLayers(int load, KxFeedback* feedback = nullptr);
    /// Tells the handlers that the table goes (while its layers still live), saves the layer files when layers
    /// were added to them (SaveData(1)), frees the layers and saves the view settings when they are loaded.
    ~KxLayers() override;

    /// Called with the layers of a table that go, before they are freed (all of them as the table goes):
    /// holders of layer pointers that outlive them (process-wide object types) forget them there.
    using GoneHandler = void (*)(const std::unordered_set<const KxLayer*>& layers);
    /// Registers the handler once (a second registration of the same handler is ignored).
    static void AddGoneHandler(GoneHandler handler);

    /// What the table holds at a moment: its data sets and the names of its drawing table.
    struct Mark
    {
        KxDataMark sets;
        QStringList tableNames;
        int modified = 0;
        int addedCount = 0;
    };
    Mark MarkLayers();
    /// Takes the table back to the mark: the layers entered since go, once the gone handlers were told of them,
    /// and the drawing table holds the layers of the mark's names again. For a process that runs many inputs one
    /// after the other, once nothing the input made (drawings, object types of its table) holds one of its layers.
    void ForgetLayersSince(const Mark& mark);

    /// A copy for editing: every data set with a copy of its layer and its visible flag, the drawing
    /// table rebuilt by names, not modified. The current view settings are saved first.
    std::unique_ptr<KxLayers> CopyLayers();

    // ---- Layers ---------------------------------------------------------------------------------

    /// collection 0: entries of the drawing table; otherwise the number of visible data sets.
    int GetLayerCount(int collection);
    /// collection 0: entry index of the drawing table (std::invalid_argument outside); otherwise the
    /// layer of the index-th visible data set in key order, null past the end.
    KxLayer* GetLayer(int index, int collection);
    /// The drawing-table entry of the name; else with exact the layer of that name (null when none);
    /// else the layer of that name or, failing that, the one with the nearest name hash among the
    /// layers that are "LAYER0" or not in the drawing table (null when there is none).
    KxLayer* GetLayer(const QString& name, int exact);
    /// The layer of the name as GetLayer(name, 1) finds it; when there is none, a new plain layer of the name added
    /// to the highest readable scope (AddLayer) and then the layer of the name as GetLayer(name, 1) finds it.
    KxLayer* GetOrAddLayer(const QString& name);
    /// Name of drawing-table entry index (std::invalid_argument outside).
    QString GetLayerName(int index);
    /// Position of the name (MakeDxfName, key rule) in the drawing table, or -1. With create a
    /// missing name enters CreateBestLayer(name) into the drawing table.
    int GetLayerIndex(const QString& name, int create);
    /// Position of that object in the drawing table, or -1.
    int GetLayerIndex(const KxLayer* layer) const;
    /// Position of the standard layer of the kind (2 "UNSICHTBAR", 4 "HINTERGRUND"), copied into the
    /// drawing table when missing; -1 when the collection lacks it.
    int GetLayerIndex(unsigned kind);
    /// Adds a layer; the table takes ownership in every case. Scope below 0: a temporary layer appended
    /// to the drawing table, the result is its index. Scope 4: a temporary layer, -1. Scopes 0 to 3: a
    /// data set of that file scope, -1.
    /// When a temporary layer of the name exists, that object stays: it takes the new properties
    /// (SetProperties) when they differ, and `layer` is freed; so is a layer that a file scope refuses
    /// (the name exists there). Read the layer in the table through the index (GetLayer(index, 0)).
    int AddLayer(std::unique_ptr<KxLayer> layer, int scope);
    /// Adds a drawing layer from a LAYER.DAT record; -1 when its name is in the drawing table already.
    int AddLayer(const QString& record);
    /// A copy of the layer of that name (key rule), else a new kind-0 layer of that name.
    std::unique_ptr<KxLayer> CreateBestLayer(const QString& name);
    /// The layer of the name (MakeDxfName), else of the name sharing the longest start; null for an
    /// empty name or when none shares a first character.
    KxLayer* SeekBestLayer(const QString& name);
    /// Lets the user define a new drawing layer (KxNewLayerDecision), the row of `base` (may be null) shown first;
    /// the layer with the chosen name and properties, not added to the table; null when nobody confirmed.
    std::unique_ptr<KxLayer> CreateNewTempLayer(const KxLayer* base, KxFeedback& feedback);
    /// Lets the user edit the layer's properties (KxEditLayerDecision; `kind`: its scope, 4 temporary); 1 when
    /// confirmed, and then the layer holds the new values.
    int EditLayer(KxLayer* layer, int kind, KxFeedback& feedback);
    /// Lets the user manage the layers of `edited` (KxLayerTableDecision; normally a copy made by CopyLayers, which
    /// the caller installs when the result is 1), `current` shown first. `counts` (may be null) holds one use count
    /// per drawing layer of this table (GetLayerCount(0) of them). `name` receives the layer of the current row.
    int ShowTable(KxLayers* edited, KxLayer* current, QString& name, int confirm, const std::int64_t* counts,
                  KxFeedback& feedback);
    /// *name becomes the name of GetLayer(*name, 0) (unchanged when there is none); with `ask` the user then picks a
    /// layer of the file scopes (KxLayerSelectDecision, single mode), and a confirmed choice gives *name.
    void UpdateLayer(QString* name, int ask, KxFeedback& feedback);
    /// Asks for the name and scope of a new layer ("Neuer Layer", the name passing MakeDxfName; KxData::
    /// QueryNewDataSet, so it is defined with the layer dialogs); the data set, of the layer's name, holds a new
    /// kind-0 layer. The caller adds it (the table then owns the layer) or frees the layer; null when cancelled.
    std::unique_ptr<KxDataSet> CreateNewLayer(const QString& name, kxw::Wnd* parent = nullptr);
    /// Lets the user choose layers that are not drawing layers (KxLayerSelectDecision, several mode); unless
    /// cancelled, copies of the chosen layers are appended to `layers`. The copy when exactly one was chosen, else
    /// null.
    KxLayer* CreateNewLayers(std::vector<std::unique_ptr<KxLayer>>& layers, KxFeedback& feedback);
    /// 1 when some visible layer of the collection is not in the drawing table.
    int HasPermanentLayers();
    /// 1 when a data set of the layer's name lies in a file scope (1 to 3).
    int IsLayerInFile(const KxLayer* layer);

    // ---- Drawing table and sorted list ----------------------------------------------------------

    /// Appends the names of the drawing table in order; their number.
    int GetTempNames(QStringList& names) const;
    /// Rebuilds the drawing table from names: each name's layer, copied into the temporary scope when
    /// it is not temporary; names without a layer are skipped. The number of names found.
    int SetTempNames(const QStringList& names);
    /// Empties the drawing table and appends the collection's "LAYER0".
    void RemoveTempLayers();
    /// Builds the sorted list when it is invalid: the drawing table with an entry named exactly
    /// "LAYER0" first, the rest by name (key rule); position 0 is never moved. 0 when it was valid, 1.
    int SortLayers(KxLayer* unused = nullptr);
    /// Entry index of the sorted list (sorted when needed); std::invalid_argument outside.
    KxLayer* GetSortLayer(int index);
    void Invalidate() { m_sortValid = 0; }
    /// Empties the drawing table and runs KxData::MakeVisibilityPersistent; with keepTable the table
    /// is rebuilt from its former names. KxData's result (-3 cancelled).
    int MakeVisibilityPersistent(int keepTable);
    /// Binds every layer's line type again by its name in the given line-type table.
    void UpdateLineTypePointers(KxLineTypes* lineTypes);

    // ---- Files and flags ------------------------------------------------------------------------

    using KxData::SaveData;
    /// With onlyIfAdded and no layer added to a file scope since the last save: 1 without writing;
    /// else KxData::SaveData. The added count becomes 0.
    int SaveData(int onlyIfAdded);
    /// The added count becomes 0.
    void Reset() { m_addedCount = 0; }
    /// When the view settings are loaded: writes section "Layers" and marks them unloaded.
    void SaveParams();
    void SetGlobalLock(int locked) { m_globalLock = locked; }
    int IsGlobalLocked() const { return m_globalLock; }
    /// 1 when the global lock is set, else the layer's locked field.
    int IsLayerLocked(const KxLayer* layer) const;
    /// Set by every addition; cleared only here.
    int GetDirtyFlag() const { return m_dirty; }
    void SetDirtyFlag(int dirty) { m_dirty = dirty; }

    // ---- View settings by the active frame type (1 project view, 2 plan) -------------------------

    std::uint32_t GetBkColor();
    void SetBkColor(std::uint32_t color);
    std::uint32_t GetSelColor();
    /// The argument is ignored.
    std::uint32_t GetSelColor(std::uint32_t) { return GetSelColor(); }
    void SetSelColor(std::uint32_t color);
    std::uint32_t GetPrevColor();
    void SetPrevColor(std::uint32_t color);
    unsigned GetViewLineDirection();
    void SetViewLineDirection(unsigned view);
    int GetViewHyperlink();
    void SetViewHyperlink(int view);
    std::uint32_t GetActiveColor();
    /// The active colour, or when it equals colour the active colour with its blue byte cleared (blue of
    /// colour 0x80 or more) or set to 0xFF.
    std::uint32_t GetActiveColor(std::uint32_t color);
    void SetActiveColor(std::uint32_t color);
    std::uint32_t GetSnapColor();
    void SetSnapColor(std::uint32_t color);
    std::uint32_t GetUcsColor();
    void SetUcsColor(std::uint32_t color);
    std::uint32_t GetAreaColor();
    void SetAreaColor(std::uint32_t color);
    int GetViewLayerVisible();
    void SetViewLayerVisible(int view);
    /// A colour that stands out against the background of the active frame (the stored background,
    /// without loading the view settings).
    std::uint32_t GetContrast(std::uint32_t color) const;

    // ---- Drawing --------------------------------------------------------------------------------

    /// Draws a sample of the layer of that name into rect: its line and as much of its name as fits.
    void UpdatePreview(QPainter* painter, const QRect& rect, std::uint32_t background, const QString& name);
    /// Draws the hyperlink mark (size pixels) beside an element of extent `extent` (plan units) in
    /// direction `angle` (radians) from (x, y); view = {x0, y0, pixels per plan unit, ..., rotation};
    /// centre receives the mark's centre in plan units.
    static void DrawHyperlinkSymbol(QPainter* painter, double x, double y, int size, double extent, double angle,
                                    const double* view, double* centre);

    // ---- Data-set operations --------------------------------------------------------------------

    void DeleteData(void* data) override;
    void* CopyData(const void* data) const override;
    int CompareData(const void* a, const void* b) const override;
    int LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line) override;
    void SaveDataSet(KxFile& file, const KxDataSet* set) override;
    void SaveComment(KxFile& file, int scope) override;

private:
    struct ViewSettings
    {
        std::uint32_t bkColorPlan = 0xFFFFFF;
        std::uint32_t selColorPlan = 0x0000FF;
        std::uint32_t snapColorPlan = 0x0000FF;
        std::uint32_t prevColorPlan = 0xFF0000;
        std::uint32_t coorColorPlan = 0x0000C8;
        std::uint32_t sheetAreaColor = 0xFF0000;
        unsigned viewLinDirPlan = 0;
        int viewHyperPlan = 0;
        std::uint32_t bkColorPrj = 0xFFFFFF;
        std::uint32_t selColorPrj = 0x0000C8;
        std::uint32_t activeColorPrj = 0x0000FF;
        std::uint32_t prevColorPrj = 0xFF0000;
        int viewLayerVisible = 0;
        unsigned viewLinDirPrj = 0;
        int viewHyperPrj = 0;
    };

    /// Loads the view settings when they are not loaded.
    ViewSettings& Params();
    static int ActiveFrameType();
    KxLayer* LayerOf(const KxDataSet* set) const;
    /// The layers of the visible data sets in key order.
    std::vector<KxLayer*> VisibleLayers();
    /// Whether every data set's key is its layer's name (checked again after any layer was renamed).
    bool KeysFollowNames();
    /// The visible layer of the name (key rule), null when there is none; as the walk over the visible layers
    /// finds it while the keys follow the names.
    KxLayer* VisibleLayerOfKey(const QString& name);
    /// The first visible layer of the name (key rule) among the data sets.
    KxLayer* VisibleLayerAmong(const std::vector<KxDataSet*>& sets, const QString& name) const;
    /// GetOrAddLayer by looking the name up before and after the addition.
    KxLayer* AddLayerAndLookUp(const QString& name);
    /// AddLayer of a layer whose name has no data set, into scope 0 to 4, at the place of the map where the name's
    /// lookup ended (GetDataSetsOfKey).
    void AddLayerOfNewName(std::unique_ptr<KxLayer> layer, int scope, KxDataMap::iterator place);
    /// What every addition marks: the modified flag (kept as it was for a temporary layer), the added count of the
    /// file scopes, the dirty flag and the sorted list.
    void NoteLayerAdded(bool temporary, int wasModified);
    int FindInTable(const QString& name) const;
    void RebuildTable(const QStringList& names);
    /// Every change of the drawing table goes through these two, which keep its name index in step.
    void AppendToTable(KxLayer* layer);
    void ClearTable();
    void IndexTableNames() const;

    std::vector<KxLayer*> m_table;
    /// KeysFollowNames: its answer and the rename count it was found at.
    std::uint64_t m_keysCheckedAt = ~std::uint64_t(0);
    bool m_keysFollowNames = false;
    /// The drawing table's positions by a hash of the names' upper-cased characters: names equal by the key rule
    /// have the same length and upper-cased characters, so the entries of a name lie under one hash. Built again
    /// when any layer was renamed since (KxLayer::GetRenameCount).
    mutable std::unordered_multimap<std::size_t, int> m_tableByName;
    mutable std::uint64_t m_indexedRenames = 0;
    std::vector<KxLayer*> m_sorted;
    int m_sortValid = 0;
    int m_globalLock = 0;
    int m_dirty = 0;
    int m_addedCount = 0;
    ViewSettings m_params;
    int m_paramsLoaded = 0;
    /// The settings that hold the view settings' registrations while they are loaded.
    KxPersistence* m_paramsPersist = nullptr;
    /// Bound while those settings live: an application's settings may go before the table (the default core
    /// services' table lives to the end of the process), and then there is nothing to write the values into.
    KxPersistBinding m_paramsBinding;
};
