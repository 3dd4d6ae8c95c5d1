#pragma once
// KxProfTransform: the computation of the profile transformation task. The points of the selected profiles that lie
// on the reference alignment become project points with plan coordinates; optionally polylines follow through the
// new points: one per profile and horizon or Elling line (the "Profillinien" range of a row) and lines along the
// alignment through all cross sections (the "Längslinien" items of a row). The report lists every chosen point with
// its station, offset and plan position.
//
// The rows are those of the task's horizon and Elling list: a code ("HZnn", the mixed horizon's text, or "EPnn_l"),
// the "Längslinien" items, the "Profillinien" range and the tick. A point of a profile is chosen when its row is
// ticked and the row's profile-line range (an empty one: the whole line) or its longitudinal items find it; the
// longitudinal items of a horizon row count only with the lines along the alignment, those of an Elling row always.
//
// Placement: a cross-section point goes along the section line from the alignment point at the section's station
// (with `station` at the nominal station, else at its own station scaled to the concentric line at its offset); a
// longitudinal-section point goes to its station at the section's axis distance (with `station`) or at its own
// offset; a detail point to its station and offset. A point is placed when the alignment gives a position on an
// element, on the extended end tangents or in the dead angle of a kink.
//
// Run() brackets everything in one undo group of the project and releases the project's edit lock meanwhile. Every
// question and message goes through the feedback handed in, the warnings and notes into the error file of the
// reports. Speed: the point ranges are resolved once per profile and horizon or Elling line, never per point.
// UI thread only.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class KxAxis;
class KxFeedback;
class KxMask;
class KxProfile;
class KxProfilesFacade;
class KxProject;
class KxReports;
struct tag_OBJINFO;
struct KxTaskCall;
class KxTaskDialog;

/// One row of the horizon and Elling list.
struct KxProfTransRow
{
    QString code;
    QString longRanges; ///< the "Längslinien" items (column 1)
    QString profRange;  ///< the "Profillinien" range (column 2)
    int ticked = 1;

    /// An Elling row: the code's first character "E" or its second "P".
    bool IsElling() const;
    /// The horizon of a horizon row (0 for the mixed horizon).
    int Horizon() const;
    /// The Elling position and line number of an Elling row.
    int EllingPos() const;
    int EllingLine() const;
};

class KxProfTransform
{
public:
    /// The module tag of the task's messages and error-file lines.
    static const QString& Module();
    /// The help id of the task's messages (the dialog's).
    static constexpr unsigned kHelpId = 17200;
    /// Where a point was placed.
    struct Placement
    {
        bool accepted = false;
        int code = 0;
        double x = 0.0, y = 0.0;
        double station = 0.0; ///< the station used
        double dist = 0.0;    ///< the offset used
    };
    /// The options of the task's dialog.
    struct Options
    {
        int station = 1;
        int mask = 0;
        QString pointMask;
        int section = 0;
        /// The attribute columns of the report's rows (the program's setting of attributes a point holds).
        int attributes = 0;
    };

    KxProfTransform(KxProfilesFacade& profiles, KxProject& project, const KxAxis* axis, KxFeedback& feedback);

    void SetOptions(const Options& options) { m_options = options; }
    void SetRows(std::vector<KxProfTransRow> rows) { m_rows = std::move(rows); }
    const std::vector<KxProfTransRow>& Rows() const { return m_rows; }
    /// The reports of the error file and the list (null: none).
    void SetReports(KxReports* reports) { m_reports = reports; }

    /// The rows the profiles of the alignment give: one per horizon 0..99 present, then one per Elling position and
    /// line number, ascending, every one ticked with the default ranges.
    static std::vector<KxProfTransRow> MakeRows(KxProfilesFacade& profiles, const KxAxis* axis);
    /// The profiles of the task: selected and on the reference alignment, in collection order.
    std::vector<KxProfile*> TaskProfiles() const;

    // ---- The checks of OK ---------------------------------------------------------------------------------
    /// The selected profiles without alignment: none, or some beside others with one and the user goes on (1);
    /// else 0 after the question or the message.
    int ConfirmAxes();
    /// The message that the alignments of the transformation are not loaded.
    static QString NoAxesText();
    /// 1 when the point mask is not used or valid.
    int MaskValid() const;
    /// Tests the longitudinal items of the ticked rows in the cross sections of the task and asks about the bad
    /// ones: 1 to go on (the rows then keep their good items, a row without any loses its tick), 0 to stop.
    int CheckLongItems();

    // ---- The computation ------------------------------------------------------------------------------------
    /// The whole computation in one undo group: 1 when done, 0 when it could not start or a point was refused (the
    /// points added so far then stay, in the closed group).
    int Run(int profileLines, int axisLines, int report);
    /// Adds the chosen points to the project; 0 when a point was refused.
    int TransformPoints();
    void CreateProfileLines();
    void CreateAxisLines();
    void WriteReport();

    /// The starter of the transformation task that the user interface installs (null: none): the running task of
    /// the call's project for its active profile, null when no profile is active.
    using Starter = KxTaskDialog* (*)(KxTaskCall& call);
    static void SetStarter(Starter starter);
    static Starter GetStarter();

    // ---- Steps, open for the tests ---------------------------------------------------------------------------
    /// The plan position of the point of the profile.
    Placement Place(KxProfile& profile, std::int64_t index) const;
    /// The chosen points in the order of the report: per horizon those of the profile-line range, then those of the
    /// longitudinal items, then per Elling line the same.
    std::vector<std::int64_t> ReportPoints(KxProfile& profile) const;
    /// The chosen points in the order of the transformation, grouped by horizon (ascending index) and then by
    /// Elling line (Elling order); each group starts the point mask afresh.
    std::vector<std::vector<std::int64_t>> TransformGroups(KxProfile& profile) const;
    /// The project name of the point: the mask result or its own name (a nameless one named by the profile).
    QString GetNewPointName(KxProfile& profile, std::int64_t index, KxMask& mask);

private:
    struct Sets;
    const KxProfTransRow* HorizonRow(int horizon) const;
    const KxProfTransRow* EllingRow(int position, int line) const;
    Sets HorizonSets(KxProfile& profile, int horizon) const;
    Sets EllingSets(KxProfile& profile, int position, int line) const;
    /// The object information and line of a row (horizon h with line 0, or -p with line l).
    static void RowLine(const KxProfTransRow& row, int& line, int& lineNumber, tag_OBJINFO& info);
    bool CheckItem(const KxProfTransRow& row, const QString& item);
    void AddAxisLines(const KxProfTransRow& row, const tag_OBJINFO& info, const QString& item,
                      const std::vector<std::vector<std::int64_t>>& positions);
    void AddLine(const QString& name, const std::vector<std::int64_t>& points, const tag_OBJINFO& info);
    void WriteProfileRows(KxProfile& profile);
    void Warn(const QString& text);
    void Note(const QString& text);
    QString AxisName() const;

    KxProfilesFacade& m_profiles;
    KxProject& m_project;
    const KxAxis* m_axis;
    KxFeedback& m_feedback;
    KxReports* m_reports = nullptr;
    Options m_options;
    std::vector<KxProfTransRow> m_rows;
};
