#pragma once
// KxCrossProject: the checks of the tasks that need two open projects: whether another open project fits the
// task (NeedSecondDatabase) and whether the control points shared by two projects carry a control-point
// transformation of a kind (CheckControlPoints, with the question before a spatial transformation on points that
// are only partly 3D, and the ellipsoid positioning's question before points known only in position). The main
// frame starts those tasks after these checks (KxCrossTasks).
//
// UI thread only (it reads the projects as they stand); questions go through the feedback.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class KxCoorBase;
class KxFeedback;
class KxPointArray;

class KxCrossProject
{
public:
    /// 1 when a project other than `project` fits the kind (1 with points; 2 height, 3 plan, 4 spatial network;
    /// any other kind every project); otherwise message 11369 and 0.
    static int NeedSecondDatabase(const KxCoorBase* project, const std::vector<KxCoorBase*>& projects, int kind,
                                  KxFeedback& feedback);
    /// Whether the project fits the kind of NeedSecondDatabase.
    static bool Fits(KxCoorBase& project, int kind);

    /// The pairs of equally named points of two stores, by kind: position pairs (bits 1 and 2 in both), height
    /// pairs (bit 4 in both) and full pairs (both).
    struct Pairs
    {
        std::int64_t all = 0;
        std::int64_t position = 0;
        std::int64_t height = 0;
        std::int64_t full = 0;
    };
    static Pairs CountControlPoints(KxPointArray& source, KxPointArray& target);
    /// The pairs of the ellipsoid positioning: position pairs where each point has a position (bit 1 or 2), full
    /// pairs where each has position and height (bits 1, 2 and 4).
    static Pairs CountEllipsoidPoints(KxPointArray& source, KxPointArray& target);
    /// The outcome of CheckControlPoints.
    enum class Check : int
    {
        Go = 1,                 ///< the transformation may start
        NoPairs = 10905,        ///< no control point: message 10905
        TooFew = 10906,         ///< the kind's minimum is missed: message 10906
        Declined = 10909,       ///< the question 10909 was not answered "&Trotzdem versuchen"
        DeclinedHeights = 10907 ///< the question 10907 of the ellipsoid positioning was not answered "Weiter"
    };
    /// Checks the pairs for the transformation kind (1 heights, 2 Helmert 2D, 3 Helmert 2D+H, 4 7-parameter,
    /// 5 8-parameter, 6 affine 2D) and tells the user as the outcome says; the search mode of the kind's index
    /// lists (3 positions, 4 heights, 7 both) into *mode.
    static Check CheckControlPoints(const Pairs& pairs, unsigned kind, unsigned* mode, KxFeedback& feedback);
    /// Checks the pairs of the ellipsoid positioning (CountEllipsoidPoints): at least one position pair; where some
    /// lack a height, the user agrees that their height is taken as 0.
    static Check CheckEllipsoidPoints(const Pairs& pairs, KxFeedback& feedback);
    /// The task id of the kind: 34237, 34238, 34239, 34241, 34242, 34235; 0 for another kind.
    static unsigned TaskIdOfKind(unsigned kind);
    /// The kind of the task id (TaskIdOfKind reversed); 0 for another id.
    static unsigned KindOfTaskId(unsigned id);

    /// Asks the user to choose among the names (the question text as information); the index chosen, -1 when
    /// cancelled.
    using Chooser = std::function<int(const QStringList& names, const QString& question)>;
    /// The second project of a task: the only project besides `leaveOut` that fits the kind, or the one the user
    /// chooses among several; null with fewer than two projects or none that fits (then, with a project to leave
    /// out, message 11369).
    static KxCoorBase* SelectDatabase(KxCoorBase* leaveOut, const std::vector<KxCoorBase*>& projects,
                                      const QString& question, int kind, const Chooser& chooser, KxFeedback& feedback);
};
