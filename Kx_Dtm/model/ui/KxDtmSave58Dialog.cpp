/*
 * Asks for the horizon and the 049 layout of an export and keeps the answers in the settings
 * between runs. Stored values are loaded into the members before the controls are filled from
 * them; from then on the data exchange reads the controls back, on a click on the 049 box and on
 * OK. Only a horizon in range is saved and ends the dialog with OK, after which the decision
 * receives the horizon and the layout code.
 */
#include "model/ui/KxDtmSave58Dialog.h"

#include "framework/ui/KxQueryBox.h"
#include "model/KxDtmSave58Decision.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

namespace kxdtmsave58dialog
{
const QString kModule = QStringLiteral("DtmImEx");
constexpr unsigned kPicture = 1055;
constexpr int kHorizonCount = 100;

/// The integer value of a text as the C library reads it: an optional sign and the leading digits, 0 without.
long long LeadingInteger(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype k = 0;
    const bool negative = k < trimmed.size() && trimmed[k] == u'-';
    if (k < trimmed.size() && (trimmed[k] == u'-' || trimmed[k] == u'+'))
        ++k;
    long long value = 0;
    // Digits are taken only while the value is below 1000000000, so it stays under ten billion and
    // cannot overflow. "7a" gives 7, "-5" gives -5.
    for (; k < trimmed.size() && trimmed[k].isDigit() && value < 1000000000LL; ++k)
        value = value * 10 + trimmed[k].digitValue();
    return negative ? -value : value;
}
} // namespace kxdtmsave58dialog

KXW_REGISTER_RESOURCES(KxDtmSave58Dialog)
{
    using namespace kxw::tpl;
    using D = KxDtmSave58Dialog;
    kxw::Dlg d(D::kTemplateId, u"DGM auf Datenart 058 ausgeben");
    d.font(u"Microsoft Sans Serif", 8).size(200, 104);
    d.label(-1, u"&Horizont (0-99)").at(7, 9, 80, 8).edit(D::kHorizon, QString(), TabStop).at(90, 7, 30, 12);
    d.check(D::kLines, u"&Datenart 049 ausgeben", Group | TabStop).at(7, 28, 180, 10);
    d.radio(D::kConnectedLines, u"&Zusammenhängende Linien", Group | TabStop).at(19, 42, 170, 10);
    d.radio(D::kSingleLines, u"&Einzellinien (STRATIS)").at(19, 55, 170, 10);
    d.defButton(IDOK, u"OK", Group).at(40, 80, 50, 14).button(IDCANCEL, u"Abbrechen").at(110, 80, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    r.AddString(QStringLiteral(KXW_MODULE_NAME), D::kHorizonRange,
                QString::fromUtf8("Als Horizont ist eine Nummer zwischen 0 und 99 einzugeben."));
}

KXW_MAP(KxDtmSave58Dialog, KxDialog).onCommand(KxDtmSave58Dialog::kLines, &KxDtmSave58Dialog::UpdateControls);

KxDtmSave58Dialog::KxDtmSave58Dialog(const QString& path, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_path(path)
{
}

int KxDtmSave58Dialog::GetHorizon(int& layout) const
{
    // The index counts from 0, so with the box on the single lines (index 1) give 2; with it off
    // the index is ignored.
    layout = m_lines ? 1 + m_layoutIndex : 0;
    return static_cast<int>(kxdtmsave58dialog::LeadingInteger(m_horizon));
}

bool KxDtmSave58Dialog::OnInitDialog()
{
    LoadINI(QStringLiteral("HORIZ"), &m_horizon);
    LoadINI(QStringLiteral("DA49"), &m_lines);
    LoadINI(QStringLiteral("DA49TYPE"), &m_layoutIndex);
    LoadINI(1, QStringLiteral("DtmSave58Dialog"));
    // A stored index that fits neither radio falls back to the connected lines.
    if (m_layoutIndex < 0 || m_layoutIndex > 1)
        m_layoutIndex = 0;
    KxDialog::OnInitDialog();
    if (auto* edit = GetDlgItemAs<kxw::Edit>(kHorizon))
        edit->SetLimitText(2);
    // Has to follow the base call: it reads the controls back into the members, so they must
    // already show the loaded values.
    UpdateControls();
    return true;
}

void KxDtmSave58Dialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kHorizon, m_horizon);
    kxw::DDX_Check(dx, kLines, m_lines);
    // Takes the first radio of the group; the index counts from it, which ties the codes to the
    // order of the radios in the template.
    kxw::DDX_Radio(dx, kConnectedLines, m_layoutIndex);
}

void KxDtmSave58Dialog::UpdateControls()
{
    // Fetches the box's new state first, as m_lines still holds the one before the click.
    UpdateData(true);
    for (const int id : {kConnectedLines, kSingleLines})
        if (kxw::Wnd* item = GetDlgItem(id))
            item->EnableWindow(m_lines != 0);
}

void KxDtmSave58Dialog::OnOK()
{
    using namespace kxdtmsave58dialog;
    if (!UpdateData(true))
        return;
    // The cast turns a negative number into a huge one, so one comparison checks both ends: "-5"
    // fits the two characters but is refused, 0 and 99 pass.
    if (static_cast<unsigned long long>(LeadingInteger(m_horizon)) < kHorizonCount) {
        SaveINI(1);
        EndDialog(IDOK);
        return;
    }
    GotoDlgCtrl(kHorizon, 0);
    QueryBox(kModule, kTemplateId, kPicture, 0, kHorizonRange);
}

// Cancelling leaves the decision untouched; accepted is set only after OK.
bool KxDtmAnswerSave58(KxDtmSave58Decision& decision)
{
    KxDtmSave58Dialog dialog(decision.path, nullptr);
    if (dialog.DoModal() != IDOK)
        return false;
    decision.horizon = dialog.GetHorizon(decision.layout);
    decision.accepted = true;
    return true;
}
