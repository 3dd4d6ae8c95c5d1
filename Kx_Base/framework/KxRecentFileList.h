#pragma once
// KxRecentFileList: the list of the files opened last (the framework's recent-file list), newest first, at most
// GetMaxSize entries, kept in the user's settings under section "Recent File List" with the keys "File1",
// "File2", ... The menus show it in place of the item ID_FILE_MRU_FILE1 ("&1 path", ...), and the commands
// ID_FILE_MRU_FILE1 + i open entry i.
//
//   KxRecentFileList list(4);
//   list.ReadList(persist);        // once at start; from then on every change is written at once
//   list.Add(path);                // a path already listed moves to the top
//
// UI thread only.

#include <QString>
#include <QStringList>

class KxPersistence;

class KxRecentFileList
{
public:
    static constexpr int kMaxEntries = 16; ///< the commands ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE16

    explicit KxRecentFileList(int maxSize = 4);

    /// Binds the list to the settings and reads it; a size outside 0..16 is taken as 4, 0 keeps no list.
    void ReadList(KxPersistence* persist, int maxSize);
    /// Puts the path first (an entry of the same path goes) and cuts the list to its size.
    void Add(const QString& path);
    /// Removes entry `index`; nothing for an index outside the list.
    void Remove(int index);

    const QStringList& GetFiles() const { return m_files; }
    int GetSize() const { return int(m_files.size()); }
    int GetMaxSize() const { return m_nMaxSize; }
    /// The menu text of entry `index`: "&1 " and the path with the system's separators.
    QString GetMenuText(int index) const;

private:
    void WriteList() const;

    QStringList m_files;
    int m_nMaxSize;
    KxPersistence* m_pPersist = nullptr;
};
