#pragma once
// KxCoorDisplay: the view state and display settings of the project database: the item kinds' sizes (signed size
// factors, negative: hidden), shown flags and colours, the attribute display, the zoom state of the main view, the
// layer visibility and the project's extent for drawing. Positions in metres, text and symbol sizes in mm.
// It works on the view state of the project's store and reads the view lock and the active item of the selection,
// the store's points, presentation table, reference system, back scenes and the application's services; what it
// needs of the rest of the database (the line count, the computing parts, clearing the activation, the geodetic
// part) it is handed.

#include "api/KxCoorFacade.h"
#include "coorbase/KxProjectViewState.h"

#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxCoreServices;
class KxDatum;
class KxDrawSheet;
class KxGeo;
class KxObjectTypePro;
class KxPointArray;
class KxRect;

class KxCoorDisplay
{
public:
    /// Number of item kinds of a project view.
    static constexpr int kItemKinds = 22;

    /// What the display asks of the rest of the database.
    struct Calls
    {
        /// The polylines of the line table.
        std::function<std::int64_t()> lineCount;
        /// Clears the active item (when its kind is hidden).
        std::function<void()> clearActivated;
        /// The computing part of the kind, or null.
        std::function<KxCoorFacade*(KxCoorFacadeKind)> facade;
        /// The geodetic part when there is one, else null (none is made).
        std::function<KxGeo*()> existingGeo;
    };
    /// The members of the project's store the display reads besides its view state.
    struct Reads
    {
        const int& viewLocked;
        /// The active item and its kind (KxCoorSelection::ActiveKind).
        const std::int64_t& active;
        const int& activeKind;
        const std::unique_ptr<KxPointArray>& points;
        const std::vector<KxObjectTypePro*>& objTypes;
        const std::unique_ptr<KxDatum>& datum;
        const std::vector<std::unique_ptr<KxDrawSheet>>& backScenes;
        KxCoreServices* const& app;
    };

    KxCoorDisplay(KxProjectViewState& view, Reads reads, Calls calls);
    KxCoorDisplay(const KxCoorDisplay&) = delete;
    KxCoorDisplay& operator=(const KxCoorDisplay&) = delete;

    int GetInitZoom(double zoom[4], QPoint* scroll) const;
    void SetZoomState(const double zoom[4], const QPoint& scroll, int set);
    int IsFixedOverview() const { return m_view.m_bFixedOverview; }
    void FixOverview(int fixed) { m_view.m_bFixedOverview = fixed; }
    void GetAttrParameters(std::vector<bool>& show, int* form, int* closeGaps);
    void SetAttrParameters(const std::vector<bool>& show, int form, int closeGaps);
    void SetTaskDialog(unsigned commandId) { m_view.m_nTaskDialog = commandId; }
    unsigned GetTaskDialog() const { return m_view.m_nTaskDialog; }
    /// 0 while the view is locked or when the project has neither points nor alignments nor 3D objects.
    int HasToDraw();
    /// The extent of the parts (mask: 1 points, 2 alignments, 4 profiles, 8 geodetic data, 0x10 3D objects,
    /// 0x20 back scenes; 0 all); (-1, -1, 1, 1) and 0 when all are empty. inflate: enlarged on every side by
    /// max(2, 0.05 x diagonal + 1) metres.
    int GetMinMaxBox(KxRect* rect, int inflate, int recompute, unsigned parts);
    double GetAveSymbolSize() const { return 2.0; }
    /// The height range of the points; 0 without a point store.
    int GetMinMaxHeight(double* minimum, double* maximum);
    /// Whether the project has items of the kind (0 to 21).
    int CanViewItem(unsigned kind) const;
    void SetSizeOfItem(unsigned kind, double size);
    /// The largest name and elevation heights (mm) of the presentation table; -1 each when it is empty.
    void GetMaxTextSizes(double* nameHeight, double* heightHeight) const;
    /// The colour of kinds 12 to 15 and 18 to 20 (loaded from the settings "CoorBaseColors" on first use) and
    /// the application's preview colour for 21.
    std::uint32_t GetColor(unsigned kind);
    /// Stores the colour of kinds 14, 15, 18, 19 and 21: 1, or 0 when it was the same. Other kinds: 1, unchanged.
    int SetColor(unsigned kind, std::uint32_t color);
    int GetShowLL() const { return m_view.m_bShowLL; }
    void SetShowLL(int show) { m_view.m_bShowLL = show; }
    int GetTransparent() const { return m_view.m_bTransparent; }
    void SetTransparent(int transparent) { m_view.m_bTransparent = transparent; }
    /// The background colour of the application's layer table, and a colour that stands out against it.
    std::uint32_t GetBackground() const;
    std::uint32_t GetContrast(std::uint32_t color) const;
    void SetViewLayerVisible(int visible);
    int GetViewLayerVisible() const;
    int GetExact() const { return m_view.m_bExact; }
    void SetExact(int exact) { m_view.m_bExact = exact; }
    int GetElementsSel() const { return m_view.m_bElementsSel; }
    void SetElementsSel(int selected) { m_view.m_bElementsSel = selected; }

    /// The view string of the project file ("VIEW="): 45 parts of sizes, shown flags and colours.
    QString GetViewParameters();
    /// Applies a view string: sizes are clamped, the colours come from the project from now on.
    void SetViewParameters(const QString& view);

    /// Whether the item kind is shown; shows or hides it (a hidden kind's active item is cleared).
    int GetShowOfItem(unsigned kind) const;
    void SetShowOfItem(unsigned kind, int show);
    /// The size factor of the kind; for kinds 0 to 5 signed (negative: hidden); 0 for kinds 6, 7 and 20.
    double GetSizeOfItem(unsigned kind) const;

    // For the database itself (not forwarded to its callers):
    /// Writes the item colours into the settings section "CoorBaseColors" when they came from there.
    void SaveItemColors();

private:
    KxProjectViewState& m_view;
    Reads m_reads;
    Calls m_calls;

    /// Sets the default item colours and loads those of the settings section "CoorBaseColors" (colour state 1).
    void LoadItemColors();
};
