#pragma once
// KxRW5File: the stored points of an RW5 field book (records "SP" and "--GS") read as a coordinate file (type 52
// points, 85 points and lines), with object types from their descriptions, attributes from the attribute records
// after them, and polylines from the line control words at the end of descriptions. Read only: Open parses the
// whole file into a point store of its own, and Read hands out first the points on no line, then each line as a
// header record "L-     n" followed by its vertices (a closed line repeats its first point).
//
// Coordinates as the file holds them (no unit conversion), x east, y north. UI thread only.

#include "instruments/KxRW5Records.h"
#include "stdfile/KxStdFile.h"

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class KxPointArray;

class KxRW5File : public KxStdFile
{
public:
    /// What the load dialog sets before the records are read.
    struct LineSettings
    {
        int lineCode = 1;  ///< descriptions carry control words
        int loadLines = 0; ///< lines are built
        KxRW5Records::LineWords words{QString(), QString(), QString()};
    };

    /// Type 52 with load mode 1 (points), 85 with mode 2 (lines).
    KxRW5File(int type, int loadMode);
    ~KxRW5File() override;

    /// Mode 1 only: the signature test, the attribute keys, the load dialog, then every record. Other modes are
    /// refused (message 1003). 1 when the file was read.
    int Open(const QString& path, int mode) override;
    /// Ends the warning summary (7574 when warnings were written).
    int Close(int mode = 0) override;
    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    int HasTransParams() override { return 0; }

    /// 1 when the file has a mode ("MO" or "--MO"), a job ("JB") and a point record ("SP" or "--GS"); else
    /// message 7575 and 0 (silently 0 for a file that does not open).
    int CheckIntegrity(const QString& path);
    /// The file's attribute keys added to the set.
    static void CollectAttributeNames(const QString& path, KxRW5Records::KeySet& keys)
    {
        KxRW5Records::CollectAttributeNames(path, keys);
    }

    int GetLoadMode() const { return m_loadMode; }
    const LineSettings& GetLineSettings() const { return m_settings; }
    void SetLineSettings(const LineSettings& settings) { m_settings = settings; }
    /// The keys found in the file; the load dialog replaces them by the ticked entries "key|number".
    KxRW5Records::KeySet& AttributeKeys() { return m_keys; }
    /// The points read (null before Open) and the lines built.
    const KxPointArray* GetPoints() const { return m_points.get(); }
    std::size_t GetLineCount() const { return m_lines.size(); }

private:
    struct Pending;
    /// The line-code list: entry i (line number i + 1) holds the code that opened it, "_stop" appended once the
    /// line ended. Kept as the entries of each text in ascending order, so that a point looks at its own code's
    /// entries only.
    struct LineCodes
    {
        std::size_t count = 0;
        std::map<QString, std::vector<std::size_t>> entries;
    };

    int PrepareTables();
    int SavePoint(const Pending& point, LineCodes& lineCodes);
    void StartPoint(const QString& line, Pending& point) const;
    /// A mode record in US survey feet ("UN0"): a warning that the coordinates are taken as they stand.
    void WarnOfFeet(const QString& line, std::int64_t number) const;
    void MakeLines();
    void IndicateLinePoints();
    bool NextLineRecord(char16_t* name, std::uint32_t* validity, double* x, double* y, double* z, tag_OBJINFO* info);
    /// The point of the store at the index, its name as the 16 characters a record holds.
    void GetStorePoint(std::int64_t index, char16_t* name, std::uint32_t* validity, double* x, double* y, double* z,
                       tag_OBJINFO* info) const;

    int m_loadMode = 1;
    int m_openMode = 0;
    int m_maxAttributes = 0;
    std::unique_ptr<KxPointArray> m_points;
    std::vector<std::vector<std::int64_t>> m_lines;
    std::int64_t m_pointCursor = 0;
    std::int64_t m_lineCursor = 0;
    std::int64_t m_vertexCursor = -1;
    std::int64_t m_fileLines = 0;
    bool m_summing = false;
    KxRW5Records::KeySet m_keys;
    LineSettings m_settings;
};
