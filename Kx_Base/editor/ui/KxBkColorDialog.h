#pragma once
// KxBkColorDialog: the list of the background colouring methods (dialog 3070 "Hintergrundfärbung definieren"):
// new, edit, copy and remove a method, and its storage scope (KxMethodListDialog), with the method editor
// KxBkMethodDialog. The editors hold copies of their methods: the dialog never points into them, it lets every
// editor window take its method for its file again (KxEditBase::CheckForBkColor) after each change. While the
// dialog is open the permanent stripes are shown (editor parameter 27 "BKCOLORSHOW" switched on for that time).
// UI thread only.

#include "editor/ui/KxMethodListDialog.h"

#include <QString>
#include <memory>

class KxBkColor;
class KxBkColorMethod;
class KxEditBase;

class KxBkColorDialog : public KxMethodListDialog, public KxMethodListDialog::Ids<3070>
{
public:
    /// The editor's method (or none) gives the name selected at opening.
    KxBkColorDialog(KxBkColor& store, const KxBkColorMethod* editorMethod, kxw::Wnd* parent);
    ~KxBkColorDialog() override;

    /// The command "&Hintergrundfärbung definieren...": the dialog on the application's store and the buffer's
    /// method (none without a buffer); 1 when it ended with IDOK (the rules were saved).
    static int EditBkColors(KxEditBase* base, kxw::Wnd* parent);
    /// The same on the given store.
    static int EditBkColors(KxBkColor& store, KxEditBase* base, kxw::Wnd* parent);
    /// Every editor window takes the rules for its file again and is repainted.
    static void RecheckEditors();

    bool OnInitDialog() override;
    void OnNew() override;
    void OnEditMethod() override;
    void OnCopy() override;

private:
    /// Every editor takes a copy of its rules again: RecheckEditors.
    void ApplyToViews() override;
    QString CurrentName() const override { return m_CurrentName; }
    QString MethodName(const void* method) const override;
    QString MethodPatterns(const void* method) const override;
    bool OnScopeSwitched(KxDataSet*, KxDataSet*) override { return true; }
    void OnClosing() override;
    /// Stores a new method in the scope (message 3072 and deleted when refused), then the editors take it.
    void StoreNewMethod(std::unique_ptr<KxBkColorMethod> method, int scope);

    KxBkColor& m_Rules;
    QString m_CurrentName;
    unsigned m_nShowAtOpening = 1;
};
