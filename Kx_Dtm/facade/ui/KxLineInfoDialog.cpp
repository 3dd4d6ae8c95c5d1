#include "facade/ui/KxLineInfoDialog.h"

#include "facade/KxDtmLineInfoDecision.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

namespace kxlineinfodialog
{
/// The hidden bits: outside the border and inside a hidden area.
constexpr std::int64_t kHidden = 0x30;
const char16_t* const kBorderQuestion =
    u"Beachten Sie bitte, dass die Veränderung einer Grenze auf diesem Weg zu schweren Fehlern führen kann.\n\n"
    u"Möchten Sie die Änderung wirklich machen?|&Ja|&Lieber nicht";
} // namespace kxlineinfodialog

KXW_REGISTER_RESOURCES(KxLineInfoDialog)
{
    using namespace kxw::tpl;
    using D = KxLineInfoDialog;
    kxw::Dlg d(D::kTemplateId, u"DGM Linie");
    d.font(u"Microsoft Sans Serif", 8).size(180, 104);
    d.check(D::kBorder, u"&Linie ist Grenze:", Group | TabStop).at(7, 7, 90, 10);
    d.radio(D::kOuterBorder, u"&Außengrenze", Group | TabStop).at(19, 20, 90, 10);
    d.radio(D::kHole, u"Aus&sparung").at(19, 33, 90, 10);
    d.check(D::kBreakline, u"&Bruchkante", Group | TabStop).at(7, 50, 90, 10);
    d.check(D::kVisible, u"Sichtbar", Disabled).at(7, 64, 90, 10);
    d.defButton(IDOK, u"OK", Group).at(30, 82, 50, 14).button(IDCANCEL, u"Abbrechen").at(100, 82, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxLineInfoDialog, KxDialog).onCommand(KxLineInfoDialog::kBorder, &KxLineInfoDialog::OnBorder);

KxLineInfoDialog::KxLineInfoDialog(const KxDtmLineInfoDecision& decision, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_decision(decision), m_newInfo(decision.info)
{
    const std::int64_t info = decision.info;
    m_border = (info & (KxDtmLineInfoDecision::kOuterBorder | KxDtmLineInfoDecision::kHole)) ? 1 : 0;
    m_kind = (info & KxDtmLineInfoDecision::kOuterBorder) || !m_border ? 0 : 1;
    m_breakline = (info & KxDtmLineInfoDecision::kBreakline) ? 1 : 0;
    m_visible = (info & kxlineinfodialog::kHidden) ? 0 : 1;
}

bool KxLineInfoDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    SetWindowText(kxw::Format(QStringLiteral("Linie %s - %s"), m_decision.from, m_decision.to));
    OnBorder();
    return true;
}

void KxLineInfoDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kBorder, m_border);
    kxw::DDX_Radio(dx, kOuterBorder, m_kind);
    kxw::DDX_Check(dx, kBreakline, m_breakline);
    kxw::DDX_Check(dx, kVisible, m_visible);
}

void KxLineInfoDialog::OnBorder()
{
    const bool border = IsDlgButtonChecked(kBorder) != 0;
    for (const int id : {kOuterBorder, kHole})
        if (kxw::Wnd* item = GetDlgItem(id)) item->EnableWindow(border);
}

void KxLineInfoDialog::OnOK()
{
    if (!UpdateData(true)) return;
    const std::int64_t info = m_decision.info;
    const std::int64_t word = KxDtmLineInfoDecision::NewInfo(info, m_border != 0, m_kind == 1, m_breakline != 0);
    const std::int64_t borders = KxDtmLineInfoDecision::kOuterBorder | KxDtmLineInfoDecision::kHole;
    if ((word & borders) != (info & borders) &&
        QueryBox(QStringLiteral("LineDlg"), kTemplateId, 1090, 0, QString::fromUtf16(kxlineinfodialog::kBorderQuestion)) !=
            1)
        return;
    m_newInfo = word;
    EndDialog(IDOK);
}
