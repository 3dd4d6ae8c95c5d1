#pragma once
// KxNivData: the levelling data of a project read from one native levelling file for one command (import,
// fieldbook edit, fieldbook list, export): its lines (KxNivLine), each owning its sections (KxNivPart), the staff
// table and the list of used staff numbers, the header texts of the file and the index of its records. Lives on
// the stack of its command.
//
// Reading goes in two steps: Preload scans the file once and forms the lines and sections (their record ranges,
// the context records before each section, the used staves) and keeps the records in the index; LoadParts then
// builds the sights of the marked lines from the index, so that no sight is found by reading the file again.
// Read (Preload and LoadParts) gives the lines with the plain targets of every section, as the observation
// store's levelling load takes them.
//
// Messages go to the error file of the reports the caller hands over (SetReports; module "NivData", level 2; none:
// not written); questions and message boxes to the feedback given at construction (none: KxFeedback::Silent()).
// Every line the data takes (read or set) writes into the same reports and uses the same services (KxNivServices).
//
// Where the members are defined: the model and the reading in KxNivData.cpp, KxNivPreload.cpp and KxNivSectionLoad.cpp;
// the evaluation (Evaluate) in KxNivEvaluate*.cpp; the heights (ComputeHeights, GetKnownHeight, ListElevations) in
// KxNivHeights*.cpp; profile levelling (GetProfileSightCount, NameProfileSights, ImportProfiles) in KxNivProfile*.cpp;
// writing (SaveAs) in KxNivSave*.cpp. The command entries that run dialogs live in niv/ui.

#include "niv/KxNivLine.h"
#include "niv/KxNivParams.h"

#include <QMap>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxFeedback;
class KxIntArray;
class KxNivRecordIndex;
class KxPointArray;
class KxProject;
class KxReports;
class KxStaves;

class KxNivData
{
public:
    /// Mode flags of Preload.
    enum PreloadMode : int
    {
        kLongLines = 1,        ///< form lines as long as possible
        kEndAtKnownHeight = 2, ///< end a line at a point with a height in the project
    };

    /// `project` may be null (no file name fallback, no project heights); questions go nowhere. Messages go to
    /// `reports` (not owned; null: none).
    KxNivData(KxProject* project, KxReports* reports);
    /// Questions and message boxes go to `feedback`.
    KxNivData(KxProject* project, KxFeedback& feedback, KxReports* reports);
    /// Every line uses `services` (SetServices).
    KxNivData(KxProject* project, KxFeedback& feedback, KxReports* reports, const KxNivServices& services);
    ~KxNivData();
    KxNivData(const KxNivData&) = delete;
    KxNivData& operator=(const KxNivData&) = delete;

    // ---- Reading (KxNivData.cpp, KxNivPreload.cpp) ---------------------------------------------------------------

    /// Asks for the levelling data through `feedback` (KxNivSelectDecision) and reads the chosen file (Read);
    /// false when the choice was cancelled or the file could not be read.
    bool Select(KxFeedback& feedback);
    /// Reads the native levelling file anew: Preload with mode 0, LoadParts, and the plain targets of every section
    /// (station the first point, a target per named fore sight and side shot with the levelled distance, the
    /// height difference and minus the set-ups); false when it cannot be opened. A file without a line is read (no
    /// lines, message 22400 or 22402 told). A damaged record is not taken: it goes to the error file and is
    /// counted; then the caller's summary sends the user to the error file, and the message boxes of an empty file
    /// are left out.
    bool Read(const QString& path, KxFeedback& feedback);
    /// The damaged records that the last Preload did not take.
    std::int64_t GetDamagedRecordCount() const { return m_damagedRecords; }
    /// Scans the file once and forms its lines (mode: PreloadMode flags); the out flags (may be null): any profile
    /// point, only back and fore sights, any date record. True when at least one line was formed; a file that
    /// cannot be opened gives false without a message, one without named sights message box 22400, one with named
    /// sights but no line 22402.
    bool Preload(const QString& fileName, int mode, bool* hasProfile, bool* backForeOnly, bool* hasTime);
    /// Loads the sections of every marked line whose first section is not loaded (progress from progStart over
    /// progRange percent through `dialog`, may be null; the limits go to every line when given); true when
    /// everything is loaded.
    bool LoadParts(KxFeedback* dialog, double progStart, double progRange, const NIVPARAMS* params);
    /// Asks for the levelling file (KxNivSelectDecision through the feedback) and preloads it with mode 0 (the
    /// out flags as Preload); the modified flag is cleared and the file name recorded in the project.
    bool Open(bool* hasProfile, bool* backForeOnly, bool* hasTime);
    /// False when used staff numbers are undefined and the user refuses the standard staff (question 22401);
    /// with Yes staff 0 joins the used staves.
    bool CheckStaves();

    /// The conversion of the levelling file to heights: Open, then the conversion's decision; false unless it was
    /// confirmed; keeps its compare option and sets *identicalFlag when repeated identical measurements are to be
    /// kept (KxNivZtoHeights.cpp).
    bool RunZtoHeights(bool* identicalFlag);

    // ---- Lines ----------------------------------------------------------------------------------------------------

    std::int64_t GetLineCount() const { return std::int64_t(m_lines.size()); }
    /// The line at n, null past the end.
    KxNivLine* GetLine(std::int64_t n) const;
    /// The name of line n; throws std::invalid_argument outside the lines.
    QString GetLineName(std::int64_t n) const;
    /// n below 0 appends; otherwise a line replaces line n and null removes it (n must be a line: else
    /// std::invalid_argument). The former line goes back to the caller. Sets modified and drops the sort index; the
    /// line taken writes into the data's reports and uses its services.
    std::unique_ptr<KxNivLine> SetLine(std::int64_t n, std::unique_ptr<KxNivLine> line);
    void DeleteLines();
    void MarkLines(bool marked);
    /// Orders the lines by name (KxPointArray::CompareName) in the sort index; only for two or more lines.
    void SortLines();
    /// The line at sorted position i; i itself without a sort index.
    std::int64_t GetSortedIndex(std::int64_t i) const;

    // ---- File, texts, staves ------------------------------------------------------------------------------------

    /// The levelling file read; without one the project's full name with the extension "Z" (its plain name when it
    /// has no full name), which then becomes the stored name.
    QString GetFileName() const;
    void SetFileName(const QString& fileName) { m_fileName = fileName; }
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    /// The point-code conversion of the file (KxNivFile's method), handed back whenever the file is opened again.
    int GetPkuFlag() const { return m_pkuFlag; }
    const QString& GetPkuFile() const { return m_pkuFile; }
    void SetPkuMethod(int flag, const QString& file);
    /// The staff table, made (and loaded) on first use.
    KxStaves* GetStaves();
    /// Puts a staff table in place of the own one (tests, a dialog that has one).
    void SetStaves(std::unique_ptr<KxStaves> staves);
    /// The used staff numbers (unique), made on first use.
    KxIntArray* GetUsedStaves();
    /// The header texts of the file (kind 4): without leading blanks, at most 16 and 7 characters.
    const QString& GetProject() const { return m_projectText; }
    void SetProject(const QString& text);
    const QString& GetCrew() const { return m_crew; }
    void SetCrew(const QString& text);
    /// Whether the forward and backward runs are to be compared after the load.
    bool GetCheckOption() const { return m_checkOption; }
    void SetCheckOption(bool check) { m_checkOption = check; }
    /// 1 while the fieldbook report sheet runs (a line then never ends at a known height).
    bool GetListingMode() const { return m_listingMode; }
    void SetListingMode(bool listing) { m_listingMode = listing; }
    /// The writer of the messages (not owned; null: none), handed to every line.
    void SetReports(KxReports* reports);
    KxReports* GetReports() const { return m_reports; }
    /// The object types and the settings that every line is handed (none unless given).
    void SetServices(const KxNivServices& services);
    const KxNivServices& GetServices() const { return m_services; }
    KxFeedback& GetFeedback() const { return *m_feedback; }
    KxProject* GetProjectData() const { return m_project; }
    /// The records of the file read by the last Preload; null before.
    const KxNivRecordIndex* GetRecordIndex() const { return m_records.get(); }

    // ---- Evaluation and heights (KxNivEvaluate*.cpp, KxNivHeights*.cpp) -----------------------------------------

    /// importDiffs: build targets; heightsMode 0 none, 1 compute, 2 compute and store in the project; warnings:
    /// out count; sorted: lines in name order; labels: the title labels ("label|entry" by number 11-16, 21-26,
    /// 31-36) or null. 1 when done; 0 when loading failed or the user cancelled.
    int Evaluate(const NIVPARAMS& params, int reportType, int importDiffs, int heightsMode, int importProfiles,
                 double axisDist, std::int64_t* warnings, bool sorted, const QMap<int, QString>* labels,
                 KxFeedback* dialog);
    /// The computed point list (the caller's); null when there are no lines or the list cannot be made.
    std::unique_ptr<KxPointArray> ComputeHeights(bool store, KxFeedback* dialog, double progStart, double progRange);
    /// 2 and the project height; else 1 and the list's height; else 0.
    int GetKnownHeight(const QString& name, const KxPointArray* list, double* height) const;
    void ListElevations(const KxPointArray& list, std::int64_t count);

    // ---- Profile levelling (KxNivProfile*.cpp) --------------------------------------------------------------------

    std::int64_t GetProfileSightCount() const;
    int NameProfileSights(KxFeedback* dialog, double progStart, double progRange);
    bool ImportProfiles(double axisDist, bool startListed, KxFeedback* dialog, double progStart, double progRange);

    // ---- Writing (KxNivSave*.cpp) ---------------------------------------------------------------------------------

    /// 1 when done (also when nothing was written); 0 when loading or opening failed or a line failed; afterwards
    /// fileName is the data's file name and modified is cleared.
    int SaveAs(const QString& fileName, int openMode, int dateFormat, int timeFormat, KxFeedback* dialog,
               double progStart, double progRange);

private:
    friend class KxNivPreload;

    /// Links the line to the staves, the reports, the services, the record index and the file name of the data.
    void LinkLine(KxNivLine& line);
    /// Preload's pass: -1 the file could not be opened, 0 no line was formed (message box told, unless
    /// `quietAfterDamage` and the file had damaged records), 1 lines.
    int PreloadFile(const QString& fileName, int mode, bool quietAfterDamage, bool& hasProfile, bool& backForeOnly,
                    bool& hasTime);

    KxProject* m_project;
    KxFeedback* m_feedback;
    mutable QString m_fileName;
    bool m_modified = false;
    int m_pkuFlag = 0;
    QString m_pkuFile;
    std::vector<std::unique_ptr<KxNivLine>> m_lines;
    std::unique_ptr<std::vector<std::int64_t>> m_sortIndex;
    std::unique_ptr<KxStaves> m_staves;
    std::unique_ptr<KxIntArray> m_usedStaves;
    std::unique_ptr<KxNivRecordIndex> m_records;
    bool m_checkOption = false;
    bool m_listingMode = false;
    QString m_projectText;
    QString m_crew;
    KxReports* m_reports = nullptr;
    KxNivServices m_services;
    std::int64_t m_damagedRecords = 0;
};
