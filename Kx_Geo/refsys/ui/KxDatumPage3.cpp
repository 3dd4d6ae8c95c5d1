/*
 * Lays out the page, carries its numbers as text between the sheet's datum and the fields, and
 * reduces a test distance again when an input changes. OnInitDialog fills the texts and only then
 * lets OnChangeValues work; that method brings page 1 into the work copy, applies the sheet to the
 * test datum kept by page 2 and shows the reduction in its parts. The value getters read the live
 * fields while the window exists and the stored texts otherwise. A proposal requested through
 * SetProposal is made and used up when the page is activated.
 */
#include "refsys/ui/KxDatumPage3.h"

#include "api/KxDatum.h"
#include "framework/ui/KxNumberField.h"
#include "obs/KxEarthParams.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "refsys/KxDatumSheetMath.h"
#include "refsys/ui/KxDatumDialog.h"
#include "utilities/KxNumbers.h"

namespace kxdatumpage3
{
// Smallest earth radius, in km, that the test computes with; 0 or 0.5 counts as no radius.
constexpr double kMinRadiusKm = 1.0;
// The field holds kilometres, the datum metres: 6380 in the field is passed on as 6380000.
constexpr double kKm = 1000.0;

QString Fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}
} // namespace kxdatumpage3

KXW_REGISTER_RESOURCES(KxDatumPage3)
{
    using P = KxDatumPage3;
    kxw::Dlg d(int(P::kTemplateId), u"Reduktion");
    d.font(u"Microsoft Sans Serif", 8).size(270, 226);
    const struct
    {
        int id;
        const char16_t* label;
    } rows[] = {{P::kZeroLevel, u"&Höhe der Koordinatenebene (0.0 m)"},
                {P::kSiteLevel, u"&Mittlerer Messhorizont (falls keine Höhe gegeben, m)"},
                {P::kEarthRadius, u"&Erdradius (km)"},
                {P::kRefraction, u"&Refraktionskoeffizient"}};
    int y = 7;
    for (const auto& row : rows) {
        d.label(-1, row.label).at(7, y + 2, 180, 8);
        d.edit(row.id).at(190, y, 70, 12);
        y += 16;
    }
    d.check(P::kPreset, u"Reduktion / Korrektion in Dialogen voreinstellen").at(7, y + 2, 250, 10);
    d.group(-1, u"Test").at(4, 92, 262, 110).end();
    d.label(-1, u"&Strecke gemessen im Testpunkt (m)").at(10, 108, 176, 8);
    d.edit(P::kDistance).at(190, 106, 70, 12);
    const struct
    {
        int id;
        const char16_t* label;
    } results[] = {{P::kHeight, u"Reduktion wegen Höhe"},
                   {P::kProjection, u"Reduktion wegen Projektion"},
                   {P::kReduced, u"Reduzierte Strecke (m)"},
                   {P::kScale, u"Maßstab (ppm)"}};
    y = 126;
    for (const auto& row : results) {
        d.label(-1, row.label).at(10, y, 176, 8);
        // Unlike the captions with id -1, these labels have ids, because ShowResults writes into
        // them.
        d.label(row.id, QString()).at(190, y, 70, 8);
        y += 16;
    }
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// The refraction coefficient has no entry, so typing it does not run the test again.
KXW_MAP(KxDatumPage3, KxPropertyPage)
    .onControl(kxm::EN_CHANGE, KxDatumPage3::kZeroLevel, &KxDatumPage3::OnChangeValues)
    .onControl(kxm::EN_CHANGE, KxDatumPage3::kSiteLevel, &KxDatumPage3::OnChangeValues)
    .onControl(kxm::EN_CHANGE, KxDatumPage3::kEarthRadius, &KxDatumPage3::OnChangeValues)
    .onControl(kxm::EN_CHANGE, KxDatumPage3::kDistance, &KxDatumPage3::OnChangeValues);

KxDatumPage3::KxDatumPage3(KxDatumDialog& sheet) : KxPropertyPage(kTemplateId), m_sheet(sheet) {}

KxDatumPage3::~KxDatumPage3() = default;

void KxDatumPage3::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    // The page reads its numbers with commas allowed; letters are refused when the page is left.
    DDX_Number(dx, kZeroLevel, m_zeroLevel, 1);
    DDX_Number(dx, kSiteLevel, m_siteLevel, 1);
    DDX_Number(dx, kEarthRadius, m_radius, 1);
    DDX_Number(dx, kRefraction, m_refraction, 1);
    // The distance text belongs to the sheet, not to this page.
    DDX_Number(dx, kDistance, m_sheet.TestDistance(), 1);
    kxw::DDX_Check(dx, kPreset, m_preset);
}

bool KxDatumPage3::OnInitDialog()
{
    const KxDatum& datum = m_sheet.GetDatum();
    m_zeroLevel = kxdatumpage3::Fixed(datum.GetZeroLevel(), 3);
    m_siteLevel = kxdatumpage3::Fixed(datum.GetSiteLevel(), 3);
    m_radius = KxEarthParams::FormatEarthRadius(datum.GetEarthRadius(), false);
    m_refraction = kxw::Format(QStringLiteral("%.2f"), datum.GetRefraction());
    m_preset = KxDatum::PresetReduction();
    KxPropertyPage::OnInitDialog();
    // Set last, so that change notices sent while the fields are being filled are dropped by
    // OnChangeValues.
    m_ready = true;
    return true;
}

double KxDatumPage3::ZeroLevel() const
{
    return GetDouble((IsWindow() ? GetTextOf(kZeroLevel) : m_zeroLevel).trimmed(), 0, 0, 1, nullptr);
}

double KxDatumPage3::SiteLevel() const
{
    return GetDouble((IsWindow() ? GetTextOf(kSiteLevel) : m_siteLevel).trimmed(), 0, 0, 1, nullptr);
}

double KxDatumPage3::EarthRadiusKm() const
{
    return GetDouble((IsWindow() ? GetTextOf(kEarthRadius) : m_radius).trimmed(), 0, 0, 1, nullptr);
}

double KxDatumPage3::Refraction() const
{
    return GetDouble((IsWindow() ? GetTextOf(kRefraction) : m_refraction).trimmed(), 0, 0, 1, nullptr);
}

void KxDatumPage3::SetZeroLevelText(double value)
{
    // The text is stored even without a window, because ZeroLevel() then reads it from here. One
    // decimal is kept: -45.23 becomes "-45.2".
    m_zeroLevel = kxdatumpage3::Fixed(value, 1);
    if (!IsWindow()) return;
    SetTextOf(kZeroLevel, m_zeroLevel);
    if (kxw::Wnd* field = GetDlgItem(kZeroLevel)) field->SetFocus();
}

void KxDatumPage3::ShowDatum(const KxDatum& datum)
{
    // Without a window nothing is stored; OnInitDialog takes its texts from the sheet's datum when
    // the page is created.
    if (!IsWindow()) return;
    SetTextOf(kZeroLevel, kxdatumpage3::Fixed(datum.GetZeroLevel(), 1));
    SetTextOf(kSiteLevel, kxdatumpage3::Fixed(datum.GetSiteLevel(), 1));
    SetTextOf(kEarthRadius, kxdatumpage3::Fixed(datum.GetEarthRadius() / kxdatumpage3::kKm, 1));
}

void KxDatumPage3::ShowResults(double projection, double height, double reduced, double ppm)
{
    SetTextOf(kProjection, kxdatumpage3::Fixed(projection, 3));
    SetTextOf(kHeight, kxdatumpage3::Fixed(height, 3));
    SetTextOf(kReduced, kxdatumpage3::Fixed(reduced, 3));
    SetTextOf(kScale, kxdatumpage3::Fixed(ppm, 2));
}

void KxDatumPage3::OnChangeValues()
{
    if (!m_ready || !IsWindow()) return;
    const double radius = EarthRadiusKm();
    // A radius still being typed or missing leaves the last results standing.
    if (radius < kxdatumpage3::kMinRadiusKm) return;
    const double h0 = ZeroLevel();
    const double hm = SiteLevel();
    const double d = GetDouble(GetTextOf(kDistance).trimmed(), 0, 0, 1, nullptr);
    // Page 1 must be in the work copy before the sheet is applied to the test datum below, else
    // the test would run on outdated entries.
    m_sheet.GetPage1().ApplyToWorkCopy();
    KxDatum& test = m_sheet.GetPage2().GetTestDatum();
    double point[2] = {};
    const bool given = m_sheet.GetPage2().GetTestPoint(point) == 1;
    // Without a test point only a local system can be tested, by its height reduction alone.
    if (!given && !test.IsLocal()) return;
    // Lowered until the results are written, so that a change notice arriving meanwhile cannot
    // start a second calculation inside this one.
    m_ready = false;
    m_sheet.ApplyToDatum(test);
    test.SetZeroChecked(1);
    if (given) {
        const double undulation = test.GetGeoidHeight(point[0], point[1]);
        const double at[3] = {point[0], point[1], hm};
        // s is the distance reduced by the test datum at the point, with projection and height
        // together; c below is only the correction for height. SplitReduction separates the
        // projection's share from the two.
        const double s = test.ReduceDist(at, d, 0.0, 1);
        const double c = KxDatum::ReduceDist(hm, d, h0, radius * kxdatumpage3::kKm, undulation);
        const KxDatumSheetMath::Reduction split = KxDatumSheetMath::SplitReduction(s, d, c);
        ShowResults(split.projection, split.height, split.reduced, split.ppm);
    } else {
        // c is a correction to add, not a distance: with d = 1000 and c = -0.05 the reduced
        // distance is 999.95. Passing c + d as the full result leaves no share for the projection,
        // which is shown as 0.
        const double c = KxDatum::ReduceDist(hm, d, h0, radius * kxdatumpage3::kKm, 0.0);
        const KxDatumSheetMath::Reduction split = KxDatumSheetMath::SplitReduction(c + d, d, c);
        ShowResults(0.0, c, c + d, split.ppm);
    }
    m_ready = true;
}

int KxDatumPage3::ProposeZeroLevel(double* proposal, KxDatum* datum)
{
    *proposal = 0.0;
    // A result of 0 means no proposal, and the caller leaves the field alone. A result of 1 can
    // come with a proposal of 0.0, namely for another ellipsoid or a system with its own geoid. An
    // undulation of 45.2 m gives -45.2.
    if (!m_propose) return 0;
    KxDatum& system = datum ? *datum : m_sheet.GetPage2().GetTestDatum();
    double point[2] = {};
    if (!system.IsValid(1) || m_sheet.GetPage2().GetTestPoint(point) != 1) return 0;
    if (!KxDatumSheetMath::IsGrs80OrWgs84(system.GetRefSystem()) || system.IsValidGeoid()) return 1;
    double grid[3] = {point[0], point[1], 0.0};
    double geo[3] = {};
    // Only the success counts, geo is not used further: a point that the system cannot convert
    // gets no proposal.
    if (!system.TerrestrialToGeo(grid, geo, 1, 0, nullptr)) return 0;
    // The geoid of a system without geoid definition: its model's undulation at the point (0 without a model).
    *proposal = -system.GetGeoidHeight(point[0], point[1]);
    return 1;
}

bool KxDatumPage3::OnSetActive()
{
    OnChangeValues();
    if (!KxPropertyPage::OnSetActive()) return false;
    double proposal = 0.0;
    if (ProposeZeroLevel(&proposal, nullptr) == 1) {
        SetZeroLevelText(proposal);
        // Used up once written, so that returning to the page does not overwrite a height typed
        // since. If no proposal could be made, the request stays for the next activation.
        m_propose = 0;
    }
    KxDatum& test = m_sheet.GetPage2().GetTestDatum();
    double point[2] = {};
    // A system that is not local needs both a usable radius and a test point before a distance can
    // be reduced.
    const bool enable = test.IsLocal() ||
                        (EarthRadiusKm() >= kxdatumpage3::kMinRadiusKm && m_sheet.GetPage2().GetTestPoint(point) == 1);
    if (kxw::Wnd* field = GetDlgItem(kDistance)) field->EnableWindow(enable);
    return true;
}
