/*
 * Lets the user check reference points and unites their GNSS baselines on OK. Run sorts and
 * selects the stations before it opens the dialog, and FillList then ties the rows to the stations
 * by index. OnOK first reads the controls, then writes the check marks back as the stations'
 * selection, and only then calls Unite, which works on the stations in that state. The settings
 * are saved after the uniting, just before the dialog closes.
 */
#include "gps/ui/KxGpsUniteDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "framework/ui/KxNumberField.h"
#include "gps/KxGpsData.h"
#include "gps/KxGpsUniteReport.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

namespace kxgpsunitedialog
{
/// The title of the list's column.
constexpr unsigned kColumnTitle = 21484;
} // namespace kxgpsunitedialog

KXW_REGISTER_RESOURCES(KxGpsUniteDialog)
{
    using Dialog = KxGpsUniteDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kxgpsunitedialog::kColumnTitle), QStringLiteral("Ref.punkte"));
    kxw::Dlg d(Dialog::kTemplate, u"GNSS-Basislinien vereinen");
    d.font(u"Microsoft Sans Serif", 8).size(260, 170);
    d.placeholder(Dialog::kStations, kxw::Kind::ListView).at(7, 7, 90, 156);
    d.check(Dialog::kMerge,
            u"&Auf den ausgewählten Referenzpunkten Basislinien zu gleichnamigen Roverpunkten vereinigen innerhalb "
            u"Toleranz (m)",
            kxw::tpl::TabStop | kxw::Opt{kxw::ws::BsMultiLine, 0})
        .at(104, 8, 150, 36);
    d.edit(Dialog::kTolerance).at(184, 48, 50, 12);
    d.check(Dialog::kReport, u"&Protokoll erstellen").at(104, 70, 150, 10);
    d.defButton(IDOK, u"OK").at(140, 149, 54, 14);
    d.button(IDCANCEL, u"Abbrechen").at(200, 149, 54, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxGpsUniteDialog, KxDialog).onControl(kxm::BN_CLICKED, KxGpsUniteDialog::kMerge, &KxGpsUniteDialog::OnMerge);

KxGpsUniteDialog::KxGpsUniteDialog(KxGpsData& data, kxw::Wnd* parent) : KxDialog(kTemplate, parent), m_data(data) {}

KxGpsUniteDialog::~KxGpsUniteDialog() = default;

int KxGpsUniteDialog::Run(KxGeoFacade& geo, kxw::Wnd* parent)
{
    KxGpsData* data = geo.GetGpsData(0);
    if (!data) return 0;
    // Sorting must come before the dialog exists: rows and keys are built from station indices,
    // and a later sort would leave them leading to other stations.
    data->SortStations();
    data->SelectAll(true);
    KxGpsUniteDialog dialog(*data, parent);
    return dialog.DoModal() == IDOK ? 1 : 0;
}

bool KxGpsUniteDialog::OnInitDialog()
{
    // The defaults are set before the LoadINI calls get the members' addresses; set afterwards,
    // they would overwrite a loaded value.
    m_bMerge = 1;
    m_bReport = 1;
    m_strTolerance = QStringLiteral("0.02");
    LoadINI(QStringLiteral("MERGE"), &m_bMerge);
    LoadINI(QStringLiteral("LST"), &m_bReport);
    LoadINI(QStringLiteral("TOL"), &m_strTolerance);
    LoadINI(2, QStringLiteral("GpsUniteDialog"));
    KxDialog::OnInitDialog();
    FillList();
    return true;
}

// Puts the list into m_pList only once it is filled. If Create fails, m_pList stays null and
// TakeSelection leaves the stations' selection as it was.
void KxGpsUniteDialog::FillList()
{
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kStations, this, nullptr, 1)) return;
    list->SetTitle(kxgpsunitedialog::kColumnTitle, 1.0);
    list->SetListMode(1, 0);
    list->AllowSelMenu(1, nullptr);
    // The key is the index plus 1, which keeps 0 free for a row without a station: station 0 gets
    // key 1, station 4 gets key 5.
    for (std::int64_t i = 0; i < m_data.GetStationCount(); ++i)
        list->InsertItem(int(i), m_data.GetStation(i)->GetName().trimmed(), std::uint64_t(i + 1), 1);
    m_pList = std::move(list);
}

void KxGpsUniteDialog::DoDataExchange(kxw::DataExchange& dx)
{
    // The switch is exchanged before the tolerance because the condition below tests the value
    // just read. With merging off, a text such as "abc" is kept and does not stop OK.
    kxw::DDX_Check(dx, kMerge, m_bMerge);
    // A tolerance that is used must be a number: the lenient reader would merge letters with a tolerance of 0.
    if (!dx.m_bSaveAndValidate || m_bMerge)
        DDX_Number(dx, kTolerance, m_strTolerance);
    else
        kxw::DDX_Text(dx, kTolerance, m_strTolerance);
    kxw::DDX_Check(dx, kReport, m_bReport);
}

void KxGpsUniteDialog::OnMerge()
{
    m_bMerge = IsDlgButtonChecked(kMerge) == 1 ? 1 : 0;
    if (kxw::Wnd* field = GetDlgItem(kTolerance)) field->EnableWindow(m_bMerge != 0);
}

void KxGpsUniteDialog::TakeSelection()
{
    if (!m_pList) return;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const std::uint64_t key = m_pList->GetKey(row);
        // The key is checked before 1 is taken off: with 3 stations the keys 1 to 3 lead to the
        // indices 0 to 2, while 0 and 4 are skipped.
        if (key == 0 || key > std::uint64_t(m_data.GetStationCount())) continue;
        if (KxGpsStation* station = m_data.GetStationPtr(std::int64_t(key - 1)))
            station->Select(m_pList->GetCheck(row) != 0);
    }
}

void KxGpsUniteDialog::OnOK()
{
    if (!UpdateData(true)) return;
    TakeSelection();
    const double tolerance = m_bMerge ? GetDouble(m_strTolerance) : -1.0;
    QList<KxGpsUniteRow> rows;
    QList<KxGpsUniteHead> heads;
    m_united = m_data.Unite(tolerance, true, m_bReport ? &rows : nullptr, m_bReport ? &heads : nullptr);
    // Without installed core services there is nowhere to write the report; the uniting is already
    // done by then and stands.
    KxReports* reports = m_bReport && KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetReports(1) : nullptr;
    if (reports) KxGpsUniteReport::Write(*reports, tolerance, heads, rows);
    SaveINI(1);
    EndDialog(IDOK);
}
