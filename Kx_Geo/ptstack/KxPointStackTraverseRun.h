#pragma once
// KxPointStackTraverseRun: the point stack's run "Mit &Polygonzug". It looks for traverses among the ticked points -
// chains of ticked stations between two given points whose legs are measured - and computes each one as a whole
// with the traverse computations (plane, height or spatial from the terrestrial observations, or from GNSS
// baselines); a point that lies on no traverse is computed alone by the point stack engine (KxPointStackRuns::
// CalcOnePoint). After every traverse or point the search starts again over the points still ticked, so that a
// computed traverse can tie the next one. The run ends at the first point that can neither be part of a traverse
// nor be computed alone; it and the points after it stay ticked (the dialog reports them).
//
// Works on the model (KxPointStackCalc): the working point array, the rows and their ticks, the merge mode, reduce,
// the geoid flag, position written and height written; nothing reaches the project. Lengths in metres, angles in
// gon, x east, y north. Progress (percent of the ticked points computed) and cancel go through the model's
// feedback. UI thread only.

#include "traverse/KxTraverseArrays.h"

#include <QList>
#include <QStringList>

class KxPointStackCalc;
class KxPointStackRuns;
class KxUIntArray;

class KxPointStackTraverseRun
{
public:
    /// A leg without a measured length (plane traverse, height traverse without sight length) enters with this (m).
    static constexpr double kDefaultLeg = 100.0;
    /// A traverse has at least this many points (the two given ends and two new points).
    static constexpr qsizetype kMinPoints = 4;

    KxPointStackTraverseRun(KxPointStackCalc& calc, KxPointStackRuns& runs);

    /// The run over the ticked rows, with one continue answer of the engine for the whole run; the view's redraw
    /// and the list's focus afterwards are the dialog's.
    void CalcTraverses();
    /// Computes the traverse through the category numbers + 1 of `sequence` (first and last given) from the
    /// terrestrial observations, or with `gnss` from the GNSS baselines, and files its inner points (origin -1;
    /// rows shown and unticked). False when the traverse cannot be computed: nothing is filed then.
    bool CalcTraverse(const KxUIntArray& sequence, bool gnss);
    /// Replaces the measured leg distances (bit 1 of the flags) by their grid lengths with the project's reference
    /// system: at the leg's mid-point (mean of the east and north of its two points as the points hold them) and the
    /// reduction height - the mean height of the first and the last point that have one, else the system's site
    /// level. Nothing without a reference system that can reduce.
    void ReduceTraverseDistances(const KxTraversePoints& points, KxTraverseObs& obs) const;

private:
    /// The arrays of one traverse as the computations take them.
    struct Arrays
    {
        KxTraversePoints points;
        KxTraverseObs obs;
        QList<double> dE, dN, dH; ///< GNSS baseline components per leg (m)
        int heightMethod = 1;     ///< KxTravHeightMethod: the last leg with a length decides
    };

    /// The names of the sequence from their rows; false when a number has no row.
    bool NamesOf(const KxUIntArray& sequence, QStringList& names) const;
    /// Both ends hold what the merge mode asks in the working array.
    bool EndsGiven(const QStringList& names) const;
    Arrays BuildArrays(const QStringList& names) const;
    void TakeEnds(Arrays& arrays) const;
    bool TakeBaselines(Arrays& arrays) const;
    void TakePlaneLegs(Arrays& arrays) const;
    void TakeAngles(Arrays& arrays) const;
    void TakeHeightLegs(Arrays& arrays) const;
    /// The traverse computation of the merge mode (GNSS with `gnss`); its result, negative when it failed.
    int Compute(Arrays& arrays, bool gnss) const;
    void FileInnerPoints(const Arrays& arrays) const;

    KxPointStackCalc& m_calc;
    KxPointStackRuns& m_runs;
};
