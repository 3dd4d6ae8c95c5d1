#pragma once
// KxPointStackLocalRun: the point stack's run "Mit lokalem &System". It does not start from the given points: one
// station and one of its measured targets are placed at fixed local coordinates (the datum), every point taking part
// is computed from there by the point stack engine in a local point array, and the local result is fitted onto the
// given points of the working array by a plane similarity (and a height shift) over the points of equal names
// (KxCtrlTransform::Transform). In local-only mode (the project has no given point) the local coordinates are filed
// as they are. A station alone computes its targets as a polar stack after the datum (KxPointStackRuns).
//
// Taking part: the ticked points, the stations that observed them, and the given targets of those stations (what
// their observations give for the merge mode). The datum: the first station (in the order of the observations) with
// a target taking part whose distance exceeds 10 x the application's distance tolerance; the station at east 10000,
// north 50000, height 100, the target that distance (else 100 m) east of it.
//
// Lists written during the run go to temporary list 3 and reach the dialog's temporary list 2 only when the fit
// succeeds; without a fit nothing is filed and they are dropped. Metres, x east, y north. UI thread only.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class KxPointArray;
class KxPointStackCalc;
class KxPointStackRuns;
class KxReports;
class KxTransformation;

class KxPointStackLocalRun
{
public:
    /// The first datum point (m).
    static constexpr double kDatumEast = 10000.0;
    static constexpr double kDatumNorth = 50000.0;
    static constexpr double kDatumHeight = 100.0;
    /// The distance of the second datum point when no measured distance qualifies (m).
    static constexpr double kDefaultBase = 100.0;
    /// Origin (user word 0) of the datum points in the local array.
    static constexpr std::uint64_t kDatumOrigin = ~std::uint64_t(1);
    /// Residual limit of the fit (m).
    static constexpr double kFitLimit = 0.1;
    /// Most question marks of "$ERROR", one per 0.001 of scale beyond 0.001.
    static constexpr int kMaxScaleMarks = 21;

    /// The datum: station and target names (empty without a terrestrial station) and the base length (m).
    struct Datum
    {
        QString station, target;
        double base = kDefaultBase;
    };

    KxPointStackLocalRun(KxPointStackCalc& calc, KxPointStackRuns& runs);
    ~KxPointStackLocalRun();
    KxPointStackLocalRun(const KxPointStackLocalRun&) = delete;
    KxPointStackLocalRun& operator=(const KxPointStackLocalRun&) = delete;

    /// The whole run over the ticked rows.
    void CalcLocalSystem();

    /// The names taking part for the merge mode, sorted by the project's name order.
    QStringList CollectNames() const;
    /// The datum among the names taking part (see the head of this file).
    Datum ChooseDatum(const QStringList& names) const;
    /// "$ERROR" of a fitted scale: one "?" per 0.001 by which |1 - scale| exceeds 0.001 (rounded up), at most 21.
    static QString ScaleMarks(double scale);

private:
    /// Step 1: with more than one ticked station row, the ticked polar rows are unticked; their keys.
    QList<std::int64_t> SetAsidePolarRows();
    /// The stations among the names (distinct names).
    int CountStations(const QStringList& names) const;
    void PlaceDatum(const Datum& datum, const QStringList& names);
    void ReportDatum(const Datum& datum);
    void ComputeLocal(const Datum& datum, const QStringList& names);
    /// The fit onto the working array (the identity in local-only mode), null when it is refused.
    std::unique_ptr<KxTransformation> Fit();
    /// Lists the fit (when the template loaded) and files every local point into the working array; a ticked row
    /// whose point then has what the merge mode asks is shown and unticked.
    void FileTransformed(const KxTransformation& transformation, bool listed);
    void ReportFitRow(const QString& name, const double local[3], std::uint32_t localValidity, const double t[3]);
    /// The point's working index, -1 when it is not there.
    std::int64_t WorkingIndex(const QString& name) const;

    KxPointStackCalc& m_calc;
    KxPointStackRuns& m_runs;
    std::unique_ptr<KxPointArray> m_local;
    KxReports* m_reports;
};
