#pragma once
// KxNivPart: one section of a levelling line ("Niv-Strecke") - from a named back sight to the next named fore
// sight, with the unnamed change points and the side shots between - over the records firstLine..lastLine of the
// native levelling file. The line's reading (KxNivData::Preload) makes the section unloaded (state 0) with its
// range and the lines of the context records before it; Load reads its sights (state 1); the evaluation turns
// them into height-difference targets of the station (state 2), which the observation store takes over as a
// levelling station (KxObsStation::LoadNivPart).
//
// The station name holds the line name while the section is loaded and listed; building the targets replaces it
// with the name of the section's first point. The staff table and the list of used staff numbers belong to the
// levelling data (KxNivData); a section only points to them. Messages go to the error file of the reports the data
// hands the section (module "NivData", level 2; none: not written) and never stop the work.
//
// Where the members are defined: the model in KxNivPart.cpp and the reading in KxNivSectionLoad.cpp; the evaluation and
// the targets (Evaluate, GetLoopCorrection, BuildTargets, Check*, ListStartEvaluation) in KxNivEvaluate*.cpp; the
// heights (SetHeights) in KxNivHeights*.cpp; profile levelling (EvaluateProfile, NameProfileSight, GetProfileSightInfo)
// in KxNivProfile*.cpp; writing (Save) in KxNivSave*.cpp; the fieldbook list (ListFieldbook) in KxNivFieldbookList.cpp.
// Lengths in metres.

#include "niv/KxNivParams.h"
#include "niv/KxNivServices.h"
#include "niv/KxNivSight.h"
#include "obs/KxStation.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class KxFeedback;
class KxIntArray;
class KxNivFile;
struct KxNivContextMemo;
class KxNivRecordIndex;
class KxPointArray;
class KxReports;
class KxStaves;
struct STAFFREDUCTION;

class KxNivPart : public KxStation
{
public:
    using Sight = NIVSIGHT;
    /// Sight kinds (NIVSIGHT::Kind).
    enum Kind : int
    {
        kBack = NIVSIGHT::kBack,
        kFore = NIVSIGHT::kFore,
        kSide = NIVSIGHT::kSide,
        kProfile = NIVSIGHT::kProfile,
    };
    /// States of a section.
    enum State : int
    {
        kNotLoaded = 0,
        kLoaded = 1,
        kEvaluated = 2,
    };
    /// Known-height levels of the start and end heights.
    enum Level : int
    {
        kUnknown = 0,
        kComputed = 1, ///< computed by this levelling run
        kProject = 2,  ///< taken from the project's points
    };
    /// A sight distance under this counts as kUnknownDistance in every distance sum (the 20 m rule).
    static constexpr double kShortestDistance = 0.001;
    static constexpr double kUnknownDistance = 20.0;
    /// Context record kinds kept for a section: date, weather, instrument and line, staff pair.
    static constexpr int kContextKinds[4] = {5, 6, 15, 16};
    /// The module tag of the levelling data's messages.
    static QString Module() { return QStringLiteral("NivData"); }

    /// An empty section over line 1..1, as the editors make it.
    KxNivPart();
    /// The section over the levelling file's lines firstLine..lastLine; of the parallel lists of context record
    /// kinds and lines of the file (either may be null) it keeps, for each of the kinds 5, 6, 15 and 16, the line
    /// of the last such record before firstLine.
    KxNivPart(std::int64_t firstLine, std::int64_t lastLine, const std::vector<int>* kinds,
              const std::vector<std::int64_t>* lines);

    // ---- State and range ----------------------------------------------------------------------------------------

    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }
    /// Deletes all sights and targets; state 0.
    void ClearData();
    std::int64_t GetFirstLine() const { return m_firstLine; }
    std::int64_t GetLastLine() const { return m_lastLine; }
    /// The lines of the context records before the section, in file order.
    const std::vector<std::int64_t>& GetContextLines() const { return m_contextLines; }
    /// Same instrument text and the same number of sights, each pair equal by IsSameSight.
    bool IsEqual(const KxNivPart& part, double heightTolerance) const;
    /// Kinds equal; names equal unless kind 28; point codes, staff numbers and twoScale equal; readings within 0.1
    /// of the height tolerance (m; the core tolerance 4 of the precision level); distance within 0.1 m (kind 28: 0.001
    /// m and the same axis); temperatures and pressures both unknown or both known and within 0.5.
    static bool IsSameSight(const NIVSIGHT& a, const NIVSIGHT& b, double heightTolerance);

    // ---- Sights ---------------------------------------------------------------------------------------------------

    std::int64_t GetSightCount() const { return m_sights.size(); }
    /// The sight at n; throws std::invalid_argument outside 0..count-1. The pointer lasts until sights are
    /// inserted or removed.
    NIVSIGHT* GetSightPtr(std::int64_t n);
    const NIVSIGHT* GetSightPtr(std::int64_t n) const;
    /// Copies the sight at n; throws std::invalid_argument outside 0..count-1.
    void GetSight(std::int64_t n, NIVSIGHT& sight) const;
    const QList<NIVSIGHT>& GetSights() const { return m_sights; }
    /// Inserts a copy at n (0..count; the count appends) with the name and axis normalised to 16 characters;
    /// throws std::invalid_argument for another n.
    bool InsertSight(std::int64_t n, NIVSIGHT sight);
    /// Appends a copy (InsertSight at the count).
    void AddSight(NIVSIGHT sight) { InsertSight(GetSightCount(), std::move(sight)); }
    /// Room for `count` sights in all.
    void ReserveSights(std::int64_t count) { m_sights.reserve(qsizetype(count)); }
    /// Removes the sight at n; throws std::invalid_argument outside 0..count-1.
    void RemoveSight(std::int64_t n);
    static void CopySight(NIVSIGHT& destination, const NIVSIGHT& source) { destination = source; }
    /// The list name of sight n: its 16-character name; for a change point "WP" (string 22409) and the number
    /// changePointBase + the fore sights up to and including it, right-aligned in 16 characters ("    ...WP 05").
    QString GetDisplayName(std::int64_t n) const;
    /// The display names of the first and the last sight without leading and trailing blanks; empty without
    /// sights.
    QString GetFirstName() const;
    QString GetLastName() const;
    /// Distance sums of the back plus fore, back, fore sights (20 m rule).
    double GetDistanceSum() const;
    double GetBackDistanceSum() const;
    double GetForeDistanceSum() const;
    /// The reduced back readings minus the reduced fore readings; the two sums go to backSum and foreSum when
    /// given. Side shots and profile points do not count.
    double GetHeightDifference(double* backSum = nullptr, double* foreSum = nullptr) const;
    /// The sight's reading reduced with the staff of its number (KxStaves::ReduceReading; without a staff table
    /// the reading itself, or the mean of both scales of a two-scale reading); the reduction goes to `result`
    /// when given.
    double ReducedReading(const NIVSIGHT& sight, STAFFREDUCTION* result = nullptr) const;

    // ---- Texts, staves, counts ----------------------------------------------------------------------------------

    const QString& GetInstrument() const { return m_instrument; }
    /// Appends the characters of the text, leaving out blanks and "0" until the first other character.
    void AppendInstrument(const QString& text);
    /// Replaces the instrument text by the rule of AppendInstrument.
    void SetInstrument(const QString& text);
    const QString& GetFileName() const { return m_fileName; }
    void SetFileName(const QString& fileName) { m_fileName = fileName; }
    /// Leapfrogging staves: each fore sight switches the current staff (starting as staff1) to the other one of the
    /// pair; every sight without a staff number takes the current staff.
    void AssignStaves(int staff1, int staff2);
    bool HasTwoScaleSights() const;
    /// Any kind 27 or 28 sight.
    bool HasSideSights() const;
    std::int64_t GetProfileSightCount() const;
    /// The fore sights minus one.
    std::int64_t GetChangePointCount() const;
    /// The largest number of attribute fields used by the sights' point codes.
    int GetMaxUsedAttribs() const;
    std::int64_t GetChangePointBase() const { return m_changePointBase; }
    void SetChangePointBase(std::int64_t base) { m_changePointBase = base; }
    /// Links the staff table and the list of used staff numbers (not owned; either may be null).
    void SetStaves(KxStaves* staves, KxIntArray* usedStaves);
    KxStaves* GetStaves() const { return m_staves; }
    KxIntArray* GetUsedStaves() const { return m_usedStaves; }
    /// Copies the limits in and marks them set.
    void SetParameters(const NIVPARAMS& params);
    const NIVPARAMS& GetParameters() const { return m_params; }
    bool HasParameters() const { return m_paramsSet; }
    /// The writer of the messages (not owned; null: none), handed over by the line's data.
    void SetReports(KxReports* reports) { m_reports = reports; }
    KxReports* GetReports() const { return m_reports; }
    /// The records of the levelling file kept by the line's reading (not owned; null: Load reads the file).
    void SetRecordIndex(const KxNivRecordIndex* index) { m_records = index; }
    const KxNivRecordIndex* GetRecordIndex() const { return m_records; }
    /// The object types and the settings of the running program (none by default), handed on by the line.
    void SetServices(const KxNivServices& services) { m_services = services; }
    const KxNivServices& GetServices() const { return m_services; }
    /// Sets the flag that the header "Niv.StartEvaluation" has been written in this run; the previous value.
    bool SetStartListed(bool listed);
    bool IsStartListed() const { return m_startListed; }

    // ---- Heights ----------------------------------------------------------------------------------------------

    /// end 1: the start height and its level; otherwise the end height and its level. The level is the result.
    int GetKnownHeight(double& height, int end) const;
    double GetStartHeight() const { return m_startHeight; }
    int GetStartLevel() const { return m_startLevel; }
    double GetEndHeight() const { return m_endHeight; }
    int GetEndLevel() const { return m_endLevel; }
    /// The misclosure correction accumulated at the start of the section.
    double GetShift() const { return m_shift; }
    bool IsFirstOfLine() const { return m_firstOfLine; }
    void SetFirstOfLine(bool first) { m_firstOfLine = first; }
    /// Stores the start and end heights with their levels, the shift and firstOfLine; with a list and both levels
    /// above 0 adds the section's named points with heights to it (KxNivHeights*.cpp).
    int SetHeights(double startHeight, int startLevel, double endHeight, int endLevel, double shift, bool firstOfLine,
                   KxPointArray* list);

    // ---- Targets ------------------------------------------------------------------------------------------------

    /// Copies target n; throws std::invalid_argument outside the targets.
    void GetTarget(std::int64_t n, KxObsTarget& target) const;
    /// Target n; throws std::invalid_argument outside the targets. The pointer lasts until targets are inserted
    /// or removed.
    KxObsTarget* GetTargetPtr(std::int64_t n);
    /// The index of the first target of that name (compared as 16-character fields); none: with `create` a new
    /// reset target of the name is appended and its index returned, else -1.
    std::int64_t FindTarget(const QString& name, bool create);
    /// Inserts a copy at n (0..count); throws std::invalid_argument for another n.
    bool InsertTarget(std::int64_t n, const KxObsTarget& target);
    /// Throws std::invalid_argument outside the targets.
    void RemoveTarget(std::int64_t n);
    /// Removes every target named as the display name of the first sight.
    void RemoveStationTargets();
    /// Every target reset: point index -1, flags 0, values 0.
    void ResetTargets();

    // ---- Reading (KxNivPart.cpp) --------------------------------------------------------------------------------

    /// Reads the section's sights (the context records first, then firstLine to lastLine) from the record index
    /// when it has one, else from the open levelling file; checkStaves is passed on to the two-scale flag. Progress
    /// from progStart over progRange percent through `dialog` (null: none); 0 when the user cancelled there (the sights
    /// read so far stay, the state does not change), else 1 and state 1.
    int Load(KxNivFile& file, KxFeedback* dialog, double progStart, double progRange, int checkStaves,
             KxNivContextMemo* memo = nullptr);
    /// The two-scale flag of a sight record's 7-character staff field: "2" first gives 1; otherwise, when the
    /// record holds a second reading, the staff number (characters 4-7) gives 1 when its staff has two scales
    /// (with checkStaves an undefined number runs the staves dialog first). A single reading is never two-scale.
    int GetTwoScaleFlag(const QString& staffField, bool hasSecondReading, int checkStaves) const;
    /// The staff number of a sight record's staff field (characters 4-7; KxNivFile::StaffNumberOf), read
    /// directly when it holds digits and blanks only.
    static int StaffNumberOf(const QString& staffField);

    // ---- Evaluation and targets (KxNivEvaluate*.cpp) ------------------------------------------------------------

    /// Checks, reports and (importDiffs) builds the targets with the misclosure correction per metre; 1, or 0
    /// when target building was cancelled.
    int Evaluate(double correction, int importDiffs, int reportType, KxFeedback* dialog, double progStart,
                 double progRange);
    /// The correction per metre that closes a loop section, or 0.
    double GetLoopCorrection() const;
    /// 1, or 0 when cancelled.
    int BuildTargets(KxFeedback* dialog, double progStart, double progRange);
    void CheckDistances(double maxSetup, double maxSum);
    void CheckStationTest();
    void CheckSetupCount();
    /// The run header "Niv.StartEvaluation" with the title labels (numbers 11-16, 21-26, 31-36 to "label|entry").
    int ListStartEvaluation(const QMap<int, QString>* labels);

    // ---- Profile levelling (KxNivProfile*.cpp) ------------------------------------------------------------------

    int EvaluateProfile(double* startHeight, int startLevel, double* endHeight, int endLevel, double tolerance,
                        const QStringList& tableNames, const QList<double>& tableHeights, KxFeedback* dialog,
                        double progStart, double progRange);
    int NameProfileSight(const QString& axis, double station, double offset, const QString& name);
    int GetProfileSightInfo(const QString& name, QString* info) const;

    // ---- Writing and lists (KxNivSave*.cpp, KxNivFieldbookList.cpp)
    // -----------------------------------------------------

    /// The number of sights written; 0 for a section without sights; -1 when the writer refused a value or the
    /// user cancelled.
    std::int64_t Save(KxNivFile& file, int dateFormat, int timeFormat, KxFeedback* dialog, double progStart,
                      double progRange);
    int ListFieldbook(int twoScale);

private:
    std::int64_t m_firstLine = 1;
    std::int64_t m_lastLine = 1;
    int m_state = kNotLoaded;
    QString m_instrument;
    QList<NIVSIGHT> m_sights;
    std::vector<std::int64_t> m_contextLines;
    bool m_startListed = false;
    QString m_fileName;
    KxIntArray* m_usedStaves = nullptr;
    std::int64_t m_changePointBase = 0;
    double m_startHeight = 0;
    int m_startLevel = kUnknown;
    double m_endHeight = 0;
    int m_endLevel = kUnknown;
    double m_shift = 0;
    bool m_firstOfLine = true;
    KxStaves* m_staves = nullptr;
    NIVPARAMS m_params;
    bool m_paramsSet = false;
    KxReports* m_reports = nullptr;
    const KxNivRecordIndex* m_records = nullptr;
    KxNivServices m_services;
};
