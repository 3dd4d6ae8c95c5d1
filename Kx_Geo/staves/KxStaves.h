#pragma once
// KxStaves: the table of levelling staves, a KxData store over "STAVES.DAT" in the scopes Global, Regional and Lokal
// (mask 14), one data set per staff calibration keyed "%4d/" of the number and the calibration month, so that the
// table is ordered by number, then month (oldest first). Each staff keeps its calibration in a file of its own in
// the folder of the table file of its scope; a name from STAVES.DAT is taken without any folder. The standard staff
// (number 0) lives in scope 0, which is neither read nor written; an undefined number reduces with it.
//
// Saving goes through KxData (temporary file and rename; an unwritable scope fails with a message and the table
// stays modified); writing a scope's STAVES.DAT also writes the calibration file of each of its modified staves.
// Questions go to the feedback given at construction.

#include "files/KxData.h"
#include "staves/KxStaff.h"

#include <QPoint>

class KxFeedback;
class KxIntArray;
class KxReports;

class KxStaves : public KxData
{
public:
    static constexpr int kScopes = 14;
    /// The staves dialog of the user interface: the table, the wanted staff number (or -1) and the screen position
    /// (null: none); its result.
    using Editor = std::int64_t (*)(KxStaves& table, int number, const QPoint* position);

    /// With `load` the files are read (LoadStaves). The file name is the data-set file "STAVES.DAT" of the
    /// program's folders; tests give the four names themselves (SetFileNames, then LoadStaves).
    KxStaves(KxFeedback& feedback, int load);
    ~KxStaves() override;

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
    int GetMaxNumber() const { return m_maxNumber; }

    /// Reduces a reading with the staff of its number (see KxStaff::Reduce) and traces the result.
    int ReduceReading(const NIVREADING& reading, STAFFREDUCTION& result);
    /// The list of the staves of the numbers (appended to the open list) or, without numbers, of all staves
    /// ("Niv.ListStaves").
    void ListStaves(KxReports& reports, const KxIntArray* numbers);
    /// The staves dialog for the wanted number (-1: none); 0 when no user interface installed one.
    std::int64_t Edit(int number, const QPoint* position);
    static void SetEditor(Editor editor);

    /// The writer of the implausible-temperature errors; null (the start) takes the program's report writer.
    void SetReports(KxReports* reports) { m_reports = reports; }
    KxFeedback& GetFeedback() const { return Feedback(); }

    int GetModified() const override;
    int AddDataSet(KxDataSet* set) override;
    using KxData::AddDataSet;
    void DeleteData(void* data) override;
    void* CopyData(const void* data) const override;
    int CompareDataSet(const KxDataSet* a, const KxDataSet* b, int withData) const override;
    int CompareData(const void* a, const void* b) const override;
    int LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line) override;
    void SaveDataSet(KxFile& file, const KxDataSet* set) override;
    void SaveComment(KxFile& file, int scope) override;

private:
    KxReports& Reports() const;

    int m_maxNumber = -1;
    KxReports* m_reports = nullptr;
};
