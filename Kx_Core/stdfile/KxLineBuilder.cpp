#include "stdfile/KxLineBuilder.h"

#include "stdfile/KxChainJoin.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "files/KxData.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFileTexts.h"
#include "utilities/KxArrays.h"
#include "utilities/KxLargeMemory.h"
#include "utilities/KxNumbers.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <numeric>
#include <unordered_set>
#include <utility>

namespace
{
constexpr std::int64_t kArcMarker = -1;
constexpr int kMarkSlot = 1;
constexpr int kUsedSlot = 2;
constexpr int kNameSlot = 2;
constexpr int kLinePointSlot = 0;
// The line code of each position of the user's line-code texts.
constexpr int kLineCodeOfPosition[] = {1, 2, 3, 4, 5, 6, 9};

std::uint64_t Magnitude(std::int64_t mark)
{
    const auto bits = static_cast<std::uint64_t>(mark);
    return mark < 0 ? 0 - bits : bits;
}

void DropTrailingMarker(std::vector<std::int64_t>& line)
{
    if (!line.empty() && line.back() == kArcMarker)
        line.pop_back();
}

/// How many lines ahead the release loads a line's array and the points of the line's array.
constexpr std::size_t kReleaseArrayAhead = 16;
constexpr std::size_t kReleasePointsAhead = 8;

/// Loads the memory just before and just after a heap block, where the heap keeps its bookkeeping.
void PrefetchEnds(const void* block, std::size_t bytes)
{
    if (!block)
        return;
    const char* start = static_cast<const char*>(block);
    __builtin_prefetch(start - sizeof(std::size_t));
    __builtin_prefetch(start + bytes + sizeof(std::size_t));
}

} // namespace

struct KxLineBuilder::CodeScan
{
    bool open = false;
    bool allPoints = false;
    bool markUsed = false;
    Line line;
    std::int64_t start = -1;
};

KxLineBuilder::KxLineBuilder(KxPointArray* points, std::vector<KxLineMark>* marks, LineList* lines)
    : m_pPoints(points), m_pMarks(marks), m_pLines(lines)
{
}

// ---- Shared helpers -----------------------------------------------------------------------------------

std::int64_t KxLineBuilder::Count() const
{
    if (!m_pPoints || !m_pMarks || !m_pLines)
        return 0;
    const std::int64_t count = m_pPoints->GetCount();
    return static_cast<std::int64_t>(m_pMarks->size()) == count ? count : 0;
}

std::int64_t KxLineBuilder::Mark(std::int64_t index) const
{
    return MarkOf(index).mark;
}

KxLineMark& KxLineBuilder::MarkOf(std::int64_t index) const
{
    return (*m_pMarks)[static_cast<size_t>(index)];
}

// Each point's code as a class number; codes equal as data-set keys (without case) share a class.
void KxLineBuilder::LoadCodes()
{
    const std::int64_t count = Count();
    if (static_cast<std::int64_t>(m_codes.size()) == count)
        return;
    QHash<QString, int> rawIds;
    std::vector<QString> distinct;
    std::vector<int> raw(static_cast<size_t>(count));
    for (std::int64_t i = 0; i < count; ++i)
    {
        tag_OBJINFO info;
        m_pPoints->GetInfo(i, &info);
        const QString code = KxObjectTypes::CodeFromObjInfo(info);
        auto found = rawIds.find(code);
        if (found == rawIds.end())
        {
            found = rawIds.insert(code, static_cast<int>(distinct.size()));
            distinct.push_back(code);
        }
        raw[static_cast<size_t>(i)] = found.value();
    }
    std::vector<int> order(distinct.size());
    std::iota(order.begin(), order.end(), 0);
    const auto compare = [&distinct](int a, int b) { return KxData::CompareKeys(distinct[a], distinct[b], 1); };
    std::stable_sort(order.begin(), order.end(), [&compare](int a, int b) { return compare(a, b) < 0; });
    std::vector<int> classOf(distinct.size());
    int current = 0;
    for (size_t k = 0; k < order.size(); ++k)
    {
        if (k > 0 && compare(order[k - 1], order[k]) != 0)
            ++current;
        classOf[static_cast<size_t>(order[k])] = current;
    }
    m_codes.resize(raw.size());
    for (size_t i = 0; i < raw.size(); ++i)
        m_codes[i] = classOf[static_cast<size_t>(raw[i])];
}

bool KxLineBuilder::SameCode(std::int64_t a, std::int64_t b) const
{
    return m_codes[static_cast<size_t>(a)] == m_codes[static_cast<size_t>(b)];
}

void KxLineBuilder::Store(const Line& line)
{
    if (line.size() >= 2)
        Store(Line(line));
}

void KxLineBuilder::Store(Line&& line)
{
    StoreInto(*m_pLines, std::move(line));
}

void KxLineBuilder::StoreInto(LineList& lines, Line&& line)
{
    if (line.size() < 2)
        return;
    auto* stored = new KxIntArray();
    stored->Adopt(std::move(line));
    lines.push_back(stored);
}

void KxLineBuilder::IndicateLinePoints()
{
    const std::vector<std::uint8_t> onLine = LinePoints(*m_pLines, m_pMarks->size());
    for (size_t i = 0; i < onLine.size(); ++i)
        (*m_pMarks)[i].onLine = onLine[i] != 0;
}

// The lines name their points in any order: they are marked in a byte per point, which a large store keeps in
// the caches where its marks are not, and are handed on from there in index order.
std::vector<std::uint8_t> KxLineBuilder::LinePoints(const LineList& lines, size_t count)
{
    std::vector<std::uint8_t> onLine = KxLargeMemory::Filled(count, std::uint8_t{0});
    for (const KxIntArray* line : lines)
        for (const std::int64_t index : *line)
            if (index >= 0)
                onLine[static_cast<size_t>(index)] = 1;
    return onLine;
}

void KxLineBuilder::Warn(const QString& text) const
{
    if (KxReports* reports = KxCoreServices::Get().GetReports(1))
        reports->WriteError(2, QStringLiteral("StdFile"), text);
}

// The lines of a large build lie scattered over more memory than the caches hold, and each deletion reads the
// heap's bookkeeping at both ends of the array and of its points: those are loaded a few lines ahead, the arrays
// a few more ahead, so that the deletions do not wait on memory one by one.
void KxLineBuilder::ReleaseLines(LineList* lines)
{
    if (!lines)
        return;
    const std::size_t count = lines->size();
    for (std::size_t k = 0; k < count; ++k)
    {
        if (k + kReleaseArrayAhead < count)
            PrefetchEnds((*lines)[k + kReleaseArrayAhead], sizeof(KxIntArray));
        if (k + kReleasePointsAhead < count)
            if (const KxIntArray* ahead = (*lines)[k + kReleasePointsAhead])
                PrefetchEnds(ahead->GetData(), static_cast<std::size_t>(ahead->GetSize()) * sizeof(std::int64_t));
        KxIntArray*& line = (*lines)[k];
        delete line;
        line = nullptr;
    }
}

int KxLineBuilder::TransformLinecode(const QString& code, const std::vector<QString>& lineCodes)
{
    int codeStatus = 0;
    const std::int64_t codeValue = GetInt(code, 0, 0, &codeStatus);
    const size_t positions = std::min(lineCodes.size(), std::size(kLineCodeOfPosition));
    for (size_t i = 0; i < positions; ++i)
    {
        const QString& text = lineCodes[i];
        int textStatus = 0;
        const std::int64_t textValue = GetInt(text, 0, 0, &textStatus);
        if (text == code || (codeStatus == 0 && textStatus == 0 && textValue == codeValue))
            return kLineCodeOfPosition[i];
    }
    return 0;
}

// ---- Marks kept in the user slots ------------------------------------------------------------------------

std::vector<KxLineMark> KxLineBuilder::ReadUserSlots(const KxPointArray& points)
{
    std::vector<KxLineMark> marks;
    KxLargeMemory::Reserve(marks, static_cast<size_t>(points.GetCount()));
    marks.resize(static_cast<size_t>(points.GetCount()));
    for (size_t i = 0; i < marks.size(); ++i)
    {
        const auto index = static_cast<std::int64_t>(i);
        KxLineMark& mark = marks[i];
        mark.mark = static_cast<std::int64_t>(points.GetUserData(index, kMarkSlot));
        std::uint64_t nameSlots[4] = {};
        for (int k = 0; k < 4; ++k)
            nameSlots[k] = points.GetUserData(index, kNameSlot + k);
        std::memcpy(mark.connectingName, nameSlots, sizeof(mark.connectingName));
        // The used mark shares its slot with the first characters of the name.
        static_assert(kUsedSlot == kNameSlot);
        mark.used = nameSlots[0] != 0;
    }
    return marks;
}

void KxLineBuilder::WriteUserSlots(KxPointArray& points, const std::vector<KxLineMark>& marks, int method)
{
    if (method < 1 || method > 5 || static_cast<std::int64_t>(marks.size()) != points.GetCount())
        return;
    for (size_t i = 0; i < marks.size(); ++i)
    {
        const auto index = static_cast<std::int64_t>(i);
        const KxLineMark& mark = marks[i];
        points.SetUserData(index, mark.onLine ? 1 : 0, kLinePointSlot);
        // Line numbers leave a used mark that was there before as it was.
        if (method == 2 && mark.used && points.GetUserData(index, kUsedSlot) == 0)
            points.SetUserData(index, 1, kUsedSlot);
        if (method == 3)
            points.SetUserData(index, mark.used ? 1 : 0, kUsedSlot);
        if (method >= 4)
            points.SetUserData(index, static_cast<std::uint64_t>(mark.mark), kMarkSlot);
    }
}

void KxLineBuilder::BuildFromUserSlots(KxPointArray* points, LineList* lines, int method, int equal, int divide)
{
    if (!points || !lines || points->GetCount() == 0)
        return;
    if (method == 1 && !divide)
    {
        ConnectFromUserSlots(*points, *lines);
        return;
    }
    std::vector<KxLineMark> marks = ReadUserSlots(*points);
    KxLineBuilder(points, &marks, lines).Build(method, equal, divide);
    WriteUserSlots(*points, marks, method);
}

// ---- Connecting points ----------------------------------------------------------------------------------

void KxLineBuilder::FromPoints(int divide)
{
    if (Count() == 0)
        return;
    if (divide)
        LoadCodes();
    for (Line& line : JoinChains(ConnectingLines(), divide))
        Store(std::move(line));
    IndicateLinePoints();
}

// Connecting points without divide, straight from the user slots: the marks that the other methods read would
// copy the six slots of every point into a list as large as the store (48 bytes a point), where this method needs
// only the mark and a pointer to the connecting name, and writes back only slot 0.
void KxLineBuilder::ConnectFromUserSlots(KxPointArray& points, LineList& lines)
{
    const std::int64_t count = points.GetCount();
    std::vector<std::int64_t> marked;
    std::vector<const char16_t*> names;
    KxLargeMemory::Reserve(marked, static_cast<size_t>(count));
    KxLargeMemory::Reserve(names, static_cast<size_t>(count));
    for (std::int64_t i = 0; i < count; ++i)
    {
        // A nonzero mark stands in the point's row of slots, which holds the name in the slots after it.
        if (points.GetUserData(i, kMarkSlot) == 0)
            continue;
        std::int64_t bytes = 0;
        AddConnecting(i, points.GetUserBuff(i, kNameSlot, &bytes), marked, names);
    }
    for (Line& line : KxChainJoin::Join(Segments(points, marked, names), count, nullptr))
        StoreInto(lines, std::move(line));
    const std::vector<std::uint8_t> onLine = LinePoints(lines, static_cast<size_t>(count));
    for (std::int64_t i = 0; i < count; ++i)
        points.SetUserData(i, onLine[static_cast<size_t>(i)], kLinePointSlot);
}

// One line (connecting point, point) per marked point whose connecting point is in the store. The
// connecting points are looked up in one batch.
std::vector<KxLineBuilder::Segment> KxLineBuilder::ConnectingLines()
{
    std::vector<std::int64_t> marked;
    std::vector<const char16_t*> names;
    const std::int64_t count = Count();
    KxLargeMemory::Reserve(marked, static_cast<size_t>(count));
    KxLargeMemory::Reserve(names, static_cast<size_t>(count));
    for (std::int64_t i = 0; i < count; ++i)
        if (Mark(i) != 0)
            AddConnecting(i, MarkOf(i).connectingName, marked, names);
    return Segments(*m_pPoints, marked, names);
}

// The point with its connecting name, where the name is not blank.
void KxLineBuilder::AddConnecting(std::int64_t index, const char16_t* connecting, std::vector<std::int64_t>& marked,
                                  std::vector<const char16_t*>& names)
{
    char16_t name[KxPointArray::kNameLength + 1] = {};
    std::copy(connecting, connecting + KxPointArray::kNameLength, name);
    if (IsBlankName(name))
        return;
    marked.push_back(index);
    names.push_back(connecting);
}

std::vector<KxLineBuilder::Segment> KxLineBuilder::Segments(KxPointArray& points,
                                                            const std::vector<std::int64_t>& marked,
                                                            const std::vector<const char16_t*>& names)
{
    std::vector<std::int64_t> partners;
    KxLargeMemory::Reserve(partners, marked.size());
    partners.resize(marked.size());
    points.GetIndices(names.data(), static_cast<std::int64_t>(names.size()), partners.data());
    std::vector<Segment> segments;
    KxLargeMemory::Reserve(segments, marked.size());
    for (size_t k = 0; k < marked.size(); ++k)
        if (partners[k] >= 0 && partners[k] != marked[k])
            segments.emplace_back(partners[k], marked[k]);
    return segments;
}

bool KxLineBuilder::IsBlankName(const char16_t* name)
{
    for (; *name; ++name)
        if (!QChar::isSpace(*name))
            return false;
    return true;
}

// Passes until one joins nothing: each line in list order (when divide is off or its ends have the
// same code) takes the first later line that shares one of its ends (KxChainJoin).
std::vector<KxLineBuilder::Line> KxLineBuilder::JoinChains(const std::vector<Segment>& segments, int divide)
{
    return KxChainJoin::Join(segments, Count(), divide ? &m_codes : nullptr);
}

// ---- Line numbers ---------------------------------------------------------------------------------------

void KxLineBuilder::FromNumber(int equal, int divide)
{
    const std::int64_t count = Count();
    if (count == 0)
        return;
    if (equal || divide)
        LoadCodes();
    WarnNegativeNumbers();
    std::vector<std::pair<std::uint64_t, std::int64_t>> byNumber;
    for (std::int64_t i = 0; i < count; ++i)
        if (const std::int64_t mark = Mark(i); mark != 0)
            byNumber.emplace_back(Magnitude(mark), i);
    std::sort(byNumber.begin(), byNumber.end());
    for (size_t first = 0; first < byNumber.size();)
    {
        std::vector<std::int64_t> pending;
        size_t next = first;
        for (; next < byNumber.size() && byNumber[next].first == byNumber[first].first; ++next)
            if (!MarkOf(byNumber[next].second).used)
                pending.push_back(byNumber[next].second);
        NumberGroup(std::move(pending), equal, divide);
        first = next;
    }
    IndicateLinePoints();
}

// Warning 5630 for a negative number that no earlier point carries.
void KxLineBuilder::WarnNegativeNumbers()
{
    std::unordered_set<std::uint64_t> seen;
    const std::int64_t count = Count();
    for (std::int64_t i = 0; i < count; ++i)
    {
        const std::int64_t mark = Mark(i);
        if (mark == 0)
            continue;
        if (seen.insert(Magnitude(mark)).second && mark < 0)
            Warn(kxstdfile::Text(5748)
                     .arg(mark));
    }
}

// The passes over the unused points of one line number, in index order.
void KxLineBuilder::NumberGroup(std::vector<std::int64_t> pending, int equal, int divide)
{
    while (!pending.empty())
    {
        std::vector<std::int64_t> left;
        Line line;
        std::int64_t reference = -1;
        for (const std::int64_t index : pending)
        {
            if (line.empty())
                reference = index;
            if (!equal || SameCode(index, reference))
            {
                line.push_back(index);
                MarkOf(index).used = true;
                if (divide && line.size() > 1 && !SameCode(line[line.size() - 2], index))
                {
                    Store(line);
                    line = {index};
                }
            }
            else
            {
                left.push_back(index);
            }
            if (Mark(index) < 0)
            {
                Store(line);
                line.clear();
            }
        }
        Store(line);
        pending.swap(left);
    }
}

// ---- Line codes -----------------------------------------------------------------------------------------

void KxLineBuilder::FromCode(int equal, int divide)
{
    const std::int64_t count = Count();
    if (count == 0)
        return;
    for (KxLineMark& mark : *m_pMarks)
        mark.used = false;
    if (equal || divide)
        LoadCodes();
    if (!equal)
    {
        std::vector<std::int64_t> all(static_cast<size_t>(count));
        std::iota(all.begin(), all.end(), 0);
        ScanCodes(all, divide, false);
        IndicateLinePoints();
        return;
    }
    // One scan per code group, in the order of each group's first marked point.
    const int classes = m_codes.empty() ? 0 : *std::max_element(m_codes.begin(), m_codes.end()) + 1;
    std::vector<std::vector<std::int64_t>> groups(static_cast<size_t>(classes));
    for (std::int64_t i = 0; i < count; ++i)
        groups[static_cast<size_t>(m_codes[static_cast<size_t>(i)])].push_back(i);
    std::vector<char> scanned(static_cast<size_t>(classes), 0);
    for (std::int64_t i = 0; i < count; ++i)
    {
        const auto group = static_cast<size_t>(m_codes[static_cast<size_t>(i)]);
        if (Mark(i) == 0 || scanned[group])
            continue;
        scanned[group] = 1;
        ScanCodes(groups[group], divide, true);
    }
    IndicateLinePoints();
}

void KxLineBuilder::ScanCodes(const std::vector<std::int64_t>& visit, int divide, bool markUsed)
{
    CodeScan scan;
    scan.markUsed = markUsed;
    for (const std::int64_t index : visit)
    {
        const std::int64_t code = Mark(index);
        if (code == 3 || code == 6 || code == 9)
            CodeEnd(scan, index, code);
        else if (code == 1 || code == 5)
            CodeStart(scan, index, code);
        else if (code == 2 || code == 4 || scan.allPoints)
            CodeContinue(scan, index, code, divide);
    }
    if (!scan.open)
        return;
    DropTrailingMarker(scan.line);
    Store(scan.line);
}

void KxLineBuilder::CodeEnd(CodeScan& scan, std::int64_t index, std::int64_t code)
{
    if (scan.markUsed)
        MarkOf(index).used = true;
    scan.allPoints = false;
    if (!scan.open)
        return;
    scan.line.push_back(index);
    if (code == 9)
        scan.line.push_back(scan.start);
    Store(scan.line);
    scan.line.clear();
    scan.open = false;
}

void KxLineBuilder::CodeStart(CodeScan& scan, std::int64_t index, std::int64_t code)
{
    if (scan.markUsed)
        MarkOf(index).used = true;
    if (scan.open)
    {
        DropTrailingMarker(scan.line);
        Store(scan.line);
        if (!scan.line.empty())
            Warn(kxstdfile::Text(5749)
                     .arg(m_pPoints->GetName(scan.line.back()).trimmed()));
    }
    scan.line = {index};
    scan.start = index;
    scan.open = true;
    if (code == 5)
        scan.allPoints = true;
}

void KxLineBuilder::CodeContinue(CodeScan& scan, std::int64_t index, std::int64_t code, int divide)
{
    if (!scan.open)
        return;
    Line& line = scan.line;
    if (code == 4 && line.back() != kArcMarker)
        line.push_back(kArcMarker);
    line.push_back(index);
    if (scan.markUsed)
        MarkOf(index).used = true;
    if (divide && line.size() > 1)
    {
        const bool markerBefore = line[line.size() - 2] == kArcMarker;
        const std::int64_t previous = line[line.size() - (markerBefore ? 3 : 2)];
        if (!SameCode(previous, index))
        {
            if (markerBefore)
                line.erase(line.end() - 2);
            Store(line);
            line = {index};
        }
    }
    if (code == 4 && line.size() > 1)
        line.push_back(kArcMarker);
}

// ---- Signed point codes -----------------------------------------------------------------------------------

void KxLineBuilder::FromPtCode(int equal, int divide, int forward)
{
    const std::int64_t count = Count();
    if (count == 0)
        return;
    if (equal || divide)
        LoadCodes();
    std::vector<std::int64_t> marks(static_cast<size_t>(count));
    for (std::int64_t i = 0; i < count; ++i)
        marks[static_cast<size_t>(i)] = Mark(i);
    m_positives.clear();
    for (std::int64_t i = 0; i < count; ++i)
        if (!forward && marks[static_cast<size_t>(i)] > 0)
            Positives(i, equal).insert(i);
    while (PtCodePass(marks, equal, divide, forward))
    {
    }
    for (std::int64_t i = 0; i < count; ++i)
        MarkOf(i).mark = marks[static_cast<size_t>(i)];
    IndicateLinePoints();
}

// The points with a positive mark, of the point's code with equal, else all of them.
std::set<std::int64_t>& KxLineBuilder::Positives(std::int64_t index, int equal)
{
    return m_positives[equal ? m_codes[static_cast<size_t>(index)] : -1];
}

// One pass over the points in index order; true when it took a point.
bool KxLineBuilder::PtCodePass(std::vector<std::int64_t>& marks, int equal, int divide, int forward)
{
    bool took = false;
    bool open = false;
    Line line;
    std::int64_t reference = -1;
    const auto count = static_cast<std::int64_t>(marks.size());
    const auto take = [&](std::int64_t index) {
        line.push_back(index);
        marks[static_cast<size_t>(index)] = 0;
        took = true;
    };
    const auto close = [&]() {
        Store(line);
        line.clear();
        open = false;
    };
    for (std::int64_t i = 0; i < count; ++i)
    {
        // The previous code is that of the point visited just before: i - 1, or i itself on a revisit.
        for (bool revisit = false, again = true; again; revisit = true)
        {
            again = false;
            const std::int64_t mark = marks[static_cast<size_t>(i)];
            const bool divides = !equal && divide && !revisit && i > 0 && !SameCode(i, i - 1);
            if (mark > 0)
            {
                if (forward && open && (!equal || SameCode(i, reference)))
                {
                    take(i);
                    close();
                }
                else if (!forward && open)
                {
                    close();
                }
                continue;
            }
            if (mark == 0)
                continue;
            if (!open && forward)
            {
                open = true;
                reference = i;
            }
            if (!open)
            {
                std::set<std::int64_t>& positives = Positives(i, equal);
                const auto after = positives.lower_bound(i);
                if (after == positives.begin())
                    continue;
                const std::int64_t startPoint = *std::prev(after);
                positives.erase(std::prev(after));
                take(startPoint);
                open = true;
                reference = i;
            }
            if (equal && !SameCode(i, reference))
                continue;
            take(i);
            if (!divides)
                continue;
            close();
            marks[static_cast<size_t>(i)] = forward ? -1 : 1;
            if (!forward)
                Positives(i, equal).insert(i);
            again = true;
        }
    }
    if (open)
        Store(line);
    return took;
}

void KxLineBuilder::Build(int method, int equal, int divide)
{
    switch (method) {
    case 1:
        FromPoints(divide);
        break;
    case 2:
        FromNumber(equal, divide);
        break;
    case 3:
        FromCode(equal, divide);
        break;
    case 4:
    case 5:
        FromPtCode(equal, divide, method == 4 ? 1 : 0);
        break;
    default:
        break;
    }
}
