/*
 * Looks up geoid undulations in a binary grid by seeking to the four nodes of one cell per
 * request. Open must succeed first: it decodes the header, checks it against the file size and
 * sets the data offset that ReadValues relies on. ReadCell then branches by format, because GCG
 * and EGG97 store rows in integer seconds while CHGEO04 stores columns in degrees. Both branches
 * fill the same cell structure, which GetUndulation passes to the interpolation. Requests move the
 * shared file position, so they must not overlap on one object.
 */
#include "geoid/KxGeoidGrid.h"

#include "geoid/KxGeoidTexts.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Six angle records of three int32: 6 × 3 × 4 = 72.
constexpr qint64 kGcgHeaderSize = 72;
// Six doubles, two int32 and the unit character: 48 + 8 + 1 = 57.
constexpr qint64 kChgeoHeaderSize = 57;
/// Values above this (m) mark a node without data (GCG, CHGEO04).
constexpr double kGridNoData = 9999.8;

// The offset is not checked here; callers make sure that enough bytes were read.
std::int32_t GridInt32(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

double GridDouble(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<double>(bytes.constData() + offset);
}

/// A GCG angle record (seconds × 10^6) in whole seconds of arc, halves away from zero.
double GcgSeconds(const QByteArray& bytes, int offset)
{
    const double degrees = GridInt32(bytes, offset);
    const double minutes = GridInt32(bytes, offset + 4);
    const double seconds = GridInt32(bytes, offset + 8) / 1e6;
    // The sign comes from the degrees and covers the whole angle: -5, 30, 0 gives -(18000 + 1800)
    // = -19800, not -16200.
    const double value = std::fabs(degrees) * 3600.0 + minutes * 60.0 + seconds;
    return std::round(degrees < 0 ? -value : value);
}

/// An EGG97 angle record (seconds × 10^4) in whole seconds of arc, the fraction divided toward zero.
double EggSeconds(const QByteArray& bytes, int offset)
{
    const std::int64_t degrees = GridInt32(bytes, offset);
    const std::int64_t minutes = GridInt32(bytes, offset + 4);
    // Integer division drops the fraction: 599999 gives 59, where rounding would give 60. The
    // 64-bit type also lets the smallest int32 degree value be negated without overflow.
    const std::int64_t seconds = GridInt32(bytes, offset + 8) / 10000;
    const std::int64_t value = (degrees < 0 ? -degrees : degrees) * 3600 + minutes * 60 + seconds;
    return static_cast<double>(degrees < 0 ? -value : value);
}

/// Longitude (degrees) moved by whole turns to within 180° of `centre`.
double GridNearCentre(double longitude, double centre)
{
    // For example, longitude 359.5 with centre 10 leaves a remainder of -10.5 and returns -0.5.
    return centre + std::remainder(longitude - centre, 360.0);
}

/// Whether `count` values of `size` bytes from `offset` fit into a file of `fileSize` bytes.
bool GridValuesFit(double rows, double columns, int size, qint64 offset, qint64 fileSize)
{
    // The product is formed in double, so huge counts from a damaged header cannot overflow an
    // integer and appear to fit.
    return rows * columns * size <= static_cast<double>(fileSize - offset);
}
/// The four nodes of the cell whose north-west node lies at (westColumn, northRow), values south-west, south-east,
/// north-west, north-east.
void GridSetCorners(KxGeoidGridCell& cell, const KxGeoidGrid::Header& h, double westColumn, double northRow,
                    const double values[4])
{
    const double eastColumn = westColumn + h.longitudeStep;
    const double southRow = northRow - h.latitudeStep;
    cell.corners[KxGeoidGridCell::kSouthWest] = {westColumn, southRow, values[0]};
    cell.corners[KxGeoidGridCell::kSouthEast] = {eastColumn, southRow, values[1]};
    cell.corners[KxGeoidGridCell::kNorthWest] = {westColumn, northRow, values[2]};
    cell.corners[KxGeoidGridCell::kNorthEast] = {eastColumn, northRow, values[3]};
}
} // namespace

KxGeoidGrid::KxGeoidGrid(Format format, const QString& path, double earthRadius, KxFeedback& feedback)
    : m_format(format), m_path(path), m_earthRadius(earthRadius), m_feedback(feedback), m_file(path)
{
}

KxGeoidGrid::~KxGeoidGrid() = default;

KxGeoidGrid::Problem KxGeoidGrid::Open()
{
    // Stays false until the header has passed, so after a failed reopening ReadCell refuses.
    // GetHeader then still returns the last accepted header.
    m_open = false;
    if (m_file.isOpen())
        m_file.close();
    if (!m_file.open(QIODevice::ReadOnly) || m_file.size() == 0)
        return Problem::CannotOpen;
    const qint64 headerSize = m_format == Format::Chgeo ? kChgeoHeaderSize : kGcgHeaderSize;
    const QByteArray bytes = m_file.read(headerSize);
    if (bytes.size() < headerSize)
        return Problem::Truncated;
    const Problem problem = m_format == Format::Chgeo ? ReadChgeoHeader(bytes) : ReadGcgHeader(bytes);
    if (problem != Problem::None)
        return problem;
    m_dataOffset = headerSize;
    m_open = true;
    return Problem::None;
}

KxGeoidGrid::Problem KxGeoidGrid::ReadGcgHeader(const QByteArray& bytes)
{
    const bool egg = m_format == Format::Egg;
    auto seconds = [&bytes, egg](int offset) { return egg ? EggSeconds(bytes, offset) : GcgSeconds(bytes, offset); };
    Header h;
    h.south = seconds(0);
    h.north = seconds(12);
    h.west = seconds(24);
    h.east = seconds(36);
    h.latitudeStep = seconds(48);
    h.longitudeStep = seconds(60);
    // A GCG step below half a second has been rounded to 0 and is refused here, before it is used
    // as a divisor.
    if (!(h.south < h.north) || !(h.west < h.east) || !(h.latitudeStep > 0.0) || !(h.longitudeStep > 0.0))
        return Problem::NoRange;
    // Whole seconds: the integer divisions of the cell search.
    h.rows = static_cast<std::int64_t>(std::floor((h.north - h.south) / h.latitudeStep)) + 1;
    // A range of 3600 s with a 90 s step has 40 + 1 = 41 columns. A range of 3650 s also gives 41,
    // its last node lying 50 s short of the east edge.
    h.columns = static_cast<std::int64_t>(std::floor((h.east - h.west) / h.longitudeStep)) + 1;
    if (!GridValuesFit(static_cast<double>(h.rows), static_cast<double>(h.columns), 4, kGcgHeaderSize, m_file.size()))
        return Problem::Truncated;
    m_header = h;
    return Problem::None;
}

KxGeoidGrid::Problem KxGeoidGrid::ReadChgeoHeader(const QByteArray& bytes)
{
    if (bytes.at(56) != 'D')
        return Problem::NotDegrees;
    Header h;
    h.west = GridDouble(bytes, 0);
    h.east = GridDouble(bytes, 8);
    h.south = GridDouble(bytes, 16);
    h.north = GridDouble(bytes, 24);
    h.longitudeStep = GridDouble(bytes, 32);
    h.latitudeStep = GridDouble(bytes, 40);
    h.rows = GridInt32(bytes, 52);
    const bool finite = std::isfinite(h.west) && std::isfinite(h.east) && std::isfinite(h.south) &&
                        std::isfinite(h.north) && std::isfinite(h.longitudeStep) && std::isfinite(h.latitudeStep);
    if (!finite || !(h.south < h.north) || !(h.west < h.east) || !(h.latitudeStep > 0.0) || !(h.longitudeStep > 0.0))
        return Problem::NoRange;
    // Adding 0.5 rounds to the nearest count, because decimal steps are inexact in binary: a
    // quotient of 59.9999 still counts as 60 steps, hence 61 columns.
    const double columns = std::floor((h.east - h.west) / h.longitudeStep + 0.5) + 1.0;
    // A cell needs two rows and two columns. The upper limit also rejects an infinite quotient, so
    // the later conversion to an integer is defined.
    if (h.rows < 2 || !(columns >= 2.0) || columns > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return Problem::NoRange;
    // The nodes' latitudes come from the range and the step, their values from the rows of each column: a count of
    // rows that the range does not give would put values at nodes far from the file's own.
    if (std::floor((h.north - h.south) / h.latitudeStep + 0.5) + 1.0 != static_cast<double>(h.rows))
        return Problem::NoRange;
    h.columns = static_cast<std::int64_t>(columns);
    if (!GridValuesFit(static_cast<double>(h.rows), columns, 4, kChgeoHeaderSize, m_file.size()))
        return Problem::Truncated;
    m_header = h;
    return Problem::None;
}

bool KxGeoidGrid::ReadCell(double longitude, double latitude, KxGeoidGridCell& cell)
{
    // NaN would pass the range comparisons, which are all false for it, and reach the integer
    // conversions.
    if (!m_open || !std::isfinite(longitude) || !std::isfinite(latitude))
        return false;
    return m_format == Format::Chgeo ? ReadChgeoCell(longitude, latitude, cell)
                                     : ReadGcgCell(longitude, latitude, cell);
}

bool KxGeoidGrid::GetUndulation(double longitude, double latitude, double* undulation)
{
    KxGeoidGridCell cell;
    // On failure *undulation keeps its former value.
    if (!ReadCell(longitude, latitude, cell))
        return false;
    *undulation = KxGeoidGridCell::InterpolateCell(cell, latitude, m_earthRadius);
    return true;
}

bool KxGeoidGrid::ReadGcgCell(double longitude, double latitude, KxGeoidGridCell& cell)
{
    const Header& h = m_header;
    const double lon = GridNearCentre(longitude, (h.west + h.east) / 2.0 / 3600.0);
    // The point itself is rounded to whole seconds, so the divisions below work on whole numbers
    // and the result belongs to the rounded position, up to half a second away.
    const double lonSeconds = std::round(lon * 3600.0);
    const double latSeconds = std::round(latitude * 3600.0);
    if (latSeconds < h.south + 1.0 || latSeconds > h.north - 1.0 || lonSeconds < h.west + 1.0 ||
        lonSeconds > h.east - 1.0) {
        WarnOutside(lon, latitude);
        return false;
    }
    // Rows count southwards from the north edge. With north 198000, latitude 50.25° (180900) and
    // step 60, t is 17100 / 60 = 285, and the cell lies between rows 285 and 286.
    const std::int64_t t = static_cast<std::int64_t>(std::floor((h.north - latSeconds) / h.latitudeStep));
    const std::int64_t u = static_cast<std::int64_t>(std::floor((lonSeconds - h.west) / h.longitudeStep));
    // A range that is no whole number of steps leaves a last cell without its far nodes.
    if (t + 1 >= h.rows || u + 1 >= h.columns) {
        WarnOutside(lon, latitude);
        return false;
    }
    double north[2];
    double south[2];
    // Two neighbours are read from each of two rows. With 100 columns, t = 2 and u = 5, these are
    // values 205 and 206 in the north and 305 and 306 in the south.
    if (!ReadValues(t * h.columns + u, 2, north) || !ReadValues((t + 1) * h.columns + u, 2, south))
        return false;
    const double scale = m_format == Format::Egg ? 0.001 : 1e-4;
    const double values[4] = {south[0] * scale, south[1] * scale, north[0] * scale, north[1] * scale};
    // One node without data voids the whole cell. The values are already scaled, so the limit is
    // compared in metres.
    if (m_format == Format::Gcg && std::any_of(values, values + 4, [](double v) { return v > kGridNoData; }))
        return false;
    // Point and corners must share one unit: seconds here, degrees in ReadChgeoCell.
    cell.point = {lonSeconds, latSeconds, 0.0};
    GridSetCorners(cell, h, h.west + static_cast<double>(u) * h.longitudeStep,
                   h.north - static_cast<double>(t) * h.latitudeStep, values);
    return true;
}

bool KxGeoidGrid::ReadChgeoCell(double longitude, double latitude, KxGeoidGridCell& cell)
{
    const Header& h = m_header;
    const double lon = GridNearCentre(longitude, (h.west + h.east) / 2.0);
    if (latitude < h.south || latitude > h.north || lon < h.west || lon > h.east) {
        WarnOutside(lon, latitude);
        return false;
    }
    // The nearest node is the cell's south-west corner; in the northernmost row or the easternmost column the cell
    // moves one row or column inwards, so that it stays inside the data.
    const double row = std::trunc((h.north - latitude) / h.latitudeStep + 0.5) - 1.0;
    // With north 48, west 6 and steps of 0.5, the point 47.1, 7.2 gives row trunc(2.3) - 1 = 1 and
    // column trunc(2.9) = 2. The cell's north-west node is then 47.5, 7.0 and its south-west node
    // 47.0, 7.0, the nearest one.
    const double column = std::trunc((lon - h.west) / h.longitudeStep + 0.5);
    // The limit of rows - 2 keeps row m + 1 in the grid; the header check for at least two rows
    // keeps the clamp bounds in order.
    const auto m = static_cast<std::int64_t>(std::clamp(row, 0.0, static_cast<double>(h.rows - 2)));
    const auto o = static_cast<std::int64_t>(std::clamp(column, 0.0, static_cast<double>(h.columns - 2)));
    double west[2];
    double east[2];
    // Storage runs down the columns, so a pair holds the north value first and the south value
    // second; the corner list below therefore takes index 1 before index 0.
    if (!ReadValues(o * h.rows + m, 2, west) || !ReadValues((o + 1) * h.rows + m, 2, east))
        return false;
    const double values[4] = {west[1], east[1], west[0], east[0]};
    if (std::any_of(values, values + 4, [](double v) { return !(std::isfinite(v) && v <= kGridNoData); }))
        return false;
    cell.point = {lon, latitude, 0.0};
    GridSetCorners(cell, h, h.west + static_cast<double>(o) * h.longitudeStep,
                   h.north - static_cast<double>(m) * h.latitudeStep, values);
    return true;
}

bool KxGeoidGrid::ReadValues(std::int64_t index, int count, double* values)
{
    const qint64 offset = m_dataOffset + index * 4;
    // The index is tested too, since a slightly negative one could still give a valid offset
    // inside the header.
    if (index < 0 || offset + 4 * count > m_file.size() || !m_file.seek(offset))
        return false;
    const QByteArray bytes = m_file.read(4 * count);
    if (bytes.size() < 4 * count)
        return false;
    for (int i = 0; i < count; ++i) {
        // Integers are handed on unscaled, and ReadGcgCell applies the unit of its format.
        if (m_format == Format::Chgeo)
            values[i] = qFromLittleEndian<float>(bytes.constData() + 4 * i);
        else
            values[i] = GridInt32(bytes, 4 * i);
    }
    return true;
}

void KxGeoidGrid::WarnOutside(double longitude, double latitude)
{
    m_feedback.Note(kxgeoid::Module(), kxw::Format(kxgeoid::Text(23764), longitude, latitude));
}

bool KxGeoidGrid::ReadEggExtent(const QByteArray& bytes, double* south, double* north, double* west, double* east)
{
    // Four records of 12 bytes; the two step records that follow them in the header are not
    // needed.
    if (bytes.size() < 48)
        return false;
    auto degrees = [&bytes](int offset) {
        const double d = GridInt32(bytes, offset);
        // Summed from the absolute degrees, with the sign applied afterwards. The record 9, 30,
        // 150000 gives 9 + 0.30 + 0.0015 = 9.3015, that is 9°30'15", or about 9.50417 degrees.
        const double sexagesimal = std::fabs(d) + GridInt32(bytes, offset + 4) * 0.01 + GridInt32(bytes, offset + 8) * 1e-8;
        return HexToDec(d < 0 ? -sexagesimal : sexagesimal, 2);
    };
    *south = degrees(0);
    *north = degrees(12);
    *west = degrees(24);
    *east = degrees(36);
    return true;
}
