/*
 * Takes the user from the choice of stations to a written comparison list. Run sorts and selects
 * the stations before the dialog exists, and OnInitDialog derives the presets from what HasRows
 * finds in them. The handlers then keep switches, checked rows and the two flags in step. OnOK
 * reads the switches once more, turns the row checks into the selection of the data and has the
 * list written; the result stays 0 until that has succeeded.
 */
#include "obstasks/ui/KxObsCompareDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "facade/KxProjectObsPoints.h"
#include "list/ui/KxListCtrl.h"
#include "obs/KxObsData.h"
#include "obs/KxObsPoints.h"
#include "obstasks/KxObsCompareList.h"
#include "obstasks/ui/KxObsStationChecks.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <QWidget>

namespace
{
/// The program's text 1004: the requested operation was not carried out.
constexpr unsigned kCompareNothingDone = 1004;
/// The reference system's texts shown with the reduction: the projection, the zero level.
constexpr unsigned kCompareSystemInfo = 3;
constexpr unsigned kCompareZeroInfo = 6;
} // namespace

KXW_REGISTER_RESOURCES(KxObsCompareDialog)
{
    using Dialog = KxObsCompareDialog;
    kxw::Dlg d(Dialog::kTemplate, u"Kontrolle polarer Messwerte");
    d.font(u"Microsoft Sans Serif", 8).size(250, 150);
    d.placeholder(Dialog::kStations, kxw::Kind::ListView).at(7, 7, 90, 136);
    d.group(-1, u"Reduktion").at(104, 4, 140, 66).end();
    d.check(Dialog::kReduce, u"Strecken in die Projektion &reduzieren").at(110, 16, 130, 10);
    d.label(Dialog::kSystem, QString()).at(110, 29, 130, 8);
    d.label(Dialog::kZeroLevel, QString()).at(110, 39, 130, 8);
    d.button(Dialog::kDefinition, u"&Definition...").at(110, 51, 60, 14);
    d.check(Dialog::kHeights, u"&Auch Höhen kontrollieren").at(104, 76, 140, 10);
    d.defButton(IDOK, u"OK").at(130, 129, 54, 14);
    d.button(IDCANCEL, u"Abbrechen").at(190, 129, 54, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxObsCompareDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxObsCompareDialog::kHeights, &KxObsCompareDialog::OnHeights)
    .onControl(kxm::BN_CLICKED, KxObsCompareDialog::kReduce, &KxObsCompareDialog::ShowReduction)
    .onControl(kxm::BN_CLICKED, KxObsCompareDialog::kDefinition, &KxObsCompareDialog::OnDefinition);

// The feedback pointer starts at the dialog's own object, and SetFeedback can direct it elsewhere.
// Points and data are held by reference and must outlive the dialog.
KxObsCompareDialog::KxObsCompareDialog(const KxObsPoints& points, KxObsData& data, kxw::Wnd* parent)
    : KxDialog(kTemplate, parent), m_points(points), m_data(data), m_ownFeedback(this), m_pFeedback(&m_ownFeedback)
{}

KxObsCompareDialog::~KxObsCompareDialog() = default;

int KxObsCompareDialog::Run(KxGeoFacade& geo, kxw::Wnd* parent)
{
    KxObsData* data = geo.GetObsData(0);
    if (!data) return 0;
    // Must precede the dialog, whose rows hold station indices that a later sort would make point
    // at other stations.
    data->Sort();
    data->SelectStations(true, 0);
    // Declared before the dialog because the dialog keeps a reference to it.
    const KxProjectObsPoints points(geo.GetProject());
    KxObsCompareDialog dialog(points, *data, parent);
    dialog.SetProject(&geo.GetProject());
    dialog.DoModal();
    return dialog.GetResult();
}

// Sets each row anew, so checks the user made by hand are lost when the heights switch changes. A
// missing list means no rows.
void KxObsCompareDialog::CheckRows(bool heights)
{
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        // The station comes from the row's key, not from the row number.
        const auto station = qsizetype(m_pList->GetKey(row));
        const bool check = KxObsCompareList::HasRows(m_data, station, m_points, false) ||
                           (heights && KxObsCompareList::HasRows(m_data, station, m_points, true));
        m_pList->SetCheck(row, check ? 1 : 0);
    }
}

bool KxObsCompareDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    m_pList = KxObsStationChecks::Create(kStations, *this, m_data);
    if (!m_pList) return true;
    bool distances = false;
    bool heights = false;
    for (qsizetype i = 0; i < m_data.GetStationCount(); ++i) {
        // Once one station has rows, the short circuit spares the search in the others.
        distances = distances || KxObsCompareList::HasRows(m_data, i, m_points, false);
        heights = heights || KxObsCompareList::HasRows(m_data, i, m_points, true);
    }
    const KxDatum* datum = m_points.Datum();
    CheckDlgButton(kReduce, datum && datum->CanReduce() && KxDatum::PresetReduction() ? 1 : 0);
    // Has to follow the preset above, because it reads the switch to set the flag and the texts.
    ShowReduction();
    if (kxw::Wnd* box = GetDlgItem(kHeights)) box->EnableWindow(heights);
    // Heights are preset only when there is nothing else to check: heights without distances give
    // 1, both together give 0.
    m_bHeights = heights && !distances ? 1 : 0;
    CheckDlgButton(kHeights, m_bHeights);
    CheckRows(m_bHeights != 0);
    return true;
}

void KxObsCompareDialog::ShowReduction()
{
    const KxDatum* datum = m_points.Datum();
    const bool can = datum && datum->CanReduce();
    if (kxw::Wnd* reduce = GetDlgItem(kReduce)) reduce->EnableWindow(can);
    // Cleared before it is read below, so a system that no longer reduces cannot leave the
    // reduction on.
    if (!can) CheckDlgButton(kReduce, 0);
    m_bReduce = can && IsDlgButtonChecked(kReduce) == 1 ? 1 : 0;
    // A set flag implies that there is a reference system, which is what permits the access
    // through the pointer here and below.
    SetDlgItemText(kSystem, m_bReduce ? datum->GetInfo(kCompareSystemInfo) : QString());
    SetDlgItemText(kZeroLevel, m_bReduce ? datum->GetInfo(kCompareZeroInfo) : QString());
}

void KxObsCompareDialog::OnDefinition()
{
    kxw::Wnd* button = GetDlgItem(kDefinition);
    QPoint at(2, 1);
    // From a point just inside the button's corner to screen coordinates, for placing the sheet at
    // the button.
    if (button && button->GetWidget()) at = button->GetWidget()->mapToGlobal(at);
    // Shown again also when the sheet reports no valid definition: it may have replaced the system all the same.
    if (m_pProject) m_pProject->QueryReductions(&at, *m_pFeedback);
    ShowReduction();
}

void KxObsCompareDialog::OnHeights()
{
    m_bHeights = IsDlgButtonChecked(kHeights) == 1 ? 1 : 0;
    CheckRows(m_bHeights != 0);
}

void KxObsCompareDialog::OnOK()
{
    // Brings the flag up to date with the reference system and the switch as they are now.
    ShowReduction();
    m_bHeights = IsDlgButtonChecked(kHeights) == 1 ? 1 : 0;
    // Must come before the list is written, since List is given the data and no stations of its
    // own.
    if (m_pList) KxObsStationChecks::TakeSelection(*m_pList, m_data);
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    // On failure the base class is not called, which keeps the dialog open with its result at 0.
    if (!reports || !KxObsCompareList::List(m_data, m_points, m_bReduce != 0, m_bHeights != 0, *reports)) {
        m_pFeedback->Ask(QStringLiteral("ObsDlgs"), 0, 1050, 0, kCompareNothingDone);
        return;
    }
    reports->ShowListReport();
    m_nResult = 1;
    KxDialog::OnOK();
}
