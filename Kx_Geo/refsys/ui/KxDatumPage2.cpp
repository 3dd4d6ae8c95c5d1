/*
 * Lets the user check a coordinate system definition by converting one test point to longitude and
 * latitude. The page works on a test datum of its own, and the sheet's current definition is
 * applied to it before each centre lookup or conversion. The fields start with the centre of the
 * project's data when one is found. Editing a coordinate clears the results and switches the
 * button according to whether both fields are filled; calculating shows the angles or a warning
 * and disables the button until the next edit.
 */
#include "refsys/ui/KxDatumPage2.h"

#include "api/KxDatum.h"
#include "controls/ui/KxHexEdit.h"
#include "framework/ui/KxNumberField.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "refsys/KxDatumSheetTexts.h"
#include "refsys/ui/KxDatumDialog.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

namespace kxdatumpage2
{
constexpr int kPointDecimals = 2;
constexpr int kAngleDigits = 9;
constexpr int kDegreesMinutesSeconds = 3;
/// "Der Testpunkt lässt sich im Koordinatensystem %s nicht in geographische Koordinaten umrechnen."
constexpr unsigned kNoResult = 23692;
constexpr unsigned kWarning = 1085;
} // namespace kxdatumpage2

// The control ids used here are the ones the message map and the text calls rely on. The two
// result labels start empty and are filled by OnCalculate.
KXW_REGISTER_RESOURCES(KxDatumPage2)
{
    using P = KxDatumPage2;
    kxw::Dlg d(int(P::kTemplateId), u"Test");
    d.font(u"Microsoft Sans Serif", 8).size(270, 226);
    d.label(-1, u"Testen Sie die Festlegung des Koordinatensystems auf grobe Fehler, indem Sie terrestrische "
                u"Koordinaten in geographische Länge und Breite umrechnen.\n\nVergleichen Sie das Ergebnis mit den "
                u"Angaben einer Topographischen Karte.")
        .at(7, 7, 256, 40);
    d.label(-1, u"&Rechtswert").at(7, 56, 80, 8);
    d.edit(P::kEasting).at(90, 54, 100, 12);
    d.label(-1, u"&Hochwert").at(7, 72, 80, 8);
    d.edit(P::kNorthing).at(90, 70, 100, 12);
    d.button(P::kCalculate, u"&Berechnen").at(90, 88, 70, 14);
    d.label(-1, u"Länge").at(7, 110, 80, 8);
    d.label(P::kLongitude, QString()).at(90, 110, 120, 8);
    d.label(-1, u"Breite").at(7, 122, 80, 8);
    d.label(P::kLatitude, QString()).at(90, 122, 120, 8);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// Both coordinate fields share one handler, since a change to either makes the shown result
// outdated.
KXW_MAP(KxDatumPage2, KxPropertyPage)
    .onControl(kxm::EN_CHANGE, KxDatumPage2::kEasting, &KxDatumPage2::OnChangePoint)
    .onControl(kxm::EN_CHANGE, KxDatumPage2::kNorthing, &KxDatumPage2::OnChangePoint)
    .onCommand(KxDatumPage2::kCalculate, &KxDatumPage2::OnCalculate);

KxDatumPage2::KxDatumPage2(KxDatumDialog& sheet) : KxPropertyPage(kTemplateId), m_sheet(sheet) {}

KxDatumPage2::~KxDatumPage2() = default;

void KxDatumPage2::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    DDX_Number(dx, kEasting, m_easting, 1);
    DDX_Number(dx, kNorthing, m_northing, 1);
}

// Creates the test datum at the first call and returns the same one afterwards. The source system
// is taken over only at creation, whereas the definition is not set here: callers apply it
// themselves through the sheet.
KxDatum& KxDatumPage2::GetTestDatum()
{
    if (!m_test) {
        m_test = std::make_unique<KxDatum>(m_sheet.GetCoorBase());
        if (const KxDatum* source = m_sheet.GetDatum().GetSourceDatum()) m_test->SetSourceDatum(source);
    }
    return *m_test;
}

bool KxDatumPage2::CentreOf(const KxDatum& test, double centre[2])
{
    // The project's data are in the source system when there is one, and the conversion into this one decides;
    // else they are in this system and their centre counts as it is, even before the definition fits them.
    const int keep = test.GetSourceDatum() ? 0 : 1;
    // Only a return of 1 counts as a centre found; with any other result the callers leave the
    // fields as they are.
    return test.GetCenterPoint(centre, 1, -1.0, keep, m_sheet.GetFeedback()) == 1;
}

// The centre goes into the member strings before the base class call, so that the exchange has
// them ready for the fields. Without a centre the strings are left untouched.
bool KxDatumPage2::OnInitDialog()
{
    KxDatum& test = GetTestDatum();
    m_sheet.ApplyToDatum(test);
    double centre[2] = {};
    if (CentreOf(test, centre)) {
        m_easting = FormatDouble(centre[0], kxdatumpage2::kPointDecimals);
        m_northing = FormatDouble(centre[1], kxdatumpage2::kPointDecimals);
    }
    KxPropertyPage::OnInitDialog();
    // Set only after the fields are filled. Earlier, the change of the easting would make
    // GetTestPoint read the still empty northing back into its member and lose the prepared value.
    m_ready = true;
    return true;
}

bool KxDatumPage2::OnSetActive()
{
    EnableCalculate();
    return KxPropertyPage::OnSetActive();
}

// Returns 1 when both fields hold something other than blanks, else 0 with the point left
// untouched. A typed 0 therefore counts as given. While the window exists, the members are
// refreshed from the fields first.
int KxDatumPage2::GetTestPoint(double point[2])
{
    if (IsWindow()) {
        m_easting = GetTextOf(kEasting);
        m_northing = GetTextOf(kNorthing);
    }
    if (m_easting.trimmed().isEmpty() || m_northing.trimmed().isEmpty()) return 0;
    point[0] = GetDouble(m_easting.trimmed(), 0, 0, 1, nullptr);
    point[1] = GetDouble(m_northing.trimmed(), 0, 0, 1, nullptr);
    return 1;
}

void KxDatumPage2::EnableCalculate()
{
    double point[2] = {};
    if (kxw::Wnd* button = GetDlgItem(kCalculate)) button->EnableWindow(GetTestPoint(point) == 1);
}

void KxDatumPage2::OnChangePoint()
{
    // While the page fills its fields, reading one would take the other's old text.
    if (!m_ready) return;
    SetTextOf(kLongitude, QString());
    SetTextOf(kLatitude, QString());
    EnableCalculate();
}

// The number check comes first, so a refused entry ends the call before the datum or the results
// are touched. The definition is then applied anew, because it may have changed since the last
// calculation.
void KxDatumPage2::OnCalculate()
{
    if (!TakeTestPoint()) return;
    KxDatum& test = GetTestDatum();
    m_sheet.ApplyToDatum(test);
    double point[2] = {};
    double grid[3] = {};
    double geo[3] = {};
    const bool given = GetTestPoint(point) == 1;
    grid[0] = point[0];
    grid[1] = point[1];
    if (given && test.TerrestrialToGeo(grid, geo, 1, 0, nullptr)) {
        // Only the longitude passes through ModifyWestTurn; the latitude is formatted as
        // converted.
        SetTextOf(kLongitude, KxHexEdit::FormatAngle(KxDatum::ModifyWestTurn(geo[0]), kxdatumpage2::kAngleDigits,
                                                     kxdatumpage2::kDegreesMinutesSeconds, 0));
        SetTextOf(kLatitude,
                  KxHexEdit::FormatAngle(geo[1], kxdatumpage2::kAngleDigits, kxdatumpage2::kDegreesMinutesSeconds, 0));
    } else {
        SetTextOf(kLongitude, QString());
        SetTextOf(kLatitude, QString());
        if (given) TellNoResult(test, point[0]);
    }
    if (kxw::Wnd* button = GetDlgItem(kCalculate)) button->EnableWindow(false);
}

// The northing is looked at only once the easting has been accepted, so one call stops at the
// first refused field.
bool KxDatumPage2::TakeTestPoint()
{
    KxFeedback& feedback = m_sheet.GetFeedback();
    return KxNumberField::Take(*this, kEasting, m_easting, feedback, 1, KxDatumDialog::kHelpId) &&
           KxNumberField::Take(*this, kNorthing, m_northing, feedback, 1, KxDatumDialog::kHelpId);
}

// A point the system cannot take would leave the results empty without a word; the user is told why, as far as
// the zone rule of a strip system can tell.
void KxDatumPage2::TellNoResult(const KxDatum& test, double easting)
{
    double p[6] = {};
    const int type = test.GetProjection(p);
    QString text = kxw::Format(kxdatumsheet::Text(kxdatumpage2::kNoResult), test.GetInfo(1));
    // The zone note judges the easting by this system's own projection, so it is left out when a
    // source system is set.
    const QString note = test.GetSourceDatum() ? QString() : m_sheet.ZoneNote(type, p, easting);
    if (!note.isEmpty()) text += QStringLiteral("\n\n") + note;
    m_sheet.GetFeedback().Ask(kxdatumsheet::Module(), KxDatumDialog::kHelpId, kxdatumpage2::kWarning, 0, text);
}

// Does nothing until the page has been initialised, and keeps the present point when no centre is
// found. Setting the texts counts as an edit, so old results are cleared and the button is updated
// through OnChangePoint.
void KxDatumPage2::ShowCenterPoint()
{
    if (!m_ready || !m_test) return;
    KxDatum& test = *m_test;
    m_sheet.ApplyToDatum(test);
    double centre[2] = {};
    if (!CentreOf(test, centre)) return;
    SetTextOf(kEasting, FormatDouble(centre[0], kxdatumpage2::kPointDecimals));
    SetTextOf(kNorthing, FormatDouble(centre[1], kxdatumpage2::kPointDecimals));
}
