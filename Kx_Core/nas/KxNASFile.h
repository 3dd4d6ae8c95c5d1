#pragma once
// KxNASFile: NAS (ALKIS) documents as a coordinate file: type 800 reads the points, type 83 the points and then the
// lines; type 83 also writes the delivery file of a building survey.
//
// Reading runs in two phases. Open checks the document, pre-scans and maps it whole (KxNASRead) and hands what it
// found to the import wizard (KxNASFileDecision); Read then returns one record per call: the points of the chosen
// reference system, classes and range (flags 3), and for type 83 each line's start record (flags 32), its vertices
// (flags 3) and between the start and end vertex of an arc an arc record (flags 1: x the signed radius, negative
// turning left, y 1 for an arc over a half circle). Vertices of straight segments within 5 mm of the one returned
// before are skipped, and a closing vertex takes the first vertex's name.
//
// Writing collects building-survey records (Write) and writes the document in Close (KxNASWrite).
//
// Reading switches off the comparison of point names without case (the core setting NOCASE) after message 7507,
// since NAS names differ by case alone.
//
// An XML error of the pre-scan ends Open with 0 after message 7535 naming line and column; a document that cannot
// be created ends Close with 0 after message 7350. UI thread only.

#include "nas/KxNASFeatureMember.h"
#include "nas/KxNASMap.h"
#include "nas/KxNASRecords.h"
#include "nas/KxNASWrite.h"
#include "nas/KxNASWriteRecords.h"
#include "stdfile/KxStdFile.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class KxCoreServices;
class KxNASFileDecision;
class KxObjectTypes;

class KxNASFile : public KxStdFile
{
public:
    static constexpr int kPointsType = 800;
    static constexpr int kLinesType = 83;
    static constexpr unsigned kImportText = 7506;
    static constexpr unsigned kNoCaseText = 7507;
    static constexpr unsigned kWarningsText = 7537;

    /// `objectTypes` (may be null, not owned) gets the object types of the chosen classes; `services` (may be null,
    /// not owned) holds the core settings, whose comparison of names without case reading switches off.
    KxNASFile(int type, KxObjectTypes* objectTypes, KxCoreServices* services = nullptr);
    ~KxNASFile() override;

    /// Modes 4 and 5 prepare writing; any other reads the document and asks the import wizard. 1 when reading or
    /// writing may proceed, else 0.
    int Open(const QString& path, int mode) override;
    /// The next record (see the class note): 1, or -1 at the end. A record number of 1 or less starts over.
    std::int64_t Read(char16_t* name, std::uint32_t* flags, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    /// Collects one record of the delivery file; always 1.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t flags, const tag_OBJINFO* info,
              const QString* text) override;
    /// After writing, writes the delivery file to the file's name first. 1, or 0 when it cannot be created.
    int Close(int mode = 0) override;

    /// The clock, version and build date the delivery file is stamped with; the current moment when not set.
    void SetStamp(const KxNASWriteStamp& stamp) { m_stamp = stamp; }

    /// The arc record of the arc through p, v and n: the signed radius (negative turning left, x east, y north) and
    /// 1 for an arc over a half circle, else 0. A radius of 1e100 with flag 0 when a half chord is below 1 mm.
    static void ArcRecord(double px, double py, double vx, double vy, double nx, double ny, double& radius,
                          double& large);

private:
    struct Mapped
    {
        QString code;   ///< the class's code
        QString suffixed; ///< the code with the suffix of the quality values
        int pen = -1;
        QString symbol;
    };
    /// Message 7507 and the setting off when names are compared without case; false when saving fails.
    bool SwitchOffNoCase();
    int OpenForReading(const QString& path, int mode);
    int ScanAndMap(const QString& path);
    int AskWizard(const QString& path);
    void TakeChoices(const KxNASFileDecision& decision);
    /// The class mapping: false when `key` is not in `classes`.
    bool MapObjectType(const QStringList& classes, const QString& key, Mapped& mapped, const QString* v,
                       const QString* g, const QString* h) const;
    bool MapPoint(const tagNASPOINT& point, Mapped& mapped) const;
    int Prepare();
    bool PrepareType(const QString& code, unsigned attributes);
    bool PrepareSuffixedTypes();
    void Rewind();
    std::int64_t NextPoint(char16_t* name, std::uint32_t* flags, double* x, double* y, tag_OBJINFO* info);
    std::int64_t NextLineRecord(char16_t* name, std::uint32_t* flags, double* x, double* y, tag_OBJINFO* info);
    /// The next record of the current line; 0 when the line is done or passed over.
    std::int64_t LineRecord(const tagNASLINE& line, const Mapped& mapped, char16_t* name, std::uint32_t* flags,
                            double* x, double* y, tag_OBJINFO* info);
    std::int64_t VertexRecord(const tagNASLINE& line, const Mapped& mapped, char16_t* name, std::uint32_t* flags,
                              double* x, double* y, tag_OBJINFO* info);
    bool LineInRange(const tagNASLINE& line) const;
    void SetInfo(tag_OBJINFO* info, const QString& text) const;
    void ShowReadProgress();
    std::int64_t EndOfRecords();
    void WriteLineStart(const QString& name, const tag_OBJINFO* info);
    void WritePosition(const QString& name, double x, double y, const tag_OBJINFO* info);

    KxObjectTypes* m_pObjectTypes;
    KxCoreServices* m_pServices;
    int m_Reading = 0;
    KxNASFeatures m_Features;
    KxNASFeatureLists m_Lists;
    KxNASMapSummary m_Summary;
    QString m_DefaultCrs;
    QStringList m_LineFunctions;
    QStringList m_PointClasses; ///< "class|code" per chosen class
    QStringList m_LineClasses;  ///< "class|code", then "class_function|code"
    QString m_Crs;              ///< the chosen reference system
    int m_UseFunctions = 0;
    int m_WithCodeDigit = 1;
    KxRect m_Range;
    int m_TypeScope = -1;
    int m_UseAttributeValues = 1;
    QString m_AttributeOrder;
    QStringList m_AttributeValues;
    std::int64_t m_PtPos = 0;
    std::int64_t m_LinePos = 0;
    std::int64_t m_VertexPos = -1;
    double m_LastX = 1e100;
    double m_LastY = 1e100;
    int m_ArcPending = 0;
    int m_ArcDone = 0;
    int m_Initialized = 0;
    bool m_ProgressShown = false;
    std::vector<tagNASLINEX> m_OutLines;
    std::vector<tagNASPOINTX> m_OutPoints;
    bool m_LineOpen = false;
    KxNASWriteStamp m_stamp;
};
