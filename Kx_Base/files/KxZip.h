#pragma once
// KxZip, KxZipInfo: the suite's one access to archive files. Lists an archive's items,
// extracts all of them or a selection into a folder, and packs a list of files into a new archive.
//
// Linux/Qt stand-in: libarchive takes the place of the run-time 7-Zip library ("7z.dll"). Zip and 7z are
// read and written; rar, cab, tar, iso are read; gz and bz2 are read as one pathless item ("[Content]").
// Tar, gz and bz2 (one file) can also be written; packing into rar, cab or iso fails (no writer).
//
// Deviations from the design, all of them mended faults (see the notes of this class):
//  * Zip-slip: an item whose path is absolute, has a drive or UNC root or climbs above the destination
//    with "..", a link entry whose target lies outside the destination, and a hard link to such a place
//    are refused before anything is written: Extract shows a message (tag "Compression") and answers 0.
//    Files are never written through a symbolic link, neither one from the archive nor one that already
//    stood in the destination.
//  * An item that fails (CRC or data error, wrong or missing password) makes Extract answer 0, and the
//    partial file of that item is removed. Answers "Nein"/"Nein fuer alle" still count as success.
//  * Pack writes into a temporary file beside the archive (QSaveFile) and renames it over the archive only
//    after a complete, flushed write. A failed or cancelled Pack leaves the old archive intact, shows a
//    message and answers 0.
//  * Paths that Pack does not find are still passed over with result 1, but they are traced and handed
//    back by GetSkippedPaths(), so that callers can warn.
//
// Separators: item paths inside the archive use "/" (the archive formats' own separator and the
// platform's); a "\" in an item path, a selection key or a folder is taken as "/" too.

#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

class KxFeedback;
struct KxZipExtractItem;

/// One archive item: a copyable value (`KxZipInfo`).
class KxZipInfo
{
public:
    QString m_Path;          ///< path inside the archive, components separated by "/"; empty when none is stored
    QString m_Name;          ///< last component of the path, with its extension
    std::uint64_t m_Size = 0; ///< uncompressed size in bytes; 0 for folders and added folder entries
    std::uint64_t m_Time = 0; ///< last modification as FILETIME: 100-ns ticks since 1601-01-01 UTC; 0 unknown
    bool m_bFolder = false;  ///< the item is a folder

    bool operator==(const KxZipInfo&) const = default;
};

/// What Extract and Pack need of a progress display: the three process calls of the design's
/// progress dialog (`KxDialog::StartProcess(0, 0)`, `ShowProcess(percent)`, `EndProcess(0)`).
/// KxZip::Extract and KxZip::Pack also accept any dialog class that has these three members.
class KxZipProgress
{
public:
    virtual ~KxZipProgress() = default;
    virtual void StartProcess() {}
    /// Progress in percent (0 to 100); answer 0 to stop the operation.
    virtual int ShowProcess(double percent) = 0;
    virtual void EndProcess() {}
    /// The progress window in screen pixels (the password box is placed by it); empty when none.
    virtual QRect GetWindowRect() const { return QRect(); }
};

/// One archive file. Holds no open archive between calls.
class KxZip
{
public:
    /// Stores the archive path and its extension; nothing is opened.
    explicit KxZip(const QString& archivePath);
    virtual ~KxZip();

    /// The archive path, followed by "/" when withSeparator is non-zero (directory views use it as a folder name).
    QString GetFileName(int withSeparator) const;

    /// Reads the item list (folders completed) and appends the top-level items to items. Empties the
    /// current folder in any case. 1 when the archive was read, 0 otherwise.
    int GetRoot(std::vector<KxZipInfo>& items);

    /// Reads the item list (folders completed) and appends the items of folder: directly in it with
    /// recursive 0, every item below it otherwise. A non-recursive listing that read the archive makes
    /// folder the current folder. 1 when the archive was read.
    int GetContent(const QString& folder, std::vector<KxZipInfo>& items, int recursive);

    /// Extracts into destination (a folder; created when missing). selection: null for every item, else
    /// item paths mapped to a value: negative selects every item of that path, non-negative the first.
    /// A non-zero overwrite replaces existing files without a question. Item paths are made relative to
    /// the current folder. 1 when every selected item was extracted or skipped by the user's answer.
    int Extract(const QString& destination, const QMap<QString, int>* selection, int overwrite,
                KxZipProgress* progress = nullptr);

    /// Writes a new archive at the archive path from files (full paths; a folder is an entry of its own,
    /// its contents are listed by the caller). Files below root (a folder) keep their path relative to it,
    /// others land at the top level under their bare name. level: compression 0 (store) to 9.
    /// 1 only when the archive was written and every file could be read; a file locked by another
    /// process is left out of a written archive and makes the answer 0.
    int Pack(const QString& root, const std::vector<QString>& files, int level, KxZipProgress* progress = nullptr);

    /// Extract and Pack with a dialog class that has StartProcess(int, int), ShowProcess(double) and
    /// EndProcess(int) (the suite's KxDialog and its progress panes).
    template <class Dialog>
        requires(!std::is_base_of_v<KxZipProgress, Dialog>)
    int Extract(const QString& destination, const QMap<QString, int>* selection, int overwrite, Dialog* progress)
    {
        DialogProgress<Dialog> adapter(progress);
        return Extract(destination, selection, overwrite, progress ? &adapter : nullptr);
    }
    template <class Dialog>
        requires(!std::is_base_of_v<KxZipProgress, Dialog>)
    int Pack(const QString& root, const std::vector<QString>& files, int level, Dialog* progress)
    {
        DialogProgress<Dialog> adapter(progress);
        return Pack(root, files, level, progress ? &adapter : nullptr);
    }

    /// The file name Extract gives an item stored without a path (the one stream of a gzip or bzip2 file).
    static QString ContentFileName() { return QStringLiteral("[Content]"); }

    /// The folder inside the archive last listed by a non-recursive GetContent; empty after GetRoot.
    QString GetCurrentFolder() const { return m_CurrentFolder; }
    /// The item list as last read.
    const std::vector<KxZipInfo>& GetItems() const { return m_Items; }
    /// Pack: the paths that were not found or were left out (locked), in the order met.
    const QStringList& GetSkippedPaths() const { return m_SkippedPaths; }
    /// Why the last operation answered 0 (German, one line), empty after success.
    QString GetLastError() const { return m_LastError; }

    /// The format chosen by an extension, without regard to letter case (`GetGUID` of the design):
    /// "7z", "rar", "gzip", "cab", "tar", "iso", "bzip2", and "zip" for every other extension.
    static QString FormatOf(const QString& extension);

    /// An item path made safe for extraction: "\" taken as "/", empty and "." components dropped, ".."
    /// resolved. Empty result (and false) when the path is absolute, has a drive or UNC root, holds a NUL
    /// character or climbs above its start.
    static bool MakeSafeRelativePath(const QString& path, QString& safe);

    /// Asks for the password of encrypted items, once per extraction: answers false when cancelled.
    /// The default asks with the suite's password box (KxMiniPasswordDialog) while the application
    /// shows a main window, else cancels.
    using PasswordProvider = std::function<bool(const QString& archivePath, QString& password)>;
    /// Installs another provider (tests, other front ends); an empty function restores the default.
    static void SetPasswordProvider(PasswordProvider provider);

    /// The feedback that asks the questions of Extract and Pack (tag "Compression"); null (the start)
    /// leaves them unasked (KxFeedback::Silent()). The feedback must outlive the object or be reset.
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }

private:
    template <class Dialog>
    class DialogProgress : public KxZipProgress
    {
    public:
        explicit DialogProgress(Dialog* dialog) : m_pDialog(dialog) {}
        void StartProcess() override { m_pDialog->StartProcess(0, 0); }
        int ShowProcess(double percent) override { return m_pDialog->ShowProcess(percent); }
        void EndProcess() override { m_pDialog->EndProcess(0); }
        QRect GetWindowRect() const override
        {
            if constexpr (requires(const Dialog* d) { { d->GetWindowRect() } -> std::convertible_to<QRect>; })
                return m_pDialog->GetWindowRect();
            return QRect();
        }

    private:
        Dialog* m_pDialog;
    };

    /// What the listing keeps beside each KxZipInfo for extraction (position = the library's index).
    struct RawItem
    {
        unsigned fileType = 0;   ///< AE_IF* of libarchive
        QString linkTarget;      ///< symbolic link target, "/" separators
        QString hardLink;        ///< hard link target (an item path)
        unsigned permissions = 0;
    };

    int Open(int completeFolders);
    void CompleteFolders();
    /// The items of an extraction (all, or those of the selection) with their safe paths below the destination
    /// and the sum of their sizes; the first item that would land outside the destination, else null.
    const KxZipExtractItem* PlanExtraction(const QMap<QString, int>* selection, std::vector<KxZipExtractItem>& plan,
                                           std::uint64_t& total) const;
    int Fail(const QString& reason);
    KxFeedback& Feedback() const;

    QString m_ArchivePath;
    QString m_Extension;
    QString m_CurrentFolder;
    std::vector<KxZipInfo> m_Items;
    std::vector<RawItem> m_RawItems;
    QStringList m_SkippedPaths;
    QString m_LastError;
    KxFeedback* m_pFeedback = nullptr;
};
