#pragma once
// KxNivLineCalc: the heights of the points that a project's observations reach, apart from any window. It holds
// one row per name of the category table of the observations (the row's key is the name's category index) with a
// tick for the points to compute, and a working array with every listed project point and the computed heights.
// Four ways lead to a height:
//   1. a line of height differences from a point of known height through ticked points to another one, computed
//      as a height traverse (linear distribution with rough distances, quadratic with measured ones);
//   2. a single ticked point from all its observations (the point stack engine for heights);
//   3. a station whose targets include points of known height gets its height from them, and its ticked targets
//      their heights from the station (polar heights);
//   4. with independent heights, each target observed from several stations one height per station and their
//      mean, with a check of the spread.
// Finish lists the new heights, takes them over into the project in one undo group and lists the observed height
// differences against the project's heights. Heights in metres. UI thread only.

#include "obs/KxObsOrtho.h"
#include "ptcalc/KxMultiPtMerge.h"

#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class KxFeedback;
class KxGeoFacade;
class KxObsData;
class KxObsStation;
class KxPersistence;
struct KxObsStationRecord;
class KxPointArray;
class KxPointStackObsView;
class KxProject;
class KxProjectObsPoints;
class KxReports;
class KxUIntArray;

class KxNivLineCalc
{
public:
    static inline const char* const kModule = "PtStack";
    /// Tolerances (m) of the final merge with the project: position, height.
    static constexpr double kFinalPosition = 0.3;
    static constexpr double kFinalHeight = 0.5;
    /// Above this (m) the standard deviation of a mean of independent heights is reported (24241).
    static constexpr double kMaxMeanSigma = 0.02;

    /// One listed point.
    struct Row
    {
        QString name;          ///< without blanks
        std::int64_t key = -1; ///< index in the category table
        int category = -1;     ///< 0 station, 2 target of several stations, 3 target of one station
        bool ticked = false;
        QString east, north, height; ///< the list's cells (empty when unknown)
    };

    /// `reports` may be null (nothing is listed then).
    KxNivLineCalc(KxProject& project, KxGeoFacade& geo, KxMultiPtMerge& merge, KxReports* reports,
                  KxFeedback& feedback);
    ~KxNivLineCalc();
    KxNivLineCalc(const KxNivLineCalc&) = delete;
    /// The settings that the allowed misclosure of a line is read from (none by default: the default rule).
    void SetSettings(KxPersistence* settings) { m_settings = settings; }
    KxNivLineCalc& operator=(const KxNivLineCalc&) = delete;

    /// Examines the observations: one row per name of a category of 0 or more (sorted by name), every listed
    /// project point into the working array; a target of several stations switches independent on. Then
    /// RefreshTicks. The number of rows.
    std::int64_t Examine();
    /// Every row is ticked exactly when its point has no height in the working array.
    void RefreshTicks();
    /// True when some listed point has a height; else message 24202 goes to the feedback.
    bool CheckHeights() const;

    /// "&Berechnen": computes the ticked rows (lines and single points, then the targets set aside for the
    /// polar and the independent heights); with independent off, rows left ticked are told with message 24209.
    /// Returns the number of rows that stay ticked.
    std::int64_t Calculate();
    /// Lines and single points until nothing more can be computed or the progress is stopped.
    void ComputeLinesAndPoints();
    /// The line through the keys + 1 of `sequence` in line order; 1 when computed, else 0.
    int ComputeLevellingLine(const KxUIntArray& sequence);
    /// The named point by the point stack engine; with `update` the row shows it and is unticked. 1 when computed.
    int ComputePointHeight(const QString& name, qsizetype row, bool update, int* continueAnswer);
    /// Polar heights of the ticked rows, station by station.
    void ComputePolarHeights();
    /// Independent heights of the ticked targets from every station of known height, and their means.
    void ComputeIndependentHeights();

    /// "&Übernehmen": lists the new points with the final tolerances and takes them over (one undo group), then
    /// lists the comparison. 1 when taken over, 0 when the project refused a point, -1 when nothing is new.
    int Finish();
    /// The observed height differences between project points of known height against their heights.
    void ReportComparison();

    QList<Row>& Rows() { return m_rows; }
    const QList<Row>& Rows() const { return m_rows; }
    /// The row of the name, -1 when none.
    qsizetype RowOf(const QString& name) const;
    /// Known points and computed heights; user word 0 is the origin (KxMultiPtMerge::kAdjusted, or a station's
    /// index + 1).
    KxPointArray& Working() { return *m_work; }

    /// Reduces every height difference to normal heights in all four ways and in the comparison list with the
    /// attribute, formula and coefficients of `params`; the mean height and the mean attribute value of the
    /// project's points are filled in here. Null computes with the height differences as observed.
    void SetNormalHeights(const KxObsOrtho::Params* params);
    /// True when no station holds two targets of one name, which the reduction needs; else message 21273 names
    /// up to 16 such stations.
    bool CheckStationNames() const;
    /// The reduction's parameters while it is on.
    const std::optional<KxObsOrtho::Params>& NormalHeights() const { return m_ortho; }

    int independent = 0; ///< compute multiply observed targets from each station and take the mean

private:
    struct Target;
    const KxObsData* Obs() const;
    /// The observations the point stack engine reads: reduced to normal heights when asked, else as observed.
    const KxObsData* StackSource() const;
    /// The station's height difference to its target `index`, reduced to normal heights when asked.
    double Rise(const KxObsStationRecord& station, qsizetype index) const;
    /// The rise of the leg `from` to `to`: from the first station of that name with a target of the other name
    /// (the reduced one with normal heights), else the facade's mean of every observation of the pair; none
    /// without an observed height difference.
    std::optional<double> LegRise(const QString& from, const QString& to) const;
    /// With normal heights the station's height differences reduced (the copy is changed).
    void Reduce(KxObsStation& station) const;
    /// The height of the named point in the working array.
    bool HeightOf(const QString& name, double& height) const;
    /// Replaces (keeping its plan position) or adds the point with the height; returns the array's index.
    std::int64_t StoreHeight(const QString& name, double height, std::uint64_t origin);
    void ShowRow(qsizetype row, const QString& name);
    void Untick(const QString& name);
    bool IsTicked(const QString& name) const;
    void ComputeStationHeights(const KxObsStation& station, const KxObsStation& reduced, std::int64_t observed);
    void ReportStation(const KxObsStation& station, double stationHeight);
    void CloseIndependentGroups(QList<Target>& targets, int& warnings);
    void FillRows();

    KxProject& m_project;
    KxGeoFacade& m_geo;
    KxMultiPtMerge& m_merge;
    KxReports* m_reports;
    KxPersistence* m_settings = nullptr;
    KxFeedback& m_feedback;
    std::unique_ptr<KxProjectObsPoints> m_points;
    std::unique_ptr<KxPointArray> m_work;
    std::unique_ptr<KxPointStackObsView> m_view; ///< the observations over the working array, during a run
    QList<Row> m_rows;
    QHash<QString, qsizetype> m_rowOf;
    int m_answer = 0; ///< the point stack engine's continue answer
    std::optional<KxObsOrtho::Params> m_ortho;
    mutable std::unique_ptr<KxObsData> m_reducedObs; ///< the stations reduced to normal heights, made on first use
};
