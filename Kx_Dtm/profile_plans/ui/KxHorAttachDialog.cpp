/*
 * Lets the user pick one entry of a horizon list for a name that could not be resolved. Attach is
 * the short way in: it builds the dialog on the stack, runs it and turns the outcome into an index
 * or the cancel code. OnInitDialog fills the box from the list, and OnOK saves the choice in
 * m_selection, which Attach reads after the modal run.
 */
#include "profile_plans/ui/KxHorAttachDialog.h"

#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace kxhorattachdialog
{
// Differs from -1, which an OK without a selection can return, so callers can tell the two apart.
constexpr int kCancelled = -2;
} // namespace kxhorattachdialog

KXW_REGISTER_RESOURCES(KxHorAttachDialog)
{
    using D = KxHorAttachDialog;
    using namespace kxw::tpl;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Horizont zuordnen");
    d.font(u"Microsoft Sans Serif", 8).size(230, 92);
    d.label(D::kMessage, u"").at(7, 7, 216, 26);
    d.label(-1, u"&Bitte nehmen Sie die Zuordnung manuell vor").at(7, 37, 216, 8);
    d.edit(D::kHorizon, u"", Style(kxw::ws::EsReadOnly)).at(7, 50, 60, 12);
    d.label(-1, u" = ").at(70, 52, 12, 8);
    d.dropList(D::kEntries, Group | TabStop).at(84, 50, 139, 80);
    d.defButton(IDOK, u"OK").at(117, 72, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(173, 72, 50, 14);
    r.AddDialog(module, d);
    r.AddString(module, static_cast<int>(D::kMessageText),
                QString::fromUtf8("Der Horizont %s in Datei %s, Zeile %Id konnte keinem Projekt / Kennziffer "
                                  "zugeordnet werden."));
}

// The message text is formatted once here, while m_horizons only refers to the caller's list,
// which must therefore outlive the dialog.
KxHorAttachDialog::KxHorAttachDialog(const QString& horizon, const QString& file, std::int64_t line,
                                     const KxVolHorizons& horizons, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_message(kxw::Format(kxw::LoadString(kMessageText), horizon, file, line)),
      m_horizon(horizon), m_horizons(horizons)
{}

int KxHorAttachDialog::Attach(const QString& horizon, const QString& file, std::int64_t line,
                              const KxVolHorizons& horizons, kxw::Wnd* parent)
{
    KxHorAttachDialog dialog(horizon, file, line, horizons, parent);
    if (dialog.DoModal() != IDOK) return kxhorattachdialog::kCancelled;
    return dialog.GetSelection();
}

bool KxHorAttachDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    SetTextOf(kMessage, m_message);
    SetTextOf(kHorizon, m_horizon);
    // The box position is handed back as the entry index, so the names must stay in list order:
    // the third name stands for horizons[2]. Equal names remain distinct by position.
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kEntries)) {
        for (const KxVolHorizon& entry : m_horizons)
            box->AddString(entry.name);
        box->SetCurSel(0);
    }
    return true;
}

void KxHorAttachDialog::OnOK()
{
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kEntries);
    // Taken before the base class handles OK, because Attach asks for it only once DoModal has
    // returned.
    m_selection = box ? box->GetCurSel() : -1;
    KxDialog::OnOK();
}
