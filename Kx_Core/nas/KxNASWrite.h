#pragma once
// KxNASWrite: the delivery file of a building survey as a NAS 7.1 stock extract: a WFS 2.0 feature collection of
// GML 3.2 features: the special building points with their position features, and the outlines of buildings,
// building parts, special building lines, ridge lines and other structures (closed ones as surfaces with their
// courtyard rings, arcs as GML arcs). The plausibility findings of the survey go to the feedback as notes
// ("NASWrite"), closed by message 7542 when there were any; they never stop the writing.
//
// Orientation: an outer ring is written counter-clockwise, an inner ring clockwise (x east, y north); a ring that
// runs the other way is reversed in place in the caller's record, its radii negated so that each arc keeps its
// side. The envelope covers every position written.

#include "nas/KxNASWriteRecords.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

class KxFeedback;
class KxXMLWriter;

/// What the document says of when and by what it was made.
struct KxNASWriteStamp
{
    QDateTime now;     ///< the moment of writing: the comment shows it in its own time zone, the timestamps in UTC
    QString version;   ///< the program's version text
    QDate buildDate;   ///< the program's build date
};

class KxNASWrite
{
public:
    /// Writes the document to `path`; 1 when written. Throws the int 7350 when the file cannot be created.
    static int WriteXMLFile(const QString& path, std::vector<tagNASLINEX>& lines,
                            const std::vector<tagNASPOINTX>& points, const KxNASWriteStamp& stamp,
                            KxFeedback& feedback);

    /// The application number in a file name (without folder and extension): the text between its first and
    /// second "_", cut before its first "-"; empty without "_".
    static QString ApplicationNumber(const QString& path);
    /// -1 when (x, y) is within 1e-6 of a position of the line, else 1 inside the polygon of its positions, else 0.
    static int PosToLine(double x, double y, const tagNASLINEX& line);
    /// The middle point of the arc from P to Q with the radius entry (r, marker): half-way along the chord,
    /// offset by the sagitta to the left for a positive radius; over a half circle with the marker -2. False when
    /// the chord is longer than the diameter (then no arc).
    static bool ArcMiddle(double px, double py, double qx, double qy, double r, double marker, double& mx, double& my);
    /// The plausibility findings of points and lines, in the order of their checks.
    static void CheckPoints(const std::vector<tagNASLINEX>& lines, const std::vector<tagNASPOINTX>& points,
                            KxFeedback& feedback);
    static void CheckLines(const std::vector<tagNASLINEX>& lines, KxFeedback& feedback);

    /// The next id: the trailing digits counted up as an odometer ("_LINES_0009" gives "_LINES_0010").
    static void IncreName(QString& id);
};
