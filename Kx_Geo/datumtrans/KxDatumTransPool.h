#pragma once
// KxDatumTransPool: the special datum transformations a datum may choose from, keyed by position: the 30 built-in
// definitions of the string table (those whose files or components are at hand), then the NTv2 grids the user
// lists in "UserNTv2.DAT" of the data folder and of the user folder. Names are unique in the pool. The user lists
// are read when the pool is made; the built-in transformations, which look for their files, when they are first
// asked for (their messages come then).

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class KxDatumTrans;
class KxFeedback;
class KxFolders;
class KxRefSystems;

class KxDatumTransPool
{
public:
    /// `folders` and `table` may be null: then the program's folders are used, and user grids need a table.
    KxDatumTransPool(KxFolders* folders, KxRefSystems* table, KxFeedback* feedback = nullptr);
    ~KxDatumTransPool();
    KxDatumTransPool(const KxDatumTransPool&) = delete;
    KxDatumTransPool& operator=(const KxDatumTransPool&) = delete;

    /// The string ids of the built-in definitions in the order they are added.
    static const std::vector<unsigned>& BuiltInIds();

    int GetCount() const { return static_cast<int>(BuiltIns().size() + m_added.size()); }
    /// std::out_of_range outside the list.
    KxDatumTrans* GetAt(int index) const;
    int IndexOf(const KxDatumTrans* transformation) const;
    /// The entries after the built-in ones (the user grids, then those added), without making the built-in ones:
    /// entry `index` is GetAt(GetCount() - GetAddedCount() + index).
    int GetAddedCount() const { return static_cast<int>(m_added.size()); }
    /// std::out_of_range outside them.
    KxDatumTrans* GetAddedAt(int index) const;
    /// Builds the transformation of the definition string `id` by its kind; appended when usable.
    bool AddFromString(unsigned id);
    /// Builds the transformation of a definition string by its kind; appended when usable.
    bool AddDefinition(const QString& definition);
    /// Reads "UserNTv2.DAT" of the data folder, then that of the user folder; the number of entries loaded
    /// (errors 24935 to 24938).
    int LoadUserNTv2();
    /// Reads user entries from the lines of such a file (`fileName` for the messages).
    int LoadUserNTv2From(const QStringList& lines, const QString& fileName);

private:
    using List = std::vector<std::unique_ptr<KxDatumTrans>>;

    /// The built-in transformations, made the first time.
    const List& BuiltIns() const;
    /// The transformation of a definition by its kind; null when it is not usable.
    std::unique_ptr<KxDatumTrans> Make(const QString& definition) const;
    bool HasName(const QString& name);
    /// True when a built-in definition bears the name, usable or not.
    bool IsBuiltInName(const QString& name);

    mutable List m_builtIns;
    mutable bool m_builtInsMade = false;
    QStringList m_builtInNames;
    List m_added;
    KxFolders* m_folders = nullptr;
    KxRefSystems* m_table = nullptr;
    KxFeedback* m_feedback = nullptr;
};
