#pragma once
// KxSyntaxColorDialog: the list of the syntax-colouring methods (dialog 2900 "Syntaxfarben definieren"): new,
// edit, copy and remove a method, and the storage scope (local, regional, global) of the shown one. Methods
// are edited in place in the store (KxSyntaxColorDialog -> KxSyntaxMethodDialog); the store is written only on
// closing, after question 3021; "&Nein" there reloads the files. Every editor window takes the changes at once.
//
// The editor's current method is handed in by reference: the dialog points it at the method that replaces it
// (another scope, a reload) or at none (removed). UI thread only.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxToolTipCtrl.h"

#include <QString>
#include <memory>

class KxColorMethod;
class KxDataSet;
class KxEditBase;
class KxListCtrl;
class KxSyntaxColor;

class KxSyntaxColorDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 2900;
    static constexpr int kName = 2901;
    static constexpr int kPatterns = 2902;
    static constexpr int kList = 2903;
    static constexpr int kEdit = 2904;
    static constexpr int kNew = 2905;
    static constexpr int kRemove = 2906;
    static constexpr int kCopy = 2907;
    /// The radio button of scope 1 (global), 2 (regional) and 3 (local): 2908, 2909, 2910.
    static constexpr int RadioOfScope(int scope) { return 2907 + scope; }

    KxSyntaxColorDialog(KxSyntaxColor& store, KxColorMethod*& current, kxw::Wnd* parent);
    ~KxSyntaxColorDialog() override;

    /// The text buffer's command "&Syntaxfarben definieren...": the dialog on the application's store and the
    /// buffer's method; after IDOK the buffer chooses its method again. The dialog's result.
    static int EditSyntaxColors(KxEditBase& base, kxw::Wnd* parent);
    /// The same on the given store.
    static int EditSyntaxColors(KxSyntaxColor& store, KxEditBase& base, kxw::Wnd* parent);
    /// Repaints every editor window; with recheck each first chooses its method for its file again.
    static void RepaintEditors(bool recheck);

    bool OnInitDialog() override;
    /// "Schließen", Escape and the close box: the closing sequence.
    void OnOK() override;
    void OnCancel() override;
    /// The right mouse button on a scope button: the storage-place menu of the shown method for that scope.
    bool PreTranslateMessage(kxw::Msg& msg) override;

    KxListCtrl* GetList() const { return m_pList.get(); }
    KxDataSet* GetSelected() const { return m_pSelected; }
    void OnNew();
    void OnEditMethod();
    void OnCopy();
    void OnRemove();

    KXW_DECLARE_MAP();

private:
    void FillList(const QString& name);
    void CheckPlaceholder();
    void ApplyToViews();
    void UpdateButtons();
    void LabelScopeButtons();
    void OnSelection();
    void OnScope(unsigned id);
    void Close();
    /// The enabled, visible scope button under the screen point (1 global, 2 regional, 3 local), else 0.
    int ScopeAt(const QPoint& global) const;
    /// Stores a new method as a visible data set of the scope (message 2972 and deleted when refused).
    void StoreNew(std::unique_ptr<KxColorMethod> method, int scope);
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);

    KxSyntaxColor& m_Store;
    KxColorMethod*& m_pCurrent;
    std::unique_ptr<KxListCtrl> m_pList;
    KxDataSet* m_pSelected = nullptr;
    int m_nScopeIndex = 0;
    KxToolTipCtrl m_tips;
    qint64 m_lastPressTime = -1;
};
