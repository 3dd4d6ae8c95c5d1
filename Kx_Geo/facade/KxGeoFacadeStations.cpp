/*
 * Works out three answers about the project's stations from the point list m_points and the
 * optional observations m_obs: an orientation from targets with directions, the box around the
 * stations that can be placed, and whether a caller may go on while equal stations exist. The
 * first two only calculate, while the last may ask the user and run a task through the caller's
 * KxTaskCall. Without observations the box stays empty and nothing needs uniting.
 */
#include "facade/KxGeoFacade.h"

#include "api/KxTaskCall.h"
#include "geometry/KxRect.h"
#include "utilities/KxFeedback.h"

namespace
{
constexpr unsigned kGeoUniteHelpId = 21180;
constexpr unsigned kGeoUnitePicture = 1075;
constexpr unsigned kGeoUniteQuestion = 21261;
} // namespace

KxOrientationFit KxGeoFacade::CalcOrientation(std::int64_t station, const QList<std::int64_t>& targets,
                                              const QList<double>& directions, const QList<double>* sigmas,
                                              double factor) const
{
    const KxPoint3D position = m_points.Position(station);
    // A station without valid plane coordinates gives an empty fit, and the targets are not looked
    // at.
    if (!position.ValidXY())
        return {};
    return KxObsStation::CalcOrientation(m_points, KxPoint(position.x, position.y), targets, directions, sigmas,
                                         factor);
}

int KxGeoFacade::GetMinMaxBox(KxRect& box) const
{
    box.SetRectEmpty();
    if (!m_obs)
        return 0;
    for (const KxObsStationRecord& record : m_obs->GetStations()) {
        KxObsStation station(&m_points, record);
        station.AssignIndices();
        QRectF extent;
        // A placed station always encloses at least its own position.
        if (!station.Reposition(0) || !station.GetMinMaxBox(extent))
            continue;
        box.AddPoint(extent.left(), extent.top(), 1);
        box.AddPoint(extent.right(), extent.bottom(), 1);
    }
    return box.IsRectEmpty() ? 0 : 1;
}

int KxGeoFacade::NeedUnitedStations(KxTaskCall& call)
{
    if (!m_obs || !m_obs->HasEqualStations())
        return 1;
    KxFeedback& feedback = call.feedback ? *call.feedback : KxFeedback::Silent();
    const std::int64_t answer = feedback.Ask(Module(), kGeoUniteHelpId, kGeoUnitePicture, 0, kGeoUniteQuestion);
    // Answer -2 goes on with the stations as they are, 1 unites them first, and everything else
    // stops the caller with 0.
    if (answer == -2)
        return 1;
    if (answer != 1)
        return 0;
    call.function = QStringLiteral("UnitePolar");
    // Cleared beforehand, so that a task which sets no result counts as not done.
    call.result = 0;
    RunTask(call);
    return call.available ? call.result : 0;
}
