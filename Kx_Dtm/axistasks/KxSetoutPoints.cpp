/*
 * Turns the set-out options into one KxStakeOutRequest, lets the alignment compute the points and
 * later hands the stored ones to the project. Run can be called several times before Apply: the
 * store is created by the first run that saves points and is used again by later ones. Apply then
 * copies the whole store into project points within one undo group and leaves the store as it is.
 */
#include "axistasks/KxSetoutPoints.h"

#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "axistasks/KxStakeOutLine.h"
#include "points/KxPointArray.h"
#include "surface/KxSurface.h"
#include "utilities/KxFeedback.h"

#include <algorithm>

namespace kxsetoutpoints
{
const QString kModule = QStringLiteral("AxisDlg");
constexpr unsigned kInfoPicture = 1050;
constexpr std::int64_t kBlock = 1000;

QString NothingChosen()
{
    return QStringLiteral("Es müssen entweder Stationspunkte oder Hauptpunkte zur Absteckung ausgewählt werden.");
}

bool FromPavement(int mode)
{
    return mode == KxStakeOutRequest::kPavement || mode == KxStakeOutRequest::kPavementPlus;
}

/// The rise of the road surface above the gradient at (station, offset).
KxAxisGradient::SurfaceRise RiseOf(const KxSurface* surface)
{
    // Without a surface the function stays empty. Otherwise it holds the bare pointer, so the
    // surface must live as long as the request, which is local to Run.
    if (!surface) return {};
    return [surface](double station, double offset, double* rise) {
        return surface->GetRise(station, offset, *rise, 0.0, 1, 0);
    };
}
} // namespace kxsetoutpoints

KxSetoutPoints::KxSetoutPoints(KxFeedback& feedback) : m_feedback(feedback) {}

KxSetoutPoints::~KxSetoutPoints() = default;

bool KxSetoutPoints::CanIncrement(const QString& mask)
{
    return KxAxisTexts::GetPointMaskType(mask) == 0;
}

bool KxSetoutPoints::OffersHeight(int mode, const KxAxis* axis, const KxSurface* surface)
{
    if (mode == KxStakeOutRequest::kNoHeight) return true;
    // The range test relies on kNoHeight being the lowest and kPavementPlus the highest of the
    // height modes.
    if (mode < KxStakeOutRequest::kNoHeight || mode > KxStakeOutRequest::kPavementPlus) return false;
    const bool gradient = axis && axis->GetVtElementCount() > 0;
    return gradient && (!kxsetoutpoints::FromPavement(mode) || surface);
}

int KxSetoutPoints::Run(const KxAxis& axis, const std::vector<double>& stations, KxSetoutOptions& options,
                        KxReports* reports)
{
    // Asking for station points with an empty station list counts as not asking, so with the main
    // points off too the user gets the message and −1 comes back.
    const bool stationPoints = options.stationPoints && !stations.empty();
    if (!stationPoints && !options.mainPoints) {
        m_feedback.Ask(kxsetoutpoints::kModule, 0, kxsetoutpoints::kInfoPicture, 0, kxsetoutpoints::NothingChosen());
        return -1;
    }
    const bool saveStations = stationPoints && options.saveStationPoints;
    const bool saveMain = options.mainPoints && options.saveMainPoints;
    if (!m_points && (saveStations || saveMain)) m_points = std::make_unique<KxPointArray>(kxsetoutpoints::kBlock, 0);
    KxStakeOutRequest request;
    request.target = m_points.get();
    request.stations = stations;
    request.offset = options.offset;
    request.heightSource = options.heightMode;
    request.wanted[0] = stationPoints ? 1 : 0;
    request.wanted[1] = options.mainPoints ? 1 : 0;
    request.store[0] = saveStations ? 1 : 0;
    request.store[1] = saveMain ? 1 : 0;
    request.mask = options.mask;
    request.mainInfo = options.mainInfo;
    request.givenInfo = options.stationInfo;
    request.list = options.protocol && reports ? 1 : 0;
    // heightAbove counts only in the two Plus modes; in the others a value left in the options is
    // ignored.
    const bool above = options.heightMode == KxStakeOutRequest::kGradientPlus ||
                       options.heightMode == KxStakeOutRequest::kPavementPlus;
    request.heightOffset = above ? options.heightAbove : 0.0;
    if (kxsetoutpoints::FromPavement(options.heightMode)) request.surfaceRise = kxsetoutpoints::RiseOf(options.surface);
    request.maskIncrement = options.increment && CanIncrement(options.mask) ? 1 : 0;
    const bool sides = options.line && !options.line->IsEmpty() && reports;
    if (sides) {
        request.polylineName = options.line->Name();
        request.polyline = options.line->Vertices();
        request.backwards = options.backwards ? 1 : 0;
        request.extension = std::max(options.extension, 0.0);
    }
    // The reports go along for the protocol or the side list; request.list alone tells whether the
    // points are to be listed.
    const int stored = axis.StakeOut(request, request.list || sides ? reports : nullptr);
    // Copied back so that a following run with the same options goes on from the counted mask.
    options.mask = request.mask;
    return stored;
}

std::size_t KxSetoutPoints::Apply(KxProject& project)
{
    if (!m_points || m_points->GetCount() == 0) return 0;
    std::vector<KxProject::TaskPoint> points;
    // Sized once before the loop: each point keeps a pointer into this vector, which a later
    // reallocation would leave dangling.
    std::vector<tag_OBJINFO> infos(std::size_t(m_points->GetCount()));
    points.reserve(infos.size());
    for (std::int64_t i = 0; i < m_points->GetCount(); ++i) {
        KxProject::TaskPoint point;
        double x = 0.0, y = 0.0, z = 0.0;
        point.validity = m_points->GetPoint(i, &x, &y, &z);
        point.point.x = x;
        point.point.y = y;
        point.point.z = z;
        point.name = m_points->GetName(i);
        m_points->GetInfo(i, &infos[std::size_t(i)]);
        point.info = &infos[std::size_t(i)];
        points.push_back(point);
    }
    // The previous lock state is kept and restored after the undo group is closed, whatever number
    // of points was added.
    const int lock = project.LockEdit(0);
    project.StartUndoGroup(0, 0);
    int mode = 0;
    const std::size_t added = project.AddTaskPoints(points, &mode, m_feedback);
    project.CloseUndoGroup();
    project.LockEdit(lock);
    return added;
}
