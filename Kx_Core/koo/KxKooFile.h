#pragma once
// KxKooFile: the common base of the KOO and KSD files of other systems, fixed-column text files of points that
// carry a line number, a line type and a point code; the points of one line number form a polyline.
//
// KOO records: name 1-10, line number 12-16, line type 18-22, point code 24-28, x 30-40, y 42-52 and the height
// 54-63 with three decimals. KSD records: the same up to column 29, x 30-41, y 45-55, the height 59-68 and the
// point's attribute text from column 72. A line is a record when it has at least 29 characters and blanks in the
// columns 11, 17, 23 and 29. A height of -999.99 or less means none.
//
// Open reads the whole file into groups of equal line number (the point files gather every point of a number in
// one group; the line files keep each run of consecutive records as a group of its own, or join the runs of a
// number when JOINLINES is set and then chain the points nearest end to nearest end). Read hands the groups out
// in ascending line number, the line files with a start record "L-000007" before each group of a number above 0.
// Writing formats each record as it comes; the line counter of the start records becomes its line number. The
// offsets are added to x and y when reading and subtracted when writing. With dialogs shown, Open asks for the
// offsets (proposed from the project's points) and the joining of the line files (KxKooDecision); in batch mode the
// offsets stay as set and the line files take JOINLINES from the settings.

#include "stdfile/KxStdFile.h"

#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class KxPersistence;
class KxPointArray;

class KxKooFile : public KxStdFile
{
public:
    static constexpr int kKooPointType = 17;
    static constexpr int kKooLineType = 64;
    static constexpr int kKsdPointType = 50;
    static constexpr int kKsdLineType = 65;
    static constexpr unsigned kNotKooText = 6502;
    static constexpr unsigned kNotKsdText = 6521;
    /// Heights at or below this value are none.
    static constexpr double kNoHeight = -999.99;

    /// Characters of the name field.
    static constexpr int kNameField = 10;
    /// One record held while reading, kept small as files hold 10^6 of them (a string per name made reading spend
    /// its time allocating and freeing, and every byte more is memory faulted in): the coordinates as in the file,
    /// the name right-aligned in the 10 characters of its field, and the place of its object info in the file's
    /// list of infos.
    struct Point
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        std::array<char16_t, kNameField> name{};
        std::uint32_t info = 0;
    };
    /// One group of records of a line number (0: points outside any line), its object info that of the code
    /// of its line type.
    struct Line
    {
        std::int64_t number = 0;
        tag_OBJINFO info;
        std::vector<Point> points;

        /// Orders the points into a chain: from the first point on, the remaining point nearest to either end
        /// (the earliest in the list among equal distances) joins that end (the back end on equal distances).
        void Chain();
    };

    KxKooFile(int type, KxPointArray* projectPoints);
    ~KxKooFile() override;

    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    /// A start record raises the line counter and takes its code as the line type; an arc record is passed
    /// over; any other record is written as one line. 0 when a value does not fit its field even without
    /// decimals (the point named; the save then fails at Close and the old file stays) or the write failed.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// Mode 1 checks the file and reads every record into the groups; any other mode starts a save. 1 or 0.
    int Open(const QString& path, int mode) override;
    int Close(int mode = 0) override;

    /// The offsets added to x and y when reading and subtracted when writing.
    void SetOffsets(double x, double y)
    {
        m_xOffset = x;
        m_yOffset = y;
    }
    /// JOINLINES: the runs of a line number joined and chained when reading a line file.
    void SetJoinLines(int join) { m_joinLines = join; }
    /// The settings chain whose JOINLINES the line files take when no dialog is shown (not owned; null: the value
    /// set).
    void SetPersist(KxPersistence* persist) { m_pPersist = persist; }
    KxPointArray* GetProjectPoints() const { return m_projectPoints; }

    /// 1 when at least one line is a record; a file with malformed lines is named (interactive) or refused
    /// (batch mode, 0). 0 when the file cannot be opened.
    int CheckFormat(const QString& path);
    /// Reads the records into the groups. 0 when the file cannot be opened.
    int LoadFile(const QString& path);
    /// The record line of the point, empty when it has neither position nor height; `fits` false when a value
    /// does not fit its field even without decimals.
    QString FormatRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                         const tag_OBJINFO* info, bool ksd, bool* fits = nullptr) const;
    /// The groups read, in the order Read hands them out.
    const std::multimap<std::int64_t, std::unique_ptr<Line>>& GetLines() const { return m_lines; }

private:
    /// The options of the file's dialog (KxKooDecision): asked with the show-dialog flag; false when not
    /// confirmed.
    bool ChooseOptions(bool reading);
    bool IsKsd() const { return GetType() == kKsdPointType || GetType() == kKsdLineType; }
    bool IsLineFile() const { return GetType() == kKooLineType || GetType() == kKsdLineType; }
    /// True when the line is a record; its line number, line type and point code are given.
    static bool IsRecord(const QString& line);
    /// Counts the record in m_recordCounts; `last` is the entry of the record before.
    void CountRecord(const QString& line, std::map<std::int64_t, std::size_t>::iterator& last);
    Point ParseRecord(const QString& line);
    /// The place in m_infos of the info of a code text without attributes; each such info is listed once.
    std::uint32_t CodeInfo(QStringView code);
    /// Lists the info and gives its place.
    std::uint32_t AddInfo(const tag_OBJINFO& info);
    /// The first group of the number, or a new one of this number and line type.
    Line& GetLine(std::int64_t number, std::int64_t lineType);
    std::unique_ptr<Line> NewLine(std::int64_t number, std::int64_t lineType) const;
    /// The group a run of records of the number begins in.
    Line& RunLine(std::int64_t number, std::int64_t lineType, bool join);
    std::int64_t ReadHeader(const Line& line, char16_t* name, std::uint32_t* validity, double* x, double* y,
                            double* z, tag_OBJINFO* info) const;
    std::int64_t ReadPoint(const Point& point, char16_t* name, std::uint32_t* validity, double* x, double* y,
                           double* z, tag_OBJINFO* info) const;

    KxPointArray* m_projectPoints = nullptr;
    KxPersistence* m_pPersist = nullptr;
    std::multimap<std::int64_t, std::unique_ptr<Line>> m_lines;
    /// The records of each line number that CheckFormat found: a group that gathers every record of its number
    /// gets room for them at once (a list of 10^6 points grown step by step had twice its memory faulted in).
    std::map<std::int64_t, std::size_t> m_recordCounts;
    /// The object infos of the records read; m_codeInfos gives the place of a code text's info.
    std::vector<tag_OBJINFO> m_infos;
    QHash<QString, std::uint32_t> m_codeInfos;
    QString m_lastCode;
    std::uint32_t m_lastPlace = 0;
    std::multimap<std::int64_t, std::unique_ptr<Line>>::const_iterator m_readGroup;
    std::int64_t m_readIndex = -1;
    double m_xOffset = 0.0;
    double m_yOffset = 0.0;
    int m_joinLines = 0;
    int m_lineCounter = 0;
    std::int64_t m_lineType = 0;
    bool m_refused = false;
};
