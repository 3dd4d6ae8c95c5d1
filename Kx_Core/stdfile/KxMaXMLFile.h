#pragma once
// KxMaXMLFile: Topcon MAXML field books ("*.MXL", elements in the "tps:" namespace) as coordinate files, read
// only: type 89 points and lines, type 801 points only.
//
// Open checks the document (7400 not well formed, 7601 no "tps:MAXML"; in batch use 5628 in the error file),
// reads the code catalogue and which sections the file has, lets the sheet (KxMaXMLDecision through the feedback;
// batch: no attributes, the stored line building) choose the attributes and the line building, and reads the
// points of every tps:PlanEntities, or of the tps:ObservationSession when there are none, into a map by id.
// Polylines and areas (type 89) become lines whose points are handed out only as their vertices; with a line
// method the other points' line codes build further lines "L-000001", ... An element that fails (a reference to
// a point not read yet, an unknown code, too many attribute values) is dropped with 7602 naming its line, and
// the reading goes on; an XML error ends the reading with what was read before and is named with 7602 too (in
// the scan before the sheet it fails the opening).
//
// Read hands out the points in id order (byte-wise), then each line: a header (validity 32), its vertices and
// after each marker a record of validity 1 with the arc radius in x (and the large-arc flag in y), or of
// validity 0 for a straight segment.
//
// UI thread only.

#include "stdfile/KxMaXMLCodes.h"
#include "stdfile/KxTachyFile.h"
#include "stdfile/MaXMLLine.h"
#include "stdfile/MaXMLPoint.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class KxMaXMLDecision;
class KxObjectTypes;
class KxPointArray;
class KxXMLReader;

class KxMaXMLFile : public KxTachyFile
{
public:
    static constexpr int kLineType = 89;
    static constexpr int kPointType = 801;

    /// `lineMode` 1 for type 89 (points and lines), 0 for 801 (points only).
    KxMaXMLFile(int type, KxPointArray* documentPoints, int lineMode);
    ~KxMaXMLFile() override;

    /// Mode 1 checks, scans and reads the document; 1 when it was read. Other modes are not offered (0).
    int Open(const QString& path, int mode) override;
    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    std::int64_t ReadRecord(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                            double* z, tag_OBJINFO* info, QString* lineInformation) override;

    /// 1 when the document is well formed and has a "tps:MAXML" element; else the refusal and 0.
    int CheckIntegrity(const QString& path, int messages);
    /// The code catalogue, the attribute entries and the section flags; false on an error.
    bool PreScan(const QString& path);
    /// The points and lines of the document; 0 when the user cancelled.
    int ReadXMLData(const QString& path);

    /// Object types for the codes (none: the file's own table) and the number of point attributes.
    void SetObjectTypes(KxObjectTypes* types) { m_types = types; }
    void SetAttributeCount(int count) { m_attributeCount = count; }
    /// The sheet's answer into the file and the object types (also what batch use takes unshown).
    void ApplyDecision(const KxMaXMLDecision& decision);

    const std::map<std::string, MaXMLPoint>& GetPoints() const { return m_points; }
    const std::vector<MaXMLLine>& GetLines() const { return m_lines; }
    const std::set<QString>& GetAttributeEntries() const { return m_entries; }
    void SetAttributeEntries(std::set<QString> entries) { m_entries = std::move(entries); }
    const QString& GetLineAttribute() const { return m_lineAttribute; }
    void SetLineAttribute(const QString& attribute) { m_lineAttribute = attribute; }
    bool HasObservationSession() const { return m_hasSession; }
    bool HasPlanEntities() const { return m_hasPlan; }

private:
    /// What a point or station element gave.
    struct Station
    {
        QString name;
        bool named = false;
        double east = MaXMLPoint::kNoValue;
        double north = MaXMLPoint::kNoValue;
        double height = MaXMLPoint::kNoValue;
    };

    KxObjectTypes& Types();
    KxMaXMLCodes::Context CodeContext();
    bool RunSheet();
    void ReadSection(KxXMLReader& reader);
    void ReadPointElement(KxXMLReader& reader);
    void ReadLineElement(KxXMLReader& reader, bool area);
    void ReadLineStation(KxXMLReader& reader, MaXMLLine& line, std::vector<std::string>& used, QString& failure);
    void ReadPointRef(KxXMLReader& reader, MaXMLLine& line, std::vector<std::string>& used, QString& failure);
    QString LayerCode(const std::string& layerRef) const;
    void ReadXMLStation(KxXMLReader& reader, Station& station);
    void ReadPosition(KxXMLReader& reader, Station& station);
    void InsertPoint(const std::string& id, const Station& station, const tag_LINEINFO& info);
    void ElementFailed(int line, const QString& reason);
    /// 7602 naming the file and the reason.
    void ReadingFailed(const QString& reason);
    void ShowProgress(int line);

    void BuildLinesFromCodes();
    void AppendBuiltLine(const KxPointArray& points, const std::vector<std::string>& ids, const KxIntArray& built,
                         std::int64_t number);

    bool NextLineRecord(char16_t* name, std::uint32_t* validity, double* x, double* y, double* z, tag_OBJINFO* info);
    void PointOut(const MaXMLPoint& point, char16_t* name, std::uint32_t* validity, double* x, double* y, double* z,
                  tag_OBJINFO* info) const;
    void MarkerOut(const MaXMLLine& line, std::size_t vertex, std::uint32_t* validity, double* x, double* y);

    std::map<std::string, MaXMLPoint> m_points;
    std::vector<MaXMLLine> m_lines;
    KxMaXMLCatalogue m_catalogue;
    std::set<QString> m_entries;
    QString m_lineAttribute = QStringLiteral("Code");
    bool m_hasSession = false;
    bool m_hasPlan = false;
    KxObjectTypes* m_types = nullptr;
    std::unique_ptr<KxObjectTypes> m_ownTypes;
    int m_attributeCount = 8;
    int m_lineMethod = 0;
    int m_equal = 0;
    int m_divide = 0;
    std::vector<QString> m_lineCodes;
    QString m_path;
    std::int64_t m_lineCount = 1;
    int m_shownPercent = -1;
    bool m_cancelled = false;

    std::map<std::string, MaXMLPoint>::const_iterator m_pointCursor;
    std::size_t m_lineCursor = 0;
    std::int64_t m_vertexCursor = -1;
    std::size_t m_bulgeCursor = 0;
};
