#include "obstasks/ui/KxObsIdentifyDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "framework/ui/KxNumberField.h"
#include "list/ui/KxListCtrl.h"
#include "obs/KxObsData.h"
#include "obstasks/KxObsTaskTexts.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

namespace
{
/// "Sie möchten die Polarpunkte in die Suche aufnehmen. ...|&Weiter|&Zurück"
constexpr unsigned kIdentifyPolarQuestion = 21215;
constexpr unsigned kIdentifyQuestionPicture = 1050;
} // namespace

KXW_REGISTER_RESOURCES(KxObsIdentifyDialog)
{
    using Dialog = KxObsIdentifyDialog;
    kxw::Dlg d(Dialog::kTemplate, u"Polare Punkte zuordnen");
    d.font(u"Microsoft Sans Serif", 8).size(355, 200);
    d.style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.placeholder(Dialog::kStations, kxw::Kind::ListView).at(7, 7, 165, 130);
    d.placeholder(Dialog::kTargets, kxw::Kind::ListView).at(180, 7, 168, 130);
    d.group(-1, u"Toleranz").at(7, 142, 200, 34);
    d.label(-1, u"&Lage (m)").at(14, 156, 36, 8);
    d.edit(Dialog::kTolerance).at(52, 154, 40, 12);
    d.check(Dialog::kUseHeight, u"Auch &Höhe (m)").at(100, 155, 60, 10);
    d.edit(Dialog::kHeightTolerance).at(160, 154, 40, 12);
    d.end();
    d.check(Dialog::kTakePolar, u"&Passpunkte mit Polarpunkten erweitern").at(7, 182, 160, 10);
    d.button(Dialog::kSearch, u"&Suchen").at(214, 160, 64, 14);
    d.defButton(IDOK, u"&Übernehmen").at(284, 160, 64, 14);
    d.button(IDCANCEL, u"Abbrechen").at(284, 180, 64, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxObsIdentifyDialog, KxDialog)
    .on(kxm::ListClick, &KxObsIdentifyDialog::OnListClick)
    .on(kxm::ListChanged, &KxObsIdentifyDialog::OnListChanged)
    .onControl(kxm::BN_CLICKED, KxObsIdentifyDialog::kSearch, &KxObsIdentifyDialog::OnSearch)
    .onControl(kxm::BN_CLICKED, KxObsIdentifyDialog::kUseHeight, &KxObsIdentifyDialog::OnUseHeight);

KxObsIdentifyDialog::KxObsIdentifyDialog(KxObsData& data, KxPointArray& project, KxObsUndoLog* undo, kxw::Wnd* parent)
    : KxDialog(kTemplate, parent), m_data(data), m_pUndo(undo), m_identify(data, project), m_ownFeedback(this),
      m_pFeedback(&m_ownFeedback)
{}

KxObsIdentifyDialog::~KxObsIdentifyDialog() = default;

int KxObsIdentifyDialog::Run(KxGeoFacade& geo, kxw::Wnd* parent)
{
    KxObsData* data = geo.GetObsData(0);
    KxPointArray* points = geo.GetProject().GetPointArray();
    if (!data || !points) return 0;
    data->Sort();
    data->SelectStations(true, 0);
    KxObsIdentifyDialog dialog(*data, *points, &geo.GetUndo(), parent);
    return dialog.DoModal() == IDOK ? 1 : 0;
}

bool KxObsIdentifyDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("TAKEPOLAR"), &m_bTakePolar);
    LoadINI(QStringLiteral("TOLERANCE"), &m_strTolerance);
    LoadINI(QStringLiteral("USETOLH"), &m_bUseHeight);
    LoadINI(QStringLiteral("TOLERANCEH"), &m_strHeightTolerance);
    LoadINI(2, QStringLiteral("ObsIdentifyDialog"));
    KxDialog::OnInitDialog();
    CheckDlgButton(kTakePolar, m_bTakePolar ? 1 : 0);
    CheckDlgButton(kUseHeight, m_bUseHeight ? 1 : 0);
    SetDlgItemText(kTolerance, m_strTolerance);
    SetDlgItemText(kHeightTolerance, m_strHeightTolerance);
    OnUseHeight();
    if (kxw::Wnd* apply = GetDlgItem(IDOK)) apply->EnableWindow(false);
    m_pTargets = std::make_unique<KxListCtrl>();
    m_pStations = std::make_unique<KxListCtrl>();
    if (!m_pTargets->Create(kTargets, this, nullptr, 1) || !m_pStations->Create(kStations, this, nullptr, 1)) {
        m_pTargets.reset();
        m_pStations.reset();
        return true;
    }
    m_pTargets->SetTitle(kxobstasks::Text(21210), 1.0);
    m_pTargets->EnableEdit(kxobstasks::Text(21212), nullptr, 2, 1, 0);
    m_pStations->SetTitle(kxobstasks::Text(21211), 1.0);
    m_pStations->SetListMode(1, 1);
    m_pStations->EnableEdit(kxobstasks::Text(21213), nullptr, 2, 1, 0);
    const QList<KxObsStationRecord>& stations = m_data.GetStations();
    for (qsizetype i = 0; i < stations.size(); ++i)
        m_pStations->InsertItem(int(i), stations[i].name.trimmed() + u'|', std::uint64_t(i), 1);
    if (!stations.isEmpty()) {
        m_pStations->SetCurSel(0);
        ShowTargets(0);
    }
    return true;
}

void KxObsIdentifyDialog::OnUseHeight()
{
    m_bUseHeight = IsDlgButtonChecked(kUseHeight) == 1 ? 1 : 0;
    if (kxw::Wnd* field = GetDlgItem(kHeightTolerance)) field->EnableWindow(m_bUseHeight != 0);
}

QString KxObsIdentifyDialog::Proposal(const KxStationIdentify::Key& key) const
{
    const auto& candidates = m_identify.Candidates();
    const auto polar = m_identify.PolarMatches().find(key);
    if (polar != m_identify.PolarMatches().end()) {
        const KxStationIdentify::Candidate& c = candidates[polar->second];
        const KxObsStationRecord* station = m_data.GetStation(c.station);
        return c.name + QStringLiteral(" (") + kxobstasks::Text(21211).section(u'|', 0, 0) + u' ' +
               (station ? station->name.trimmed() : QString()) + u')';
    }
    const auto assigned = m_identify.Assignments().find(key);
    return assigned != m_identify.Assignments().end() ? candidates[assigned->second].name : QString();
}

void KxObsIdentifyDialog::ShowTargets(int row)
{
    if (!m_pTargets || !m_pStations || row < 0 || row >= m_pStations->GetItemCount()) return;
    m_nShownStation = row;
    const auto station = std::int64_t(m_pStations->GetKey(row));
    m_pTargets->DeleteAllItems();
    const KxObsStationRecord* record = m_data.GetStation(station);
    for (qsizetype j = 0; record && j < record->targets.size(); ++j)
        m_pTargets->InsertItem(int(j), record->targets[j].name.trimmed() + u'|' + Proposal({station, j}),
                               std::uint64_t(j), 0);
}

void KxObsIdentifyDialog::ShowStationProposals()
{
    for (int row = 0; m_pStations && row < m_pStations->GetItemCount(); ++row)
        m_pStations->SetItemText(row, 1, Proposal({std::int64_t(m_pStations->GetKey(row)), -1}));
    ShowTargets(m_nShownStation);
}

QList<std::int64_t> KxObsIdentifyDialog::CheckedStations() const
{
    QList<std::int64_t> stations;
    for (int row = 0; m_pStations && row < m_pStations->GetItemCount(); ++row) {
        if (m_pStations->GetCheck(row)) stations.append(std::int64_t(m_pStations->GetKey(row)));
    }
    return stations;
}

void KxObsIdentifyDialog::OnSearch()
{
    if (!KxNumberField::Take(*this, kTolerance, m_strTolerance, *m_pFeedback, 0, kTemplate) ||
        !KxNumberField::Take(*this, kHeightTolerance, m_strHeightTolerance, *m_pFeedback, 0, kTemplate))
        return;
    m_bTakePolar = IsDlgButtonChecked(kTakePolar) == 1 ? 1 : 0;
    if (m_bTakePolar && m_pFeedback->Ask(QStringLiteral("ObsDlgs"), kTemplate, kIdentifyQuestionPicture, 0,
                                         kIdentifyPolarQuestion) != 1)
        return;
    const KxStationIdentify::Options options{GetDouble(m_strTolerance),
                                             m_bUseHeight ? GetDouble(m_strHeightTolerance) : -1.0, m_bTakePolar != 0};
    StartProcess(0, 0);
    m_identify.Search(CheckedStations(), options, *m_pFeedback);
    EndProcess(0);
    ShowStationProposals();
    const bool any = !m_identify.Assignments().empty();
    if (kxw::Wnd* apply = GetDlgItem(IDOK)) apply->EnableWindow(any);
}

kxw::LRESULT KxObsIdentifyDialog::OnListClick(kxw::ListClick, kxw::LPARAM)
{
    const int row = m_pStations ? m_pStations->GetCurSel() : -1;
    if (row >= 0 && row != m_nShownStation) ShowTargets(row);
    return 0;
}

void KxObsIdentifyDialog::TakeEdits(KxListCtrl& list, bool stations)
{
    const int stationRow = m_pStations ? m_pStations->GetCurSel() : -1;
    if (stationRow < 0) return;
    const auto station = std::int64_t(m_pStations->GetKey(stationRow));
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const KxStationIdentify::Key key{station, stations ? -1 : qsizetype(list.GetKey(row))};
        if ((stations && row != stationRow) || list.GetItemText(row, 1) == Proposal(key)) continue;
        if (!m_identify.Assign(key, list.GetItemText(row, 1))) list.SetItemText(row, 1, QString());
    }
}

kxw::LRESULT KxObsIdentifyDialog::OnListChanged(kxw::ListChange change, kxw::LPARAM)
{
    if (change.code != kxw::ListChange::Changed || !m_pStations || !m_pTargets) return 0;
    TakeEdits(*m_pStations, true);
    TakeEdits(*m_pTargets, false);
    return 0;
}

void KxObsIdentifyDialog::OnOK()
{
    const QList<std::int64_t> stations = CheckedStations();
    if (KxReports* reports = KxCoreServices::Get().GetReports(1))
        m_identify.Report(*reports, stations, m_strTolerance, m_bUseHeight ? m_strHeightTolerance : QString());
    m_identify.Apply(m_data, stations, m_pUndo);
    SaveINI(1);
    KxDialog::OnOK();
}
