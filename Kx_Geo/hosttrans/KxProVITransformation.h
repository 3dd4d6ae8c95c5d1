#pragma once
// KxProVITransformation: the point-transformation interface through which an outside road-design program (the host)
// transforms single points without the suite's user interface. Two services:
//  - stored transformations: the parameter sets of "PARAM.DAT" (KxTransformations) listed by type, one chosen by
//    name, points transformed with it (a height set changes only the height, a plane set only east and north);
//  - datum transformations: source and target system from the "DATUM=" and "GEOID=" lines of two project files,
//    the 7-parameter route through WGS 84 or one of the special transformations of the pool that lead between the
//    two systems, between grid, geographic and cartesian coordinates.
//
// Calling order: construct; optionally SetTraceMode(1); SetIniFolder; then KXGetTransformationTypes,
// KXSetTransformationType, KXGetTransformationNames, KXSetTransformation, KXTransformPoint (repeatedly); or
// DatumSetSourceSystem, DatumSetTargetSystem, optionally DatumSetBoundingBox, DatumGetMethods, DatumSetMethod,
// optionally DatumSetTransH, DatumTransformPoint (repeatedly); destroy.
//
// Results are 1 (success) or 0 (failure); lists answer their count. Texts handed to the host are UTF-16 and
// zero-terminated; a list's out-parameter receives the address of the object's array of string pointers, which stays
// valid until the same member is called again or the object is destroyed (the host frees nothing). Point arrays are
// read and overwritten in place, and only at the end of a successful route:
//   grid east, north, height (m); geographic longitude, latitude (decimal degrees, east and north positive),
//   ellipsoidal height (m); cartesian X, Y, Z (m).
// Trace lines go to "ProVITrans.REC" in the user folder while the trace mode is 1; with the mode 0 no trace text is
// even formatted, so that the point members cost nothing for it.
//
// The object talks to the user only through the two message boxes of SetTraceMode, which go to the feedback handed
// by SetFeedback (KxFeedback::Silent() until the host's entry code hands one). One object is never used by two
// threads at once.

#include "platform/KxFormat.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class KxDatum;
class KxDatumTransPool;
class KxFeedback;
class KxFolders;
class KxProVITrace;
class KxRefSysTableLink;
class KxRefSystems;
class KxTransformation;
class KxTransformations;

class KxProVITransformation
{
public:
    /// Coordinate kinds of DatumTransformPoint.
    enum CoordKind : unsigned
    {
        kGrid = 0,
        kGeographic = 1,
        kCartesian = 2,
    };
    /// Bit of DatumTransformPoint's Valid: the point carries a height.
    static constexpr unsigned kValidHeight = 4;

    KxProVITransformation();
    virtual ~KxProVITransformation();
    KxProVITransformation(const KxProVITransformation&) = delete;
    KxProVITransformation& operator=(const KxProVITransformation&) = delete;

    /// Where the trace message boxes go (not owned; null: KxFeedback::Silent()).
    void SetFeedback(KxFeedback* feedback);

    // ---- Folders -------------------------------------------------------------------------------------------

    /// The installation folder (empty or null: the host program's folder); reads "PARAM.DAT" and "RefsysX.DAT" of
    /// the DAT, REG and working folders. 1 when the folder exists (also when the files do not).
    int SetIniFolder(const char16_t* folder);
    /// The DAT (USR) folder with separator; 0 before a successful SetIniFolder.
    int GetDatFolder(const char16_t** folder);
    int GetUsrFolder(const char16_t** folder);

    // ---- Stored transformations ----------------------------------------------------------------------------

    /// The type names of the stored sets, one per type in the order of first appearance; the count.
    std::int64_t KXGetTransformationTypes(const char16_t*** names);
    /// Selects the type at the index of the last type list; 0 (selection kept) outside it.
    int KXSetTransformationType(std::int64_t index);
    /// The names of the stored sets of the selected type in the data set's order; the count.
    std::int64_t KXGetTransformationNames(const char16_t*** names);
    /// Makes the set at the index of the last name list current; 0 outside it.
    int KXSetTransformation(std::int64_t index);
    /// Transforms the point (east, north, height in m) by the current set: type 1 the height only, types 2, 5 and
    /// 7 east and north only, the others all three; a residual interpolation is added to east and north.
    int KXTransformPoint(double point[3]);

    // ---- Datum transformations -----------------------------------------------------------------------------

    /// The system of the "DATUM=" and "GEOID=" lines (the last of each) of the project file; 1 when made.
    int DatumSetSourceSystem(const char16_t* file);
    int DatumSetTargetSystem(const char16_t* file);
    /// Five texts: system name, ellipsoid, projection (or "EPSG: n"), central meridian, file name; 5, or 0 without
    /// the system.
    std::int64_t DatumGetSourceName(const char16_t*** texts);
    std::int64_t DatumGetTargetName(const char16_t*** texts);
    /// East 1, north 1, east 2, north 2 (m, source grid) of the area worked in; box[0] = 1e100 unsets it. 1.
    int DatumSetBoundingBox(const double box[4]);
    /// "Standard (7-Parameter)", then the special transformations between the two systems (within the box's
    /// centre when a box is set); the count, 0 without both systems.
    std::int64_t DatumGetMethods(const char16_t*** names);
    /// Chooses the method at the index of the last method list (0: the 7-parameter route); 0 outside it.
    int DatumSetMethod(std::int64_t index);
    /// 1: grid and geographic targets take the transformed height; otherwise the caller's height stays. 1.
    int DatumSetTransH(std::int64_t on);
    /// Transforms the point from the source kind into the target kind (CoordKind). Without kValidHeight in Valid the
    /// source system's site level stands for the height. 1, or 0 (point untouched).
    int DatumTransformPoint(double point[3], unsigned valid, unsigned sourceType, unsigned targetType);

    // ---- Trace ---------------------------------------------------------------------------------------------

    /// Mode 1 starts a fresh "ProVITrans.REC" in the USR folder (before SetIniFolder in $TEMP); any other mode
    /// stops tracing. The previous mode; 0 when switching on failed.
    int SetTraceMode(int mode);
    int GetTraceMode() const;
    /// The trace file's path ("" while the mode is 0).
    QString GetTraceFileName() const;
    /// One trace line (printf-style format, at most 16 arguments) while the trace mode is on.
    template <class... A> void Trace(const char16_t* format, const A&... args)
    {
        static_assert(sizeof...(A) <= 16, "at most 16 trace arguments");
        if (IsTracing()) TraceV(QString::fromUtf16(format), QList<kxw::FormatArg>{kxw::FormatArg(args)...});
    }

private:
    /// Strings handed to the host: the texts and the array of their zero-terminated UTF-16 pointers.
    struct HostTexts
    {
        QStringList texts;
        std::vector<const char16_t*> pointers;
        void Set(const QStringList& list);
        void Clear() { Set({}); }
        std::int64_t HandOut(const char16_t*** out);
    };

    int SetIniFolder(const QString& folder);
    int DatumSetSourceSystem(const QString& file);
    int DatumSetTargetSystem(const QString& file);
    int KXGetTransformationTypes(QStringList& names);
    int KXGetTransformationNames(QStringList& names);
    void KXGetTransformations();
    void LoadRefSystems();
    std::unique_ptr<KxDatum> DatumLoadSystem(const QString& file);
    int DatumGetMethods(QStringList& names);
    KxDatumTransPool& Pool();
    void KXClearTypes();
    void KXClearNames();
    void DatumClearMethods();
    void DatumClearSourceName();
    void DatumClearTargetName();
    std::int64_t HandOutSystemInfo(const KxDatum* system, const QString& file, HostTexts& texts, const char16_t*** out);
    int GetFolder(bool usr, const char16_t** folder);
    void ClearSpecialTrans();
    int SpecialRoute(double point[3], unsigned sourceType, unsigned targetType, int s1, int s2);
    int SevenParameterRoute(double point[3], unsigned valid, unsigned sourceType, unsigned targetType);
    /// The source system's grid coordinates of a geographic (1) or cartesian (2) point, in place; 0 on failure.
    int ToSourceGrid(double q[3], unsigned sourceType);
    bool IsTracing() const;
    void TraceV(const QString& format, const QList<kxw::FormatArg>& args);
    template <class... A> void TraceText(const char16_t* format, const A&... args)
    {
        if (IsTracing()) TraceV(QString::fromUtf16(format), QList<kxw::FormatArg>{kxw::FormatArg(args)...});
    }
    void TracePoint(const char16_t* format, const double p[3]);

    std::unique_ptr<KxFolders> m_folders;
    QString m_datBuffer, m_usrBuffer;
    std::unique_ptr<KxTransformations> m_transformations;
    KxTransformation* m_current = nullptr;
    HostTexts m_typeNames;
    std::vector<unsigned> m_typeCodes;
    int m_selectedType = -1;
    HostTexts m_transNames;
    std::unique_ptr<KxRefSystems> m_refSystems;
    std::unique_ptr<KxRefSysTableLink> m_link;
    std::unique_ptr<KxDatumTransPool> m_pool;
    std::unique_ptr<KxDatum> m_source, m_target;
    QString m_sourceFile, m_targetFile;
    HostTexts m_sourceInfo, m_targetInfo;
    HostTexts m_methodNames;
    std::vector<int> m_candidates;
    std::int64_t m_method = -1;
    std::int64_t m_transH = 0;
    double m_box[4] = {1e100, 1e100, 1e100, 1e100};
    std::unique_ptr<KxProVITrace> m_trace;
    KxFeedback* m_feedback = nullptr;
};
