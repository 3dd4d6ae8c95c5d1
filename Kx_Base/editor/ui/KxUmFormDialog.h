#pragma once
// KxUmFormDialog: the line reformatting tool (dialog 2520, "Zeilen umformen"). It shows the recipes of
// "EdiUmf.DAT" (KxUmformData) in one list and the partials of the chosen one, with check boxes, in another; the
// storage location of the shown recipe; the range (whole text, selected range, marked lines); a test line with a
// preview of the line as the recipe's active partials reformat it. Recipes are made (KxNewUmformDialog), renamed
// and deleted, partials inserted, appended, edited (KxTeilUmfDialog) and deleted from the lists' context menus
// and keys (menus 2581 and 2586). Leaving it, all partials must be active, every recipe must be valid, and changes
// are saved after question 2530. Working mode runs the recipe on the range as one undo step with progress and
// records an "EditUmf" step while recording; event mode (a recorded step, help id 999, no preview) only writes the
// name and the range into the step. Settings "UmFormDialog" ("SELECTED").
//
// UI thread only.

#include "editor/ui/KxColumnToolDialog.h"
#include "editor/ui/KxStoredSize.h"
#include "editor/ui/KxUmformPreview.h"
#include "framework/ui/KxToolTipCtrl.h"

#include <QString>
#include <QStringList>
#include <memory>

class CUmformung;
class KxDataSet;
class KxListCtrl;
class KxUmfEvent;
class KxUmformData;

class KxUmFormDialog : public KxColumnToolDialog
{
public:
    static constexpr unsigned kTemplateId = 2520;
    static constexpr int kNameListId = 2521;
    static constexpr int kPartialListId = 2522;
    static constexpr int kWholeId = 2523;
    static constexpr int kSelectedId = 2524;
    static constexpr int kMarkedId = 2525;
    static constexpr int kTestLineId = 2530;
    static constexpr int kNoRecipeCommand = 2531;
    static constexpr int kTestSpinId = 2532;
    static constexpr int kPreviewId = 2533;
    static constexpr int kProgressId = 2534;
    static constexpr int kRangeGroupId = 2535;
    static constexpr int kScopeGroupId = 2536;
    static constexpr int kTestLabelId = 2537;
    static constexpr int kSampleCommand = 2576;
    static constexpr int kNewCommand = 2582;
    static constexpr int kRenameCommand = 2583;
    static constexpr int kDeleteRecipeCommand = 2584;
    static constexpr int kCloseMenuCommand = 2585;
    static constexpr int kInsertPartialCommand = 2587;
    static constexpr int kAppendPartialCommand = 2588;
    static constexpr int kEditPartialCommand = 2589;
    static constexpr int kDeleteCommand = 2590;
    /// The radio button of scope 1 (global), 2 (regional) and 3 (local): 2527, 2528, 2529.
    static constexpr int RadioOfScope(int scope) { return 2526 + scope; }

    /// Working mode on the editor (event null) or event mode on the event. definitions: the recipes to show (null:
    /// the dialog loads its own from the application's "EdiUmf.DAT").
    KxUmFormDialog(KxEditCore* editor, KxUmfEvent* event, kxw::Wnd* parent, KxUmformData* definitions = nullptr);
    /// Makes this dialog the editor of recorded reformatting steps (KxUmfEvent::ShowDialog opens it on the step).
    static void InstallEventDialog();
    ~KxUmFormDialog() override;

    /// Loads the definitions with the code page; without any recipe a shown dialog posts command 2531.
    int LoadDefinitions();
    CUmformung* FindUmformung(const QString& name);
    void FillEvent(KxRecordEvent& event) override;
    /// Selects the data set in the name list and shows its recipe.
    void SelectDataSet(KxDataSet* set);
    CUmformung* Current() const;
    KxListCtrl* NameList() const { return m_pNames.get(); }
    KxListCtrl* PartialList() const { return m_pPartials.get(); }
    KxUmformPreview& Preview() { return m_Preview; }
    void ShowSample();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool PreTranslateMessage(kxw::Msg& msg) override;

    void OnNewRecipe();
    void OnRenameRecipe();
    void OnDeleteRecipe();
    void OnInsertPartial();
    void OnAppendPartial();
    void OnEditPartial();
    void OnDelete();
    void OnDeletePartial();

    KXW_DECLARE_MAP();

private:
    void FillNameList();
    void ShowRecipe();
    void FillPartialList(int selected);
    void LabelScopeButtons();
    void InitRange();
    /// Interactive, with a current recipe whose scope can be written; else a warning beep.
    bool CanChange();
    void NewPartial(bool append);
    /// Leaving steps shared by OK and Cancel; false when the dialog stays open.
    bool ReadyToLeave(bool ok);
    void ClampTestLine();
    /// The lists grow with the dialog; the rows below keep their heights, the preview and the bar their width.
    void AddBands();

    void RunCommand(unsigned command);
    void ShowMenu(bool names, bool hit);
    void OnRange(unsigned id);
    void OnScope(unsigned id);
    void OnTestLineChanged();
    void OnNoRecipe();
    void OnDrawSample();
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    kxw::LRESULT OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    int SelectedPartial() const;
    QStringList Names() const;

    std::unique_ptr<KxUmformData> m_pOwnData;
    KxUmformData* m_pData = nullptr;
    KxDataSet* m_pSet = nullptr;
    std::unique_ptr<KxListCtrl> m_pNames;
    std::unique_ptr<KxListCtrl> m_pPartials;
    KxUmformPreview m_Preview;
    KxToolTipCtrl m_Tips;
    QString m_strSelected;  ///< "SELECTED"
    int m_nRange = 0;
    bool m_bInteractive = true;
    bool m_bNameChanged = false;
    bool m_bDefinitionsGiven = false;
    int m_nCodePage = 1;
    int64 m_nTestLine = 1;
    int64 m_nFirstLine = 1;
    int64 m_nLastLine = 1;
    int64 m_nLines = 1;
    int64 m_nSelFirst = 1;
    int64 m_nSelLast = 1;
    qint64 m_nLastPress = -1;
    KxStoredSize m_Size; ///< section "KxUmFormDialog"
};
