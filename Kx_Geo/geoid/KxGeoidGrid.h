#pragma once
// KxGeoidGrid: one geoid grid file of a surveying agency, read as little-endian binary (cell by cell, never held in
// memory):
//   GCG (GCG05, GCG2011, GCG2016): 72-byte header of six angle records (int32 degrees, minutes, seconds × 10^6;
//     a negative degree value makes all three count negative) south, north, west, east, latitude step, longitude
//     step, each taken to whole seconds; then int32 values in 0.1 mm, rows from north to south, each row west to
//     east; a value above 9999.8 m marks a node without data.
//   EGG97: the same header with seconds × 10^4 (whole seconds by integer division), values int32 in mm, no
//     no-data marker.
//   CHGEO04: 57-byte header of doubles (degrees) west, east, south, north, longitude step, latitude step, an unused
//     int32, the int32 number of values per column, the unit character ("D" = degrees); then float32 values (m),
//     column by column west to east, each column north to south; no data above 9999.8 m (or not a finite number).
//
// Open checks the header and that the file holds every value the header announces, so no read ever goes past the
// data. A point is read as its cell (KxGeoidGridCell) and combined by inverse distances; a point outside the grid
// (GCG, EGG97: closer than one second to an edge; CHGEO04: beyond an edge) writes warning 23764 through the
// feedback's notes and has no value; a node without data gives no value without a note. CHGEO04 points whose
// nearest node lies in the northernmost row or the easternmost column take the cell one row or column inwards.
//
//     KxGeoidGrid grid(KxGeoidGrid::Format::Gcg, path, 6378137.0, feedback);
//     if (grid.Open() == KxGeoidGrid::Problem::None && grid.GetUndulation(9.5, 50.25, &n)) ...

#include "geoid/KxGeoidGridCell.h"
#include "geoid/KxGeoidSource.h"

#include <QFile>
#include <QString>
#include <cstdint>

class KxFeedback;

class KxGeoidGrid : public KxGeoidSource
{
public:
    enum class Format
    {
        Gcg,
        Egg,
        Chgeo,
    };
    enum class Problem
    {
        None,
        CannotOpen,   ///< missing, empty or unreadable
        NoRange,      ///< south ≥ north, west ≥ east, a step not positive; CHGEO04: rows other than the range gives
        NotDegrees,   ///< CHGEO04 unit character other than "D"
        Truncated,    ///< shorter than its header or than the values the header announces
    };
    /// The grid's extent and steps: seconds of arc (GCG, EGG97) or degrees (CHGEO04).
    struct Header
    {
        double south = 0.0, north = 0.0, west = 0.0, east = 0.0;
        double latitudeStep = 0.0, longitudeStep = 0.0;
        std::int64_t rows = 0, columns = 0;
    };

    /// A grid of the format in the file; `earthRadius` (m, of the owning datum) scales the cell distances; warnings
    /// go to the feedback's notes (kept by reference).
    KxGeoidGrid(Format format, const QString& path, double earthRadius, KxFeedback& feedback);
    ~KxGeoidGrid() override;

    /// Opens the file and checks its header against its size; Problem::None when it can be read.
    Problem Open();
    const Header& GetHeader() const { return m_header; }
    Format GetFormat() const { return m_format; }
    const QString& GetPath() const { return m_path; }

    /// Reads the cell around longitude and latitude (degrees); false outside the grid (with warning 23764), at a
    /// node without data, or when the file is not open.
    bool ReadCell(double longitude, double latitude, KxGeoidGridCell& cell);
    /// N (m) at longitude and latitude (degrees): the cell combined by InterpolateCell; false as ReadCell.
    bool GetUndulation(double longitude, double latitude, double* undulation) override;

    /// The first 48 bytes of a GCG or EGG97 header as decimal degrees south, north, west, east, each angle record
    /// read as sexagesimal degrees + minutes · 0.01 + fraction · 1e-8 (the reading of the EGG97 catalogue); false
    /// when fewer bytes are given.
    static bool ReadEggExtent(const QByteArray& bytes, double* south, double* north, double* west, double* east);

private:
    Problem ReadGcgHeader(const QByteArray& bytes);
    Problem ReadChgeoHeader(const QByteArray& bytes);
    bool ReadGcgCell(double longitude, double latitude, KxGeoidGridCell& cell);
    bool ReadChgeoCell(double longitude, double latitude, KxGeoidGridCell& cell);
    bool ReadValues(std::int64_t index, int count, double* values);
    void WarnOutside(double longitude, double latitude);

    Format m_format;
    QString m_path;
    double m_earthRadius;
    KxFeedback& m_feedback;
    QFile m_file;
    Header m_header;
    std::int64_t m_dataOffset = 0;
    bool m_open = false;
};
