#pragma once
// KxProfVolume: the position set of one volume task - the quantity positions (KxPosition) with the horizon entries
// they refer to by index, the axis of the task and the position file "*.H".
//
// Position file (one record a line, CR LF, numbers "%.3f"): first one horizon line per entry,
// "H|" + entry name + "|" + project name + "|" + HZ code text ("HZ03"; nothing for code 0), then one section per
// position: "[name]", one POSITION line per interval, a BORDER line with the user limits when there are limits,
// and a STYLE line (KxPosition::WritePosition). Reading also takes the earlier forms: horizon lines in columns
// (1 "H", 2-17 entry name, 18-41 project name, from 50 the code text) and positions in column or bar form.
//
// The file dialogs and the question which entry a horizon line names when its own does not resolve belong to the
// task's pages: they hand the chosen path and an attach function to SavePositions and LoadPositions. Questions go
// through the feedback (module "ProfVol"). UI thread only.

#include "profile_plans/KxPosition.h"
#include "profile_plans/KxVolHorizon.h"

#include <QString>
#include <QStringList>

#include <array>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxAxis;
class KxFeedback;
class KxObjectTypes;
class KxProfiles;
class KxProfilesFacade;
class KxReports;

class KxProfVolume
{
public:
    /// "Die Datei %s enthält keine Position (Zeile, die mit 'P' beginnt)."
    static constexpr unsigned kNoPositionText = 17724;
    /// "Beim Laden der Datei %s wurden Warnungen ausgegeben.|&Weiter|&Zeigen"
    static constexpr unsigned kWarningsText = 17749;
    /// "Positionen für die Mengenermittlung wurden neu eingegeben oder geändert. Möchten Sie sie speichern?..."
    static constexpr unsigned kQuerySaveText = 17722;
    /// "Eine Position mit dem Namen %s ist bereits gespeichert, ... überschreiben?| &Ja | &Nein "
    static constexpr unsigned kReplaceText = 17723;
    /// "Die Positionen konnten nicht in die Datei %s gespeichert werden."
    static constexpr unsigned kNotSavedText = 17769;
    /// "Es wurden weniger als 2 Horizonte gefunden. ..."
    static constexpr unsigned kTooFewHorizonsText = 17741;
    /// "Ergebnisse in Station %.3f"
    static constexpr unsigned kStationResultsText = 17725;
    /// "Die Ergebnisse der Berechnung konnten nicht zwischengespeichert werden. ..." (a text of our own)
    static constexpr unsigned kNoResultFileText = 17768;

    /// How a run of all selected positions goes (CalculateAll): the title of the list, the alignment of the
    /// curvature correction (null: none), zero profiles, the station kind (0 nominal, 1 mean point station), the
    /// three list kinds (short, with intersections, all points; each pass runs when its kind is 1), the list by
    /// stations, data type 068 records, the reports (null: nothing is listed), and the progress: a text and a
    /// percentage from start over span (each false cancels).
    struct RunOptions
    {
        QString title;
        const KxAxis* axis = nullptr;
        bool zeroProfiles = false;
        int stationKind = 0;
        std::array<int, 3> listKinds{1, 0, 0};
        bool byStations = false;
        bool store068 = false;
        KxReports* reports = nullptr;
        std::function<bool(const QString&)> progressText;
        std::function<bool(double)> progress;
        double start = 0.0;
        double span = 100.0;
    };
    /// The computed stations of every position (same index as the positions).
    using RunStations = std::vector<std::vector<KxPosition::CalcStation>>;

    /// A horizon line (or a data type 068 horizon number) that named no entry: its name and line number. The function answers the entry that takes
    /// the name, -1 to leave it, or -2 to ask no further.
    using AttachFunction = std::function<int(const QString& name, std::int64_t line)>;
    /// The projects by name: the profiles of the open project of that name, null when there is none.
    using ProjectFinder = std::function<KxProfiles*(const QString& name)>;

    /// Questions go to the feedback; `errors` (not owned; null: none) shows its error window when the user asks for
    /// it after warnings, and is handed to every position made.
    KxProfVolume(KxFeedback& feedback, KxReports* errors) : m_feedback(feedback), m_errors(errors) {}
    ~KxProfVolume();
    KxProfVolume(const KxProfVolume&) = delete;
    KxProfVolume& operator=(const KxProfVolume&) = delete;

    // ---- Horizon entries ---------------------------------------------------------------------------------------
    /// The entries; their collector fills them, and their order stays while positions exist.
    KxVolHorizons& GetHorizons() { return m_horizons; }
    const KxVolHorizons& GetHorizons() const { return m_horizons; }
    /// The first entry of exactly the name / of the HZ code, -1 when none.
    int FindHorizon(const QString& name) const;
    int FindHorizonByCode(int code) const;

    // ---- Positions ---------------------------------------------------------------------------------------------
    std::int64_t GetPositionCount() const { return static_cast<std::int64_t>(m_positions.size()); }
    KxPosition* GetPosition(std::int64_t index) const { return m_positions[static_cast<std::size_t>(index)].get(); }
    /// Appends the position unless an equal one is there, or one of its name that the user keeps; the position
    /// comes back when it was not taken.
    std::unique_ptr<KxPosition> AddPosition(std::unique_ptr<KxPosition> position);
    void RenamePosition(std::int64_t index, const QString& name);
    /// Frees the position of the index; a negative index frees all.
    void RemovePosition(std::int64_t index);
    std::int64_t GetSelectedCount() const;
    bool IsModified() const { return m_modified; }
    void SetModified(bool value) { m_modified = value; }
    const QString& GetFileName() const { return m_fileName; }
    void SetFileName(const QString& path) { m_fileName = path; }
    const QString& GetAxisName() const { return m_axisName; }
    void SetAxis(const QString& name, const QString& description);

    // ---- Horizons and the run ----------------------------------------------------------------------------------
    /// The entries from the collections (one per open project, in project order) when there are none yet: one
    /// entry per collection for its points without HZ code (named by its project's alias), one per HZ code of the
    /// first collection that has it (named by its object type among `types`; null: by its code); 1 with at least
    /// two entries, else 0 after 17741 with the entries emptied.
    int CollectHorizons(const std::vector<KxProfilesFacade*>& collections, KxObjectTypes* types);
    /// 1 when no HZ code that the selected positions use stands at one of the stations in cross sections of two
    /// open projects (each conflict in the error file, 17306), else 0.
    int CheckHorizonCodes(const std::vector<double>& stations, const QString& axisName, KxReports* reports) const;
    /// Computes every selected position in every chosen list pass and lists the run's head, the station check and
    /// the list by stations; 1 when every pass completed, 0 when one failed or was cancelled.
    int CalculateAll(const RunStations& stations, const RunOptions& options);
    /// The list by stations from the result lines of a pass ("%d|%.3f|..." per computed station); 1 done or
    /// nothing to list, 0 when a template is missing or the progress cancelled.
    int ListByStations(const QStringList& lines, const RunOptions& options) const;

    /// Imports the positions of a data type 068 file into the profiles' alignment: horizon numbers that no entry
    /// has are asked once each (attach: the entry, -1 leave it, -2 ask no further), then every group of records of
    /// one position number becomes a position (AddPosition); 0 when the file cannot be read, else 1.
    int ImportDataType68(const QString& path, KxProfiles* profiles, const AttachFunction& attach);

    // ---- Position file -----------------------------------------------------------------------------------------
    /// Writes the horizon lines and every position's section to the path (the old file stays when a write fails);
    /// 1 saved (the set is no longer modified), 0 not (told, the set stays modified).
    int SavePositions(const QString& path);
    /// Reads the position file: horizon lines name the entries, sections become positions of the profiles'
    /// alignment (axisMin, axisMax: its station range for the earlier forms), each built through make and added
    /// with AddPosition; 1 loaded, 0 not (told).
    int LoadPositions(const QString& path, KxProfiles* profiles, double axisMin, double axisMax,
                      const ProjectFinder& projects, const AttachFunction& attach);
    /// Asks to save changed positions: 1 the caller may go on, 0 it must stop.
    int QuerySave();

private:
    struct HorizonLine
    {
        QString name;
        QString project;
        QString code;
    };
    static HorizonLine ReadHorizonLine(const QString& line);
    int SelectEntry(const HorizonLine& horizon, const ProjectFinder& projects) const;
    std::unique_ptr<KxPosition> NewPosition(KxProfiles* profiles) const;
    bool TakePosition(std::unique_ptr<KxPosition> position, int& warnings);
    bool WriteFile(const QString& path) const;
    /// The station check of the run: 0 (nominal stations) unless a position's points lie off their stations.
    int CheckStations(const RunStations& stations, const RunOptions& options) const;
    /// One list pass over the selected positions; false when it failed.
    bool RunPass(int pass, const RunStations& stations, const RunOptions& options, int stationKind);

    KxFeedback& m_feedback;
    KxReports* m_errors;
    KxVolHorizons m_horizons;
    std::vector<std::unique_ptr<KxPosition>> m_positions;
    bool m_modified = false;
    QString m_fileName;
    QString m_axisName;
    QString m_axisDescription;
};
