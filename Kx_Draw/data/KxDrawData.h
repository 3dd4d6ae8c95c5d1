#pragma once
// KxDrawData: the interactive settings of drawing windows - the current item of the layer box (the sorted layers
// of the layer table plus the extra item "Verschiedene Layer"), the modes of selection, object choice and
// snapping, the coordinate display, exact drawing on screen and on paper, the print options and the layers that
// hold background scenes. A drawing document owns one and shares it with its views and sheets (not owned there);
// every drawing control owns its own.
//
// Persistence: section "DrawData" (scope 2) is read on the first call of a loading getter and written when the
// object is destroyed, only when it was read. The print options come from the print settings' section
// "PrintViewSettings" (scope 1; keys absent there keep their values) and are read again before every print.
//
// Choosing from a list (a scene layer) is the user's: whoever has a user interface installs a chooser that shows
// the list; without one a choice among several is cancelled.
//
// UI thread only.

#include "utilities/KxFeedback.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class KxCoreServices;
class KxFeedback;
class KxLayer;
class KxLayers;
struct tagDRAWDESC;

class KxDrawData
{
public:
    /// Shows the items under the title with one preselected; the chosen index, or -1 when cancelled.
    using ListChooser = std::function<int(const QString& title, const QStringList& items, int preselected)>;

    static constexpr const char16_t* kSection = u"DrawData";
    static constexpr const char16_t* kPrintSection = u"PrintViewSettings";
    static constexpr std::uint32_t kExtraColor = 0x808080;
    static constexpr unsigned kAllSnapKinds = 252;

    /// services: the program's services the drawing is made with - their layer table (when `layers` is null, taken
    /// when it is first needed) and the settings chain of their program; layers: the layer table of the items.
    explicit KxDrawData(KxCoreServices& services, KxLayers* layers = nullptr);
    /// Writes the section "DrawData" when it was read.
    virtual ~KxDrawData();
    KxDrawData(const KxDrawData&) = delete;
    KxDrawData& operator=(const KxDrawData&) = delete;
    /// The program's services the drawing was made with; the sheets that share these settings are handed them.
    KxCoreServices& Services() const { return m_services; }

    // ---- Layer-box items: the sorted layers 0 .. n-1, the extra item n; -1 is the current item ----------------

    int GetItemCount();
    /// The layer of the item, null for the extra item and outside the items.
    KxLayer* GetItemLayer(int item);
    QString GetItemText(int item);
    int GetItemVisible(int item);
    /// Sets the layer's visibility and returns the layer; the extra item becomes visible whatever is asked.
    KxLayer* SetItemVisible(int visible, int item);
    std::uint32_t GetItemColor(int item);
    /// Sets the layer's colour; the extra item's colour goes back to 0x808080 whatever is asked.
    void SetItemColor(std::uint32_t color, int item);
    /// The item of the first sorted layer of that name (key comparison of the table); 0 when there is none.
    int GetItemIndex(const QString& name);
    /// The item of the layer, -1 when it is not in the sorted order.
    int GetItemOfLayer(const KxLayer* layer);
    /// The item of the layer at that index of the drawing table, -1 when there is none.
    int GetItemOfLayerIndex(int index);
    int GetCurrentItem() const { return m_nCurItem; }
    /// Makes the item current; with warn a layer switched off is reported first (one button), unless the item
    /// is current already.
    void SetCurrentItem(int item, int warn, KxFeedback& feedback);
    void SelectFirstItem(KxFeedback& feedback);
    /// Re-sorts the layer table (invalidated first when asked); the current item follows its layer, the extra
    /// item becomes current when the layer has gone. 1.
    int SortItems(int invalidate);
    /// Takes the application's layer table again.
    void UpdateLayerTable();
    /// Lets the user define a new drawing layer, `base` (may be null) shown first (KxLayers::CreateNewTempLayer),
    /// and appends it to the drawing layers; then with makeCurrent the new layer's item becomes current (with the
    /// warning of a layer switched off), else the item of the layer current before, else the extra item. 0 and
    /// nothing changed when nobody confirmed the new layer.
    int AddTempLayer(int makeCurrent, KxLayer* base, KxFeedback& feedback);

    // ---- Modes and flags ----------------------------------------------------------------------------------------

    /// Selections add elements (1) or remove them (0).
    int GetSelectMode() const { return m_bSelect; }
    void SetSelectMode(int mode) { m_bSelect = mode; }
    int GetObjectChoice() const { return m_bObjectChoice; }
    void SetObjectChoice(int on) { m_bObjectChoice = on; }
    int IsObjectChoiceLocked() const { return m_bObjectChoiceLock; }
    void LockObjectChoice(int lock) { m_bObjectChoiceLock = lock; }
    int GetSnapMode() const { return m_bSnap; }
    void SetSnapMode(int mode) { m_bSnap = mode; }
    int IsSnapLocked() const { return m_bSnapLock; }
    void LockSnap(int lock) { m_bSnapLock = lock; }
    /// Snap kinds: 4 symbol, 8 vertex, 16 middle, 32 centre, 64 perpendicular foot, 128 intersection.
    unsigned GetSnapType() const { return m_nSnapType; }
    void SetSnapType(unsigned flags) { m_nSnapType = flags; }
    /// Coordinates shown in plan centimetres.
    int GetPlanCoor() const { return m_bPlanCoor; }
    void SetPlanCoor(int on) { m_bPlanCoor = on; }
    int GetCoorSymbol() const { return m_bCoorSymbol; }
    void SetCoorSymbol(int on) { m_bCoorSymbol = on; }
    int GetSheetArea() const { return m_bSheetArea; }
    void SetSheetArea(int on) { m_bSheetArea = on; }
    int GetContrastColor() const { return m_bContrastColor; }
    void SetContrastColor(int on) { m_bContrastColor = on; }
    /// Loads.
    int GetLayerDirect();
    void SetLayerDirect(int on) { m_bLayerDirect = on; }
    int IsOverviewFrozen() const { return m_bOverviewFrozen; }
    void SetOverviewFrozen(int frozen) { m_bOverviewFrozen = frozen; }

    // ---- Exact drawing and print options ------------------------------------------------------------------------

    /// Loads; the paper flag when printing, else the screen flag.
    int GetExact(int printing);
    void SetExact(int value, int printing);
    /// Load when printing; 0 on the screen whatever the print options say.
    int GetBlackOnly(int printing);
    int GetLineWeightMode(int printing);
    int GetLineEndMode(int printing);
    /// The print options as the print settings hold them (the print settings dialog sets them too).
    void SetBlackOnly(int on) { m_bBlackOnly = on; }
    void SetLineWeightMode(int mode) { m_nLineWeight = mode ? 1 : 0; }
    void SetLineEndMode(int mode) { m_nLineEnd = mode; }
    /// Reads BLACKONLY, DRAWEXACT, LINEWEIGHT (non-zero is 1) and LINEEND of section "PrintViewSettings".
    void LoadPrintSettings();
    /// The user edits the view options (colours, axes, sheet border, contrast, line direction, hyperlink symbols)
    /// or the snapping (KxDrawSettingsDecision); 1 when confirmed.
    int EditViewSettings(KxFeedback& feedback);
    int EditSnapSettings(KxFeedback& feedback);

    // ---- Colours ------------------------------------------------------------------------------------------------

    std::uint32_t GetSnapColor();
    std::uint32_t GetPrevColor();
    int IsPreviewShown() const { return 1; }

    // ---- Background scenes --------------------------------------------------------------------------------------

    /// The layer a background scene is loaded onto: the background layer when the table lacks it, else the
    /// user's choice among the background layers and a new numbered one; null when cancelled.
    KxLayer* GetSceneLayer();
    /// Appends a scene layer (not owned); a layer listed already is not added again.
    void AddSceneLayer(KxLayer* layer);
    const std::vector<KxLayer*>& GetSceneLayers() const { return m_arrSceneLayers; }
    int IsSceneLayer(const KxLayer* layer) const;
    int IsSceneElement(const tagDRAWDESC* element) const;
    /// The only scene layer directly; with several the user's choice (current preselected when it is one of
    /// them, else the first); null without scene layers or when cancelled.
    KxLayer* ChooseSceneLayer(KxLayer* current) const;
    void SetListChooser(ListChooser chooser) { m_listChooser = std::move(chooser); }

    // ---- Tasks and persistence ----------------------------------------------------------------------------------

    /// Forward to the main frame's task bar (nothing without a main frame).
    void StartTask(unsigned commandId);
    void CloseTask(unsigned commandId);
    /// Reads section "DrawData" and the print options once.
    void LoadSettings();
    /// Writes section "DrawData" when it was read; 1 written or nothing to write.
    int SaveSettings(KxFeedback& feedback);
    int IsLoaded() const { return m_bLoaded; }

private:
    KxLayers* Layers();
    int LayerCount();
    int ResolveItem(int item) const { return item == -1 ? m_nCurItem : item; }
    int Choose(const QString& title, const QStringList& items, int preselected) const;

    int m_bSelect = 1;
    int m_bObjectChoice = 0;
    int m_bObjectChoiceLock = 0;
    int m_bSnap = 0;
    int m_bSnapLock = 0;
    unsigned m_nSnapType = kAllSnapKinds;
    int m_bPlanCoor = 0;
    int m_bCoorSymbol = 0;
    int m_bSheetArea = 0;
    int m_bContrastColor = 1;
    KxCoreServices& m_services;
    KxLayers* m_pLayers = nullptr; ///< not owned
    std::vector<KxLayer*> m_arrSceneLayers;
    int m_bLayerDirect = 0;
    int m_nCurItem = 0;
    /// The layer of the current item when it was made current (compared only): the table sorts itself again
    /// whenever a layer is added, so the item index alone loses its layer.
    KxLayer* m_pCurLayer = nullptr;
    int m_bCurLayerKnown = 0; ///< 0 until an item was made current: the initial item 0 has not been looked at
    int m_bExtraVisible = 1;
    std::uint32_t m_crExtraColor = kExtraColor;
    int m_bExact = 1;
    int m_bDrawExact = 1;
    int m_bBlackOnly = 0;
    int m_nLineWeight = 1;
    int m_nLineEnd = 0;
    int m_bLoaded = 0;
    int m_bOverviewFrozen = 0;
    ListChooser m_listChooser;
};
