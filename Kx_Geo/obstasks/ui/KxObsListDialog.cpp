#include "obstasks/ui/KxObsListDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "facade/KxProjectObsPoints.h"
#include "list/ui/KxListCtrl.h"
#include "obs/KxObsData.h"
#include "obstasks/ui/KxObsStationChecks.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

namespace
{
/// The program's text 1004: the requested operation was not carried out.
constexpr unsigned kObsListNothingDone = 1004;
} // namespace

KXW_REGISTER_RESOURCES(KxObsListDialog)
{
    using Dialog = KxObsListDialog;
    kxw::Dlg d(Dialog::kTemplate, u"Polare Messwerte listen");
    d.font(u"Microsoft Sans Serif", 8).size(190, 170);
    d.placeholder(Dialog::kStations, kxw::Kind::ListView).at(7, 7, 90, 156);
    d.check(Dialog::kStationsFirst, u"&Koordinierte zuerst").at(104, 8, 80, 10);
    d.group(-1, u"Zielpunkte").at(104, 24, 80, 76);
    d.check(Dialog::kTargetsFirst, u"Koordinierte &zuerst").at(110, 36, 70, 10);
    d.check(Dialog::kSort, u"&Sortieren").at(110, 50, 70, 10);
    d.radio(Dialog::kByName, u"&Nach Namen").at(118, 64, 62, 10);
    d.radio(Dialog::kByDirection, u"Nach &Richtungen").at(118, 78, 62, 10);
    d.end();
    d.defButton(IDOK, u"OK").at(130, 130, 54, 14);
    d.button(IDCANCEL, u"Abbrechen").at(130, 149, 54, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxObsListDialog, KxDialog).onControl(kxm::BN_CLICKED, KxObsListDialog::kSort, &KxObsListDialog::OnSort);

KxObsListDialog::KxObsListDialog(const KxObsPoints& points, KxObsData& data, kxw::Wnd* parent)
    : KxDialog(kTemplate, parent), m_points(points), m_data(data), m_ownFeedback(this), m_pFeedback(&m_ownFeedback)
{}

KxObsListDialog::~KxObsListDialog() = default;

int KxObsListDialog::Run(KxGeoFacade& geo, kxw::Wnd* parent)
{
    KxObsData* data = geo.GetObsData(0);
    if (!data) return 0;
    data->Sort();
    data->SelectStations(true, 0);
    const KxProjectObsPoints points(geo.GetProject());
    KxObsListDialog dialog(points, *data, parent);
    return dialog.DoModal() == IDOK ? 1 : 0;
}

bool KxObsListDialog::OnInitDialog()
{
    m_bStationsFirst = 0;
    m_bTargetsFirst = 1;
    m_bSort = 1;
    m_nSortKey = 0;
    LoadINI(QStringLiteral("SCOR1"), &m_bStationsFirst);
    LoadINI(QStringLiteral("TCOR1"), &m_bTargetsFirst);
    LoadINI(QStringLiteral("SORT"), &m_bSort);
    LoadINI(QStringLiteral("AZIM"), &m_nSortKey);
    LoadINI(1, QStringLiteral("ObsListDialog"));
    KxDialog::OnInitDialog();
    CheckDlgButton(kStationsFirst, m_bStationsFirst ? 1 : 0);
    CheckDlgButton(kTargetsFirst, m_bTargetsFirst ? 1 : 0);
    CheckDlgButton(kSort, m_bSort ? 1 : 0);
    CheckRadioButton(kByName, kByDirection, m_nSortKey == 1 ? kByDirection : kByName);
    OnSort();
    m_pList = KxObsStationChecks::Create(kStations, *this, m_data);
    if (!m_pList) return true;
    return true;
}

void KxObsListDialog::OnSort()
{
    m_bSort = IsDlgButtonChecked(kSort) == 1 ? 1 : 0;
    for (unsigned id : {unsigned(kByName), unsigned(kByDirection)}) {
        if (kxw::Wnd* button = GetDlgItem(int(id))) button->EnableWindow(m_bSort != 0);
    }
}

bool KxObsListDialog::ListObservations()
{
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    const KxObsList::Options options{m_bStationsFirst != 0, m_bTargetsFirst != 0, m_bSort != 0, m_nSortKey,
                                     KxCoreServices::Get().GetObjectTypes()};
    const bool done = reports && KxObsList::List(m_data, m_points, options, *reports);
    if (done)
        reports->ShowListReport();
    else
        m_pFeedback->Ask(QStringLiteral("ObsDlgs"), 0, 1050, 0, kObsListNothingDone);
    return done;
}

void KxObsListDialog::OnOK()
{
    m_bStationsFirst = IsDlgButtonChecked(kStationsFirst) == 1 ? 1 : 0;
    m_bTargetsFirst = IsDlgButtonChecked(kTargetsFirst) == 1 ? 1 : 0;
    m_bSort = IsDlgButtonChecked(kSort) == 1 ? 1 : 0;
    m_nSortKey = IsDlgButtonChecked(kByDirection) == 1 ? 1 : 0;
    if (m_pList) KxObsStationChecks::TakeSelection(*m_pList, m_data);
    if (!ListObservations()) return;
    SaveINI(1);
    KxDialog::OnOK();
}
