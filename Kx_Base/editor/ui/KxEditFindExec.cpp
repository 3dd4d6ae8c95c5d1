/*
 * Turns a find or replace step into a search on the buffer and a selection in the window. Quick
 * commands, dialog steps and replayed events first prepare their texts, then go through SearchOnce
 * to FindText, which picks the start, runs the search and selects the hit. Replacing shares state
 * kept in the window: FindForReplace stores the place of the hit and the direction to go on in,
 * and ReplaceOnce or ReplaceAll starts from there, so a find has to come before a replace. During
 * a replay m_bFound carries the result of the find over to the replace.
 */
#include "editor/ui/KxEditFindExec.h"

#include "editor/KxEditBase.h"
#include "editor/KxFindData.h"
#include "editor/KxFindEvent.h"
#include "editor/KxReplEvent.h"
#include "editor/ui/KxEditCore.h"
#include "editor/ui/KxEditPaste.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace KxEditFindExecParts
{
const QString kModule = QStringLiteral("EditCore");
constexpr unsigned kFindHelp = 1400;
constexpr unsigned kReplaceHelp = 1600;
constexpr unsigned kQuestionPicture = 1060;
constexpr unsigned kNotFoundPicture = 1085;
constexpr unsigned kInfoPicture = 1050;
const QString kNotFound = QStringLiteral(
    "Text nicht gefunden.\n\nHinweis: Überprüfen Sie bitte die gesetzten Optionen (Groß-, Klein-Schreibung, Suche in "
    "Markierung usw.)");

/// True when (line1, column1) stands before (line2, column2).
bool Before(std::int64_t line1, std::int64_t column1, std::int64_t line2, std::int64_t column2)
{
    // Equal positions give false, so callers that test for not Before also take the case where
    // both are the same.
    return KxEditCore::ComparePos(line1, column1, line2, column2) == 1;
}

/// The search kind after a hit of a find step: downwards after a find first, upwards after a find last.
int DirectionAfter(int kind)
{
    // ReplaceOnce tests the stored direction for 4 and ReplaceAll for at most 2, so a find last
    // kept as 3 would make ReplaceOnce go on downwards.
    if (kind == 1) return 2;
    if (kind == 3) return 4;
    return kind;
}
} // namespace KxEditFindExecParts

// The core and the feedback are held by reference and must outlive this object.
KxEditFindExec::KxEditFindExec(KxEditCore& core, KxFeedback& feedback, KxFindData* findData)
    : m_core(core), m_feedback(feedback), m_pFindData(findData)
{}

// Settings given to the constructor win over those of the application. The result can be null, so
// callers test it before use.
KxFindData* KxEditFindExec::FindData() const
{
    if (m_pFindData) return m_pFindData;
    return m_core.m_pApp ? m_core.m_pApp->GetFindData() : nullptr;
}

void KxEditFindExec::Message(unsigned helpId, unsigned picture, const QString& text, int64 count)
{
    // A negative count means that the text has no number to fill in. 0 is a real count and is
    // passed on, so a replace all without hits reports 0.
    if (count < 0)
        m_feedback.Ask(KxEditFindExecParts::kModule, helpId, picture, 0, text);
    else
        m_feedback.Ask(KxEditFindExecParts::kModule, helpId, picture, 0, text, count);
}

// ---- preparing the texts ---------------------------------------------------------------------------------------

QString KxEditFindExec::PrepareSearch(const QString& text, const Options& options, bool* ok) const
{
    int result = 1;
    const QString prepared = KxFindData::Prepare(text, options[2], Encoding(), options[0], &result);
    *ok = result != 0;
    return prepared;
}

QString KxEditFindExec::PrepareReplacement(const QString& text, const Options& options, bool* ok) const
{
    int result = 1;
    // The case argument is fixed at 1 instead of options[0]: a search without case may change the
    // search text, but the replacement has to keep its letters as typed.
    const QString prepared = KxFindData::Prepare(text, options[2], Encoding(), 1, &result);
    *ok = result != 0;
    return m_core.Pasting().ResolvePlaceholders(prepared);
}

int KxEditFindExec::Encoding() const
{
    return m_core.m_pBase ? m_core.m_pBase->GetEncoding() : -1;
}

// Applies to dialog steps as well as to replays: an option limited to marked text needs a matching
// selection, else the callers end the step before any search.
int KxEditFindExec::ReplayAllowed(const Options& options) const
{
    if (options[3] && !m_core.CheckSelection(3)) return 0;
    if (options[4] && !m_core.CheckSelection(16)) return 0;
    return 1;
}

// ---- the common search step ------------------------------------------------------------------------------------

KxEditFindExec::int64 KxEditFindExec::FindText(const QString& texts, const std::vector<int64>& ends, int kind,
                                               int matchCase, int areaOnly, int markedOnly, int64 offset, int jokers,
                                               int extend, int64* foundLength)
{
    KxEditBase* base = m_core.m_pBase;
    if (!base || ends.empty()) return -1;
    KxFindData* data = FindData();
    int64 l1 = 0, c1 = 0, l2 = 0, c2 = 0;
    // Set anew in each call, so that an earlier area search does not limit this one.
    m_bAreaSearch = 0;
    if (areaOnly) {
        // The selection is made the area on first use, because selecting a hit replaces the normal
        // selection and the area would be lost. A new area also counts as an initial find, so
        // AskWrap restarts without a question until something is found.
        if (m_core.GetStickSelection(&l1, &c1, &l2, &c2) == 0) {
            m_core.StickSelection();
            if (data) data->SetInitialFind(1);
        }
        // Read again because StickSelection may just have set it. If there is still no area, the
        // search runs over the whole text.
        if (m_core.GetStickSelection(&l1, &c1, &l2, &c2) != 0) {
            m_bAreaSearch = 1;
            if (KxEditFindExecParts::Before(l2, c2, l1, c1)) {
                std::swap(l1, l2);
                std::swap(c1, c2);
            }
            // With the caret at or past the end of the area nothing is left below it, so find next
            // becomes find first; find previous at or before the start becomes find last. For an
            // area from (10,0) to (20,0) a caret at (25,3) turns kind 2 into 1.
            if (kind == 2 && !KxEditFindExecParts::Before(m_core.m_Line, m_core.m_Col, l2, c2)) kind = 1;
            if (kind == 4 && !KxEditFindExecParts::Before(l1, c1, m_core.m_Line, m_core.m_Col)) kind = 3;
        }
    }
    // The first find next may hit text right at the caret. Later ones start one character further
    // on, or they would find the same hit again.
    if (kind == 2 && offset == 1 && data && data->IsInitialFind()) offset = 0;

    int64 line = 0, column = 0;
    if (kind == 2 || kind == 4) {
        line = m_core.m_Line;
        column = m_core.m_Col + offset;
    } else if (kind == 3) {
        line = base->LinesInDoc();
        column = base->LineLength(line, 0);
    }
    const int downwards = (kind == 1 || kind == 2) ? 1 : 0;
    int64 length = 0;
    const auto* chars = reinterpret_cast<const char16_t*>(texts.utf16());
    // Both searches take line and column as the start position and leave the position of the hit
    // in them.
    const int64 found = m_bAreaSearch ? AreaSearch(&line, &column, chars, ends.data(), int(ends.size()), downwards,
                                                   matchCase, markedOnly, jokers, &length)
                                      : base->FindTextW(&line, &column, chars, ends.data(), int(ends.size()), downwards,
                                                        matchCase, markedOnly, jokers, &length);
    // A miss returns before the selection, the scroll position and the initial find flag are
    // touched, so a caller can restart from the other end.
    if (found < 0) return found;
    if (foundLength) *foundLength = length;
    if (!m_core.m_bSelection) m_core.StartSelection(1);
    if (m_core.EditParam(8) == 1) CentreFoundLine(line);
    SelectHit(line, column, length, extend);
    // From now on find next skips the caret position and AskWrap asks, until the flag is set
    // again.
    if (data) data->SetInitialFind(0);
    return found;
}

KxEditFindExec::int64 KxEditFindExec::AreaSearch(int64* line, int64* column, const char16_t* texts, const int64* ends,
                                                 int count, int forward, int matchCase, int markedOnly, int jokers,
                                                 int64* foundLength)
{
    // Hits outside the stick selection are passed over; the search ends once it has left the area.
    KxEditBase& base = *m_core.m_pBase;
    int64 l1 = 0, c1 = 0, l2 = 0, c2 = 0;
    m_core.GetStickSelection(&l1, &c1, &l2, &c2);
    if (KxEditFindExecParts::Before(l2, c2, l1, c1)) {
        std::swap(l1, l2);
        std::swap(c1, c2);
    }
    const int64 areaStart = base.LineStart(l1) + c1;
    const int64 areaEnd = base.LineStart(l2) + c2;
    for (;;) {
        const int64 found =
            base.FindTextW(line, column, texts, ends, count, forward, matchCase, markedOnly, jokers, foundLength);
        if (found < 0) return found;
        if (m_core.InStickArea(*line, *column, *foundLength)) return found;
        const int64 index = base.LineStart(*line) + *column;
        if (forward ? index >= areaEnd : index + *foundLength <= areaStart) return -1;
        // Goes on one character after the start of the hit, or upwards one before its end, so that
        // overlapping hits are not missed and the same hit does not come back. A hit at 100 with
        // length 5 continues at 101 or at 104.
        const int64 next = forward ? index + 1 : index + *foundLength - 1;
        if (next < 0 || next > base.CharsInDoc()) return -1;
        *line = base.LineFromIndex(next, column);
    }
}

void KxEditFindExec::SelectHit(int64 line, int64 column, int64 length, int extend)
{
    KxEditBase& base = *m_core.m_pBase;
    int64 endColumn = 0;
    // The end is computed through a character index because a hit can run over a line end, where
    // column plus length would be no position in the line.
    const int64 endLine = base.LineFromIndex(base.LineStart(line) + column + length, &endColumn);
    if (!extend) {
        m_core.SetSel(line, column, endLine, endColumn, 1, 0);
        return;
    }
    // The selection has to take in the whole hit on either side of its start. From a start at
    // (3,0) a hit of length 4 at (5,2) extends it to (5,6), a hit at (1,2) extends it to (1,2).
    if (!KxEditFindExecParts::Before(line, column, m_core.m_SelLine1, m_core.m_SelCol1))
        m_core.UpdateSelection(endLine, endColumn);
    else
        m_core.UpdateSelection(line, column);
    // The caret goes to the start of the hit, from where the next step counts its offset.
    m_core.GotoLineCol(line, column, 0, 1);
    m_core.update();
}

void KxEditFindExec::CentreFoundLine(int64 line)
{
    const int64 visible = std::max<int64>(m_core.VisibleLines(), 1);
    const int64 top = std::max<int64>(line - visible / 2, 0);
    if (top != m_core.m_TopLine) m_core.LineScroll(top - m_core.m_TopLine, 0, 1, 1);
}

bool KxEditFindExec::AskWrap(int downwards)
{
    KxFindData* data = FindData();
    // An initial find and a replay restart without a question; a replay has to run without the
    // user.
    if ((data && data->IsInitialFind()) || m_core.m_bReplaying) return true;
    const QString question = downwards ? QStringLiteral("Text nicht gefunden. Suche ab Anfang starten?|&Ja|&Nein")
                                       : QStringLiteral("Text nicht gefunden. Suche ab Ende nach oben?|&Ja|&Nein");
    return m_feedback.Ask(KxEditFindExecParts::kModule, KxEditFindExecParts::kFindHelp,
                          KxEditFindExecParts::kQuestionPicture, 0, question) == 1;
}

KxEditFindExec::int64 KxEditFindExec::SearchOnce(const QString& text, int kind, const Options& options, int64 offset,
                                                 int extend)
{
    // The text is a single alternative that ends at its own length. Option 2 was used up when the
    // text was prepared, and option 5 arrives as extend.
    return FindText(text, {text.size()}, kind, options[0], options[3], options[4], offset, options[1], extend, nullptr);
}

// ---- quick find -----------------------------------------------------------------------------------------------

void KxEditFindExec::FindFirst(int extend)
{
    // The wrap kind 0 means no restart, since the search already begins at one end of the text.
    QuickFind("FindFirst", 1, 0, 0, extend);
}

void KxEditFindExec::FindLast(int extend)
{
    QuickFind("FindLast", 3, 0, 0, extend);
}

void KxEditFindExec::FindNext(int extend)
{
    QuickFind("FindNext", 2, 1, 1, extend);
}

void KxEditFindExec::FindPrev(int extend)
{
    QuickFind("FindPrev", 4, -1, 3, extend);
}

void KxEditFindExec::QuickFind(const char* name, int kind, int64 offsetBeyondText, int wrapKind, int extend)
{
    // offsetBeyondText: the start offset from the caret (-1: the search text's length less one).
    KxFindData* data = FindData();
    if (!data) {
        m_core.WarningBeep();
        return;
    }
    data->AcceptOptionalEntry(1);
    QString text;
    Options options{};
    if (data->GetPreparedFindEntry(&text, &options, Encoding(), m_feedback)) {
        const QString trace = QStringLiteral("EditCore.%1: SeekText=%s, %d, %d, %d, %d").arg(QLatin1String(name));
        kxw::Trace(trace, text, options[0], 0, 0, options[1]);
        // The quick commands ignore the marked area and marked lines. Only this copy drops the two
        // options; the recorded step gets them unchanged.
        Options plain = options;
        plain[3] = plain[4] = 0;
        // Upwards the start has to lie before the end of a hit at the caret: for "abc" the offset
        // is 2, so that hit no longer fits and the one before it is found.
        const int64 offset = offsetBeyondText < 0 ? text.size() - 1 : offsetBeyondText;
        int64 found = SearchOnce(text, kind, plain, offset, extend);
        if (found < 0 && wrapKind) {
            kxw::Trace(trace, text, options[0], 0, 0, options[1]);
            if (AskWrap(kind == 2)) found = SearchOnce(text, wrapKind, plain, 0, extend);
        }
        if (found < 0) m_core.WarningBeep();
    }
    QString history;
    data->GetFindEntries(&history, nullptr);
    // The entry is recorded as it was typed, up to the first character 127, because ExecuteFind
    // prepares the text itself when the step is replayed.
    const QString entry = history.section(QChar(127), 0, 0);
    Record(entry, kind, options, extend);
}

void KxEditFindExec::Record(const QString& text, int kind, Options options, int extend)
{
    if (!m_core.m_bRecording) return;
    auto event = std::make_unique<KxFindEvent>();
    event->SetFindText(text);
    event->SetKind(kind);
    options[5] = extend;
    event->SetOptions(options);
    // release gives the event away, so it is no longer deleted here.
    m_core.RecordEvent(event.release(), 1);
}

// ---- find from a dialog or an event ---------------------------------------------------------------------------

int KxEditFindExec::ExecuteFind(int kind, const KxFindEvent* asked, const KxFindEvent* event)
{
    const KxFindEvent* values = event ? event : asked;
    if (!values || !m_core.m_pBase) return 0;
    if (event) kind = event->GetKind();
    const Options options = values->GetOptions();
    if (!ReplayAllowed(options)) return 0;
    if (kind < 1 || kind > 4) return GotoNumberedLine(values->GetFindText());
    bool ok = true;
    const QString text = PrepareSearch(values->GetFindText(), options, &ok);
    if (!ok || text.isEmpty()) return 0;
    const int64 offset = kind == 2 ? 1 : (kind == 4 ? text.size() - 1 : 0);
    kxw::Trace(QStringLiteral("EditCore.ExecuteFind: SeekText=%s, %d, %d, %d, %Id, %d"), text, options[0], options[3],
               options[4], offset, options[1]);
    int64 found = SearchOnce(text, kind, options, offset, options[5]);
    // Only a dialog step asks and reports after a miss; a replayed one goes on to return 0.
    if (found < 0 && !event) {
        if ((kind == 2 || kind == 4) && AskWrap(kind == 2)) {
            // The changed kind stays in force: it lets the message below appear after a second
            // miss, and it is the kind recorded. After a "Nein" the kind is still 2 or 4 and no
            // message follows.
            kind = kind == 2 ? 1 : 3;
            found = SearchOnce(text, kind, options, 0, options[5]);
        }
        if (found < 0 && (kind == 1 || kind == 3) && !m_core.m_bReplaying)
            Message(KxEditFindExecParts::kFindHelp, KxEditFindExecParts::kNotFoundPicture,
                    KxEditFindExecParts::kNotFound);
        if (found < 0) m_core.ApplyStickSelection();
    }
    if (asked && !event && m_core.m_bRecording) {
        auto record = std::make_unique<KxFindEvent>();
        asked->CopyTo(*record);
        record->SetKind(kind);
        m_core.RecordEvent(record.release(), 1);
    }
    return found >= 0 ? 1 : 0;
}

int KxEditFindExec::GotoNumberedLine(const QString& text)
{
    const int64 number = ::GetInt(text);
    return m_core.GotoLineCol(number - 1, 0, 1, 1) == 1 ? 1 : 0;
}

// ---- search and replace ---------------------------------------------------------------------------------------

void KxEditFindExec::ExecuteReplace(int action, const KxReplEvent* asked, KxReplEvent* event)
{
    if (event) action = event->GetAction();
    if (action < 1) return;
    // Replace all needs a found place and a direction, which this find first supplies. The event
    // carries action 1 only meanwhile and leaves with 6 again.
    if (action == 6) {
        if (event) event->SetAction(1);
        ExecuteRepl(1, asked, event);
        if (event) event->SetAction(6);
    }
    ExecuteRepl(action, asked, event);
    // Replace all is recorded as one step with action 6, not as its two runs, because replaying it
    // comes through here and repeats the find.
    if (!asked || event || !m_core.m_bRecording) return;
    auto record = std::make_unique<KxReplEvent>();
    asked->CopyTo(*record);
    record->SetAction(action);
    m_core.RecordEvent(record.release(), 1);
}

KxEditFindExec::Step KxEditFindExec::ReplaceStep(const KxReplEvent& values, int withReplacement) const
{
    Step step;
    step.options = values.GetOptions();
    bool searchOk = true;
    bool replacementOk = true;
    step.search = PrepareSearch(values.GetFindText(), step.options, &searchOk);
    // Left out for the find actions, so a malformed character code in the replacement does not
    // stop a plain find.
    if (withReplacement) step.replacement = PrepareReplacement(values.GetReplaceText(), step.options, &replacementOk);
    step.ok = searchOk && replacementOk && !step.search.isEmpty();
    return step;
}

void KxEditFindExec::ExecuteRepl(int action, const KxReplEvent* asked, const KxReplEvent* event)
{
    const KxReplEvent* values = event ? event : asked;
    if (!values || !m_core.m_pBase) return;
    const bool interactive = event == nullptr;
    // A replayed find forgets the place of an earlier one, so after a miss no old place is left
    // behind.
    if (event && action >= 1 && action <= 4)
        m_core.m_FoundLine1 = m_core.m_FoundCol1 = m_core.m_FoundLine2 = m_core.m_FoundCol2 = 0;
    if (!ReplayAllowed(values->GetOptions())) return;
    const Step step = ReplaceStep(*values, action >= 5);
    if (!step.ok) return;
    if (action >= 1 && action <= 4) {
        FindForReplace(action, step, interactive);
        return;
    }
    // The find step replayed before had no hit, so there is no place to replace.
    if (m_core.m_bReplaying && !m_core.m_bFound) {
        m_core.ApplyStickSelection();
        return;
    }
    kxw::Trace(QStringLiteral("EditCore.ExecuteRepl: ReplText=%s"), step.replacement);
    // The selection can have changed since the find, so the stored place is selected again;
    // ReplaceOnce replaces whatever is selected.
    m_core.SetSel(m_core.m_FoundLine1, m_core.m_FoundCol1, m_core.m_FoundLine2, m_core.m_FoundCol2, 1, 0);
    if (action == 5)
        ReplaceOnce(step, interactive);
    else if (action == 6)
        ReplaceAll(step, interactive);
}

void KxEditFindExec::StoreFound()
{
    // Takes over the present selection as the found place, so it has to follow a search with
    // extend 0, which selects exactly the hit.
    m_core.GetSel(&m_core.m_FoundLine1, &m_core.m_FoundCol1, &m_core.m_FoundLine2, &m_core.m_FoundCol2);
}

int KxEditFindExec::FindForReplace(int action, const Step& step, bool interactive)
{
    const Options& o = step.options;
    const int64 offset = action == 2 ? 1 : (action == 4 ? step.search.size() - 1 : 0);
    kxw::Trace(QStringLiteral("EditCore.ExecuteRepl: SeekText=%s, %d, %d, %d, %Id, %d"), step.search, o[0], o[3], o[4],
               offset, o[1]);
    Options plain = o;
    int64 found = SearchOnce(step.search, action, plain, offset, 0);
    if (found < 0 && interactive) {
        if ((action == 2 || action == 4) && AskWrap(action == 2)) {
            action = action == 2 ? 1 : 3;
            found = SearchOnce(step.search, action, plain, 0, 0);
        } else if ((action == 1 || action == 3) && !m_core.m_bReplaying) {
            Message(KxEditFindExecParts::kReplaceHelp, KxEditFindExecParts::kNotFoundPicture,
                    KxEditFindExecParts::kNotFound);
        }
    }
    if (found >= 0) {
        StoreFound();
        // The action may have changed on a restart: a find next that wrapped ends as 1 and is
        // stored as 2 again.
        m_core.m_FindDir = KxEditFindExecParts::DirectionAfter(action);
        if (m_core.m_bReplaying) m_core.m_bFound = 1;
        return 1;
    }
    if (m_core.m_bReplaying) m_core.m_bFound = 0;
    m_core.ApplyStickSelection();
    return 0;
}

void KxEditFindExec::ReplaceOnce(const Step& step, bool interactive)
{
    m_core.ReplaceSel(step.replacement, 1, 1);
    const int direction = m_core.m_FindDir == 4 ? 4 : 2;
    // Downwards the offset keeps the search out of the text just put in. Replacing "a" by "aa"
    // gives offset 2, otherwise the new text would be the next hit.
    if (SearchOnce(step.search, direction, step.options, step.replacement.size(), 0) >= 0) {
        StoreFound();
        return;
    }
    if (!interactive) return;
    const QString question =
        direction == 2 ? QStringLiteral("Es wurden keine weiteren Stellen nach unten gefunden. Soll die Suche von oben "
                                        "fortgesetzt werden?|&Ja|&Nein")
                       : QStringLiteral("Es wurden keine weiteren Stellen nach oben gefunden. Soll die Suche von unten "
                                        "fortgesetzt werden?|&Ja|&Nein");
    if (m_feedback.Ask(KxEditFindExecParts::kModule, KxEditFindExecParts::kReplaceHelp,
                       KxEditFindExecParts::kQuestionPicture, 0, question) != 1)
        return;
    // Going through FindForReplace stores the new hit and direction, and shows the not found
    // message if this search misses too.
    FindForReplace(direction == 2 ? 1 : 3, step, interactive);
}

void KxEditFindExec::ReplaceAll(const Step& step, bool interactive)
{
    KxEditBase& base = *m_core.m_pBase;
    const Options& o = step.options;
    std::function<bool(int64, int64)> inArea;
    int64 l1 = 0, c1 = 0, l2 = 0, c2 = 0;
    if (o[3] && m_core.GetStickSelection(&l1, &c1, &l2, &c2) != 0) {
        // The buffer reports a hit as a character index, while the area test needs line and
        // column. The function refers to local objects and is valid only during the call below.
        inArea = [this, &base](int64 index, int64 length) {
            int64 column = 0;
            const int64 line = base.LineFromIndex(index, &column);
            return m_core.InStickArea(line, column, length) != 0;
        };
    }
    // Downwards from the start of the text found last, upwards from its end, so that it is replaced too.
    const int joker = o[1];
    // A find first is stored as 2 and gives 1 here, a find last is stored as 4 and gives 0.
    const int forward = m_core.m_FindDir <= 2 ? 1 : 0;
    const int64 line = forward ? m_core.m_FoundLine1 : m_core.m_FoundLine2;
    const int64 column = forward ? m_core.m_FoundCol1 : m_core.m_FoundCol2;
    // Without an area the filter is null, and the area does not limit the replacing.
    const int64 count = base.ReplaceAll(line, column, step.search, step.replacement, forward, o[0], o[4], 1,
                                        m_pProgress, &joker, inArea ? &inArea : nullptr);
    // A negative result counts as 0, which also keeps Message from taking it for a text without a
    // number.
    m_LastCount = std::max<int64>(count, 0);
    m_core.Clear();
    m_core.update();
    m_core.UpdateViews(0);
    m_core.UpdateVScroll(0, 1);
    if (interactive && !m_core.m_bReplaying)
        Message(KxEditFindExecParts::kReplaceHelp, KxEditFindExecParts::kInfoPicture,
                QStringLiteral("Insgesamt wurden %Id Fundstellen ersetzt"), m_LastCount);
    if (o[3]) m_core.ApplyStickSelection();
}
