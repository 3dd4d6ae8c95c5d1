/*
 * Collects the earth radius, the heights and the stations for a reduction list and starts that
 * list. Run prepares the observations, opens the dialog and returns m_nResult, which becomes 1
 * only after a list was written. OnInitDialog fills the fields from the reference system, the
 * geodetic part and the points' extent; OnOK reads the same texts back, stores the values and
 * passes the position to ListReduction. The values have to be stored before the list is made.
 */
#include "obstasks/ui/KxObsReduceDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "facade/KxProjectObsPoints.h"
#include "framework/ui/KxNumberField.h"
#include "list/ui/KxListCtrl.h"
#include "obs/KxObsData.h"
#include "obstasks/ui/KxObsStationChecks.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

namespace
{
/// The program's text 1004: the requested operation was not carried out.
constexpr unsigned kReduceNothingDone = 1004;
/// Earth radii (km) taken without asking.
constexpr double kReduceRadiusMin = 6350;
constexpr double kReduceRadiusMax = 6400;
} // namespace

KXW_REGISTER_RESOURCES(KxObsReduceDialog)
{
    using Dialog = KxObsReduceDialog;
    kxw::Dlg d(Dialog::kTemplate, u"Protokoll zur Messwert-Reduktion");
    d.font(u"Microsoft Sans Serif", 8).size(290, 170);
    d.placeholder(Dialog::kStations, kxw::Kind::ListView).at(7, 7, 80, 156);
    d.group(-1, u"Projektion").at(94, 4, 190, 70).end();
    d.label(Dialog::kInfo3, QString()).at(100, 16, 180, 8);
    d.label(Dialog::kInfo5, QString()).at(100, 26, 180, 8);
    d.label(-1, u"Verwendeter Rechts- und Hochwert falls Lagekoordinaten fehlen").at(100, 38, 180, 8);
    d.edit(Dialog::kEast).at(100, 52, 80, 12);
    d.edit(Dialog::kNorth).at(186, 52, 80, 12);
    d.group(-1, u"Höhe").at(94, 78, 190, 64).end();
    d.label(-1, u"Bei fehlender Höhe verwende").at(100, 92, 110, 8);
    d.edit(Dialog::kSiteLevel).at(214, 90, 60, 12);
    d.label(-1, u"&Höhe der Koordinatenebene").at(100, 108, 110, 8);
    d.edit(Dialog::kZeroLevel).at(214, 106, 60, 12);
    d.label(-1, u"&Erdradius (ca. in km)").at(100, 124, 110, 8);
    d.edit(Dialog::kRadius).at(214, 122, 60, 12);
    d.defButton(IDOK, u"OK").at(170, 149, 54, 14);
    d.button(IDCANCEL, u"Abbrechen").at(230, 149, 54, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// The reference system is fetched once here and may be null, which is why its uses are guarded.
KxObsReduceDialog::KxObsReduceDialog(KxGeoFacade& geo, KxObsData& data, kxw::Wnd* parent)
    : KxDialog(kTemplate, parent), m_geo(geo), m_data(data), m_pDatum(geo.GetProject().GetDatum()),
      m_ownFeedback(this), m_pFeedback(&m_ownFeedback)
{}

// Defined here because the header only forward-declares KxListCtrl, and the unique_ptr needs the
// complete type to delete it.
KxObsReduceDialog::~KxObsReduceDialog() = default;

// The stations are sorted before the dialog builds its rows from them. Sorting and selecting act
// on the observation data itself and are not taken back on cancel. Without observations the result
// is 0 and no dialog opens.
int KxObsReduceDialog::Run(KxGeoFacade& geo, kxw::Wnd* parent)
{
    KxObsData* data = geo.GetObsData(0);
    if (!data) return 0;
    data->Sort();
    data->SelectStations(true, 0);
    data->AssignIndices();
    KxObsReduceDialog dialog(geo, *data, parent);
    dialog.DoModal();
    return dialog.GetResult();
}

// The result is the centre of the bounding box, not the mean of the points: x values of 100, 200
// and 900 give 500, not 400. Points lacking a valid x or y are skipped.
KxPoint KxObsReduceDialog::PointsCentre() const
{
    const KxProjectObsPoints points(m_geo.GetProject());
    double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
    for (std::int64_t i = 0; i < points.PointCount(); ++i) {
        const KxPoint3D p = points.Position(i);
        if (!IsValidDouble(p.x) || !IsValidDouble(p.y)) continue;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    // The limits are still crossed when no point had a position; (0, 0) then stands in for the
    // centre.
    if (left > right) return KxPoint(0, 0);
    return KxPoint((left + right) / 2, (bottom + top) / 2);
}

bool KxObsReduceDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    const KxPoint centre = PointsCentre();
    SetDlgItemText(kEast, FormatDouble(centre.x, 1));
    SetDlgItemText(kNorth, FormatDouble(centre.y, 1));
    // The position is for display only, yet OnOK takes it from these texts, so the list works with
    // the centre rounded to one decimal.
    for (unsigned id : {unsigned(kEast), unsigned(kNorth)}) {
        if (auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(int(id)))) edit->SetReadOnly(true);
    }
    if (m_pDatum) {
        SetDlgItemText(kInfo3, m_pDatum->GetInfo(3));
        SetDlgItemText(kInfo5, m_pDatum->GetInfo(5));
        SetDlgItemText(kSiteLevel, FormatDouble(m_pDatum->GetSiteLevel(), 1));
        SetDlgItemText(kZeroLevel, FormatDouble(m_pDatum->GetZeroLevel(), 3));
    }
    // The geodetic part keeps the radius in metres, the field shows kilometres: 6371000 appears as
    // 6371.0, and OnOK multiplies by 1000 again.
    SetDlgItemText(kRadius, FormatDouble(m_geo.GetEarthRadius() / 1000, 1));
    m_pList = KxObsStationChecks::Create(kStations, *this, m_data);
    if (!m_pList) return true;
    return true;
}

// Stops at the first field that is refused, so the order of the ids decides which one is reported.
// `text` is only a scratch buffer; OnOK reads the values anew.
bool KxObsReduceDialog::FieldsAreNumbers()
{
    QString text;
    for (const int id : {int(kRadius), int(kSiteLevel), int(kZeroLevel), int(kEast), int(kNorth)})
        if (!KxNumberField::Take(*this, id, text, *m_pFeedback, 0, kTemplate)) return false;
    return true;
}

void KxObsReduceDialog::OnOK()
{
    // Letters would reduce with a radius, a level or a position of 0.
    if (!FieldsAreNumbers()) return;
    const double radius = GetDouble(GetDlgItemText(kRadius));
    // Both limits are themselves accepted: 6350 and 6400 pass silently, 6340 asks. Any answer but
    // the first button leaves before something has been stored.
    if ((radius < kReduceRadiusMin || radius > kReduceRadiusMax) &&
        m_pFeedback->Ask(QStringLiteral("ObsDlgs"), 0, 1080, 0,
                         QStringLiteral("Der Erdradius von %s km ist ungewöhnlich. Soll er trotzdem verwendet "
                                        "werden?|&Ja|&Nein"),
                         FormatDouble(radius, 1)) != 1)
        return;
    // The refraction cannot be edited here; the observations' own value is passed along because
    // both parameters are set in one call.
    m_geo.SetEarthParams(radius * 1000, m_data.GetRefraction());
    if (m_pDatum) {
        m_pDatum->SetSiteLevel(GetDouble(GetDlgItemText(kSiteLevel)));
        m_pDatum->SetZeroLevel(GetDouble(GetDlgItemText(kZeroLevel)));
    }
    // The checks must reach the stations before the search below looks for a selected one.
    if (m_pList) KxObsStationChecks::TakeSelection(*m_pList, m_data);
    const KxPoint at(GetDouble(GetDlgItemText(kEast)), GetDouble(GetDlgItemText(kNorth)));
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    const bool selected = std::any_of(m_data.GetStations().cbegin(), m_data.GetStations().cend(),
                                      [](const KxObsStationRecord& s) { return s.selected; });
    // ListReduction runs only with a report target and at least one selected station. When it
    // fails the dialog stays open, but the radius and heights stored above remain in force.
    if (!reports || !selected || !m_data.ListReduction(at, false, true, *reports)) {
        m_pFeedback->Ask(QStringLiteral("ObsDlgs"), 0, 1050, 0, kReduceNothingDone);
        return;
    }
    reports->ShowListReport();
    m_nResult = 1;
    KxDialog::OnOK();
}
