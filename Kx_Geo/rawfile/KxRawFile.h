#pragma once
// KxRawFile: the native raw file of total-station measurements (the Z-file, "*.Z") and the base of the device
// readers. It reads the native file record by record (Open, Read), writes it from the 39 value slots of one
// target (SaveValues, in KxRawFileWriter.cpp) and hands the values that a device reader collects over through
// the table of 71 items (KxRawFileItems.cpp).
//
// Record layout (columns from 0): source line 0-3, record code 5-6, code field 8-14 (leading blanks written as
// "0"), name or text 16-31 (right-aligned), values 33-43, 45-55, 57-67 (columns 32, 44 and 56 blank), "*" at 68
// marks a deleted record, "|" at 70 on station and measurement records, line information from 71. "!" in column 0
// starts a comment line. Units: metres, gon, instrument and target heights and eccentricities in whole
// millimetres, degrees Celsius, hectopascal.
//
// Messages go to the error file of the report writer (module "RawFile", warnings level 2) and questions through
// the feedback handed at construction. UI thread only.

#include "objects/KxObjectType.h"
#include "rawfile/KxZFile.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class KxFeedback;

/// One record of the native raw file as Read gives it.
struct KxRawRecord
{
    int code = 0;                        ///< record code (columns 5-6)
    bool damaged = false;                ///< not taken (Read gave 0): a field is damaged; `code` as read, -1 unreadable
    QString codeField;                   ///< columns 8-14
    QString name;                        ///< columns 16-31: 16 characters, prepared and normalised
    std::array<double, 3> values{};      ///< columns 32-43, 44-55, 56-67 (metres, gon)
    tag_LINEINFO info;                   ///< the line information of the point
};

/// The 39 value slots of one target with their flags (a flag above 0: the slot holds a value).
struct KxRawValues
{
    static constexpr int kCount = 39;
    std::array<double, kCount> value{};
    std::array<int, kCount> flag{};

    void Set(int slot, double v)
    {
        value[slot] = v;
        flag[slot] = 1;
    }
};

class KxRawFile : public KxZFile
{
public:
    static constexpr int kItemCount = 71;

    /// Questions (the old layout, the old object information) go through `feedback`; messages to the error file
    /// of the core services' report writer (SetReports puts another one in its place).
    explicit KxRawFile(KxFeedback& feedback);
    ~KxRawFile() override;

    /// The object information of old-style records: its layout as KxObjectTypes::LineInfoFromString takes it,
    /// -1 to ask the object types again.
    void SetOldInfoVariant(int variant) { m_oldInfoVariant = variant; }

    // ---- Reading ---------------------------------------------------------------------------------------------

    /// Mode 1 reads: the file is refused (result 0) when its lines are mostly in the old 8-character layout or
    /// none can be told (message 6370), when it holds more levelling records than raw ones (message 6377), or
    /// when it has lines but none of them has the shape of a record (message 6378: no Z-file at all). Other
    /// modes of KxFile write (4 create or overwrite through a temporary file, 5 append). 1 on success.
    int Open(const QString& name, int mode) override;
    /// Reads record `line` (from 1): its code, 0 for a comment, deleted or damaged line, -1 at the end of the
    /// file or when the layout of old object information cannot be had. A damaged record, one whose field does
    /// not hold what the layout puts there (KxZFileColumns::ReadRecord), is not taken: it is told once with
    /// file, line and field (message 6376) and counted in GetWarningCount.
    int Read(KxRawRecord& record, uint64_t line);
    /// Reads record `line` as Read does, a measurement record (codes 20 and above) without its name, and without
    /// its line information when it has none (`record` then keeps those of the record before): what a pass that
    /// cuts the file into stations looks at. Answers as Read; the object types it meets are made as Read makes
    /// them.
    int ReadCodes(KxRawRecord& record, uint64_t line);
    /// The name as the project receives it: right-aligned in 16 characters (longer names keep their last 16),
    /// leading zeros removed when the 16-character field begins with "0" (or the file has the old layout), then
    /// converted through the point-code table when that conversion is on.
    QString PrepareName(const QString& name, tag_OBJINFO* info) const;
    void PrepareName(char16_t name[16], tag_OBJINFO* info) const;

    // ---- Item hand-over of device readers ---------------------------------------------------------------------

    /// A device reader's next station (10) or target (30), 0 at the end; the base has none.
    virtual unsigned ReadNext(QString& name, int64_t* line);
    /// A device reader converts its open file into `target` through the target's writer (`report`: the pass that
    /// fills the reformat report); the base throws std::runtime_error "Reformat is not implemented.".
    virtual void Reformat(KxRawFile& target, bool report);
    /// The raw type a device file is detected as; 0 in the base.
    virtual unsigned GetRawTypeNew(const QString& file, int flag);
    QString GetContextItem(unsigned item, int64_t* line) const { return Item(item, line); }
    QString GetStationItem(unsigned item, int64_t* line) const { return Item(item, line); }
    QString GetTargetItem(unsigned item, int64_t* line) const { return Item(item, line); }
    void ClearStation() { ClearItems(10, 24); }
    void ClearTarget() { ClearItems(30, 71); }
    void setTempText(unsigned item, double value);
    void setTempText(unsigned item, const QString& text);
    void SetCurrentLine(int64_t line) { m_currentLine = line; }
    int64_t GetCurrentLine() const { return m_currentLine; }
    void TempToData();
    unsigned TryTempToData(unsigned kind, QString& name, int64_t* line);
    /// The ReadNext of a reader of text lines: moves the pending items into the record, then hands the lines from
    /// the one after the current line to `readLine` (text, name, line) until it gives a station (10) or a target
    /// (30); at the end of the file the pending target (30) or 0.
    unsigned ReadLineRecords(QString& name, int64_t* line,
                             const std::function<unsigned(const QString&, QString&, int64_t*)>& readLine);
    int ToUser(unsigned kind, QString& name, int64_t* line);
    void ResetData();
    void ClearTemp();
    int IsStation() const;
    int IsTarget() const;
    int64_t GetStationCount() const { return m_stationCount; }

    // ---- Writing the native file (KxRawFileWriter.cpp) ----------------------------------------------------------

    /// Prepares the writer for a new native file.
    void Reset();
    /// Writes the records due for one target. Names are 16-character fields; the target name is counted up
    /// with autoNumber. lines: source lines of record 04 (entry 1), 05 (2), 06 (3), 10 (4), eccentricity and
    /// measurement records (5); below 1 the writer numbers the record. texts: slots 0 to 3 as text. 1 on success
    /// (also when nothing was written), 0 when a write failed.
    int SaveValues(KxRawValues& values, const QString& stationName, QString& targetName,
                   const tag_LINEINFO& stationInfo, const tag_LINEINFO& targetInfo, std::array<int64_t, 6>& lines,
                   const std::array<QString, 4>& texts, int autoNumber, int secondSetFirst, int eccentricityRecords,
                   KxFile* source);
    /// Completes one record (line number, "0" in the leading blanks of the code field, line information
    /// appended) and writes it; 1 on success.
    int WriteLine(int64_t line, QString buffer, KxFile* source);
    int WriteLine(int64_t line, QString buffer, const QString& lineInfo, KxFile* source);
    /// Queues a remark line; empty texts are ignored.
    void SetRemark(const QString& text);
    /// Writes the comment header when the core setting COMMENT is on.
    int SetComment(KxFile* source);
    void SetCheckTargetHeight(int on) { m_checkTargetHeight = on; }
    /// On: a given target height below 0.5 mm is written "-0000", which the readers of raw stations take as
    /// 0 mm; a plain "00000" there means that the target keeps its height. Off after Reset.
    void SetExplicitZeroHeights(int on) { m_explicitZeroHeights = on; }
    int64_t GetLinesWritten() const { return m_linesWritten; }
    /// A converter starts each source file with no record written, so that its driver sees whether it gave any.
    void ClearLinesWritten() { m_linesWritten = 0; }

protected:
    /// The description of the raw type at `index` of the raw-type registry.
    QString TypeDescription(int index) const override;

private:
    QString Item(unsigned item, int64_t* line) const;
    /// Read, with the name and the line information of measurement records or without them.
    int ReadParts(KxRawRecord& record, uint64_t line, bool measurementNames);
    void ClearItems(unsigned first, unsigned last);
    /// The default texts of the context items 5 to 7.
    void SetDefaultItems();
    /// 1 the lines vote for the 16-character layout, 0 for the old one or neither, -1 there are lines but none of
    /// them is shaped as a record; `levelling` 1 when most records are levelling ones.
    int VoteLayout(int& levelling);
    /// Whether the line buffer holds a measurement record's line information in the new layout with no text, as
    /// an earlier line without information has read it already.
    bool HasKnownEmptyInfo(const char16_t* buffer, size_t length) const;
    /// The line information of a line buffer whose first `length` characters are the line's own.
    bool ReadLineInfo(const char16_t* buffer, size_t length, int code, tag_LINEINFO& info);
    int WriteRecord(int64_t line, QString buffer, const QString* lineInfo, KxFile* source);
    int WriteProjectRecord(const std::array<int64_t, 6>& lines, KxFile* source);
    int WriteRemarks(KxFile* source);
    int WriteDateRecord(KxRawValues& v, const std::array<int64_t, 6>& lines, const std::array<QString, 4>& texts,
                        KxFile* source);
    int WriteMeteoRecord(KxRawValues& v, const std::array<int64_t, 6>& lines, KxFile* source);
    int WriteStationRecord(KxRawValues& v, const QString& stationName, const QString& targetName,
                           const tag_LINEINFO& stationInfo, const std::array<int64_t, 6>& lines, KxFile* source);
    void CheckTargetHeight(KxRawValues& v, const QString& stationName, const QString& targetName);
    int FindEccentricity(const KxRawValues& v, const QString& targetName, double& distance);

    int m_oldInfoVariant = -1;
    /// The information of a line without any, taken at the first such line: most lines of a file have none, and
    /// the object type it names is looked up by its name.
    std::optional<tag_LINEINFO> m_emptyInfo;
    std::array<QString, kItemCount + 1> m_items;
    std::array<int64_t, kItemCount + 1> m_itemLines{};
    std::array<QString, kItemCount + 1> m_tempItems;
    std::array<int64_t, kItemCount + 1> m_tempLines{};
    std::array<std::uint64_t, (kItemCount + 64) / 64> m_tempSet{}; ///< the temporary items set since their clearing
    int64_t m_stationCount = 0;
    int64_t m_currentLine = 0;
    QString m_stationName;
    QString m_projectText;
    QString m_crewText;
    QString m_lastDate;
    QString m_lastTime;
    double m_lastTemperature = -999.0;
    double m_lastPressure = 0.0;
    int m_checkTargetHeight = 0;
    int m_explicitZeroHeights = 0;
    double m_lastTargetHeight = -1e30;
    QStringList m_remarks;
    int64_t m_linesWritten = 0;
};
