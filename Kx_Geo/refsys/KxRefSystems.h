#pragma once
// KxRefSystems: the application's table of reference systems on the keyed data-set store: 43 built-in
// standard systems (scope 0, never written), the user's systems of "RefsysX.DAT" in the global, regional and
// local scopes, and temporary systems added while the program runs (scope 4). It owns the ellipsoid table and
// the systems of the old fixed-width file "RefSys.DAT" (the old list), through which old R-nn numbers of
// datum definitions find their system.
//
// Each data set's key is the system's name, its data the KxRefSystem (owned by the data set). The data-set
// operations and the file's line reading are those of the record tables (tables/KxRecordTable.h).

#include "tables/KxRecordTable.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class KxEllipsoid;
class KxEllipsoids;
class KxFeedback;
class KxProject;
class KxRefSystem;

class KxRefSystems : public KxRecordTable<KxRefSystem>
{
public:
    using TraceSink = std::function<void(const QString&)>;

    /// Messages and questions go to `feedback` (null: KxFeedback::Silent()).
    explicit KxRefSystems(KxFeedback* feedback = nullptr);
    ~KxRefSystems() override;

    /// The built-in systems as (number, definition line without comment), in table order.
    struct BuiltIn
    {
        int number;
        const char* definition;
    };
    static const std::vector<BuiltIn>& BuiltInSystems();

    /// Loads once: the built-in systems, the data-set files, then the old file. `trace` (may be empty)
    /// receives progress lines.
    void Load(const TraceSink& trace = TraceSink());
    /// The system of that name and parameters: an equal stored one, one adopted from the old file, or a new
    /// temporary one (renamed "-n" past standard and temporary names; message 23200 when asked). `created`
    /// (may be null) tells whether the table grew. Rotations in seconds of arc, scale in ppm.
    KxRefSystem* AddSystem(const QString& name, const QString& ellipsoidKey, const double shifts[3],
                           const double rotations[3], double scale, int* created, bool showMessage);
    /// AddSystem of a definition line, with the message.
    KxRefSystem* AddDefinition(const QString& line);
    /// The first system (any scope) with the number; none for 0.
    KxRefSystem* FindByNumber(int number);
    /// The first standard system of exactly that name.
    KxRefSystem* FindStandardByName(const QString& name);
    /// The definition line (without comment) of FindByNumber, or empty.
    QString GetDefinitionOf(int number);
    /// A new table with a copy of every data set, not modified. Its systems point into this table's ellipsoids and
    /// it has no ellipsoid table of its own: when the copy replaces this table, hand the ellipsoids over
    /// (copy->SetEllipsoids(ReleaseEllipsoids())).
    std::unique_ptr<KxRefSystems> CreateCopy();

    KxEllipsoids* GetEllipsoids() const { return m_ellipsoids.get(); }
    /// Takes ownership of an ellipsoid table (null: none).
    void SetEllipsoids(KxEllipsoids* ellipsoids);
    /// Hands the ellipsoid table over; this table then has none.
    KxEllipsoids* ReleaseEllipsoids() { return m_ellipsoids.release(); }

    // ---- The old file "RefSys.DAT" --------------------------------------------------------------

    /// Reads the old file once (inside one of the suite's programs, with an ellipsoid table).
    void InitOldCache();
    /// Reads the "R-" lines of an old file's content into the old list (continuation lines joined) and
    /// remembers where the file lies; used by InitOldCache and by the fuzz replay.
    void ReadOldLines(const QStringList& lines, const QString& path, int scope);
    int GetOldCount() const { return static_cast<int>(m_old.size()); }
    /// std::out_of_range outside the list.
    KxRefSystem* GetOldAt(int index) const;
    KxRefSystem* FindOldByNumber(int number) const;
    /// The first old system equal in name, ellipsoid axes and parameters.
    KxRefSystem* FindOldEqual(const KxRefSystem* system) const;
    /// Length of the longest run of characters that occurs in both texts.
    static int CommonLength(const QString& a, const QString& b);
    /// The stored system equal in everything, else the one equal without name with the most similar name (or,
    /// when the names share less than a third, the one of the same number); none when no system fits.
    KxRefSystem* FindBestMatch(const KxRefSystem* system);
    /// FindBestMatch, else a copy of the old system taken into the data set (number 0, the ellipsoid matched in
    /// the main ellipsoid table; messages 23207 and 23208).
    KxRefSystem* Adopt(const KxRefSystem* old);
    /// The system that stands for an old R-nn number (messages 23203 to 23206); none when the user must choose.
    KxRefSystem* GetOldSystem(int number);
    const QString& GetOldFilePath() const { return m_oldPath; }
    int GetOldFileScope() const { return m_oldScope; }

    KxFeedback& Feedback() const;

    // ---- The table and the open projects (KxRefSystemsUse.cpp) ---------------------------------------------------

    /// Mode 1: message 23201, then the selection dialog (KxRefSysSelectDecision through the table's feedback) again
    /// and again until the user confirms a system, which is returned. Other modes, and a feedback that shows no
    /// dialog, give none.
    KxRefSystem* SelectSystem(int mode, KxRefSystem* preselect = nullptr);
    /// The table dialog (KxRefTableDecision through `feedback`) on a copy of this table, the first open project's
    /// system selected. On OK this table takes the edited data sets over (TakeOver) and keeps its ellipsoid table;
    /// 1 then, 0 when cancelled or nothing changed.
    int Edit(KxFeedback& feedback);
    /// The number of open projects whose system is this system (name, ellipsoid and parameters); their projects are
    /// added once each to `owners` (may be null).
    static int CountUses(const KxRefSystem& system, std::vector<KxProject*>* owners = nullptr);
    /// Moves the system of every open project from its data set in `oldTable` to the data set of the same key and
    /// scope in `newTable` (the project takes that system's values). A system not in `oldTable`, or whose data set
    /// `newTable` lacks, stays as it is.
    static void UpdateDatums(KxRefSystems& oldTable, KxRefSystems& newTable);
    /// Makes this table's data sets those of `edited` (a copy of it, CreateCopy): the systems of data sets that both
    /// have are assigned in place, so that pointers to them stay valid; the others are added or deleted. Visibility
    /// and the modified flag follow `edited`. The ellipsoid table stays.
    void TakeOver(KxRefSystems& edited);

protected:
    KxRefSystem* CopyRecord(const KxRefSystem& system) const override;
    /// With the names and the ellipsoids' names.
    int CompareRecords(const KxRefSystem& a, const KxRefSystem& b) const override;
    QString RecordKey(const KxRefSystem& system) const override;
    /// A valid system of a line of 4 characters or more, in the scope; none without an ellipsoid table.
    std::unique_ptr<KxRefSystem> ReadRecord(const QString& line, int scope) override;
    /// The definition line with comment of a system other than a standard one.
    void SaveRecord(KxFile& file, KxRefSystem& system) override;
    void SaveComment(KxFile& file, int scope) override;

private:
    /// A built-in system read from its definition, bound to an ellipsoid by each table's load.
    struct BuiltInRead;
    static const std::vector<BuiltInRead>& BuiltInsRead();
    template <class F> void ForEachSystem(F&& visit);

    bool m_loaded = false;
    std::unique_ptr<KxEllipsoids> m_ellipsoids;
    std::vector<std::unique_ptr<KxRefSystem>> m_old;
    QString m_oldPath;
    int m_oldScope = -1;
    KxFeedback* m_feedback = nullptr;
};
