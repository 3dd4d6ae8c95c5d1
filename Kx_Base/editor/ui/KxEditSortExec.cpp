#include "editor/ui/KxEditSortExec.h"

#include "editor/KxEditBase.h"
#include "editor/KxSortEvent.h"
#include "editor/ui/KxEditCore.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxLargeMemory.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <string_view>
#include <utility>

namespace KxEditSortExecParts
{
constexpr std::int64_t kKeyColumns = 256;
constexpr unsigned kSortHelp = 2300;
constexpr unsigned kSortedPicture = 1070;

/// The field orders of the date forms 0 to 4 and of the time forms 0 to 2.
QString DateOrder(int form)
{
    switch (form) {
    case 0:
        return QStringLiteral("dmy");
    case 1:
        return QStringLiteral("mdy");
    case 2:
        return QStringLiteral("ymd");
    default:
        return QStringLiteral("my");
    }
}

QString TimeOrder(int form)
{
    switch (form) {
    case 0:
        return QStringLiteral("H");
    case 1:
        return QStringLiteral("HM");
    default:
        return QStringLiteral("HMS");
    }
}

/// The order of two keys as if both were filled up with blanks to the same width (keys are kept without their
/// trailing blanks, so that a window of 256 columns costs no more than the text itself).
bool BlankFilledLess(std::u16string_view a, std::u16string_view b)
{
    const size_t common = std::min(a.size(), b.size());
    const auto [ia, ib] = std::mismatch(a.begin(), a.begin() + std::ptrdiff_t(common), b.begin());
    if (ia != a.begin() + std::ptrdiff_t(common)) return *ia < *ib;
    if (a.size() == b.size()) return false;
    const bool aLonger = a.size() > b.size();
    const std::u16string_view rest = aLonger ? a.substr(common) : b.substr(common);
    const auto other = std::find_if(rest.begin(), rest.end(), [](char16_t c) { return c != u' '; });
    if (other == rest.end()) return false;
    return aLonger ? *other < u' ' : u' ' < *other;
}

/// The key without its trailing blanks.
std::u16string_view WithoutTrailingBlanks(const char16_t* text, std::int64_t n)
{
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return std::u16string_view(text, size_t(n));
}

/// The key-taking progress, reported when it moves by a whole step of twenty; the line count at which the next
/// step is reached is worked out once per step, not once per line.
class KeyProgress
{
public:
    KeyProgress(KxFeedback* progress, double start, double span, std::int64_t total)
        : m_progress(progress), m_start(start), m_span(span), m_total(std::max<std::int64_t>(total, 1))
    {
    }
    /// false when the user stopped.
    bool Done(std::int64_t done)
    {
        if (!m_progress || done < m_next) return true;
        const std::int64_t step = done * 20 / m_total;
        m_next = ((step + 1) * m_total + 19) / 20;
        return m_progress->Progress(m_start + double(step) * m_span / 100.0);
    }

private:
    KxFeedback* m_progress;
    double m_start;
    double m_span;
    std::int64_t m_total;
    std::int64_t m_next = 1;
};

/// A number key beside the line it was taken from, the key as an unsigned number in the order of the doubles.
struct RadixItem
{
    std::uint64_t key;
    std::int64_t index;
};

/// The key's bits turned so that unsigned order is the order of the numbers (-0 as 0, so that both are equal).
std::uint64_t OrderedBits(double key)
{
    const auto bits = std::bit_cast<std::uint64_t>(key + 0.0);
    return bits >> 63 ? ~bits : bits | (std::uint64_t(1) << 63);
}

/// The stable ascending order of keys without NaN: a radix sort of the keys' distances from the least key, the
/// lowest digit first, which keeps equal keys in their order as a stable merge sort does. The digits are as few as
/// the distances need, of at most 12 bits (coordinates of one area differ in fewer high bits than numbers at large);
/// a digit all keys share moves nothing.
std::vector<std::int64_t> RadixOrder(const std::vector<double>& keys)
{
    constexpr unsigned kMostBits = 12;
    const size_t n = keys.size();
    // Both arrays are written through once per pass in no order of place: on large pages where the system has them.
    std::vector<RadixItem> items = KxLargeMemory::Filled(n, RadixItem{});
    std::vector<RadixItem> spare = KxLargeMemory::Filled(n, RadixItem{});
    std::uint64_t least = ~std::uint64_t(0);
    std::uint64_t most = 0;
    for (size_t i = 0; i < n; ++i) {
        items[i] = {OrderedBits(keys[i]), std::int64_t(i)};
        least = std::min(least, items[i].key);
        most = std::max(most, items[i].key);
    }
    const unsigned bits = n == 0 ? 0 : unsigned(std::bit_width(most - least));
    const unsigned digits = (bits + kMostBits - 1) / kMostBits;
    const unsigned digitBits = digits == 0 ? 0 : (bits + digits - 1) / digits;
    const std::uint64_t mask = (std::uint64_t(1) << digitBits) - 1;
    std::vector<std::vector<size_t>> counts(digits, std::vector<size_t>(size_t(mask) + 1, 0));
    for (RadixItem& item : items) {
        item.key -= least;
        for (unsigned d = 0; d < digits; ++d)
            ++counts[d][(item.key >> (digitBits * d)) & mask];
    }
    for (unsigned d = 0; d < digits; ++d) {
        std::vector<size_t>& count = counts[d];
        if (std::find(count.begin(), count.end(), n) != count.end()) continue;
        size_t at = 0;
        for (size_t& c : count)
            at += std::exchange(c, at);
        for (const RadixItem& item : items)
            spare[count[(item.key >> (digitBits * d)) & mask]++] = item;
        items.swap(spare);
    }
    std::vector<std::int64_t> order(n);
    for (size_t j = 0; j < n; ++j)
        order[j] = items[j].index;
    return order;
}

/// The stable ascending order by comparison, for keys among which a NaN stands.
std::vector<std::int64_t> MergeOrder(const std::vector<double>& keys)
{
    std::vector<std::pair<double, std::int64_t>> keyed(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        keyed[i] = {keys[i], std::int64_t(i)};
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::int64_t> order(keys.size());
    for (size_t j = 0; j < keyed.size(); ++j)
        order[j] = keyed[j].second;
    return order;
}
} // namespace KxEditSortExecParts

KxEditSortExec::KxEditSortExec(KxEditCore& core, KxFeedback& feedback) : m_core(core), m_feedback(feedback) {}

int KxEditSortExec::ExecuteLineSort(const KxSortEvent& event, KxFeedback* progress, double start, double span,
                                    int interactive)
{
    KxEditBase* base = m_core.m_pBase;
    if (!base) return 0;
    if (base->GetReadOnly()) {
        if (interactive) m_core.WarningBeep();
        return 0;
    }
    std::array<int, 6> params = event.GetParams();
    unsigned flags = m_core.GetSelFlags();
    if (params[5] && !(flags & 16u)) params[5] = 0;
    if (!params[5]) flags &= ~16u;
    if (params[4]) flags = params[5] ? 16u : 0u;

    // The last line moves like the others only with a line end; the one added here goes again at the end.
    bool appended = false;
    if (base->TestLastLine(2) == 1) {
        base->StartUndoGroup(3);
        appended = base->AppendEOL() == 1;
        if (!appended) base->CloseUndoGroup();
    }
    Range range;
    range.flags = flags;
    range.count = m_core.GetLineRange(flags, &range.first, &range.last, interactive);
    if (range.last >= base->LinesInDoc()) {
        --range.last;
        --range.count;
    }
    const int result = Sort(params, range, progress, start, span, interactive);
    if (appended) {
        base->RemoveLastEOL();
        base->CloseUndoGroup();
        m_core.update();
    }
    return result;
}

int KxEditSortExec::Sort(const std::array<int, 6>& params, Range range, KxFeedback* progress, double start, double span,
                         int interactive)
{
    KxEditBase& base = *m_core.m_pBase;
    if (range.count < 2) return 0;
    std::vector<int64> lines;
    lines.reserve(size_t(range.last - range.first + 1));
    for (int64 line = range.first; line <= range.last; ++line) {
        if (!(range.flags & 16u) || base.Marks().GetLineMark(line)) lines.push_back(line);
    }
    if (lines.size() < 2) return 0;
    range.first = lines.front();
    range.last = lines.back();
    const int64 rangeCount = range.last - range.first + 1;
    int64 state[5] = {};
    m_core.RememberState(state, 1);

    bool stopped = false;
    std::vector<int64> order = BuildOrder(params, lines, range.flags, progress, start, span, &stopped);
    if (stopped || (progress && !progress->Progress(start + 0.25 * span))) {
        m_core.RestoreState(state);
        return 0;
    }
    bool identity = true;
    for (size_t j = 0; j < order.size() && identity; ++j)
        identity = order[j] == int64(j);
    if (identity) {
        if (interactive && !m_core.m_bReplaying)
            m_feedback.Ask(QStringLiteral("EditCore"), KxEditSortExecParts::kSortHelp,
                           KxEditSortExecParts::kSortedPicture, 0u, QStringLiteral("Die Zeilen sind bereits sortiert"));
        m_core.RestoreState(state);
        return 1;
    }
    if (int64(lines.size()) < rangeCount) order = WidenToRange(order, lines, range.first, rangeCount);
    m_core.Clear();
    const int result = base.SortLines(range.first, order, rangeCount, 1, 1, progress, start, span);
    m_core.RestoreState(state);
    m_core.update();
    m_core.UpdateViews(range.first);
    return result;
}

std::vector<KxEditSortExec::int64> KxEditSortExec::BuildOrder(const std::array<int, 6>& params,
                                                              const std::vector<int64>& lines, unsigned flags,
                                                              KxFeedback* progress, double start, double span,
                                                              bool* stopped)
{
    const int64 n = int64(lines.size());
    const int kind = params[0];
    if (kind == -1) {
        std::vector<int64> reversed(static_cast<size_t>(n));
        for (int64 j = 0; j < n; ++j)
            reversed[size_t(j)] = n - 1 - j;
        return reversed;
    }
    KxEditBase& base = *m_core.m_pBase;
    int64 column = 0;
    int64 width = KxEditSortExecParts::kKeyColumns;
    if (flags & 2u) {
        int64 l1 = 0, c1 = 0, l2 = 0, c2 = 0;
        m_core.GetSel(&l1, &c1, &l2, &c2);
        column = std::min(c1, c2);
        width = std::max<int64>(std::abs(c2 - c1), 1);
    }
    std::vector<char16_t> key(static_cast<size_t>(width));
    std::u16string texts;
    std::vector<int64> offsets{0};
    std::vector<double> numbers;
    if (kind <= 1) {
        texts.reserve(size_t(std::min<int64>(base.CharsInDoc(), n * width)));
        offsets.reserve(size_t(n + 1));
    } else {
        numbers.reserve(size_t(n));
    }
    KxEditSortExecParts::KeyProgress keyProgress(progress, start, span, n);
    const bool trace = kxw::IsTraceOn();
    for (int64 i = 0; i < n; ++i) {
        base.TextOfLine(lines[size_t(i)], key.data(), width, column, -1, kind == 0 ? 1 : 0, 0);
        if (kind == 0) {
            const std::u16string_view text = KxEditSortExecParts::WithoutTrailingBlanks(key.data(), width);
            const QString lexical = KxEditBase::PrepareLexSort(text.data(), int64(text.size())).toUpper();
            texts.append(reinterpret_cast<const char16_t*>(lexical.utf16()), size_t(lexical.size()));
        } else if (kind == 1) {
            texts.append(KxEditSortExecParts::WithoutTrailingBlanks(key.data(), width));
        } else {
            // Numbers are read from the key where it stands; the other kinds take it as a string.
            const double number = kind == 2 ? ::GetDouble(key.data(), 0, width, 1)
                                            : NumberKey(QString::fromUtf16(key.data(), qsizetype(width)), kind,
                                                        params[1], params[2]);
            if (trace) kxw::Trace(QStringLiteral("EditCore.ExecuteLineSort: i=%Id pNum=%f"), i, number);
            numbers.push_back(number);
        }
        if (kind <= 1) offsets.push_back(int64(texts.size()));
        if (!keyProgress.Done(i + 1)) {
            *stopped = true;
            return {};
        }
    }
    return kind <= 1 ? OrderTexts(texts, offsets, params[3]) : OrderNumbers(numbers, params[3]);
}

std::vector<KxEditSortExec::int64> KxEditSortExec::OrderTexts(const std::u16string& keys,
                                                              const std::vector<int64>& offsets, int ascending)
{
    const size_t n = offsets.empty() ? 0 : offsets.size() - 1;
    std::vector<int64> order(n);
    std::iota(order.begin(), order.end(), int64(0));
    const std::u16string_view all(keys);
    const auto key = [&](int64 i) {
        return all.substr(size_t(offsets[size_t(i)]), size_t(offsets[size_t(i) + 1] - offsets[size_t(i)]));
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](int64 a, int64 b) { return KxEditSortExecParts::BlankFilledLess(key(a), key(b)); });
    if (!ascending) std::reverse(order.begin(), order.end());
    return order;
}

std::vector<KxEditSortExec::int64> KxEditSortExec::OrderNumbers(const std::vector<double>& keys, int ascending)
{
    const bool nan = std::any_of(keys.begin(), keys.end(), [](double key) { return std::isnan(key); });
    std::vector<int64> order = nan ? KxEditSortExecParts::MergeOrder(keys) : KxEditSortExecParts::RadixOrder(keys);
    if (!ascending) std::reverse(order.begin(), order.end());
    return order;
}

double KxEditSortExec::NumberKey(const QString& key, int kind, int dateForm, int timeForm)
{
    switch (kind) {
    case 2:
        return ::GetDouble(key, 0, 0, 1);
    case 3:
    case 4: {
        // A key without any digit names no date or time (the reader would take it as midnight).
        if (std::none_of(key.cbegin(), key.cend(), [](QChar c) { return c.isDigit(); })) return -1.0;
        KxTime time;
        time.SetTime(2000, 1, 1, 0, 0, 0);
        const QString order =
            kind == 3 ? KxEditSortExecParts::DateOrder(dateForm) : KxEditSortExecParts::TimeOrder(timeForm);
        if (!time.SetTime(key, order)) return -1.0;
        return time.GetTime(0);
    }
    default:
        return double(std::count_if(key.cbegin(), key.cend(), [](QChar c) { return c.unicode() > 32; }));
    }
}

std::vector<KxEditSortExec::int64> KxEditSortExec::WidenToRange(const std::vector<int64>& order,
                                                                const std::vector<int64>& lines, int64 first,
                                                                int64 rangeCount)
{
    std::vector<int64> wide(static_cast<size_t>(rangeCount));
    std::iota(wide.begin(), wide.end(), int64(0));
    for (size_t j = 0; j < order.size(); ++j)
        wide[size_t(lines[j] - first)] = lines[size_t(order[j])] - first;
    return wide;
}
