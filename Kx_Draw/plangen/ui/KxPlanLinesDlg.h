#pragma once
// KxPlanLinesDlg ("Linien zeichnen"): the line options of a site plan - also invisible lines, gaps at point
// symbols, splines, closed lines of patterned types as areas (with or without the border line, the pattern along
// the longest side), line names and their size, which object types' lines are drawn, and the layers of lines and
// areas. The list shows one row per object type with lines (two, line and area, while areas are filled through
// masks), or one row for all. OK writes the per-type draw flags into the plan's line-type table and stores the
// section "PlanLinesDialog" and the window size in "PlanLinesDlgSize". Cancel keeps only the window size and
// puts the draw flags back as they were at the opening.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "plangen/KxPlanLinesParams.h"
#include "plangen/KxPlanSettings.h"
#include "plangen/KxPlanTypeTables.h"
#include "platform/KxMessageMap.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxCoorBase;
class KxFeedback;
class KxListCtrl;
class KxPaintClickFilter;
class QPainter;
class QRect;

class KxPlanLinesDlg : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10640;
    enum : int
    {
        kAllCheck = 10628,
        kGapsCheck = 10645,
        kSplineCheck = 10641,
        kAreaCheck = 10642,
        kAreaOnlyCheck = 10644,
        kAreaTurnCheck = 10643,
        kNameCheck = 10646,
        kNameSizeEdit = 10751,
        kLayerButton = 10634,
        kPreview = 10627,
        kOptionsButton = 10640,
        kDistinguishCheck = 10616,
        kUseMaskCheck = 10611,
        kLineMaskEdit = 10639,
        kAreaMaskEdit = 10650,
        kList = 10617,
        kLayerGroup = 10635,
        kLineMaskLabel = 10648,
        kAreaMaskLabel = 10649,
        kButtonGap = 10636,
    };

    /// Over the plan's tables (the line-type table's draw flags are written by the list and OK) and settings.
    KxPlanLinesDlg(KxCoorBase* project, double scale, const QPoint* corner, kxw::Wnd* parent, KxPlanSettings& plan,
                   const std::vector<PlanPointType>& pointTypes, std::vector<PlanLineType>& lineTypes,
                   KxFeedback& feedback);
    ~KxPlanLinesDlg() override;

    /// Defaults, the stored section (ALL only while the project has invisible lines), LAYER0 normalised.
    void LoadSettings();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    const KxPlanLinesParams& Params() const { return m_params; }
    int GetDistinguish() const { return m_distinguish; }
    int GetUseMask() const { return m_useMask; }
    const QString& GetLineMask() const { return m_lineMask; }
    const QString& GetAreaMask() const { return m_areaMask; }
    KxListCtrl* GetList() const { return m_pList.get(); }

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void OnAllLines();
    void OnAreas();
    void OnLayer();
    void OnOptions();
    void OnNameLabel();
    void OnDistinguish();
    void OnUseMask();
    void OnMaskEdit();
    /// The face of the preview rectangle: the button face, and in single-layer mode the sample of LAYER0.
    void OnPaint(QPainter& painter, const QRect& preview);
    /// A press into the preview picks LAYER0 as "&Layer..." does.
    void OnLButtonDown(kxw::WPARAM keys, kxw::LPARAM point);
    kxw::LRESULT OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);

    void FillList();
    void AddTypeRows(std::size_t type);
    void AppendInvisible();
    void RemoveInvisible();
    bool TypeVisible(std::size_t type) const;
    bool Paired() const;
    /// The numbers of a line row and an area row and their layers for the counts and base layer.
    void RowValues(std::int64_t lines, std::int64_t open, std::int64_t closed, const QString& layer, QString* lineRow,
                   QString* areaRow) const;
    void CountLines(int all, std::int64_t* lines, std::int64_t* open, std::int64_t* closed) const;
    void AddBands();
    void UpdateLayerButton();
    void Enable(int id, bool on);
    void StoreWindowSize();

    KxCoorBase* m_pProject;
    double m_scale;
    QPoint m_corner;
    bool m_hasCorner;
    KxPlanSettings& m_plan;
    const std::vector<PlanPointType>& m_pointTypes;
    std::vector<PlanLineType>& m_lineTypes;
    std::vector<int> m_drawAtOpening;
    KxFeedback& m_feedback;
    KxPlanLinesParams m_params;
    bool m_hasInvisible = false;
    int m_nameLabel = 0;
    int m_distinguish = 0;
    int m_useMask = 0;
    QString m_lineMask;
    QString m_areaMask;
    long m_width = 0;
    long m_height = 0;
    double m_factor = 1.5;
    bool m_ready = false;
    bool m_checking = false;
    std::unique_ptr<KxListCtrl> m_pList;
    std::uint32_t m_background = 0xFFFFFF;
    std::unique_ptr<KxPaintClickFilter> m_pEvents;
};
