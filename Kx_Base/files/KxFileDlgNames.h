#pragma once
// KxFileDlgNames: the name work of the file dialog that needs no window: reading the typed name,
// completing a save name from the type pattern, walking the zero-separated selection, the write test of a
// target, and the folder lists of the favourites and last-folders boxes.

#include <QString>
#include <QStringList>

class KxFileDlgNames
{
public:
    /// Separator of the entries of a folder list string (favourites, last folders).
    static constexpr char16_t kListSeparator = 127;
    /// Number of last folders kept.
    static constexpr int kMaxLastFolders = 10;

    /// Reads the text of the name box: trailing blanks dropped; a name in double quotes is taken without
    /// them and `quoted` set. 0 for an empty name, an opening quote without a closing one, or nothing
    /// inside the quotes.
    static int ParseName(const QString& text, QString* name, int* quoted);

    /// Save dialogs: a name without extension gets the extension of `pattern`, a name whose extension does
    /// not match the pattern gets it appended ("plan.txt" -> "plan.txt.KX"). Nothing changes when the
    /// pattern has no extension or one with "*" or "?". Works on the last component of `name`.
    static QString CompleteSaveName(const QString& name, const QString& pattern);
    /// Replaces the extension of the last component of `name` by the pattern's extension (type change of
    /// a save dialog); unchanged when the pattern has no extension.
    static QString ReplaceExtension(const QString& name, const QString& pattern);

    /// The entry number `position` (1 = first) of a zero-separated selection of `count` paths. With
    /// `skipFolders` existing folders are passed over. `position` becomes the number of the next entry,
    /// or 0 after the last (and for a position outside 1..count, where the result is empty).
    static QString NextPathName(const QString& selection, int count, unsigned& position, int skipFolders);
    /// The entries of a zero-separated selection.
    static QStringList SplitSelection(const QString& selection);
    /// Paths joined as a selection: each followed by a zero character.
    static QString JoinSelection(const QStringList& paths);

    /// Write test of a save target: 1 read-only (an existing file without write permission, or a probe
    /// that did not read back what was written), 0 writable, -1 when no probe could be made in the folder.
    /// With `noProbe` only the file itself is looked at (0 unless it is read-only). The probe is a new
    /// file of a unique name (never an existing file), removed afterwards.
    static int TestFile(const QString& path, int noProbe);

    /// The entries of a folder list string.
    static QStringList SplitFolderList(const QString& list);
    /// The folders, each followed by the list separator.
    static QString JoinFolderList(const QStringList& folders);
    /// The last-folder list after a choice in `folder`: the folder first, its earlier entry (compared
    /// without case) removed, at most kMaxLastFolders entries.
    static QStringList AddLastFolder(const QStringList& folders, const QString& folder);
};
