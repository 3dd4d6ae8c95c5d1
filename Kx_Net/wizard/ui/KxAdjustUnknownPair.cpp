#include "wizard/ui/KxAdjustUnknownPair.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "settings/ui/KxSettingsDialog.h"
#include "wizard/KxAdjustSession.h"
#include "wizard/ui/KxStepPage.h"

double KxAdjustUnknownPair::RowValue() const
{
    return KxSettingsDialog::GetKeyEntry(m_row, 1, 1).toDouble();
}

void KxAdjustUnknownPair::InitFromRow(bool available)
{
    const double v = RowValue();
    m_check = available && v > 0.5 ? 1 : 0;
    m_radio = available && v > 1.5 ? 1 : 0;
}

void KxAdjustUnknownPair::Exchange(kxw::DataExchange& dx)
{
    kxw::DDX_Check(dx, static_cast<int>(m_checkId), m_check);
    kxw::DDX_Radio(dx, static_cast<int>(m_radioId), m_radio);
}

void KxAdjustUnknownPair::UpdateControls(KxStepPage& page, bool available) const
{
    if (kxw::Ctrl* box = page.GetDlgItem(static_cast<int>(m_checkId))) box->EnableWindow(available);
    for (unsigned id : {m_radioId, m_radioId + 1})
        if (kxw::Ctrl* radio = page.GetDlgItem(static_cast<int>(id))) radio->EnableWindow(available && m_check);
}

void KxAdjustUnknownPair::TakeCheck(KxStepPage& page, bool available)
{
    m_check = page.IsDlgButtonChecked(static_cast<int>(m_checkId)) == 1 ? 1 : 0;
    UpdateControls(page, available);
}

void KxAdjustUnknownPair::Apply(KxAdjustSession& session)
{
    const double stored = session.SetAdditionalUnknown(m_check != 0, m_radio, m_kind);
    KxSettingsDialog::SetKeyEntry(m_row, QString::asprintf("%.4f", stored), 1, 1);
}
