/*
 * Lets the user edit a fixed set of line codes kept in the settings. The constructor starts from
 * the codes KxObjectTypes supplies, OnInitDialog loads the stored ones over them, and OnOK writes
 * the edited texts back. One index ties together the settings key, the label, the edit's id and
 * the element of m_codes.
 */
#include "tachy/ui/KxLineCodesDialog.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "objects/KxLineCodesDecision.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

using namespace kxw;

namespace
{
/// Settings keys of the seven codes and the edits' labels, in their fixed order.
constexpr const char16_t* kLineCodeKeyNames[KxLineCodesDialog::kCodeCount] = {u"START",    u"CONT",   u"END",  u"ARC",
                                                                             u"STARTALL", u"ENDALL", u"CLOSE"};
// Must keep the order of the key names above, or a code would be stored under another code's key.
constexpr const char16_t* kLineCodeLabels[KxLineCodesDialog::kCodeCount] = {
    u"&Start", u"&Fortsetzung", u"&Ende", u"&Bogenpunkt", u"S&tart (Alle)", u"E&nde (Alle)", u"Sch&ließen"};
} // namespace

KXW_REGISTER_RESOURCES(KxLineCodesDialog)
{
    using D = KxLineCodesDialog;
    Dlg d(D::kTemplateId, u"Liniencodes");
    d.font(u"Microsoft Sans Serif", 8).size(129, 165);
    d.label(-1, u"Bitte geben Sie Ihre im Außendienst verwendete Liniencodierung an.").at(7, 7, 115, 18);
    // Rows are 16 units apart: the last one, i = 6, has its edit at 126 to 138, just above the
    // buttons at 144.
    for (int i = 0; i < D::kCodeCount; ++i) {
        d.label(-1, QString::fromUtf16(kLineCodeLabels[i])).at(7, 32 + 16 * i, 60, 8);
        d.edit(D::kFirstCodeId + i).at(70, 30 + 16 * i, 52, 12);
    }
    d.defButton(IDOK, u"OK").at(7, 144, 55, 14);
    d.button(IDCANCEL, u"Abbrechen").at(67, 144, 55, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxLineCodesDialog::KxLineCodesDialog(Wnd* parent) : KxDialog(kTemplateId, parent)
{
    std::vector<QString> codes;
    KxObjectTypes::GetLinecodes(codes);
    // With fewer codes than edits the remaining ones stay empty, and surplus codes are ignored.
    for (int i = 0; i < kCodeCount && i < int(codes.size()); ++i)
        m_codes[size_t(i)] = codes[size_t(i)];
}

int KxLineCodesDialog::Edit(std::vector<QString>& codes, Wnd* parent)
{
    KxLineCodesDialog dialog(parent);
    if (dialog.DoModal() != IDOK)
        return 0;
    codes = dialog.GetCodes();
    return 1;
}

bool KxLineCodesDialog::OnInitDialog()
{
    // The keys are first tied to the members, then the section is loaded. Both come before the
    // base OnInitDialog, so that the members hold the stored codes when the edits are filled from
    // them.
    for (int i = 0; i < kCodeCount; ++i)
        LoadINI(QString::fromUtf16(kLineCodeKeyNames[i]), &m_codes[size_t(i)]);
    LoadINI(2, QStringLiteral("TachyLineLink"));
    KxDialog::OnInitDialog();
    return true;
}

void KxLineCodesDialog::DoDataExchange(DataExchange& dx)
{
    for (int i = 0; i < kCodeCount; ++i)
        DDX_Text(dx, kFirstCodeId + i, m_codes[size_t(i)]);
}

void KxLineCodesDialog::OnOK()
{
    // The edits must reach m_codes before SaveINI writes them; if the exchange fails, the dialog
    // stays open and nothing is saved.
    if (!UpdateData(true))
        return;
    SaveINI(1);
    EndDialog(IDOK);
}

void KxGeoInstallLineCodesDialog()
{
    // Makes this dialog the answer to KxLineCodesDecision, so code that asks for the decision need
    // not know the dialog. The answer is true only after OK, and decision.codes is replaced only
    // then.
    KxDecisionDialogs::Install<KxLineCodesDecision>(
        [](KxLineCodesDecision& decision) { return KxLineCodesDialog::Edit(decision.codes) == 1; });
}
