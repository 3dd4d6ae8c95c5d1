#pragma once
// KxMddFile: points and polylines with arcs in the MDD file of another system (type 53 points only, type 86
// points and polylines). Header lines "* name" group the records; a record holds the polyline's code number in
// columns 1-3, the point's code in 4-6 and the vertex kind in 7 (0 point, 1 first, 2 inner, 3 last, 4 middle of an
// arc, 9 closing back to the first), the name in 10-19, x in 21-31, y in 33-43 and the height in 45-51 with two
// decimals, and attribute 0 from column 53; the header's name is attribute 1 of its points.
//
// Open reads the whole file into a point store and a line list: the plain points first (in reverse file order),
// then each polyline after a start mark, an arc's middle vertex between two arc marks. Read hands out a start
// record "MDD-0001" with the polyline's code number as its code, the vertices, and an arc record (validity 1, x
// the signed radius of the circle through the vertex before, the middle and the vertex after) at both marks.
// The northing is read from columns 33-44, so that a height of 1000 m or more in column 45 does not change it; a
// middle vertex without a vertex before and after it in its polyline stays a vertex without arc.
//
// Writing collects the records per attribute-1 group and writes the groups at Close: a header line, the plain
// points, then the polylines. A value too wide for its field fails the save naming the point; the old file stays.

#include "stdfile/KxStdFile.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxPointArray;

class KxMddFile : public KxStdFile
{
public:
    static constexpr int kPointType = 53;
    static constexpr int kLineType = 86;
    static constexpr unsigned kNotMddText = 6730;
    /// Line-list marks: a polyline start, and the two marks around an arc's middle vertex.
    static constexpr std::int64_t kStartMark = -1;
    static constexpr std::int64_t kArcOpen = -2;
    static constexpr std::int64_t kArcClose = -3;

    explicit KxMddFile(int type = kLineType);
    ~KxMddFile() override;

    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    /// Collects one record of the save; 1.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// Modes 0 and 1 check and read the whole file; any other mode starts a save. 1 or 0.
    int Open(const QString& path, int mode) override;
    /// After a save: writes every group. 0 when a value did not fit its field (the old file stays).
    int Close(int mode = 0) override;

    /// The line list read: store indices and the marks.
    const std::vector<std::int64_t>& GetLineList() const { return m_lineList; }

private:
    /// One record of a save.
    struct Record
    {
        QString name;
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        std::uint32_t validity = 0;
        tag_OBJINFO info;
    };
    /// The records of one attribute-1 value: its plain points, and its polylines as the code number after each
    /// start mark followed by the vertices (indices into the records) and the arc marks.
    struct Group
    {
        QString name;
        std::vector<std::int64_t> points;
        std::vector<std::int64_t> polylines;
    };
    /// One record line read: the record with its polyline's code number and its vertex kind. The point's name
    /// stands right-aligned in the name field, ended by a zero (the record's text of it stays empty): no text is
    /// made per record.
    struct Parsed : Record
    {
        char16_t pointName[kNameLength + 1] = {};
        std::int64_t lineCode = 0;
        std::int64_t kind = 0;
    };

    int CheckFormat(const QString& path);
    static bool IsRecordLine(const QString& line);
    int BuildLines(const QString& path);
    /// False for an empty line, a header line (its text kept) and a record with a blank name.
    bool ParseRecord(const QString& line, Parsed& parsed);
    void AddToLines(std::int64_t index, std::int64_t kind, std::int64_t& first);
    /// Arc marks around a vertex that has no vertex before or after it in its polyline are taken out.
    void DropOpenArcs();
    std::int64_t NeighbourVertex(std::size_t at, int step) const;
    std::int64_t ReadStart(std::size_t at, char16_t* name, std::uint32_t* validity, tag_OBJINFO* info);
    std::int64_t ReadArc(std::size_t at, std::uint32_t* validity, double* x) const;
    Group& SelectGroup(const QString& name);
    bool WriteGroup(const Group& group);
    bool WritePolylines(const Group& group);
    /// The record line of the collected record; empty when a value does not fit (the point is named).
    QString FormatRecord(std::int64_t index, std::int64_t lineCode, std::int64_t kind);

    std::unique_ptr<KxPointArray> m_store;
    std::vector<std::int64_t> m_lineList;
    QString m_infoText;
    QString m_header;
    std::vector<Group> m_groups;
    std::int64_t m_currentGroup = -1;
    bool m_lineMode = false;
    std::int64_t m_lineCount = 0;
    bool m_saving = false;
    std::vector<Record> m_records;
};
