#pragma once
// KxPointStackRuns: the point stack's runs without user interaction on the model (KxPointStackCalc). CalcOnePoint
// computes one point with the point stack engine and files the result; CalcIndividually ("&Mehrfache
// Einzelpunkte") computes the ticked points one after another, always the best next one (KxPointStackBestQueue,
// the facade's choice kept up to date), until a point fails, none is left or the progress is cancelled;
// CalcPolarStacks computes the points observed from a single station (polar points) directly from that station's
// observations, fitting the station to its known targets first, and the points measured from a single GNSS station
// from the station's position and its baselines.
//
// The engine reads the known points of an observation by their numbers in the array it computes in; the runs
// hand it the observations through a KxPointStackObsView over that array, so that every point computed in a run
// is known to the next one. Lists go to the model's reports (templates "Geo.CalcPolarStack1" to "5" and the
// engine's point list); progress, cancel and the engine's question 24208 go through the model's feedback.
//
// Coordinates x east, y north, z height (m); directions gon. UI thread only.

#include <QString>
#include <cstdint>
#include <memory>

class KxGpsStation;
class KxObsStation;
class KxPointArray;
class KxPointStackCalc;
class KxPointStackObsView;
class KxReports;
class KxTransformation;

class KxPointStackRuns
{
public:
    explicit KxPointStackRuns(KxPointStackCalc& calc);
    ~KxPointStackRuns();
    KxPointStackRuns(const KxPointStackRuns&) = delete;
    KxPointStackRuns& operator=(const KxPointStackRuns&) = delete;

    /// Computes the named point in `points` (the model's working array or a local array) with the engine: the
    /// merge mode as the mask, reduced to what the point lacks in `points` (mask 7: a full position leaves the
    /// height, a height then nothing); check 1, the model's tolerance pair, reduce and geoid flag; the engine's
    /// point list goes to the reports. A result of 1 or 2 files the first solution into `points` with origin
    /// "adjusted" (KxMultiPtMerge::kAdjusted); with `list` and the working array the point's row shows it and is
    /// unticked (`row` -1: no row to show). `continueAnswer` (may be null) is the run's answer to question 24208.
    /// True for a filed point;
    /// false when the engine fails or the point lacks nothing.
    bool CalcOnePoint(KxPointArray& points, const QString& name, qsizetype row, bool list, int* continueAnswer);
    /// The one-by-one run over the ticked rows (progress in percent of their number; cancel ends the run; the
    /// first failing point ends it and it stays ticked with the rest). The number of points computed.
    std::int64_t CalcIndividually();
    /// The polar stacks: every terrestrial station tied to enough known points of the working array, with a
    /// ticked target that has what the merge mode asks, computes all its ticked targets (the station fitted to
    /// its known targets first). The number of points computed.
    std::int64_t CalcPolarStacks();
    /// One terrestrial station: `listed` (its merged copy, or the source station) gives the listed values,
    /// `reduced` (a copy of it, reduced with reduce set, all targets selected) the computed ones; the station is
    /// fitted onto the working array, then every ticked target with what the mask asks is computed and filed with
    /// the source station (its index `source` in the observation data) as origin. The number of points filed; 0
    /// when the station cannot be fitted.
    std::int64_t CalcPolarStation(const KxObsStation& listed, const KxObsStation& reduced, std::int64_t source);
    /// The polar stacks of the GNSS stations: every station of the facade's GNSS data tied to enough known points of
    /// the working array (two components per known position, one per known height: at least 2 for the position,
    /// 1 for the height), with a baseline to a ticked point, computes all its ticked targets from a copy whose
    /// repeated baselines are merged. The number of points computed.
    std::int64_t CalcGnssStations();
    /// One GNSS station: each ticked target is the station's position in the working array plus the baseline
    /// turned into local differences at the station's WGS position (ellipsoidal heights), filed with all the
    /// components of the merge mode and the source station (its index `source` + 1) as origin. Nothing when the
    /// working array lacks the station's position or height that the mask asks. The number of points filed.
    std::int64_t CalcGnssStation(const KxGpsStation& station, std::int64_t source);
    /// The observations over `points` (the view is made on first use and follows the array handed last).
    KxPointStackObsView& ObsView(KxPointArray& points);

private:
    std::unique_ptr<KxTransformation> FitStation(const KxObsStation& reduced);
    bool StationQualifies(const KxObsStation& station) const;
    bool TargetHasWhatIsAsked(const KxObsStation& station, qsizetype target) const;
    bool StationHasTickedTarget(const KxObsStation& station) const;
    bool IsTicked(const QString& name) const;
    void ReportStation(const KxObsStation& listed, const double origin[3]);
    bool ListKnownTarget(KxReports& reports, const QString& name);
    static void EndKnownTargets(KxReports& reports, bool any);
    /// "Geo.CalcPolarStack4": the GNSS station and its known targets that are not computed.
    void ReportGnssStation(const KxGpsStation& station, const double local[3]);
    /// The station's position in the working array (its validity, 0 when absent) and its WGS position: its own
    /// when it is known, else the local position converted; false when there is no WGS position.
    bool GnssStationPosition(const KxGpsStation& station, double local[3], double wgs[3],
                             std::uint32_t& validity) const;
    void ReportPolarTarget(const QString& name, const KxObsStation& listed, const KxObsStation& reduced,
                           qsizetype target, double orientation, const double xyz[3], unsigned validity);
    /// Files the result (FileIntoArray) and tells the observation view.
    std::int64_t FileInto(KxPointArray& points, const QString& name, const double xyz[3], std::uint32_t validity,
                          std::uint64_t origin, bool updateRow);
    std::int64_t FileIntoArray(KxPointArray& points, const QString& name, const double xyz[3], std::uint32_t validity,
                               std::uint64_t origin, bool updateRow);

    KxPointStackCalc& m_calc;
    std::unique_ptr<KxPointStackObsView> m_view;
};
