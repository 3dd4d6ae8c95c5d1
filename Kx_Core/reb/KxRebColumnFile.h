#pragma once
// KxRebColumnFile: what the REB data types 001 and 030 share - fixed-column records of at most 80 characters
// whose name, line-number, code and attribute columns are a column assignment of the file (KxRebColumns), the
// point form and the polyline form of each (types 12/60 and 31/62), the choice of the assignment when the file
// opens, the line table of the polyline forms and the running polyline number of writing. KxDa1File and
// KxDa30File give the record layout.
//
// Opening (modes other than 0): loading refuses a file without a record of the data type (the message of the
// data type with the dialog on, else the batch report); the assignment is the data type's default, replaced by
// the keys of its settings section; with the dialog on the user decides on it (KxRebColumnsDecision: a cancel
// ends Open with 0), in batch an unusable stored assignment leaves the file's own. Loading a polyline form
// without line-number columns reads the point form; otherwise the line table is built (KxRebLineTable).
//
// Reading: the point forms hand out text line n for record n; the polyline forms first the lines outside any
// polyline, then the polylines in descending order of their line-number text, each after a polyline start
// (validity 0x20, the line-number text as written and the code of its first record). Writing: a polyline start
// counts the polylines and writes nothing, an arc record writes nothing, every point one record carrying the
// running polyline number once a polyline started.

#include "reb/KxRebColumnRanges.h"
#include "reb/KxRebColumns.h"
#include "reb/KxRebLineTable.h"
#include "stdfile/KxStdFile.h"

#include <QString>
#include <array>
#include <cstdint>

class KxPersistence;
class KxPointArray;

class KxRebColumnFile : public KxStdFile
{
public:
    static constexpr int kRecordLength = KxRebColumns::kRecordLength;
    static constexpr int kFieldCount = KxRebColumns::kFieldCount;
    using Columns = KxRebColumns;
    /// The messages of a file without a record of the data type.
    static constexpr unsigned kDa1NoRecordText = 6053;
    static constexpr unsigned kDa30NoRecordText = 6056;

    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    /// Writes one point as a record (`name` 16 characters); a polyline start (0x20) counts the polylines and an
    /// arc radius (validity & 3 == 1) is passed over, both without a line. 030 passes over a point without position
    /// (its reader would take every position as valid) and counts it. A value too wide for its columns fails the
    /// save naming the point: 0, and Close keeps the old file. 1, or 0 when the line could not be written.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// Mode 1 loads, mode 0 opens for reading as it stands (no check, no assignment), modes 4 (replace) and 5
    /// (append) save. 1 when open, 0 when refused, cancelled or not opened.
    int Open(const QString& path, int mode) override;
    /// Shows message 6078 with the number of records whose code or attributes were cut (dialog on only) and the
    /// number of points passed over without position, then closes (KxStdFile::Close's removal mode and result; a
    /// failed save keeps the old file and gives 0).
    int Close(int mode = 0) override;

    /// Replaces the whole column assignment and restarts reading.
    void SetColumns(int nameStart, int nameWidth, int lineStart, int lineWidth,
                    const std::array<int, kFieldCount>& starts, const std::array<int, kFieldCount>& widths);
    void SetColumns(const Columns& columns);
    const Columns& GetColumns() const { return m_columns; }

    /// FormatRecord's result for a record with a value too wide for its columns even without decimals.
    static constexpr int kNumberTooWide = -1;

    /// Builds one record into `record` (80 characters, blank filled; trailing blanks are the caller's to drop).
    /// 1, 0 when a code or attribute text was longer than its columns (its rightmost characters are kept),
    /// kNumberTooWide when a value does not fit its columns.
    virtual int FormatRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                             const tag_OBJINFO* info, char16_t* record) const = 0;

    /// Opens the file for reading, counts its text lines (GetLineCountOfFile) and its records, and closes it. The
    /// number of records, 0 when the file cannot be read.
    std::int64_t PreScan();

    /// With `fixed`, Open takes the data type's default assignment as it is, without stored settings and without
    /// asking: for callers that read and write the points of another format through this file (the terrain
    /// model's 058 files).
    void SetFixedColumns(bool fixed) { m_bFixedColumns = fixed; }
    /// The settings chain whose keys replace the default assignment at Open (not owned; null: the defaults).
    void SetPersist(KxPersistence* persist) { m_pPersist = persist; }
    KxPersistence* GetPersist() const { return m_pPersist; }
    /// The data type's default assignment and the settings section of its keys.
    KxRebColumnRanges DefaultRanges() const { return KxRebColumnRanges::Defaults(m_dataType); }
    QString GetSettingsSection() const;
    /// The dialog of the assignment: 6050 (001) or 6070 (030).
    unsigned GetDialogId() const { return m_help; }
    /// 1 for "Datenart 001", 30 for "Datenart 030".
    int GetDataType() const { return m_dataType; }
    int GetPointType() const { return m_pointType; }
    int GetLineType() const { return m_lineType; }

    /// The records written since Open whose code or attributes were cut.
    std::int64_t GetCutCount() const { return m_nCut; }
    /// Distinct line-number texts of the loaded file (polyline forms).
    std::int64_t GetLineTextCount() const { return m_table.GetTextCount(); }
    KxPointArray* GetPoints() const { return m_pPoints; }

protected:
    /// `dataType` 1 or 30; `pointType`/`lineType` the two forms; `noRecordText` the refusal of a file without a
    /// record; `help` the dialog and help context.
    KxRebColumnFile(KxPointArray* points, int type, int dataType, int pointType, int lineType, unsigned noRecordText,
                    unsigned help);

    /// True for a text line that is a record of the data type.
    virtual bool IsRecord(const char16_t* record) const = 0;
    /// The validity and the values of a record (80 characters, blank padded; `length` the line's length).
    virtual void ReadValues(const char16_t* record, std::int64_t length, std::uint32_t* validity, double* x,
                            double* y, double* z) const = 0;
    /// Enters the name into its columns of a record.
    void EnterName(const char16_t* name, char16_t* record) const { m_columns.EnterName(name, record); }
    /// Enters code, attributes and the running polyline number into a record; false when a text was cut.
    bool EnterFields(const tag_OBJINFO* info, char16_t* record) const;

private:
    /// Text line `line` into an 80-character blank-padded record; the line's length or a negative value.
    std::int64_t ReadLine(std::int64_t line, char16_t* record);
    std::int64_t ReadPolylineItem(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                                  double* z, tag_OBJINFO* info);
    std::int64_t ReadPoint(char16_t* name, std::uint32_t* validity, std::int64_t line, double* x, double* y,
                           double* z, tag_OBJINFO* info);
    /// The assignment of the stored settings and, with the dialog on, of the user; false when cancelled.
    bool ChooseColumns(bool loading);
    void BuildLineTable();
    /// The message of a file without records, or the batch report.
    void ReportNoRecords();
    /// A message of writing: asked with the dialog on, else a note in the error file.
    void Say(unsigned textId, unsigned picture, const kxw::FormatArg& argument);
    bool IsLineForm() const { return GetType() == m_lineType; }

    KxPointArray* m_pPoints;
    KxPersistence* m_pPersist = nullptr;
    int m_dataType;
    int m_pointType;
    int m_lineType;
    unsigned m_noRecordText;
    unsigned m_help;
    Columns m_columns;
    KxRebLineTable m_table;
    /// Reading: the last requested record and the next item of the line table.
    std::int64_t m_lastRecord = 0;
    std::int64_t m_nextItem = 0;
    /// Polyline starts written so far: the number of the polyline being written.
    std::int64_t m_nPolyline = 0;
    std::int64_t m_nCut = 0;
    /// 030: points passed over without position.
    std::int64_t m_nLeftOut = 0;
    bool m_bWriting = false;
    bool m_bFailed = false;
    bool m_bFixedColumns = false;
};
