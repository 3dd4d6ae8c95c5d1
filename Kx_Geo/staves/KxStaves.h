#pragma once
// KxStaves: the table of levelling staves, a KxData store over "STAVES.DAT" in the scopes Global, Regional and Lokal
// (mask 14), one data set per staff calibration keyed "%4d/" of the number and the calibration month, so that the
// table is ordered by number, then month (oldest first). Each staff keeps its calibration in a file of its own in
// the folder of the table file of its scope; a name from STAVES.DAT is taken without any folder. The standard staff
// (number 0) lives in scope 0, which is neither read nor written; an undefined number reduces with it.
//
// Saving goes through KxData (temporary file and rename; an unwritable scope fails with a message and the table
// stays modified); writing a scope's STAVES.DAT also writes the calibration file of each of its modified staves.
// Questions go to the feedback given at construction; the errors of the reduction to the report writer handed in.
// The data-set operations and the file's line reading are those of the record tables (tables/KxRecordTable.h).

#include "staves/KxStaff.h"
#include "tables/KxRecordTable.h"

#include <QPoint>

class KxFeedback;
class KxIntArray;
class KxReports;

class KxStaves : public KxRecordTable<KxStaff>
{
public:
    /// The staves dialog of the user interface: the table, the wanted staff number (or -1) and the screen position
    /// (null: none); its result.
    using Editor = std::int64_t (*)(KxStaves& table, int number, const QPoint* position);

    /// With `load` the files are read (LoadStaves). The file name is the data-set file "STAVES.DAT" of the
    /// program's folders; tests give the four names themselves (SetFileNames, then LoadStaves). `reports` (not
    /// owned; null: none) takes the errors of ReduceReading (SetReports).
    KxStaves(KxFeedback& feedback, int load, KxReports* reports = nullptr);

    /// Reads the tables, adds the standard staff and reads every staff's calibration file; the files that could not
    /// be read are told together (message 22341).
    void LoadStaves();
    /// True for 0 and for a number that a visible staff carries.
    bool HasStaff(int number);
    /// The first visible staff of the number in table order (the oldest calibration), else the standard staff;
    /// null only in a table without standard staff. Leaves the table's iteration (GetNextDataSet) where it is.
    KxStaff* GetStaff(int number);
    /// Adds the staff in the default scope, visible; the table owns it from now on (deleted when refused).
    bool AddStaff(KxStaff* staff);
    using KxRecordTable::GetMaxNumber;

    /// Reduces a reading with the staff of its number (see KxStaff::Reduce) and traces the result.
    int ReduceReading(const NIVREADING& reading, STAFFREDUCTION& result);
    /// The list of the staves of the numbers (appended to the open list) or, without numbers, of all staves
    /// ("Niv.ListStaves").
    void ListStaves(KxReports& reports, const KxIntArray* numbers);
    /// The staves dialog for the wanted number (-1: none); 0 when no user interface installed one.
    std::int64_t Edit(int number, const QPoint* position);
    static void SetEditor(Editor editor);

    /// The writer of the implausible-temperature errors; null: the errors are not written.
    void SetReports(KxReports* reports) { m_reports = reports; }
    KxFeedback& GetFeedback() const { return Feedback(); }

    int GetModified() const override;
    /// Adds as the record tables do; an added staff learns its table and data set.
    int AddDataSet(KxDataSet* set) override;
    using KxRecordTable::AddDataSet;
    void SaveComment(KxFile& file, int scope) override;

protected:
    /// A copy is modified: it goes to another scope, whose folder has no calibration file of it yet.
    KxStaff* CopyRecord(const KxStaff& staff) const override;
    int CompareRecords(const KxStaff& a, const KxStaff& b) const override { return a.Compare(b); }
    QString RecordKey(const KxStaff& staff) const override { return staff.GetKey(); }
    std::unique_ptr<KxStaff> ReadRecord(const QString& line, int scope) override;
    /// The STAVES.DAT line of a staff other than the standard, then its calibration file when it is modified.
    void SaveRecord(KxFile& file, KxStaff& staff) override;

private:
    KxReports& Reports() const;

    KxReports* m_reports = nullptr;
};
