#pragma once
// KxCard1File: points and polylines in CARD/1's ASCII format of version 8, the point file "*.ASC" (type 43) and
// the polygon file "*.POL" (type 82). The point file begins
// with a header block between "DATEIHEADER-ANFANG" and "DATEIHEADER-ENDE"; each point is one "HS" record of 212
// columns (read also as "NK"): name in columns 4-19, the validity digits 1 and 2 in 21-23 and 25-27, X, Y and the
// height with four decimals in 29-40, 42-53 and 55-66, the code as a whole number in 113-116, attributes 2 to 4
// in 118-120, 122-124 and 126-129 and attribute 1 in 201-212.
//
// Loading reads the whole file into a point store in Open; the validity comes from the fields: a position when
// the X field reads as a number, a height when the height field does. Saving collects the points and writes the
// header with their extent and every record at Close; a point without a valid position gets blank X and Y, and a
// value too wide for its field fails the save naming the point, the old file kept. Codes that are not whole
// numbers are written as the number of their digits and named once at Close. No option dialog.
//
// The polygon file holds, after its header, per polyline a line of its code ("12,1") and its vertex lines of 81
// columns (name 1-16, code 18-21, the element kind leading to the vertex 23-26, the arc radius 33-42, X, Y and the
// height 44-55, 57-68 and 70-81); an empty line ends a polyline. Its vertices refer to the points of the point file
// of the same name beside it, or carry their own coordinates. Kinds 2 to 5 are arcs (negative radius for 2 and 3,
// arc type 1 for 3 and 5); Read hands each polyline out as a start record (0x20, "L-000001") and its vertices with
// an arc record (validity 1, x the radius, y the arc type) before the vertex an arc leads to.

#include "stdfile/KxStdFile.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

class KxPointArray;

class KxCard1File : public KxStdFile
{
public:
    static constexpr int kPointType = 43;
    static constexpr int kPolygonType = 82;
    static constexpr int kRecordLength = 212;
    static constexpr int kVertexLength = 81;
    static constexpr unsigned kNoPointFileText = 5770;
    static constexpr unsigned kNoCoordinatesText = 5771;
    static constexpr unsigned kSplinesText = 5772;
    static constexpr unsigned kAlphaCodesText = 5773;

    explicit KxCard1File(int type = kPointType);
    ~KxCard1File() override;

    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    /// Point file: collects the point for Close. Polygon file: writes the record (a start record its code line, an
    /// arc record the kind and radius of the next vertex line). 1, or 0 when a write failed.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// Mode 1 checks the header block and reads every point; modes 4 and 5 start a save. 1 or 0.
    int Open(const QString& path, int mode) override;
    /// After a save: the header and the records of the collected points, then 5773 with the codes that were not
    /// whole numbers. 0 when a value did not fit (the old file stays).
    int Close(int mode = 0) override;

    /// The header block: the point file's eight lines with the extent of the collected points in line 6, the
    /// polygon file's seven with the file's name.
    QStringList HeaderLines();
    /// The "HS" record of the point without its trailing blanks; empty when a value does not fit its field or the
    /// point has neither position nor height.
    QString FormatPointRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                              const tag_OBJINFO* info);
    /// The vertex line of a point with the kind and radius of the element leading to it (kind 1: no radius); empty
    /// when a value does not fit its field.
    QString FormatPolygonRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                                const tag_OBJINFO* info, int kind, double radius);
    /// The codes met while formatting that are not whole numbers, sorted without regard to case.
    const QStringList& GetAlphaCodes() const { return m_alphaCodes; }

private:
    /// A polyline read: its entries -(i + 1) for point i of the point file, i + 1 for point i of the polygon file's
    /// own store and 0 for an arc record, whose radius and arc code (-1 arc type 0, -2 arc type 1) stand in `arcs`.
    struct Polyline
    {
        QString name;
        QString code;
        int number = 0;
        std::vector<std::int64_t> entries;
        std::vector<std::pair<double, int>> arcs;
    };
    /// The polygon file's reading state: the polyline being read and what was met.
    struct PolygonReading
    {
        Polyline line;
        bool open = false;
        std::int64_t splines = 0;
        std::int64_t curves = 0;
        std::int64_t unknown = 0;
        QStringList missing;
    };

    /// The line that ends the header block, 0 without one; -1 when the block does not end.
    std::int64_t PreScan(const QString& path);
    bool PrepareRead(const QString& path, std::int64_t headerEnd);
    /// Reads the "HS" and "NK" records of the point file into the store; false when it cannot be opened.
    bool ReadPointFile(const QString& path);
    void AddPointRecord(const QString& line);
    void ReadPolygonFile(std::int64_t headerEnd);
    void ReadPolygonLine(const QString& line, PolygonReading& reading);
    void ReadVertex(const QString& line, PolygonReading& reading);
    void EndPolyline(PolygonReading& reading);
    void ReportPolygonReading(const PolygonReading& reading, const QString& pointFile, bool pointFileRead);
    static std::int64_t ReadPoint(const KxPointArray& store, std::int64_t index, char16_t* name,
                                  std::uint32_t* validity, double* x, double* y, double* z, tag_OBJINFO* info);
    std::int64_t ReadPolylineRecord(char16_t* name, std::uint32_t* validity, double* x, double* y, double* z,
                                    tag_OBJINFO* info);
    int WritePolygonRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                           const tag_OBJINFO* info);
    int WriteLine(const QString& line);
    /// The code as the number its digits give; a code that is not a whole number is remembered.
    std::int64_t CodeNumber(const QString& code);
    bool WriteHeader();
    bool WritePoints();
    /// Names the point whose value does not fit its field; false.
    bool RefusePoint(const char16_t* name);

    std::unique_ptr<KxPointArray> m_points;
    std::unique_ptr<KxPointArray> m_own;
    std::vector<Polyline> m_polylines;
    std::int64_t m_cursor = 0;
    std::int64_t m_vertexCursor = -1;
    std::size_t m_arcCursor = 0;
    bool m_saving = false;
    /// A record of the polygon file did not fit: the save fails at Close.
    bool m_refused = false;
    bool m_headerWritten = false;
    bool m_lineStarted = false;
    int m_pendingKind = 1;
    double m_pendingRadius = 0.0;
    /// The distance (m) within which a vertex without name is a point of the point file.
    double m_tolerance = 0.001;
    QStringList m_alphaCodes;
};
