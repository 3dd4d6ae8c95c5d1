#pragma once
// PtStack: the point stack engine. It computes the position and/or the height of one named point from every
// observation that ties it to points of known coordinates - distances, directions measured at the point, oriented
// directions measured at known points, levelled and other height differences, zenith angles and the coordinate
// differences of GNSS baselines - in four stages: candidate positions from every usable combination of
// observations, pooled, the largest pool giving the approximate position; observations that contradict it beyond
// the tolerances are switched off; a least-squares adjustment improves the position; the height is the weighted
// mean of the largest pool of single-observation heights.
//
// Tables hold KxNetObs records: kind 3 distance (m), 4 direction of a direction set (gon), 5 oriented direction
// measured at a known station (gon), 6 levelled and 7 other height difference (m), 8 zenith angle (gon), 9 one
// component (east, north, height in that order) of a GNSS coordinate difference (m). `from` and `to` are point
// numbers + 1 of the point array, 0 the point being computed; `group` below 0 marks a switched-off observation.
// Every pass walks the kinds 3 to 9 in order and each kind's records in table order.
//
// Component mask: 3 position, 4 height, 7 both. Tolerance pair: position and height tolerance (m), 0.3 and 0.5
// where a caller gives none (null). The precision level's tolerances (the least distance that separates candidates)
// are the caller's, the standard level's where it gives none. x east, y north, bearings in gon clockwise from north.
//
// The engine keeps no state; it asks no question but 24208 in Calculate. UI thread only.

#include "ptcalc/KxPtCalcTolerances.h"

#include <QString>
#include <cstdint>
#include <functional>

class KxFeedback;
class KxObsData;
class KxObsTable;
class KxPointArray;

/// The result of one point: east, north, height of the first solution, then of the second one (used only when
/// the position is ambiguous).
struct PTSTACKPOS
{
    double x1 = 0;
    double y1 = 0;
    double z1 = 0;
    double x2 = 0;
    double y2 = 0;
    double z2 = 0;
};

/// The accuracy of one point (metres; the angle in gon, 0 to 200).
struct PTSTACKSTAT
{
    double s0 = 0;     ///< standard deviation of unit weight
    double sigmaX = 0; ///< of east
    double sigmaY = 0; ///< of north
    double major = 0;  ///< major semi-axis of the standard error ellipse
    double minor = 0;  ///< minor semi-axis
    double angle = 0;  ///< bearing of the major axis
    double sigmaZ = 0; ///< of the height
};

class PtStack
{
public:
    /// Module tag of the engine's question.
    static inline const char* const kModule = "PtStack";

    /// Adds the GNSS coordinate differences of the named point's baselines for the component mask to the table
    /// (with the geoid flag); returns the records added, -1 when the table cannot grow.
    using GnssLoader = std::function<std::int64_t(const QString& name, unsigned mask, KxObsTable& table, int geoid)>;

    /// Computes the named point: fills the plain table (values as measured) and the working table (reduced with
    /// `reduce`) from the observation data and the GNSS data (each may be null), then runs the position and the
    /// height stages the mask asks for on the working table. With `check` contradicting observations are switched
    /// off; when that happens while *continueAnswer is 0, question 24208 asks whether to go on ("Weiter" stores 1,
    /// any other answer fails); without a continue answer (null) the run goes on. 0 failure, 1 success, 2 success with a second solution of equal
    /// support.
    static int Calculate(const QString& name, KxPointArray& points, const KxObsData* obs, const GnssLoader* gnss,
                         KxObsTable& plain, KxObsTable& working, int reduce, int geoid, PTSTACKPOS& result,
                         unsigned mask, PTSTACKSTAT& stat, int check, int* continueAnswer, const double* tolerances,
                         KxFeedback& feedback, const KxPtCalcTolerances& precision = KxPtCalcTolerances::Standard());
    /// The position from the table: the approximate position (the solution nearer to the first solution's east
    /// and north on entry when two have equal support), with `check` the check of the observations, then the
    /// adjustment (`givenSigma`: the records' own sigmas). 1 success, 0 failure.
    static int CalcPosition(const QString& name, KxPointArray& points, KxObsTable& table, unsigned mask,
                            PTSTACKPOS& result, PTSTACKSTAT& stat, int check, const double* tolerances,
                            bool givenSigma, const KxPtCalcTolerances& precision = KxPtCalcTolerances::Standard());
    /// The approximate position from the pooled candidates of every usable combination of active observations.
    /// 0 no position, 1 found, 2 two solutions of equal support (the second in x2, y2).
    static int FindApproxPosition(const QString& name, KxPointArray& points, KxObsTable& table, PTSTACKPOS& result,
                                  unsigned mask, const double* tolerances,
                                  const KxPtCalcTolerances& precision = KxPtCalcTolerances::Standard());
    /// Improves the first solution by the least-squares adjustment of the active distances, directions and
    /// coordinate differences and writes the plan accuracy. 1 success, 0 singular (the position is unchanged).
    static int AdjustPosition(const QString& name, PTSTACKPOS& result, KxPointArray& points, const KxObsTable& table,
                              PTSTACKSTAT& stat, unsigned mask, bool givenSigma);
    /// Both heights of the result from the largest pool of single-observation heights; `heightSigma` (may be
    /// null) receives the standard deviation of its mean. 1 success, 0 no height.
    static int CalcHeight(const QString& name, KxPointArray& points, const KxObsTable& table, PTSTACKPOS& result,
                          unsigned mask, double* heightSigma, const double* tolerances);
    /// Switches off the active observations that contradict `position` (east, north, height) beyond the
    /// tolerances, for what the check mask asks; with `orient` the directions of each set are first turned onto
    /// its first active direction. Returns how many were switched off.
    static std::int64_t CheckObs(KxPointArray& points, KxObsTable& table, const double position[3], unsigned checkMask,
                                 unsigned mask, int orient, const double* tolerances);
    /// Tests one observation against `position`: `from` and `to` are point indices, -1 the computed point;
    /// `computed` receives the computed value, the difference and (kinds 4, 5, 8) the reduced difference;
    /// `component` 1 east, 2 north, 3 height for kind 9. 1 within the tolerance, 0 beyond.
    static int CheckObservation(KxPointArray& points, const double position[3], std::int64_t from, std::int64_t to,
                                int kind, double value, double sigma, double computed[3], int component,
                                const double* tolerances);
    /// The first and last GNSS component of the mask (4: 3..3, 3: 1..2, else 1..3); returns the first.
    static int GetComponentRange(int& first, int& last, unsigned mask);
};
