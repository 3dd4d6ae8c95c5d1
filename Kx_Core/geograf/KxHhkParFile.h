#pragma once
// KxHhkParFile: the points (type 35) and the points and lines (type 63) of a GEOgraf order ("*.PAR", or "*.PARX", a
// zip archive of an order folder unpacked into a temporary folder), through GEOgraf's library (GGFUNCTIONS). Open
// runs the connection check once, opens or creates the order (overwriting asks 6157 first, the order is deleted only
// after the connection dialog's OK) and asks the connection dialog (KxHhkParDecision) for sheet, plot box and code
// map. Reading hands out the points, then for type 63 each line element as a line start (validity 0x20, named
// "GGL-nnnn" behind eight blanks), its start point, an arc record (validity 1: x the radius, y the arc type) and its
// end point. Writing stores points and, between polyline vertices, line elements (an arc of negative radius with its
// ends swapped). Close reports the points without name (6159), invalid positions (6161) and heights (6162) and the
// line elements read as straights (6158). A written PARX is packed again after Close; a cancelled or failed open
// leaves it as it was.
//
// UI thread only.

#include "geograf/GGFUNCTIONS.h"
#include "objects/KxObjectType.h"
#include "stdfile/KxStdFile.h"

#include <QMap>
#include <QString>

#include <array>
#include <cstdint>

class KxObjectTypes;
class KxPointArray;

class KxHhkParFile : public KxStdFile
{
public:
    static constexpr int kPointType = 35;
    static constexpr int kLineType = 63;
    static constexpr unsigned kOverwriteText = 6157;
    static constexpr unsigned kCurvesText = 6158;
    static constexpr unsigned kNoNameText = 6159;
    static constexpr unsigned kPositionsText = 6161;
    static constexpr unsigned kHeightsText = 6162;

    /// The object types of the codes (not owned; null: none) and GEOgraf's installation entry.
    KxHhkParFile(int type, KxPointArray* store, KxObjectTypes* types, const KxGGInstallation& installation);
    ~KxHhkParFile() override;

    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t line, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// Modes below 2 read, 4 replaces, 5 adds. 1 when the order is open.
    int Open(const QString& path, int mode) override;
    /// 0 when a report was shown, else 1.
    int Close(int mode = 0) override;

    /// Stores a point (its link into `link` when given); 1 on success.
    int PutPoint(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
                 std::int32_t* link);
    void DeleteAllLines();
    void DeleteAllPoints();
    /// The code map (set before Open; the connection dialog edits it).
    void SetCodeMap(const QMap<QString, QString>& map) { m_codes = map; }
    const QMap<QString, QString>& GetCodeMap() const { return m_codes; }
    /// Point type, level and catalogue of the code (zeros for a code the map lacks).
    std::array<int, 3> GetPointTypeOfCode(const QString& code) const;
    std::array<int, 3> GetLineTypeOfCode(const QString& code) const;
    /// The first code whose point (line) type is `type`; empty when none.
    QString CodeOfPointType(int type) const;
    QString CodeOfLineType(int type) const;
    int GetWriteMode() const { return m_writeMode; }

private:
    /// An end point of the line being read, or the vertex kept while writing.
    struct Vertex
    {
        std::array<char16_t, kNameLength> name{};
        std::uint32_t validity = 0;
        double x = 0.0, y = 0.0, z = 0.0;
        tag_OBJINFO info;
        std::int32_t link = 0;
    };

    bool PrepareArchive(bool reading);
    bool OpenOrder(int mode);
    bool AskConnection();
    std::int64_t ReadPoint(char16_t* name, std::uint32_t* validity, double* x, double* y, double* z,
                           tag_OBJINFO* info);
    void TakeDot(const tagGGDOT& dot, Vertex& vertex);
    std::int64_t ReadLine(char16_t* name, std::uint32_t* validity, double* x, double* y, double* z, tag_OBJINFO* info);
    std::int64_t StartLine(char16_t* name, std::uint32_t* validity, tag_OBJINFO* info);
    void LoadEndPoint(std::int32_t link, Vertex& vertex);
    static std::int64_t Deliver(const Vertex& vertex, char16_t* name, std::uint32_t* validity, double* x, double* y,
                                double* z, tag_OBJINFO* info);
    int WriteVertex(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                    const tag_OBJINFO* info);
    int PutLine(const Vertex& start, const Vertex& end);
    void Repack();
    KxGGLibrary& Library() const { return *GGFUNCTIONS::Table().library; }

    KxPointArray* m_pStore;
    KxObjectTypes* m_pObjectTypes;
    KxGGInstallation m_installation;
    QString m_path;
    QString m_orderPath;
    QString m_tempFolder;
    bool m_connected = false;
    std::uint16_t m_access = 5;
    QMap<QString, QString> m_codes;
    int m_writeMode = 0;
    bool m_deleteEverything = false;
    bool m_deleteLines = false;
    bool m_linesSeen = false;
    bool m_closed = false;
    QString m_lineCode;
    int m_phase = 1;
    std::int64_t m_lastRecord = 0;
    int m_step = 0;
    std::int64_t m_lineCounter = 0;
    Vertex m_start;
    Vertex m_end;
    bool m_hasKept = false;
    double m_radius = 0.0;
    int m_arcType = 0;
    std::int64_t m_noName = 0;
    std::int64_t m_badPositions = 0;
    std::int64_t m_badHeights = 0;
    std::int64_t m_curves = 0;
};
