#pragma once
// KxDtmReb22013File: the file ".10D" with the data for the check computation of a volume run after REB procedure
// 22.013 - a header naming the surveys (horizon 10 the earlier model, 20 the later), the lowest height of the
// computation ("57"), the position of the run with the height shifts ("59"), the points (REB data type 045, one a
// line: the earlier model's, then the later model's without a partner of the same name) and the triangles (data
// type 058: the earlier model's, then the later model's), and "99" last. Lines end with CR LF.
//
// The file is written to a temporary file beside the target and renamed over it after the last record, so that a
// failed or stopped output leaves no half file and an older file as it was. Against the plane there is no earlier
// model: the position line carries the plane height in place of the earlier shift, and no earlier points or
// triangles are written. UI thread only.

#include <QString>
#include <QStringList>

class KxDtmBase;
class KxFeedback;
class KxStdType;

class KxDtmReb22013File
{
public:
    /// "**  Beteiligte Projekte:" and the other blocks of comment lines, "\n"-separated.
    static constexpr unsigned kHeader = 16403;
    static constexpr unsigned kPositions = 16404;
    static constexpr unsigned kPoints = 16405;
    static constexpr unsigned kTriangles = 16406;
    /// "Für die Kontrollberechnung nach REB 22.013 wurde die Datei \n\n%s\n\nerzeugt."
    static constexpr unsigned kWritten = 16407;
    /// The horizons of the earlier and the later survey.
    static constexpr int kEarlierHorizon = 10;
    static constexpr int kLaterHorizon = 20;

    /// What the file holds. The later model's points must carry their partners in user slot 2 (KxDtmRebChecks).
    struct Content
    {
        QString ownName;
        /// The earlier project's name; empty against the plane.
        QString otherName;
        KxDtmBase* later = nullptr;
        /// Null against the plane.
        KxDtmBase* earlier = nullptr;
        /// The earlier shift, or the plane's height without an earlier model (m).
        double earlierValue = 0.0;
        double laterShift = 0.0;
        /// Today's date and time as the program writes them.
        QString date;
        QString time;
    };

    /// The file proposed for the project: its name with ".10D" in the folder of its file (projectFile, the full
    /// name), or the name alone when the project has no folder yet.
    static QString PathFor(const QString& projectFile, const QString& projectName);
    /// The file to write, asked of the user as a file opened for writing with the overwrite question (another
    /// name may be chosen); empty when the user gave up or it cannot be opened. Nothing is written yet: an existing
    /// file keeps its content until Write replaces it.
    static QString ChooseTarget(const QString& proposed, KxFeedback& feedback);
    /// Writes the file (progress through the feedback, 0 to 100 %). 1 when written; 0 when stopped or a part
    /// could not be written (the target then as it was).
    /// The points' files are made by the registry of file types (null: none, nothing is written).
    static int Write(const QString& target, const Content& content, KxStdType* registry, KxFeedback& feedback);

    /// The lines before the points (the header, "57", "59" and the comment lines of the points).
    static QStringList LeadingLines(const Content& content);
    /// A shift or height in millimetres as "%8d" of the value x 1000 cut to an integer; eight blanks below 1 mm.
    static QString MillimetreField(double metres);
    /// "57" with the lowest height 5 m below the lower of the two minima, in millimetres cut to an integer.
    static QString LowestLine(double earlierMinimum, double laterMinimum);

private:
    static bool WriteLines(const QString& path, const QStringList& lines, int mode);
    static bool WriteBody(const QString& path, const Content& content, KxStdType* registry, KxFeedback& feedback);
    static QStringList Block(unsigned id);
};
