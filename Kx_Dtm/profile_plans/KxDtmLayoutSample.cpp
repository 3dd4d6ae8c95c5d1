// KxDtmLayoutSample: the sample profiles, alignment and road surface of the layout dialogs, and the temporary plan
// that draws them with the layout being designed.

#include "profile_plans/KxDtmLayoutSample.h"

#include "api/KxProfParam.h"
#include "api/KxProfile.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "objects/KxObjectTypes.h"
#include "profile_plans/KxDtmProfileSet.h"
#include "surface/KxSurface.h"
#include "utilities/KxFrameworkText.h"

#include <cmath>

namespace kxdtmlayoutsample
{
// Builds fixed sample data and draws it through a temporary plan, so that a layout can be shown
// without project data. Draw lets MakePlan fill the cached profiles, prepare the layout, derive
// the parameter block from it and hand both to the plan, which then draws. Profiles and their
// alignments stay cached in the object between drawings and are rebuilt only when the plan type
// changes. The plan gets plain pointers to them, so it must not outlive the sample or a call of
// FreeTestProfiles.
const QString kSampleName = QStringLiteral("TestAxis");
/// String 11831: the band labels of the sample profiles ("Höhe" for line sections, "HZ %d" otherwise).
constexpr unsigned kBandLabels = 11831;
/// The point flags of the sample points (offset, station and elevation valid).
constexpr unsigned kPointFlags = 7;
/// Set 2 items of the alignment band switches.
constexpr int kGradientBand = 50;
constexpr int kCurvatureBand = 70;
constexpr int kCrossfallBand = 84;
constexpr int kWidthBand = 97;

// The point functions fill it by position, so the order of the fields must stay.
struct SamplePoint
{
    double offset;
    double station;
    double elevation;
};

/// Plan types 1 and 2: the points of band e + 1 along the section.
SamplePoint LongPoint(int index, double e, double g)
{
    // A row holds the station in band 1, its shift per further band and the elevation. For band 3,
    // e = 2 and g = 1, so the first point lies at 1100 + 4 * 2 = 1108 with elevation 251 and the
    // last at 1550 - 4.5 * 2 = 1541 with 248: higher bands are shorter, which keeps their lines
    // apart.
    static constexpr std::array<std::array<double, 3>, 8> kLong{{{1100, 4, 250},
                                                                 {1150, 3.5, 252},
                                                                 {1200, 3.5, 253},
                                                                 {1250, 3, 252},
                                                                 {1400, -3, 249},
                                                                 {1450, -3.5, 248},
                                                                 {1500, -4, 247.5},
                                                                 {1550, -4.5, 247}}};
    // The index must be 0 to 7; it isn't checked.
    const auto& row = kLong[static_cast<std::size_t>(index)];
    return {0.0, row[0] + row[1] * e, row[2] + g};
}

/// Plan type 3: the points of band e + 1 across the axis at station 1125.
SamplePoint CrossPoint(int index, double e, double g)
{
    // Same scheme, but the shift acts on the offset: in band 3 the outer points move from -32 and
    // 32 to -30.4 and 30.4, with elevations 251.5 and 251.6.
    static constexpr std::array<std::array<double, 3>, 8> kCross{{{-32, 0.8, 250.5},
                                                                  {-20, 0.4, 250.1},
                                                                  {-12.51, 0.3, 249.8},
                                                                  {-6.55, 0.3, 247.5},
                                                                  {6.55, -0.3, 247.5},
                                                                  {12.51, -0.3, 249.8},
                                                                  {20, -0.4, 250.1},
                                                                  {32, -0.8, 250.6}}};
    const auto& row = kCross[static_cast<std::size_t>(index)];
    return {row[0] + row[1] * e, 1125.0, row[2] + g};
}

// Plan type 1 has the same label for every band. The others put the band number into the second
// part, so band 2 becomes "HZ 2" with the fallback text, which is used when the string has no
// second part.
QString BandLabel(int band, unsigned planType)
{
    const QStringList parts = kxframework::Text(kBandLabels).split(u'|');
    if (planType == 1) return parts.value(0);
    return parts.value(1, QStringLiteral("HZ %d")).replace(QStringLiteral("%d"), QString::number(band));
}

/// The horizon's object information, made while new object types are not offered for editing.
tag_OBJINFO HorizonInfo(int band, KxCoreServices* services)
{
    tag_OBJINFO info;
    KxObjectTypes* types = services ? services->GetObjectTypes() : nullptr;
    // The former setting is kept and put back below, so that drawing a sample doesn't change it
    // for the rest of the program. Without services the code is fetched all the same.
    const int previous = types ? types->EditNewObjectTypes(0) : 0;
    KxObjectTypes::GetHorizonCode(band, &info, 0);
    if (types) types->EditNewObjectTypes(previous);
    return info;
}

int IntItem(const KxProfParam& layout, int set, int item)
{
    // Starts at 0, so an item that GetValue doesn't fill reads as 0.
    int value = 0;
    layout.GetValue(set, item, value);
    return value;
}
} // namespace kxdtmlayoutsample

KxDtmLayoutSample::~KxDtmLayoutSample() = default;

void KxDtmLayoutSample::Install()
{
    // The maker creates a new sample on each call, and the caller owns it.
    KxProfileLayoutSample::SetMaker([] { return std::make_unique<KxDtmLayoutSample>(); });
}

std::unique_ptr<KxProfile> KxDtmLayoutSample::CreateTestProfile(int band, unsigned planType, KxAxis** axis,
                                                                KxCoreServices* services)
{
    using namespace kxdtmlayoutsample;
    auto profile = std::make_unique<KxProfile>(kSampleName);
    // Band 1 gives e = 0 and g = 0, the table values unchanged; each further band adds 1 to e and
    // 0.5 to the elevations.
    const double e = band - 1;
    const double g = 0.5 * e;
    const tag_OBJINFO info = HorizonInfo(band, services);
    const bool cross = planType == 3;
    // A cross section is set up through its station, which must agree with the 1125 that
    // CrossPoint gives its points.
    if (cross)
        profile->SetStation(1125.0, 0);
    else
        profile->SetType(planType);
    for (int i = 0; i < 8; ++i) {
        const SamplePoint point = cross ? CrossPoint(i, e, g) : LongPoint(i, e, g);
        // The point names are padded to two digits: "1.01" to "1.08".
        profile->AddPoint(QStringLiteral("1.%1").arg(i + 1, 2, 10, QLatin1Char('0')), point.offset, point.station,
                          point.elevation, &info, kPointFlags);
    }
    std::unique_ptr<KxAxis> sample = CreateTestAxis();
    // The alignment's name carries the band label, so each profile needs an alignment of its own.
    sample->SetName(BandLabel(band, planType));
    profile->SetAxis(sample.get());
    // Ownership goes to the caller, while the profile was only given the pointer; EnsureProfiles
    // keeps the alignment in m_axes for that reason.
    if (axis) *axis = sample.release();
    return profile;
}

std::unique_ptr<KxAxis> KxDtmLayoutSample::CreateTestAxis()
{
    auto axis = std::make_unique<KxAxis>(kxdtmlayoutsample::kSampleName);
    // east, north, bearing (gon), from, to, curvature at start and end
    static constexpr std::array<std::array<double, 7>, 6> kHz{{{885, 921, 81.5, 1000, 1110, 0, 0},
                                                               {990.4, 952.5, 81.5, 1110, 1200, 0.003333, 0.003333},
                                                               {1077.7, 973.9, 91, 1200, 1250, 0.003333, -0.025},
                                                               {1125.6, 986.6, 63.2, 1250, 1300, -0.025, -0.025},
                                                               {1142.4, 1030.3, 383.6, 1300, 1390, -0.025, 0},
                                                               {1073.8, 1083.6, 331.1, 1390, 1600, 0, 0}}};
    // The elements must join without gaps: each one starts at the station where the one before
    // ends, from 1000 to 1600. The curvature is signed: 0.003333 is a radius of about 300, -0.025
    // one of 40 to the other side.
    for (const auto& e : kHz)
        axis->AddHzElement(e[0], e[1], e[2], e[3], e[4], e[5], e[6], 1);
    // The gradient covers 1100 to 1600, and each element takes up the elevation and the last value
    // of the one before, for instance 253.5 and 0.0008 at 1250.
    axis->AddVtElement(251, 253.5, 1100, 1250, 0, 0.0008);
    axis->AddVtElement(253.5, 251, 1250, 1400, 0.0008, 0.0005);
    axis->AddVtElement(251, 250, 1400, 1600, 0.0005, 0);
    return axis;
}

// Takes only the name from the alignment. The two sides differ on purpose in the data: side -1
// widens from 3 to 6.5 between 1200 and 1205 and keeps its crossfall, side 1 widens from 1400 to
// 1405 and doubles its crossfall to 5.
std::unique_ptr<KxSurface> KxDtmLayoutSample::CreateTestSurface(const KxAxis* axis)
{
    if (!axis) return nullptr;
    auto surface = std::make_unique<KxSurface>(nullptr, axis->GetName());
    // side, width, station, crossfall, flags and the point's two further values
    static constexpr std::array<std::array<double, 7>, 12> kPoints{{{-1, 3, 1100, -2.5, 7, 0, 0},
                                                                    {-1, 3, 1200, -2.5, 7, 5, 0},
                                                                    {-1, 6.5, 1205, -2.5, 7, 5, 0},
                                                                    {-1, 6.5, 1300, -2.5, 7, 5, 0},
                                                                    {-1, 3, 1305, -2.5, 7, 5, 0},
                                                                    {-1, 3, 1600, -2.5, 7, 0, 0},
                                                                    {1, 3, 1100, 2.5, 7, 0, 0},
                                                                    {1, 3, 1400, 2.5, 7, 5, 5},
                                                                    {1, 6.5, 1405, 5, 7, 5, 10},
                                                                    {1, 6.5, 1500, 5, 7, 5, 10},
                                                                    {1, 3, 1505, 2.5, 7, 5, 5},
                                                                    {1, 3, 1600, 2.5, 7, 0, 0}}};
    for (const auto& p : kPoints)
        surface->AddPoint(static_cast<int>(p[0]), p[1], p[2], p[3], static_cast<unsigned>(p[4]), p[5], p[6]);
    // Each side is finished only after all its points are in, and before its lanes are counted and
    // selected below.
    surface->FinishLane(-1);
    surface->FinishLane(1);
    if (surface->GetLlaneCount() > 0) surface->SetSelLlane(surface->GetLlane(0));
    if (surface->GetRlaneCount() > 0) surface->SetSelRlane(surface->GetRlane(0));
    return surface;
}

void KxDtmLayoutSample::FreeTestProfiles()
{
    // The profiles go first, because they were given pointers to the alignments.
    m_profiles.clear();
    m_axes.clear();
    m_spareAxis.reset();
    m_planType = 0;
}

void KxDtmLayoutSample::EnsureProfiles(int count, unsigned planType, KxCoreServices* services)
{
    // Profiles of another plan type can't be reused, so a change of type empties the cache, the
    // spare alignment included.
    if (planType != m_planType) FreeTestProfiles();
    m_planType = planType;
    // The cache only grows: with two profiles present and four wanted, bands 3 and 4 are made;
    // with fewer wanted the rest stay for later. Profile i is band i + 1, and its alignment has
    // the same index in m_axes.
    while (static_cast<int>(m_profiles.size()) < count) {
        KxAxis* axis = nullptr;
        m_profiles.push_back(CreateTestProfile(static_cast<int>(m_profiles.size()) + 1, planType, &axis, services));
        m_axes.emplace_back(axis);
    }
}

void KxDtmLayoutSample::PrepareLayout(const Request& request, int bands) const
{
    KxProfParam& layout = *request.layout;
    // The file name has to be known before the three prepare calls, which are told to use the
    // file.
    if (request.fromFile) layout.SetFileName(request.layoutFile, 0);
    layout.PrepareParams(bands, request.fromFile, 0);
    layout.PrepareHorizonParams(bands, request.fromFile, 1);
    layout.PrepareAxisParams(bands, request.fromFile, 0);
    // Only bit 0 of R1 tells the alignment is drawn; the other bits stay as the layout has them.
    const int options = kxdtmlayoutsample::IntItem(layout, 0, 0);
    // Done after the prepare calls, so that the request has the last word: 6 becomes 7 with the
    // alignment shown, and 7 becomes 6 without it.
    layout.SetValue(0, 0, (options & ~1) | (request.showAxis ? 1 : 0));
}

KxDtmLayoutSample::LayoutBlock KxDtmLayoutSample::MakeBlock(const Request& request)
{
    using namespace kxdtmlayoutsample;
    const KxProfParam& layout = *request.layout;
    const bool cross = request.planType == 3;
    // Starts with zeros, so the slots not set below are 0.
    LayoutBlock block{};
    block[0] = cross ? 100.0 : 1000.0;
    block[1] = 100.0;
    block[5] = 240.0;
    block[9] = request.fromFile ? 1.0 : 0.0;
    block[10] = cross ? 0.0 : 1100.0;
    block[11] = cross ? 0.0 : 1560.0;
    block[14] = request.showAxis ? 1.0 : 0.0;
    // The band switches are read from the layout, so PrepareLayout must have run before; otherwise
    // they would be those from before the preparation.
    block[15] = IntItem(layout, 2, kGradientBand);
    block[16] = IntItem(layout, 2, kCurvatureBand);
    block[17] = IntItem(layout, 2, kCrossfallBand);
    block[19] = 250.45;
    block[20] = IntItem(layout, 2, kWidthBand);
    return block;
}

// The surface comes back through the parameter, because the plan doesn't get it here: Draw passes
// it on and must keep it until drawing is done. Null is returned only without a layout.
std::unique_ptr<KxDtmProfileSet> KxDtmLayoutSample::MakePlan(const Request& request, LayoutBlock& block,
                                                             std::unique_ptr<KxSurface>& surface)
{
    surface.reset();
    if (!request.layout) return nullptr;
    auto plan = std::make_unique<KxDtmProfileSet>(request.layout, 0, 0);
    plan->SetServices(request.services);
    request.layout->SetType(request.planType);
    const int bands = request.bands;
    EnsureProfiles(bands, request.planType, request.services);
    // The cache can hold more profiles than asked for; only the first ones up to bands go into the
    // plan.
    for (int i = 0; i < bands; ++i)
        plan->AddProfPtr(m_profiles[static_cast<std::size_t>(i)].get());
    plan->SetLayoutParam(0.0, 9);
    PrepareLayout(request, bands);
    // Needs the prepared layout. The same block then goes to the layout and to the plan, so that
    // both work with equal values.
    block = MakeBlock(request);
    request.layout->SetLayout(block.data(), request.reset);
    plan->SetLayout(block.data(), nullptr, nullptr, nullptr, nullptr);
    if (request.showAxis) {
        // Without bands no sample profile brings an alignment: the plan draws a sample alignment of its own.
        if (!GetTestAxis() && !m_spareAxis) m_spareAxis = CreateTestAxis();
        KxAxis* axis = GetTestAxis() ? GetTestAxis() : m_spareAxis.get();
        surface = CreateTestSurface(axis);
        plan->SetAxis(axis);
    }
    return plan;
}

int KxDtmLayoutSample::Draw(KxDrawSheet* sheet, const Request& request)
{
    if (!sheet) return 0;
    // The order of declaration matters: locals are destroyed in reverse, so the plan goes before
    // the surface and the block it worked with.
    LayoutBlock block{};
    std::unique_ptr<KxSurface> surface;
    std::unique_ptr<KxDtmProfileSet> plan = MakePlan(request, block, surface);
    // A missing sheet or layout gives 0; otherwise the result is the plan's own.
    if (!plan) return 0;
    return plan->Draw(sheet, 1, &request.layer, surface.get());
}
