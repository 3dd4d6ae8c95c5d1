// KxDtmProfileSet: the preparation of a drawing - the layout parameters, the data box, the plan size with its
// transformation and reference height, and the plan points: the labelled points of every drawn profile line, sorted
// by abscissa, with their codes, the zero shift, the water level and the edge entries of the label spreading.

#include "profile_plans/KxDtmProfileSet.h"

#include "api/KxProfBand.h"
#include "api/KxProfParam.h"
#include "api/KxProfPlotParams.h"
#include "api/KxProfile.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisSheet.h"
#include "axis/KxAxisTexts.h"
#include "geometry/KxLine.h"
#include "geometry/KxRect.h"
#include "objects/KxObjectTypes.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxLargeMemory.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <numeric>
#include <utility>
#include <vector>

namespace kxdtmprofilesetprepare
{
/// The margin that keeps the axis inside a cross section (m).
constexpr double kAxisMargin = 0.001;
/// The window is widened by this on both sides (m).
constexpr double kWindowMargin = 0.0005;
/// Flags of a point with position and height.
constexpr unsigned kComplete = 7;
/// The code of a TS point.
constexpr std::int64_t kTsCode = 100;
/// The highest horizon and Elling position.
constexpr int kLastLine = 99;
/// Consecutive points of a line nearer than this (m) are one.
constexpr double kLineDuplicate = 0.001;

/// The packed thinning setting: on-flag * 10^10 + mode * 10^9 + count * 10^7 + tolerance.
struct Thinning
{
    // Mode 0 keeps every (count + 1)-th point, mode 1 reduces the polyline by the tolerance;
    // without `on` neither applies.
    int on = 0;
    int mode = 0;
    int count = 0;
    double tolerance = 0.0;
};

Thinning Unpack(double packed)
{
    Thinning thinning;
    double rest = packed;
    const auto take = [&rest](double power) {
        // The parts must be taken from the highest power down, as each call leaves only the
        // remainder. 11000000000.05 gives on 1, mode 1, count 0 and tolerance 0.05. The added half
        // keeps a value that rounding left just below a power from losing that digit.
        const double part = std::floor((rest + 0.5) / power);
        rest -= part * power;
        return static_cast<int>(part);
    };
    thinning.on = take(1e10);
    thinning.mode = take(1e9);
    thinning.count = take(1e7);
    thinning.tolerance = rest;
    return thinning;
}

/// Half away from zero.
double RoundHalfAway(double value)
{
    return static_cast<double>(IntOfDouble(value));
}

/// How many points ahead of its writing a plan point's reference and its record are fetched from memory.
constexpr std::size_t kReferenceAhead = 64;
constexpr std::size_t kRecordAhead = 16;

/// The low bits of a collected point's sort key hold its band; above them its collecting number, so that equal
/// abscissae stay in the order of collecting.
constexpr int kBandBits = 8;
constexpr std::int64_t kBandMask = (std::int64_t(1) << kBandBits) - 1;
static_assert(KxDtmProfileSet::kMaxBands + 1 < 64, "every band number fits below the collecting number and in a mask");

std::size_t NumberOfKey(std::int64_t key)
{
    // Number 5 in band 3 gives the key 5 * 256 + 3 = 1283; shifting returns 5 and the mask returns
    // 3.
    return static_cast<std::size_t>(key >> kBandBits);
}

std::int64_t BandOfKey(std::int64_t key)
{
    return key & kBandMask;
}

/// Whether consecutive points of a line lie nearer than kLineDuplicate: a step longer than twice that along
/// either direction is no duplicate without the distance.
bool IsLineDuplicate(double step, double rise)
{
    if (std::fabs(step) > 2.0 * kLineDuplicate || std::fabs(rise) > 2.0 * kLineDuplicate) return false;
    return std::hypot(step, rise) < kLineDuplicate;
}
} // namespace kxdtmprofilesetprepare

/// What GetPlanSize finds: the box of steps 1 to 3 (window of the data), the final box, factors and size.
struct KxDtmProfileSet::Extent
{
    // The data within the window, before the reference height and the plan height change the box;
    // the reference height is derived from it.
    KxRect dataBox;
    KxRect box;
    // The factors from data to sheet lengths, a for the abscissa and b for the height.
    double a = 0.0;
    double b = 0.0;
    double width = 0.0;
    double height = 0.0;
    // The window's left limit g and right limit f, each already widened by kWindowMargin.
    double g = 0.0;
    double f = 0.0;
    // Stays false until ComputeExtent has run to its end; before that the other fields mustn't be
    // used.
    bool valid = false;
};

double KxDtmProfileSet::GetRefHeight(double* lowest, double* highest)
{
    double range[2] = {0.0, 0.0};
    const double proposal = GetRefHeight(range);
    if (lowest) *lowest = range[0];
    if (highest) *highest = range[1];
    return proposal;
}

// ---- Plan points --------------------------------------------------------------------------------------------------

void KxProfPlanPoints::Clear()
{
    // The arrays are parallel: one index names the same plan point in each. They are therefore
    // emptied, filled and shortened together.
    names.clear();
    infos.clear();
    bands.clear();
    codes.clear();
    x.clear();
    labelX.clear();
    z.clear();
    deviation.clear();
}

bool KxProfPlanPoints::Reserve(std::int64_t capacity)
{
    try {
        const auto n = static_cast<std::size_t>(capacity);
        KxLargeMemory::Reserve(names, n);
        KxLargeMemory::Reserve(infos, n);
        KxLargeMemory::Reserve(bands, n);
        KxLargeMemory::Reserve(codes, n);
        KxLargeMemory::Reserve(x, n);
        KxLargeMemory::Reserve(labelX, n);
        KxLargeMemory::Reserve(z, n);
        KxLargeMemory::Reserve(deviation, n);
    } catch (const std::bad_alloc&) {
        // A partial reservation isn't kept; after a failure the plan points are empty.
        Clear();
        return false;
    }
    return true;
}

bool KxProfPlanPoints::Append(const QString* name, const tag_OBJINFO& info, std::int64_t band, double abscissa,
                              double elevation, double deviationValue)
{
    try {
        // The pointer to the name is stored and not the text, so the record holding the name must
        // outlive the plan point.
        names.push_back(name);
        infos.push_back(info);
        bands.push_back(band);
        codes.push_back(0);
        x.push_back(abscissa);
        labelX.push_back(abscissa);
        z.push_back(elevation);
        deviation.push_back(deviationValue);
    } catch (const std::bad_alloc&) {
        // If memory runs out between two push_backs, the arrays have different lengths. Emptying
        // them restores the common length at the price of all points.
        Clear();
        return false;
    }
    return true;
}

bool KxProfPlanPoints::BeginRefill(std::int64_t capacity)
{
    // The object infos stand aside while the rest is emptied.
    std::vector<tag_OBJINFO> kept;
    kept.swap(infos);
    Clear();
    kept.swap(infos);
    // During the refill the infos may be longer than the other arrays, because they still hold the
    // old entries that Put overwrites.
    if (infos.size() > static_cast<std::size_t>(capacity)) infos.resize(static_cast<std::size_t>(capacity));
    return Reserve(capacity);
}

void KxProfPlanPoints::Put(const QString* name, const tag_OBJINFO& info, std::int64_t band, std::int64_t code,
                           double abscissa, double elevation, double deviationValue)
{
    // The position comes from x and not from infos, whose size is that of the last filling. Put
    // doesn't catch a failed allocation, so BeginRefill must have reserved enough.
    const std::size_t at = x.size();
    if (at < infos.size()) infos[at] = info;
    else infos.push_back(info);
    names.push_back(name);
    bands.push_back(band);
    codes.push_back(code);
    x.push_back(abscissa);
    labelX.push_back(abscissa);
    z.push_back(elevation);
    deviation.push_back(deviationValue);
}

void KxProfPlanPoints::PutEdge(double abscissa, double elevation, std::int64_t band, std::int64_t code)
{
    // The plan point keeps the address of its name; the static empty string stays valid as long as
    // the program runs.
    static const QString noName;
    Put(&noName, tag_OBJINFO(), band, code, abscissa, elevation, 0.0);
}

void KxProfPlanPoints::EndRefill()
{
    // Cuts off old infos left over when fewer points were put than before. Without this the infos
    // would be longer than the other arrays.
    infos.resize(x.size());
}

void KxProfPlanPoints::RemoveAt(std::int64_t index)
{
    // An index outside the points is ignored.
    if (index < 0 || index >= Count()) return;
    const auto at = static_cast<std::ptrdiff_t>(index);
    names.erase(names.begin() + at);
    infos.erase(infos.begin() + at);
    bands.erase(bands.begin() + at);
    codes.erase(codes.begin() + at);
    x.erase(x.begin() + at);
    labelX.erase(labelX.begin() + at);
    z.erase(z.begin() + at);
    deviation.erase(deviation.begin() + at);
}

void KxProfPlanPoints::SortKeys(std::vector<std::pair<double, std::int64_t>>& order,
                                std::vector<std::pair<double, std::int64_t>>& merged)
{
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 1; i < order.size(); ++i) {
        // A new run begins wherever the abscissa falls: 1, 3, 7, 2, 5 gives the starts 0 and 3.
        // Equal neighbours stay in one run.
        if (order[i].first < order[i - 1].first) starts.push_back(i);
    }
    SortRuns(order, merged, std::move(starts));
}

void KxProfPlanPoints::SortRuns(std::vector<std::pair<double, std::int64_t>>& order,
                                std::vector<std::pair<double, std::int64_t>>& merged, std::vector<std::size_t> starts)
{
    // The lines are collected one after the other, each in the order of its profile: a few ascending runs, which
    // are merged pairwise in linear time per round; many runs are sorted at once.
    if (starts.size() > kMergedRuns) {
        // Sorting and merging both compare the whole pair, so equal abscissae are ordered by their
        // second value on either way. Within a run this value must rise for equal abscissae,
        // otherwise the merge would get unsorted input.
        std::sort(order.begin(), order.end());
        return;
    }
    // The end is added as a last start, so run k always reaches from starts[k] to starts[k + 1].
    starts.push_back(order.size());
    // Each round merges pairs of runs into the second buffer (kept for the next sort), a last odd run is copied.
    const auto at = [](std::vector<std::pair<double, std::int64_t>>& keys, std::size_t index) {
        return keys.begin() + static_cast<std::ptrdiff_t>(index);
    };
    // Two starts mean a single run. Five runs become three, then two, then one, the last odd run
    // being copied in the first two rounds.
    while (starts.size() > 2) {
        merged.resize(order.size());
        std::vector<std::size_t> mergedStarts{0};
        std::size_t k = 0;
        for (; k + 2 < starts.size(); k += 2) {
            std::merge(at(order, starts[k]), at(order, starts[k + 1]), at(order, starts[k + 1]),
                       at(order, starts[k + 2]), at(merged, starts[k]));
            mergedStarts.push_back(starts[k + 2]);
        }
        if (k + 1 < starts.size()) {
            std::copy(at(order, starts[k]), at(order, starts[k + 1]), at(merged, starts[k]));
            mergedStarts.push_back(starts[k + 1]);
        }
        // After each round `order` holds the result again, and its former storage becomes the
        // target of the next round.
        order.swap(merged);
        starts.swap(mergedStarts);
    }
}

void KxProfPlanPoints::SortByAbscissa()
{
    const std::size_t n = x.size();
    m_order.resize(n);
    // The original index is the second value, so points with equal abscissae keep their order and
    // the same permutation can be applied to each array.
    for (std::size_t i = 0; i < n; ++i) m_order[i] = {x[i], static_cast<std::int64_t>(i)};
    SortKeys(m_order, m_merged);
    // Each array goes through a scratch array of its kind, which keeps the other storage for the next sort.
    const auto permute = [this, n](auto& values, auto& scratch) {
        scratch.clear();
        // Reserves the capacity and not just the size, because the scratch storage becomes the
        // array's own after the swap and would otherwise lose the room made by Reserve.
        scratch.reserve(values.capacity());
        for (const auto& entry : m_order) scratch.push_back(std::move(values[static_cast<std::size_t>(entry.second)]));
        values.swap(scratch);
    };
    permute(names, m_names);
    permute(infos, m_infos);
    // Bands and codes share one scratch array, just as the four arrays of doubles do; this works
    // because each pass is finished before the next clears it.
    permute(bands, m_integers);
    permute(codes, m_integers);
    permute(x, m_doubles);
    permute(labelX, m_doubles);
    permute(z, m_doubles);
    permute(deviation, m_doubles);
}

// ---- Layout items -------------------------------------------------------------------------------------------------

double KxDtmProfileSet::Item(int kind, int item, int band) const
{
    // The value starts at 0, which is also the result where GetValue leaves it alone.
    double value = 0.0;
    m_layout->GetValue(kind, item, value, band);
    return value;
}

int KxDtmProfileSet::IntItem(int kind, int item, int band) const
{
    int value = 0;
    m_layout->GetValue(kind, item, value, band);
    return value;
}

std::uint32_t KxDtmProfileSet::Pen(int kind, int item, int band) const
{
    // All bits set is the result where GetValue writes no pen.
    std::uint32_t pen = 0xFFFFFFFFu;
    m_layout->GetValue(kind, item, pen, band);
    return pen;
}

int KxDtmProfileSet::LoadParameters(int bands, int preview)
{
    const int profile = m_layout->PrepareParams(bands, m_useLayoutFile, preview);
    const int horizon = m_layout->PrepareHorizonParams(bands, m_useLayoutFile, preview);
    m_layout->PrepareAxisParams(bands, m_useLayoutFile, preview);
    // The plan's own axis settings are written after the Prepare calls, so they are what later
    // reads find. Without a layout set they are written as 0, which switches the axis bands off.
    const bool set = m_layoutSet != 0;
    m_layout->SetValue(0, 0, set ? m_axisOptions : 0.0);
    m_layout->SetValue(2, 50, set ? m_gradientBand : 0.0);
    m_layout->SetValue(2, 70, set ? m_curvatureBand : 0.0);
    m_layout->SetValue(2, 84, set ? m_crossfallBand : 0.0);
    m_layout->SetValue(2, 97, set ? m_widthBand : 0.0);
    IsAxisToDraw();
    // Only the profile and the horizon parameters decide about success; the result of preparing
    // the axis parameters isn't considered.
    return profile && horizon ? 1 : 0;
}

double KxDtmProfileSet::AxisBandHeight() const
{
    // Without a drawn axis its bands take no height, even if they are switched on in the layout.
    if (!m_drawAxis) return 0.0;
    double height = 0.0;
    if (Item(2, 50) != 0.0) height += Item(2, 51);
    if (Item(2, 70) != 0.0) height += Item(2, 71);
    if (Item(2, 84) != 0.0) height += Item(2, 85);
    if (Item(2, 97) != 0.0) height += Item(2, 85);
    return height;
}

// ---- Data box -----------------------------------------------------------------------------------------------------

std::unique_ptr<KxProfile> KxDtmProfileSet::GetAxisProfile(KxAxis* axis, const std::vector<double>* extraStations)
{
    if (!axis) return nullptr;
    m_layout->PrepareAxisParams(m_bandCount, m_useLayoutFile, 0);
    KxAxes* axes = nullptr;
    for (const KxProfile* profile : m_profiles) {
        // The axes come from a profile of the plan that lies on this axis, the last one if there
        // are several. Without such a profile a null pointer is passed on.
        if (profile->GetAxis() == axis && profile->GetAxes()) axes = profile->GetAxes();
    }
    const KxProfPlotParams params(*m_layout);
    return KxAxisSheet(*axis).CreateGradientProfile(axes, params, extraStations);
}

bool KxDtmProfileSet::AddBoxOf(const KxProfile& profile, KxRect& box, bool& found) const
{
    // A profile with fewer than two points spans no box. It gets one of 40 m by 5 m standing on
    // the reference height, but only if no other profile has given one yet. A single point at
    // offset 3 gives -17 to 23.
    if (profile.GetPointCount() < 2 && !m_fromProject) {
        if (found) return true;
        double abscissa = 0.0;
        if (profile.GetPointCount() == 1) {
            const PTPROF& point = profile.GetPoint(0);
            abscissa = m_type == kTypeCrossSection ? point.offset : point.station;
        }
        box.SetRect(abscissa - 20.0, m_refHeight, abscissa + 20.0, m_refHeight + 5.0);
        found = true;
        return true;
    }
    KxRect own;
    // The station range limits the box only outside cross sections, whose abscissa is an offset.
    const bool window = m_stationRangeSet && m_type != kTypeCrossSection;
    // `found` and the box stay unchanged here, so a profile without values in the range doesn't
    // disturb those of the others.
    if (!profile.GetMinMaxValues(own, window ? &m_stationFrom : nullptr, window ? &m_stationTo : nullptr)) return false;
    if (!found) box = own;
    else box.UnionRect(&box, &own);
    found = true;
    return true;
}

int KxDtmProfileSet::GetMinMaxValues(KxRect* box)
{
    // The parameters have to be loaded before the box is formed: whether the axis is drawn and the
    // gradient's profile both depend on them.
    if (!LoadParameters(m_bandCount, 0)) return 0;
    if (m_profiles.empty() && !m_drawAxis) return 0;
    KxRect found;
    bool any = false;
    // The return value is passed over on purpose of the loop: a profile that yields no box is
    // skipped, and `any` tells whether at least one did.
    for (const KxProfile* profile : m_profiles) AddBoxOf(*profile, found, any);
    if (m_drawAxis) {
        if (std::unique_ptr<KxProfile> gradient = GetAxisProfile(m_axis, nullptr)) AddBoxOf(*gradient, found, any);
    }
    if (!any) return 0;
    if (m_mirror) {
        const double left = found.left;
        // Mirroring swaps and negates the sides, so left stays below right: 5 to 20 becomes -20 to
        // -5.
        found.left = -found.right;
        found.right = -left;
    }
    if (box) *box = found;
    return 1;
}

// ---- Plan size ----------------------------------------------------------------------------------------------------

void KxDtmProfileSet::ComputeExtent(Extent& extent)
{
    using namespace kxdtmprofilesetprepare;
    // Besides filling the extent, the calculation writes to the set itself: the station range, the
    // reference height and the two factors. A later call therefore starts from what an earlier one
    // found.
    extent.valid = false;
    KxRect box;
    if (!GetMinMaxValues(&box)) return;
    if (m_bandCount == 0 && !m_drawAxis) return;
    const bool cross = m_type == kTypeCrossSection;
    if (cross) {
        if (m_axisPosition >= 0 && m_axisPosition <= 3) {
            // For these positions the axis at offset 0 must lie inside the section, so a box
            // wholly on one side is stretched just past it.
            if (box.left >= 0.0) box.left = -kAxisMargin;
            if (box.right <= 0.0) box.right = kAxisMargin;
        }
        // A width of a millimetre or less counts as not given, and the box keeps the width of its
        // data.
        const double w = m_width > kAxisMargin ? m_width : 0.0;
        if (w > 0.0) {
            switch (m_axisPosition) {
            case 1:
                box.left = -w / 2.0;
                box.right = w / 2.0;
                break;
            case 2:
                box.left = -kAxisMargin;
                box.right = w;
                break;
            case 3:
                box.right = kAxisMargin;
                box.left = -w;
                break;
            default: {
                // Position 0 also ends here. The width is reached by equal parts on both sides: a
                // box from 2 to 12 with w = 20 grows by 5 to -3 and 17. A narrower width gives a
                // negative part and cuts the box.
                const double grow = (w - (box.right - box.left)) / 2.0;
                box.left -= grow;
                box.right += grow;
                break;
            }
            }
        }
    } else {
        if (!m_stationRangeSet) {
            // Without a given range the first calculation takes it from the data and keeps it for
            // later ones. It is stored in true stations, so the mirroring of the box is undone
            // here.
            m_stationFrom = m_mirror ? -box.right : box.left;
            m_stationTo = m_mirror ? -box.left : box.right;
            m_stationRangeSet = 1;
        }
        // The way back into plan coordinates: stations 100 to 300 become -300 to -100 in a
        // mirrored plan.
        const double from = m_mirror ? -m_stationTo : m_stationFrom;
        const double to = m_mirror ? -m_stationFrom : m_stationTo;
        box.left = std::max(box.left, from);
        box.right = std::min(box.right, to);
    }
    extent.dataBox = box;
    // In a longitudinal plan the window follows the requested range and not the clipped box, so it
    // may reach beyond the data.
    extent.g = (cross ? box.left : (m_mirror ? -m_stationTo : m_stationFrom)) - kWindowMargin;
    extent.f = (cross ? box.right : (m_mirror ? -m_stationFrom : m_stationTo)) + kWindowMargin;

    double a = m_hFactor;
    double b = m_vFactor;
    // Factors that aren't set default to equal scales in a cross section; in a longitudinal plan
    // the length is drawn ten times smaller than the height.
    if (a < 1e-10 || b < 1e-10) {
        b = 1.0;
        a = cross ? 1.0 : 0.1;
    }
    const double band = Item(0, 34);
    const double connector = Item(0, 31);
    const double top = Item(0, 30);
    const double axisBand = AxisBandHeight();
    // The heights on the sheet that don't belong to the profile itself; they are already sheet
    // lengths and must not be multiplied by b.
    const double stack = band + connector + top + axisBand;
    double height = 0.0;
    if (m_planHeight > 0.001) {
        // Half the spare height, in data units. With 30 plan height, a stack of 10, b = 1 and a
        // box 12 high it is 4. A bottom at 101.2 then gives 98.7, rounded 99, and the next even
        // number 100.
        const double half = ((m_planHeight - stack) / b - box.Height()) / 2.0;
        double lower = RoundHalfAway(box.bottom - half + 1.5);
        if (lower > 0.0 && std::fmod(lower, 2.0) != 0.0) lower += 1.0;
        box.top += half;
        box.bottom = lower;
        if (m_fillSheet && box.top - box.bottom > 1e-10) {
            // The changed bottom leaves a different box height, so the vertical factor is
            // recomputed to use up the sheet and the horizontal one follows through the
            // exaggeration.
            b = (m_planHeight - stack) / (box.top - box.bottom);
            a = b / m_exaggeration;
        }
        height = m_planHeight;
    } else {
        // Once there are undo steps, a fixed reference height follows the edited data. With the
        // lowest point at 97.2, a height above it is set to 97 (96.7 rounded), any other to 94
        // (94.2 rounded).
        if (m_refHeightFixed && m_undo && m_undo->GetCount() > 0) {
            m_refHeight = m_refHeight > box.bottom ? RoundHalfAway(box.bottom - 0.5) : RoundHalfAway(box.bottom - 3.0);
        }
        // The box must start at the reference height, because the plan's height is measured from
        // there.
        if (m_refHeightFixed) box.bottom = m_refHeight;
        height = box.Height() * b + stack;
        // The layout's own drawing (legend, title block) may reach above the plan.
        KxSilentFeedback quiet;
        const double additionsTop =
            m_layout->GetDrawDataTop(m_bandCount, m_type, m_useLayoutFile, 100.0 / a, 100.0 / b, m_axisName, quiet);
        if (additionsTop > height) height = additionsTop + 0.2;
    }
    const double width = box.Width() * a + Item(0, 28) + Item(0, 29);
    // The reference height is chosen only once: the middle between the height that leaves room for
    // the connector below the data and the one that brings the highest data to the top of the
    // space. The flag set below makes later calls keep it.
    if (!m_refHeightFixed) {
        const KxRect& data = extent.dataBox;
        const double target =
            ((data.bottom - connector / b) + (data.top - (height - band - top - axisBand) / b)) / 2.0;
        const double step = Item(0, 41);
        if (step > 0.0) AdaptCyclically(target, &m_refHeight, step, 0.0);
        else m_refHeight = target;
        m_refHeightFixed = 1;
        // The height computed above still counted from the old bottom of the box, so it's formed
        // again from the new reference height.
        height = (box.top - m_refHeight) * b + stack;
    }
    m_hFactor = a;
    m_vFactor = b;
    extent.box = box;
    extent.a = a;
    extent.b = b;
    extent.width = width;
    extent.height = height;
    extent.valid = true;
}

int KxDtmProfileSet::GetPlanSize(double* width, double* height, double transformation[8])
{
    Extent extent;
    return PlanSizeOf(extent, width, height, transformation);
}

int KxDtmProfileSet::PlanSizeOf(Extent& extent, double* width, double* height, double transformation[8])
{
    ComputeExtent(extent);
    // On failure none of the outputs is touched.
    if (!extent.valid) return 0;
    if (width) *width = extent.width;
    if (height) *height = extent.height;
    if (transformation) {
        // The first two entries are the data coordinates of the sheet's lower left corner, so the
        // margins are divided by the factors. With the box at -10, a margin of 2 and a = 0.5 the
        // corner lies at -14. Entries 3 and 4 stay 0, as the plan is neither turned nor skewed.
        transformation[0] = extent.box.left - Item(0, 28) / extent.a;
        transformation[1] = m_refHeight - Item(0, 34) / extent.b;
        transformation[2] = extent.a;
        transformation[3] = 0.0;
        transformation[4] = 0.0;
        transformation[5] = extent.b;
        transformation[6] = extent.width;
        transformation[7] = extent.height;
    }
    return 1;
}

void KxDtmProfileSet::GetPlanSize(double* width, double* height) const
{
    // This overload computes nothing and returns the stored size of the drawing.
    if (width) *width = m_drawnWidth;
    if (height) *height = m_drawnHeight;
}

double KxDtmProfileSet::GetRefHeight(double range[2])
{
    Extent extent;
    ComputeExtent(extent);
    // Without a usable extent the range is reported as 0 to 0 and the reference height stays as it
    // is.
    if (!extent.valid || extent.height <= 0.0) {
        if (range) range[0] = range[1] = 0.0;
        return m_refHeight;
    }
    // The range in which the data still fits the plan. With data from 100 to 110, b = 1, height
    // 20, item 34 = 4, item 51 = 1 and no axis bands, the highest value is 99 and the lowest 99 -
    // (17 - 10) = 92.
    const double highest = extent.dataBox.bottom - Item(0, 51) / extent.b;
    const double lowest = highest - ((extent.height - (Item(0, 34) + AxisBandHeight() - Item(0, 51))) / extent.b -
                                     extent.dataBox.Height());
    const double step = Item(0, 41);
    // The middle of the range is adapted to the layout's step. Without a step the range is
    // reported, but the reference height isn't moved here.
    if (step > 0.0) AdaptCyclically((lowest + highest) / 2.0, &m_refHeight, step, 0.0);
    if (range) {
        range[0] = lowest;
        range[1] = highest;
    }
    return m_refHeight;
}

// ---- Plan points --------------------------------------------------------------------------------------------------

int KxDtmProfileSet::ToDraw(int band, int line) const
{
    // Bit 0 switches the horizons of a band and bit 1 its Elling lines, which are asked for with a
    // negative line. The value 2 draws only Elling lines, 3 draws both.
    const int value = IntItem(1, 35, std::abs(band));
    if (value <= 0) return 0;
    return line < 0 ? (value >> 1) & 1 : value & 1;
}

bool KxDtmProfileSet::IsWaterType(const KxObjectType* type) const
{
    // With a constant water level no type counts as water, and points of that type are collected
    // like the others.
    return m_waterLine && !m_waterConstant && type && type == m_waterType.pObjType;
}

bool KxDtmProfileSet::IsTsType(const KxObjectType* type) const
{
    return m_tsType.pObjType && type == m_tsType.pObjType;
}

KxDtmProfileSet::LineCollector KxDtmProfileSet::StartLine(std::int64_t band, bool horizonZero) const
{
    using namespace kxdtmprofilesetprepare;
    const Thinning thinning = Unpack(m_thinning);
    LineCollector line;
    line.band = band;
    line.horizonZero = horizonZero;
    // The axis gradient has no profile band; it runs under the number after the last one, which
    // CollectPlanPoints passes for it.
    line.gradient = band == static_cast<std::int64_t>(m_bandCount) + 1 && m_drawAxis;
    // Without the reduction of the polyline the points are kept (every one, or every (count + 1)-th of those
    // inside the window) as they are met; the reduction needs the whole line first.
    line.reduce = thinning.on && thinning.mode == 1;
    // A count of 4 keeps every fifth point.
    if (thinning.on && thinning.mode == 0) line.every = static_cast<std::size_t>(thinning.count + 1);
    return line;
}

void KxDtmProfileSet::CollectLinePoint(const LinePoint& entry, std::size_t index, LineCollector& line,
                                       const Extent& extent, CollectSums& sums)
{
    // The line holds complete points only; their records are read again only where their other values count.
    const bool cross = m_type == kTypeCrossSection;
    // Gradient points with an offset below 0.5 are left out of a longitudinal plan before anything
    // is counted, so they don't shift the thinning either.
    if (line.gradient && !cross && entry.point->offset < 0.5) return;
    // Water points only feed the mean level in PrepareData and never become plan points. The
    // window is tested later, so points outside it count as well.
    if (IsWaterType(entry.type)) {
        sums.waterSum += entry.point->elevation;
        ++sums.waterCount;
        return;
    }
    const double x = entry.x;
    if (!(x < extent.g) && !(x > extent.f)) {
        // With reduction only the index is noted, since the whole line is needed first. Otherwise
        // the counter of points inside the window thins at once: with every = 5 the points 0, 5
        // and 10 are kept.
        if (line.reduce) m_insideScratch.push_back(index);
        else if (line.inside % line.every == 0) CollectPoint(*entry.point, line.band, x);
        ++line.inside;
    }
    if (!cross && line.horizonZero && IsTsType(entry.type)) {
        // The nearest TS point left of the window and the first one from its left limit on are
        // both kept, wherever they lie; PrepareData chooses between them.
        if (x < extent.g) sums.tsBefore = std::max(sums.tsBefore, x);
        else sums.tsFrom = std::min(sums.tsFrom, x);
    }
}

void KxDtmProfileSet::CollectLine(const std::vector<LinePoint>& line, std::int64_t band, bool horizonZero,
                                  const Extent& extent, CollectSums& sums)
{
    using namespace kxdtmprofilesetprepare;
    LineCollector collector = StartLine(band, horizonZero);
    std::vector<std::size_t>& inside = m_insideScratch;
    inside.clear();
    for (std::size_t i = 0; i < line.size(); ++i) CollectLinePoint(line[i], i, collector, extent, sums);
    // Without the reduction CollectLinePoint has already collected the points, and the list of
    // indices is empty.
    if (inside.empty()) return;
    const bool cross = m_type == kTypeCrossSection;
    std::vector<char> fixed(inside.size(), 0);
    // The ends of the line inside the window must survive the reduction, or the drawn line would
    // become shorter. TS points on horizon 0 of a longitudinal plan are kept in the same way.
    fixed.front() = fixed.back() = 1;
    if (!cross && horizonZero) {
        for (std::size_t k = 0; k < inside.size(); ++k) {
            if (IsTsType(line[inside[k]].type)) fixed[k] = 1;
        }
    }
    std::vector<char> keep(inside.size(), 1);
    // With one or two points there is nothing to reduce, and `keep` leaves them all.
    if (inside.size() > 2) {
        std::vector<KxPoint> polyline;
        polyline.reserve(inside.size());
        for (std::size_t i : inside) polyline.emplace_back(line[i].x, line[i].point->elevation);
        std::vector<bool> reduced;
        KxLine::ReducePoints(polyline, reduced, Unpack(m_thinning).tolerance, 1);
        for (std::size_t k = 0; k < inside.size(); ++k) keep[k] = reduced[k] || fixed[k];
    }
    for (std::size_t k = 0; k < inside.size(); ++k) {
        if (keep[k]) CollectPoint(*line[inside[k]].point, band, line[inside[k]].x);
    }
}

void KxDtmProfileSet::CollectPoint(const PTPROF& point, std::int64_t band, double abscissa)
{
    const auto number = static_cast<std::int64_t>(m_collectedPoints.size());
    // Run starts are recorded for SortRuns while collecting. Once there are more than kMergedRuns
    // the sort ignores them, so further ones aren't noted.
    if (m_collectedRuns.size() <= KxProfPlanPoints::kMergedRuns && !m_collected.empty() &&
        abscissa < m_collected.back().first)
        m_collectedRuns.push_back(m_collected.size());
    // The number is the position in m_collectedPoints, so the record can still be found after the
    // keys have been sorted.
    m_collected.emplace_back(abscissa, number << kxdtmprofilesetprepare::kBandBits | band);
    // Only the address is kept. The profile's records, the Elling lines and the gradient profile
    // must therefore stay in place until the plan points are written, and longer for the names.
    m_collectedPoints.push_back(&point);
    m_collectedBands |= std::uint64_t(1) << band;
}

bool KxDtmProfileSet::CollectPlanPoints(const Extent& extent, CollectSums& sums)
{
    using namespace kxdtmprofilesetprepare;
    std::vector<double> extraStations;
    // The gradient profile is held by a member because the plan points go on pointing to the names
    // in its records after this call.
    std::unique_ptr<KxProfile>& gradient = m_gradientScratch;
    gradient.reset();
    m_ellingLines.clear();
    if (m_drawAxis) {
        const bool allStations = (static_cast<std::int64_t>(m_axisOptions) & 2) != 0;
        if (allStations) {
            for (const KxProfile* profile : m_profiles) {
                for (std::int64_t i = 0; i < profile->GetPointCount(); ++i)
                    extraStations.push_back(profile->GetPoint(i).station);
            }
        }
        gradient = GetAxisProfile(m_axis, allStations ? &extraStations : nullptr);
    }
    std::vector<LinePoint> line;
    std::vector<std::vector<LinePoint>>& horizonLines = m_horizonScratch;
    horizonLines.resize(static_cast<std::size_t>(kLastLine + 1));
    std::vector<int> positions;
    const bool reduce = StartLine(0, false).reduce;
    // A profile of one horizon is collected while it is split; one of more horizons collects line after line,
    // after what the first try collected is taken back.
    const auto collectDirectly = [&](KxProfile& profile, int band, std::int64_t bandNumber) {
        // The polyline reduction needs complete lines, so collecting while splitting is out of the
        // question.
        if (reduce) return false;
        // Everything CollectLinePoint can change is remembered here, so that a failed try leaves
        // no trace: the keys, the points, the run starts, the bands and the sums.
        const std::size_t collected = m_collected.size();
        const std::uint64_t bandsBefore = m_collectedBands;
        const CollectSums before = sums;
        DirectLine direct;
        direct.band = band;
        direct.collector.band = bandNumber;
        direct.extent = &extent;
        direct.sums = &sums;
        if (SplitLines(profile, horizonLines, positions, &direct)) return true;
        // Without taking these back, the points collected before the second horizon was met would
        // appear twice and the water level would be averaged over doubled sums.
        m_collected.resize(collected);
        m_collectedPoints.resize(collected);
        while (m_collectedRuns.back() >= collected && m_collectedRuns.size() > 1) m_collectedRuns.pop_back();
        m_collectedBands = bandsBefore;
        sums = before;
        return false;
    };
    const auto collect = [&](KxProfile& profile, int band, std::int64_t bandNumber) {
        if (!collectDirectly(profile, band, bandNumber)) {
            SplitLines(profile, horizonLines, positions, nullptr);
            for (int l = 0; l <= kLastLine; ++l) {
                std::vector<LinePoint>& horizon = horizonLines[static_cast<std::size_t>(l)];
                if (!horizon.empty() && ToDraw(band, l)) CollectLine(horizon, bandNumber, l == 0, extent, sums);
                // Emptied even when the horizon isn't drawn, because SplitLines appends and the
                // lists serve the next profile too.
                horizon.clear();
            }
        }
        // Both ways of splitting leave the complete list of Elling positions behind, so this part
        // doesn't depend on which one was taken.
        if (!ToDraw(band, -1)) return;
        for (const int p : positions) {
            KxUIntArray numbers;
            profile.GetEllingLineCount(p, &numbers);
            for (std::int64_t k = 0; k < numbers.GetSize(); ++k) {
                // Each line keeps its records until the next preparation: the plan points name them.
                std::vector<PTPROF>& records = m_ellingLines.emplace_back();
                // The records are filled completely before their addresses are taken below; a
                // vector that still grew would move them.
                profile.GetEllingLine(p, static_cast<int>(numbers[k]), records, m_mirror == 1);
                // The records come mirrored as the plan needs them.
                line.clear();
                const bool cross = m_type == kTypeCrossSection;
                for (const PTPROF& record : records) {
                    // Only the bits of a complete point are asked for here, so a record with
                    // further flags passes, whereas SplitLines demands exactly these flags.
                    if ((record.flags & kComplete) == kComplete)
                        line.push_back(LinePoint{&record, cross ? record.offset : record.station,
                                                 record.objInfo.pObjType});
                }
                CollectLine(line, bandNumber, false, extent, sums);
            }
        }
    };
    for (KxProfile* profile : m_profiles) {
        // The layout is asked with the band counted from 0, while the collected points carry it
        // counted from 1. A profile with band -1 uses the layout of band 0 and the number 0, for
        // which no edge entries are made.
        const int band = GetBandOfProfile(profile, 1);
        collect(*profile, std::max(band, 0), band + 1);
    }
    // The gradient comes last and takes the band after the profile's bands; StartLine recognises
    // it by this number.
    if (gradient) collect(*gradient, m_bandCount, m_bandCount + 1);
    return true;
}

bool KxDtmProfileSet::SplitLines(const KxProfile& profile, std::vector<std::vector<LinePoint>>& lines,
                                 std::vector<int>& positions, DirectLine* direct)
{
    using namespace kxdtmprofilesetprepare;
    // Runs of points share their object type: its horizon or Elling position is read once per run.
    positions.clear();
    const KxObjectType* lastType = nullptr;
    // `known` is needed besides the last type because the type may itself be null, and the first
    // point must be looked up in any case.
    int horizon = -1;
    bool known = false;
    const bool cross = m_type == kTypeCrossSection;
    const double sign = m_mirror == 1 ? -1.0 : 1.0;
    // The profile's records stand in one array.
    const std::int64_t count = profile.GetPointCount();
    const PTPROF* records = count > 0 ? &profile.GetPoint(0) : nullptr;
    for (std::int64_t i = 0; i < count; ++i) {
        const PTPROF& point = records[i];
        // Points without complete coordinates can't be drawn and don't even contribute their
        // Elling position.
        if (point.flags != kComplete) continue;
        if (!known || point.objInfo.pObjType != lastType) {
            horizon = KxObjectTypes::GetHorizon(point.objInfo);
            const int position = horizon >= 0 ? -1 : KxObjectTypes::GetEllingPos(point.objInfo, nullptr, nullptr);
            if (position > 0 && position <= kLastLine && std::find(positions.begin(), positions.end(), position) ==
                                                             positions.end())
                positions.push_back(position);
            lastType = point.objInfo.pObjType;
            known = true;
        }
        // A point of an Elling line ends here; only its position was noted, and the line is read
        // separately by CollectPlanPoints.
        if (horizon < 0 || horizon > kLastLine) continue;
        const PTPROF* last = nullptr;
        if (direct) {
            // The first horizon met fixes the one that is collected directly. A second one ends
            // the try with false; what has been collected by then has to be taken back by the
            // caller.
            if (direct->horizon < 0) StartDirectLine(*direct, horizon);
            else if (horizon != direct->horizon) return false;
            last = direct->last;
        } else if (!lines[static_cast<std::size_t>(horizon)].empty()) {
            last = lines[static_cast<std::size_t>(horizon)].back().point;
        }
        const double value = cross ? point.offset : point.station;
        if (last) {
            const double step = sign * (value - (cross ? last->offset : last->station));
            // The comparison is with the last point kept and not the last one read. At 0, 0.0006
            // and 0.0012 m on one level the second point is dropped and the third stays, so a
            // dense row of points can't vanish altogether.
            if (IsLineDuplicate(step, point.elevation - last->elevation)) continue;
        }
        const LinePoint entry{&point, sign * value, point.objInfo.pObjType};
        if (!direct) {
            lines[static_cast<std::size_t>(horizon)].push_back(entry);
            continue;
        }
        // Noted even when the horizon isn't drawn, so the loop goes on finding duplicates, Elling
        // positions and a possible second horizon.
        direct->last = &point;
        if (direct->drawn) CollectLinePoint(entry, 0, direct->collector, *direct->extent, *direct->sums);
    }
    // Sorting makes the order of collecting the Elling lines independent of where their points
    // stand in the profile.
    std::sort(positions.begin(), positions.end());
    return true;
}

void KxDtmProfileSet::StartDirectLine(DirectLine& direct, int horizon) const
{
    direct.horizon = horizon;
    direct.drawn = ToDraw(direct.band, horizon) != 0;
    // The new collector takes over the band number set by the caller; everything else starts
    // afresh for this line.
    direct.collector = StartLine(direct.collector.band, horizon == 0);
}

void KxDtmProfileSet::ShiftZero()
{
    // Only the shift is determined here, the points keep their abscissae. It is 0 if shifting is
    // off or no suitable point was found.
    m_zeroShift = 0.0;
    if (!m_shiftZero) return;
    const QString zeroCode = KxObjectTypes::CodeFromObjInfo(m_zeroType);
    bool found = false;
    double smallest = 0.0;
    // The collected points in the order of collecting.
    for (std::size_t i = 0; i < m_collected.size(); ++i) {
        // With a shift to a type, only points of that type's code compete for the smallest
        // abscissa; otherwise every collected point does.
        if (m_shiftToType && KxObjectTypes::CodeFromObjInfo(m_collectedPoints[i]->objInfo) != zeroCode) continue;
        const double x = m_collected[i].first;
        if (!found || x < smallest) smallest = x;
        found = true;
    }
    if (found) {
        m_zeroShift = smallest;
        return;
    }
    KxFeedback& feedback = m_feedback ? *m_feedback : KxFeedback::Silent();
    feedback.Note(Module(), ZeroShiftError().arg(KxAxisTexts::FormatStation(m_station, 3, 1)));
}

bool KxDtmProfileSet::FillPlanPoints(const Extent& extent)
{
    using namespace kxdtmprofilesetprepare;
    const std::size_t count = m_collected.size();
    // Each band's first and last point in abscissa order get an edge entry before or after them unless they stand
    // at the window's edge. The first is met on the way; the last is found walking back from the end, which stops
    // once every band met in collecting has its last.
    const auto edgeBand = [this](std::int64_t band) { return band >= 1 && band <= m_bandCount + 1; };
    std::array<std::size_t, kMaxBands + 2> last;
    // The number of points serves as "no last point yet", since no valid position reaches it.
    last.fill(count);
    int open = 0;
    for (int band = 1; band <= m_bandCount + 1; ++band) open += (m_collectedBands >> band) & 1 ? 1 : 0;
    // `open` is counted down to 0 by the search, but the number of bands is needed afterwards for
    // the capacity.
    const int bands = open;
    for (std::size_t k = count; k-- > 0 && open > 0;) {
        const std::int64_t band = BandOfKey(m_collected[k].second);
        if (!edgeBand(band) || last[static_cast<std::size_t>(band)] != count) continue;
        last[static_cast<std::size_t>(band)] = k;
        --open;
    }
    std::array<bool, kMaxBands + 2> started{};
    m_leftEdgeAdded = 0;
    m_rightEdgeAdded = 0;
    const bool edges = IntItem(0, 42) && count >= 2;
    const bool cross = m_type == kTypeCrossSection;
    const auto atEdge = [cross](double x, double edge) {
        // Stations are compared to the millimetre, so a point that differs from the window's edge
        // only by rounding gets no edge entry. Offsets are compared as they are.
        const double value = cross ? x : Round(x, 3);
        return std::fabs(value - edge) <= 1e-8;
    };
    // The capacity covers each point and a left and a right edge entry per band, so the following
    // Put calls don't have to allocate.
    if (!m_points.BeginRefill(static_cast<std::int64_t>(count) + 2 * bands)) return false;
    // The code of a point (horizon number, negated Elling position, TS code) is read once per run of points of
    // one object type in abscissa order.
    const KxObjectType* lastType = nullptr;
    std::int64_t code = 0;
    bool known = false;
    for (std::size_t k = 0; k < count; ++k) {
        // The points are read in abscissa order, away from the order of collecting: the reference of a point some
        // ahead and the record of one nearer are asked for while this one is written.
        if (k + kReferenceAhead < count)
            __builtin_prefetch(&m_collectedPoints[NumberOfKey(m_collected[k + kReferenceAhead].second)]);
        if (k + kRecordAhead < count) {
            const PTPROF* ahead = m_collectedPoints[NumberOfKey(m_collected[k + kRecordAhead].second)];
            __builtin_prefetch(&ahead->offset);
            // Asks for the last byte of the object info, as the record may extend into a further
            // cache line.
            __builtin_prefetch(reinterpret_cast<const char*>(&ahead->objInfo + 1) - 1);
        }
        const auto& [x, key] = m_collected[k];
        const PTPROF& point = *m_collectedPoints[NumberOfKey(key)];
        const tag_OBJINFO& info = point.objInfo;
        if (!known || info.pObjType != lastType) {
            const int position = KxObjectTypes::GetEllingPos(info, nullptr, nullptr);
            const int horizon = position > 0 ? 0 : KxObjectTypes::GetHorizon(info);
            // Position 3 of an Elling line gives -3, horizon 3 gives 3. Points with neither get 0,
            // or the TS code, which lies above the highest horizon and can't be confused with one.
            code = position > 0 ? -position : horizon > 0 ? horizon : 0;
            if (code == 0 && IsTsPoint(info)) code = kTsCode;
            lastType = info.pObjType;
            known = true;
        }
        const std::int64_t band = BandOfKey(key);
        const auto at = static_cast<std::size_t>(band);
        const bool banded = edges && edgeBand(band);
        if (banded && !started[at]) {
            started[at] = true;
            // g already contains the margin, so it is added back to compare with the true edge.
            // The entry takes the height and code of the band's first point, which continues the
            // band level to the edge.
            if (!atEdge(x, extent.g + kWindowMargin)) {
                m_points.PutEdge(extent.g, point.elevation, band, code);
                m_leftEdgeAdded = 1;
            }
        }
        const double deviation = cross ? m_station - point.station : point.offset - m_station;
        m_points.Put(&point.name, info, band, code, x, point.elevation, deviation);
        // Not an else branch: if a band has only one point, it is both first and last and can get
        // an entry on either side.
        if (banded && last[at] == k && !atEdge(x, extent.f - kWindowMargin)) {
            m_points.PutEdge(extent.f, point.elevation, band, code);
            m_rightEdgeAdded = 1;
        }
    }
    m_points.EndRefill();
    return true;
}

bool KxDtmProfileSet::PrepareData(double* width, double* height, double transformation[8], double* windowLeft,
                                  double* tsStation)
{
    Extent extent;
    // The extent comes first, since its limits g and f decide which points are collected.
    if (!PlanSizeOf(extent, width, height, transformation)) return false;
    // The points are collected line after line with their sort keys, sorted by abscissa and only then written
    // into the plan points in their order, with the edge entries in place. Until then the old plan points, whose
    // names may stand in the Elling lines collected anew, are not read; without new ones they are emptied.
    m_collected.clear();
    m_collectedPoints.clear();
    m_collectedBands = 0;
    // The first run always starts at 0; CollectPoint adds only the later starts, and the taking
    // back in CollectPlanPoints relies on this entry.
    m_collectedRuns.assign(1, 0);
    CollectSums sums;
    try {
        std::int64_t capacity = 0;
        // The sum over the profiles is only an estimate for reserving; lines of the gradient and
        // Elling lines may make the arrays grow further.
        for (const KxProfile* profile : m_profiles) capacity += profile->GetPointCount();
        KxLargeMemory::Reserve(m_collected, static_cast<std::size_t>(capacity));
        KxLargeMemory::Reserve(m_collectedMerged, static_cast<std::size_t>(capacity));
        KxLargeMemory::Reserve(m_collectedPoints, static_cast<std::size_t>(capacity));
        if (!CollectPlanPoints(extent, sums)) {
            m_points.Clear();
            return false;
        }
    } catch (const std::bad_alloc&) {
        m_collected.clear();
        m_collectedPoints.clear();
        m_points.Clear();
        return false;
    }
    // Nothing collected is a failure only for a plan drawn from a project; otherwise an empty plan
    // is prepared.
    if (m_collected.empty() && m_fromProject) {
        m_points.Clear();
        return false;
    }
    // Without a constant level the water stands at the mean height of the water points; 1e100
    // means there is none.
    if (!m_waterConstant)
        m_waterLevel = sums.waterCount ? sums.waterSum / static_cast<double>(sums.waterCount) : 1e100;
    // Has to run before the sort: up to here key i and m_collectedPoints[i] belong together,
    // afterwards only the number in the key leads to the record.
    ShiftZero();
    KxProfPlanPoints::SortRuns(m_collected, m_collectedMerged, m_collectedRuns);
    if (!FillPlanPoints(extent)) return false;
    if (windowLeft) *windowLeft = extent.g;
    if (tsStation) {
        *tsStation = 0.0;
        // The last TS point before the window is preferred, then the first one after its start,
        // then 0. With a window from 200 and TS points at 50, 180 and 260 the result is 180; with
        // only the one at 260 it is 260.
        if (m_type != kTypeCrossSection)
            *tsStation = sums.tsBefore > -1e100 ? sums.tsBefore : sums.tsFrom < 1e100 ? sums.tsFrom : 0.0;
    }
    return true;
}
