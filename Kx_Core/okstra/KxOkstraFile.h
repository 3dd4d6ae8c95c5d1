#pragma once
// KxOkstraFile: one OKSTRA data set file (OKSTRA XML or CTE) as the drawing exchange uses it: opened for
// reading, it holds the plan objects of the file (points, lines, areas, texts, trees, slopes as the records of
// okstra/KxOkstraPlanRecords.h); opened for writing, it collects the plan objects handed to it and writes them
// with the header (schema version, feature meaning list, metadata) as OKSTRA XML.
//
// Only this class talks to the OKSTRA class library, through the installed KxOklabiSession. Without a session
// opening for reading fails with message 8003 and SaveToXML throws std::runtime_error; both say that the class
// library is not available in this build. Messages go to the feedback handed to the constructor (module
// "Okstra"); the library's exceptions (Oklabi::Ausnahme) and standard exceptions of InitForSave and SaveToXML
// reach the caller.
//
// Call order when writing: OpenFile(path, 4), SetSchemaVersion, SetFblVersion, SetMetaData, InitForSave, the
// PlanWrite functions, SaveToXML. A file object discarded before SaveToXML writes nothing.
//
// UI thread only.

#include "okstra/KxOkstraPlanRecords.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxFeedback;

class KxOkstraFile
{
public:
    /// The four flags say which object kinds besides points a reading file counts for the load dialogs: lines
    /// and areas, texts, trees, slopes (the drawing export passes false four times). `feedback` (not owned; null:
    /// the silent one) takes the file's messages.
    KxOkstraFile(bool loadLines, bool loadTexts, bool loadTrees, bool loadSlopes, KxFeedback* feedback = nullptr);
    virtual ~KxOkstraFile();
    KxOkstraFile(const KxOkstraFile&) = delete;
    KxOkstraFile& operator=(const KxOkstraFile&) = delete;

    /// Opens without dialogs. A path with the extension "XML" (any case) marks the XML form. Mode 1 proves that
    /// the file can be read and pre-reads it: 0 when it cannot be opened (no message) or the library fails
    /// (message 8001 for the library's exception, 8003 for any other). Modes 4 and 5 prepare a new file at the
    /// path (nothing is read). 1 otherwise.
    int OpenFile(const QString& path, int mode);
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

    /// The OKSTRA version as text; main version the number before the first ".", sub-version the one after it
    /// ("1.014" gives 1 and 14, a text without a point a sub-version of 0).
    void SetSchemaVersion(const QString& version);
    QString GetSchemaVersion(int* major, int* minor) const;
    /// Main version, sub-version and catalogue (federal state; "Alle" all) of the feature meaning list.
    void SetFblVersion(int major, int minor, const QString& catalogueName);
    /// Description, author, organisation, authorisation of the file's header.
    void SetMetaData(const QString& description, const QString& author, const QString& organisation,
                     const QString& authorisation);
    /// Prepares an empty data set for the plan objects to come (only when opened for writing).
    void InitForSave();
    /// Writes the data set as OKSTRA XML at the path given to OpenFile. Throws Oklabi::Ausnahme or a standard
    /// exception when it cannot (std::runtime_error without the class library or before InitForSave).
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
    void Preload(const QString& path);
    bool CanWrite() const { return m_WriteMode && m_SavePrepared; }
    KxFeedback& Feedback() const;

    int m_IsXml = 0;
    bool m_LoadLines;
    bool m_LoadTexts;
    bool m_LoadTrees;
    bool m_LoadSlopes;
    int m_Reading = 0;
    KxFeedback* m_pFeedback;
    QString m_FileName;
    bool m_WriteMode = false;
    bool m_SavePrepared = false;
    bool m_Preloaded = false;
    KxOkstraPlanData m_Preread;  ///< the plan objects as the library gave them
    KxOkstraPlanData m_Plan;     ///< the plan records after PlanLoadData
    KxOkstraPlanOutput m_Output; ///< header and plan objects to write
};
