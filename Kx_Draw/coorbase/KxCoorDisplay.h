#pragma once
// KxCoorDisplay: the view state and display settings of the project database: the item kinds' sizes (signed size
// factors, negative: hidden), shown flags and colours, the attribute display, the zoom state of the main view, the
// layer visibility and the project's extent for drawing. Positions in metres, text and symbol sizes in mm.

#include <QColor>
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class KxCoorBase;
class KxRect;

class KxCoorDisplay
{
public:
    explicit KxCoorDisplay(KxCoorBase& base);

    int GetInitZoom(double zoom[4], QPoint* scroll) const;
    void SetZoomState(const double zoom[4], const QPoint& scroll, int set);
    int IsFixedOverview() const { return m_bFixedOverview; }
    void FixOverview(int fixed) { m_bFixedOverview = fixed; }
    void GetAttrParameters(std::vector<bool>& show, int* form, int* closeGaps);
    void SetAttrParameters(const std::vector<bool>& show, int form, int closeGaps);
    void SetTaskDialog(unsigned commandId) { m_nTaskDialog = commandId; }
    unsigned GetTaskDialog() const { return m_nTaskDialog; }
    /// 0 while the view is locked or when the project has neither points nor alignments nor 3D objects.
    virtual int HasToDraw();
    /// The extent of the parts (mask: 1 points, 2 alignments, 4 profiles, 8 geodetic data, 0x10 3D objects,
    /// 0x20 back scenes; 0 all); (-1, -1, 1, 1) and 0 when all are empty. inflate: enlarged on every side by
    /// max(2, 0.05 x diagonal + 1) metres.
    virtual int GetMinMaxBox(KxRect* rect, int inflate, int recompute, unsigned parts);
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
    int GetShowLL() const { return m_bShowLL; }
    void SetShowLL(int show) { m_bShowLL = show; }
    int GetTransparent() const { return m_bTransparent; }
    void SetTransparent(int transparent) { m_bTransparent = transparent; }
    /// The background colour of the application's layer table, and a colour that stands out against it.
    std::uint32_t GetBackground() const;
    std::uint32_t GetContrast(std::uint32_t color) const;
    void SetViewLayerVisible(int visible);
    int GetViewLayerVisible() const;
    int GetExact() const { return m_bExact; }
    void SetExact(int exact) { m_bExact = exact; }
    int GetElementsSel() const { return m_bElementsSel; }
    void SetElementsSel(int selected) { m_bElementsSel = selected; }

protected:
    ~KxCoorDisplay() = default;
    /// The view string of the project file ("VIEW="): 45 parts of sizes, shown flags and colours.
    virtual QString GetViewParameters();
    /// Applies a view string: sizes are clamped, the colours come from the project from now on.
    virtual void SetViewParameters(const QString& view);
    std::array<double, 6> m_dItemSize{1.0, 1.0, -1.0, -1.0, -1.0, -1.0};
    std::vector<bool> m_AttrShow;
    int m_nAttrForm = 0;
    int m_bAttrCloseGaps = 1;
    std::array<double, 13> m_dItemSizeEx{1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    int m_bShowLL = 0;
    int m_bTransparent = 0;
    std::array<int, 14> m_bShowItem{1, 1, 0, 0, 0, 1, 1, 0, 1, 0, 1, 1, 0, 0};
    int m_bPreview = 1;
    int m_bShowRGB = 0;
    int m_nColorState = 0;
    std::array<QColor, 7> m_crItemColor{};
    int m_bZoomSet = 0;
    std::array<double, 4> m_dZoom{};
    QPoint m_ptScroll{0, 0};
    int m_bFixedOverview = 0;
    int m_bExact = 0;
    int m_bElementsSel = 0;
    unsigned m_nTaskDialog = 0;

private:
    friend class KxCoorBase;
    KxCoorBase& m_base;

    /// Sets the default item colours and loads those of the settings section "CoorBaseColors" (colour state 1).
    void LoadItemColors();
    /// Writes the item colours into the settings section "CoorBaseColors" when they came from there.
    void SaveItemColors();
};
