/*
 * Lets the user choose stations and averaging tolerances and unites the chosen stations. Run sorts
 * the observations, selects all stations and shows the dialog; OnInitDialog loads the settings
 * into the controls; OnOK reads the controls back, passes the checks to the observations and calls
 * KxObsUniteStations::Unite. Only when that changed something are the settings saved, the result
 * set to 1 and the dialog closed by OnOK.
 */
#include "obstasks/ui/KxObsUniteDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "facade/KxProjectObsPoints.h"
#include "framework/ui/KxNumberField.h"
#include "list/ui/KxListCtrl.h"
#include "obs/KxObsData.h"
#include "obstasks/KxObsUniteStations.h"
#include "obstasks/ui/KxObsStationChecks.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

namespace
{
/// The program's text 1004: the requested operation was not carried out.
constexpr unsigned kUniteNothingDone = 1004;
// The three tables share one index, and Unite gets the tolerances in the same order, so an entry
// must move in all of them together.
constexpr unsigned kUniteFields[4] = {KxObsUniteDialog::kDistance, KxObsUniteDialog::kDirection,
                                      KxObsUniteDialog::kHeight, KxObsUniteDialog::kZenith};
const char* const kUniteKeys[4] = {"DTOL", "ATOL", "HTOL", "ZTOL"};
const char* const kUniteDefaults[4] = {"0.04", "0.03", "0.06", "0.10"};
} // namespace

KXW_REGISTER_RESOURCES(KxObsUniteDialog)
{
    using Dialog = KxObsUniteDialog;
    kxw::Dlg d(Dialog::kTemplate, u"Standpunkte vereinen");
    d.font(u"Microsoft Sans Serif", 8).size(250, 170);
    // Only reserves the place: OnInitDialog has KxObsStationChecks build the checked list on it.
    d.placeholder(Dialog::kStations, kxw::Kind::ListView).at(7, 7, 90, 156);
    d.check(Dialog::kMean, u"&Mittelung gleichnamiger Zielpunkte innerhalb Toleranz").at(104, 8, 140, 20);
    d.label(-1, u"&Entfernungen (m)").at(110, 34, 70, 8);
    d.edit(Dialog::kDistance).at(184, 32, 50, 12);
    d.label(-1, u"&Richtungen").at(110, 50, 70, 8);
    d.edit(Dialog::kDirection).at(184, 48, 50, 12);
    d.label(-1, u"&Delta-H (m)").at(110, 66, 70, 8);
    d.edit(Dialog::kHeight).at(184, 64, 50, 12);
    d.label(-1, u"&Zenitwinkel").at(110, 82, 70, 8);
    d.edit(Dialog::kZenith).at(184, 80, 50, 12);
    d.check(Dialog::kReport, u"&Protokoll erstellen und zeigen").at(104, 100, 140, 10);
    d.defButton(IDOK, u"OK").at(130, 130, 54, 14);
    d.button(IDCANCEL, u"Abbrechen").at(190, 130, 54, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxObsUniteDialog, KxDialog).onControl(kxm::BN_CLICKED, KxObsUniteDialog::kMean, &KxObsUniteDialog::OnMean);

KxObsUniteDialog::KxObsUniteDialog(const KxObsPoints& points, KxObsData& data, KxObsUndoLog* undo, kxw::Wnd* parent)
    : KxDialog(kTemplate, parent), m_points(points), m_data(data), m_pUndo(undo), m_ownFeedback(this),
      m_pFeedback(&m_ownFeedback)
{}

KxObsUniteDialog::~KxObsUniteDialog() = default;

int KxObsUniteDialog::Run(KxGeoFacade& geo, kxw::Wnd* parent)
{
    KxObsData* data = geo.GetObsData(0);
    if (!data) return 0;
    // Sorting has to come before the dialog, because the list keys are station indexes that a
    // later sort would make point to other stations.
    data->Sort();
    data->SelectStations(true, 0);
    const KxProjectObsPoints points(geo.GetProject());
    KxObsUniteDialog dialog(points, *data, &geo.GetUndo(), parent);
    dialog.DoModal();
    return dialog.GetResult();
}

bool KxObsUniteDialog::OnInitDialog()
{
    m_bMean = 1;
    m_bReport = 1;
    LoadINI(QStringLiteral("MEAN"), &m_bMean);
    for (int k = 0; k < 4; ++k) {
        // The default is set before LoadINI gets the address, so that it cannot overwrite a loaded
        // value.
        m_strTolerances[k] = QString::fromLatin1(kUniteDefaults[k]);
        LoadINI(QString::fromLatin1(kUniteKeys[k]), &m_strTolerances[k]);
    }
    LoadINI(QStringLiteral("LIST"), &m_bReport);
    LoadINI(2, QStringLiteral("ObsUniteDialog"));
    KxDialog::OnInitDialog();
    CheckDlgButton(kMean, m_bMean ? 1 : 0);
    CheckDlgButton(kReport, m_bReport ? 1 : 0);
    for (int k = 0; k < 4; ++k)
        SetDlgItemText(int(kUniteFields[k]), m_strTolerances[k]);
    // OnMean reads the box rather than m_bMean, so it must follow CheckDlgButton; it brings the
    // tolerance fields into the matching enabled state.
    OnMean();
    m_pList = KxObsStationChecks::Create(kStations, *this, m_data);
    if (!m_pList) return true;
    return true;
}

void KxObsUniteDialog::OnMean()
{
    m_bMean = IsDlgButtonChecked(kMean) == 1 ? 1 : 0;
    for (unsigned id : kUniteFields) {
        if (kxw::Wnd* field = GetDlgItem(int(id))) field->EnableWindow(m_bMean != 0);
    }
}

bool KxObsUniteDialog::TolerancesAreNumbers()
{
    // Take needs somewhere to put the text, but it is not used here; OnOK reads the fields again.
    QString text;
    for (const unsigned id : kUniteFields)
        if (!KxNumberField::Take(*this, int(id), text, *m_pFeedback, 0, kTemplate)) return false;
    return true;
}

void KxObsUniteDialog::OnOK()
{
    m_bMean = IsDlgButtonChecked(kMean) == 1 ? 1 : 0;
    // Letters would unite the observations with a tolerance of 0.
    if (m_bMean && !TolerancesAreNumbers()) return;
    m_bReport = IsDlgButtonChecked(kReport) == 1 ? 1 : 0;
    // With averaging off all four stay -1; with it on, the default texts give 0.04, 0.03, 0.06 and
    // 0.1. The texts are taken in both cases, so the members match the fields either way.
    double tolerances[4] = {-1, -1, -1, -1};
    for (int k = 0; k < 4; ++k) {
        m_strTolerances[k] = GetDlgItemText(int(kUniteFields[k]));
        if (m_bMean) tolerances[k] = GetDouble(m_strTolerances[k]);
    }
    // Must precede Unite, which learns the stations to unite only through the selection in m_data.
    if (m_pList) KxObsStationChecks::TakeSelection(*m_pList, m_data);
    KxReports* list = m_bReport ? KxCoreServices::Get().GetReports(1) : nullptr;
    const bool changed = KxObsUniteStations::Unite(
        m_data, &m_points, {tolerances[0], tolerances[1], tolerances[2], tolerances[3]}, m_pUndo, list);
    // The dialog stays open with the result still 0, and no settings are saved, but the checks
    // already taken stay in m_data as the selection.
    if (!changed) {
        m_pFeedback->Ask(QStringLiteral("ObsDlgs"), 0, 1050, 0, kUniteNothingDone);
        return;
    }
    m_nResult = 1;
    if (list) list->ShowListReport();
    SaveINI(1);
    KxDialog::OnOK();
}
