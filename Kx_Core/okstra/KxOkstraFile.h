#pragma once
// KxOkstraFile: one OKSTRA data set file (OKSTRA XML or CTE) as the drawing and the terrain-model exchange use it,
// and as the point (type 55) and point and line format (type 87) of the coordinate-file framework:
// opened for reading, it holds the plan objects of the file (points, lines, areas, texts, trees, slopes as the
// records of okstra/KxOkstraPlanRecords.h) and lists its terrain models with their triangles and breaklines
// (okstra/KxOkstraDtmRecords.h); opened for writing, it collects the plan objects handed to it and writes them
// with the header (schema version, feature meaning list, metadata) as OKSTRA XML, or collects one terrain model
// and writes it with the header when it is closed (XML or CTE by the extension).
//
// With the class library installed (Oklabi::Bibliothek) the file reads and writes a data set of the library: while
// it lives it registers its report ("Oklabi.lst", tracing on) and its progress with the library, and registers the
// previous ones again when it is destroyed. Terrain models and alignments are read from and written as its
// data sets (KxOkstraFileDtm.cpp, KxOkstraFileAxis.cpp); the plan operations still go through the installed
// KxOklabiSession, and so do terrain models and alignments without the class library. Without either, opening for reading fails with message 8003 and SaveToXML throws
// std::runtime_error; both say that the class library is not available in this build. Messages go to the feedback handed to the constructor (module
// "Okstra"); the library's exceptions (Oklabi::Ausnahme) and standard exceptions of InitForSave and SaveToXML
// reach the caller.
//
// Call order when writing plan objects: OpenFile(path, 4), SetSchemaVersion, SetFblVersion, SetMetaData,
// InitForSave, the PlanWrite functions, SaveToXML. A file object discarded before SaveToXML writes nothing.
// A terrain model: OpenFile(path, 4), SetSchemaVersion, SetMetaData, DTMSet, DTMAddTriangles, DTMAddBreaklines,
// DTMCloseFile; without the class library DTMCloseFile writes nothing and fails with message 8004.
//
// As a coordinate file (Open, Read, Write, Close) it works only with the class library installed: without it Open
// refuses at once (8003 reading, 8004 writing, with the text that the library is missing). Reading, Open pre-reads
// the data set, asks the load decision (KxOkstraLoadDecision) which feature meanings to take under which codes and
// loads the chosen points, and for type 87 lines and areas, into the file's own point store; Read hands them out:
// first the stand-alone points, then per line a header (validity 0x20, "LI_0001", ... "FL_0001", ...), its vertices
// and its arcs (validity 1, x the signed radius, y 1 for an arc over a half circle). Writing, Write collects the
// records, and Close asks the save decision (KxOkstraSaveDecision) and writes the data set. A cancel of the progress
// ends Open with 8003 and Close with 8004; the old file then stays.
//
// UI thread only.

#include "geometry/KxRect.h"
#include "okstra/KxOkstraAxisRecords.h"
#include "okstra/KxOkstraDtmRecords.h"
#include "okstra/KxOkstraFeatureTable.h"
#include "okstra/KxOkstraFileEnvironment.h"
#include "okstra/KxOkstraKeyTable.h"
#include "okstra/KxOkstraLine.h"
#include "okstra/KxOkstraPlanRecords.h"
#include "stdfile/KxStdFile.h"

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class KxFeedback;
class KxObjectTypes;
class KxOkstraProgress;
class KxOkstraReport;

namespace Oklabi
{
class Datenbestand;
class Eingabe;
class EingabeKonverter;
class Fachobjekt;
class Fortschrittswaechter;
class Protokollant;
} // namespace Oklabi

/// Per key of one object class: reading, the OKSTRA feature meaning -> (suite code, import flag); writing, the
/// suite code -> (feature meaning, export flag).
using KxOkstraCodeMap = std::map<QString, std::pair<QString, bool>>;
/// Per key of one object class, the number of objects that carry it.
using KxOkstraCountMap = std::map<QString, std::int64_t>;

class KxOkstraFile : public KxStdFile
{
public:
    /// The registry's types: points only, points with lines and areas. Both files report type 55.
    static constexpr int kPointsType = 55;
    static constexpr int kLinesType = 87;

    /// The four flags say which object kinds besides points a reading file counts for the load dialogs: lines
    /// and areas, texts, trees, slopes (the drawing export passes false four times). `feedback` (not owned; null:
    /// the silent one) takes the file's messages until SetFeedback hands another. `objectTypes` (not owned, may be
    /// null) are the program's object types: the codes of the records read and written, and the new types of the
    /// codes chosen when reading.
    KxOkstraFile(bool loadLines, bool loadTexts, bool loadTrees, bool loadSlopes, KxFeedback* feedback = nullptr,
                 KxObjectTypes* objectTypes = nullptr);
    ~KxOkstraFile() override;
    KxOkstraFile(const KxOkstraFile&) = delete;
    KxOkstraFile& operator=(const KxOkstraFile&) = delete;

    // ---- Coordinate file ---------------------------------------------------------------------------------

    /// Mode 1 reads (the load decision asked); modes 4 and 5 prepare writing. 1 when reading or writing may go on,
    /// 0 when the file cannot be read, the library is missing, it failed (8001, 8003) or the decision was
    /// cancelled. Other modes: 1.
    int Open(const QString& path, int mode) override;
    /// The next record (see the class note): 1, or -1 at the end. A record number of 1 or less starts over.
    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    /// Collects one record; always 1.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// After writing: asks the save decision and writes the data set. 1 when written or after reading; 0 when
    /// cancelled, when nothing was written because the dialogs are off (a note in the error file), or when writing
    /// failed (8002, 8004).
    int Close(int mode = 0) override;
    /// The program's object types handed to the constructor (may be null).
    KxObjectTypes* GetObjectTypes() const { return m_pObjectTypes; }
    /// Where the load decision stores new object types.
    int GetObjectTypeScope() const { return m_ObjectTypeScope; }
    /// The feature meaning list loaded by Open after the load decision.
    const KxOkstraFeatureTable& GetFeatureTable() const { return m_FeatureTable; }
    /// The points read or collected, and the lines and areas (point indices into them).
    const KxPointArray& GetPoints() const { return *m_Points; }
    const std::vector<KxOkstraLine>& GetLines() const { return m_Lines; }

    /// Opens without dialogs. A path with the extension "XML" (any case) marks the XML form. Mode 1 proves that
    /// the file can be read and pre-reads it: 0 when it cannot be opened (no message) or the library fails
    /// (message 8001 for the library's exception, 8003 for any other). Modes 4 and 5 prepare a new file at the
    /// path (nothing is read). 1 otherwise.
    int OpenFile(const QString& path, int mode);
    /// Reads the data set of the file with the class library (once): its version (1.007 at least, else
    /// std::runtime_error), header and extent. 0 with message 8006 when the version's schema is not installed.
    /// Without the library the plan objects through the installed session.
    int Preload(const QString& path);
    /// Preload, the feature meaning list the data set names (message 8019 when it is missing) and the counts of
    /// the objects per feature meaning (points, and lines, areas, texts, trees, slopes as the flags say); 0 when
    /// any fails or nothing was counted (message 8010).
    int PreloadData(const QString& path);
    /// The dialogs replace the points, lines and areas maps with the user's choice.
    KxOkstraCodeMap* GetCodePoints() { return &m_CodePoints; }
    KxOkstraCodeMap* GetCodeLines() { return &m_CodeLines; }
    KxOkstraCodeMap* GetCodeAreas() { return &m_CodeAreas; }
    const KxOkstraCodeMap* GetCodePoints() const { return &m_CodePoints; }
    const KxOkstraCodeMap* GetCodeLines() const { return &m_CodeLines; }
    const KxOkstraCodeMap* GetCodeAreas() const { return &m_CodeAreas; }
    const KxOkstraCodeMap* GetCodeTexts() const { return &m_CodeTexts; }
    const KxOkstraCodeMap* GetCodeTrees() const { return &m_CodeTrees; }
    const KxOkstraCodeMap* GetCodeSlopes() const { return &m_CodeSlopes; }
    const KxOkstraCountMap* GetPointCount() const { return &m_PointCount; }
    const KxOkstraCountMap* GetLineCount() const { return &m_LineCount; }
    const KxOkstraCountMap* GetAreaCount() const { return &m_AreaCount; }
    const KxOkstraCountMap* GetTextCount() const { return &m_TextCount; }
    const KxOkstraCountMap* GetTreeCount() const { return &m_TreeCount; }
    const KxOkstraCountMap* GetSlopeCount() const { return &m_SlopeCount; }
    /// The data set read or being written (owned by the file), null before.
    Oklabi::Datenbestand* GetOkData() const { return m_OkData; }
    Oklabi::EingabeKonverter* GetOkInputConverter() const { return m_OkInputConverter; }
    /// The extent of the data set read.
    void GetExtents(KxRect& extents) const { extents = m_Extents; }
    /// Main version, sub-version and federal state of the feature meaning list.
    QString GetFblVersion(int& major, int& minor) const;
    KxOkstraProgress* Progress() const { return m_Progress.get(); }

    /// What the file objects take from the program: installed with the class library.
    static void SetEnvironment(const KxOkstraFileEnvironment& environment);

    /// Turns the pre-read plan objects into plan records; false when nothing was read.
    bool PlanLoadData();
    /// Copy the records of that kind into the vector (replacing its content); their number.
    std::int64_t PlanGetPoints(std::vector<OK_PLANPOINT>& points) const;
    std::int64_t PlanGetLines(std::vector<OK_PLANLINE>& lines) const;
    std::int64_t PlanGetAreas(std::vector<OK_PLANLINE>& areas) const;
    std::int64_t PlanGetTexts(std::vector<OK_PLANTEXT>& texts) const;
    std::int64_t PlanGetTrees(std::vector<OK_PLANTREE>& trees) const;
    std::int64_t PlanGetSlopes(std::vector<OK_PLANSLOPE>& slopes) const;

    /// Add one plan object to the file being written (after InitForSave); false when the file is not prepared
    /// for writing. Coordinates as in the file (UTM), sizes and heights as the export computes them, rotations in
    /// radians; `mapping` is the mapping text of the export table.
    bool PlanWritePoint(const QString& name, double x, double y, double z, const QString& mapping, double size,
                        double rotationRadians);
    bool PlanWritePolyline(const std::vector<tagPOLYVERTEX>& vertices, const QString& mapping);
    bool PlanWriteArea(const std::vector<tagPOLYVERTEX>& vertices, const QString& mapping);
    /// Alignments: horizontal 1 left, 2 centre, 3 right; vertical 1 base line, 2 middle, 3 top.
    bool PlanWriteText(const QString& text, double x, double y, double z, const QString& mapping, double height,
                       double rotationRadians, int fontCode, int horizontalAlignment, int verticalAlignment);
    /// The object information carries the tree's object type and its attribute values.
    bool PlanWriteTree(const QString& name, double x, double y, double z, tag_OBJINFO& info);
    bool PlanWriteSlope(const std::vector<tagPOLYVERTEX>& upper, const std::vector<tagPOLYVERTEX>& lower);

    // ---- Alignments ------------------------------------------------------------------------------------

    /// One record per alignment of a file opened for reading (replacing the vector's content; their gradients as
    /// OK_AXIS_GRADIENT entries), read from the file on the first call; their number. 0 when the library fails
    /// (message 8001 for its exception, 8003 for any other). The header of the file is known afterwards.
    std::int64_t AxisGetList(std::vector<OK_AXIS>& axes);
    /// The horizontal elements of the alignment of the record (the first of its name and feature object) and, for a
    /// gradient index of 0 or more, the break points of that gradient (replacing the vectors' content); the number of
    /// horizontal elements, 0 when the file holds no such alignment or gradient.
    std::int64_t AxisLoad(const OK_AXIS& axis, std::int64_t gradient, std::vector<OK_AXIS_HZELEMENT>& horizontal,
                          std::vector<OK_AXIS_VTELEMENT>& vertical);
    /// Adds the alignment to the data set to be written (opened for writing); nonzero on success.
    int AxisSave(const OK_AXIS& axis, const std::vector<OK_AXIS_HZELEMENT>& horizontal,
                 const std::vector<OK_AXIS_VTELEMENT>& vertical);
    /// Ends the exchange of alignments; writes nothing (SaveToXML writes) and gives 1.
    int AxisCloseFile(int unused);

    // ---- Terrain models ------------------------------------------------------------------------------

    /// The terrain models of a file opened for reading into the vector (replacing its content), read from the
    /// file on the first call; their number. 0 when the library fails (message 8001 for its exception, 8003 for
    /// any other). The header of the file (GetSchemaVersion, GetMetaData) is known afterwards.
    std::int64_t DTMGetList(std::vector<OK_DTM>& models);
    /// Loads the first model of the list whose reference and name equal the record's; the number of its triangles
    /// loaded, 0 when there is none. With the class library its triangles and breaklines are read now (breaklines
    /// from main version 2 on, corner names and meanings from 1.013 on); a library exception shows 8001, a missing
    /// mandatory value or relation 8003, and what was read stays.
    std::int64_t DTMLoad(const OK_DTM& model);
    /// The number of triangles and of breaklines of the model loaded.
    std::int64_t DTMGetTriangleCount() const;
    std::int64_t DTMGetBreaklineCount() const;
    /// The triangles and the breaklines of the loaded model into the vector (replacing its content); their number.
    std::int64_t DTMGetTriangles(std::vector<OK_DTMTRIANGLE>& triangles) const;
    std::int64_t DTMGetBreaklines(std::vector<OK_DTMBREAKLINE>& breaklines) const;
    /// The model to write: name, description and type key are taken. False when not opened for writing.
    bool DTMSet(const OK_DTM& model);
    /// Replace the triangles and breaklines to write; false when not opened for writing.
    bool DTMAddTriangles(const std::vector<OK_DTMTRIANGLE>& triangles);
    bool DTMAddBreaklines(const std::vector<OK_DTMBREAKLINE>& breaklines);
    /// Writing: writes the header and the model to the path opened; a failure is shown with module "Okstra"
    /// (8002 the library's exception or any other, 8004 without the class library) and nothing is written. Then
    /// the file is closed either way (the argument has no effect). 1 when closed after reading or written; 0
    /// when writing failed.
    int DTMCloseFile(int unused);
    /// The path given to OpenFile (the argument has no effect).
    QString GetName(int unused) const;
    /// 1 lets the class library show its own progress window while it writes, 0 keeps it hidden.
    void ShowProgress(int show);

    /// The OKSTRA version as text; main version the number before the first ".", sub-version the one after it
    /// ("1.014" gives 1 and 14, a text without a point a sub-version of 0).
    void SetSchemaVersion(const QString& version);
    QString GetSchemaVersion(int* major, int* minor) const;
    /// Main version, sub-version and catalogue (federal state; "Alle" all) of the feature meaning list.
    void SetFblVersion(int major, int minor, const QString& catalogueName);
    /// Description, author, organisation, authorisation of the file's header (of a file read: known after
    /// DTMGetList).
    void SetMetaData(const QString& description, const QString& author, const QString& organisation,
                     const QString& authorisation);
    void GetMetaData(QString* description, QString* author, QString* organisation, QString* authorisation) const;
    /// Prepares an empty data set for the plan objects to come (only when opened for writing): with the class
    /// library a data set of the schema version naming the feature meaning list (no state for "Alle").
    void InitForSave();
    /// Writes the data set as OKSTRA XML at the path given to OpenFile, through a temporary file beside it that
    /// replaces the target only once written and closed. Throws Oklabi::Ausnahme or a standard exception when it
    /// cannot (std::runtime_error without the class library or before InitForSave); the target then stays.
    void SaveToXML();

    /// 1 when the path opened names an XML file (0 while writing).
    int IsXml() const { return m_IsXml; }
    /// 1 when opened for reading.
    int IsReading() const { return m_Reading; }
    bool LoadsLines() const { return m_LoadLines; }
    bool LoadsTexts() const { return m_LoadTexts; }
    bool LoadsTrees() const { return m_LoadTrees; }
    bool LoadsSlopes() const { return m_LoadSlopes; }

    /// The text of the refusal without the class library.
    static QString LibraryMissingText();

private:
    int OpenForReading(const QString& path);
    int OpenRecordsForReading(const QString& path);
    int OpenRecordsForWriting(const QString& path);
    int AskAndLoad(const QString& path);
    int LoadData();
    void LoadPoints(std::int64_t total);
    void LoadLines(const char* type, const char* prefix, KxOkstraCodeMap& codes, std::int64_t total, int from,
                   double share, bool areas);
    int CreateObjectTypes();
    bool CreateObjectTypes(const KxOkstraCodeMap& codes);
    int PrepareData();
    int SaveData();
    void SavePoints();
    void SaveLines(bool areas);
    int CloseWriting();
    /// The code and import flag of the key: the stored ones, else the key itself and true.
    static std::pair<QString, bool> CodeOf(const KxOkstraCodeMap& codes, const QString& key);
    void InfoOf(const QString& code, tag_OBJINFO* info) const;
    QString CodeOf(const tag_OBJINFO& info) const;
    void EndCurrentLine();
    std::int64_t ReadLineRecord(char16_t* name, std::uint32_t* validity, double* x, double* y, double* z,
                                tag_OBJINFO* info);
    /// Melde of the progress; false after a cancel during Read (message 8003 shown once).
    bool ReportReadProgress(int percent);
    void PreloadSession(const QString& path);
    /// The plan records from the class library's data set (KxOkstraFilePlan.cpp); a failure ends with message
    /// 8001, the kinds read before it complete, the kind being read with what it had, the later kinds as they were.
    void LoadLibraryPlan();
    void LoadLibraryPlanLines(const char* type, std::vector<OK_PLANLINE>& lines, bool areas);
    /// The plan writers over the class library's data set (KxOkstraFilePlanWrite.cpp); what the library or the
    /// KxOkstra functions throw reaches the caller, the objects made before it stay in the data set.
    bool WriteLibraryPoint(const QString& name, double x, double y, double z, const QString& meaning, double size,
                           double angle);
    void WriteLibraryLine(const std::vector<tagPOLYVERTEX>& vertices, const QString& meaning, bool area);
    void WriteLibraryText(const QString& text, double x, double y, double z, const QString& meaning, double height,
                          double angle, int font, int horizontal, int vertical);
    /// The text style of the four values: the first one made for them, else a new one.
    Oklabi::Fachobjekt* TextStyleOf(int font, double height, int horizontal, int vertical);
    void WriteLibraryTree(double x, double y, double z, const tag_OBJINFO& info);
    void WriteLibraryTreeGeometry(Oklabi::Fachobjekt* tree, double x, double y, double z);
    void WriteLibraryTreeAttributes(Oklabi::Fachobjekt* tree, const tag_OBJINFO& info);
    void WriteLibraryTreeDates(Oklabi::Fachobjekt* tree, const tag_OBJINFO& info);
    /// The entry of the key; null with a note (8024) in the error file when the table lacks it.
    Oklabi::Fachobjekt* TreeKeyOf(const KxOkstraKeyEntries& entries, const QString& key, const char* table);
    void NoteMissingKey(const QString& key, const char* table);
    void WriteLibrarySlope(const std::vector<tagPOLYVERTEX>& upper, const std::vector<tagPOLYVERTEX>& lower);
    /// Adds the key table to the data set and lists its entries, when the list is still empty.
    void FillKeyEntries(KxOkstraKeyEntries& entries, const char* type, std::int64_t (*producer)(KxOkstraKeyTable&),
                        bool integerKey);
    void FillTreeKeyEntries(KxOkstraKeyEntries& entries, const char* type,
                            std::int64_t (*producer)(std::vector<QString>&, KxOkstraKeyTable&));
    /// Forgets the key entries and text styles of the plan writers (they belong to the data set they were made in).
    void ClearPlanKeyEntries();
    int PreloadLibrary(const QString& path);
    void CountObjects(const char* type, bool byMeaning, const char* property, const QString& fixedKey,
                      KxOkstraCountMap& counts, KxOkstraCodeMap& codes);
    void RegisterHooks();
    void UnregisterHooks();
    void ReleaseLibraryObjects();
    void CreateLibraryDataSet();
    void SaveLibraryDataSet();
    void ShowLibraryException(const char* where, const QString& text);
    bool CanWrite() const { return m_WriteMode && m_SavePrepared; }
    KxFeedback& Feedback() const;
    /// Runs the read; false with message 8001 or 8003 when the library or the session throws.
    template <class Reader> bool ReadGuarded(const QString& path, Reader read);
    void ReadDtms();
    /// The models of the class library's data set, their triangles not yet read (KxOkstraFileDtm.cpp).
    void ReadLibraryDtms();
    /// The triangles and breaklines of model k of the data set; what was read before an exception stays.
    void LoadLibraryDtm(std::size_t k);
    /// A new data set of the model to write, written with SaveToXML; throws what the library or the checks throw.
    int DTMSaveData();
    bool WriteLibraryDtm();
    void ReadAxes();
    /// The alignments of the class library's data set with their gradients (KxOkstraFileAxis.cpp).
    void ReadLibraryAxes();
    std::int64_t LoadLibraryAxis(const OK_AXIS& axis, std::int64_t gradient, std::vector<OK_AXIS_HZELEMENT>& horizontal,
                                 std::vector<OK_AXIS_VTELEMENT>& vertical);
    void LoadLibraryElements(Oklabi::Fachobjekt* axis, std::vector<OK_AXIS_HZELEMENT>& horizontal);
    void LoadLibraryGradient(Oklabi::Fachobjekt* gradient, std::vector<OK_AXIS_VTELEMENT>& vertical);
    /// Adds the alignment to the data set (made with its key tables and route by the first); 0 after 8025 when an
    /// element or a fixed key has no key object.
    int SaveLibraryAxis(const OK_AXIS& axis, const std::vector<OK_AXIS_HZELEMENT>& horizontal,
                        const std::vector<OK_AXIS_VTELEMENT>& vertical);
    void CreateAxisDataSet();
    void SaveLibraryElement(Oklabi::Fachobjekt* axis, const OK_AXIS_HZELEMENT& element);
    void SaveLibraryGradient(Oklabi::Fachobjekt* axis, const OK_AXIS& header, const std::vector<OK_AXIS_VTELEMENT>& vertical);
    bool WriteDtm();
    void TakeDtmHeader(const KxOkstraDtmFileData& data);

    int m_IsXml = 0;
    bool m_LoadLines;
    bool m_LoadTexts;
    bool m_LoadTrees;
    bool m_LoadSlopes;
    int m_Reading = 0;
    KxObjectTypes* m_pObjectTypes;
    QString m_FileName;
    bool m_WriteMode = false;
    bool m_SavePrepared = false;
    bool m_Preloaded = false;
    KxOkstraPlanData m_Preread;  ///< the plan objects as the library gave them
    KxOkstraPlanData m_Plan;     ///< the plan records after PlanLoadData
    KxOkstraPlanOutput m_Output; ///< header and plan objects to write
    bool m_DtmsRead = false;
    KxOkstraDtmFileData m_Dtms;  ///< the terrain models read
    std::int64_t m_LoadedDtm = -1; ///< position in m_Dtms.models of the model loaded
    bool m_AxesRead = false;
    KxOkstraAxisFileData m_Axes;     ///< the alignments read
    KxOkstraAxisOutput m_AxisOutput; ///< the alignments to write (header taken from m_Output by SaveToXML)
    KxOkstraDtmOutput m_DtmOutput; ///< the terrain model to write (header taken from m_Output on closing)
    std::int64_t m_AxisCount = 0;      ///< alignments added to the data set
    Oklabi::Fachobjekt* m_OkRoute = nullptr; ///< the "Trasse" holding them
    KxOkstraKeyEntries m_KeyAxisType, m_KeyAxisElementType, m_KeyGradientType, m_KeyVtArcType, m_KeyAxisAssetState;
    /// The key tables of the plan writers, each added to the data set by the first writer that needs it.
    KxOkstraKeyEntries m_KeyUnit, m_KeyHorzAlign, m_KeyVertAlign, m_KeyInsertPos, m_KeyPosition, m_KeyAssetState,
        m_KeyProtection, m_KeyTreeGenus, m_KeyTreeType, m_KeyTreePosDesc, m_KeyTreeSlant, m_KeyTreeState,
        m_KeySlopeType, m_KeyTernLogic;
    /// The text styles made: font, height and alignments, and the style object shared by the texts that have them.
    struct KxOkstraTextStyle
    {
        int font;
        double height;
        int horizontal;
        int vertical;
        Oklabi::Fachobjekt* style;
    };
    std::vector<KxOkstraTextStyle> m_TextStyles;

    std::unique_ptr<KxOkstraReport> m_Report;
    Oklabi::Protokollant* m_PrevReport = nullptr;
    std::unique_ptr<KxOkstraProgress> m_Progress;
    Oklabi::Fortschrittswaechter* m_PrevProgress = nullptr;
    bool m_HooksRegistered = false;
    std::unique_ptr<Oklabi::Eingabe> m_OkInput;
    Oklabi::EingabeKonverter* m_OkInputConverter = nullptr;
    Oklabi::Datenbestand* m_OkData = nullptr;
    KxRect m_Extents;
    KxOkstraCodeMap m_CodePoints, m_CodeLines, m_CodeAreas, m_CodeTexts, m_CodeTrees, m_CodeSlopes;
    KxOkstraCountMap m_PointCount, m_LineCount, m_AreaCount, m_TextCount, m_TreeCount, m_SlopeCount;
    KxOkstraFeatureTable m_FeatureTable;
    int m_ObjectTypeScope = 4;
    std::unique_ptr<KxPointArray> m_Points;
    std::vector<KxOkstraLine> m_Lines;
    KxOkstraLine m_CurrentLine;
    std::int64_t m_ReadPoint = 0;
    std::int64_t m_ReadLine = 0;
    std::int64_t m_ReadEntry = -1;
    std::int64_t m_ReadArc = 0;
    bool m_ReadCancelled = false;
};
