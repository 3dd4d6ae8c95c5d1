#pragma once
// KxCoorProjectFile: the project file of the project database: the ".KX" project file with the data files beside
// it (loading, the all-or-nothing save that writes every file under a temporary name and renames it into place
// only when all are complete, the project file last, and the rewrite of the parameters), the parameter lines, the
// project lock and the hand-over archive ".KXZ". A kind listed by the file whose part is not built here or that
// failed to load is protected: its file and its DATA= line are kept as they are.
// The lock of an open project is its project file held open for reading with exclusive sharing; a save asks before
// it writes over a read-only file.
// It works on the store's properties, parameters, view state and reference system and reads its points, back
// scenes, document and services; it uses the sub-models, presentation table, display, line table, line files and
// project undo, and is handed what it needs of the rest of the database, its overridable steps among them.

#include "coorbase/KxCoorPartsFwd.h"
#include "files/KxFile.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class KxCoorDocLink;
class KxCoorLineFiles;
class KxCoorSubModels;
class KxCoreServices;
class KxDatum;
class KxDrawSheet;
class KxFeedback;
class KxPointArray;
class KxProject;
class KxProjectFileOps;
class KxReports;
class KxZipProgress;

class KxCoorProjectFile
{
public:
    /// Number of data kinds (L, G, N, 7, 8, A, 6, O, X) and of item kinds of a project view.
    static constexpr int kDataKinds = 9;

    /// The members of the project's store the project file works on and reads.
    struct State
    {
        // Properties and parameters.
        QString& params;
        QString& alias;
        double& time;
        QString& username;
        double& airTemperature;
        double& concTemperature;
        int& precision;
        int& namedSave;
        std::unique_ptr<KxDatum>& datum;
        int& backSceneModified;
        // View state.
        std::vector<bool>& attrShow;
        int& attrForm;
        int& attrCloseGaps;
        int& zoomSet;
        std::array<double, 4>& zoom;
        QPoint& scroll;
        int& fixedOverview;
        /// The terrain model's view settings as read ("DTMLINEVIEW=..." and the three others), written back as they
        /// are and handed to the model when it is made.
        QStringList& dtmViewLines;
        // Read only.
        const std::unique_ptr<KxPointArray>& points;
        const std::vector<std::unique_ptr<KxDrawSheet>>& backScenes;
        const int& fromProVI;
        const int& notify;
        KxCoorDocLink* const& doc;
        KxCoreServices* const& app;
        KxReports* const& reports;
    };
    /// The parts of the database the project file uses.
    struct Parts
    {
        KxCoorSubModels& subModels;
        KxCoorObjTypes& objTypes;
        KxCoorDisplay& display;
        KxCoorLineTable& lineTable;
        KxCoorLineFiles& lineFiles;
        KxCoorProjectUndo& undo;
    };
    /// What the project file asks of the rest of the database: its overridable steps (the database's members of the
    /// same names) first.
    struct Calls
    {
        std::function<int(int, const QString&, KxFeedback&)> loadDataKind;
        std::function<int(int, const QString&, KxFeedback&)> saveDataKind;
        std::function<int(int)> hasDataOfKind;
        std::function<int(KxFile*, QString*)> saveViewParameters;
        std::function<int(KxFile&)> loadViewParameters;
        /// The view string "VIEW=" and applying one.
        std::function<QString()> viewParameters;
        std::function<void(const QString&)> setViewParameters;
        /// The project's name (KxProject::GetName) and alias (KxProject::SetNameAlias).
        std::function<QString(int)> name;
        std::function<void(const QString&)> setNameAlias;
        /// KxProject::ClearUndo, LockView and NeedUniquePointNames.
        std::function<int(KxFeedback&)> clearUndo;
        std::function<void(int)> lockView;
        std::function<int(KxFeedback&)> needUniquePointNames;
        /// KxCoorBase::UpdateParameters and WasModified.
        std::function<void(int)> updateParameters;
        std::function<int(QString&, unsigned*)> wasModified;
    };

    /// project: the database's face, handed to a reference system read from the file.
    KxCoorProjectFile(KxProject* project, State state, Parts parts, Calls calls);
    KxCoorProjectFile(const KxCoorProjectFile&) = delete;
    KxCoorProjectFile& operator=(const KxCoorProjectFile&) = delete;

    /// lock 0 releases the lock (the result of closing). lock 1 takes it on the path (empty: the document's
    /// path) with the extension "KX": 0 without a message when that file does not exist, 0 with the file's
    /// message when another process holds it.
    int LockCPFile(int lock, const QString& path, KxFeedback& feedback);
    /// 1 when the file is writable or the user lets the write protection go (string 11397, "Ja") and it could
    /// be removed; else 0.
    int ClearReadOnly(const QString& path, KxFeedback& feedback);
    /// The folder of the file the lock holds or last held; empty for a project never locked.
    QString GetCpFilePath() const;
    /// Packs the hand-over archive: `files` (data sets, project file, data files, in that order) followed by the
    /// raster images of the back scenes and their world files; files inside tempFolder keep their path relative
    /// to it. Writes the hand-over reports. 0 when packing failed (the old archive is then kept).
    int CreateArchive(const QString& archivePath, const QString& tempFolder, std::vector<QString> files,
                      const std::vector<std::unique_ptr<KxDrawSheet>>& backScenes, KxFeedback& feedback);
    /// Unpacks a project archive beside the archive. Without direct the load-from-archive dialog of the project
    /// file dialogs would do it: 0 here. With direct the project files get the archive's base name as that
    /// dialog gives it to them (KxArchiveUnpack::RenameProjectFiles; *changedNames = 1 when a name changed), then
    /// every file of the archive's base name is put in place of the file there, which goes to the trash first;
    /// other entries stay out. Entries that would land outside the folder are refused; nothing is replaced
    /// before the whole archive was extracted. The archive itself stays.
    static int UnzipArchive(const QString& archivePath, int direct, int* changedNames, KxFeedback& feedback);
    /// Loads the project of the project file into an empty database; the lock is taken first. report writes the
    /// report "Project.Open".
    int LoadDatabase(const QString& path, int report, KxFeedback& feedback);
    /// Saves the project (see the section "Project file") with the feedback that asks its questions and shows its
    /// progress. 1 when every file is in place; 0 leaves the files on disk as they were. With archive the project
    /// is packed into the hand-over archive of the path's base name (extension "KXZ").
    int SaveDatabase(const QString& path, const QString& headerName, int notify, int archive, KxFeedback& feedback);
    /// Rewrites the parameters of the project file, keeping every other line and its encoding; 1 when rewritten.
    int SaveAttributes(const QString& path, KxFeedback& feedback);
    /// The full path of the project file last loaded or saved.
    QString GetProjectPath() const { return m_strProjectPath; }
    /// 1 when the kind (0 to 8) is protected: listed by the project file but not loaded.
    int IsProtectedKind(int kind) const { return m_bProtected[static_cast<std::size_t>(kind)]; }
    /// Test hook: the file operations of saves (null: the system's).
    void SetFileOps(KxProjectFileOps* ops) { m_pFileOps = ops; }
    /// The progress of the zip packing of a save for hand-over (null: none); answering 0 stops the packing,
    /// which then leaves an old archive as it was.
    void SetArchiveProgress(KxZipProgress* progress) { m_pArchiveProgress = progress; }
    /// Closes the project file, which releases the lock.
    void CloseFile() { m_File.Close(); }
    /// Writes the project parameters as lines into the file (when given) and appends them without separators
    /// to the text (when given, emptied first); 0 when writing a line fails.
    int SaveViewParameters(KxFile* file, QString* text);
    /// Reads the project parameters of the open file from its first line; 1.
    int LoadViewParameters(KxFile& file);
    /// The data file of a kind (0 to 8): 1 loaded, 0 failed, -1 no loader here (the kind stays protected).
    int LoadDataKind(int kind, const QString& path, KxFeedback& feedback);
    /// Writes the kind's data to the path: 1 written, 0 failed, -1 no writer here.
    int SaveDataKind(int kind, const QString& path, KxFeedback& feedback);
    /// Whether the kind has data to save: 1, 0, or -1 when its part is not built here.
    int HasDataOfKind(int kind);
    /// Writes the bytes to a new file through the save's file operations, flushed to the device; the writers of
    /// the kinds may use it so that a failure of any of its steps fails the save.
    bool WriteFileBytes(const QString& path, const QByteArray& bytes);

private:
    KxProject* m_project;
    State m_state;
    Parts m_parts;
    Calls m_calls;
    /// One flag per data kind L, G, N, 7, 8, A, 6, O, X: the project file lists a file of the kind.
    std::array<int, kDataKinds> m_bHasData{};
    /// The project file, held open as the lock of an open project.
    KxFile m_File{1};
    int m_bSaving = 0;

    /// One file of a save: written under `temp`, renamed over `target`.
    struct SaveFile
    {
        QString temp;
        QString target;
    };
    KxProjectFileOps& FileOps() const;
    /// Reads the lines of the locked project file into the data kinds; false when nothing could be read.
    bool ReadProjectLines(const QString& path, QString* datum, QString* geoid, KxFeedback& feedback);
    void DropMissingKinds(KxFeedback& feedback);
    void ApplyDatum(const QString& datum, const QString& geoid, const QString& path, KxFeedback& feedback);
    /// Loads the flagged kinds in order; false when cancelled. Failed kinds into `failed`.
    bool LoadKinds(QStringList& failed, KxFeedback& feedback);
    /// The checks before a save writes anything (read-only files, files of other projects); false to stop.
    bool AcceptTargets(const QString& path, const std::array<int, kDataKinds>& has, int notify, KxFeedback& feedback);
    /// Writes the data files and the project file to temporary files; false (temps removed) on failure or
    /// cancel. The kinds saved into `saved`.
    bool WriteSaveFiles(const QString& path, const QString& headerName, const std::array<int, kDataKinds>& has,
                        std::vector<SaveFile>& files, std::array<int, kDataKinds>& saved, KxFeedback& feedback);
    /// Renames the temporary files over their targets in order, rolling back the renames done when one fails.
    bool CommitSaveFiles(std::vector<SaveFile>& files);
    void RemoveTemps(const std::vector<SaveFile>& files);
    /// The header lines and DATA= lines of the project file.
    QStringList ProjectHeader(const QString& path, const QString& headerName,
                              const std::array<int, kDataKinds>& saved) const;
    /// The parameter lines in file order.
    QStringList ProjectParameterLines();
    /// The text encoded as the file's encoding (0 ANSI, 1 UTF-8, 2/3 UTF-16 LE/BE, 4 DOS), with the byte-order
    /// mark of UTF encodings.
    static QByteArray EncodeProjectText(const QString& text, int encoding);
    /// Applies one parameter line; false when its key is not a parameter key (the line is then not kept).
    bool ApplyParameterLine(const QString& line);
    void ApplyAttributes(const QString& value);
    /// Warns of temporary files of an interrupted save beside the project.
    void ReportLeftoverTemps(const QString& path, KxFeedback& feedback);
    /// The steps of a save that write: which kinds have data (has: 1 written, 2 kept file), the questions, the
    /// files written and renamed into place beside `target`; false (old files untouched) on failure or cancel.
    bool WriteProjectFiles(const QString& target, const QString& headerName, int ask, std::array<int, kDataKinds>& has,
                           std::array<int, kDataKinds>& saved, KxFeedback& feedback);
    /// Turns the terrain model and the observations that did not change since their file was read or written
    /// into kept files (2); an invalid model whose project has its file keeps the file, with a note.
    void KeepUnchangedKinds(std::array<int, kDataKinds>& has, KxFeedback& feedback);
    /// The modified flags of the terrain model and the observations by data kind.
    std::array<int, kDataKinds> FacadeModifiedStates();
    /// Names the project's data files as the files of the terrain model and the observations the save wrote.
    void NameFacadeFiles(const std::array<int, kDataKinds>& has);
    /// Sets the modified flag of the terrain model and the observations where their kind's entry is set.
    void SetFacadeModified(const std::array<int, kDataKinds>& kinds, int modified);
    /// The save for hand-over: the project written into a temporary folder under the archive's base name and
    /// packed into the archive ("KXZ"), which replaces an old one only when complete. The open project, its
    /// files, lock and modified state stay as they are (a project from ProVI counts as saved).
    int SaveArchive(const QString& path, int notify, KxFeedback& feedback);
    /// The zoom string "ZOOM=" and its reader (an empty string clears the zoom).
    QString GetZoomParameters() const;
    void SetInitZoom(const QString& zoom);
    /// Applies a "BACKSCENES=" string to the back scenes of matching numbers.
    void SetBackSceneParameters(const QString& scenes);
    std::array<QString, kDataKinds> m_strDataPath;
    std::array<int, kDataKinds> m_bProtected{};
    QString m_strProjectPath;
    /// Parameter lines of parts not built here (alignments, profiles) and the records of protected kinds (LAYER= of
    /// unloaded points, BACKSCENES= of unloaded back scenes), as read.
    QStringList m_AxisLines;
    QStringList m_ProfileLines;
    QStringList m_LayerLines;
    QString m_strBackSceneLine;
    KxProjectFileOps* m_pFileOps = nullptr;
    KxZipProgress* m_pArchiveProgress = nullptr;
    /// Set while a save for hand-over writes its files (the back scenes are then written with their images).
    int m_bArchiveSave = 0;
};
