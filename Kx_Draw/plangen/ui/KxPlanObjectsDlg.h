#pragma once
// KxPlanObjectsDlg ("3D-Objekte"): the 3D-object options of a site plan - which kinds of the project's 3D objects
// the plan draws (one row per kind with objects, checked by the container's draw selection) and the layer of each
// kind, shown for the current row; with 3D-object names distinguished the container places each object itself and
// the layer is not chosen. OK stores the checks as the draw selection (kinds without a row are switched off) and
// the section "PlanObjectsDialog". Without a window the class only carries the settings (LoadSettings, Params).
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "plangen/KxPlanObjectsParams.h"
#include "plangen/KxPlanSettings.h"
#include "platform/KxMessageMap.h"

#include <QPoint>
#include <QString>
#include <memory>

class KxCoorBase;
class KxFeedback;
class KxListCtrl;

class KxPlanObjectsDlg : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10760;
    /// "%Id 3D-Objekte (von %Id)": the plan dialog's summary.
    static constexpr unsigned kSummaryString = 10778;
    enum : int
    {
        kList = 10617,
        kLayerButton = 10634,
        kPreview = 10627,
        kOptionsButton = 10640,
        kDistinguishCheck = 10616,
    };

    KxPlanObjectsDlg(KxCoorBase* project, const QPoint* corner, kxw::Wnd* parent, const KxPlanSettings& plan,
                     KxFeedback& feedback);
    ~KxPlanObjectsDlg() override;

    /// Defaults, the stored section, each layer normalised through the layer table.
    void LoadSettings();

    bool OnInitDialog() override;
    void OnOK() override;

    const KxPlanObjectsParams& Params() const { return m_params; }
    /// The plan-wide values with the distinguish flag of the 3D objects as chosen.
    const KxPlanSettings& GetPlan() const { return m_plan; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The layer shown for the current row.
    const QString& GetShownLayer() const { return m_shown; }

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnLayer();
    void OnOptions();
    void OnDistinguish();
    /// The kind (1 to 5) of the row, 0 for none.
    int KindOf(int row) const;
    void UpdateLayerButton();

    KxCoorBase* m_pProject;
    QPoint m_corner;
    bool m_hasCorner;
    KxPlanSettings m_plan;
    KxFeedback& m_feedback;
    KxPlanObjectsParams m_params;
    int m_distinguish = 0;
    int m_shownRow = -1;
    QString m_shown;
    bool m_ready = false;
    std::unique_ptr<KxListCtrl> m_pList;
};
