#pragma once
// KxGNDFile: the reader of a GND-Edit railway track database (the database of main points with positions, heights
// and stations, and of the horizontal, height and superelevation element tables), as the alignment loading of
// GND-Edit files reaches it. The database itself (an Access or DBB file) is read by the implementation that the
// program installs with SetMaker; without one Create answers null and the format is not available.
//
// Tracks and alignments are exchanged in two records: tagTRACKINFO (one per track name: the counts of its main
// points per direction 0 to 5) and tagALIGNMENT (filled by the caller with track name, direction, kind and the two
// coordinate systems, completed by CollectAlignment with the main point and element index lists of its parts).
// Indices handed to the Get...Params operations are those of CollectAlignment; others are refused (result -1).
//
// UI thread only.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

/// One track of the database: its name and the number of its main points in each direction 0 to 5.
struct tagTRACKINFO
{
    QString name;
    std::array<std::int64_t, 6> counts{};
};

/// One alignment of a track: filled by the caller (track, direction, kind, systems), completed by CollectAlignment.
struct tagALIGNMENT
{
    QString trackName;
    int direction = 0;
    /// 0 horizontal elements, 1 gradient elements, 2 superelevations.
    int kind = 0;
    QString horizontalSystem;
    QString heightSystem;
    /// The main points: for each part one entry more than it has elements, the parts one after the other.
    std::vector<std::int64_t> points;
    /// The elements of the parts, the parts separated by a negative entry.
    std::vector<std::int64_t> elements;
    std::int64_t partCount = 0;
    /// The main points carry no stations (their stations span less than 1 mm).
    bool noStations = false;
};

class KxGNDFile
{
public:
    static constexpr int kHorizontal = 0;
    static constexpr int kGradient = 1;
    static constexpr int kSuperelevation = 2;

    virtual ~KxGNDFile() = default;

    /// Reads the database; 0 when it cannot be read.
    virtual int LoadData(const QString& path, int mode) = 0;
    /// One record per track name; the number of tracks, negative when the database holds none that can be read.
    virtual std::int64_t CollectTracks(std::vector<tagTRACKINFO>& tracks) = 0;
    /// Frees the track list.
    virtual void ClearTracks(std::vector<tagTRACKINFO>& tracks) { tracks.clear(); }
    /// The distinct coordinate system codes of the horizontal element tables and of the height element table; an
    /// empty list gets one empty entry.
    virtual void GetElCoordSystems(QStringList& horizontal, QStringList& height) = 0;
    /// The display text of a system code (kind 0 horizontal, 1 height).
    virtual QString ComposeCSDescription(const QString& code, int kind) = 0;
    /// The systems whose elements are used from now on.
    virtual void SetParameters(const QString& horizontal, const QString& height) = 0;
    /// Clears the record's lists, collects the main points of its track and direction sorted by station and follows
    /// their elements of the record's kind into parts; the number of parts.
    virtual std::int64_t CollectAlignment(tagALIGNMENT& record) = 0;
    /// Horizontal element: x, y of the point, bearing (gon), start station, end station, start and end curvature;
    /// texts: the element's two point addresses. The element's type code, -1 when the point has no position.
    virtual int GetELParams(std::int64_t point, std::int64_t element, int direction, double values[7],
                            QString texts[2]) = 0;
    /// Height element: x, y of the point, its elevation, the next point's elevation, the point's station, station
    /// plus element length, start and end grade (per mille). The type code, -1 when an elevation is missing.
    virtual int GetEHParams(std::int64_t point, std::int64_t next, std::int64_t element, double values[8],
                            QString texts[2]) = 0;
    /// Superelevation: x, y, start station, start station plus length, start and end superelevation. The type code.
    virtual int GetEUParams(std::int64_t point, std::int64_t element, int direction, double values[6],
                            QString texts[2]) = 0;
    /// Closes the database.
    virtual void Close(int mode) = 0;

    using Maker = std::function<std::unique_ptr<KxGNDFile>()>;
    /// Installs the implementation (an empty maker removes it).
    static void SetMaker(Maker maker);
    /// A new reader of the installed implementation; null when none is installed.
    static std::unique_ptr<KxGNDFile> Create();
};
