#pragma once
// KxEllipsoids: the ellipsoids known to the running application: the 16 built-in ellipsoids in table order,
// then every ellipsoid added later (those that reference systems bring along by name and axes), and apart
// from them the ellipsoids of the "E-" lines of the old file "RefSys.DAT", read on first use. The table owns
// all of them; one table belongs to the application's reference-system table.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class KxEllipsoid;
class KxFeedback;
class KxReports;

class KxEllipsoids
{
public:
    /// The 16 built-in ellipsoids; messages go to `feedback` (null: KxFeedback::Silent()).
    explicit KxEllipsoids(KxFeedback* feedback = nullptr);
    ~KxEllipsoids();
    KxEllipsoids(const KxEllipsoids&) = delete;
    KxEllipsoids& operator=(const KxEllipsoids&) = delete;

    /// The built-in "E-" lines in table order.
    static const std::vector<QString>& BuiltInLines();

    int GetCount() const { return static_cast<int>(m_main.size()); }
    /// The ellipsoid at the index; std::out_of_range outside the list.
    KxEllipsoid* GetAt(int index) const;
    /// Index of the first ellipsoid with that number, or −1.
    int FindByNumber(int number) const;
    /// The name; each out value (a in metres, e'², number) may be null. Empty outside the list.
    QString GetInfo(int index, double* a, double* secondEccSq, int* number) const;
    /// Takes the ellipsoid when no other carries its name; with `rename` the name gets "-1", "-2", … until
    /// it is free (message 23219). False (the caller keeps it) when the name is taken and not renamed.
    bool Add(KxEllipsoid* ellipsoid, bool rename);
    /// The ellipsoid of a key: a standard number, or "name;a;b" (found by IsEqual, else added with renaming).
    /// Null for a number that no ellipsoid carries.
    KxEllipsoid* FindOrAdd(const QString& key);
    /// The ellipsoid equal in name and axes, else the one equal in axes whose name begins with the whole asked
    /// name (longest common beginning, first on ties); null when none.
    KxEllipsoid* FindMatch(const KxEllipsoid* ellipsoid);
    /// FindMatch, else a new ellipsoid of that name and axes added with renaming.
    KxEllipsoid* FindOrAddMatch(const KxEllipsoid* ellipsoid);

    int GetFileCount();
    /// std::out_of_range outside the list.
    KxEllipsoid* GetFileAt(int index);
    KxEllipsoid* FindFileByNumber(int number);
    /// Reads the "E-" lines of "RefSys.DAT" once, inside one of the suite's programs only.
    void LoadFileEllipsoids();
    /// Reads the "E-" lines of the text (the old file's content) into the file list; marks it read.
    void LoadFileEllipsoidsFrom(const QStringList& lines);
    bool IsFileRead() const { return m_fileRead; }

    KxFeedback& Feedback() const;

    /// The list report "RefSys.List3" of the ellipsoids, sorted by name (case-sensitive), leaving out those with
    /// a negative number. 0 without reports object or when the template does not load, else 1.
    static int ReportEllipsoids(const std::vector<const KxEllipsoid*>& list, KxReports* reports);

private:
    std::vector<std::unique_ptr<KxEllipsoid>> m_main;
    std::vector<std::unique_ptr<KxEllipsoid>> m_file;
    bool m_fileRead = false;
    KxFeedback* m_feedback = nullptr;
};
