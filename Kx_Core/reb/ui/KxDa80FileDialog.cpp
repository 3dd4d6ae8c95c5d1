// KxDa80FileDialog: the items of a WSV point file, its template and the dialog that answers the file's decision.

#include "reb/ui/KxDa80FileDialog.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "reb/KxDa80Decision.h"

namespace kxda80filedialog
{
constexpr unsigned kAttributeText = 6077;

kxw::Dlg Template()
{
    using D = KxDa80FileDialog;
    kxw::Dlg dialog = kxw::Dlg(D::kTemplateId, u"DA 080 (WSV Punktdatei)")
                          .font(u"Microsoft Sans Serif", 8)
                          .size(196, 150)
                          .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont);
    // The order of the rows is the order on screen, from top to bottom.
    const struct
    {
        int id;
        const char16_t* label;
    } rows[] = {{D::kOffice, u"&WSV-Dienststelle?"}, {D::kDate1, u"&Aufnahmedatum?"}, {D::kPrec1, u"&Genauigkeit?"},
                {D::kDate2, u"Aufnahmedatum?"},       {D::kPrec2, u"Genauigkeit?"},      {D::kMark, u"&Vermarkung?"},
                {D::kUpdate, u"Aktualität?"},          {D::kRemark, u"Bemerkung?"}};
    int y = 7;
    for (const auto& row : rows) {
        // The label is 8 high and the edit 12, so an offset of 2 centres the label on its edit.
        // Eight rows from 7 in steps of 15 put the last edit at 112 to 124, just above the buttons
        // at 129; a further row would run into them.
        dialog.label(-1, row.label).at(7, y + 2, 80, 8).edit(row.id).at(90, y, 60, 12);
        y += 15;
    }
    dialog.defButton(IDOK, u"OK").at(7, 129, 50, 14).button(IDCANCEL, u"Abbrechen").at(139, 129, 50, 14);
    return dialog;
}
} // namespace kxda80filedialog

KXW_REGISTER_RESOURCES(KxDa80FileDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxda80filedialog::Template());
}

int KxDa80FileDialog::ControlOf(int slot)
{
    // The table is needed because the ids do not follow the slots: kUpdate (6082) comes before
    // kRemark (6081). The slot must lie between 0 and kSlots - 1, it is not checked here.
    static const int controls[KxDa80Settings::kSlots] = {kDate1, kPrec1, kDate2, kPrec2, kMark, kUpdate, kRemark};
    return controls[slot];
}

KxDa80FileDialog::KxDa80FileDialog(bool loading, const KxDa80Settings& settings, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_bLoading(loading), m_settings(settings)
{
}

bool KxDa80FileDialog::OnInitDialog()
{
    // When loading, the stored office code is not fetched, so the one passed to the constructor
    // stays on display.
    if (!m_bLoading) LoadINI(QStringLiteral("WSA"), &m_settings.office);
    for (int slot = 0; slot < KxDa80Settings::kSlots; ++slot)
        LoadINI(KxDa80Settings::Key(slot), &m_settings.infos[static_cast<std::size_t>(slot)]);
    LoadINI(2, QStringLiteral("Da80FileDialog"));
    // The controls are filled only after the base has initialised the dialog.
    KxDialog::OnInitDialog();
    SetDlgItemText(kOffice, m_settings.office);
    if (auto* office = GetDlgItemAs<kxw::Edit>(kOffice)) {
        office->SetLimitText(3);
        office->SetReadOnly(m_bLoading);
    }
    for (int slot = 0; slot < KxDa80Settings::kSlots; ++slot) {
        SetDlgItemText(ControlOf(slot), m_settings.infos[static_cast<std::size_t>(slot)]);
        if (auto* edit = GetDlgItemAs<kxw::Edit>(ControlOf(slot))) edit->SetLimitText(KxDa80Settings::EditLimit(slot));
    }
    GotoDlgCtrl(kDate1, 0);
    // The focus was set by hand to the first date; false keeps the dialog from moving it to its
    // default control.
    return false;
}

void KxDa80FileDialog::OnOK()
{
    if (!UpdateData(true)) return;
    // The entries go into a copy, so a refused input leaves m_settings as it was.
    KxDa80Settings edited = m_settings;
    edited.office = GetDlgItemText(kOffice);
    for (int slot = 0; slot < KxDa80Settings::kSlots; ++slot)
        edited.infos[static_cast<std::size_t>(slot)] = GetDlgItemText(ControlOf(slot));
    const int refused = edited.Apply().refusedSlot;
    // A negative slot means that everything was accepted. Otherwise the dialog stays open with the
    // focus on the refused field, and nothing is saved.
    if (refused >= 0) {
        QueryBox(QStringLiteral("Da1File"), kTemplateId, 1090, 0, kxda80filedialog::kAttributeText, 9);
        GotoDlgCtrl(ControlOf(refused), 0);
        return;
    }
    // LoadINI was given the addresses of the fields of m_settings, so the accepted texts must be
    // there before SaveINI runs.
    m_settings = edited;
    SaveINI(1);
    EndDialog(IDOK);
}

void KxCoreInstallDa80FileDialog()
{
    KxDecisionDialogs::Install<KxDa80Decision>([](KxDa80Decision& decision) {
        KxDa80FileDialog dialog(decision.IsLoading(), decision.settings, nullptr);
        // Without OK the decision keeps its settings untouched, and false tells the caller that it
        // was not confirmed.
        if (dialog.DoModal() != IDOK) return false;
        decision.settings = dialog.GetSettings();
        return true;
    });
}
