#pragma once
// KxRecordTable<T>: what the geodetic parameter tables (instruments, prisms, levelling staves, reference systems)
// share as KxData stores that own one record of type T per data set and keep one record a line in their files:
//  - the set-up: the scopes Global, Regional and Lokal (mask 14) read and written, the file name in the program's
//    folders (only with program services installed), the feedback of the table's questions;
//  - the data-set operations on the payload, typed: the table gives the copy, the order, the key and the reading
//    and writing of one record line (the hooks below); two data sets compare by key, or by their records first;
//  - the reading of the next record of a file: empty lines and lines starting with "!" are passed over, and so is
//    a line that gives no record; at the end of the file the line becomes -1;
//  - the comment head of a file: the lines of a text between separators of "!" and dashes;
//  - the record numbers: the highest number added, and the look-up of a number along a walk of the table.
// T provides `int GetNumber() const`. The records are deleted with the table. UI thread only.

#include "files/KxData.h"
#include "files/KxFile.h"
#include "utilities/KxServices.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

class KxFeedback;

template <class T> class KxRecordTable : public KxData
{
public:
    /// The scopes the tables read and write: Global, Regional and Lokal.
    static constexpr int kScopes = 14;

    /// How two data sets compare (CompareDataSet: SearchDataSet, IsEqual): by key, then scope, then (when asked)
    /// by record, as KxData does; or by record, then scope, then (when asked) by record.
    enum class Comparison
    {
        kByKey,
        kByRecord,
    };

    /// The set-up of a table.
    struct Setup
    {
        /// The file of every scope, named in the program's folders (project flag, no language variant).
        QString fileName;
        Comparison comparison = Comparison::kByKey;
        /// The questions of the table and of its files; null: the program's default.
        KxFeedback* feedback = nullptr;
        /// GetMaxNumber before any record was added.
        int maxNumber = 0;
    };

    ~KxRecordTable() override { CleanUp(1); }

    /// Raises the highest number to the record's, then adds as KxData does.
    int AddDataSet(KxDataSet* set) override
    {
        if (const T* record = RecordOf(set); record && record->GetNumber() > m_maxNumber)
            m_maxNumber = record->GetNumber();
        return KxData::AddDataSet(set);
    }
    using KxData::AddDataSet;
    void DeleteData(void* data) override { delete static_cast<T*>(data); }
    void* CopyData(const void* data) const override { return data ? CopyRecord(*PayloadOf(data)) : nullptr; }
    int CompareDataSet(const KxDataSet* a, const KxDataSet* b, int withData) const override
    {
        if (m_comparison == Comparison::kByKey)
            return KxData::CompareDataSet(a, b, withData);
        const T* x = RecordOf(a);
        const T* y = RecordOf(b);
        if (x && y)
            if (const int order = CompareRecords(*x, *y); order != 0)
                return order;
        if (a->GetScope() != b->GetScope())
            return a->GetScope() < b->GetScope() ? -1 : 1;
        return withData ? CompareData(a->GetData(), b->GetData()) : 0;
    }
    int CompareData(const void* a, const void* b) const override
    {
        return CompareRecords(*PayloadOf(a), *PayloadOf(b));
    }
    int LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line) override
    {
        QString text;
        while (file.Read(text, static_cast<uint64_t>(line), 0) >= 0) {
            ++line;
            if (text.isEmpty() || text.startsWith(u'!'))
                continue;
            std::unique_ptr<T> record = ReadRecord(text, set->GetScope());
            if (!record)
                continue;
            set->SetName(RecordKey(*record));
            set->SetData(record.release());
            return 1;
        }
        line = -1;
        return 0;
    }
    void SaveDataSet(KxFile& file, const KxDataSet* set) override
    {
        if (T* record = RecordOf(set))
            SaveRecord(file, *record);
    }

protected:
    explicit KxRecordTable(const Setup& setup) : m_comparison(setup.comparison), m_maxNumber(setup.maxNumber)
    {
        if (setup.feedback)
            SetFeedback(setup.feedback);
        SetScopes(kScopes);
        SetWrite(kScopes);
        if (KxServices::IsInstalled())
            SetFileNames(setup.fileName, 1, 0);
    }

    // ---- What the table gives ---------------------------------------------------------------------------

    /// A new record copied from `record` (the caller's).
    virtual T* CopyRecord(const T& record) const = 0;
    /// The order of two records: -1, 0 or 1.
    virtual int CompareRecords(const T& a, const T& b) const = 0;
    /// The data-set key of the record.
    virtual QString RecordKey(const T& record) const = 0;
    /// The record of a file line (neither empty nor a comment) of the scope; null when the line gives none.
    virtual std::unique_ptr<T> ReadRecord(const QString& line, int scope) = 0;
    /// Writes the record's line, or nothing for a record that is not written.
    virtual void SaveRecord(KxFile& file, T& record) = 0;

    // ---- Helpers of the tables ----------------------------------------------------------------------------

    static T* RecordOf(const KxDataSet* set) { return set ? static_cast<T*>(set->GetData()) : nullptr; }
    static T* PayloadOf(const void* data) { return static_cast<T*>(const_cast<void*>(data)); }

    int GetMaxNumber() const { return m_maxNumber; }

    /// Adds the record under its key in the scope (0 to 3), visible; the table owns it from now on. 0 when the
    /// table refuses it (it is then deleted).
    int AddRecord(std::unique_ptr<T> record, int scope)
    {
        const QString key = RecordKey(*record);
        if (!AddDataSet(key, scope, record.get(), 1))
            return 0;
        record.release();
        return 1;
    }

    /// A walk of the visible data sets in table order with the table's cursor (GetNextDataSet): each call the
    /// next one, null at the end.
    auto VisibleWalk()
    {
        return [this, first = 1]() mutable { return GetNextDataSet(std::exchange(first, 0), -1); };
    }

    /// Visits every visible record in table order (VisibleWalk).
    template <class Visit> void ForEachVisible(Visit visit)
    {
        auto next = VisibleWalk();
        for (KxDataSet* set = next(); set; set = next())
            if (T* record = RecordOf(set))
                visit(*record);
    }

    /// Along the walk (`next` gives the data sets, null at the end): the first record of the number, else the last
    /// record of number 0 met on the way; null when there is neither.
    template <class Next> static T* FindNumber(int number, Next next)
    {
        T* standard = nullptr;
        for (KxDataSet* set = next(); set; set = next()) {
            T* record = RecordOf(set);
            if (!record)
                continue;
            if (record->GetNumber() == number)
                return record;
            if (record->GetNumber() == 0)
                standard = record;
        }
        return standard;
    }

    /// Writes the comment head of a file: the lines, a separator ("!" and `dashes` dashes) before the line of each
    /// index of `separatorsBefore` and, when `closed`, one after the last line.
    static void WriteCommentHead(KxFile& file, int dashes, const QStringList& lines,
                                 std::initializer_list<int> separatorsBefore, bool closed)
    {
        const QString separator = u'!' + QString(dashes, u'-');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (std::find(separatorsBefore.begin(), separatorsBefore.end(), i) != separatorsBefore.end())
                file.Write(separator);
            file.Write(lines[i]);
        }
        if (closed)
            file.Write(separator);
    }

private:
    Comparison m_comparison;
    int m_maxNumber;
};
