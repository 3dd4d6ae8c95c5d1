#pragma once
// KxTrimRun: carries out the listed trim and extend solutions in one undo group: the new points at the chosen
// crossings (an existing point at the same place, within the position tolerance x sqrt 2 and the height tolerance,
// is used instead), trimmed polylines cut into the parts that stay (the first keeps the line's index, the others
// become new lines of the same name and object type), extended polylines with their new end points, and, with
// `DELETE`, the points of removed parts that no polyline uses any more deleted. The report "Geo.Trim" with
// "Geo.Trim1" to "Geo.Trim4" goes to the list file when asked.
//
// A template missing while the lines are processed or the deletions are listed switches the report off for the
// rest of the run; with `DELETE` on no point is deleted then (the run completes and says that the list of the
// deleted points was skipped). A run that fails part-way undoes its group.
//
// Conventions: metres, x east, y north; 1e100 = no height.
//
// No UI; the project's thread.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class KxFeedback;
class KxObjectTypes;
class KxReports;
class KxTrimSolution;
class KxTrimTarget;
struct tag_OBJINFO;

class KxTrimRun
{
public:
    /// One list row of a solution point.
    struct Row
    {
        QString name;
        QString height; ///< the height cell, empty for none
        QString code;
        QStringList attributes;
    };
    struct Options
    {
        int mode = 1;                       ///< 1 trim, 0 extend
        bool list = false;                  ///< `LIST`
        bool elevation = false;             ///< `ELEV`
        bool remove = false;                ///< `DELETE` (trim only)
        int heightMode = -1;                ///< 1 cutting line, 2 line, 3 mean, -1 none
        bool uniqueNames = false;           ///< core setting 50
        double positionTolerance = 0.00005; ///< tolerance kind 0 (m)
        double heightTolerance = 0.000005;  ///< tolerance kind 1 (m)
    };
    enum Result : int
    {
        kDone = 1,
        kInvalidNames = 0, ///< nothing changed; BadRow() is the first offending row
        kNoTemplate = -1,  ///< "Geo.Trim" or "Geo.Trim1" missing: nothing changed
        kFailed = -2,      ///< a change was refused part-way; the group is undone
        kNothing = -3,     ///< no solution or no undo group
    };

    KxTrimRun(KxTrimTarget& target, const Options& options, KxFeedback& feedback);

    /// Carries out the solutions (in any order) with the rows of the list (row r of the list = rows[r]); the
    /// cutting line's name goes into the report. The result (Result).
    int Run(const std::vector<const KxTrimSolution*>& solutions, const std::vector<Row>& rows,
            const QString& cutLineName, KxReports* reports, KxObjectTypes* types);

    int BadRow() const { return m_badRow; }
    /// The invalid names, each followed by two blanks.
    const QString& BadNames() const { return m_badNames; }
    /// The number of points deleted.
    int DeletedCount() const { return m_deleted; }
    /// True when the list of the deleted points was skipped for a missing template.
    bool DeletionListSkipped() const { return m_deletionSkipped; }

    /// The message texts of invalid names (22529, 22530 with unique names) and of a skipped deletion list.
    static QString InvalidNamesText(const QString& names, bool unique);
    static QString DeletionSkippedText();
    static QString FailedText();

private:
    struct NewPoint;

    bool WriteHead(const QString& cutLineName, KxReports* reports);
    bool CollectPoints(const std::vector<const KxTrimSolution*>& sorted, const std::vector<Row>& rows,
                       KxObjectTypes* types, std::vector<NewPoint>& points);
    bool CheckDuplicates(const std::vector<Row>& rows);
    bool RunLine(const std::vector<NewPoint*>& points, KxReports* reports);
    std::int64_t MakePoint(NewPoint& point, int* answer, KxReports* reports);
    void ReportPoint(KxReports* reports, const QString& name, double x, double y, double z, const tag_OBJINFO& info);
    bool DeletePoints(KxReports* reports);
    bool LoadTemplate(KxReports* reports, const QString& name);
    void NoteBadName(const QString& name, std::int64_t row);

    KxTrimTarget& m_target;
    Options m_options;
    KxFeedback& m_feedback;
    bool m_report = false;
    bool m_reportMissing = false;
    std::int64_t m_badRow = -1;
    QString m_badNames;
    std::vector<std::int64_t> m_toDelete;
    int m_deleted = 0;
    bool m_deletionSkipped = false;
    int m_answer = 0;
};
