/*
 * Reads a displacement file, lets the user pick one of its epochs and puts that epoch's values
 * into the caller's pipe. Load is the way in: the constructor parses the file, Load shows the
 * dialog only if that left no error, and OnOK settles the project date before it fills the pipe.
 * The date travels as a copy in m_projectDate and gets back to the caller only after OK.
 */
#include "pipes/ui/KxLoadPipeDialog.h"

#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "pipes/KxPipeShift.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxTime.h"

#include <cmath>

namespace kxloadpipedialog
{
const QString kModule = QStringLiteral("PipeShft");
// The parts after the bars are the buttons; OnOK takes answer 1, the first button, as consent.
const QString kDateQuestion = QStringLiteral("Das von Ihnen gewählte Datum %s weicht vom Projektdatum %s ab!\n\n"
                                             "Soll das gewählte Datum zum neuen Projektdatum werden?|&Ja|"
                                             "&Lieber nicht");

// Day and month are padded to two digits, so 7 March 2021 gives "07.03.2021".
QString DateText(double dayCount)
{
    KxTime time;
    time.SetTime(dayCount, 0);
    return QStringLiteral("%1.%2.%3")
        .arg(time.GetDay(), 2, 10, QLatin1Char('0'))
        .arg(time.GetMonth(), 2, 10, QLatin1Char('0'))
        .arg(time.GetYear());
}
} // namespace kxloadpipedialog

KXW_REGISTER_RESOURCES(KxLoadPipeDialog)
{
    using D = KxLoadPipeDialog;
    using namespace kxw::tpl;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Verschiebungen laden");
    d.font(u"Microsoft Sans Serif", 8).size(200, 170);
    d.label(-1, u"Datei").edit(D::kPathId, u"", Style(kxw::ws::EsReadOnly));
    d.label(-1, u"&Name").edit(D::kNameId);
    d.label(-1, u"&Messrichtung").edit(D::kDirectionId, u"", Style(kxw::ws::EsReadOnly));
    d.placeholder(D::kEpochsId, kxw::Kind::ListView);
    d.defButton(IDOK, u"OK").button(IDCANCEL, u"Abbrechen");
    r.AddDialog(module, d);
}

KxLoadPipeDialog::KxLoadPipeDialog(KxPipeShift* pipe, const QString& path, double projectDate, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_pipe(pipe), m_path(path), m_projectDate(projectDate)
{
    m_file.Read(path);
}

KxLoadPipeDialog::~KxLoadPipeDialog() = default;

int KxLoadPipeDialog::Load(KxPipeShift* pipe, const QString& path, double* projectDate, kxw::Wnd* parent,
                           KxFeedback& feedback)
{
    KxLoadPipeDialog dialog(pipe, path, *projectDate, parent);
    // The constructor cannot return a failure, so the read error is picked up here, before any
    // window opens.
    if (!dialog.m_file.GetError().isEmpty()) {
        feedback.Ask(kxloadpipedialog::kModule, kTemplateId, 1085, 0,
                     QStringLiteral("Die Datei kann nicht geladen werden:\n\n%s"), dialog.m_file.GetError());
        return 0;
    }
    if (dialog.DoModal() != IDOK) return 0;
    *projectDate = dialog.GetProjectDate();
    return 1;
}

bool KxLoadPipeDialog::OnInitDialog()
{
    LoadINI(1, QStringLiteral("LoadPipeDialog"));
    KxDialog::OnInitDialog();
    m_pList = std::make_unique<KxListCtrl>();
    if (m_pList->Create(kEpochsId, this, nullptr)) {
        m_pList->SetTitle(QStringLiteral("Epochen"), 1.0);
        m_pList->SetListMode(0, 0);
    } else {
        // Without a list the pointer stays null, which the code below and OnOK test for; OnOK then
        // finds row -1.
        m_pList.reset();
    }
    SetDlgItemText(kPathId, m_path);
    SetDlgItemText(kNameId, m_file.GetName());
    SetDlgItemText(kDirectionId, m_file.GetDirection());
    if (m_pList) {
        for (int k = 0; k < m_file.GetEpochs().size(); ++k)
            m_pList->InsertItem(k, m_file.GetEpochs()[k]);
        if (!m_file.GetEpochs().isEmpty()) m_pList->SetCurSel(m_file.NearestEpoch(m_projectDate));
    }
    return true;
}

void KxLoadPipeDialog::OnOK()
{
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    // Returning without KxDialog::OnOK keeps the dialog open until an epoch is selected.
    if (row < 0 || row >= m_file.GetEpochs().size()) {
        if (m_pList) m_pList->SetFocus(-1);
        return;
    }
    m_selected = row;
    const QString epoch = m_file.GetEpochs()[row];
    const double epochDate = KxPipeShiftFile::EpochDate(epoch);
    // With no project date there is nothing to compare, so the epoch's date is taken unasked.
    // Otherwise the question needs a valid epoch date at least 1.0 away: for 45000.0, an epoch at
    // 45000.6 passes silently and one at 45001.0 asks. Declining keeps the project date but still
    // loads the epoch.
    if (m_projectDate <= 0.0) {
        m_projectDate = epochDate;
    } else if (epochDate > 0.0 && std::fabs(epochDate - m_projectDate) >= 1.0) {
        if (QueryBox(kxloadpipedialog::kModule, GetHelpID(), 1085, 10, kxloadpipedialog::kDateQuestion, epoch,
                     kxloadpipedialog::DateText(m_projectDate)) == 1)
            m_projectDate = epochDate;
    }
    // The pipe is written only here, so cancelling leaves it as it was.
    m_file.LoadValues(*m_pipe, m_selected);
    SaveINI(1);
    KxDialog::OnOK();
}
