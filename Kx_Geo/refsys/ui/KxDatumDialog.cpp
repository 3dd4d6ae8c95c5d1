/*
 * Runs the modal sheet that edits one KxDatum in place. The constructor takes the datum, the mode
 * and the page choice from the decision, and LoadParameters adds the remembered parameter sets,
 * which the definition page then shows. ApplyToDatum collects the values of the pages into
 * whichever datum it is given: a page's working copy during editing, the real one on OK. OnOK
 * writes first and checks afterwards, because the checks read the datum as well as the pages. A
 * failed check returns without EndDialog, and settings are saved only once all checks have passed.
 */
#include "refsys/ui/KxDatumDialog.h"

#include "api/KxDatum.h"
#include "api/KxDatumDialogDecision.h"
#include "api/KxProject.h"
#include "controls/ui/KxHexEdit.h"
#include "facade/KxGeoFacade.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxQueryBox.h"
#include "geoid/KxGeoid.h"
#include "geoid/KxGeoidEditSession.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "refsys/KxDatumSheetMath.h"
#include "refsys/KxDatumSheetTexts.h"
#include "refsys/KxEllipsoid.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxdatumdialog
{
constexpr unsigned kWarning = 1085;
constexpr unsigned kQuestion = 1105;
constexpr unsigned kHeightQuestion = 1075;
constexpr unsigned kYesNo = 10;
// The answer in CheckZeroLevel that means "go on with the height as entered"; the yes/no checks
// compare with 1 instead.
constexpr int kNo = -2;
constexpr double kMillion = 1000000.0;
constexpr double kPi = 3.141592653;
// Largest distance between the data centre and the false easting that passes without a question;
// used for sets without a strip width.
constexpr double kEastingTolerance = 200000.0;
constexpr double kKm = 1000.0;
// Both limits are in kilometres and exclusive. 6371 passes, while a radius given in metres such as
// 6371000 does not.
constexpr double kMinSheetRadius = 6350.0;
constexpr double kMaxSheetRadius = 6400.0;

QString Section()
{
    return QStringLiteral("DatumDialog");
}

// The decision's datum is edited through a reference, so there is no result to copy back; the
// return value only tells whether the sheet ended with OK.
bool AskDatumDialog(KxDatumDialogDecision& decision)
{
    KxDatumDialog sheet(decision, nullptr);
    return sheet.DoModal() == IDOK;
}

// Derives the second axis from the second eccentricity: e'^2 = (a^2 - b^2) / b^2, hence b = a /
// sqrt(1 + e'^2). With a = 6378137 and e'^2 = 0.00673949674 this gives b of about 6356752.3; with
// e'^2 = 0 it gives b = a, a sphere.
KxEllipsoid EllipsoidOf(const KxDatumSystem& system)
{
    return KxEllipsoid(system.ellipsoidName, system.a, system.a / std::sqrt(1.0 + system.secondEccSq));
}
} // namespace kxdatumdialog

KXW_REGISTER_RESOURCES(KxDatumDialog)
{
    // The sheet has no template of its own (its pages do); it answers the definition of a system from now on, as
    // the library's user interface registers.
    static_cast<void>(r);
    KxDatumDialog::Install();
}

// m_datum refers to the decision's datum, which therefore has to outlive the sheet. The pages
// receive a sheet that is still being constructed, so their constructors may keep the reference
// but must not call through it.
KxDatumDialog::KxDatumDialog(KxDatumDialogDecision& decision, kxw::Wnd* parent)
    : KxPropertySheet(parent, kSessionId), m_datum(decision.datum), m_project(decision.datum.GetCoorBase()),
      m_title(decision.GetText()), m_mode(decision.mode), m_initialType(decision.datum.GetProjection(nullptr)),
      m_initialPage(decision.initialPage), m_position(decision.position), m_hasPosition(decision.hasPosition),
      m_page1(*this), m_page2(*this), m_page3(*this), m_page4(*this), m_geoidPage(*this)
{
    const unsigned pages = decision.pageFlags;
    // The order of these calls is the order of the pages. The definition flag adds two of them,
    // the status page going last: flags 5 give definition, reduction, status.
    if (pages & kDefinitionPage) AddPage(&m_page1);
    if (pages & kTestPage) AddPage(&m_page2);
    if (pages & kReductionPage) AddPage(&m_page3);
    if (pages & kGeoidPage) AddPage(&m_geoidPage);
    if (pages & kDefinitionPage) AddPage(&m_page4);
    // An invalid datum has nothing to test or reduce yet, so the sheet opens on the definition
    // whatever the caller wanted. In mode 0 the project data may then also suggest the zone and
    // the height.
    if (!m_datum.IsValid(1)) {
        m_initialPage = kDefinitionPage;
        if (m_mode == 0) {
            m_page1.SetAdaptZone(1);
            m_page3.SetProposal(1);
        }
    }
    SetHelpID(kHelpId);
    // The definition page fills its fields from the remembered set of the type, not from the
    // datum. Storing the datum's own set here is what makes the page open with the datum's values
    // instead of those last used.
    if (m_datum.IsValid(1)) {
        double p[6] = {};
        const int type = m_datum.GetProjection(p);
        StoreTypeParams(m_datum.GetRefSystem(), type, p);
    }
}

KxDatumDialog::~KxDatumDialog() = default;

int KxDatumDialog::LoadParameters()
{
    // A second run would read the settings again and overwrite the set that the constructor stored
    // for the datum.
    if (m_loaded) return 1;
    m_loaded = true;
    // Targets are named first, and the call with a section name closes the group. All keys up to
    // that call belong to one section; DIST, named later, belongs to the next.
    m_sets.ForEachKey([this](const QString& key, QString* value) { LoadINI(key, value); },
                      [this](const QString& key, double* value) { LoadINI(key, value); });
    LoadINI(QStringLiteral("LASTTYPE"), &m_sets.lastType);
    LoadINI(QStringLiteral("FAVNAMES"), &m_sets.favouriteNames);
    LoadINI(QStringLiteral("FAVDAT"), &m_sets.favouriteData);
    LoadINI(2, kxdatumdialog::Section());
    // The settings can hold any number, so the type is checked before it may serve as the initial
    // type.
    m_sets.lastType = KxDatumTypeSets::ValidType(m_sets.lastType);
    // A negative type means that the datum has no projection yet; the type used last takes its
    // place.
    if (m_initialType < 0) m_initialType = m_sets.lastType;
    kxw::Trace(QStringLiteral("DatumDlg.LoadParameters - Type=%d"), m_initialType);
    LoadINI(QStringLiteral("DIST"), &m_testDistance);
    LoadINI(1, QStringLiteral("DatumPage3"));
    return 1;
}

void KxDatumDialog::StoreTypeParams(const KxDatumSystem& system, int type, const double p[6])
{
    // The settings must be in before a set is stored, or a later first load would replace the
    // stored set.
    LoadParameters();
    m_sets.Store(type, system, p);
}

bool KxDatumDialog::GetDefaultParams(int type, double p[6], KxDatumSystem& system)
{
    LoadParameters();
    // p is filled even when the function returns false; the result speaks only for the reference
    // system. ChangeType on the definition page relies on this and shows p in both cases.
    m_sets.GetParams(type, p);
    return KxDatumTypeSets::ResolveSystem(m_sets.GetSystemText(type), system);
}

void KxDatumDialog::ApplyToDatum(KxDatum& datum)
{
    // Fields can be read only from a page that has a window. The part of a page that was not
    // opened stays in the datum as it was.
    if (m_page1.IsWindow()) {
        double p[6] = {};
        const int type = m_page1.ReadParams(p);
        // Without a selected type the projection and the system of the datum are left alone.
        if (type >= 0) datum.SetParams(m_page1.GetRefSystem(), type, p);
        int codes[2] = {};
        m_page1.GetEpsgCodes(codes);
        const int none[2] = {0, 0};
        // A pair without a valid first code is written as 0, 0, so that an earlier code does not
        // stay on a definition that has since been changed by hand.
        datum.SetEPSGCode(codes[0] > 0 ? codes : none);
    }
    // Without a project the working copy has no data of its own to take an extent from, so it
    // borrows the rectangle of the edited datum. The address test keeps the datum from copying to
    // itself.
    if (m_datum.IsValid(1) && !m_project && &datum != &m_datum) datum.SetSourceRect(m_datum.GetSourceRect());
    if (m_page3.IsWindow()) {
        const double radius = m_page3.EarthRadiusKm();
        // The radius guards all three values: if it is out of range, the levels are not written
        // either.
        if (radius > kxdatumdialog::kMinSheetRadius && radius < kxdatumdialog::kMaxSheetRadius) {
            datum.SetSiteLevel(m_page3.SiteLevel());
            datum.SetZeroLevel(m_page3.ZeroLevel());
            datum.SetEarthRadius(radius * kxdatumdialog::kKm);
        }
    }
    if (m_page4.IsWindow()) {
        QString texts[2];
        m_page4.GetStatusTexts(texts);
        // Two empty texts leave the stored information unchanged; one filled text is enough to
        // write both.
        if (!texts[0].isEmpty() || !texts[1].isEmpty()) datum.SetSystemInfo(texts);
    }
}

int KxDatumDialog::LoadFromDatum(const KxDatum& datum)
{
    // The reverse of ApplyToDatum. ShowParams ends by writing the pages to the working copy, so a
    // caller that loads from that copy has to clear the page's m_ready first; otherwise
    // half-loaded pages would be written back into it.
    m_page1.SetRefSystem(datum.GetRefSystem());
    double p[6] = {};
    const int type = datum.GetProjection(p);
    m_page1.ShowParams(type, p);
    int codes[2] = {};
    datum.GetEPSGCode(codes);
    m_page1.SetEpsgCodes(codes);
    m_page3.ShowDatum(datum);
    QString texts[2];
    datum.GetSystemInfo(texts);
    if (m_page4.IsWindow()) m_page4.SetStatusTexts(texts);
    return type;
}

bool KxDatumDialog::OnInitDialog()
{
    // Comes before the base class so that the initial type and the sets are ready when the
    // definition page initialises.
    LoadParameters();
    const bool result = KxPropertySheet::OnInitDialog();
    SetWindowText(m_title.isEmpty() ? kxdatumsheet::Text(kSessionId) : m_title);
    ResizeSheet(0);
    ShowButtons(1, 1, 0, 2, 1);
    // A position counts only if both coordinates are above zero. Moving the top left corner keeps
    // the size that ResizeSheet gave the window.
    if (m_hasPosition && m_position.x() > 0 && m_position.y() > 0) {
        QRect rect = GetWindowRect();
        rect.moveTopLeft(m_position);
        MoveWindow(rect);
    }
    ShowGeoid(m_datum);
    KxPropertyPage* initial = m_initialPage == kGeoidPage       ? static_cast<KxPropertyPage*>(&m_geoidPage)
                              : m_initialPage == kTestPage      ? static_cast<KxPropertyPage*>(&m_page2)
                              : m_initialPage == kReductionPage ? static_cast<KxPropertyPage*>(&m_page3)
                                                                : static_cast<KxPropertyPage*>(&m_page1);
    // An initial page that was not added has a negative index; the sheet then stays on the page it
    // opened with.
    if (GetPageIndex(initial) >= 0) SetActivePage(initial);
    kxw::Trace(QStringLiteral("DatumDlg.OnInitDialog"));
    return result;
}

std::int64_t KxDatumDialog::Ask(unsigned picture, unsigned flags, const QString& text)
{
    return QueryBox(kxdatumsheet::Module(), kHelpId, picture, flags, text);
}

void KxDatumDialog::ActivatePage(KxPropertyPage& page)
{
    if (GetPageIndex(&page) >= 0) SetActivePage(&page);
}

int KxDatumDialog::ProjectCentre(double centre[2], int useOrigin, double maxWidth)
{
    // The fourth argument selects the form of the centre: 1 as the data have it, 0 taken through
    // the datum. Only if the first call succeeds and the second fails is the result -1, with
    // centre still holding the unconverted point.
    if (m_datum.GetCenterPoint(centre, useOrigin, maxWidth, 1, m_feedback) != 1) return 0;
    // The centre as the data have it stays for the message when the datum cannot take it.
    double converted[2] = {centre[0], centre[1]};
    if (m_datum.GetCenterPoint(converted, useOrigin, maxWidth, 0, m_feedback) != 1) return -1;
    centre[0] = converted[0];
    centre[1] = converted[1];
    return 1;
}

QString KxDatumDialog::ZoneNote(int type, const double p[6], double easting) const
{
    if (type != 0 && type != 1) return QString();
    const double base = m_page1.GetZoneBase();
    const int zone = KxDatumSheetMath::ZoneOfEasting(p[3]);
    const QString meridian = KxHexEdit::FormatAngle(KxDatum::ModifyWestTurn(p[1]), 4, 0, 0);
    switch (KxDatumSheetMath::FitOfEasting(p, base, easting)) {
    case KxDatumSheetMath::ZoneFit::NoZoneNumber:
        // The last argument is the false easting without its zone digits: for p[3] = 3500000 and
        // zone 3 it is 500000, the form to which the data would fit.
        return kxw::Format(kxdatumsheet::Text(23690), easting, zone, meridian, p[3],
                           p[3] - zone * kxdatumdialog::kMillion);
    case KxDatumSheetMath::ZoneFit::OtherZone: {
        const int dataZone = KxDatumSheetMath::ZoneOfEasting(easting);
        // The central meridian of a zone is base + zone * width. With base 0 and width 3, zone 4
        // lies at 12 degrees; with base -183 and width 6, zone 32 lies at 9 degrees.
        return kxw::Format(kxdatumsheet::Text(23691), easting, dataZone,
                           KxHexEdit::FormatAngle(KxDatum::ModifyWestTurn(base + dataZone * p[2]), 4, 0, 0), zone,
                           meridian);
    }
    case KxDatumSheetMath::ZoneFit::Fits:
        break;
    }
    return QString();
}

void KxDatumDialog::TellNoFit(int type, const double p[6], double easting)
{
    const KxDatum& named = m_datum.GetSourceDatum() ? *m_datum.GetSourceDatum() : m_datum;
    QString text = kxw::Format(kxdatumsheet::Text(23607), named.GetInfo(1));
    // Without a source datum the centre is in this system's grid, and the zone rule can say what is wrong.
    const QString note = m_datum.GetSourceDatum() ? QString() : ZoneNote(type, p, easting);
    if (!note.isEmpty()) text += QStringLiteral("\n\n") + note;
    Ask(kxdatumdialog::kWarning, 0, text);
}

bool KxDatumDialog::CheckScale(int type, const double p[6])
{
    // Only the answer 1 accepts an unusual scale; any other answer leads back to the definition
    // page. Type 5 is asked about separately, even if its scale is plausible.
    if (!KxDatumSheetMath::ScaleIsPlausible(type, p[0]) &&
        Ask(kxdatumdialog::kWarning, kxdatumdialog::kYesNo, kxw::Format(kxdatumsheet::Text(23602), p[0])) != 1) {
        ActivatePage(m_page1);
        return false;
    }
    if (type == 5 && Ask(kxdatumdialog::kQuestion, kxdatumdialog::kYesNo, kxdatumsheet::Text(23605)) != 1) {
        ActivatePage(m_page1);
        return false;
    }
    return true;
}

bool KxDatumDialog::CheckProjectFit(int type, const double p[6])
{
    if (type != 0 && type != 1) return true;
    double centre[2] = {};
    // A strip width marks a zone system, for which meridian and zone number have to agree. Sets
    // without one are compared with the data by easting further down.
    if (std::fabs(p[2]) > 0.1) {
        double zoneStart = 0.0;
        double expected = 0.0;
        if (!KxDatumSheetMath::MeridianFits(p, m_page1.GetZoneBase(), &zoneStart, &expected)) {
            Ask(kxdatumdialog::kWarning, 0,
                kxw::Format(kxdatumsheet::Text(23603),
                            KxHexEdit::FormatAngle(KxDatum::ModifyWestTurn(zoneStart), 4, 0, 0),
                            KxHexEdit::FormatAngle(KxDatum::ModifyWestTurn(expected), 4, 0, 0)));
            ActivatePage(m_page1);
            return false;
        }
        // The width of a strip on the ground at the equator plus 20 percent. For radius 6371000
        // and 3 degrees that is about 333585 * 1.2 = 400302. A negative strip width is made
        // positive for the call.
        const double width = m_datum.GetEarthRadius() * p[2] * kxdatumdialog::kPi / 180.0 * 1.2;
        // Only -1 is a refusal. The result 0 means that there is no centre to compare, and the set
        // is accepted.
        if (ProjectCentre(centre, 1, std::fabs(width)) < 0) {
            TellNoFit(type, p, centre[0]);
            return false;
        }
        return true;
    }
    const int found = ProjectCentre(centre, 0, -1.0);
    if (found < 0) {
        TellNoFit(type, p, centre[0]);
        return false;
    }
    // With a false easting of 500000 and a data centre at 750000 the difference is 250000, so the
    // user is asked; a centre at 650000 passes silently.
    if (found == 1 && std::fabs(centre[0] - p[3]) > kxdatumdialog::kEastingTolerance &&
        Ask(kxdatumdialog::kWarning, kxdatumdialog::kYesNo,
            kxw::Format(kxdatumsheet::Text(23604), KxHexEdit::FormatAngle(KxDatum::ModifyWestTurn(p[1]), 4, 0, 0),
                        centre[0], p[3])) != 1) {
        ActivatePage(m_page1);
        return false;
    }
    return true;
}

bool KxDatumDialog::CheckPlattkarte(int type)
{
    const KxDatumSystem& system = m_page1.GetRefSystem();
    // Type 9 is expected on the simulator sphere. Another ellipsoid is possible, but the user has
    // to confirm it.
    if (type != 9 || KxDatumSheetMath::IsSimulatorSphere(system.a, system.secondEccSq)) return true;
    if (Ask(kxdatumdialog::kWarning, kxdatumdialog::kYesNo, kxdatumsheet::Text(23606)) == 1) return true;
    ActivatePage(m_page1);
    return false;
}

bool KxDatumDialog::CheckZeroLevel()
{
    if (!m_page3.IsWindow()) return true;
    double h0 = m_page3.ZeroLevel();
    // The page works in kilometres, the facade in metres.
    const double radius = m_page3.EarthRadiusKm() * kxdatumdialog::kKm;
    if (m_project) {
        auto* geo = dynamic_cast<KxGeoFacade*>(m_project->MakeFacade(KxCoorFacadeKind::Geo));
        const KxEllipsoid ellipsoid = kxdatumdialog::EllipsoidOf(m_datum.GetRefSystem());
        // The project's own geo facade judges radius and refraction and reports through
        // m_feedback. A project without such a facade skips this test.
        if (geo && (!geo->SetEarthRadius(radius, &ellipsoid, m_feedback) ||
                    !geo->SetRefraction(m_page3.Refraction(), 1, m_feedback))) {
            ActivatePage(m_page3);
            return false;
        }
    }
    // The height question arises only for a global ellipsoid without a valid geoid, where the
    // height of the plane can be compared with a proposal.
    if (KxDatumSheetMath::IsGrs80OrWgs84(m_datum.GetRefSystem()) && !m_datum.IsLocal() && !m_datum.IsValidGeoid()) {
        // Proposals are switched on just for this one request and off again afterwards, so that
        // the page does not replace the user's height later.
        m_page3.SetProposal(1);
        if (!m_datum.GetSourceDatum()) m_page2.ShowCenterPoint();
        double proposal = 0.0;
        const bool proposed = m_page3.ProposeZeroLevel(&proposal, &m_datum) == 1;
        m_page3.SetProposal(0);
        if (std::fabs(h0) < 0.001) {
            const bool recommend = proposed && std::fabs(proposal) > 0.001;
            const QString text =
                recommend ? kxw::Format(kxdatumsheet::Text(23651), proposal) : kxdatumsheet::Text(23650);
            ActivatePage(m_page3);
            m_page3.SetZeroLevelText(h0);
            // At height zero only kNo continues. Any other answer keeps the sheet open, with the
            // proposal already in the field if there is one, so that the user sees it before the
            // next OK.
            if (Ask(kxdatumdialog::kHeightQuestion, 0, text) != kxdatumdialog::kNo) {
                if (recommend) m_page3.SetZeroLevelText(proposal);
                return false;
            }
        } else if (proposed && KxDatumSheetMath::SignLooksReversed(h0, proposal)) {
            ActivatePage(m_page3);
            // For a height of -48 against a proposal of 48, answer 1 continues with 48, kNo
            // continues with -48, and anything else returns to the page.
            const std::int64_t answer =
                Ask(kxdatumdialog::kHeightQuestion, 0, kxw::Format(kxdatumsheet::Text(23652), h0, -h0));
            if (answer == 1) {
                h0 = -h0;
            } else if (answer != kxdatumdialog::kNo) {
                return false;
            }
        }
    }
    m_datum.SetSiteLevel(m_page3.SiteLevel());
    // ApplyToDatum has already written the page's height; it is written again because h0 may have
    // changed its sign above.
    m_datum.SetZeroLevel(h0);
    m_datum.SetZeroChecked(1);
    // A static setting, so it reaches beyond the datum being edited.
    KxDatum::SetPresetReduction(m_page3.Preset());
    return true;
}

void KxDatumDialog::ShowGeoid(KxDatum& datum)
{
    QString text;
    datum.GetDefinition(text);
    // A datum without a geoid, or with a text that cannot be parsed, leaves the geoid page as it
    // is.
    if (!KxGeoid::HasDefinition(text)) return;
    KxGeoid geoid(&datum, nullptr, &m_feedback);
    if (!geoid.SetDefinitionText(text)) return;
    unsigned kind = 0;
    QString file;
    KxRect area;
    double dist = 0.0;
    KxRefSystem* system = geoid.GetDefinition(&kind, file, &area, &dist);
    m_geoidPage.SetDefinition(kind, file, &area, dist);
    m_geoidPage.SetRefSystem(system);
}

bool KxDatumDialog::ApplyGeoid(KxDatum& datum)
{
    if (!m_geoidPage.IsWindow()) return true;
    QString file;
    KxRect area;
    double dist = 0.0;
    const unsigned kind = m_geoidPage.GetDefinition(file, area, dist);
    // Choosing no geoid is a change too: the empty text removes the one the datum had.
    if (kind == KxGeoid::kNone) return KxGeoidEditSession::SetGeoidText(datum, QString());
    KxGeoid geoid(&datum, nullptr, &m_feedback);
    if (!geoid.SetDefinition(kind, m_geoidPage.GetRefSystem(), file, area.IsRectEmpty() ? nullptr : &area, dist))
        return false;
    return KxGeoidEditSession::SetGeoidText(datum, geoid.GetDefinitionText());
}

void KxDatumDialog::OnOK()
{
    kxw::PropertyPage* active = GetActivePage();
    // The page in front has not been left yet, so its field checks are run here; a refusal ends OK
    // before anything is written.
    if (active && !active->OnKillActive()) return;
    ApplyToDatum(m_datum);
    if (!ApplyGeoid(m_datum)) {
        ActivatePage(m_geoidPage);
        return;
    }
    // A datum change between two equal systems would change nothing, so it is refused.
    if (const KxDatum* source = m_datum.GetSourceDatum(); source && source->Compare(m_datum) == 0) {
        Ask(kxdatumdialog::kWarning, 0, kxdatumsheet::Text(23601));
        ActivatePage(m_page1);
        return;
    }
    double p[6] = {};
    const int type = m_page1.ReadParams(p);
    m_sets.lastType = KxDatumTypeSets::ValidType(type);
    // The chain stops at the first refusal, so the user deals with one problem at a time.
    if (!CheckScale(type, p) || !CheckProjectFit(type, p) || !CheckPlattkarte(type)) return;
    m_datum.GetGeoid();
    if (!CheckZeroLevel()) return;
    // From here on nothing can refuse, so a rejected set does not reach the settings.
    m_page1.StoreFavourites();
    StoreTypeParams(m_page1.GetRefSystem(), type, p);
    SaveINI(1);
    EndDialog(IDOK);
}

void KxDatumDialog::Install()
{
    KxDecisionDialogs::Install<KxDatumDialogDecision>(kxdatumdialog::AskDatumDialog);
}
