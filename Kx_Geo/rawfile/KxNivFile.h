#pragma once
// KxNivFile: the native levelling file (the levelling Z-file). It reads the file line by line (Open, Read; this
// source), writes it from the values a converter or editor hands over one at a time (SaveValue, FlushData;
// KxNivFileWriter.cpp) and analyses the sequence of readings of a device file between the converter's two passes
// (InterpreteData and its helpers; KxNivFileSequence.cpp).
//
// Reading line (columns from 0): line number 0-3, code 5-6 (25 back, 26 fore, 27 intermediate, 28 profile
// sight, 10 more with the staff reversed), "2" at 8 when the line carries a second reading, single-staff number
// 11-14 ("0000": none), point name 16-31 ("0" for an ordinary change point; the centre line on a profile line),
// distance 33-43 (the station on a profile line), staff reading 45-55, 57-67 the second reading or the profile
// offset, "|" at 70, object information from 71. "!" in column 0 marks a comment or a struck reading. Context
// records 04 (project, team), 05 (date, time), 06 (temperature, pressure), 15 (instrument, line), 16 (staves).
// Lengths in metres, temperature degrees Celsius, pressure hectopascal.
//
// Messages go to the error file of the report writer (module "NivFile", warnings level 2). UI thread only.

#include "objects/KxObjectType.h"
#include "rawfile/KxZFile.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

class KxFeedback;

/// One line of the native levelling file as Read gives it.
struct KxNivRecord
{
    int code = 0;                   ///< record code; 45/46/55/56 given as 25/26/35/36
    bool damaged = false;           ///< not taken (Read gave 0): a field is damaged; `code` as read, -1 unreadable
    QString text;                   ///< columns 8-14
    QString name;                   ///< columns 16-31: 16 characters, prepared and normalised
    std::array<double, 3> values{}; ///< columns 32-43, 44-55, 56-67 (metres)
    tag_OBJINFO info;
};

/// The reformat options handed from a driver to the sequence analysis.
struct KxNivOptions
{
    int sightOrderRVRV = 0;  ///< every set-up is measured back, fore, back, fore
    int strikeRepeated = 0;  ///< repeated set-ups are struck
    int changePointMode = 1; ///< 1 numbered 1, 2, 3 ...; 2 zeros or blanks; 3 numbers at or above, 4 below a limit;
                             ///< 5 matching a name mask
    QString modeText;        ///< the limit or the mask
};

class KxNivFile : public KxZFile
{
public:
    /// Entries of the levelling option table that this class reads (the channel of SaveValue).
    enum Entry : int
    {
        kProject = 0,
        kTeam = 1,
        kLineNumber = 2,
        kInstrument = 3,
        kDate = 4,
        kTime = 5,
        kPressure = 6,
        kTemperature = 7,
        kCenterLineOffset = 8,
        kStaffPair = 9,
        kStaffNumber = 10,
        kReverseStaff = 11,
        kCenterLineName = 12,
        kProfilesOn = 13,
        kProfilesOff = 14,
        kPointCode = 15,
        kAttribute1 = 16,
        kAttribute8 = 23,
        kBackSight2 = 24,
        kForeSight2 = 25,
        kPointName = 26,
        kDistance = 27,
        kBackSight = 28,
        kForeSight = 29,
        kSideSight = 30,
        kSetOutSight = 31,
        kEntryCount = 32,
    };

    /// Messages go to the core services' report writer (SetReports puts another one in its place).
    explicit KxNivFile(KxFeedback& feedback);
    ~KxNivFile() override;

    /// 1 when the file read uses 16-character names, 0 for the old 8-character layout.
    int GetNameFormat() const { return m_newFormat; }

    // ---- Reading ---------------------------------------------------------------------------------------------

    /// Mode 1 reads and decides the name layout by a vote of the first lines; a file that holds more raw
    /// total-station records than levelling ones is refused (message 6558, result 0), and so is a file with lines
    /// of which none has the shape of a record (message 6559: no levelling file at all). Other modes write (4
    /// create or overwrite through a temporary file, 5 append) in the 16-character layout. 1 on success.
    int Open(const QString& name, int mode) override;
    /// A device file's next reading; 0 in the base, which reads only the native file with Read.
    virtual int ReadNext(QString& text, int64_t* line);
    /// A device file converts itself into `target` through the target's writer; the base throws
    /// std::runtime_error "Reformat is not implemented.".
    virtual void Reformat(KxNivFile& target, const KxNivOptions& options);
    /// The levelling type a device file holds; 0 in the base.
    virtual unsigned GetNivTypeNew(const QString& file, int flag);
    /// Reads line `line` (from 1): its code, 0 for a comment, struck, deleted or damaged line, -1 at the end of
    /// the file. A damaged record, one whose field does not hold what the layout puts there
    /// (KxZFileColumns::ReadRecord), is not taken: it is told once with file, line and field (message 6557) and
    /// counted in GetWarningCount.
    int Read(KxNivRecord& record, uint64_t line);
    /// Leading zeros removed in the old layout or when the field's first column holds "0"; then the point-code
    /// conversion.
    void PrepareName(char16_t name[16], tag_OBJINFO* info) const;
    /// 1 for a 16-character name of blanks and "0" only: an ordinary change point.
    static int IsChangePoint(const char16_t name[16]);
    static int IsChangePoint(const QString& name);
    /// The single-staff number of a reading line's columns 8-14 as Read gives them; 0 ("0000") for none.
    static int StaffNumberOf(const QString& text);

    // ---- Writing (KxNivFileWriter.cpp) ------------------------------------------------------------------------

    /// Prepares the writer for a new file or pass; the centre-line name stays.
    void Reset();
    /// Takes one value of the option table. Pass 0 with both tables records each reading's kind and point name at
    /// position lineIndex - 1; otherwise readings are written with the kind the table holds there (without a
    /// table, the kind of the reading itself). 0 when a write failed, else 1.
    int SaveValue(int pass, std::vector<int>* kinds, std::vector<QString>* names, int64_t lineIndex, int entry,
                  double value, const QString& text, KxFile* source, int removeZeros);
    /// Writes the pending back and fore lines; 0 when a write failed.
    int FlushData(KxFile* source);
    /// Queues a remark line; empty texts are ignored.
    void SetRemark(const QString& text);
    void SetSightOrder(int option) { m_sightOrder = option; }
    void SetTemperatureDecimals(int decimals) { m_temperatureDecimals = decimals; }
    /// The centre line of profile sights until a reading names another (the option sheet's default).
    void SetCenterLineName(const QString& name) { m_centerLineName = name; }
    int64_t GetLinesWritten() const { return m_linesWritten; }

    // ---- Sequence analysis (KxNivFileSequence.cpp) --------------------------------------------------------------

    /// Marks the starts of lines (-9) by the change-point mode (modes 2 to 5).
    static void DetectStarts(const KxNivOptions& options, std::vector<int>& kinds, const std::vector<QString>& names);
    /// The analysis proper: measuring order, repeated set-ups, ends and starts of lines, change points.
    void InterpreteData(const KxNivOptions& options, std::vector<int>& kinds, const std::vector<QString>& names,
                        const QString& fileName);
    /// 1 when the name is a marked point (no change point) under the mode.
    static int IsMarkedPoint(const QString& name, int mode, const QString& modeText);
    /// Turns set-ups measured fore first into back-first order; 1 when anything was swapped.
    static int ReorderRoteHose(std::vector<int64_t>& readOrder, std::vector<int>& kinds, std::vector<QString>& names);

protected:
    /// The description of the levelling type at `index` of the levelling-type registry.
    QString TypeDescription(int index) const override;

private:
    struct SetUp
    {
        int back = -1;
        int fore = -1;
        int back2 = -1;
        int fore2 = -1;
    };
    struct PendingLine
    {
        QString text;
        int64_t number = 0;
    };

    /// 1 the lines vote for the 16-character layout, 0 for the old one (also when none votes), -1 there are lines
    /// but none of them is shaped as a record; `raw` 1 when most records are raw total-station ones.
    int VoteLayout(int& raw);
    int SetContextValue(int entry, double value, const QString& text, KxFile* source);
    int SaveValues(int kind, KxFile* source);
    int WriteContextRecords(KxFile* source);
    int WriteLine(int64_t number, QString line, KxFile* source);
    void FormatPending(PendingLine& pending, const QString& line, int64_t number, int kind) const;
    int WritePending(PendingLine& pending, bool fore, KxFile* source);
    int SetComment(KxFile* source);
    void ClearReadingFlags();
    QString ReadingLine(int code, KxFile* source);
    void CompareStation(const SetUp& previous, const SetUp& current, std::vector<int>& kinds,
                        const std::vector<QString>& names, const QString& fileName);
    void CheckOrder(std::vector<int>& kinds, const QString& fileName);
    static void PairRVRV(std::vector<int>& kinds, const std::vector<QString>& names);
    void StrikeRepeated(std::vector<int>& kinds, const std::vector<QString>& names, const QString& fileName);
    void CheckRVVR(std::vector<int>& kinds, const QString& fileName);
    static void MarkLineEnds(std::vector<int>& kinds, const std::vector<QString>& names);
    static void MarkChangePoints(const KxNivOptions& options, std::vector<int>& kinds,
                                 const std::vector<QString>& names);
    static void RemoveZeros(char16_t name[16]);

    std::array<double, kEntryCount> m_values{};
    std::array<int, kEntryCount> m_flags{};
    /// Source lines of records 04, 05, 06, 15, 16 and of the reading.
    std::array<int64_t, 6> m_sourceLines{};
    QString m_lineNumberText;
    QString m_dateText;
    QString m_timeText;
    QString m_centerLineText;
    QString m_name;
    bool m_nameSet = false;
    bool m_profileOpen = false;
    tag_OBJINFO m_objInfo;
    QString m_project;
    QString m_team;
    QString m_lastDate;
    QString m_lastTime;
    QString m_centerLineName;
    int m_temperatureDecimals = 0;
    double m_lastTemperature = -999.0;
    double m_lastPressure = 0.0;
    int64_t m_staffPair = 0;
    int64_t m_singleStaff = 0;
    QStringList m_remarks;
    PendingLine m_back;
    PendingLine m_fore;
    int m_sightOrder = 0;
    bool m_lastWasFore = true;
    int64_t m_linesWritten = 0;
};
