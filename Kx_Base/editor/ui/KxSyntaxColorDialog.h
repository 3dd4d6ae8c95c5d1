#pragma once
// KxSyntaxColorDialog: the list of the syntax-colouring methods (dialog 2900 "Syntaxfarben definieren"): new,
// edit, copy and remove a method, and the storage scope (local, regional, global) of the shown one
// (KxMethodListDialog). Methods are edited in place in the store (KxSyntaxColorDialog -> KxSyntaxMethodDialog);
// every editor window takes the changes at once.
//
// The editor's current method is handed in by reference: the dialog points it at the method that replaces it
// (another scope, a reload) or at none (removed). UI thread only.

#include "editor/ui/KxMethodListDialog.h"

#include <QString>
#include <memory>

class KxColorMethod;
class KxEditBase;
class KxSyntaxColor;

class KxSyntaxColorDialog : public KxMethodListDialog, public KxMethodListDialog::Ids<2900>
{
public:
    KxSyntaxColorDialog(KxSyntaxColor& store, KxColorMethod*& current, kxw::Wnd* parent);
    ~KxSyntaxColorDialog() override;

    /// The text buffer's command "&Syntaxfarben definieren...": the dialog on the application's store and the
    /// buffer's method; after IDOK the buffer chooses its method again. The dialog's result.
    static int EditSyntaxColors(KxEditBase& base, kxw::Wnd* parent);
    /// The same on the given store.
    static int EditSyntaxColors(KxSyntaxColor& store, KxEditBase& base, kxw::Wnd* parent);
    /// Repaints every editor window; with recheck each first chooses its method for its file again.
    static void RepaintEditors(bool recheck);

    void OnNew() override;
    void OnEditMethod() override;
    void OnCopy() override;

private:
    QString MethodName(const void* method) const override;
    QString MethodPatterns(const void* method) const override;
    QString CurrentName() const override;
    void ApplyToViews() override;
    void OnSelected(KxDataSet* set) override;
    bool OnScopeSwitched(KxDataSet* from, KxDataSet* to) override;
    void OnRemoving(KxDataSet* set) override;
    void OnReloading() override;
    void OnReloaded() override;
    /// Stores a new method as a visible data set of the scope (message 2972 and deleted when refused).
    void StoreNewMethod(std::unique_ptr<KxColorMethod> method, int scope);

    KxSyntaxColor& m_Syntax;
    KxColorMethod*& m_pCurrent;
    QString m_ReloadName;
    bool m_bHadCurrent = false;
};
