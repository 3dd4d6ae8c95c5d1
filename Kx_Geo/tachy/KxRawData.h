#pragma once
// KxRawData: the raw tachymeter data of one task - the native raw Z-file, its stations (KxRawStation), the
// instrument and prism tables with the numbers the file uses, and the refraction. Loading has two stages:
// Preload reads the file once and only cuts it into stations (name, object information, line range) and
// collects the instrument and prism numbers; PostLoad lets every chosen station read its readings. The object
// owns its stations, tables and refraction; the stations borrow them. UI thread only.

#include "tachy/KxRawFileStamp.h"
#include "tachy/KxRawReading.h"
#include "tachy/KxRawTolerances.h"
#include "tachy/KxRefraction.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class KxCoreServices;
class KxFeedback;
class KxInstruments;
class KxIntArray;
class KxPersistence;
class KxPrisms;
class KxProject;
class KxRawFile;
struct KxZFileChoice;
class KxRawStation;
class KxReports;

class KxRawData
{
public:
    /// Questions go through `feedback`, messages to `reports` (null: nowhere).
    KxRawData(KxFeedback& feedback, KxReports* reports);
    ~KxRawData();
    KxRawData(const KxRawData&) = delete;
    KxRawData& operator=(const KxRawData&) = delete;

    int64_t GetStationCount() const { return static_cast<int64_t>(m_stations.size()); }
    /// Null when i is beyond the last station.
    KxRawStation* GetStation(int64_t i) const;
    /// i < 0 appends p (null returned); else p replaces station i, or station i leaves the list when p is null.
    /// The previous station goes to the caller.
    std::unique_ptr<KxRawStation> SetStation(int64_t i, std::unique_ptr<KxRawStation> p);
    void SelectAll(int on);
    /// For every selected station, later selected ones of the same name hand it their line range and are
    /// deselected.
    void UniteStations();
    /// The index of the i-th station in name order (stable).
    int64_t GetSortedIndex(int64_t i);
    void RemoveAll();

    /// The project whose name stands in for a missing file name and which a Z-file import names when it has no
    /// name yet (not owned; null: none).
    void SetProject(KxProject* project) { m_project = project; }
    /// The Z-file; without one the project's name (its path, else its title) with the extension "Z", empty when
    /// neither is known.
    QString GetFileName() const;
    int GetModified() const { return m_modified; }
    void SetModified(int modified) { m_modified = modified; }
    const QString& GetJobName() const { return m_jobName; }
    const QString& GetJobText() const { return m_jobText; }
    /// The job of the file's first record: leading blanks removed, the name cut to 16, the text to 7 characters.
    void SetJobName(const QString& name) { m_jobName = JobField(name, 16); }
    void SetJobText(const QString& text) { m_jobText = JobField(text, 7); }

    KxInstruments* GetInstruments();
    KxIntArray* GetUsedInstruments();
    KxPrisms* GetPrisms();
    KxIntArray* GetUsedPrisms();
    /// The settings in which the refraction made on first use remembers its last table file (not owned; null:
    /// none, the default).
    void SetSettings(KxPersistence* settings) { m_settings = settings; }
    KxRefraction* GetRefraction();
    /// The tolerances its stations reduce and compare with: every station it makes or is handed takes them
    /// (default: the standard precision level's).
    void SetTolerances(const KxRawTolerances& tolerances) { m_tolerances = tolerances; }
    const KxRawTolerances& GetTolerances() const { return m_tolerances; }
    /// The project's refraction coefficient, the constant of the refraction made on first use (default 0.13).
    void SetProjectRefraction(double k) { m_projectRefraction = k; }
    /// The project that takes a constant the user sets on the refraction (KxRefraction::SetProjectLink).
    void SetRefractionLink(KxRefraction::ProjectLink link) { m_refractionLink = std::move(link); }
    /// Undefined instruments or prisms of the file are asked about; on "Ja" the standards are added to the used
    /// numbers. 1, 0 when the user cancels.
    int CheckInstruments();

    /// Takes the file chosen in the raw file dialog (a device file is converted into a Z-file first) and cuts
    /// it into stations as Preload does, telling about a file without usable data. On success it is the file of
    /// this object, not modified, and a project without a name takes the Z-file's path without its extension.
    /// 1, else 0.
    int ImportRawFile(const KxZFileChoice& choice, int mode, int* hasTime, int* hasSubtenseBar, int64_t* counts);
    /// The same on the choice the feedback is asked for (KxZFileChoiceDecision: the raw file dialog); 0 when
    /// nothing was chosen.
    int ImportRawFile(int mode, int* hasTime, int* hasSubtenseBar, int64_t* counts);
    /// Cuts the Z-file into stations. Mode 0 every observation, 1 only after a date record, 2 only zenith angles
    /// in face II (counted per instrument in `counts`, may be null). With `report` a file without usable data is
    /// told about. A damaged record is not taken and goes to the error file the first time this object reads the
    /// file as it is (a second pre-read of the unchanged file only counts it). 1 on success, 0 when the file
    /// cannot be opened or has nothing to use.
    int Preload(const QString& fileName, int mode, int* hasTime, int* hasSubtenseBar, int64_t* counts, int report);
    /// The damaged records that the last Preload did not take (each told in the error file).
    int64_t GetDamagedRecordCount() const { return m_damagedRecords; }
    /// Lets the selected stations in state 0 read their readings. `errorCount` (may be null) receives the warnings
    /// (level 2) that the loading of all these stations wrote. 1, 0 when the file cannot be opened or the progress
    /// was cancelled.
    int PostLoad(int fDate, int fTime, double start, double range, const KxRawParams* params, int subtenseBar,
                 int64_t* errorCount);

    /// Writes every station's readings as a new Z-file `fileName` (openMode 4 replaces it, 5 appends) with the
    /// job record first; the stations not loaded yet are loaded first. fDate and fTime: the date and time order
    /// of the records (KxRawStation::SaveReadings). The file is written beside the target and replaces it only
    /// when complete: on a write error or a cancel the old file stays as it was. 1, 0 on failure or cancel.
    int SaveFile(const QString& fileName, int openMode, int fDate, int fTime, double start, double range);

    /// Builds polylines between the targets of all readings from the line codes of their line information and
    /// writes them as a vertex file `fileName` (openMode 4 replaces it, 5 appends). method: 1 point to point,
    /// 2 line numbers, 3 line codes (the user's seven texts in `lineCodes`), 4 and 5 point codes (a "-" at
    /// either end connects forward with 4, backward with 5), 0 none. equalTypesOnly and breakAtTypeChange are
    /// the line builder's options. Progress while the readings are gathered; a stop there leaves the file
    /// untouched. A file without a line is told about. The services give the object types (their point-code
    /// table with the point-code method) and the file formats. 1, 0 when the file cannot be made or written
    /// (a replaced file then keeps its old content) or the user stopped.
    int MakeLines(int method, int equalTypesOnly, int breakAtTypeChange, const QString& fileName, int openMode,
                  const std::vector<QString>& lineCodes, KxCoreServices& core);

private:
    static QString JobField(const QString& text, int length);
    KxReports& Reports() const;
    /// Opens the Z-file for reading with the point-code method of the import; its damaged records are told only
    /// while this object has not told them of the file as it is now.
    int OpenForReading(KxRawFile& file, const QString& fileName);
    /// Closes a file that OpenForReading opened; the stamp of a file whose reading told a message is kept.
    void CloseAfterReading(KxRawFile& file);
    /// Writes the job record and the readings of the loaded stations; -1 on failure or cancel, else the lines.
    int64_t WriteStations(KxRawFile& file, int fDate, int fTime, double start, double range);

    KxFeedback& m_feedback;
    KxReports* m_reports;
    KxProject* m_project = nullptr;
    KxPersistence* m_settings = nullptr;
    KxRawTolerances m_tolerances = KxRawTolerances::Standard();
    QString m_fileName;
    int m_modified = 0;
    int m_pkuMethod = 0;
    QString m_pkuFile;
    std::vector<std::unique_ptr<KxRawStation>> m_stations;
    std::vector<int64_t> m_sortIndex;
    std::unique_ptr<KxInstruments> m_instruments;
    std::unique_ptr<KxIntArray> m_instrumentsUsed;
    std::unique_ptr<KxPrisms> m_prisms;
    std::unique_ptr<KxIntArray> m_prismsUsed;
    std::unique_ptr<KxRefraction> m_refraction;
    QString m_jobName;
    QString m_jobText;
    int64_t m_damagedRecords = 0;
    QString m_damageToldFile;
    std::optional<KxRawFileStamp> m_damageToldStamp;
    double m_projectRefraction = 0.13;
    KxRefraction::ProjectLink m_refractionLink;
};
