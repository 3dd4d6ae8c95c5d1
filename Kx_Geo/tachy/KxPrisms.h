#pragma once
// KxPrisms: the prism table, a KxData store over "PRISMA.DAT" in the scopes Global, Regional and Lokal (mask
// 14), keyed "%02d" by prism number. The standard prism "00" (all values 0) lives in scope 0, which is neither
// read nor written, so it never reaches a file; an undefined number falls back to it. The subtense bar (length
// and addition correction) is a settings section of its own, "SubtenseBar". The data-set operations and the
// file's line reading are those of the record tables (tables/KxRecordTable.h).

#include "tables/KxRecordTable.h"
#include "tachy/KxPrism.h"

#include <array>

class KxIntArray;
class KxReports;

class KxPrisms : public KxRecordTable<KxPrism>
{
public:
    /// GetPrismValues: addition constant, t1, t2, t3 (mm) and the rod's prism count (0 for a single prism).
    using Values = std::array<double, 5>;

    explicit KxPrisms(int load);

    /// Reads the files and adds the standard prism; the table is not modified afterwards.
    void LoadPrisms();
    /// The visible prism of that number, else the standard prism (null only in a table never loaded).
    KxPrism* GetPrism(int number);
    /// The values of GetPrism(number) in millimetres; returns its name.
    QString GetPrismValues(int number, Values& out);
    bool IsPrismDefined(int number);
    using KxRecordTable::GetMaxNumber;
    void ListPrisms(KxReports& reports, const KxIntArray* used);

    /// Bar length (m) and addition correction (m) from section "SubtenseBar" (defaults 2.0 m and 0).
    static std::array<double, 2> GetSubtenseBar();
    static void ListSubtenseBar(KxReports& reports);

    static QString KeyOf(int number);

    void SaveComment(KxFile& file, int scope) override;

protected:
    KxPrism* CopyRecord(const KxPrism& prism) const override;
    /// Names compared with the table's case setting.
    int CompareRecords(const KxPrism& a, const KxPrism& b) const override { return a.Compare(b, GetIgnoreCase()); }
    QString RecordKey(const KxPrism& prism) const override { return KeyOf(prism.GetNumber()); }
    std::unique_ptr<KxPrism> ReadRecord(const QString& line, int scope) override;
    /// The line of a prism other than the standard.
    void SaveRecord(KxFile& file, KxPrism& prism) override;
};
