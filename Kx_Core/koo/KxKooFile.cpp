#include "koo/KxKooFile.h"

#include "koo/KxKooDecision.h"
#include "platform/KxResourceRegistry.h"
#include "stdfile/KxObjInfoText.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace
{
constexpr unsigned kKooFileTooWideText = 6092;
constexpr unsigned kKooFileHelp = 6500;
constexpr unsigned kKsdFileHelp = 6520;
constexpr unsigned kKooFilePicture = 1050;
/// Characters a record has at least.
constexpr int kKooFileRecordStart = 29;
/// Characters of the KSD record before its attribute text, and of that text at most.
constexpr int kKsdFileFixedLength = 71;
constexpr int kKsdFileAttributeLength = 185;

const QString& KooFileModule()
{
    static const QString module = QStringLiteral("KooFile");
    return module;
}

void RegisterStringsKooFile(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddString(module, KxKooFile::kNotKooText,
                       QString::fromUtf8("Die Datei %s hat möglicherweise nicht das KOO-Format."));
    registry.AddString(module, KxKooFile::kNotKsdText,
                       QString::fromUtf8("Die Datei %s entspricht möglicherweise nicht dem KSD-Format."));
}

/// A field of the layout: its first column (from 1) and its width.
struct KooFileField
{
    int column;
    int width;
};

/// The fields of x, y and the height as read (wider than written: they take the blanks after them) and as
/// written, and the template of the record.
struct KooFileLayout
{
    KooFileField readX, readY, readZ;
    KooFileField x, y, z;
    const char16_t* record;
};

const KooFileLayout& KooFileLayoutOf(bool ksd)
{
    static const KooFileLayout koo{{30, 11}, {42, 11}, {54, 10}, {30, 11}, {42, 11}, {54, 10},
                                   u"           ##### ##### ##### #######.### #######.### ######.###"};
    static const KooFileLayout kooKsd{{30, 14}, {45, 13}, {59, 13}, {30, 12}, {45, 11}, {59, 10},
                                      u"           ##### ##### ##### ########.###   #######.###   ######.###   "};
    return ksd ? kooKsd : koo;
}

double KooFileNumber(const QString& line, KooFileField field)
{
    if (field.column - 1 >= line.size())
        return 0.0;
    return GetDouble(line, field.column - 1, field.width, 0, nullptr);
}

bool KooFileBlankAt(const QString& line, int column)
{
    return column - 1 < line.size() && line.at(column - 1) == u' ';
}

/// The name without its trailing blanks right-aligned into the 10 characters of the field; a longer name keeps
/// its last 10 characters.
QString KooFileName(const char16_t* name)
{
    QString text = QString::fromUtf16(name, KxStdFile::kNameLength);
    while (text.endsWith(u' '))
        text.chop(1);
    return text.right(10).rightJustified(10, u' ');
}

/// The integer value of the code of the object info, non-digits passed over; 0 without type.
std::int64_t KooFileCodeValue(const tag_OBJINFO* info)
{
    if (!info || !info->pObjType)
        return 0;
    return GetInt(info->pObjType->GetCode(), 0, 0, nullptr);
}

/// Puts points[order[k]] at place k, moving the points along the cycles of the order in place (a second list of
/// 10^6 points would be as much fresh memory again); `order` is used up.
void KooFileReorder(std::vector<KxKooFile::Point>& points, std::vector<std::size_t>& order)
{
    constexpr std::size_t done = static_cast<std::size_t>(-1);
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (order[start] == done)
            continue;
        KxKooFile::Point held = std::move(points[start]);
        std::size_t at = start;
        while (order[at] != start) {
            const std::size_t from = order[at];
            points[at] = std::move(points[from]);
            order[at] = done;
            at = from;
        }
        points[at] = std::move(held);
        order[at] = done;
    }
}

/// The remaining points of a chain in a grid of about one point per cell, for the nearest one to an end.
class KooFileChainGrid
{
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    /// A candidate: its distance and its index in the list (kNone: none yet).
    struct Nearest
    {
        double distance = 0.0;
        std::size_t index = kNone;
        /// True when (distance, index) comes before the other candidate.
        bool Before(const Nearest& other) const
        {
            return other.index == kNone || distance < other.distance ||
                   (distance == other.distance && index < other.index);
        }
    };

    explicit KooFileChainGrid(const std::vector<KxKooFile::Point>& points) : m_points(points), m_taken(points.size())
    {
        double minX = points.front().x, maxX = minX, minY = points.front().y, maxY = minY;
        for (const KxKooFile::Point& p : points) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        const double count = static_cast<double>(points.size());
        const double width = maxX - minX, height = maxY - minY;
        m_cell = std::max({std::sqrt(width * height / count), std::max(width, height) / count, 1e-6});
        m_minX = minX;
        m_minY = minY;
        m_columns = static_cast<std::int64_t>(width / m_cell) + 1;
        m_rows = static_cast<std::int64_t>(height / m_cell) + 1;
        // The points of cell c are m_items[m_starts[c]] up to m_items[m_starts[c + 1]] (a counting sort).
        // Each point's cell is worked out once; filling moves every start to the end of its cell, which is the
        // start of the next one, so the starts are shifted back after it.
        m_starts.assign(static_cast<std::size_t>(m_columns * m_rows) + 1, 0);
        std::vector<std::size_t> cells(points.size());
        for (std::size_t k = 0; k < points.size(); ++k) {
            cells[k] = CellOf(points[k].x, points[k].y);
            ++m_starts[cells[k] + 1];
        }
        for (std::size_t c = 1; c < m_starts.size(); ++c)
            m_starts[c] += m_starts[c - 1];
        m_items.resize(points.size());
        for (std::size_t k = 0; k < points.size(); ++k)
            m_items[m_starts[cells[k]]++] = k;
        for (std::size_t c = m_starts.size() - 1; c > 0; --c)
            m_starts[c] = m_starts[c - 1];
        m_starts[0] = 0;
        m_left = points.size();
    }

    /// The nearest remaining point to (x, y) if it comes before `bound` (the earliest of equal distances), else
    /// `bound`. With a radius only the points up to that distance are sure to have been looked at: a point farther
    /// may come back without being the nearest.
    Nearest Find(double x, double y, Nearest bound, double radius = std::numeric_limits<double>::infinity()) const
    {
        if (m_left == 0)
            return bound;
        const std::int64_t column = Clamp((x - m_minX) / m_cell, m_columns);
        const std::int64_t row = Clamp((y - m_minY) / m_cell, m_rows);
        const std::int64_t rings = std::max(m_columns, m_rows) + 1;
        // Points of ring r and beyond are at least r - 1 cells and the way to the edge of the own cell away; from
        // a point outside the grid, which the clamp puts into the nearest cell, less the way to the grid.
        const double outside = OutsideBy(x, y);
        const double margin = outside > 0.0 ? -outside : EdgeMargin(x, y, column, row);
        for (std::int64_t ring = 0; ring <= rings; ++ring) {
            const double reach = static_cast<double>(ring - 1) * m_cell + margin;
            if ((bound.index != kNone && reach > bound.distance) || reach > radius)
                break;
            for (std::int64_t r = row - ring; r <= row + ring; ++r) {
                if (r < 0 || r >= m_rows)
                    continue;
                const bool edge = r == row - ring || r == row + ring;
                for (std::int64_t c = column - ring; c <= column + ring; c += edge ? 1 : 2 * ring) {
                    if (c >= 0 && c < m_columns)
                        Visit(static_cast<std::size_t>(r * m_columns + c), x, y, bound);
                    if (ring == 0)
                        break;
                }
            }
        }
        return bound;
    }

    void Take(std::size_t index)
    {
        m_taken[index] = true;
        --m_left;
    }

private:
    /// The cell number of a position counted in cells, within 0 to size - 1.
    static std::int64_t Clamp(double cells, std::int64_t size)
    {
        return static_cast<std::int64_t>(std::clamp(std::floor(cells), 0.0, static_cast<double>(size - 1)));
    }

    std::size_t CellOf(double x, double y) const
    {
        const std::int64_t column = Clamp((x - m_minX) / m_cell, m_columns);
        const std::int64_t row = Clamp((y - m_minY) / m_cell, m_rows);
        return static_cast<std::size_t>(row * m_columns + column);
    }

    /// The way from (x, y) inside cell (column, row) to the nearest edge of that cell.
    double EdgeMargin(double x, double y, std::int64_t column, std::int64_t row) const
    {
        const double left = m_minX + static_cast<double>(column) * m_cell;
        const double bottom = m_minY + static_cast<double>(row) * m_cell;
        // A little less, so that rounding of the cell's edges never passes over a point at the bound itself.
        return std::max(0.0, std::min({x - left, left + m_cell - x, y - bottom, bottom + m_cell - y}) - 1e-9 * m_cell);
    }

    /// How far (x, y) lies outside the grid's cells.
    double OutsideBy(double x, double y) const
    {
        const double maxX = m_minX + static_cast<double>(m_columns) * m_cell;
        const double maxY = m_minY + static_cast<double>(m_rows) * m_cell;
        const double dx = std::max({m_minX - x, x - maxX, 0.0});
        const double dy = std::max({m_minY - y, y - maxY, 0.0});
        // The ends of a chain lie in the grid: no root for them.
        return dx == 0.0 && dy == 0.0 ? 0.0 : std::hypot(dx, dy);
    }

    void Visit(std::size_t cell, double x, double y, Nearest& bound) const
    {
        for (std::size_t at = m_starts[cell]; at < m_starts[cell + 1]; ++at) {
            const std::size_t k = m_items[at];
            if (m_taken[k])
                continue;
            const double dx = m_points[k].x - x;
            const double dy = m_points[k].y - y;
            // The square tells a point that is clearly farther; near the bound the distance itself decides, as
            // equal distances go to the earliest point.
            if (bound.index != kNone && dx * dx + dy * dy > bound.distance * bound.distance * (1.0 + 1e-9))
                continue;
            const Nearest candidate{std::hypot(dx, dy), k};
            if (candidate.Before(bound))
                bound = candidate;
        }
    }

    const std::vector<KxKooFile::Point>& m_points;
    std::vector<bool> m_taken;
    std::vector<std::size_t> m_starts;
    std::vector<std::size_t> m_items;
    double m_cell = 1.0;
    double m_minX = 0.0;
    double m_minY = 0.0;
    std::int64_t m_columns = 1;
    std::int64_t m_rows = 1;
    std::size_t m_left = 0;
};
/// The nearest remaining point to the front end if it comes before the back's, else the back's. `free`: no
/// remaining point lies nearer to the front end; widened by the search.
KooFileChainGrid::Nearest KooFileChainNearer(const KooFileChainGrid& grid, const KxKooFile::Point& frontEnd,
                                             const KooFileChainGrid::Nearest& nearBack, double& free)
{
    if (nearBack.index != KooFileChainGrid::kNone && nearBack.distance < free)
        return nearBack;
    const double radius = nearBack.index == KooFileChainGrid::kNone ? std::numeric_limits<double>::infinity()
                                                                     : std::max(nearBack.distance, 2.0 * free);
    const KooFileChainGrid::Nearest nearFront = grid.Find(frontEnd.x, frontEnd.y, KooFileChainGrid::Nearest{}, radius);
    if (nearFront.index == KooFileChainGrid::kNone || nearFront.distance > radius) {
        // Every point up to the radius was looked at: none is there.
        free = radius;
        return nearBack;
    }
    free = nearFront.distance;
    return nearFront.Before(nearBack) ? nearFront : nearBack;
}
} // namespace

KXW_REGISTER_RESOURCES(KxKooFile)
{
    RegisterStringsKooFile(r);
}

KxKooFile::KxKooFile(int type, KxPointArray* projectPoints) : m_projectPoints(projectPoints)
{
    SetType(type);
    m_nBatch = 3;
    m_bLoadDialog = 0;
    m_bSaveDialog = 0;
    m_readGroup = m_lines.cend();
}

KxKooFile::~KxKooFile() = default;

// ---- Opening and closing ---------------------------------------------------------------------------

int KxKooFile::Open(const QString& path, int mode)
{
    SetFileName(path);
    const bool reading = mode == 1;
    if (reading && !CheckFormat(path))
        return 0;
    if (!ChooseOptions(reading) || (reading && !LoadFile(path)))
        return 0;
    m_readGroup = m_lines.cend();
    m_readIndex = -1;
    m_lineCounter = 0;
    m_lineType = 0;
    m_refused = false;
    return KxFile::Open(path, mode, 13, 26);
}

bool KxKooFile::ChooseOptions(bool reading)
{
    KxKooDecision::Kind kind = KxKooDecision::kSave;
    switch (GetType()) {
    case kKooPointType:
        // The point file asks only when dialogs are shown; in batch it keeps the offsets it has.
        if (!GetShowDialog())
            return true;
        kind = reading ? KxKooDecision::kImportPoints : KxKooDecision::kSave;
        break;
    case kKooLineType:
        kind = reading ? KxKooDecision::kLoadLines : KxKooDecision::kSave;
        break;
    case kKsdLineType:
        if (!reading)
            return true;
        kind = KxKooDecision::kKsdLoadLines;
        break;
    default:
        return true;
    }
    KxKooDecision decision(kind, GetType());
    decision.ProposeOffsets(m_projectPoints);
    decision.joinLines = m_joinLines;
    if (m_pPersist)
        decision.LoadJoinLines(m_pPersist);
    if (GetShowDialog() && !GetFeedback().Decide(decision))
        return false;
    if (GetShowDialog() && decision.HasOffsets())
        SetOffsets(decision.OffsetX(), decision.OffsetY());
    if (decision.HasJoinLines())
        m_joinLines = decision.joinLines;
    return true;
}

int KxKooFile::Close(int mode)
{
    if (m_refused) {
        m_refused = false;
        KxFile::Close(KxFile::kDiscard);
        return 0;
    }
    return KxFile::Close(mode);
}

// ---- Checking and loading --------------------------------------------------------------------------

bool KxKooFile::IsRecord(const QString& line)
{
    if (line.size() < kKooFileRecordStart)
        return false;
    for (const int column : {11, 17, 23, 29})
        if (!KooFileBlankAt(line, column))
            return false;
    return true;
}

int KxKooFile::CheckFormat(const QString& path)
{
    KxFile file;
    file.SetFeedback(&GetFeedback());
    if (!file.Open(path, 0, 13, 26))
        return 0;
    std::int64_t lines = 0;
    std::int64_t malformed = 0;
    m_recordCounts.clear();
    auto counted = m_recordCounts.end();
    QString line;
    for (std::uint64_t n = 1; file.Read(line, n, 0) >= 0; ++n) {
        ++lines;
        const bool record = IsRecord(line);
        if (record)
            CountRecord(line, counted);
        // Only a field with a minus reads negative: the three are looked at when their columns hold one.
        const bool negative = record && QStringView(line).mid(11, 17).contains(u'-') &&
                              (GetInt(line, 11, 5, nullptr) < 0 || GetInt(line, 17, 5, nullptr) < 0 ||
                               GetInt(line, 23, 5, nullptr) < 0);
        if (!record || negative)
            ++malformed;
        // In batch use a malformed line refuses the file: the lines after it need not be read.
        if (malformed > 0 && !GetShowDialog())
            break;
    }
    file.Close(0);
    if (malformed == 0)
        return 1;
    SetFileName(path);
    if (!GetShowDialog()) {
        IntegrityFailed();
        return 0;
    }
    GetFeedback().Ask(KooFileModule(), IsKsd() ? kKsdFileHelp : kKooFileHelp, kKooFilePicture, 1,
                      IsKsd() ? kNotKsdText : kNotKooText, path);
    return malformed == lines ? 0 : 1;
}

void KxKooFile::CountRecord(const QString& line, std::map<std::int64_t, std::size_t>::iterator& last)
{
    const std::int64_t number = GetInt(line, 10, 6, nullptr);
    if (last == m_recordCounts.end() || last->first != number)
        last = m_recordCounts.try_emplace(number, 0).first;
    ++last->second;
}

KxKooFile::Point KxKooFile::ParseRecord(const QString& line)
{
    const KooFileLayout& layout = KooFileLayoutOf(IsKsd());
    Point point;
    const QStringView name = QStringView(line).left(kNameField).trimmed();
    point.name.fill(u' ');
    std::copy(name.utf16(), name.utf16() + name.size(), point.name.end() - name.size());
    point.x = KooFileNumber(line, layout.readX);
    point.y = KooFileNumber(line, layout.readY);
    point.z = KooFileNumber(line, layout.readZ);
    if (!IsKsd() || line.size() <= kKsdFileFixedLength) {
        point.info = CodeInfo(QStringView(line).mid(23, 5));
        return point;
    }
    tag_OBJINFO info;
    KxObjInfoText::FromString(line.mid(23, 5) + u'|' + line.mid(kKsdFileFixedLength), &info, 0);
    point.info = AddInfo(info);
    return point;
}

std::uint32_t KxKooFile::CodeInfo(QStringView code)
{
    // Records of a line mostly share their code: the one before is compared first.
    if (!m_lastCode.isEmpty() && m_lastCode == code)
        return m_lastPlace;
    m_lastCode = code.toString();
    const auto found = m_codeInfos.constFind(m_lastCode);
    if (found != m_codeInfos.cend()) {
        m_lastPlace = found.value();
        return m_lastPlace;
    }
    tag_OBJINFO info;
    KxObjInfoText::FromString(code, &info, 0);
    m_lastPlace = AddInfo(info);
    m_codeInfos.insert(m_lastCode, m_lastPlace);
    return m_lastPlace;
}

std::uint32_t KxKooFile::AddInfo(const tag_OBJINFO& info)
{
    m_infos.push_back(info);
    return static_cast<std::uint32_t>(m_infos.size() - 1);
}

std::unique_ptr<KxKooFile::Line> KxKooFile::NewLine(std::int64_t number, std::int64_t lineType) const
{
    auto line = std::make_unique<Line>();
    line->number = number;
    KxObjInfoText::FromString(QString::number(lineType), &line->info, 0);
    return line;
}

KxKooFile::Line& KxKooFile::GetLine(std::int64_t number, std::int64_t lineType)
{
    const auto found = m_lines.find(number);
    if (found != m_lines.end())
        return *found->second;
    Line& line = *m_lines.emplace(number, NewLine(number, lineType))->second;
    if (const auto count = m_recordCounts.find(number); count != m_recordCounts.end())
        line.points.reserve(count->second);
    return line;
}

KxKooFile::Line& KxKooFile::RunLine(std::int64_t number, std::int64_t lineType, bool join)
{
    // Points outside any line, and with JOINLINES every run of a number, go into the first group of the number; a
    // further group of the same number goes after the existing ones (multimap insertion keeps that order).
    if (number == 0 || join)
        return GetLine(number, lineType);
    return *m_lines.emplace(number, NewLine(number, lineType))->second;
}

int KxKooFile::LoadFile(const QString& path)
{
    KxFile file;
    file.SetFeedback(&GetFeedback());
    if (!file.Open(path, 0, 13, 26))
        return 0;
    m_lines.clear();
    // The records go straight into the group of their run.
    m_infos.clear();
    m_codeInfos.clear();
    m_lastCode.clear();
    Line* run = nullptr;
    std::int64_t runNumber = 0;
    QString line;
    for (std::uint64_t n = 1; file.Read(line, n, 0) >= 0; ++n) {
        if (!IsRecord(line))
            continue;
        const std::int64_t number = GetInt(line, 10, 6, nullptr);
        const std::int64_t lineType = GetInt(line, 16, 6, nullptr);
        if (!IsLineFile()) {
            GetLine(number, lineType).points.push_back(ParseRecord(line));
            continue;
        }
        if (!run || runNumber != number) {
            run = &RunLine(number, lineType, m_joinLines != 0);
            runNumber = number;
        }
        run->points.push_back(ParseRecord(line));
    }
    file.Close(0);
    if (m_joinLines)
        for (auto& [number, group] : m_lines)
            if (number != 0)
                group->Chain();
    return 1;
}

void KxKooFile::Line::Chain()
{
    if (points.size() < 2)
        return;
    // The chain is built as indices: front (reversed) followed by back; its ends are front.back() (or
    // back.front()) and back.back(). Each step takes the remaining point nearest to either end, the earliest of
    // equal distances; it joins the front end when strictly nearer to it. The back end is searched first: it bounds
    // the search of the front. While the front end stays, no remaining point comes nearer to it than the
    // distance found last (points only go): the front is searched only when the back's point is not nearer than
    // that, and then up to twice that distance at least, so that a front end left behind is searched rarely.
    KooFileChainGrid grid(points);
    grid.Take(0);
    std::vector<std::size_t> front;
    std::vector<std::size_t> back{0};
    back.reserve(points.size());
    std::size_t frontAt = 0;
    double frontFree = 0.0;
    for (std::size_t joined = 1; joined < points.size(); ++joined) {
        const std::size_t frontEndAt = front.empty() ? back.front() : front.back();
        const Point& frontEnd = points[frontEndAt];
        const Point& backEnd = points[back.back()];
        if (frontEndAt != frontAt) {
            frontAt = frontEndAt;
            frontFree = 0.0;
        }
        const KooFileChainGrid::Nearest nearBack = grid.Find(backEnd.x, backEnd.y, KooFileChainGrid::Nearest{});
        const KooFileChainGrid::Nearest best = KooFileChainNearer(grid, frontEnd, nearBack, frontFree);
        if (best.index == KooFileChainGrid::kNone)
            break;
        // The search that found the point gave its distance to that end; only the other one is measured.
        const Point& winner = points[best.index];
        const bool fromFront = best.index != nearBack.index || best.distance != nearBack.distance;
        const double dFront = fromFront ? best.distance : std::hypot(winner.x - frontEnd.x, winner.y - frontEnd.y);
        const double dBack = fromFront ? std::hypot(winner.x - backEnd.x, winner.y - backEnd.y) : best.distance;
        grid.Take(best.index);
        (dFront < dBack ? front : back).push_back(best.index);
    }
    std::vector<std::size_t> order(front.rbegin(), front.rend());
    order.insert(order.end(), back.begin(), back.end());
    // A search that finds nothing more ends the chain; the points not joined are dropped.
    const std::size_t chained = order.size();
    if (chained < points.size()) {
        std::vector<bool> joined(points.size());
        for (const std::size_t k : order)
            joined[k] = true;
        for (std::size_t k = 0; k < points.size(); ++k)
            if (!joined[k])
                order.push_back(k);
    }
    KooFileReorder(points, order);
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(chained), points.end());
}

// ---- Reading ---------------------------------------------------------------------------------------

std::int64_t KxKooFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                             double* z, tag_OBJINFO* info, QString*)
{
    if (validity)
        *validity = 0;
    if (record <= 1) {
        m_readGroup = m_lines.cbegin();
        m_readIndex = -1;
    }
    while (m_readGroup != m_lines.cend()) {
        const Line& line = *m_readGroup->second;
        if (m_readIndex < 0) {
            m_readIndex = 0;
            if (IsLineFile() && line.number > 0)
                return ReadHeader(line, name, validity, x, y, z, info);
        }
        if (m_readIndex < static_cast<std::int64_t>(line.points.size()))
            return ReadPoint(line.points[static_cast<std::size_t>(m_readIndex++)], name, validity, x, y, z, info);
        ++m_readGroup;
        m_readIndex = -1;
    }
    return -1;
}

std::int64_t KxKooFile::ReadHeader(const Line& line, char16_t* name, std::uint32_t* validity, double* x, double* y,
                                   double* z, tag_OBJINFO* info) const
{
    QString header = QStringLiteral("L-*****#");
    SetInt(line.number, header, 2, 6);
    header = header.rightJustified(kNameLength, u' ');
    if (name)
        std::copy(header.utf16(), header.utf16() + kNameLength, name);
    if (validity)
        *validity = kHeaderRecord;
    for (double* value : {x, y, z})
        if (value)
            *value = 0.0;
    if (info)
        KxObjectTypes::CopyObjInfo(info, line.info);
    return 1;
}

std::int64_t KxKooFile::ReadPoint(const Point& point, char16_t* name, std::uint32_t* validity, double* x, double* y,
                                  double* z, tag_OBJINFO* info) const
{
    if (name) {
        std::fill(name, name + kNameLength - kNameField, u' ');
        std::copy(point.name.begin(), point.name.end(), name + kNameLength - kNameField);
    }
    if (validity)
        *validity = point.z > kNoHeight ? kValidPosition | kValidHeight : kValidPosition;
    if (x)
        *x = point.x + m_xOffset;
    if (y)
        *y = point.y + m_yOffset;
    if (z)
        *z = point.z;
    if (info)
        KxObjectTypes::CopyObjInfo(info, m_infos[point.info]);
    return 1;
}

// ---- Writing ---------------------------------------------------------------------------------------

QString KxKooFile::FormatRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                                const tag_OBJINFO* info, bool ksd, bool* fits) const
{
    if (fits)
        *fits = true;
    if (!(validity & (kValidPosition | kValidHeight)))
        return QString();
    const KooFileLayout& layout = KooFileLayoutOf(ksd);
    QString record = QString::fromUtf16(layout.record);
    record.replace(0, 10, KooFileName(name));
    SetInt(m_lineCounter, record, 11, 5);
    SetInt(m_lineType, record, 17, 5);
    SetInt(KooFileCodeValue(info), record, 23, 5);
    const bool position = (validity & kValidPosition) != 0;
    // Halves go away from zero on the decimal digits: 1000.0625 is written 1000.063 although adding the half unit
    // in binary falls short of it.
    const double east = ksd ? x : x - m_xOffset;
    const double north = ksd ? y : y - m_yOffset;
    bool fitted = SetDouble(position ? east : 0.0, record, layout.x.column - 1, layout.x.width, 1) == 1;
    fitted = SetDouble(position ? north : 0.0, record, layout.y.column - 1, layout.y.width, 1) == 1 && fitted;
    fitted = SetDouble(validity & kValidHeight ? z : -999.999, record, layout.z.column - 1, layout.z.width, 1) == 1 &&
             fitted;
    if (fits)
        *fits = fitted;
    if (ksd && info && !info->attributes.isEmpty())
        record += info->attributes.left(kKsdFileAttributeLength);
    return record;
}

int KxKooFile::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                     const tag_OBJINFO* info, const QString*)
{
    // A single-byte file holds a surrogate pair as one byte: the name's field is formatted as the file holds it.
    char16_t held[kNameLength];
    name = InFileField(name, kNameLength, GetEncoding(), held);
    if (validity & kHeaderRecord) {
        ++m_lineCounter;
        m_lineType = KooFileCodeValue(info);
        return 1;
    }
    if ((validity & kValidPosition) == 1)
        return 1;
    bool fits = true;
    const QString record = FormatRecord(name, x, y, z, validity, info, IsKsd(), &fits);
    if (!fits) {
        m_refused = true;
        GetFeedback().Ask(KooFileModule(), 0, kKooFilePicture, 0, kKooFileTooWideText,
                          QString::fromUtf16(name, kNameLength).trimmed());
        return 0;
    }
    return KxFile::Write(record, 0);
}
