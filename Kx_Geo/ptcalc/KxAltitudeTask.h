#pragma once
// KxAltitudeTask: the height of one project point from height differences to reference points of known height, on a
// project: the rows from the point's stored height differences (forward when measured from the reference point,
// backward when measured from the point), and the weighted mean of the ticked rows, each judged against it.

#include "obs/KxObsStationRecord.h"
#include "ptcalc/KxAltitude.h"
#include "ptcalc/KxPointTask.h"

#include <optional>

class KxAltitudeTask : public KxPointTask
{
public:
    static constexpr unsigned kHelpId = 22930;

    struct Row
    {
        QString reference;
        double heightDiff = 0; ///< metres, as measured in the row's direction
        bool forward = true;   ///< reference point to the point
        double sigma = 0.01;   ///< metres
        bool used = true;      ///< ticked
    };

    /// point: the index of the point whose height is computed.
    KxAltitudeTask(KxProject& project, KxGeoFacade* geo, KxFeedback& feedback, std::int64_t point,
                   const KxPtCalcTolerances& tolerances = KxPtCalcTolerances::Standard());

    /// The rows of the point's stored height differences, in the order of the observations.
    QList<Row> LoadRows() const;
    /// A height difference stored in the observations (metres) with the standard deviation of its weighted mean.
    struct StoredRise
    {
        double value = 0;
        double sigma = 0;
    };
    /// The weighted mean (weights 1/sigma²) of the height differences stored from the reference point to the point
    /// (either way, the reverse with its sign turned); none without one (then the facade's message names the
    /// observation, when `tell`).
    std::optional<StoredRise> LookUpRise(const QString& reference, bool tell) const;
    /// The index of the row's reference point when it is a project point with a height, else -1.
    std::int64_t UsableReference(const Row& row) const;
    /// 1 with the weighted mean of the ticked rows; 0 when a ticked row is not usable (message 22937, `failedRow`
    /// its position) or when no row is ticked (`failedRow` -1; the caller says that nothing was done).
    int Compute(const QList<Row>& rows, double& height, double& meanSigma, QList<KxAltitude::RowResult>& results,
                int& failedRow) const;

    /// The report fields of template "Geo.CalcAltitude" (loaded by the caller) for the rows and results of a
    /// successful Compute: the height with its sigma, then one row per ticked row with its remark.
    void Report(KxReports& reports, const QList<Row>& rows, double height, double meanSigma,
                const QList<KxAltitude::RowResult>& results) const;
    /// The user station a take-over stores at the point (with its object info): for each ticked usable row the
    /// reference point with the height difference from the point to it and the row's sigma.
    KxObsStationRecord UserStation(const QList<Row>& rows, const QString& objInfo) const;

private:
    std::int64_t m_point;
};
