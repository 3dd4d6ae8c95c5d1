#pragma once
// KxAdjustPlanPage: the last page of the adjustment wizard, the network plan. It proposes the plot scale of the
// network (with the paper size it gives), takes the vertical scale of the section plans, the symbol size and the
// text heights (mm) and the scale of the figures (ellipses, height errors, displacements, reliability; a levelling
// network draws its height figures at the vertical scale); "Generate plan" puts the plan into the drawing document:
// the plot sheet with its legend page for a plan or spatial network, the overview map and the section plans of
// every section line for a levelling network. A levelling network's section lines can be loaded from the project's
// polylines and saved as polylines (they reach the project when the wizard closes). Its Finish applies the results
// of the earlier pages.

#include "wizard/ui/KxStepPage.h"

class KxAdjustDialog;
class KxNetSheetTarget;

class KxAdjustPlanPage : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 28070,
        kScale = 28071,
        kSize = 28072,
        kVertical = 28073,
        kSymbol = 28074,
        kNames = 28075,
        kLabels = 28076,
        kGenerate = 28077,
        kLoadLines = 28078,
        kSaveLines = 28079,
        kFigures = 28080,
    };

    explicit KxAdjustPlanPage(KxAdjustDialog& wizard);

    /// The proposed scale (forced afresh) and its paper size; the plan offered for plan and levelling networks.
    bool OnSetActive() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// "Generate plan": the plan of the network with the page's values, its first new sheet selected; false when it
    /// could not be made.
    bool GeneratePlan();

    KXW_DECLARE_MAP();

private:
    void OnGenerate() { GeneratePlan(); }
    /// The sheets of the plan of the network's kind.
    bool DrawPlan(KxNetSheetTarget& sheets);
    /// The section lines from the project's polylines, written to the section file for the plan.
    void OnLoadLines();
    void OnSaveLines();

    KxAdjustDialog& m_wizard;
    int m_scale = 0; // 1 : m_scale
    double m_vertical = 0.1;
    double m_symbol = 3;
    double m_names = 2.5;
    double m_labels = 2;
    double m_figures = 0.001; // 1 : m_figures for ellipses, height errors, displacements and reliability
};
