#pragma once
// KxPlanPointsDlg ("Punkte zeichnen"): the point options of a site plan. Which points (all, visible, selected),
// whether symbols, names, heights and codes are drawn, their sizes per object type or for all points, and the
// layers (one layer, the object type's own layer, or a layer through a mask). The point list has four layouts,
// chosen by distinguishing object types (D) and using layer masks (M): 1 D+M four rows per type, 2 D one row per
// type, 3 neither one row, 4 M four rows. A size switched off in the list is kept negated, so that switching it
// on again restores it. OK stores the section "PlanPointsDialog", the window size in "PlanPointsDlgSize", the
// sizes into the plan's point-type table and the list into "PlanPointsDialog-<n>.LDX" of the project folder,
// which the next opening in that layout reads back. Cancel stores nothing.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "plangen/KxPlanPointsParams.h"
#include "plangen/KxPlanSettings.h"
#include "plangen/KxPlanTypeTables.h"
#include "platform/KxMessageMap.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class KxCoorBase;
class KxFeedback;
class KxListCtrl;
class KxPaintClickFilter;
class QPainter;
class QRect;

class KxPlanPointsDlg : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10620;
    enum : int
    {
        kAllRadio = 10628,
        kVisibleRadio = 10629,
        kSelectedRadio = 10630,
        kSymbolsCheck = 10619,
        kNamesCheck = 10620,
        kMaxLenEdit = 10621,
        kMaxLenSpin = 10622,
        kHeightsCheck = 10623,
        kSignCheck = 10624,
        kDecimalsEdit = 10625,
        kDecimalsSpin = 10626,
        kPreview = 10627,
        kCodesCheck = 10632,
        kSymbolSizeButton = 10633,
        kLayerButton = 10634,
        kOptionsButton = 10640,
        kDistinguishCheck = 10616,
        kUseMaskCheck = 10611,
        kPointList = 10617,
        kMaskList = 10614,
        kResetButton = 10618,
        kMaxLenLabel = 10646,
        kDecimalsLabel = 10647,
        kSelectionGroup = 10631,
        kLayerGroup = 10635,
        kButtonGap = 10636,
    };
    /// The elements of a point: symbol, name, height, code.
    enum Element
    {
        Symbol,
        Name,
        Height,
        Code
    };
    /// Message of the reset question.
    static constexpr unsigned kResetQuestion = 10623;

    /// Over the plan's point-type table (sizes written back on OK) and plan settings (distinguish flag, use-mask
    /// flag and point masks read at the opening; "&Optionen..." writes the plan-wide values at once). corner: the
    /// default position (screen), or null.
    KxPlanPointsDlg(double scale, KxCoorBase* project, std::vector<PlanPointType>& table,
                    const QStringList& attributeNames, KxPlanSettings& planSettings, const QPoint* corner,
                    kxw::Wnd* parent, KxFeedback& feedback);
    ~KxPlanPointsDlg() override;

    /// What a plan run draws of the points: the stored settings and the stored list file of the current layout
    /// combined with the table as the dialog would combine them, without showing a window; the sizes go into the
    /// table and the settings are returned. Nothing is stored.
    static KxPlanPointsParams ApplyStored(double scale, KxCoorBase* project, std::vector<PlanPointType>& table,
                                          const QStringList& attributeNames, KxPlanSettings& planSettings,
                                          kxw::Wnd* parent);

    /// Defaults, the stored section, LAYER normalised through the layer table, SELECTION falling back to 0 without
    /// invisible or selected points.
    void LoadSettings();

    bool OnInitDialog() override;
    void OnOK() override;

    const KxPlanPointsParams& Params() const { return m_params; }
    int GetDistinguish() const { return m_distinguish; }
    int GetUseMask() const { return m_useMask; }
    const std::array<QString, 4>& GetMasks() const { return m_masks; }
    int GetSymbolKind() const { return m_symbolKind; }
    double GetSymbolFactor() const { return m_symbolFactor; }
    /// The layout 1 to 4 of the current flags.
    int Layout() const;
    /// The list file of the layout in the project folder.
    static QString ListFileName(int layout);
    KxListCtrl* GetPointList() const { return m_pList.get(); }
    KxListCtrl* GetMaskList() const { return m_pMaskList.get(); }

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void OnResetSizes();
    void OnSelection();
    void OnLayer();
    void OnOptions();
    void OnDrawSymbols();
    void OnDrawNames();
    void OnDrawHeights();
    void OnDrawCodes();
    void OnSymbolSize();
    void OnDistinguish();
    void OnUseMask();
    /// The face of the preview rectangle: the button face, and in single-layer mode the sample of LAYER.
    void OnPaint(QPainter& painter, const QRect& preview);
    /// A press into the preview picks LAYER as "&Layer..." does.
    void OnLButtonDown(kxw::WPARAM keys, kxw::LPARAM point);
    kxw::LRESULT OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    bool OnMaskChanged(kxw::NMHDR* header, kxw::LRESULT* result);

    void FillList(bool import);
    void FillMaskList();
    void ReadList();
    bool ReadMaskList();
    void SetTypeValue(int type, const QString& text, int element, int checked);
    void ParseSymbolText(PlanPointType& row, const QString& text, int checked);
    void StoreTypeParams();
    void RecalcTypes(int reset);
    void AddBands();
    void UpdateLayerButton();
    void EnableControls();
    /// A switch changed: the rows of its element follow, OK needs one switch on.
    void OnSwitch(int checkId, int element, int& member);
    int* SwitchOf(int element);
    QString SymbolColumn(const PlanPointType& row) const;
    QString LayerOf(const PlanPointType* row, int element) const;
    bool RowShown(const PlanPointType& row) const;
    double SizeOf(const PlanPointType& row, int element) const;

    double m_scale;
    KxCoorBase* m_pProject;
    std::vector<PlanPointType>& m_planTable;
    std::vector<PlanPointType> m_types;
    QStringList m_attributeNames;
    KxPlanSettings& m_planSettings;
    KxFeedback& m_feedback;
    QPoint m_corner;
    bool m_hasCorner;
    KxPlanPointsParams m_params;
    std::array<QString, 4> m_exchangeFolders;
    long m_width = 0;
    long m_height = 0;
    double m_factor = 1.2;
    int m_distinguish = 0;
    int m_useMask = 0;
    std::array<QString, 4> m_masks;
    bool m_masksChanged = false;
    int m_symbolKind = -1;
    double m_symbolFactor = 1.0;
    bool m_ready = false;
    bool m_hidden = false;
    bool m_switching = false;
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxListCtrl> m_pMaskList;
    std::uint32_t m_background = 0xFFFFFF;
    std::unique_ptr<KxPaintClickFilter> m_pEvents;
};
