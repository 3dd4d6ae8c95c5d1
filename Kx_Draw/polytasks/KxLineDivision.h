#pragma once
// KxLineDivision: places new project points along project lines, as the task "Linien unterteilen" does: a given
// number of equal parts or parts of a given length, stationed from the first vertex along the plan line (arcs by
// their arc length), no point within 0.1 mm of the end. The points are named from a mask ("*" the line's name, "#"
// a running number, see NameFromMask), get the task's object information or the line's own, optionally heights
// interpolated linearly along the stations between the vertices, and are optionally inserted into the line as
// vertices. A mask with "*" numbers the points of every line from 1; a mask with "#" alone numbers on across the
// lines of a run; a mask with neither yields itself and then incremented names, and NextMask continues it.
//
// Stations and lengths in metres in the grid (a length given in the observation horizon is converted by the
// caller). UI thread only (it adds points to the project with undo; the caller holds the undo group).

#include "objects/KxObjectType.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxCoorBase;
class KxCoorLine;
class KxFeedback;

class KxLineDivision
{
public:
    struct Options
    {
        /// 0 a number of equal parts, 1 parts of a length.
        int mode = 0;
        /// The number of parts (mode 0, at least 2).
        std::int64_t parts = 2;
        /// The length of the parts (mode 1, m in the grid, above 0.001).
        double length = 5.0;
        /// Heights interpolated from the line (only for lines whose vertices all have heights).
        bool heights = false;
        /// The points inserted into the line as vertices.
        bool insert = false;
        /// The name mask of the points.
        QString mask = QStringLiteral("*-#");
        /// The points get `info` (true) or the line's own object information.
        bool newInfo = true;
        tag_OBJINFO info;
    };

    KxLineDivision(KxCoorBase& project, Options options);

    /// Divides the project line of the index: points at the stations step, 2 step, ... while below the length less
    /// 0.0001 m; the indices of the points added (a point that cannot be added ends the line's points); the line replaced by one with the points inserted when asked. Empty for a line with
    /// fewer than two vertices or a vertex without position.
    std::vector<std::int64_t> Divide(std::int64_t lineIndex, KxFeedback& feedback);

    /// The length of the parts for the lines that follow (m in the grid).
    void SetLength(double length) { m_options.length = length; }
    /// The mask for the next run: a mask with neither "*" nor "#" continues after the last name given.
    QString NextMask() const;
    const QString& LastName() const { return m_lastName; }

private:
    /// One leg of the line: start station, arc length, start and end (x, y, z), and for an arc its centre,
    /// radius (m, positive turning clockwise) and start angle (radians from east, counter-clockwise).
    struct Leg
    {
        double station = 0.0;
        double length = 0.0;
        double from[3] = {};
        double to[3] = {};
        double radius = 0.0;
        double centre[2] = {};
        double startAngle = 0.0;
    };
    /// The plan position and height (1e100 when none) at the station; false beyond the line.
    bool PositionAt(const std::vector<Leg>& legs, double station, double* x, double* y, double* z) const;
    std::vector<Leg> LegsOf(KxCoorLine& line, bool heights) const;
    std::int64_t AddPoint(const KxCoorLine& line, double x, double y, double z, const tag_OBJINFO& info,
                          KxFeedback& feedback);

    KxCoorBase& m_project;
    Options m_options;
    QString m_lastName;
    std::int64_t m_number = 1;
};
