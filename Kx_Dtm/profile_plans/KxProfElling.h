#pragma once
// KxProfElling: the Elling positions of one alignment over the open projects and the run over them.
//
// CollectPositions gives each position number to the first project (in document order) that has points of it,
// and creates its KxEllPosition when one of that project's cross sections has a line of the kind (closed for
// volumes, open for surfaces) with more than one point. The run writes its header ("Profile.Elling1" /
// "Profile.EllingSurf1", loaded as a new list), in point-station mode the station differences
// ("Profile.StationDifference"; with σ of 0.001 m or less point-station mode is off for the run), then computes
// every used position in the short pass (0, no point lists) and the detailed pass (1), as asked. Cancelling
// between stations or positions stops the run; WasCancelled tells so, and the outputs of a cancelled run are not
// to be written.
//
//     KxProfElling elling(KxEllingGeometry::kVolume, feedback);
//     elling.CollectPositions(KxProject::GetOpenProjects(), "A1", "", types);
//     if (!elling.CheckEpCodes(stations, "A1", &reports)) return;
//     elling.Compute(&plans, title, axis, 0, nullptr, nullptr, &reports);
//
// UI thread only.

#include "profile_plans/KxEllPosition.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class KxAxis;
class KxDoubleArray;
class KxEllingPlans;
class KxFeedback;
class KxObjectTypes;
class KxProject;
class KxReports;

class KxProfElling
{
public:
    /// σ of the plan stations against the mean point stations above which point-station mode stays on (m).
    static constexpr double kStationSigma = 0.001;
    /// Receives the plan entries of a pass (the position lists of the plans).
    using PassEntries = std::function<void(const KxEllPosition::Entries&)>;

    KxProfElling(int kind, KxFeedback& feedback) : m_kind(kind), m_feedback(feedback) {}

    int GetKind() const { return m_kind; }
    std::int64_t GetCount() const { return static_cast<std::int64_t>(m_positions.size()); }
    KxEllPosition* GetPosition(std::int64_t i) const { return m_positions.at(static_cast<std::size_t>(i)).get(); }
    std::int64_t GetUsedCount() const;
    /// The used positions in list order.
    std::vector<KxEllPosition*> GetUsedPositions() const;
    void RemoveAll() { m_positions.clear(); }

    /// Fills the list from the projects' cross sections of the alignment when it is empty, each position typed from
    /// the object types (may be null); 1.
    int CollectPositions(const std::vector<KxProject*>& projects, const QString& axisName,
                         const QString& axisDescription, KxObjectTypes* types);
    /// True when a project holds a cross section of the position with more than one Elling point of it (not
    /// counting "ZERO" points) and a line of the kind.
    static bool HasEllingLines(int kind, KxProfiles& profiles, const QString& axisName, int position);
    /// The names of the projects that hold a cross section of the alignment, in the projects' order.
    static QStringList InvolvedProjects(const std::vector<KxProject*>& projects, const QString& axisName);
    /// 1 when every used position is held at each station by one open project only (else the errors are
    /// written into the reports, when given, and 0).
    int CheckEpCodes(const KxDoubleArray& stations, const QString& axisName, KxReports* reports) const;

    /// The run: the plans drawn for it (null: none; connected to the projects' profiles while it measures and
    /// given copies again at its end), the title of the header, the alignment of the correction (null: none),
    /// point-station mode, the passes to run (null: both), the receiver of each pass's plan entries (null: no
    /// position lists) and the reports of lists and errors. 1, or 0 without reports or when a plan could not take
    /// copies of its profiles again.
    int Compute(KxEllingPlans* plans, const QString& title, const KxAxis* axis, int pointStation, const int* passes,
                const PassEntries& entries, KxReports* reports);
    bool WasCancelled() const { return m_cancelled; }

private:
    /// σ of the selected stations of the used positions against their mean point stations; the station
    /// differences written to the list when it exceeds kStationSigma.
    double StationSigma(KxReports* reports) const;

    int m_kind;
    KxFeedback& m_feedback;
    std::vector<std::unique_ptr<KxEllPosition>> m_positions;
    bool m_cancelled = false;
};
