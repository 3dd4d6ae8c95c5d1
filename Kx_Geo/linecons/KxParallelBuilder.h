#pragma once
// KxParallelBuilder: the parallel lines of project polylines at a horizontal distance, with new points at their
// vertices: the five height modes (the source height, a fixed height, plus a height difference, plus a difference
// from a slope, or the distance from a slope and a height difference), the distance per line (converted from the
// observation horizon into the grid with the correction), the name masks of the new lines ("*" the source line's
// name, else a name counted up line by line) and points ("?" the line's name, "*" the vertex's point name, else a
// name counted up point by point), and the building of all lines of a run in one undo group. A point or a line
// that the project refuses undoes the whole run, so that a run either builds or changes nothing.
//
// Names are fields of 16 characters (longer ones keep their last characters). UI thread only.

#include "objects/KxObjectType.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxFeedback;
class KxParallelSource;
class KxProject;

class KxParallelBuilder
{
public:
    /// The height modes, as the drop-down list offers them.
    enum Mode
    {
        kOriginal = 0,   ///< the source vertex's height
        kFixed = 1,      ///< a fixed height
        kDelta = 2,      ///< the source height plus a height difference
        kSlope = 3,      ///< the source height plus slope x |distance|
        kSlopeDelta = 4, ///< the distance |difference / slope|, the source height plus the difference
    };
    static constexpr double kUnset = 1e100;
    static constexpr int kNameLength = 16;

    struct Settings
    {
        int mode = kOriginal;
        double distance = 10.0; ///< m, negative to the left
        double elevation = 500.0;
        bool noElevation = false; ///< mode 1 with an empty height field: the new points get no height
        double delta = 0.0;
        bool correction = false;
        QString lineMask = QStringLiteral("*l");
        QString pointMask = QStringLiteral("*i");
        bool useLineType = false;
        tag_OBJINFO lineType;
        bool usePointType = false;
        tag_OBJINFO pointType;
        /// m: a vertex this close to a section's first vertex closes the section (the position tolerance of the
        /// precision level, which the dialog hands in).
        double closeTolerance = 5e-5;
    };

    /// What a run built.
    struct Outcome
    {
        int lines = 0;
        std::int64_t points = 0;
        bool failed = false; ///< refused part-way: the run was undone
        QString refused;     ///< the name of the point or line the project refused
    };

    KxParallelBuilder(KxProject& project, KxParallelSource& source, KxFeedback& feedback);

    /// The height of a new point at a parallel vertex of the source height by the mode; kUnset for none.
    static double PointHeight(const Settings& settings, double vertexHeight);
    /// Mode 4: the distance |delta / slope|, negative to the left; false (distance unchanged) for |slope| <= 1e-5.
    static bool SlopeDistance(double delta, double slope, bool left, double* distance);
    /// Mode 4: the edited value takes the sign of the other one (both given as numbers; the other unchanged).
    static double MatchSign(double edited, double other);
    /// The name of the next new line of the source line, advancing a mask without "*".
    static QString NextLineName(QString& mask, const QString& sourceName);
    /// The name of a new point of the line at a vertex of the point (empty for an added vertex); a mask without "*"
    /// is advanced, and `advanced` set.
    static QString NextPointName(QString& mask, const QString& lineName, const QString& vertexName, bool* advanced);
    /// Counts a name up in a field of 16 characters; false when nothing could take the carry.
    static bool IncrementField(QString& name);

    /// The distance at the polyline: the typed one, with the correction converted into the grid at the line.
    double LineDistance(std::int64_t line, const Settings& settings) const;
    /// Builds the parallels of the lines (in this order) in one undo group; the masks of the settings are left as
    /// the run advanced them (unchanged after a failure).
    Outcome Build(const std::vector<std::int64_t>& lines, Settings& settings);

private:
    enum class LineResult
    {
        kBuilt,
        kSkipped,
        kFailed
    };
    LineResult BuildLine(std::int64_t line, const QString& name, Settings& settings, Outcome& outcome, int* answer);

    KxProject& m_project;
    KxParallelSource& m_source;
    KxFeedback& m_feedback;
};
