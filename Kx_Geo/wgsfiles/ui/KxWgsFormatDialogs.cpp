/*
 * Supplies the dialog for each receiver format and runs it for an import decision. The Leica
 * dialog extends the common one with a list of the info lines found in the source; its choice
 * reaches the decision through TakeFormatValues during OK. Installing Ask connects these dialogs
 * to the decision type.
 */
#include "wgsfiles/ui/KxWgsFormatDialogs.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "gps/KxWgsImportDecision.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxStringTable.h"

bool KxLeicaTo0Dialog::OnInitDialog()
{
    m_infos.clear();
    // Bit n - 1 stands for info line n: a result of 5, binary 101, gives the list {1, 3}.
    const int present = KxWgsReceiverReader::ScanSkiInfos(Decision().source);
    for (int n = 1; n <= 3; ++n)
        if (present & (1 << (n - 1))) m_infos.append(n);
    const bool done = KxWgsFormatDialog::OnInitDialog();
    if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kPointKind))) {
        QString none, info;
        kxw::StringTable::Load(24362, none);
        kxw::StringTable::Load(24363, info);
        combo->AddString(none);
        for (const int n : m_infos)
            combo->AddString(kxw::Format(info, n, n));
        combo->SetCurSel(0);
    }
    m_selection = 0;
    return done;
}

void KxLeicaTo0Dialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxWgsFormatDialog::DoDataExchange(dx);
    kxw::DDX_CBIndex(dx, kPointKind, m_selection);
}

void KxLeicaTo0Dialog::TakeFormatValues()
{
    Decision().pointKind = m_selection > 0 ? m_infos.value(m_selection - 1, 0) : 0;
}

std::unique_ptr<KxWgsFormatDialog> KxWgsFormatDialogs::Make(KxWgsImportDecision& decision, kxw::Wnd* parent)
{
    switch (decision.format) {
    case KxWgsReceiverReader::kLeicaSki:
        return std::make_unique<KxLeicaTo0Dialog>(decision, parent);
    case KxWgsReceiverReader::kTrimbleDc:
        return std::make_unique<KxTrimbleTo0Dialog>(decision, parent);
    case KxWgsReceiverReader::kGeoGenius:
        return std::make_unique<KxGeogenTo0Dialog>(decision, parent);
    case KxWgsReceiverReader::kAshtech:
        return std::make_unique<KxAshtechTo0Dialog>(decision, parent);
    case KxWgsReceiverReader::kLandXml:
        return std::make_unique<KxLandXMLTo0Dialog>(decision, parent);
    }
    // An unknown format has no dialog; Ask then returns false, as for a cancelled import.
    return nullptr;
}

bool KxWgsFormatDialogs::Ask(KxWgsImportDecision& decision)
{
    const std::unique_ptr<KxWgsFormatDialog> dialog = Make(decision, nullptr);
    return dialog && dialog->DoModal() == IDOK && decision.accepted;
}

/// Installs the import dialogs of the receivers' formats for KxWgsImportDecision.
void KxGeoInstallWgsImportDialogs()
{
    KxDecisionDialogs::Install<KxWgsImportDecision>(KxWgsFormatDialogs::Ask);
}
