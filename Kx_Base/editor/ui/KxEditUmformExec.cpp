#include "editor/ui/KxEditUmformExec.h"

#include "editor/CUmformung.h"
#include "editor/KxEditBase.h"
#include "editor/KxEditUndoGroup.h"
#include "editor/KxUmfEvent.h"
#include "editor/KxUmformData.h"
#include "editor/ui/KxEditCore.h"
#include "editor/ui/KxEditRememberedState.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace KxEditUmformExecParts
{
constexpr unsigned kMissingPicture = 1105;

/// Reports progress from start to start + span when it moves by a whole percent; false when the user stopped.
bool Step(KxFeedback* progress, double start, double span, std::int64_t done, std::int64_t total, int& last)
{
    if (!progress) return true;
    const int percent = int(done * 100 / std::max<std::int64_t>(total, 1));
    if (percent == last) return true;
    last = percent;
    return progress->Progress(start + percent * span / 100.0);
}
} // namespace KxEditUmformExecParts


KxEditUmformExec::KxEditUmformExec(KxEditCore& core, KxFeedback& feedback, KxUmformData* definitions)
    : m_core(core), m_feedback(feedback), m_definitions(definitions)
{
}

unsigned KxEditUmformExec::RangeFlags(int64 rangeCode)
{
    return rangeCode == 1 ? 3u : rangeCode == 2 ? 16u : 0u;
}

int KxEditUmformExec::ExecuteLineUmform(unsigned flags, CUmformung* recipe, KxFeedback* progress, double start,
                                        double span, int interactive, const KxUmfEvent* event)
{
    KxEditBase* base = m_core.m_pBase;
    if (!base) return 0;
    if (base->GetReadOnly()) {
        m_core.WarningBeep();
        return 0;
    }
    if (!event) return recipe ? Reformat(flags, *recipe, progress, start, span, interactive) : 0;
    std::unique_ptr<KxUmformData> loaded;
    KxUmformData* definitions = m_definitions;
    if (!definitions) {
        loaded = std::make_unique<KxUmformData>(true, base->GetEncoding());
        definitions = loaded.get();
    }
    const QString name = event->GetText(0);
    CUmformung* found = definitions->FindUmformung(name);
    if (!found) {
        m_feedback.Ask(QStringLiteral("EditCore"), 0, KxEditUmformExecParts::kMissingPicture, 1,
                       QStringLiteral("Die Umformung mit Namen %s wurde nicht gefunden. Die Aufgabe kann daher nicht "
                                      "ausgeführt werden."),
                       name);
        return 0;
    }
    found->PrepareTerms();
    return Reformat(RangeFlags(event->GetInt(1)), *found, progress, start, span, interactive);
}

int KxEditUmformExec::Reformat(unsigned flags, CUmformung& recipe, KxFeedback* progress, double start, double span,
                               int interactive)
{
    KxEditBase& base = *m_core.m_pBase;
    int64 first = 0;
    int64 last = 0;
    int64 count = m_core.GetLineRange(flags, &first, &last, interactive);
    if (last >= base.LinesInDoc() && base.LineLength(last, 0) == 0) {
        --last;
        --count;
    }
    if (count <= 0 || last < first) return interactive ? 1 : 0;
    const int64 width = recipe.CheckTargetColumns(1, 0, interactive ? 1 : 0, m_feedback);
    if (width <= 0) return 0;
    const bool markedOnly = (flags & 16u) != 0;
    std::vector<int64> lines;
    for (int64 line = first; line <= last; ++line)
        if (!markedOnly || base.Marks().GetLineMark(line)) lines.push_back(line);
    if (lines.empty()) return interactive ? 1 : 0;

    const int64 markedTotal = base.Marks().GetLineMarkCount(0, base.LinesInDoc(), base.LinesInDoc());
    int64 marked = first > 0 ? base.Marks().GetLineMarkCount(0, first - 1, base.LinesInDoc()) : 0;
    const int64 selectionLine = m_core.m_SelType ? std::min(m_core.m_SelLine1, m_core.m_SelLine2) : -1;
    std::vector<char16_t> input;
    std::vector<char16_t> output(size_t(width) * lines.size());
    const int64 total = int64(lines.size());
    int percent = -1;
    for (int64 i = 0; i < total; ++i) {
        const int64 line = lines[size_t(i)];
        input.resize(std::max(input.size(), size_t(base.LineLength(line, 1)) + 1));
        const int64 length = base.TextOfLine(line, input.data(), int64(input.size()), 0, -1, 0, 0);
        CTeilUmformung::Context context;
        context.values[0] = length;
        context.values[1] = base.Marks().GetLineMark(line) ? ++marked : 0;
        context.values[2] = selectionLine >= 0 ? line - selectionLine + 1 : 0;
        context.values[3] = markedTotal;
        recipe.ReformatLine(&base, line, QString::fromUtf16(input.data(), qsizetype(length)), context,
                            output.data() + size_t(i) * size_t(width), width);
        if (!KxEditUmformExecParts::Step(progress, start, span / 2.0, i + 1, total, percent)) return 0;
    }
    KxEditRememberedState state(m_core);
    m_core.Clear();
    KxEditUndoGroup group(base, total);
    if (!group.IsOpen()) return 0;
    percent = -1;
    // Each run of neighbouring lines is replaced at once, their own line ends kept between the new texts: one
    // replacement per line would move the text behind it a million times.
    std::vector<char16_t> run;
    for (int64 i = 0; i < total;) {
        int64 j = i;
        while (j + 1 < total && lines[size_t(j + 1)] == lines[size_t(j)] + 1)
            ++j;
        run.clear();
        for (int64 k = i; k <= j; ++k) {
            const char16_t* text = output.data() + size_t(k) * size_t(width);
            run.insert(run.end(), text, text + width);
            if (k == j) break;
            const int64 line = lines[size_t(k)];
            const int64 textLength = base.LineLength(line, 0);
            const size_t at = run.size();
            run.resize(at + size_t(base.LineLength(line, 1) - textLength));
            base.GetText(base.LineStart(line) + textLength, run.data() + at, int64(run.size() - at));
        }
        const int64 last = lines[size_t(j)];
        m_core.ReplaceRange(lines[size_t(i)], 0, last, base.LineLength(last, 0), run.data(), int64(run.size()), 1,
                            nullptr);
        i = j + 1;
        if (!KxEditUmformExecParts::Step(progress, start + span / 2.0, span / 2.0, i, total, percent)) return 0;
    }
    m_core.update();
    return 1;
}
