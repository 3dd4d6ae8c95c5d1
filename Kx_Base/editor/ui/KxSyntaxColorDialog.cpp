#include "editor/ui/KxSyntaxColorDialog.h"

#include "editor/KxColorMethod.h"
#include "editor/KxEditBase.h"
#include "editor/KxSyntaxColor.h"
#include "editor/SynColor.h"
#include "editor/ui/KxEditCore.h"
#include "editor/ui/KxSyntaxMethodDialog.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

#include <QApplication>
#include <QWidget>

using namespace kxw;

namespace KxSyntaxColorDialogParts
{
using SCD = KxSyntaxColorDialog;

KxColorMethod* MethodOfSet(const KxDataSet* set)
{
    return set ? static_cast<KxColorMethod*>(set->GetData()) : nullptr;
}

const KxColorMethod& Of(const void* method)
{
    return *static_cast<const KxColorMethod*>(method);
}

KxMethodListDialog::Texts SyntaxTexts()
{
    return {QStringLiteral("SynColor"), 2952, 2961, 2972};
}
} // namespace KxSyntaxColorDialogParts
using namespace KxSyntaxColorDialogParts;

KXW_REGISTER_RESOURCES(KxSyntaxColorDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), KxMethodListDialog::ListTemplate(SCD::kTemplateId, u"Syntaxfarben definieren"));
}

KxSyntaxColorDialog::KxSyntaxColorDialog(KxSyntaxColor& store, KxColorMethod*& current, Wnd* parent)
    : KxMethodListDialog(kTemplateId, store, SyntaxTexts(), parent), m_Syntax(store), m_pCurrent(current)
{
}

KxSyntaxColorDialog::~KxSyntaxColorDialog() = default;

int KxSyntaxColorDialog::EditSyntaxColors(KxEditBase& base, Wnd* parent)
{
    return EditSyntaxColors(KxSyntaxColor::Shared(), base, parent);
}

int KxSyntaxColorDialog::EditSyntaxColors(KxSyntaxColor& store, KxEditBase& base, Wnd* parent)
{
    auto* current = const_cast<KxColorMethod*>(dynamic_cast<const KxColorMethod*>(base.GetSyntaxColorMethod()));
    KxSyntaxColorDialog dialog(store, current, parent);
    const int result = int(dialog.DoModal());
    if (result != IDOK) return result;
    // A new method may fit any open file: every editor chooses again.
    base.CheckForSyntaxColor();
    RepaintEditors(true);
    return result;
}

void KxSyntaxColorDialog::RepaintEditors(bool recheck)
{
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* editor = dynamic_cast<KxEditCore*>(widget);
        if (!editor) continue;
        if (recheck && editor->GetEditBase()) editor->GetEditBase()->CheckForSyntaxColor();
        editor->update();
    }
}

QString KxSyntaxColorDialog::MethodName(const void* method) const
{
    return Of(method).GetName();
}

QString KxSyntaxColorDialog::MethodPatterns(const void* method) const
{
    return Of(method).m_Extensions;
}

QString KxSyntaxColorDialog::CurrentName() const
{
    return m_pCurrent ? m_pCurrent->GetName() : QString();
}

void KxSyntaxColorDialog::OnSelected(KxDataSet* set)
{
    if (m_pCurrent && m_Store.CompareKeys(m_pCurrent->GetName(), set->GetName()) == 0) m_pCurrent = MethodOfSet(set);
}

bool KxSyntaxColorDialog::OnScopeSwitched(KxDataSet* from, KxDataSet* to)
{
    if (m_pCurrent != MethodOfSet(from)) return false;
    m_pCurrent = MethodOfSet(to);
    return true;
}

void KxSyntaxColorDialog::OnRemoving(KxDataSet* set)
{
    if (m_pCurrent == MethodOfSet(set)) m_pCurrent = nullptr;
}

void KxSyntaxColorDialog::OnReloading()
{
    m_ReloadName = CurrentName();
    m_bHadCurrent = m_pCurrent != nullptr;
    m_pCurrent = nullptr;
}

void KxSyntaxColorDialog::OnReloaded()
{
    if (m_bHadCurrent) m_pCurrent = m_Syntax.FindMethodByName(m_ReloadName);
}

void KxSyntaxColorDialog::StoreNewMethod(std::unique_ptr<KxColorMethod> method, int scope)
{
    if (StoreNew(method.get(), method->GetName(), scope)) method.release();
}

namespace KxSyntaxColorDialogParts
{
std::unique_ptr<KxColorMethod> NewSyntaxMethod(const KxColorMethod* model, const QString& name)
{
    auto method = std::make_unique<KxColorMethod>();
    if (model) method->SetValues(model->GetValues());
    method->m_Name = name;
    if (!model) method->m_QuotesOn = 1;
    SynColor::PrepareTables(*method);
    return method;
}
} // namespace KxSyntaxColorDialogParts

void KxSyntaxColorDialog::OnNew()
{
    std::unique_ptr<KxColorMethod> method = NewSyntaxMethod(nullptr, UnnamedName());
    KxSyntaxMethodDialog editor(*method, this);
    if (editor.DoModal() == IDOK && m_Syntax.CheckExtensions(*method, KxFeedback::Default()))
        StoreNewMethod(std::move(method), m_Store.GetDefaultScope(1));
    CheckPlaceholder();
}

void KxSyntaxColorDialog::OnEditMethod()
{
    KxColorMethod* method = MethodOfSet(m_pSelected);
    if (!method) return;
    KxSyntaxMethodDialog editor(*method, this);
    if (editor.DoModal() != IDOK || !m_Syntax.CheckExtensions(*method, KxFeedback::Default()) || !editor.IsChanged())
        return;
    m_Store.SetModified(1);
    if (m_Store.CompareKeys(m_pSelected->GetName(), method->GetName()) != 0)
        m_Store.RenameDataSet(m_pSelected, method->GetName());
    SynColor::PrepareTables(*method);
    FillList(method->GetName());
    CheckPlaceholder();
    ApplyToViews();
}

void KxSyntaxColorDialog::OnCopy()
{
    if (!m_pSelected) return;
    const int scope = m_pSelected->GetScope();
    std::unique_ptr<KxColorMethod> method = NewSyntaxMethod(MethodOfSet(m_pSelected), UnnamedName());
    KxSyntaxMethodDialog editor(*method, this);
    if (editor.DoModal() == IDOK) StoreNewMethod(std::move(method), scope);
    CheckPlaceholder();
}

void KxSyntaxColorDialog::ApplyToViews()
{
    RepaintEditors(true);
}
