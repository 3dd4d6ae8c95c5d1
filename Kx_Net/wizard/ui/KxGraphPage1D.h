#pragma once
// KxGraphPage1D: the plan output page of a levelling network, the last page of its adjustment and prognosis
// wizards. It offers the overview map (its parameters through KxNetPlanDialog) and one section plan per ticked
// section line, takes the scales of the section plans and the label sizes (kept in section "NetPlan1D"), loads
// the section lines from the project's polylines and saves them as polylines. Confirming the page only marks it
// confirmed; the owning wizard calls GeneratePlan when it finishes, which hands everything to the network's plan
// routine and puts the sheets into the sheet target.
//
// UI thread only.

#include "wizard/ui/KxNetPlanDialog.h"
#include "wizard/ui/KxStepPage.h"

#include <QString>
#include <memory>

class KxListCtrl;
class KxNetSheetTarget;
class KxNetwork;
class KxNetwork1;

class KxGraphPage1D : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 28260,
        kStatus = 28252,
        kHorizontal = 28261,
        kVertical = 28262,
        kPointFont = 28263,
        kHeightFont = 28264,
        kOverview = 28265,
        kOverviewScale = 28266,
        kDecimals = 28267,
        kList = 28268,
        kLoadLines = 28269,
        kSaveLines = 28270,
    };

    KxGraphPage1D();
    ~KxGraphPage1D() override;

    /// The network of the wizard (not owned); before the page is first shown.
    void SetNetwork(KxNetwork& network);
    /// Where the sheets go (not owned; null: no output).
    void SetSheetTarget(KxNetSheetTarget* sheets) { m_pSheets = sheets; }
    bool IsConfirmed() const { return m_confirmed; }
    /// The list of the page (null before its window was first initialised).
    KxListCtrl* List() const { return m_list.get(); }
    const KxNetPlanDialog::Overview& Overview() const { return m_overview; }
    /// Once confirmed: the overview map (when asked for) and the section plans of the ticked lines, the first new
    /// sheet selected when the plan routine succeeded.
    void GeneratePlan();

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// While the plans are generated only the abort question; else the values checked, the page confirmed.
    void OnOK() override;
    /// The wizard's Cancel (the page's Close button).
    void OnCancel() override;
    /// The text into the status line, then the base's answer (0 stops the plan).
    int ShowProcess(const QString& text) override;
    using KxStepPage::ShowProcess;

    KXW_DECLARE_MAP();

private:
    KxNetwork1* Levelling() const;
    void FillLineList();
    void ShowOverviewScale();
    void OnOverviewMap();
    void OnOverviewScale();
    void OnLoadLines();
    void OnSaveLines();
    void UpdateGenerateCaption();
    void OnListCheck(kxw::WPARAM, kxw::LPARAM) { UpdateGenerateCaption(); }
    /// The first scale text whose value is below 1e-6 in magnitude; 0 when both are usable.
    unsigned UnusableScale() const;
    /// The section text with '+' for every ticked row and '-' for the others; the number ticked.
    std::int64_t MarkSections();

    KxNetwork* m_pNetwork = nullptr;
    KxNetSheetTarget* m_pSheets = nullptr;
    std::unique_ptr<KxListCtrl> m_list;
    bool m_confirmed = false;
    int m_overviewFlag = 0;
    KxNetPlanDialog::Overview m_overview;
    double m_plotWidth = 0;
    double m_plotHeight = 0;
    double m_addedWidth = 0;
    double m_addedHeight = 0;
    QString m_vertical;
    QString m_horizontal;
    QString m_pointFont;
    QString m_heightFont;
    int m_decimals = 3;
    QString m_sectionText;
};
