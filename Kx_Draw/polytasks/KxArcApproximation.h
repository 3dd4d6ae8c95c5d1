#pragma once
// KxArcApproximation: replaces the arcs of a project line by polygons of new project points on the arcs, as the
// task "Bögen durch Polygone annähern" does. The number of sections of an arc follows from the largest sagitta,
// the largest chord or a given number of sections; the new points are named from a point mask ("*" the source
// line's name, "#" the running number, see NameFromMask) and get heights interpolated linearly between the arc's
// end heights. The running number goes on from line to line for as long as the object lives.
//
// UI thread only (it adds points to the project).

#include <QString>
#include <cstdint>
#include <memory>

class KxCoorBase;
class KxCoorLine;
class KxFeedback;

class KxArcApproximation
{
public:
    /// The criterion of the number of sections.
    enum Criterion
    {
        kSagitta = 0,
        kChord = 1,
        kSections = 2
    };

    KxArcApproximation(Criterion criterion, double value, const QString& pointMask);

    /// The number of sections of an arc of radius |radius| and central angle `angle` (radians) under the
    /// criterion and its value; 1 (a straight chord) when the criterion cannot be met.
    static std::int64_t SectionCount(Criterion criterion, double value, double radius, double angle);

    /// The line with every arc replaced by a polygon of new points (added to the project with undo); the same
    /// name, object type and information as the source, no arcs. Null when no line results.
    std::unique_ptr<KxCoorLine> Approximate(KxCoorBase& project, KxCoorLine& line, KxFeedback& feedback);

    /// The point mask as it stands after the lines so far (a mask without "*" and "#" goes on counting).
    const QString& GetPointMask() const { return m_pointMask; }
    std::int64_t GetRunningNumber() const { return m_number; }

private:
    /// Adds the new points of the arc from vertex k to vertex k + 1 to the line.
    void AddArcPoints(KxCoorBase& project, KxCoorLine& source, KxCoorLine& target, const double from[4],
                      const double to[4], std::int64_t fromPoint, KxFeedback& feedback);
    /// The mask for the next line: counted on where it has neither "*" nor "#".
    void FinishLine();

    Criterion m_criterion;
    double m_value;
    QString m_pointMask;
    QString m_lastPointName;
    std::int64_t m_number = 1;
};
