#pragma once
// KxPointLoadCheck: the check of a point store after a point file was loaded into it: the choice of one zone
// when the points lie in several (zones of x * 1e-6), height points without position placed in a grid beside
// the located ones, the summary of the load in the error file with the critical points (3 cm in plan, 6 cm in
// height), and the unique names that the core setting UNIQUE demands. It holds the store and the feedback that
// asks the questions and shows the progress; nothing of it outlives one check.

#include "points/KxPointArray.h"

#include <QStringList>
#include <cstdint>
#include <map>
#include <vector>

class KxFeedback;
class KxRect;
class KxReports;

class KxPointLoadCheck
{
public:
    KxPointLoadCheck(KxPointArray& points, KxFeedback& feedback) : m_points(points), m_feedback(feedback) {}

    /// KxPointArray::CheckAfterLoad.
    std::int64_t Check(int report, int chooseZone, std::vector<std::int64_t>* removed, unsigned helpId,
                       double progressStart, double progressSpan);
    /// Where the names must be unique (core setting UNIQUE) and the store asks for it: after a question, the
    /// later points of every name are deleted, or the setting is switched off.
    void EnforceUniqueNames();

private:
    using Point = KxPointArray::Point;
    static constexpr std::uint32_t kPosition = KxPointArray::kPosition;
    static constexpr int kNameLength = KxPointArray::kNameLength;

    /// The zone choice: the number of points removed (0 when the user keeps all).
    std::int64_t KeepOneZone(const std::map<std::int64_t, std::int64_t>& zones, int report,
                             std::vector<std::int64_t>* removed, unsigned helpId);
    /// Asks which zone to keep (rows "zone|count x", KxZoneDecision); the chosen row, -1 when the user keeps
    /// all or nobody decides.
    int ChooseZone(const QStringList& rows, unsigned helpId) const;
    /// Ends the load's sum report, telling of points left out of another zone (5412, 5413).
    void EndLoadReport(KxReports* reports, std::int64_t dropped);
    void PlaceHeightPoints(int report);
    /// The project area for height points placed beside `positioned` located points (KxPointAreaDecision).
    void AskProjectArea(KxRect* area, std::int64_t positioned);

    KxPointArray& m_points;
    KxFeedback& m_feedback;
};
