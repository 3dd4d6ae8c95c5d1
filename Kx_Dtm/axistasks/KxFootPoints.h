#pragma once
// KxFootPoints: the foot points of points dropped onto an alignment, stored as new points of the project ("Fußpunkte
// speichern"). Each point's foot is the point at its station and the parallel offset (plan mode, extrapolated
// along the end tangents) or its spatial foot within the offset limits (3D mode); its name comes from the mask
// ("*" the point's name, "#" a running number from 1, an "S"/"s" pattern the station; a plain mask is the name
// itself, counted up per point with the increment). Its height by the choice: none, the gradient's, the point's own,
// or the point's minus the gradient's (a point or station without one gives a foot without height). Optionally
// listed ("Axis.OffsetPoints2", "...2Ref" with a stationing alignment). All points in one undo group.
//
// CheckNames asks 16901 (names longer than the point names' length) and 16902 (a constant name while core setting
// 50 forbids it) through the feedback handed in (module tag "AxisDlg", help id 16900). Metres; UI thread only.

#include "utilities/KxArrays.h"

#include <QString>

#include <cstdint>

class KxAxis;
class KxCoreServices;
class KxDatum;
class KxFeedback;
class KxProject;
class KxReports;

/// The points and how their feet are made.
struct KxFootPointsInput
{
    /// Height choices.
    enum Heights : int
    {
        kNoHeight = 0,
        kAxisHeight = 1,
        kOwnHeight = 2,
        kOwnMinusAxis = 3,
    };
    const KxAxis* axis = nullptr;
    const KxIntArray* points = nullptr;      ///< project indices
    const KxDoubleArray* stations = nullptr; ///< the station of each point (reduced when a datum is given)
    double parallel = 0.0;
    double left = -60.0, right = 60.0;
    int spatial = 0;
    KxDatum* datum = nullptr;            ///< given: the stations are reduced ones
    const KxAxis* stationAxis = nullptr; ///< the list's stationing alignment (null: none)
    QString mask = QStringLiteral("X-*");
    int heights = kNoHeight;
    int list = 0;
    int increment = 0;
};

class KxFootPoints
{
public:
    static constexpr unsigned kHelpId = 16900;
    static constexpr unsigned kHeightsText = 16900;
    static constexpr unsigned kTooLongText = 16901;
    static constexpr unsigned kConstantText = 16902;
    /// The core setting that forbids one name for all feet.
    static constexpr unsigned kUniqueNamesSetting = 50;

    /// The core settings (services) decide whether one name for all feet is allowed.
    KxFootPoints(KxFeedback& feedback, KxCoreServices& services) : m_feedback(&feedback), m_services(&services) {}

    /// Whether a mask may be counted up: a plain name (mask kind 0).
    static bool CanIncrement(const QString& mask);
    /// The names the mask makes are valid, short enough and not all equal where that is forbidden; false after its
    /// message.
    bool CheckNames(const KxProject& project, const KxFootPointsInput& input);
    /// Stores the feet (and lists them into the reports' list when asked and `reports` is given): the number
    /// stored. With increment the mask is left counted up past the last name.
    std::int64_t Store(KxProject& project, KxFootPointsInput& input, KxReports* reports);

private:
    KxFeedback* m_feedback;
    KxCoreServices* m_services;
};
