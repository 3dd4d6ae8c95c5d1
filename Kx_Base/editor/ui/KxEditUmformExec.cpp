/*
 * Reformats lines in two passes: the new texts are first built in memory and only then put into
 * the document. ExecuteLineUmform settles which recipe and range apply, and Reformat collects the
 * line numbers and drives the passes. LayOutRuns fixes the size and bounds of each run of
 * neighbouring lines, ReformatLines fills that buffer in the same order, and ReplaceRuns writes
 * each run back. The passes share the Runs structure, so they must agree on where a run ends. Each
 * pass takes half of the progress span.
 */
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
    // Without a progress feedback the work cannot be stopped.
    if (!progress) return true;
    // With 3 of 8 done, start 50 and span 50, percent is 37 and 68.5 is reported. The callers
    // start last at -1, so that even 0 percent is reported once.
    const int percent = int(done * 100 / std::max<std::int64_t>(total, 1));
    if (percent == last) return true;
    last = percent;
    return progress->Progress(start + percent * span / 100.0);
}

/// The length of the line's line end.
std::int64_t LineEndLength(KxEditBase& base, std::int64_t line)
{
    // The length with the line end minus the length without it: 2 for a two-character line end, 0
    // for a last line that has none.
    return base.LineLength(line, 1) - base.LineLength(line, 0);
}

/// Copies the line's line end to `to`; the place behind it.
char16_t* CopyLineEnd(KxEditBase& base, std::int64_t line, char16_t* to)
{
    const std::int64_t n = LineEndLength(base, line);
    base.GetText(base.LineStart(line) + base.LineLength(line, 0), to, n);
    return to + n;
}
} // namespace KxEditUmformExecParts

/// Run r ends at ends[r] in text; lastLines[r] is the place of its last line in the list of lines.
struct KxEditUmformExec::Runs
{
    std::unique_ptr<char16_t[]> text;
    std::vector<int64> ends;
    std::vector<size_t> lastLines;
};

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
    // Without an event the recipe is used as handed in; PrepareTerms is called only for one looked
    // up by name.
    if (!event) return recipe ? Reformat(flags, *recipe, progress, start, span, interactive) : 0;
    // Declared at this level because the recipe found points into these definitions, which must
    // outlive the call of Reformat.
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
    // The empty line behind the last line end is left out; otherwise it would be filled up to the
    // full width and the text would gain a line.
    if (last >= base.LinesInDoc() && base.LineLength(last, 0) == 0) {
        --last;
        --count;
    }
    if (count <= 0 || last < first) return interactive ? 1 : 0;
    // The recipe is checked before anything is built or changed, and a width of 0 or less ends the
    // work.
    const int64 width = recipe.CheckTargetColumns(1, 0, interactive ? 1 : 0, m_feedback);
    if (width <= 0) return 0;
    const bool markedOnly = (flags & 16u) != 0;
    std::vector<int64> lines;
    // For marked lines first and last only bound the range, so unmarked lines between them are
    // skipped here.
    for (int64 line = first; line <= last; ++line)
        if (!markedOnly || base.Marks().GetLineMark(line)) lines.push_back(line);
    if (lines.empty()) return interactive ? 1 : 0;

    Runs runs = LayOutRuns(base, lines, width);
    if (!ReformatLines(recipe, lines, width, first, runs, progress, start, span / 2.0)) return 0;
    // Built before Clear and the replacements. Locals are destroyed in reverse order, so the undo
    // group ends before this object does.
    KxEditRememberedState state(m_core);
    m_core.Clear();
    KxEditUndoGroup group(base, int64(lines.size()));
    if (!group.IsOpen()) return 0;
    if (!ReplaceRuns(lines, runs, progress, start + span / 2.0, span / 2.0)) return 0;
    m_core.update();
    return 1;
}

KxEditUmformExec::Runs KxEditUmformExec::LayOutRuns(KxEditBase& base, const std::vector<int64>& lines, int64 width)
{
    Runs runs;
    int64 size = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        size += width;
        if (i + 1 < lines.size() && lines[i + 1] == lines[i] + 1) {
            size += KxEditUmformExecParts::LineEndLength(base, lines[i]);
            continue;
        }
        runs.ends.push_back(size);
        runs.lastLines.push_back(i);
    }
    // The buffer is not initialised; ReformatLines has to fill every position of it.
    runs.text = std::make_unique_for_overwrite<char16_t[]>(size_t(size));
    return runs;
}

bool KxEditUmformExec::ReformatLines(CUmformung& recipe, const std::vector<int64>& lines, int64 width, int64 first,
                                     Runs& runs, KxFeedback* progress, double start, double span)
{
    KxEditBase& base = *m_core.m_pBase;
    const int64 markedTotal = base.Marks().GetLineMarkCount(0, base.LinesInDoc(), base.LinesInDoc());
    int64 marked = first > 0 ? base.Marks().GetLineMarkCount(0, first - 1, base.LinesInDoc()) : 0;
    const int64 selectionLine = m_core.m_SelType ? std::min(m_core.m_SelLine1, m_core.m_SelLine2) : -1;
    std::vector<char16_t> input;
    const int64 total = int64(lines.size());
    int percent = -1;
    char16_t* output = runs.text.get();
    for (int64 i = 0; i < total; ++i) {
        const int64 line = lines[size_t(i)];
        // The buffer only grows, so a short line after a long one needs no new memory.
        input.resize(std::max(input.size(), size_t(base.LineLength(line, 1)) + 1));
        const int64 length = base.TextOfLine(line, input.data(), int64(input.size()), 0, -1, 0, 0);
        CTeilUmformung::Context context;
        context.values[0] = length;
        context.values[1] = base.Marks().GetLineMark(line) ? ++marked : 0;
        context.values[2] = selectionLine >= 0 ? line - selectionLine + 1 : 0;
        context.values[3] = markedTotal;
        recipe.ReformatLine(&base, line, QString::fromUtf16(input.data(), qsizetype(length)), context, output, width);
        output += width;
        // Must be the same condition as in LayOutRuns, or the output would drift away from the
        // stored run ends.
        if (i + 1 < total && lines[size_t(i + 1)] == line + 1)
            output = KxEditUmformExecParts::CopyLineEnd(base, line, output);
        if (!KxEditUmformExecParts::Step(progress, start, span, i + 1, total, percent)) return false;
    }
    return true;
}

bool KxEditUmformExec::ReplaceRuns(const std::vector<int64>& lines, const Runs& runs, KxFeedback* progress,
                                   double start, double span)
{
    KxEditBase& base = *m_core.m_pBase;
    const int64 total = int64(lines.size());
    int percent = -1;
    int64 from = 0;
    size_t i = 0;
    for (size_t r = 0; r < runs.ends.size(); ++r) {
        const int64 last = lines[runs.lastLines[r]];
        // The new text carries the line ends inside the run, so later line numbers stay valid and
        // the runs can be replaced from top to bottom. The range stops before the last line's own
        // line end.
        m_core.ReplaceRange(lines[i], 0, last, base.LineLength(last, 0), runs.text.get() + from, runs.ends[r] - from, 1,
                            nullptr);
        from = runs.ends[r];
        i = runs.lastLines[r] + 1;
        // A stop is noticed only between runs, never inside one.
        if (!KxEditUmformExecParts::Step(progress, start, span, int64(i), total, percent)) return false;
    }
    return true;
}
