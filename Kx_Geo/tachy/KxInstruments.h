#pragma once
// KxInstruments: the instrument table, a KxData store over "GERAET.DAT" in the scopes Global (data folder),
// Regional and Lokal (mask 14). Beside the file records it always holds the standard instrument, number 0, in
// scope 0, which is neither read nor written, so it never reaches a file. Several calibrations of one number
// may coexist (key: number and calibration month); a lookup takes the earliest. Saving goes through KxData
// (temporary file and rename; an unwritable scope fails with a message and the table stays modified). The data-set
// operations and the file's line reading are those of the record tables (tables/KxRecordTable.h).

#include "tables/KxRecordTable.h"
#include "tachy/KxInstrument.h"

class KxIntArray;
class KxReports;

class KxInstruments : public KxRecordTable<KxInstrument>
{
public:
    /// With `load` the files are read and the standard instrument is added. The file name is the data-set file
    /// "GERAET.DAT" of the program's folders; tests give the four names themselves (SetFileNames, then Load).
    explicit KxInstruments(int load);

    /// Reads the files and adds the standard instrument; the table is not modified afterwards.
    void LoadInstruments();
    /// The first visible record of that number in key order (the earliest calibration), else the standard.
    KxInstrument* GetInstrument(int number);
    /// The 20 values of GetInstrument(number); returns its name.
    QString GetInstrumentValues(int number, KxInstrument::Values& out);
    bool IsInstrumentDefined(int number);
    bool IsFreeNumber(int number) { return !IsInstrumentDefined(number) || number == 0; }
    using KxRecordTable::GetMaxNumber;
    /// Adds the record in the default scope (owned from now on); false when its key exists there.
    bool AddInstrument(KxInstrument* record);
    int SetInstrumentValue(int number, int index, double value);
    void SetPredefined(int number, double indexCorrection, double sigmaVt);
    bool ApplyPredefined(KxInstrument& record) const;
    /// The list of the used instruments ("Raw.UsedInstruments", appended to the open list) or, without numbers,
    /// of the whole table ("Raw.ListInstruments").
    void ListInstruments(KxReports& reports, const KxIntArray* used);

    void SaveComment(KxFile& file, int scope) override;

protected:
    /// A settings-backed copy.
    KxInstrument* CopyRecord(const KxInstrument& record) const override;
    int CompareRecords(const KxInstrument& a, const KxInstrument& b) const override { return a.Compare(b); }
    QString RecordKey(const KxInstrument& record) const override { return record.GetKey(); }
    /// A record that is not settings-backed.
    std::unique_ptr<KxInstrument> ReadRecord(const QString& line, int scope) override;
    void SaveRecord(KxFile& file, KxInstrument& record) override { file.Write(record.FormatRecord()); }

private:
    int m_predefNumber = 0;
    double m_predefIndexCorr = 0;
    double m_predefSigmaVt = 0;
};
