/*
 * Shows a sample of the line-end character that follows the check box and the code field as they
 * change. Both handlers end in ShowSample, which reads the controls directly, so the sample
 * doesn't wait for the data exchange.
 */
#include "editor/ui/KxEdiSetDlg4.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"

using namespace kxw;

KXW_MAP(KxEdiSetDlg4, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, KxEdiSetDlg4::kEolVisibleId, &KxEdiSetDlg4::OnVisibleClicked)
    .onControl(kxm::EN_CHANGE, KxEdiSetDlg4::kEolCodeId, &KxEdiSetDlg4::OnCodeChanged);

KxEdiSetDlg4::KxEdiSetDlg4() : KxPropertyPage(kTemplateId) {}

bool KxEdiSetDlg4::OnInitDialog()
{
    const bool result = KxPropertyPage::OnInitDialog();
    if (auto* spin = GetDlgItemAs<SpinCtrl>(kEolSpinId)) spin->SetRange(0, 65536);
    // Run once by hand so that the code field and the sample match the check box at the start.
    OnVisibleClicked();
    return result;
}

void KxEdiSetDlg4::DoDataExchange(DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    DDX_Radio(dx, kCrId, m_nUnix);
    DDX_Check(dx, kEolVisibleId, m_nEolVisible);
    DDX_Text(dx, kEolCodeId, m_nEolDisplay);
    DDV_MinMaxInt(dx, m_nEolDisplay, 0, 65536);
    DDX_Check(dx, kBinVisibleId, m_nBinVisible);
}

void KxEdiSetDlg4::OnVisibleClicked()
{
    const bool visible = GetCheckOf(kEolVisibleId) != 0;
    for (const int id : {kEolCodeId, kEolSpinId})
        if (Wnd* item = GetDlgItem(id)) item->EnableWindow(visible);
    ShowSample();
}

void KxEdiSetDlg4::OnCodeChanged()
{
    ShowSample();
}

void KxEdiSetDlg4::ShowSample()
{
    bool ok = false;
    const int code = GetTextOf(kEolCodeId).trimmed().toInt(&ok);
    const bool visible = GetCheckOf(kEolVisibleId) != 0;
    // A blank stands for a hidden line end, unreadable input and codes up to 32 or above 0x10FFFF;
    // 182 gives ¶. The 32-bit type also holds 65536, which needs two UTF-16 units.
    const char32_t shown = visible && ok && code > 32 && code <= 0x10FFFF ? char32_t(code) : U' ';
    SetTextOf(kSampleId, QString::fromUcs4(&shown, 1));
}
