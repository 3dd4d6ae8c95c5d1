// KxDatum: moving points and bearings from this system into another: the projection change alone when both share
// the reference system, otherwise the way through WGS 84; the checked run over a point store.

#include "api/KxDatum.h"

#include "api/KxDtm.h"
#include "api/KxProject.h"
#include "api/KxRefSysLink.h"
#include "app/KxReports.h"
#include "datum/KxDatumTexts.h"
#include "points/KxPointArray.h"
#include "transform/KxTransformation.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
/// The user slot that marks the points that failed, and the one that receives them on the user's wish.
constexpr int kTransFailedSlot = 2;
constexpr int kTransSelectSlot = 1;
} // namespace

// Way 1 goes through geographic coordinates without a datum change and is tested first, so a
// special transformation is not looked up for it. Any other way takes the special transformation
// if there is one, else WGS 84. withGeoid has an effect on the WGS 84 path alone. Returns 0 on
// failure, and out must not be used then.
int KxDatum::TransPoint(const KxDatum& target, const double in[3], double out[3], int way, int withGeoid) const
{
    double grid[3] = {in[0], in[1], in[2]};
    if (way == 1) {
        double geo[3] = {};
        int ok = 0;
        // The fourth-from-last style of direction flag matters here: 1 fills geo from the grid
        // position, 0 fills the grid position from geo. The target must both return success and
        // set ok.
        return TerrestrialToGeo(grid, geo, 1, 0, nullptr) && target.TerrestrialToGeo(out, geo, 0, 0, &ok) && ok;
    }
    // A special transformation comes from the pool of the geodetic library; the source's number goes first.
    if (const int special = SpecialTransOf(target); special >= 0) {
        // Without an installed link the point fails; it does not fall back to the way through WGS
        // 84, which would give other coordinates than the chosen transformation.
        KxRefSysLink* link = KxRefSysLink::Get();
        if (!link || !link->SpecialTransform(special, *this, grid, target, out, m_specialTrans >= 0))
            return 0;
        // The height passes through unchanged, whatever the link wrote there.
        out[2] = in[2];
        return 1;
    }
    double wgs[3] = {};
    return TerrestrialToWgs(grid, wgs, 1, withGeoid, nullptr) && target.TerrestrialToWgs(out, wgs, 0, withGeoid, nullptr);
}

// Moves the point and a second one 100 units ahead on the bearing, then takes the bearing between
// the two results. Unit 2 has 400 to the circle, unit 1 has 360, any other value means radians. On
// failure *bearing keeps its old value.
int KxDatum::TransBearing(const KxDatum& target, const double point[3], double* bearing, unsigned unit, int way) const
{
    const double full = unit == 2 ? 400.0 : unit == 1 ? 360.0 : 2.0 * std::numbers::pi;
    const double radians = *bearing * 2.0 * std::numbers::pi / full;
    // Bearings count from north towards east, hence the sine for east. A bearing of 100 in unit 2
    // is a quarter turn and puts the second point at east + 100, north + 0.
    const double ahead[3] = {point[0] + 100.0 * std::sin(radians), point[1] + 100.0 * std::cos(radians), point[2]};
    double from[3] = {}, to[3] = {};
    if (!TransPoint(target, point, from, way, 0) || !TransPoint(target, ahead, to, way, 0)) return 0;
    // atan2 takes east before north for the same reason. Its result can be negative: -10 in unit 2
    // becomes 390 below.
    const double turned = std::atan2(to[0] - from[0], to[1] - from[1]) * full / (2.0 * std::numbers::pi);
    *bearing = turned < 0.0 ? turned + full : turned;
    return 1;
}

// Approximates the change of system near the point by one shift, one rotation and one scale, taken
// from the images of the point and of its neighbours one unit to the east and north. The
// approximation gets worse with distance from the point. Nothing is written to transformation on
// failure.
int KxDatum::CalcTransformation(const KxDatum& target, const double point[3], KxTransformation& transformation) const
{
    const double east[3] = {point[0] + 1.0, point[1], point[2]}, north[3] = {point[0], point[1] + 1.0, point[2]};
    double p0[3] = {}, pe[3] = {}, pn[3] = {};
    if (!TransPoint(target, point, p0, 2, 0) || !TransPoint(target, east, pe, 2, 0) || !TransPoint(target, north, pn, 2, 0))
        return 0;
    const double oe = pe[0] - p0[0], on = pe[1] - p0[1], le = pn[0] - p0[0], ln = pn[1] - p0[1];
    // Bearings of the moved unit vectors: east one less a quarter turn, north one, both about 0.
    const double alphaEast = std::remainder(std::atan2(oe, on) - std::numbers::pi / 2.0, 2.0 * std::numbers::pi);
    const double alphaNorth = std::remainder(std::atan2(le, ln), 2.0 * std::numbers::pi);
    // The two remainders bring both angles into -pi to pi, so that they can be averaged. With a
    // turn of 1.712 the east vector has the bearing -3.0; less a quarter turn that is -4.571,
    // which the remainder turns into 1.712, the same as the north vector gives.
    const double alpha = (alphaEast + alphaNorth) / 2.0, m = (std::hypot(oe, on) + std::hypot(le, ln)) / 2.0;
    const double a11 = m * std::cos(alpha), a12 = m * std::sin(alpha), a21 = -m * std::sin(alpha), a22 = a11;
    // The shifts are chosen so that the point itself lands exactly on p0. With no rotation and
    // scale 1, the point (100, 200) and p0 (110, 205) give the shifts 10 and 5.
    const double params[8] = {p0[0] - (a11 * point[0] + a12 * point[1]), p0[1] - (a21 * point[0] + a22 * point[1]),
                              0.0, a11, a12, a21, a22, 1.0};
    transformation.Reset(7);
    transformation.SetHzParams(params);
    return 1;
}

// Length of the move of one point. Bits 1 and 2 of parts both select the horizontal part, bit 4
// the height. A move of 3, 4 and 12 gives 5 for parts 3, 12 for parts 4 and 13 for parts 7. A
// failed transformation also returns 0.0.
double KxDatum::GetShift(const KxDatum& target, const double point[3], unsigned parts) const
{
    double out[3] = {};
    if (!TransPoint(target, point, out, 2, 0)) return 0.0;
    const double de = out[0] - point[0], dn = out[1] - point[1], dh = out[2] - point[2];
    return std::sqrt((parts & 3u ? de * de + dn * dn : 0.0) + (parts & 4u ? dh * dh : 0.0));
}

// The height change in millionths, the unit of heightValue: a change of 0.25 returns 250000. Mode
// 0 keeps heights and mode 2 adds a given value, so neither needs a transformation. A point that
// cannot be transformed returns 0.
std::int64_t KxDatum::CalcLevelShift(const KxDatum& target, const double point[3], int heightMode,
                                     int heightValue) const
{
    if (heightMode == 0) return 0;
    if (heightMode == 2) return heightValue;
    double out[3] = {};
    if (!TransPoint(target, point, out, GetTransWay(target), 1)) return 0;
    return std::llround((out[2] - point[2]) * 1e6);
}

int KxDatum::ReportTransTitle(KxReports& reports, const KxDatum& target, int heightMode, double heightValue) const
{
    if (!reports.LoadTemplate(QStringLiteral("Datum.TransPoints1"), 1)) return 0;
    const int special = SpecialTransOf(target);
    KxRefSysLink* link = KxRefSysLink::Get();
    // A name that is not empty implies that link is set; the call of ReportSpecialTrans() below
    // relies on it. With an empty name the method text depends on the way alone.
    const QString name = special >= 0 && link ? link->SpecialTransName(special) : QString();
    reports.SetListValue(QStringLiteral("$METHOD"), !name.isEmpty()                ? name
                                                    : GetTransWay(target) == 1 ? kxdatum::Text(23567)
                                                                               : kxdatum::Text(23566));
    const QString mode = kxdatum::TextPart(23581, heightMode);
    // The text of mode 2 has a place for the value, so it alone is formatted.
    reports.SetListValue(QStringLiteral("$HTRANS"), heightMode == 2 ? kxw::Format(mode, heightValue) : mode);
    const int written = reports.OutputList(1);
    // The special transformation writes its own parameters below the title (its lists take their own templates).
    if (!name.isEmpty()) link->ReportSpecialTrans(special, *this, target, reports);
    return written;
}

// Called by both runs after their last SetPointPos(). The subset renews its indices first and
// hands back the map from which the DTM follows; an empty map is passed on as null. Without a
// project or a valid DTM nothing happens.
void KxDatum::RenewDtmIndices(KxPointArray& points) const
{
    auto* dtm = m_project ? dynamic_cast<KxDtm*>(m_project->GetFacade(KxCoorFacadeKind::Dtm)) : nullptr;
    if (!dtm || !dtm->IsValid()) return;
    const std::vector<std::int64_t> map = points.DtmSubset().UpdateIndices();
    dtm->UpdateIndices(map.empty() ? nullptr : map.data());
}

// Stores each point as soon as it is transformed. Points that fail keep their old position and do
// not change the result, and a cancelled run leaves the points handled so far moved. The overload
// with the report holds everything back until all points have succeeded.
int KxDatum::TransPointArray(const KxDatum& target, KxPointArray& points, int heightMode, int heightValue,
                             int heightOffset, KxFeedback& feedback)
{
    const std::int64_t count = points.GetCount();
    const int way = GetTransWay(target);
    if (count == 0 || way == 0) return 0;
    kxw::Trace(QStringLiteral("Datum.TransPointArray(): Diff = %d"), way);
    for (std::int64_t i = 0; i < count; ++i) {
        double x = 0.0, y = 0.0, z = 0.0;
        const std::uint32_t validity = points.GetPoint(i, &x, &y, &z);
        const bool hasHeight = (validity & KxPointArray::kHeight) != 0;
        // A point without a height is computed at the site level, since the transformation needs
        // some height. That level is not stored: the point gets 0.0 and its validity bits stay as
        // they were.
        const double in[3] = {x, y, (hasHeight ? z : GetSiteLevel()) + heightOffset};
        double out[3] = {};
        if (TransPoint(target, in, out, way, heightMode == 1)) {
            const double height = !hasHeight        ? 0.0
                                  : heightMode == 0 ? z
                                  : heightMode == 2 ? z + heightValue * 1e-6
                                                    : out[2];
            const double position[3] = {out[0], out[1], height};
            points.SetPointPos(i, position, validity & 0x7u);
        }
        if (!feedback.Progress(static_cast<double>(i + 1) * 100.0 / static_cast<double>(count))) return 0;
    }
    RenewDtmIndices(points);
    return 1;
}

// Works in two passes, each taking half of the progress: transform into moved, then store. Returns
// 0 with the positions untouched when there are no points, there is no way to the target, a point
// fails or the user cancels. On success the site level of the target is set too.
int KxDatum::TransPointArray(KxPointArray& points, KxDatum& target, int heightMode, int heightValue, int* meanChange,
                             KxReports& reports, int report, KxFeedback& feedback)
{
    if (meanChange) *meanChange = 0;
    const std::int64_t count = points.GetCount();
    const int way = GetTransWay(target);
    if (count == 0 || way == 0) return 0;
    // All points are transformed first; only when every one succeeded are they stored. The errors that the
    // transformations write are gathered in a sum report.
    reports.StartSumReport();
    std::vector<std::array<double, 3>> moved(static_cast<std::size_t>(count));
    std::int64_t failed = 0;
    bool cancelled = false;
    // Empties the slot for all points first, so that marks from earlier use are not counted as
    // failures.
    points.SetUserSlot(0, kTransFailedSlot);
    for (std::int64_t i = 0; i < count && !cancelled; ++i) {
        double x = 0.0, y = 0.0, z = 0.0;
        const std::uint32_t validity = points.GetPoint(i, &x, &y, &z);
        const double in[3] = {x, y, validity & KxPointArray::kHeight ? z : GetSiteLevel()};
        if (!TransPoint(target, in, moved[static_cast<std::size_t>(i)].data(), way, heightMode == 1)) {
            ++failed;
            points.SetUserData(i, 1, kTransFailedSlot);
        }
        cancelled = !feedback.Progress(static_cast<double>(i + 1) * 50.0 / static_cast<double>(count));
    }
    // Failures come before the cancel test, so they are reported even if the user stopped the run.
    if (failed) {
        // The user gets one of two messages: the gathered errors under a heading, or, if none were
        // written, a question whose answer 1 copies the marks into the select slot.
        const bool wroteErrors = reports.GetSumCount(2) >= 1;
        if (!wroteErrors && feedback.Ask(kxdatum::Module(), 0, 0, 0, 23574u, count, failed) == 1) {
            points.SetUserSlot(0, kTransSelectSlot);
            for (std::int64_t i = 0; i < count; ++i)
                if (points.GetUserData(i, kTransFailedSlot)) points.SetUserData(i, 1, kTransSelectSlot);
        }
        // The marks served this run alone and are cleared again. On the successful path there are
        // none to clear.
        points.SetUserSlot(0, kTransFailedSlot);
        reports.EndSumReport(wroteErrors ? kxdatum::Text(23573) : QString());
        return 0;
    }
    reports.EndSumReport(QString());
    if (cancelled) return 0;
    // Rows are gathered only if the head was written and the row template is loaded.
    const bool rows = report && ReportTransHead(reports, target, heightMode, heightValue) == 2;
    std::vector<TransReportRow> rowList;
    // The mean height change runs over the points with a height: the transformed one for modes 0 and 1.
    double sum = 0.0;
    std::int64_t withHeight = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        double x = 0.0, y = 0.0, z = 0.0;
        // Read again before SetPointPos() overwrites it: the old position goes into the report
        // row, and the old z into the mean.
        const std::uint32_t validity = points.GetPoint(i, &x, &y, &z);
        const bool hasHeight = (validity & KxPointArray::kHeight) != 0;
        const std::array<double, 3>& to = moved[static_cast<std::size_t>(i)];
        const double height = !hasHeight ? 0.0 : heightMode == 0 ? z : heightMode == 2 ? z + heightValue * 1e-6 : to[2];
        const double position[3] = {to[0], to[1], height};
        points.SetPointPos(i, position, validity & 0x7u);
        if (rows) rowList.push_back({points.GetName(i), validity, {x, y, z}, {to[0], to[1], height}});
        // The points are stored already: the second half of the progress is shown but cannot stop the run.
        feedback.Progress(50.0 + static_cast<double>(i + 1) * 50.0 / static_cast<double>(count));
        if (!hasHeight) continue;
        // Heights 10 and 20 that become 10.5 and 20.7 give a mean of 0.6. In mode 2 each point
        // adds the same value, so the mean is that value.
        sum += heightMode == 2 ? heightValue * 1e-6 : to[2] - z;
        ++withHeight;
    }
    RenewDtmIndices(points);
    if (rows) ReportTransRows(reports, rowList);
    const double mean = withHeight ? sum / static_cast<double>(withHeight) : 0.0;
    // In mode 0 the stored heights stay, so the target takes over the site level unchanged and the
    // caller learns the mean through meanChange. In the other modes the site level moves with the
    // heights and meanChange stays 0.
    if (heightMode == 0) {
        if (meanChange) *meanChange = static_cast<int>(std::lround(mean));
        target.SetSiteLevel(GetSiteLevel());
    } else {
        target.SetSiteLevel(GetSiteLevel() + mean);
    }
    // The closing message belongs to way 2; it names the special transformation if one was used.
    if (way != 2) return 1;
    const int special = SpecialTransOf(target);
    KxRefSysLink* link = KxRefSysLink::Get();
    if (special < 0) feedback.Ask(kxdatum::Module(), 0, 0, 0, 23564u, count);
    else if (link) feedback.Ask(kxdatum::Module(), 0, 0, 0, 23576u, link->SpecialTransName(special), count);
    return 1;
}
