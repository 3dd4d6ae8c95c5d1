#pragma once
// KxNTv2Grid: an NTv2 grid-shift file in its ASCII or its binary form: the overview header, the headers of its
// sub-grids, and the nodes of a sub-grid loaded only when a point falls into it (two doubles, 16 bytes, per
// node). Longitudes of the file are seconds of arc counted positive to the west; the interface takes degrees
// with longitude positive to the east.
//
// Every count read from the file is checked against the data present: a header without NUM_OREC, a GS_TYPE
// other than "SECONDS ", a NUM_FILE above the sub-grids present, a GS_COUNT that does not match the sub-grid's
// limits or reaches past the end of the file are refused with the field named (Problem, GetField); no read goes
// past the data.

#include <QFile>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class KxNTv2Grid
{
public:
    enum class Problem
    {
        None,
        CannotOpen,
        NotSeconds, ///< GS_TYPE is not "SECONDS "
        Malformed,  ///< GetField names the field
    };

    struct SubGrid
    {
        QString name, parent;                  ///< SUB_NAME and PARENT (8 characters)
        double sLat = 0, nLat = 0;             ///< seconds of arc
        double eLong = 0, wLong = 0;           ///< seconds of arc, positive to the west
        double latInc = 0, longInc = 0;        ///< node spacing, seconds of arc
        std::int64_t firstRecord = 0;          ///< record (binary) or line (ASCII) of the first node, from 1
        std::int64_t count = 0;                ///< GS_COUNT
        int columns = 0, rows = 0;             ///< nodes per row (east to west), rows (south to north)
        std::vector<double> nodes;             ///< latitude and longitude shift per node (seconds); empty until loaded
    };

    /// Answers false to stop loading nodes; called with the percentage every 1000 nodes.
    using Progress = std::function<bool(double percent)>;

    /// Opens and checks the file; `binary` chooses the 16-byte record form. Problem::None when usable.
    Problem Open(const QString& path, bool binary);
    /// The field that made the file malformed ("NUM_OREC", "GS_COUNT", ...), empty otherwise.
    const QString& GetField() const { return m_field; }
    const std::vector<SubGrid>& GetSubGrids() const { return m_subGrids; }
    int GetNumFile() const { return m_numFile; }

    /// The sub-grid holding the point (seconds, longitude west-positive) with the finest cells, the first on equal
    /// cells; −1 when none.
    int FindSubGrid(double x, double y) const;
    /// Loads the nodes of the sub-grid once; false (left unloaded) when stopped or the file cannot be read.
    bool LoadNodes(int index, const Progress& progress = Progress());
    /// Latitude and longitude shift (seconds, longitude west-positive) at the point, bilinear in its cell of the
    /// sub-grid; the last cell serves the northern and western borders.
    void ShiftAt(int index, double x, double y, double& latShift, double& lonShift) const;

    /// Forward: the shifted position; backward: the position whose forward shift gives the point (at most three
    /// estimates within 1e-8°). Degrees, longitude east-positive. False outside every sub-grid, when the nodes
    /// cannot be loaded or when the inverse does not converge; the point then stays as given.
    bool ShiftLonLat(double& lon, double& lat, bool forward, const Progress& progress = Progress());
    /// The sub-grid of the last point, −1 none.
    int GetCurrent() const { return m_current; }

private:
    std::int64_t RecordCount() const;
    QByteArray Record(std::int64_t number);
    QString NameOf(const QByteArray& record) const;
    std::int64_t IntOf(const QByteArray& record) const;
    double RealOf(const QByteArray& record) const;
    QString TextOf(const QByteArray& record) const;
    Problem Fail(const QString& field);
    bool ReadOverview(std::int64_t& numOrec, std::int64_t& numSrec, bool& seconds);
    bool ReadSubGrid(std::int64_t numSrec, std::int64_t& start);
    bool ShiftAtLoaded(double x, double y, double& latShift, double& lonShift, const Progress& progress);

    QFile m_file;
    bool m_binary = false;
    std::vector<std::int64_t> m_lineStarts; ///< ASCII: byte offset of every line, and the end of the file
    std::vector<SubGrid> m_subGrids;
    int m_numFile = 0;
    int m_current = -1;
    QString m_field;
};
