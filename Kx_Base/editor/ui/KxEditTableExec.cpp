/*
 * Turns a replace table into two joined strings with end offsets and runs find and replace
 * requests with them on one editor window. Prepare converts, filters and orders the pairs, then
 * ExecuteTableRep routes each request by its mode. Find stores the place it hits in the window's
 * m_Found fields, and both ways of replacing start from these fields, so a successful find has to
 * come before them. Single finds go through KxEditFindExec, while replace all hands the whole
 * table to the text buffer in one call.
 */
#include "editor/ui/KxEditTableExec.h"

#include "editor/KxEditBase.h"
#include "editor/KxReplaceTable.h"
#include "editor/ui/KxEditCore.h"
#include "editor/ui/KxEditFindExec.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStrings.h"

#include <functional>
#include <optional>

namespace KxEditTableExecParts
{
const QString kModule = QStringLiteral("RepTDlg");
const QString kEditModule = QStringLiteral("EditCore");
constexpr unsigned kHelp = 2220;
constexpr unsigned kNotFoundPicture = 1085;
constexpr unsigned kInfoPicture = 1050;
const QString kIgnored = QStringLiteral("Von den geladenen %Id Suche-und-Ersetze-Paaren werden %Id ignoriert, da %Id "
                                        "leere Suchtexte und %Id gleiche Suchtexte (%s) vorliegen.");
const QString kNotFound = QStringLiteral(
    "Text nicht gefunden.\n\nHinweis: Überprüfen Sie bitte die gesetzten Optionen (Groß-, Klein-Schreibung, Suche in "
    "Markierung usw.)");
const QString kReplaced = QStringLiteral("Insgesamt wurden %Id Fundstellen ersetzt");

struct Pair
{
    QString search;
    QString replacement;
};

/// The pairs with their search texts as compared (codes resolved, upper-cased without case); false for a
/// malformed code.
std::vector<Pair> PreparedPairs(const KxReplaceTable& table, const KxEditTableExec::Options& options, int encoding)
{
    std::vector<Pair> pairs;
    pairs.reserve(size_t(table.GetPairCount()));
    // -1 stands for character input switched off; otherwise the codes are resolved for the text's
    // encoding.
    const int codes = options[2] ? encoding : -1;
    for (int i = 0; i < table.GetPairCount(); ++i) {
        int ok = 1;
        // Only the search text follows the case option. The replacement is converted with a fixed
        // 1, so its letters stay as typed.
        Pair pair{StrConvert(table.Search(i), &ok, codes, 0, options[0]), StrConvert(table.Replacement(i), &ok, codes, 0, 1)};
        // An emptied search text makes Cleaned drop the pair, so a malformed code is counted among
        // the empty search texts in the message.
        if (!ok) pair.search.clear();
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

/// Drops empty and repeated search texts; the counts of both and the repeated texts joined by ",".
std::vector<Pair> Cleaned(std::vector<Pair> pairs, int matchCase, int* empty, int* equal, QString* equalTexts)
{
    std::vector<Pair> kept;
    for (Pair& pair : pairs) {
        if (pair.search.isEmpty()) {
            ++*empty;
            continue;
        }
        const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        bool repeated = false;
        // Only kept pairs are compared, so the first pair with a given search text wins and later
        // ones lose their replacement. For A, B, A, A the result is A, B with equal = 2 and the
        // texts "A,A".
        for (const Pair& earlier : kept) {
            if (earlier.search.compare(pair.search, cs) != 0) continue;
            repeated = true;
            *equalTexts += earlier.search + QLatin1Char(',');
            break;
        }
        if (repeated) {
            ++*equal;
            continue;
        }
        kept.push_back(std::move(pair));
    }
    // Removes the comma behind the last repeated text; on an empty string chop does nothing.
    equalTexts->chop(1);
    return kept;
}

/// A search text that holds an earlier one is moved before it (at most as many exchanges as pairs).
void Ordered(std::vector<Pair>& pairs, int matchCase, int jokers)
{
    const size_t n = pairs.size();
    // Counts exchanges over all passes. The limit of n guarantees that the loops end whatever
    // StrFind answers.
    size_t exchanges = 0;
    bool changed = n >= 2;
    while (changed && exchanges < n) {
        changed = false;
        for (size_t k = 1; k < n && exchanges < n; ++k) {
            for (size_t l = 0; l < k; ++l) {
                // With "ab" before "abc", the text "abc" would always be hit by "ab" first and the
                // longer pair could never match. "ab" is found in "abc", so the two change places.
                if (StrFind(pairs[k].search, pairs[l].search, matchCase, jokers) < 0) continue;
                std::swap(pairs[l], pairs[k]);
                changed = true;
                if (++exchanges >= n) break;
            }
        }
    }
}

/// The progress handed on, remembering whether the user stopped the work.
class WatchedProgress : public KxFeedback
{
public:
    explicit WatchedProgress(KxFeedback& inner) : m_inner(inner) {}
    bool Progress(double percent) override { return Keep(m_inner.Progress(percent)); }
    bool Progress(const QString& text) override { return Keep(m_inner.Progress(text)); }
    // Overriding this one Ask would hide the base class's other overloads; the using declaration
    // below keeps them callable.
    std::int64_t Ask(const KxQuestion& question) override { return m_inner.Ask(question); }
    void Note(const QString& module, const QString& text) override { m_inner.Note(module, text); }
    void EndProgress() override { m_inner.EndProgress(); }
    using KxFeedback::Ask;
    bool Stopped() const { return m_bStopped; }

private:
    // The flag is only ever set, so one refused progress call is remembered even if later calls
    // are answered with true.
    bool Keep(bool goOn)
    {
        if (!goOn) m_bStopped = true;
        return goOn;
    }
    KxFeedback& m_inner;
    bool m_bStopped = false;
};
} // namespace KxEditTableExecParts

QString KxEditTableExec::Prepared::Search(int index) const
{
    if (index < 0 || index >= Count()) return QString();
    // The ends are running totals, so a text begins where the one before it ends. For "ab" and
    // "cde" the ends are 2 and 5, and index 1 gives 3 characters from position 2.
    const int64 begin = index == 0 ? 0 : searchEnds[size_t(index) - 1];
    return search.mid(qsizetype(begin), qsizetype(searchEnds[size_t(index)] - begin));
}

QString KxEditTableExec::Prepared::Replacement(int index) const
{
    if (index < 0 || index >= Count()) return QString();
    const int64 begin = index == 0 ? 0 : replacementEnds[size_t(index) - 1];
    return replacement.mid(qsizetype(begin), qsizetype(replacementEnds[size_t(index)] - begin));
}

KxEditTableExec::KxEditTableExec(KxEditCore& core, KxFeedback& feedback) : m_core(core), m_feedback(feedback) {}

KxEditTableExec::Prepared KxEditTableExec::Prepare(const KxReplaceTable& table, const Options& options, int encoding,
                                                   KxFeedback& feedback, unsigned helpId, bool withMessage)
{
    using namespace KxEditTableExecParts;
    int empty = 0, equal = 0;
    QString equalTexts;
    // Cleaning comes before ordering, so the table order decides which of several equal search
    // texts survives.
    std::vector<Pair> pairs = Cleaned(PreparedPairs(table, options, encoding), options[0], &empty, &equal, &equalTexts);
    if ((empty || equal) && withMessage)
        feedback.Ask(kModule, helpId, kNotFoundPicture, 0, kIgnored, int64(table.GetPairCount()), int64(empty + equal),
                     int64(empty), int64(equal), equalTexts);
    Ordered(pairs, options[0], options[1]);
    Prepared prepared;
    for (const Pair& pair : pairs) {
        prepared.search += pair.search;
        // Both end lists get one entry per pair, even for an empty replacement, whose end then
        // equals the one before it. Search, Replacement and Count rely on the lists having the
        // same length.
        prepared.searchEnds.push_back(prepared.search.size());
        prepared.replacement += pair.replacement;
        prepared.replacementEnds.push_back(prepared.replacement.size());
    }
    return prepared;
}

int KxEditTableExec::ExecuteTableRep(int mode, const Prepared& table, const Options& options, int shownPair,
                                     bool interactive, KxFeedback* progress)
{
    if (!m_core.GetEditBase() || table.Count() == 0) return -1;
    if (mode >= 1 && mode <= 4) return Find(mode, table, options, interactive);
    if (mode == 5) return ReplaceOnce(table, options, shownPair, interactive);
    if (mode != 6) return -1;
    // A replayed step has no earlier find to build on, so the first place is looked up here to set
    // the m_Found fields ReplaceAll starts from. An interactive call must have found a place
    // already.
    if (!interactive && Find(1, table, options, false) < 0) return -1;
    ReplaceAll(table, options, interactive, progress);
    return -1;
}

int KxEditTableExec::Find(int mode, const Prepared& table, const Options& options, bool interactive)
{
    KxEditFindExec finder(m_core, m_feedback, nullptr);
    // Only "find next" starts one character further on; the other modes search with offset 0.
    const int64 offset = mode == 2 ? 1 : 0;
    auto search = [&](int kind, int64 from) {
        return int(finder.FindText(table.search, table.searchEnds, kind, options[0], options[3], options[4], from,
                                   options[1], 0, nullptr));
    };
    int found = search(mode, offset);
    if (found < 0 && interactive) {
        if ((mode == 2 || mode == 4) && finder.AskWrap(mode == 2)) {
            // After the user agrees to wrap, next becomes first and previous becomes last, so the
            // search restarts from the opposite end of the text. The changed mode also feeds
            // m_FindDir below.
            mode = mode == 2 ? 1 : 3;
            found = search(mode, 0);
        }
        if (found < 0 && !m_core.m_bReplaying)
            m_feedback.Ask(KxEditTableExecParts::kEditModule, KxEditTableExecParts::kHelp,
                           KxEditTableExecParts::kNotFoundPicture, 0, KxEditTableExecParts::kNotFound);
    }
    if (found < 0) {
        m_core.ApplyStickSelection();
        return -1;
    }
    // Set only after a hit; a failed search leaves the place found before untouched.
    m_core.GetSel(&m_core.m_FoundLine1, &m_core.m_FoundCol1, &m_core.m_FoundLine2, &m_core.m_FoundCol2);
    // First is stored as next and last as previous, so that ReplaceOnce carries on in the
    // direction the search began instead of jumping back to the same end.
    m_core.m_FindDir = mode == 1 ? 2 : (mode == 3 ? 4 : mode);
    return found;
}

int KxEditTableExec::ReplaceOnce(const Prepared& table, const Options& options, int shownPair, bool interactive)
{
    if (shownPair < 0 || shownPair >= table.Count()) return -1;
    // The place found is selected again from the stored fields, because ReplaceSel works on the
    // selection and that may have changed since the find.
    m_core.SetSel(m_core.m_FoundLine1, m_core.m_FoundCol1, m_core.m_FoundLine2, m_core.m_FoundCol2, 1, 0);
    m_core.ReplaceSel(table.Replacement(shownPair), 1, 1);
    // Any direction other than 4 goes forward.
    return Find(m_core.m_FindDir == 4 ? 4 : 2, table, options, interactive);
}

void KxEditTableExec::ReplaceAll(const Prepared& table, const Options& options, bool interactive,
                                 KxFeedback* progress)
{
    KxEditBase& base = *m_core.GetEditBase();
    // Stays empty unless the search is limited to a marked area and there is one; the buffer then
    // gets a null pointer in place of the filter.
    std::function<bool(int64, int64)> inArea;
    int64 l1 = 0, c1 = 0, l2 = 0, c2 = 0;
    if (options[3] && m_core.GetStickSelection(&l1, &c1, &l2, &c2) != 0) {
        inArea = [this, &base](int64 index, int64 length) {
            int64 column = 0;
            const int64 line = base.LineFromIndex(index, &column);
            return m_core.InStickArea(line, column, length) != 0;
        };
    }
    // These pointers lead into the strings of the prepared table, which must therefore live
    // unchanged until ReplaceAllByTable returns.
    const auto* search = reinterpret_cast<const char16_t*>(table.search.utf16());
    const auto* replacement = reinterpret_cast<const char16_t*>(table.replacement.utf16());
    std::optional<KxEditTableExecParts::WatchedProgress> watched;
    if (progress) watched.emplace(*progress);
    const int64 count = base.ReplaceAllByTable(m_core.m_FoundLine1, m_core.m_FoundCol1, search,
                                               table.searchEnds.data(), replacement, table.replacementEnds.data(),
                                               table.Count(), 1, options[0], options[1], options[4], 1,
                                               watched ? &*watched : nullptr, inArea ? &inArea : nullptr);
    // A replace all the user stopped while the places were shown has changed nothing and says nothing more.
    const bool stopped = watched && watched->Stopped();
    // A negative result is stored as 0, so LastReplaceCount never reports less than none.
    m_LastCount = std::max<int64>(count, 0);
    m_core.Clear();
    m_core.update();
    m_core.UpdateViews(0);
    m_core.UpdateVScroll(0, 1);
    // A stopped run stays silent only when nothing was replaced; if places were replaced before
    // the stop, their count is still shown.
    if (interactive && !m_core.m_bReplaying && !(stopped && m_LastCount == 0)) {
        if (m_LastCount > 0)
            m_feedback.Ask(KxEditTableExecParts::kEditModule, KxEditTableExecParts::kHelp,
                           KxEditTableExecParts::kInfoPicture, 0, KxEditTableExecParts::kReplaced, m_LastCount);
        else
            m_feedback.Ask(KxEditTableExecParts::kEditModule, KxEditTableExecParts::kHelp,
                           KxEditTableExecParts::kNotFoundPicture, 0, KxEditTableExecParts::kNotFound);
    }
    if (options[3]) m_core.ApplyStickSelection();
}
