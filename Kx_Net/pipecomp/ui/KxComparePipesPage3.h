#pragma once
// KxComparePipesPage3: "Vectors", the page of the pipe comparison that orders the vector diagrams: the point-table
// rows and the pipes to draw, the diagram types that the comparison's dimension offers, the scales of plan and
// vectors, the symbol size and the size of the vector values (mm). "&Next" refuses items without diagrams, diagrams
// without items and a missing scale, turns the "all selected" types of a single point into its single diagram, and
// stores the vector order.
//
// UI thread only.

#include "wizard/ui/KxStepPage.h"

#include <cstdint>
#include <memory>
#include <vector>

class KxComparePipesDialog;
class KxEpochSet;
class KxListCtrl;

class KxComparePipesPage3 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 28970,
        kPoints = 28961,
        kPipes = 28991,
        kDiagrams = 28992,
        kPlanScale = 28971,
        kVectorScale = 28972,
        kSymbolSize = 28973,
        kLengthText = 28974,
        kTypeTexts = 28975,
        kPointTitle = 28991,
        kPipeTitle = 29025,
        kDiagramTitle = 28992,
        kNoScale = 28996,
        kNoDiagrams = 28995,
        kNoItems = 28994,
    };

    explicit KxComparePipesPage3(KxComparePipesDialog& wizard);
    ~KxComparePipesPage3() override;

    KxListCtrl* List(unsigned id) const;
    /// The diagram types the dimension mask offers, in type order.
    static std::vector<int> OfferedTypes(int mask, bool planSpread);
    /// The keys of the checked rows of a list, in row order.
    static std::vector<int> CheckedKeys(KxListCtrl& list);
    /// A list over the template's frame with check boxes, the selection menu and its title; null when it cannot be
    /// made.
    static std::unique_ptr<KxListCtrl> MakeCheckList(kxw::Wnd* page, unsigned id, unsigned title);
    /// A point list of the pages: one row per point-table row, keyed by the row's point index in the reference
    /// epoch (-1 when absent there), checked when that point is selected in the reference epoch's project; the
    /// project's active point is the current row.
    static void FillPointRows(KxListCtrl& list, const KxEpochSet& points);
    /// Selects the first row of the point list whose key is the reference epoch's point index.
    static void SelectPointRow(KxListCtrl& list, std::int64_t index);
    /// A row chosen in the page's point list marks its point in the wizard.
    static void MarkChosenPoint(KxComparePipesDialog& wizard, const KxListCtrl* list, kxw::ListClick click,
                                kxw::LPARAM from);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM list);
    /// A point caught in the view: its row in the point list is selected.
    void CatchPoint(std::int64_t index);

    KXW_DECLARE_MAP();

private:
    void FillLists();
    static std::vector<int> CheckedRows(KxListCtrl& list);
    void MergeSingleTypes();

    KxComparePipesDialog& m_wizard;
    std::unique_ptr<KxListCtrl> m_lists[3];
};
