#include "editor/ui/KxBkColorDialog.h"

#include "editor/KxBkColor.h"
#include "editor/KxBkColorMethod.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxBkMethodDialog.h"
#include "editor/ui/KxEditCore.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

#include <QApplication>
#include <QWidget>

using namespace kxw;

namespace KxBkColorDialogParts
{
using BCD = KxBkColorDialog;
constexpr unsigned kBkColorShow = 27;

KxBkColorMethod* BkMethodOfSet(const KxDataSet* set)
{
    return set ? static_cast<KxBkColorMethod*>(set->GetData()) : nullptr;
}

const KxBkColorMethod& BkOf(const void* method)
{
    return *static_cast<const KxBkColorMethod*>(method);
}

KxMethodListDialog::Texts BkTexts()
{
    return {QStringLiteral("BkColor"), 3073, 3071, 3072};
}

std::unique_ptr<KxBkColorMethod> NewBkMethod(const KxBkColorMethod* model, const QString& name)
{
    std::unique_ptr<KxBkColorMethod> method = model ? model->Clone() : std::make_unique<KxBkColorMethod>();
    method->SetName(name);
    return method;
}
} // namespace KxBkColorDialogParts
using namespace KxBkColorDialogParts;

KXW_REGISTER_RESOURCES(KxBkColorDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                KxMethodListDialog::ListTemplate(BCD::kTemplateId, u"Hintergrundfärbung definieren"));
}

KxBkColorDialog::KxBkColorDialog(KxBkColor& store, const KxBkColorMethod* editorMethod, Wnd* parent)
    : KxMethodListDialog(kTemplateId, store, BkTexts(), parent), m_Rules(store),
      m_CurrentName(editorMethod ? editorMethod->GetName() : QString())
{
}

KxBkColorDialog::~KxBkColorDialog() = default;

int KxBkColorDialog::EditBkColors(KxEditBase* base, Wnd* parent)
{
    return EditBkColors(KxBkColor::Shared(), base, parent);
}

int KxBkColorDialog::EditBkColors(KxBkColor& store, KxEditBase* base, Wnd* parent)
{
    KxBkColorDialog dialog(store, base ? base->GetBkColorMethod() : nullptr, parent);
    if (dialog.DoModal() != IDOK) return 0;
    // Saved rules may fit any open file: every editor takes its rules again.
    RecheckEditors();
    return 1;
}

void KxBkColorDialog::RecheckEditors()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* editor = dynamic_cast<KxEditCore*>(widget);
        if (!editor) continue;
        if (KxEditBase* base = editor->GetEditBase()) base->CheckForBkColor();
        editor->update();
    }
}

bool KxBkColorDialog::OnInitDialog()
{
    KxWinApp* app = KxWinApp::Current();
    m_nShowAtOpening = app ? app->GetEditParam(kBkColorShow) : 1;
    if (app && m_nShowAtOpening == 0) {
        app->SetEditParam(kBkColorShow, 1);
        ApplyToViews();
    }
    return KxMethodListDialog::OnInitDialog();
}

void KxBkColorDialog::OnClosing()
{
    KxWinApp* app = KxWinApp::Current();
    if (!app || m_nShowAtOpening != 0) return;
    app->SetEditParam(kBkColorShow, 0);
    ApplyToViews();
}

QString KxBkColorDialog::MethodName(const void* method) const
{
    return BkOf(method).GetName();
}

QString KxBkColorDialog::MethodPatterns(const void* method) const
{
    return BkOf(method).GetExtensions();
}

void KxBkColorDialog::ApplyToViews()
{
    RecheckEditors();
}

void KxBkColorDialog::StoreNewMethod(std::unique_ptr<KxBkColorMethod> method, int scope)
{
    if (StoreNew(method.get(), method->GetName(), scope)) method.release();
}

void KxBkColorDialog::OnNew()
{
    std::unique_ptr<KxBkColorMethod> method = NewBkMethod(nullptr, UnnamedName());
    KxBkMethodDialog editor(*method, this);
    if (editor.DoModal() != IDOK || !m_Rules.CheckExtensions(*method, KxFeedback::Default())) return;
    const QString name = method->GetName();
    StoreNewMethod(std::move(method), m_Store.GetDefaultScope(1));
    FillList(name);
    CheckPlaceholder();
    ApplyToViews();
}

void KxBkColorDialog::OnEditMethod()
{
    KxBkColorMethod* method = BkMethodOfSet(m_pSelected);
    if (!method) return;
    KxBkMethodDialog editor(*method, this);
    if (editor.DoModal() != IDOK || !m_Rules.CheckExtensions(*method, KxFeedback::Default()) || !editor.IsChanged())
        return;
    m_Store.SetModified(1);
    if (m_Store.CompareKeys(m_pSelected->GetName(), method->GetName()) != 0)
        m_Store.RenameDataSet(m_pSelected, method->GetName());
    FillList(method->GetName());
    CheckPlaceholder();
    ApplyToViews();
}

void KxBkColorDialog::OnCopy()
{
    if (!m_pSelected) return;
    const int scope = m_pSelected->GetScope();
    std::unique_ptr<KxBkColorMethod> method = NewBkMethod(BkMethodOfSet(m_pSelected), UnnamedName());
    KxBkMethodDialog editor(*method, this);
    if (editor.DoModal() == IDOK) StoreNewMethod(std::move(method), scope);
    CheckPlaceholder();
}
