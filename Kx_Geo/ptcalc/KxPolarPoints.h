#pragma once
// KxPolarPoints: the computation of polar points from station observations, apart from any window. Each selected
// station is taken in its own frame (the station at the origin, a target at E sin Hz, E cos Hz, dH), fitted by a
// plane similarity and a height shift onto the control points of equal names (the station held 1000 times a
// target when it is one of them), and every target is carried into the project. With dynamic extension the points
// computed from earlier stations serve as control points for later ones. The results go into the dynamic control
// set, which the many-point merge then lists and takes over.

#include "app/KxReports.h"
#include "platform/KxFormat.h"
#include "ptcalc/KxMultiPtMerge.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace kxpolarpoints
{
struct Deviations;
}

class KxFeedback;
class KxObsData;
class KxPoint3D;
class KxObsPoints;
class KxObsStation;
class KxPointArray;
class KxProject;
class KxRect;
class KxTransformation;

class KxPolarPoints
{
public:
    /// What the user chose for one computation.
    struct Options
    {
        bool position = true;
        bool height = false;
        bool fixedScale = false;
        double scale = 1.0;            ///< the fixed plane scale
        bool extend = false;           ///< dynamic extension of the control points
        unsigned extensionMode = 0;    ///< 0 only for stations without enough control, 1 always
        bool sorted = false;           ///< the stations in list order (else best first)
        int display = 0;               ///< review of the fit: 0 never, 1 on problems, 2 always
        double controlTolerance = 0.1; ///< m, the residual limit of the fit
        bool reduce = false;           ///< distances and directions reduced to the project's reference system
        int errorLevel = 0;            ///< the core's error level: above 1 the lists carry the key of the marks
    };

    /// One computed station.
    struct Station
    {
        std::unique_ptr<KxObsStation> station;
        std::unique_ptr<KxTransformation> transformation;
        std::unique_ptr<KxPointArray> control; ///< the dynamic control set it was fitted to, null: the project's
    };

    /// `points`: the project's points as the observations see them (not owned); `merge` receives the results.
    KxPolarPoints(KxProject& project, const KxObsPoints& points, KxMultiPtMerge& merge, KxFeedback& feedback);
    ~KxPolarPoints();
    KxPolarPoints(const KxPolarPoints&) = delete;
    KxPolarPoints& operator=(const KxPolarPoints&) = delete;

    /// Computes the selected stations of `observations`; the number of stations computed. `reports` (may be null:
    /// nothing is computed) receives the list.
    int Calculate(const KxObsData& observations, const Options& options, KxReports* reports);

    /// The mark of a residual: "" within the tolerance, "?" above it, "??" above 5 times, "????" above 20 times.
    static QString ResidualMark(double deviation, double tolerance);

    const std::vector<Station>& Computed() const { return m_computed; }
    /// The names of the selected stations that could not be computed, in list order.
    const QStringList& NotComputed() const { return m_notComputed; }
    int DynamicCount() const { return m_dynamicCount; }
    /// The dynamic control set of the last computation (null before one).
    KxPointArray* ControlSet() const { return m_control.get(); }

private:
    struct Run;
    std::unique_ptr<KxPointArray> MakeControlSet() const;
    /// With reduce and position: every station placed (plan, then level) and reduced to the reference system.
    void ReduceStations();
    qsizetype BestStation(const Run& run, const KxPointArray& set) const;
    bool ComputeOne(Run& run, qsizetype index, bool dynamic);
    std::unique_ptr<KxTransformation> ComputeStation(Run& run, KxObsStation& station, KxPointArray& control,
                                                     bool project);
    void AddTargets(Run& run, const KxObsStation& station, const KxTransformation& t, const KxPointArray& control,
                    const KxRect& extent);
    void CheckStationResiduals(const KxObsStation& station, const KxTransformation& t, KxPointArray& control,
                               KxReports& reports) const;
    void ReportAll(bool dynamic, KxReports& reports);
    int ReportStation(const Station& computed, KxReports& reports);
    /// The fields of a row of a known point (control or earlier result): known, resulting and residual
    /// coordinates with their marks and fit weights; weighted residuals go into `sums` and, beyond the control
    /// tolerance, into the error file.
    void ReportKnownRow(const KxTransformation& t, const QString& name, std::uint32_t validity, const double p[3],
                        std::uint32_t kv, const KxPoint3D& known, kxpolarpoints::Deviations& sums,
                        KxReports& reports) const;
    void ReportFailures(KxReports& reports);
    /// The results searched for critical points (message 21680 when there are any, listed at the end of the list).
    void ReportCriticalPoints();
    /// An entry of the error file (level 1 or 2) from a format and its arguments; level 2 entries are counted.
    template <typename... A> void Warn(KxReports& reports, int level, const QString& format, const A&... args) const
    {
        reports.WriteError(level, QStringLiteral("PolarDlg"), kxw::Format(format, args...));
        m_warnings += level >= 2 ? 1 : 0;
    }

    KxProject& m_project;
    const KxObsPoints& m_points;
    KxMultiPtMerge& m_merge;
    KxFeedback& m_feedback;
    Options m_options;
    std::vector<std::unique_ptr<KxObsStation>> m_stations;
    std::vector<Station> m_computed;
    std::unique_ptr<KxPointArray> m_control;
    QStringList m_notComputed;
    int m_dynamicCount = 0;
    mutable int m_warnings = 0;
};
