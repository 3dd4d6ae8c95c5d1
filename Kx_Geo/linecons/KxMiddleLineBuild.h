#pragma once
// KxMiddleLineBuild: puts a middle line into the project in one undo group: one new point per pair, named by the
// point mask ("*" the name of line 1's vertex, "?" the name of line 1; a mask without "*" is a name that counts up
// after each point), and the polyline through them named by the line mask ("*" the name of line 1; without "*" a
// name that counts up after each run), with the object types chosen or those of line 1. A middle line that crosses
// itself is kept and the user is told (22561). A pair of the same two points as an earlier pair (the closing vertex
// of two closed lines) takes the earlier pair's new point, so that the middle line closes too. When anything is refused
// on the way (an object type the line cannot have, a point, the polyline), the group is undone, so that the project is
// as before, and the masks stay.
//
// The polyline is written through a line writer; the project's face takes straight segments only, so the default
// writer gives the middle line its vertices and no arcs.
//
// No UI; the project's thread.

#include "linecons/KxMiddleLine.h"
#include "objects/KxObjectType.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class KxFeedback;
class KxProject;
class KxReports;

class KxMiddleLineBuild
{
public:
    /// What the user chose (the dialog's settings); the masks advance on success.
    struct Settings
    {
        QString lineMask = QStringLiteral("*l");
        QString pointMask = QStringLiteral("*i");
        bool useLineType = false;
        tag_OBJINFO lineType;
        bool usePointType = false;
        tag_OBJINFO pointType;
        int heightRule = KxMiddleLine::kMeanHeight;
        bool report = false;
        QString heightText; ///< the height rule as the dialog shows it, for the list
    };

    /// The two lines the pairs come from.
    struct Source
    {
        std::int64_t line1 = -1;
        std::int64_t line2 = -1;
    };

    enum class Outcome
    {
        Built,
        NoLineType,   ///< the line's object type was asked for but is none
        PointRefused, ///< the project refused a new point (or the user cancelled its name question)
        LineRefused,  ///< the project refused the polyline
    };

    struct Result
    {
        Outcome outcome = Outcome::LineRefused;
        std::int64_t line = -1;
        QString lineName;
        std::vector<std::int64_t> points;
        bool crossesItself = false;
    };

    /// Appends the polyline through the points (arcs[i] the segment from points[i] to points[i + 1]); its index,
    /// or -1 when refused.
    using LineWriter =
        std::function<std::int64_t(KxProject& project, const QString& name, const std::vector<std::int64_t>& points,
                                   const std::vector<KxMiddleLine::Arc>& arcs, const tag_OBJINFO& info)>;

    KxMiddleLineBuild(KxProject& project, KxFeedback& feedback);

    void SetLineWriter(LineWriter writer) { m_writer = std::move(writer); }
    /// The writer through the project's face, arcs included.
    static std::int64_t WriteToProject(KxProject& project, const QString& name, const std::vector<std::int64_t>& points,
                                       const std::vector<KxMiddleLine::Arc>& arcs, const tag_OBJINFO& info);

    /// Builds the middle line of the pairs (at least two); with the report setting and reports given, the list
    /// "CoorLine.MidLine" is written.
    Result Run(const Source& source, const std::vector<KxMiddleLine::Pair>& pairs, Settings& settings,
               KxReports* reports);

    /// The line name of the mask; nextMask the mask of the next run (the mask itself when it holds "*").
    static QString LineName(const QString& mask, const QString& line1, QString* nextMask);
    /// The name of a new point; nextMask the mask for the next point.
    static QString PointName(const QString& mask, const QString& line1, const QString& vertex, QString* nextMask);
    /// The name counted up in a field of 16 characters; empty when nothing could take the count.
    static QString Incremented(const QString& name);
    /// True when two segments of the line (straight chords, arcs by their chord points) cross or touch apart from
    /// the vertex that neighbouring segments share.
    static bool CrossesItself(const std::vector<KxMiddleLine::Pair>& pairs);

private:
    bool AddPoints(const std::vector<KxMiddleLine::Pair>& pairs, const QString& pointMask, const tag_OBJINFO& info,
                   QString* nextMask, Result& result);
    void Fail(Result& result, Outcome outcome, std::int64_t undoPosition);

    KxProject& m_project;
    KxFeedback& m_feedback;
    LineWriter m_writer;
    QString m_lineName1;
};
