#pragma once
// KxFreeStatTask: the free station on a project - the position of an instrument station set up freely, from the
// horizontal distances and directions measured at it to known points. Each row holds a target with its distance
// (m), direction (gon) and their standard deviations; ticked rows whose target has a position are used. Two
// methods: the least-squares adjustment of distances and directions (a first pass with the default weights and,
// after a change of the rows, the check of the observations, then a second pass with the rows' own standard
// deviations), or the plane Helmert transformation of the targets' polar coordinates onto their known ones. Rows
// whose observations the first pass switched off are reported so that the dialog unticks them.

#include "geometry/KxPoint.h"
#include "obs/KxObsStationRecord.h"
#include "ptcalc/KxPointTask.h"

#include <QList>
#include <QString>

class KxObsTable;
class KxPointArray;

class KxFreeStatTask : public KxPointTask
{
public:
    static constexpr unsigned kHelpId = 22910;

    struct Row
    {
        QString target;
        double distance = 0;        ///< metres
        double direction = 0;       ///< gon
        double distanceSigma = 0.01; ///< metres
        double directionSigma = 0.001; ///< gon
        bool used = true;           ///< ticked
    };

    struct Result
    {
        KxPoint station;
        double orientation = 0; ///< gon
        double sigmaEast = 0;   ///< metres (adjustment only)
        double sigmaNorth = 0;
        double major = 0;       ///< semi-axes of the standard error ellipse (0 for Helmert)
        double minor = 0;
        double angle = 0;       ///< bearing of the major axis (gon)
        double scale = 1;       ///< of the transformation (Helmert only)
        double rmsEast = 0;     ///< residuals of the transformation: RMS east, north and position (m)
        double rmsNorth = 0;
        double rmsPosition = 0;
        /// Rows whose distance or direction the first pass switched off.
        QList<int> switchedOff;
        /// One used row as the second pass took it (adjustment only): its distance reduced into the grid (m) and
        /// the reduction of its oriented direction (gon); without reduction the entered distance and 0.
        struct Reduced
        {
            int row = -1;
            double distance = 0;
            double direction = 0;
        };
        QList<Reduced> reduced;
        /// The reduced values of the row, or nullptr when the second pass did not take it.
        const Reduced* ReducedOf(int row) const;
    };

    KxFreeStatTask(KxProject& project, KxGeoFacade* geo, KxFeedback& feedback,
                   const KxPtCalcTolerances& tolerances = KxPtCalcTolerances::Standard());

    /// The index of the row's target when it is a project point with a position, else -1.
    std::int64_t UsableTarget(const Row& row) const;
    /// The new name is valid and no ticked usable row targets it (else message 22915, `failedRow` that row), and
    /// at least two ticked rows are usable (else message 22853 with 2). 1 when the station can be computed.
    int CheckStation(const QString& name, const QList<Row>& rows, int& failedRow) const;
    /// The station by least squares; `check`: switch off contradicting observations in the first pass;
    /// `reference`: the position kept when two solutions have equal support. 1, or 0 when no position is found.
    int CalcAdjustment(const QString& name, const QList<Row>& rows, bool reduce, int check, const KxPoint& reference,
                       Result& result) const;
    /// The station by the plane Helmert transformation (after the first pass, which gives the position of the
    /// reductions and the check). 1, or 0 when no transformation is found.
    int CalcHelmert(const QString& name, const QList<Row>& rows, bool reduce, int check, const KxPoint& reference,
                    Result& result) const;
    /// The weighted mean (weights 1/sigma²) of bearing minus direction over the active directions of the table at
    /// `position`; with factor > 1 the members off the most central one by more than factor × their sigma are left
    /// out. Gon.
    static double CalcOrientation(KxPointArray& points, const KxObsTable& table, const KxPoint& position,
                                  double factor);
    /// The user station a take-over stores: every ticked usable row as a target with distance and direction.
    KxObsStationRecord UserStation(const QString& name, const QList<Row>& rows, const QString& objInfo) const;

private:
    /// The ticked usable rows' observations: the distances, then the directions as one direction set; `used`
    /// receives the row of each distance (the direction k belongs to the same row as distance k).
    void BuildTable(const QList<Row>& rows, KxObsTable& table, QList<int>& used) const;
    /// The first pass; false when no position is found.
    bool FirstPass(const QString& name, KxObsTable& table, const QList<int>& used, int check,
                   const KxPoint& reference, KxPoint& position, Result& result) const;
    /// The rows of the records the first pass switched off, once each.
    static QList<int> SwitchedOffRows(const KxObsTable& table, const QList<int>& used);
};
