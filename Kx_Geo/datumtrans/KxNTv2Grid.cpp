// NTv2 grid files (the format of Natural Resources Canada, 1995). Both forms are read through one notion of a
// record: the binary form has 16-byte records (8 characters of name, then a 32-bit integer, a double or
// 8 characters), the ASCII form one record per line (name in columns 0–7, integers in 8–15, reals in 8–22,
// texts in 8–15; node lines with the two shifts in columns 0–9 and 10–19).

#include "datumtrans/KxNTv2Grid.h"

#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Converting degrees to seconds rounds, so a point on a border may land just outside it; ShiftAt
// clamps such a point back onto the edge.
constexpr double kNTv2Edge = 1e-6;       // seconds: a point this close outside a sub-grid still belongs to it
// Roughly 1 mm on the ground along a meridian; both coordinates must meet it.
constexpr double kNTv2Converged = 1e-8;  // degrees: inverse shift tolerance
constexpr int kNTv2InverseEstimates = 3;
constexpr std::int64_t kNTv2MaxOverview = 64; // records searched for NUM_OREC before giving up
constexpr std::int64_t kNTv2ProgressStep = 1000;

// Copies with memcpy because a value may start at an offset that is not aligned for its type. No
// bytes are swapped, so the host must store numbers low byte first, as the file does.
template <class T>
T NTv2Little(const char* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}
} // namespace

// A trailing piece shorter than 16 bytes is not counted: 50 bytes give 3 records. m_lineStarts
// holds one entry more than there are lines, hence the minus one.
std::int64_t KxNTv2Grid::RecordCount() const
{
    return m_binary ? m_file.size() / 16 : static_cast<std::int64_t>(m_lineStarts.size()) - 1;
}

// Records are numbered from 1, and a number out of range gives an empty array. A blank ASCII line
// comes back as 16 spaces instead, so the two cases stay distinct.
QByteArray KxNTv2Grid::Record(std::int64_t number)
{
    if (number < 1 || number > RecordCount())
        return QByteArray();
    if (m_binary) {
        m_file.seek((number - 1) * 16);
        return m_file.read(16);
    }
    const std::int64_t begin = m_lineStarts[static_cast<std::size_t>(number - 1)];
    const std::int64_t end = m_lineStarts[static_cast<std::size_t>(number)];
    m_file.seek(begin);
    // The limit of 64 bytes keeps an overlong line cheap. Padding to 16 characters lets TextOf
    // return its full 8 even when trailing blanks were left off in the file.
    QByteArray line = m_file.read(std::min<std::int64_t>(end - begin, 64));
    while (!line.isEmpty() && (line.back() == '\n' || line.back() == '\r'))
        line.chop(1);
    line.truncate(40);
    if (line.size() < 16)
        line.append(QByteArray(16 - line.size(), ' '));
    return line;
}

QString KxNTv2Grid::NameOf(const QByteArray& record) const
{
    return QString::fromLatin1(record.left(8)).trimmed();
}

// A binary record cut short yields 0, a value that the checks on NUM_OREC, NUM_SREC, NUM_FILE and
// GS_COUNT all refuse.
std::int64_t KxNTv2Grid::IntOf(const QByteArray& record) const
{
    if (m_binary)
        return record.size() >= 12 ? NTv2Little<std::int32_t>(record.constData() + 8) : 0;
    return GetInt(QString::fromLatin1(record), 8, 8);
}

double KxNTv2Grid::RealOf(const QByteArray& record) const
{
    if (m_binary)
        return record.size() >= 16 ? NTv2Little<double>(record.constData() + 8) : 0.0;
    return GetDouble(QString::fromLatin1(record), 8, 15);
}

// Left untrimmed, because the comparison with "SECONDS " includes the trailing blank.
QString KxNTv2Grid::TextOf(const QByteArray& record) const
{
    return QString::fromLatin1(record.mid(8, 8));
}

// Dropping the sub-grids already read makes FindSubGrid answer −1, so a refused file shifts no
// point.
KxNTv2Grid::Problem KxNTv2Grid::Fail(const QString& field)
{
    m_field = field;
    m_subGrids.clear();
    return Problem::Malformed;
}

// The file stays open after success, since LoadNodes reads from it later.
KxNTv2Grid::Problem KxNTv2Grid::Open(const QString& path, bool binary)
{
    m_file.close();
    m_file.setFileName(path);
    m_binary = binary;
    m_subGrids.clear();
    m_lineStarts.clear();
    m_field.clear();
    m_current = -1;
    if (!m_file.open(QIODevice::ReadOnly))
        return Problem::CannotOpen;
    if (!binary) {
        // One pass over the text: where each line begins.
        const QByteArray all = m_file.readAll();
        m_lineStarts.push_back(0);
        for (qsizetype i = 0; i < all.size(); ++i)
            if (all[i] == '\n')
                m_lineStarts.push_back(i + 1);
        // Closes the last line when it has no newline: "a\nb" gives the offsets 0, 2, 3 and so 2
        // records. An empty file keeps the single 0 and has no records.
        if (m_lineStarts.back() != all.size())
            m_lineStarts.push_back(all.size());
    }
    std::int64_t numOrec = 0, numSrec = 0;
    bool seconds = false;
    const bool overview = ReadOverview(numOrec, numSrec, seconds);
    if (!seconds) {
        Fail(QStringLiteral("GS_TYPE"));
        return Problem::NotSeconds;
    }
    if (!overview)
        return Fail(m_field);
    if (numSrec < 1 || numSrec > RecordCount())
        return Fail(QStringLiteral("NUM_SREC"));
    if (m_numFile < 1 || m_numFile > RecordCount())
        return Fail(QStringLiteral("NUM_FILE"));
    std::int64_t start = numOrec + 1;
    // Headers and nodes alternate in the file. With NUM_OREC 11, NUM_SREC 11 and 100 nodes, the
    // first header starts at record 12, its nodes at 23 and the next header at 123. A pass either
    // adds a sub-grid or fails, so the loop ends.
    while (static_cast<int>(m_subGrids.size()) < m_numFile)
        if (!ReadSubGrid(numSrec, start))
            return Fail(m_field.isEmpty() ? QStringLiteral("NUM_FILE") : m_field);
    return Problem::None;
}

// Needs numOrec to be 0 on entry: until NUM_OREC is met the loop may run to the search limit,
// afterwards to NUM_OREC itself. Records with other names are passed over.
bool KxNTv2Grid::ReadOverview(std::int64_t& numOrec, std::int64_t& numSrec, bool& seconds)
{
    m_numFile = 0;
    for (std::int64_t r = 1; numOrec == 0 ? r <= kNTv2MaxOverview : r <= numOrec; ++r) {
        const QByteArray record = Record(r);
        if (record.isEmpty()) {
            m_field = QStringLiteral("NUM_OREC");
            return false;
        }
        const QString name = NameOf(record);
        if (name == u"NUM_OREC") {
            numOrec = IntOf(record);
            if (numOrec < 1 || numOrec > RecordCount()) {
                m_field = QStringLiteral("NUM_OREC");
                return false;
            }
        } else if (name == u"NUM_SREC") {
            numSrec = IntOf(record);
        } else if (name == u"NUM_FILE") {
            const std::int64_t numFile = IntOf(record);
            // A count that is not positive or too large becomes −1 before it is narrowed to int,
            // and Open then refuses it.
            m_numFile = numFile > 0 && numFile < (1 << 30) ? static_cast<int>(numFile) : -1;
        } else if (name == u"GS_TYPE") {
            seconds = TextOf(record) == u"SECONDS ";
        }
    }
    if (numOrec == 0) {
        m_field = QStringLiteral("NUM_OREC");
        return false;
    }
    return true;
}

// Moves start past the nodes, and adds the sub-grid, only after all checks have passed.
bool KxNTv2Grid::ReadSubGrid(std::int64_t numSrec, std::int64_t& start)
{
    SubGrid grid;
    grid.firstRecord = start + numSrec;
    if (grid.firstRecord - 1 > RecordCount()) {
        m_field = QStringLiteral("NUM_FILE");
        return false;
    }
    for (std::int64_t r = start; r < grid.firstRecord; ++r) {
        const QByteArray record = Record(r);
        const QString name = NameOf(record);
        if (name == u"SUB_NAME")
            grid.name = TextOf(record);
        else if (name == u"PARENT")
            grid.parent = TextOf(record);
        else if (name == u"S_LAT")
            grid.sLat = RealOf(record);
        else if (name == u"N_LAT")
            grid.nLat = RealOf(record);
        else if (name == u"E_LONG")
            grid.eLong = RealOf(record);
        else if (name == u"W_LONG")
            grid.wLong = RealOf(record);
        else if (name == u"LAT_INC")
            grid.latInc = RealOf(record);
        else if (name == u"LONG_INC")
            grid.longInc = RealOf(record);
        else if (name == u"GS_COUNT")
            grid.count = IntOf(record);
    }
    const auto bad = [this](const char* field) {
        m_field = QString::fromLatin1(field);
        return false;
    };
    // The comparisons are negated so that NaN, for which they are false, is refused as well. A
    // spacing missing from the header is still 0 and fails here, before it is used as a divisor.
    if (!(grid.latInc > 0.001) || !std::isfinite(grid.latInc))
        return bad("LAT_INC");
    if (!(grid.longInc > 0.001) || !std::isfinite(grid.longInc))
        return bad("LONG_INC");
    if (!(grid.nLat > grid.sLat) || !std::isfinite(grid.nLat - grid.sLat))
        return bad("N_LAT");
    if (!(grid.wLong > grid.eLong) || !std::isfinite(grid.wLong - grid.eLong))
        return bad("W_LONG");
    // Rounds the number of cells and adds one to get nodes: 3600 seconds at a spacing of 300 give
    // 12 + 1.5, floored to 13, and so does a quotient of 11.9999. The product is compared in
    // double, so huge limits cannot overflow an integer.
    const double columns = std::floor((grid.wLong - grid.eLong) / grid.longInc + 1.5);
    const double rows = std::floor((grid.nLat - grid.sLat) / grid.latInc + 1.5);
    if (columns < 2 || rows < 2 || columns * rows != static_cast<double>(grid.count))
        return bad("GS_COUNT");
    // LoadNodes relies on this bound for the size of its arrays and for its index into
    // m_lineStarts.
    if (grid.count <= 0 || grid.firstRecord - 1 + grid.count > RecordCount())
        return bad("GS_COUNT");
    grid.columns = static_cast<int>(columns);
    grid.rows = static_cast<int>(rows);
    start = grid.firstRecord + grid.count;
    m_subGrids.push_back(std::move(grid));
    return true;
}

int KxNTv2Grid::FindSubGrid(double x, double y) const
{
    int best = -1;
    double bestArea = 0.0;
    for (std::size_t i = 0; i < m_subGrids.size(); ++i) {
        const SubGrid& g = m_subGrids[i];
        if (!(g.eLong - kNTv2Edge <= x && x < g.wLong + kNTv2Edge && g.sLat - kNTv2Edge <= y && y < g.nLat + kNTv2Edge))
            continue;
        // The cell size decides, not PARENT: cells of 60 by 60 (3600) win over cells of 300 by 300
        // (90000).
        const double area = g.latInc * g.longInc;
        if (best < 0 || area < bestArea) {
            best = static_cast<int>(i);
            bestArea = area;
        }
    }
    return best;
}

// The shifts are gathered in a local vector and moved into the sub-grid only when complete, so a
// stopped or failed load leaves it empty and can be repeated.
bool KxNTv2Grid::LoadNodes(int index, const Progress& progress)
{
    SubGrid& g = m_subGrids[static_cast<std::size_t>(index)];
    if (!g.nodes.empty())
        return true;
    std::vector<double> nodes(static_cast<std::size_t>(g.count) * 2);
    QByteArray block;
    if (m_binary) {
        if (!m_file.seek((g.firstRecord - 1) * 16))
            return false;
        block = m_file.read(g.count * 16);
        if (block.size() != g.count * 16)
            return false;
    } else {
        const std::int64_t begin = m_lineStarts[static_cast<std::size_t>(g.firstRecord - 1)];
        const std::int64_t end = m_lineStarts[static_cast<std::size_t>(g.firstRecord - 1 + g.count)];
        if (!m_file.seek(begin))
            return false;
        block = m_file.read(end - begin);
        if (block.size() != end - begin)
            return false;
    }
    qsizetype at = 0;
    for (std::int64_t n = 0; n < g.count; ++n) {
        // Asked before node 0, 1000, 2000 and so on; the first report is 0 percent, and 100 is not
        // reported.
        if (progress && n % kNTv2ProgressStep == 0 && !progress(100.0 * static_cast<double>(n) / static_cast<double>(g.count)))
            return false;
        double* node = nodes.data() + 2 * n;
        if (m_binary) {
            // A binary node is four floats; the last two, the accuracies of the shifts, are not
            // kept.
            node[0] = NTv2Little<float>(block.constData() + 16 * n);
            node[1] = NTv2Little<float>(block.constData() + 16 * n + 4);
            continue;
        }
        qsizetype lineEnd = block.indexOf('\n', at);
        if (lineEnd < 0)
            lineEnd = block.size();
        const QString line = QString::fromLatin1(block.constData() + at, std::min<qsizetype>(lineEnd - at, 40));
        node[0] = GetDouble(line, 0, 10);
        node[1] = GetDouble(line, 10, 10);
        at = lineEnd + 1;
    }
    g.nodes = std::move(nodes);
    return true;
}

// Needs the nodes loaded. With 13 columns and spacings of 300, a point 450 west and 75 north of
// the south-east corner has cx 1.5 and cy 0.25: column 1, row 0, corners 1, 2, 14, 15 with weights
// 0.375, 0.375, 0.125, 0.125.
void KxNTv2Grid::ShiftAt(int index, double x, double y, double& latShift, double& lonShift) const
{
    const SubGrid& g = m_subGrids[static_cast<std::size_t>(index)];
    const double cx = (x - g.eLong) / g.longInc, cy = (y - g.sLat) / g.latInc;
    // Stopping at the last but one column and row keeps the corners n + 1 and n + columns inside
    // the grid; on the western border r then becomes 1.
    const int column = std::clamp(static_cast<int>(std::floor(cx)), 0, g.columns - 2);
    const int row = std::clamp(static_cast<int>(std::floor(cy)), 0, g.rows - 2);
    const double r = std::clamp(cx - column, 0.0, 1.0), o = std::clamp(cy - row, 0.0, 1.0);
    const std::size_t n = static_cast<std::size_t>(column) + static_cast<std::size_t>(g.columns) * static_cast<std::size_t>(row);
    const std::size_t corners[4] = {n, n + 1, n + static_cast<std::size_t>(g.columns), n + static_cast<std::size_t>(g.columns) + 1};
    const double weights[4] = {(1 - r) * (1 - o), r * (1 - o), (1 - r) * o, r * o};
    latShift = lonShift = 0.0;
    for (int k = 0; k < 4; ++k) {
        latShift += weights[k] * g.nodes[2 * corners[k]];
        lonShift += weights[k] * g.nodes[2 * corners[k] + 1];
    }
}

// The sub-grid is looked up afresh for each position, as an inverse estimate may fall into another
// one than the point. m_current is set even when loading fails.
bool KxNTv2Grid::ShiftAtLoaded(double x, double y, double& latShift, double& lonShift, const Progress& progress)
{
    const int index = FindSubGrid(x, y);
    m_current = index;
    if (index < 0 || !LoadNodes(index, progress))
        return false;
    ShiftAt(index, x, y, latShift, lonShift);
    return true;
}

bool KxNTv2Grid::ShiftLonLat(double& lon, double& lat, bool forward, const Progress& progress)
{
    double latShift = 0.0, lonShift = 0.0;
    if (!ShiftAtLoaded(-3600.0 * lon, 3600.0 * lat, latShift, lonShift, progress))
        return false;
    // Longitude shifts count positive to the west, so they are subtracted from an east-positive
    // longitude: 3.6 seconds lower it by 0.001°, while the same latitude shift raises the latitude
    // by 0.001°.
    if (forward) {
        lon -= lonShift / 3600.0;
        lat += latShift / 3600.0;
        return true;
    }
    // The shift at the given point serves as first guess for the shift at the unknown one; where
    // the shift is constant, the first check already succeeds.
    double estLon = lon + lonShift / 3600.0, estLat = lat - latShift / 3600.0;
    for (int k = 0; k < kNTv2InverseEstimates; ++k) {
        if (!ShiftAtLoaded(-3600.0 * estLon, 3600.0 * estLat, latShift, lonShift, progress))
            return false;
        const double fLon = estLon - lonShift / 3600.0, fLat = estLat + latShift / 3600.0;
        if (std::fabs(fLon - lon) <= kNTv2Converged && std::fabs(fLat - lat) <= kNTv2Converged) {
            lon = estLon;
            lat = estLat;
            return true;
        }
        // Moves the estimate by what its forward shift missed the point by. lon and lat are still
        // untouched, so a failure on the way leaves the caller's values as they were.
        estLon += lon - fLon;
        estLat += lat - fLat;
    }
    return false;
}
