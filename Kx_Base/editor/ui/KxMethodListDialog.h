#pragma once
// KxMethodListDialog: the list of the colouring methods of a method store (a KxData keyed by method name): new,
// edit, copy and remove a method, and the storage scope (local, regional, global) of the shown one. The syntax
// methods (KxSyntaxColorDialog) and the background rules (KxBkColorDialog) are listed alike; what differs (the
// method type, its editor, how the editors take the change) the derived dialog gives.
//
// The template's controls lie at fixed offsets from its id T: name T+1 and patterns T+2 (read-only), the list
// T+3, "&Bearbeiten..." T+4, "Ne&u..." T+5, "En&tfernen" T+6, "&Kopieren" T+7 and the scope radio buttons T+8
// (global), T+9 (regional) and T+10 (local). The store is written only on closing ("Schließen", Escape and the
// close box), after question 3021; "&Nein" there reloads the files. UI thread only.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxToolTipCtrl.h"
#include "platform/KxDialogTemplate.h"

#include <QString>
#include <memory>

class KxData;
class KxDataSet;
class KxListCtrl;

class KxMethodListDialog : public KxDialog
{
public:
    /// The texts that differ between the stores.
    struct Texts
    {
        QString module;       ///< of the messages
        unsigned titleId;     ///< the list's title "Methode"
        unsigned unnamedId;   ///< the placeholder and a new method's name "Unbenannt"
        unsigned refusalId;   ///< a refused new data set
    };

    /// The controls of the method list on template T.
    template <unsigned T>
    struct Ids
    {
        static constexpr unsigned kTemplateId = T;
        static constexpr int kName = int(T) + 1;
        static constexpr int kPatterns = int(T) + 2;
        static constexpr int kList = int(T) + 3;
        static constexpr int kEdit = int(T) + 4;
        static constexpr int kNew = int(T) + 5;
        static constexpr int kRemove = int(T) + 6;
        static constexpr int kCopy = int(T) + 7;
        /// The radio button of scope 1 (global), 2 (regional) and 3 (local).
        static constexpr int RadioOfScope(int scope) { return int(T) + 7 + scope; }
    };

    /// The template of a method list with the controls at their offsets from id.
    static kxw::Dlg ListTemplate(unsigned id, const char16_t* title);

    ~KxMethodListDialog() override;

    bool OnInitDialog() override;
    /// "Schließen", Escape and the close box: the closing sequence.
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(kxw::WPARAM wParam, kxw::LPARAM lParam) override;
    /// The right mouse button on a scope button: the storage-place menu of the shown method for that scope.
    bool PreTranslateMessage(kxw::Msg& msg) override;

    KxListCtrl* GetList() const { return m_pList.get(); }
    KxDataSet* GetSelected() const { return m_pSelected; }
    virtual void OnNew() = 0;
    virtual void OnEditMethod() = 0;
    virtual void OnCopy() = 0;
    void OnRemove();

    KXW_DECLARE_MAP();

protected:
    KxMethodListDialog(unsigned templateId, KxData& store, Texts texts, kxw::Wnd* parent);

    int Id(int offset) const { return int(m_nTemplateId) + offset; }
    int ScopeButton(int scope) const { return Id(7 + scope); }
    QString UnnamedName() const;

    virtual QString MethodName(const void* method) const = 0;
    virtual QString MethodPatterns(const void* method) const = 0;
    /// The name of the editor's method to select at opening (empty: none).
    virtual QString CurrentName() const = 0;
    /// The editors take the store's methods again.
    virtual void ApplyToViews() = 0;
    /// The data set became the selected one.
    virtual void OnSelected(KxDataSet* /*set*/) {}
    /// The visible data set of a key changed from one scope's to the other's; true: the editors take it.
    virtual bool OnScopeSwitched(KxDataSet* from, KxDataSet* to) = 0;
    /// The data set is about to be deleted.
    virtual void OnRemoving(KxDataSet* /*set*/) {}
    /// Around the reload after "&Nein" (the editors have taken the reloaded methods in between).
    virtual void OnReloading() {}
    virtual void OnReloaded() {}
    /// The dialog is about to end.
    virtual void OnClosing() {}

    void FillList(const QString& name);
    void CheckPlaceholder();
    void UpdateButtons();
    /// Stores a new method as a visible data set of the scope; false (the refusal message shown, the method still
    /// the caller's) when a data set of that name exists there.
    bool StoreNew(void* method, const QString& name, int scope);

    KxData& m_Store;
    KxDataSet* m_pSelected = nullptr;

private:
    void LabelScopeButtons();
    void OnSelection();
    void OnScope(int scope);
    void Close();
    /// The enabled, visible scope button under the screen point (1 global, 2 regional, 3 local), else 0.
    int ScopeAt(const QPoint& global) const;
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);

    unsigned m_nTemplateId;
    Texts m_Texts;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_nScopeIndex = 0;
    KxToolTipCtrl m_tips;
    qint64 m_lastPressTime = -1;
};
