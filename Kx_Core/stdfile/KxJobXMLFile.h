#pragma once
// KxJobXMLFile: Trimble JobXML jobs ("*.JXL") as coordinate files: type 51 points, 84 lines (read only).
//
// Reading takes the points of the job's "Reductions" in file order, each with its own feature entries and behind
// them those the field book holds for its record ID (images as ".|Image|"). The sheet (KxJobXMLDecision through
// the feedback; batch: its defaults) sets constants, attributes and line building; ReadRecord hands the points to
// the preload: names cut to their first 16 characters (warned once per file), the object type of the code, the
// chosen attributes, and in line mode the line coding of the chosen attribute or of the code.
//
// A document the reader refuses (no "JOBFile", no "Reductions", a number or record ID that does not read) fails
// Open with 7554 naming the file, the line and the reason; nothing is loaded. Writing collects the points given to
// Write and writes the whole job at Close through a temporary file, so a failed write (7350) leaves the old file.
//
// UI thread only.

#include "stdfile/JobXMLPoint.h"
#include "stdfile/KxJobXMLFieldBook.h"
#include "stdfile/KxTachyFile.h"

#include <QString>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class KxJobXMLDecision;
class KxObjectTypes;
class KxPointArray;
class KxXMLWriter;

class KxJobXMLFile : public KxTachyFile
{
public:
    static constexpr int kPointType = 51;
    static constexpr int kLineType = 84;

    KxJobXMLFile(int type, KxPointArray* documentPoints);
    ~KxJobXMLFile() override;

    /// Mode 1 reads the job into the preload; any other mode prepares writing (type 84 is refused with 5756).
    int Open(const QString& path, int mode) override;
    /// Collects a point with a position or height for the document; 1.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// After writing: writes the job; 0 (with 7350) when it cannot be written.
    int Close(int mode = 0) override;
    std::int64_t ReadRecord(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                            double* z, tag_OBJINFO* info, QString* lineCoding) override;

    /// 1 when the file is XML with a "JOBFile" element; otherwise the refusal (7400, 7551) and 0.
    int CheckJobFile(const QString& path, int showDialog);
    /// The points of "Reductions" with their field-book features into the point list, in file order. Reader
    /// errors pass to the caller (ID texts that do not read as KxXMLError with their line).
    int LoadReductions(const QString& path);
    /// Writes the job of the collected points to the path; throws 7350 (int) when the file cannot be written.
    void WriteDocument(const QString& path);
    /// A start tag, the text and its end tag on one line.
    static void WriteTextElement(KxXMLWriter& writer, const std::string& tag, const std::string& text);

    /// Object types for the points' codes (none: the points get none) and the number of point attributes.
    void SetObjectTypes(KxObjectTypes* types) { m_types = types; }
    void SetAttributeCount(int count) { m_attributeCount = count; }
    /// The sheet's answer into the file (also what batch use takes unshown).
    void ApplyDecision(const KxJobXMLDecision& decision);

    const std::vector<JobXMLPoint>& GetPoints() const { return m_points; }
    const std::set<QString>& GetAttributeSelection() const { return m_attributeSelection; }
    void SetAttributeSelection(std::set<QString> selection) { m_attributeSelection = std::move(selection); }
    void SetLineAttribute(const QString& attribute) { m_lineAttribute = attribute; }
    void SetLastPartOnly(int lastPartOnly) { m_lastPartOnly = lastPartOnly; }

private:
    int OpenForReading(const QString& path);
    int OpenForWriting(const QString& path);
    bool RunSheet(bool load);
    void Refuse(const QString& path, const QString& reason);
    void ReadReductions(KxXMLReader& reader);
    QString LineCoding(const JobXMLPoint& point) const;
    /// The point's name in 16 characters, right-justified (a longer one cut, once noted); a control character in it
    /// reads as a blank.
    QString RecordName(const JobXMLPoint& point);
    void WritePoint(KxXMLWriter& writer, const JobXMLPoint& point) const;

    std::vector<JobXMLPoint> m_points;
    std::size_t m_cursor = 0;
    std::set<QString> m_attributeSelection;
    int m_fileMode = 0;
    QString m_lineAttribute;
    KxJobXMLFeatureIndex m_featureIndex;
    int m_lastPartOnly = 0;
    KxObjectTypes* m_types = nullptr;
    int m_attributeCount = 8;
    std::int64_t m_written = 0;
    bool m_cutWarned = false;
    QString m_writePath;
};
