#pragma once
// KxKMLFile: KML 2.2 documents for Google Earth (*.KML), type 49 points and type 81 points and lines, written and
// read.
//
// Coordinates cross the record interface as geographic WGS84 coordinates (GetTransParams answers 2): the longitude
// in x and the latitude in y, both packed sexagesimal degrees (DecToHex mode 2), so that the project's load and
// save code converts them from and to its reference system; the document holds decimal degrees.
//
// Writing (KxKMLFileWrite.cpp): Open takes the export options (KxKMLSaveDecision, asked through the feedback; in
// batch use the stored ones), Write collects points and lines into the file's own point store and line list, and
// Close writes the whole document through a temporary file that replaces the target only when complete: a write
// that fails leaves the old file and ends in message 7350. The document's head names the program and the time of
// writing (SetWritten fixes both for a reproducible document).
//
// Reading (KxKMLFileRead.cpp): Open checks the file (well-formed XML, root "kml", no entity of its own, at most
// 256 levels deep: else 7470 or 7471, in batch use the note 5628) and reads every placemark into the point store
// and the lines, which Read then hands out: the free points first, then per line its header, its vertices and
// its arc records. A placemark's name and description count with their first word only; a description
// "CODE|attributes" gives the object type and attributes. Line vertices are found again by position (1e-9 in the
// packed degrees), so lines that share a position share the point.
//
// UI thread only.

#include "kml/KxKMLLine.h"
#include "stdfile/KxStdFile.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class KxKMLSaveDecision;
class KxObjectTypes;
class KxPersistence;
class KxPointArray;
class KxStringList;
class KxXMLReader;
class KxXMLWriter;

/// Who wrote a document and when: the description of its head.
struct KxKMLOrigin
{
    QString program;     ///< the program's name
    QString version;     ///< its version text
    QDate release;       ///< the program's release date
    QDateTime written;   ///< the time of writing

    /// This process's program, version and build date, written now.
    static KxKMLOrigin OfProcess();
};

class KxKMLFile : public KxStdFile
{
public:
    static constexpr int kPointType = 49;
    static constexpr int kLineType = 81;

    /// Message texts.
    enum : unsigned {
        kXmlErrorText = 7470,
        kNoKmlText = 7471,
        kReadErrorText = 7472,
        kWarningsText = 7473,
        kScanText = 7474,
        kLoadText = 7475,
        kSectionText = 7476,
        kPointsWrittenText = 7477,
        kPointsLinesWrittenText = 7478,
        kGroupingText = 7480,
    };

    /// The file of `type` (49 or 81); `types` (not owned, may be null) gives codes their object types and the
    /// styles their colours and symbols; `attributeCount` is the number of attribute slots of the program.
    explicit KxKMLFile(int type, KxObjectTypes* types = nullptr, int attributeCount = 0);
    ~KxKMLFile() override;

    /// Mode 1 reads the whole document; any other mode takes the export options and opens for writing. 1 when
    /// open; 0 when the options were not confirmed, the file could not be opened or the document was refused.
    int Open(const QString& path, int mode) override;
    /// The free points, then per line a header record (0x20), its vertices and its arc records (validity 1,
    /// the radius in x, 1 in y for a large arc). 1 per record, -1 at the end; a record of 1 or less starts
    /// again.
    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    /// Collects a line header (0x20), an arc record (validity 1) or a point; always 1.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// Writing: the document (0 after 7350 when it could not be written, the old file unchanged). KxFile's
    /// result otherwise.
    int Close(int mode = 0) override;
    /// 1 (through WGS84), heights carried as ELEV says, the project height kept; 2: geographic coordinates.
    unsigned GetTransParams(int* first, int* second, int* third) override;
    int HasTransParams() override { return 1; }

    int IsImport() const { return m_import; }
    /// Where batch use reads the stored options (not owned; null: the installed dialog's answer).
    void SetPersist(KxPersistence* persist) { m_pPersist = persist; }
    /// The origin named in the document's head (default: this process, now).
    void SetOrigin(const KxKMLOrigin& origin)
    {
        m_origin = origin;
        m_originSet = true;
    }
    /// The options of the export (what the decision answered).
    void ApplyOptions(const KxKMLSaveDecision& decision);
    const KxPointArray* GetPoints() const { return m_points.get(); }
    const std::vector<tagKMLLINE>& GetLines() const { return m_lines; }

    // ---- Document writers, usable by other writers ------------------------------------------------

    static void WriteKMLStart(KxXMLWriter& writer, const QString& fileName, const KxKMLOrigin& origin);
    static void WriteKMLEnd(KxXMLWriter& writer);
    static void WriteKMLFolder(KxXMLWriter& writer, const QString& name, int visibility, int open);
    /// One Style per object type of `types` whose code is in `usedCodes` ("_" for the empty code).
    static void WriteKMLStyles(KxXMLWriter& writer, KxObjectTypes* types, const QString& iconAddress,
                               int labelsShown, const KxStringList* usedCodes);
    static void WriteKMLLabelStyle(KxXMLWriter& writer, const KxObjectType* type, int shown);
    static void WriteKMLLookAt(KxXMLWriter& writer, const KxPointArray& points);
    /// The placemarks of the points in name order; with `code` only the points of that code.
    static void WriteKMLPoints(KxXMLWriter& writer, KxPointArray& points, int styles, int heights, int nameLabels,
                               int heightLabels, int decimals, const QString* code, int attributeCount);
    static void WriteKMLPolyline(KxXMLWriter& writer, const tagKMLLINE& line, const KxPointArray& points, int styles,
                                 int extrude, KxObjectTypes* types);
    static void WriteKMLLineString(KxXMLWriter& writer, const tagKMLLINE& line, const KxPointArray& points,
                                   int extrude);
    static void WriteKMLDescription(KxXMLWriter& writer, const tag_OBJINFO& info, int attributeCount);

    // ---- Checks without reading -------------------------------------------------------------------

    /// 1 when the file is well-formed XML with the root "kml"; otherwise 0 after 7470 or 7471 (dialogs) or the
    /// note 5628 (batch).
    int CheckIntegrity(const QString& path);
    /// Counts the placemarks of the documents: 1 when through, 0 after a read error (7472 in the error file).
    /// `elements` and `projects` receive the Project children (may be null); counts[0] the placemarks.
    static int PreScan(const QString& path, std::vector<QString>* elements, std::vector<QString>* projects,
                       std::int64_t counts[3], KxFeedback& feedback);

    // ---- Reading steps (public for the fuzz target) ------------------------------------------------

    /// Reads the whole document into the point store and the lines: 1, or 0 when cancelled. Reader errors
    /// pass as KxXMLError.
    int PrepareTables(const QString& path);

private:
    int OpenForReading(const QString& path);
    int OpenForWriting(const QString& path);
    bool TakeOptions(const QString& path);
    int ReadKMLDocument(KxXMLReader& reader);
    int ReadKMLFolder(KxXMLReader& reader);
    int ReadKMLChildren(KxXMLReader& reader, bool inFolder);
    void ReadKMLPlacemark(KxXMLReader& reader);
    void ReadKMLPlacemarkGeometry(KxXMLReader& reader, const QString& name, const QString& description);
    std::uint32_t ReadKMLPoint(KxXMLReader& reader, double& x, double& y, double& z);
    static std::uint32_t ReadKMLCoords(KxXMLReader& reader, double& x, double& y, double& z);
    std::int64_t ReadKMLLineString(KxXMLReader& reader, tagKMLLINE& line);
    std::int64_t ReadKMLPolygon(KxXMLReader& reader, tagKMLLINE& line);
    void ReadKMLRing(KxXMLReader& reader, bool& absolute, std::vector<double>& tuples,
                     std::vector<std::uint32_t>& validities);
    std::int64_t AddLineTuples(tagKMLLINE& line, const std::vector<double>& tuples,
                               std::vector<std::uint32_t>& validities, bool absolute);
    /// The point of the store nearest to the tuple within the vertex tolerance, preferring one whose height agrees;
    /// -1 when none.
    std::int64_t FindVertex(double x, double y, double z, double heightTolerance) const;
    /// Adds a point read and keeps its position for FindVertex; the store's index.
    std::int64_t AddReadPoint(const QString& name, std::uint32_t validity, double x, double y, double z,
                              const QString& code);
    int ShowReadProgress(KxXMLReader& reader);
    void InfoFromText(const QString& text, tag_OBJINFO* info) const;
    std::int64_t ReadPoint(char16_t* name, std::uint32_t* validity, double* x, double* y, double* z,
                           tag_OBJINFO* info);
    std::int64_t ReadLineRecord(char16_t* name, std::uint32_t* validity, double* x, double* y, double* z,
                                tag_OBJINFO* info);
    int RefuseDocument(unsigned textId, const QString& path, const QString& error);

    int WriteKMLFile();
    void WriteDocument(KxXMLWriter& writer);
    void WriteFolders(KxXMLWriter& writer, KxStringList& codes);
    void TakeCurrentLine();
    int Say(unsigned textId, unsigned picture, unsigned flags, const QString& first, const QString& second = {});

    int m_import = 0;
    int m_elev = 1;
    int m_decimals = 3;
    int m_groupBy = 2;
    int m_styles = 0;
    int m_labels = 0;
    int m_labelElev = 1;
    QString m_iconAddress;
    std::unique_ptr<KxPointArray> m_points;
    std::int64_t m_pointCursor = 0;
    std::size_t m_lineCursor = 0;
    std::int64_t m_vertexCursor = -1;
    std::size_t m_arcCursor = 0;
    std::vector<tagKMLLINE> m_lines;
    /// The points read by their cell of the vertex tolerance, so that a line's tuple finds its point without a
    /// search of the whole store after every point added.
    std::unordered_multimap<std::uint64_t, std::int64_t> m_readCells;
    std::unique_ptr<tagKMLLINE> m_current;
    KxObjectTypes* m_types = nullptr;
    int m_attributeCount = 0;
    KxPersistence* m_pPersist = nullptr;
    KxKMLOrigin m_origin;
    bool m_originSet = false;
    bool m_writing = false;
    bool m_sumReport = false;
    QString m_path;
};
