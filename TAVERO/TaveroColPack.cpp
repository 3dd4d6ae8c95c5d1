#include "TaveroColPack.h"

#include "KxColPackEvent.h"
#include "TaveroCaseTools.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditView.h"
#include "utilities/KxFeedback.h"

#include <QRegularExpression>
#include <algorithm>

namespace TaveroColPackParts
{
bool IsBlank(char16_t c)
{
    return c == u' ';
}

} // namespace TaveroColPackParts
using namespace TaveroColPackParts;

std::vector<TaveroColPack::Pair> TaveroColPack::ParseColumnList(const QString& text)
{
    std::vector<Pair> pairs;
    for (const QString& entry : text.split(QRegularExpression(QStringLiteral("[,;]")))) {
        if (entry.trimmed().isEmpty()) break;
        const std::int64_t from = entry.section(QLatin1Char('-'), 0, 0).trimmed().toLongLong();
        std::int64_t to = entry.section(QLatin1Char('-'), 1, 1).trimmed().toLongLong();
        if (to == 0) to = from;
        if (from >= 1 && to >= from) pairs.emplace_back(from, to);
    }
    return pairs;
}

std::u16string TaveroColPack::PackLine(const std::u16string& line, const std::vector<Pair>& pairs, int trim,
                                       const QString& separator)
{
    std::u16string out;
    for (size_t i = 0; i < pairs.size(); ++i) {
        std::u16string column(size_t(pairs[i].second - pairs[i].first + 1), u' ');
        for (std::int64_t c = pairs[i].first; c <= pairs[i].second && size_t(c) <= line.size(); ++c)
            column[size_t(c - pairs[i].first)] = line[size_t(c - 1)];
        if (trim) {
            const auto first = std::find_if_not(column.begin(), column.end(), IsBlank);
            const auto last = std::find_if_not(column.rbegin(), column.rend(), IsBlank).base();
            column = first < last ? std::u16string(first, last) : std::u16string();
        }
        out += column;
        if (i + 1 < pairs.size()) out += separator.toStdU16String();
    }
    return out;
}

int TaveroColPack::ExecuteColPackEvent(KxEditView& view, const KxColPackEvent& event, KxFeedback* progress)
{
    KxEditBase* base = view.GetBase();
    if (!base) return 0;
    if (base->GetReadOnly()) {
        view.WarningBeep();
        return 0;
    }
    const unsigned scope = TaveroCaseTools::ScopeOf(event.GetRange());
    std::int64_t first = 0, last = 0;
    const std::int64_t count = view.GetExecuteCount(scope, &first, &last, 1);
    if (count < 1 || !view.CheckSelection(scope)) return 1;
    const bool markedOnly = scope == 16;
    const std::vector<Pair> pairs = ParseColumnList(event.GetColumns());
    std::int64_t longest = 0;
    for (std::int64_t line = first; line <= last; ++line)
        if (TaveroCaseTools::InScope(*base, line, markedOnly)) longest = std::max(longest, base->LineLength(line, 0));
    for (const Pair& pair : pairs)
        longest = std::max(longest, pair.second);
    if (longest < 1) return 1;
    if (!base->StartUndoGroup(count)) return 0;
    std::int64_t state[5];
    view.RememberState(state, 1);
    int result = 1;
    std::int64_t done = 0;
    for (std::int64_t line = first; line <= last; ++line) {
        if (!TaveroCaseTools::InScope(*base, line, markedOnly)) continue;
        const std::u16string packed =
            PackLine(TaveroCaseTools::LineText(*base, line), pairs, event.GetTrim(), event.GetSeparator());
        base->SelReplace(line, 0, line, base->LineLength(line, 0), packed.data(), std::int64_t(packed.size()), 1);
        ++done;
        if (progress && !progress->Progress(double(done) * 100.0 / double(count))) {
            result = 0;
            break;
        }
    }
    base->CloseUndoGroup();
    view.RestoreState(state);
    return result;
}
