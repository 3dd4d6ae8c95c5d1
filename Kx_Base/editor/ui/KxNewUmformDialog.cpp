#include "editor/ui/KxNewUmformDialog.h"

#include "editor/CUmformung.h"
#include "editor/KxUmformData.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

#include <memory>

using namespace kxw;
using namespace kxw::tpl;

namespace KxNewUmformDialogParts
{
using NUD = KxNewUmformDialog;
const QString kNewRecipeModule = QStringLiteral("UmForDlg");
} // namespace KxNewUmformDialogParts
using namespace KxNewUmformDialogParts;

KXW_REGISTER_RESOURCES(KxNewUmformDialog)
{
    Dlg dialog(NUD::kTemplateId, u"Neue Umformung");
    dialog.font(u"Microsoft Sans Serif", 8).size(220, 120)
        .label(-1, u"&Name").at(7, 9, 50, 9)
        .edit(NUD::kNameId, QString(), Group | TabStop).at(60, 7, 153, 12)
        .label(-1, u"&Vorlage").at(7, 26, 50, 9)
        .dropList(NUD::kTemplateListId, Group | TabStop).at(60, 24, 153, 100)
        .group(-1, u"Speicherort").at(7, 42, 206, 50)
        .radio(NUD::RadioOfScope(3), u"&Lokal", Group | TabStop).at(14, 53, 190, 10)
        .radio(NUD::RadioOfScope(2), u"&Regional").at(14, 65, 190, 10)
        .radio(NUD::RadioOfScope(1), u"&Global").at(14, 77, 190, 10).end()
        .defButton(IDOK, u"OK", Group | TabStop).at(109, 99, 50, 14)
        .button(IDCANCEL, u"Abbrechen", TabStop).at(163, 99, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), dialog);
}

KxNewUmformDialog::KxNewUmformDialog(KxUmformData& data, const QStringList& names, Wnd* parent, int codePage)
    : KxDialog(kTemplateId, parent), m_Data(data), m_Names(names), m_nCodePage(codePage)
{
}

bool KxNewUmformDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    if (auto* templates = GetDlgItemAs<ComboBox>(kTemplateListId)) {
        templates->AddString(kxframework::Text(2581, QStringLiteral("Keine")));
        for (const QString& name : m_Names)
            templates->AddString(name);
        templates->SetCurSel(0);
    }
    m_Tips.Create(this);
    const int preselected = m_Data.GetDefaultScope(1);
    for (int scope = 1; scope <= 3; ++scope) {
        Ctrl* radio = GetDlgItem(RadioOfScope(scope));
        if (!radio || !m_Data.IsDesiredScope(scope)) continue;
        if (!m_Data.CanReadFromScope(scope)) {
            radio->ShowWindow(kxm::SW_HIDE);
            continue;
        }
        const bool writable = m_Data.CanWriteToScope(scope) != 0;
        radio->SetWindowText(radio->GetWindowText() + (writable ? QStringLiteral(" <->") : QStringLiteral(" <--")));
        radio->EnableWindow(writable);
        const QString tip = m_Data.GetOriginText(scope, -1);
        m_Tips.AddWindowTool(radio, reinterpret_cast<const char16_t*>(tip.utf16()));
        SetCheckOf(RadioOfScope(scope), scope == preselected ? 1 : 0);
    }
    return true;
}

int KxNewUmformDialog::ChosenScope() const
{
    for (int scope = 1; scope <= 3; ++scope)
        if (GetCheckOf(RadioOfScope(scope))) return scope;
    return m_Data.GetDefaultScope(1);
}

void KxNewUmformDialog::OnOK()
{
    const QString name = GetTextOf(kNameId).trimmed();
    if (name.isEmpty()) {
        QueryBox(kNewRecipeModule, kTemplateId, 1050, 0, kxframework::Text(2582, QStringLiteral("Ein leerer Name ist nicht erlaubt.")));
        return;
    }
    const int scope = ChosenScope();
    if (m_Data.GetScopesOfKey(name) & (1 << scope)) {
        QueryBox(kNewRecipeModule, kTemplateId, 1085, 0,
                 kxframework::Text(2580, QStringLiteral("Eine Umformung mit dem Namen %s gibt es bereits am "
                                                        "Speicherort. Ändern Sie bitte den Namen.")),
                 name);
        return;
    }
    auto recipe = std::make_unique<CUmformung>(m_nCodePage);
    recipe->SetName(name);
    const auto* templates = GetDlgItemAs<ComboBox>(kTemplateListId);
    const int chosen = templates ? templates->GetCurSel() : 0;
    if (chosen > 0 && chosen <= m_Names.size()) {
        if (CUmformung* model = m_Data.FindUmformung(m_Names[chosen - 1])) {
            for (CUmformung::int64 i = 0; i < model->Count(); ++i) {
                auto partial = std::make_unique<CTeilUmformung>(model->Partial(i).Kind(), m_nCodePage);
                partial->CopyFrom(model->Partial(i));
                recipe->AppendTeilUmformung(std::move(partial));
            }
        }
    }
    if (!m_Data.AddDataSet(name, scope, recipe.get(), 1)) return;
    recipe.release();
    m_Data.SetModified(1);
    m_strName = name;
    EndDialog(IDOK);
}
