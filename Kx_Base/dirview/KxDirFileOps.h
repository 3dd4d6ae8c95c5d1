#pragma once
// KxDirFileOps: what a directory pane's list does with the files it shows: copy, cut and paste through the
// clipboard, the hand-over of copies, moves, renames and new files to the companion NKADMIN
// (framework/KxNKCommand.h; dirview/KxDirJobRunner.h carries them out), new folders, the deletion of find
// results into the trash, and the refresh when the companion replies.
//
// Clipboard form: the paths as a URL list (text/uri-list), which every desktop program understands, and
// beside it our own flag kCutMimeType ("1") for files that were cut; a copy replaces the data and so clears
// the flag. Cut items carry their cut mark (tagITEMINFO::Cut) until the next copy or a rebuild.
//
// Names typed by the user must name an entry directly inside the pane's folder: a separator, "." or ".."
// are refused with a message and the caller asks again.

#include <cstdint>
#include <QString>
#include <QStringList>

class KxDirSpace;
class KxFeedback;
class QClipboard;
class QMimeData;
struct tagITEMINFO;

class KxDirFileOps
{
public:
    static constexpr const char* kCutMimeType = "application/x-kx-cut-files";

    /// Results of the commands that ask for a name: the caller shows its dialog again on AskAgain.
    enum : int
    {
        AskAgain = -1,
        Nothing = 0,
        Done = 1,
    };

    /// paneNumber: the number by which the companion's replies name the pane (field 2).
    KxDirFileOps(KxDirSpace& pane, KxFeedback& feedback, int paneNumber = 0);

    int GetPaneNumber() const { return m_paneNumber; }

    // ---- names and clipboard --------------------------------------------------------------------
    /// The full paths of the selected files (and folders and folder shortcuts with withFolders); mark gives them
    /// the cut mark.
    /// Empty outside the file system or when a selected item vanished (message 2106).
    QStringList ConcatenateFileNames(int mark, int withFolders);
    /// The clipboard data of the paths; cut adds our cut flag.
    static QMimeData* MakeDropData(const QStringList& paths, int cut);
    /// The local paths of the data, in order.
    static QStringList PathsOf(const QMimeData* data);
    static int IsCutData(const QMimeData* data);

    /// Ctrl+C and Ctrl+X: the selection onto the clipboard; 1 when something went there.
    int OnCopy(QClipboard& clipboard);
    int OnCut(QClipboard& clipboard);
    /// Ctrl+V: the clipboard's files into the pane's folder (moved when they were cut); 1 when handed over.
    int OnPaste(QClipboard& clipboard);
    /// Whether the clipboard holds files to paste into a pane whose files may be changed.
    int CanPaste(const QClipboard& clipboard) const;
    /// The rows as text, one line each: display name, TAB, "Dir" or the size as the list shows it, TAB, the
    /// last-write time, CR LF; every row but the up-folder row and volumes when fewer than two rows are
    /// selected, else the selected ones.
    QString ListText() const;
    /// "Liste auf Zwischenablage": ListText as plain text onto the clipboard; 1 when there was a row.
    int OnListToClipboard(QClipboard& clipboard);
    /// Removes every cut mark of the pane; 1 when one was set.
    int ClearCutMarks();

    /// Hands files over into the pane's folder, or with targetRow into the folder of that folder row (the
    /// up-folder row: the parent). dropped: the files came by drag and drop (not into their own folder).
    /// 1 when the companion took the job.
    int CopyClipFiles(const QStringList& paths, int targetRow, int dropped, int move);

    // ---- drag and drop --------------------------------------------------------------------------
    /// Whether dragged files may be dropped onto the row (-1: onto the list itself): 1 copy or move, 0 no
    /// drop. Refused: a dragged folder onto itself, the up-folder row at the root, and the folder the files
    /// come from (fromThisList: the drag started in this list).
    int CanDropFiles(const QStringList& paths, int targetRow, int fromThisList);
    /// The drop: into an archive pane message 1003 and nothing; else the files are handed over as by paste,
    /// into the folder of the row. 1 when the companion took the job.
    int DropFiles(const QStringList& paths, int targetRow, int move);

    // ---- names typed by the user ----------------------------------------------------------------
    /// Renames the row's item (F2); Nothing for the same name, AskAgain for a name with "*", "?", a
    /// separator, "." or "..".
    int Rename(int row, const QString& newName);
    /// A new empty file; AskAgain when the name is taken (messages 2112, 2089) or no name.
    int NewFile(const QString& name);
    /// A new folder (F7); AskAgain when the name is taken (message 2141) or no name; Done selects it.
    int MakeSubDir(const QString& name);

    // ---- new files from templates ----------------------------------------------------------------------
    /// The user's folder of templates for new files: XDG_TEMPLATES_DIR of the user's folder settings
    /// (user-dirs.dirs in the configuration folder), else "Templates" in the home folder; empty when the
    /// settings switch templates off (the home folder itself).
    static QString TemplateFolder();
    /// The full paths of the files in the template folder, sorted by name.
    static QStringList Templates();
    /// A new file in the pane's folder as a copy of the template, named after it ("name (2).ext", ... when the
    /// name is taken), handed to the companion; name gets the new file's name. 1 when the companion took it.
    int NewFromTemplate(const QString& templatePath, QString& name);

    /// What a selection holds: the folders with every folder inside them, the files with those inside the folders.
    struct SelectionCounts
    {
        uint32_t folders = 0;
        uint32_t files = 0;
        uint32_t systemFiles = 0;
        uint32_t readOnlyFiles = 0;
    };
    /// The summary of the selection (with none, the focused row becomes selected): 2103 for one folder alone,
    /// 2104 when one file is counted, else 2105; size gets the bytes of all files. Size -1 and an empty text when
    /// there is nothing to count (a warning beep) or a selected item vanished (message 2106).
    QString CountSelectedItems(SelectionCounts& counts, double* size);

    /// Delete in a find-result pane: after question 2093 the selected items go to the trash, their rows
    /// leave the list and the row after the last one is selected. The number moved.
    int DeleteFound();

    // ---- archive entries for viewing ---------------------------------------------------------------
    /// The folder that archive entries are extracted into for viewing or editing: "_nk" in the user's cache
    /// folder, private to the user (created when missing; empty when it cannot be made).
    static QString TempFolder();
    /// Empties the folder of extracted entries (the program calls it when it ends).
    static void EmptyTempFolder();
    /// Extracts one entry of the archive shown into TempFolder; path gets the extracted file. Entries that
    /// would land outside the folder (absolute paths, "..", links leading out) are refused by the archive
    /// with its message. The item without a path (the stream of a gzip or bzip2 file, entry empty) gets the name
    /// its row shows. 1 on success.
    int UnZipToTemp(const QString& entry, QString& path);

    /// The companion's reply; refreshes the pane when it names the pane's folder. Always 1.
    int HandleReply(const QStringList& fields);
    /// The pane's folder as commands and replies name it.
    QString Folder() const;

    /// 1 when the item is still on disk; else message 2106 and, after OK, the list is rebuilt (0).
    int CheckFileItem(const tagITEMINFO& item);

private:
    int CanChangeFiles() const;
    int CheckTypedName(const QString& name);
    QString TargetOfRow(int targetRow, int& stop) const;
    int HasRoom(const QStringList& paths, const QString& target);
    int Send(const QStringList& fields);
    QString WindowField() const;
    /// Gives the extracted item without a path of archive (in folder) the name of its row; path gets the file.
    static int NameTheContent(const QString& archive, const QString& folder, QString& path);

    KxDirSpace& m_pane;
    KxFeedback& m_feedback;
    int m_paneNumber;
};
