// KxTextReplaceEngine: text lists, the search over the ticked plans, the changes and their writing.

#include "selection/KxTextReplaceEngine.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "framework/KxUndoMemory.h"
#include "objects/KxLayer.h"
#include "platform/KxResourceRegistry.h"
#include "selection/KxPlanUndoGroups.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace kxtextreplaceengine
{
const QString kModule = QStringLiteral("DrawMult");
constexpr unsigned kWarningPicture = 1085;
constexpr unsigned kInformationPicture = 1050;
/// Task 0 goes on with the next item after a find, replace within the item.
constexpr std::int64_t kPastItem = 640000;
/// The code set of the "<#code>" escapes.
constexpr int kCodeSet = 1;

// A copy of the element's text, empty when it has none. List entries can therefore be changed
// without touching the drawing.
QString TextOf(tagDRAWDESC* e)
{
    double* data = nullptr;
    const char16_t* text = KxDrawBase::GetPointersOfElement(e, &data);
    return text ? QString::fromUtf16(text) : QString();
}

// The sort key of the search order; an element without data sorts as x = 0.
double InsertionX(tagDRAWDESC* e)
{
    double* data = nullptr;
    KxDrawBase::GetPointersOfElement(e, &data);
    return data ? data[0] : 0.0;
}

/// 1 when the element's present text is `text`.
bool HasText(tagDRAWDESC* e, const QString& text)
{
    double* data = nullptr;
    const char16_t* present = KxDrawBase::GetPointersOfElement(e, &data);
    return present && QStringView(present) == text;
}

// Just the ASCII digits. QChar::isDigit would also accept the decimal digits of other scripts.
bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
} // namespace kxtextreplaceengine

KXW_REGISTER_RESOURCES(KxTextReplaceEngine)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The first number is the count of replacements, the second that of the ticked plans, in the
    // order ReplaceAll passes them.
    r.AddString(module, int(KxTextReplaceEngine::kTotalText),
                QStringLiteral("Insgesamt wurden %d Textstellen in %d Plänen ersetzt."));
    r.AddString(module, int(KxTextReplaceEngine::kNoChangeText),
                QStringLiteral("Die Operation bewirkt keine Veränderung des Textes. Bitte überprüfen Sie die "
                               "Optionen."));
}

// Kept by reference, so the feedback object must outlive the engine.
KxTextReplaceEngine::KxTextReplaceEngine(KxFeedback& feedback) : m_feedback(feedback) {}

// ---- Plans and lists -------------------------------------------------------------------------------------------

void KxTextReplaceEngine::SetPlans(const std::vector<Plan>& plans, KxDrawSheet* current)
{
    m_plans = plans;
    SetCurrentPlan(current);
}

void KxTextReplaceEngine::SetCurrentPlan(KxDrawSheet* sheet)
{
    // Choosing the plan that is already current keeps the running search and its match.
    if (sheet == m_pCurrent) return;
    m_pCurrent = sheet;
    ResetSearch();
}

int KxTextReplaceEngine::PlanRow(const KxDrawSheet* sheet) const
{
    for (std::size_t row = 0; row < m_plans.size(); ++row)
        if (m_plans[row].sheet == sheet) return int(row);
    return -1;
}

KxDrawSheet* KxTextReplaceEngine::NextTicked() const
{
    // An unknown or missing current plan has row -1, so the scan then starts at row 0. It does not
    // wrap around; FindNext relies on the null at the end to report it.
    for (std::size_t row = std::size_t(PlanRow(m_pCurrent) + 1); row < m_plans.size(); ++row)
        if (m_plans[row].ticked) return m_plans[row].sheet;
    return nullptr;
}

KxDrawSheet* KxTextReplaceEngine::FirstTicked() const
{
    for (const Plan& plan : m_plans)
        if (plan.ticked) return plan.sheet;
    return nullptr;
}

int KxTextReplaceEngine::TickedCount() const
{
    return int(std::count_if(m_plans.begin(), m_plans.end(), [](const Plan& plan) { return plan.ticked != 0; }));
}

KxTextReplaceEngine::TextList* KxTextReplaceEngine::GetTextList()
{
    return GetTextList(m_pCurrent);
}

KxTextReplaceEngine::TextList* KxTextReplaceEngine::GetTextList(KxDrawSheet* sheet)
{
    // A sheet outside the plan list gets no text list, which callers see as null.
    if (!sheet || PlanRow(sheet) < 0) return nullptr;
    auto found = m_lists.find(sheet);
    if (found != m_lists.end()) return &found->second;
    // Built at the first request and then kept together with its unwritten changes until Forget
    // drops it. Elements added to the sheet meanwhile are not in it.
    TextList& list = m_lists[sheet];
    BuildTextList(sheet, list, &m_orders[sheet]);
    return &list;
}

// `position` is the rank by x, not the index in the list: with texts at x = 5, 2, 5 the order is
// 1, 0, 2, so position 0 is the second text of the drawing.
tagTEXTITEM* KxTextReplaceEngine::GetItem(KxDrawSheet* sheet, std::int64_t position)
{
    TextList* list = GetTextList(sheet);
    if (!list || position < 0 || position >= std::int64_t(list->size())) return nullptr;
    return &(*list)[std::size_t(m_orders[sheet][std::size_t(position)])];
}

std::int64_t KxTextReplaceEngine::BuildTextList(KxDrawSheet* sheet, TextList& list, std::vector<std::int64_t>* byX)
{
    list.clear();
    std::vector<std::pair<double, std::int64_t>> xs;
    for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext) {
        // A text without a layer counts as visible. Locked texts are left out here, so neither
        // search nor replacement meets them.
        if (e->nType != kDrawText || (e->pLayer && e->pLayer->GetVisible() != 1) || sheet->IsLockedItem(e)) continue;
        xs.emplace_back(kxtextreplaceengine::InsertionX(e), std::int64_t(list.size()));
        // The entries stand in drawing order, which WriteItems relies on for its single walk. The
        // selection is recorded as it is now; later changes to it do not reach the list.
        list.push_back(tagTEXTITEM{kxtextreplaceengine::TextOf(e), e, sheet->IsSelectedElement(e) ? 1 : 0, 0});
    }
    // Without `byX` just the list is filled and no order is made.
    if (!byX) return std::int64_t(list.size());
    // The order of neighbour swaps on a strictly greater x: a stable sort by x.
    const auto less = [](const auto& left, const auto& right) { return left.first < right.first; };
    // Texts with equal x keep their drawing order, so the search order stays the same from one
    // building to the next.
    if (!std::is_sorted(xs.begin(), xs.end(), less)) std::stable_sort(xs.begin(), xs.end(), less);
    byX->resize(xs.size());
    std::transform(xs.begin(), xs.end(), byX->begin(), [](const auto& x) { return x.second; });
    return std::int64_t(list.size());
}

// ---- Search ----------------------------------------------------------------------------------------------------

void KxTextReplaceEngine::ResetSearch()
{
    // Resets the search position alone. The text lists and the changes pending in them stay.
    m_nCurrentItem = 0;
    m_nStartPos = 0;
    m_nFoundPos = -1;
    m_nFoundLength = 0;
    m_pHighlighted = nullptr;
    m_bEnd = 0;
}

void KxTextReplaceEngine::Restart()
{
    // Null when no plan is ticked; FindNext then finds no list and returns kNoList.
    m_pCurrent = FirstTicked();
    ResetSearch();
}

bool KxTextReplaceEngine::Prepare(QString* search, QString* replacement) const
{
    // Rounding works on digit counts and leaves both strings as they were. The sign is tested
    // first, because a negative count would turn into a huge unsigned one.
    if (m_options.task == kRound)
        return m_options.oldDigits >= 0 && m_options.newDigits >= 0 && unsigned(m_options.oldDigits) <= kMaxDigits &&
               unsigned(m_options.newDigits) <= kMaxDigits;
    *search = m_options.search;
    *replacement = m_options.replace;
    if (!m_options.codes) return true;
    int ok = 1;
    *search = StrConvert(m_options.search, &ok, kxtextreplaceengine::kCodeSet, 0, 1);
    // On failure the strings must not be used: one of them may be unconverted.
    if (!ok) return false;
    *replacement = StrConvert(m_options.replace, &ok, kxtextreplaceengine::kCodeSet, 0, 1);
    return ok != 0;
}

bool KxTextReplaceEngine::IsConsidered(const tagTEXTITEM& item) const
{
    // Uses the selection recorded when the list was built, so it still works after the sheet's
    // selection has been cleared.
    return item.bSelected || !m_options.onlySelected;
}

std::int64_t KxTextReplaceEngine::FindIn(const tagTEXTITEM& item, const QString& search, std::int64_t start,
                                         std::int64_t* length) const
{
    // This is what makes kPastItem work: a start behind the text's end finds nothing and the
    // search goes on with the next item. A start exactly at the end is still tried.
    if (start > item.strText.size()) return -1;
    if (m_options.task == kRound) return FindNumber(item.strText, m_options.oldDigits, start, length);
    // An empty search text finds nothing rather than something at each position.
    if (search.isEmpty()) return -1;
    const std::int64_t found = StrFind(item.strText, search, m_options.matchCase, m_options.wildcards, start, length);
    // A result before `start` counts as no match, so a search cannot fall back behind its own
    // start.
    return found >= start ? found : -1;
}

// Goes on from the stored item and start position. A pass of the outer loop either moves to
// another plan, reports the end, or searches the current plan from that position; the search state
// is left standing on the match.
int KxTextReplaceEngine::FindNext()
{
    QString search;
    QString replacement;
    if (!Prepare(&search, &replacement)) return kRefused;
    for (;;) {
        TextList* list = GetTextList();
        if (list && m_nCurrentItem >= std::int64_t(list->size())) {
            if (KxDrawSheet* next = NextTicked()) {
                m_pCurrent = next;
                ResetSearch();
            } else if (!m_bEnd) {
                // The end is reported once: the flag makes the following call start over at the
                // first ticked plan instead of reporting again.
                m_nFoundPos = -1;
                m_pHighlighted = nullptr;
                m_bEnd = 1;
                return kEndReported;
            } else {
                Restart();
            }
            continue;
        }
        // A different search text, or a different digit count when rounding, starts over at the
        // first ticked plan. The list must be fetched again afterwards, as the current plan may
        // have changed.
        if (m_options.task == kRound ? m_options.oldDigits != m_nLastDigits : search != m_strLastSearch) {
            Restart();
            m_strLastSearch = search;
            m_nLastDigits = m_options.oldDigits;
            list = GetTextList();
        }
        if (!list) return kNoList;
        // The start position holds for the item where the search stopped; the items after it are
        // searched from 0.
        for (; m_nCurrentItem < std::int64_t(list->size()); ++m_nCurrentItem, m_nStartPos = 0) {
            // Not null here: the list exists and the position lies below its size.
            const tagTEXTITEM& item = *GetItem(m_pCurrent, m_nCurrentItem);
            if (!IsConsidered(item)) continue;
            std::int64_t length = 0;
            const std::int64_t found = FindIn(item, search, m_nStartPos, &length);
            if (found < 0) continue;
            m_nFoundLength = length;
            m_nFoundPos = found;
            m_pHighlighted = item.pElement;
            // Replace() overwrites this start with the position behind the new text. So in task
            // kReplace a replaced match is followed by a search in the rest of the same item,
            // while a match passed over leads to the next item. The other tasks go on one
            // character further and also find overlapping matches: "aa" in "aaa" at 0 and at 1.
            m_nStartPos = m_options.task == kReplace ? kxtextreplaceengine::kPastItem : found + 1;
            return kMatch;
        }
    }
}

// Returns the list's text including its pending changes. It looks the list up without building
// one, so asking for the shown text has no side effect.
QString KxTextReplaceEngine::GetShownText() const
{
    const auto found = m_lists.find(m_pCurrent);
    if (m_nFoundPos < 0 || found == m_lists.end() || m_nCurrentItem >= std::int64_t(found->second.size()))
        return QString();
    return found->second[std::size_t(m_orders.at(m_pCurrent)[std::size_t(m_nCurrentItem)])].strText;
}

// ---- Changes ---------------------------------------------------------------------------------------------------

bool KxTextReplaceEngine::ChangeAt(QString& text, std::int64_t* position, std::int64_t* length,
                                   const QString& replacement, std::int64_t* start) const
{
    // The whole text is rebuilt here, not just the match, and `start` goes to the end of the new
    // text.
    if (m_options.task == kWrite) {
        QString changed = BuildReplacement(kWrite, text, *position, *length, replacement, start);
        if (changed == text) return false;
        text = std::move(changed);
        return true;
    }
    // The match's part replaced in place: the text changes unless the part already reads as its replacement.
    const QString part =
        m_options.task == kRound ? RoundNumber(text, position, length, m_options.newDigits, m_options.rounding)
                                 : replacement;
    *start = *position + part.size();
    // `start` already lies behind the match at this point, so a caller can go on searching even
    // though nothing changed.
    if (QStringView(text).mid(*position, *length) == part) return false;
    text.replace(*position, *length, part);
    return true;
}

// Changes the list entry alone; the drawing element keeps its text until ApplyChanges or WriteAll.
// Returns 1 for a change, 0 when the text would stay the same, and -1 without a match or with
// unusable options.
int KxTextReplaceEngine::Replace()
{
    tagTEXTITEM* shown = m_nFoundPos < 0 ? nullptr : GetItem(m_pCurrent, m_nCurrentItem);
    if (!shown) return -1;
    QString search;
    QString replacement;
    if (!Prepare(&search, &replacement)) return -1;
    tagTEXTITEM& item = *shown;
    // Copies, because rounding widens the match to the left over the digits before the point;
    // m_nFoundPos and m_nFoundLength keep the match as it was found.
    std::int64_t position = m_nFoundPos;
    std::int64_t length = m_nFoundLength;
    if (!ChangeAt(item.strText, &position, &length, replacement, &m_nStartPos)) {
        m_feedback.Ask(kxtextreplaceengine::kModule, 0, kxtextreplaceengine::kWarningPicture, 0, kNoChangeText);
        return 0;
    }
    item.bChanged = 1;
    // The search continues from the m_nStartPos that ChangeAt has just set. The result 1 speaks of
    // the change, not of whether another match was found.
    FindNext();
    return 1;
}

std::int64_t KxTextReplaceEngine::ReplaceAll()
{
    QString search;
    QString replacement;
    if (!Prepare(&search, &replacement)) return 0;
    // The loop below uses m_pCurrent for its walk over the plans, so the shown plan is remembered
    // and put back afterwards.
    KxDrawSheet* const shown = m_pCurrent;
    std::int64_t count = 0;
    for (const Plan& plan : m_plans) {
        if (!plan.ticked) continue;
        m_pCurrent = plan.sheet;
        ResetSearch();
        TextList* list = GetTextList();
        if (!list) break;
        // Walks the list in drawing order; the order by x matters just to the step-by-step search.
        for (tagTEXTITEM& item : *list) {
            if (!IsConsidered(item)) continue;
            // The search resumes behind the inserted text, so a replacement is not searched again.
            // "a" to "aa" in "banana" gives "baanana" with start 3, then "baanaana" with start 6,
            // then "baanaanaa" with start 9, and ends after three replacements.
            std::int64_t start = 0;
            for (;;) {
                std::int64_t length = 0;
                std::int64_t position = FindIn(item, search, start, &length);
                if (position < 0) break;
                // A match that already reads as its replacement is neither counted nor marked;
                // `start` has moved past it.
                if (!ChangeAt(item.strText, &position, &length, replacement, &start)) continue;
                item.bChanged = 1;
                ++count;
            }
        }
    }
    m_pCurrent = shown;
    // The stored match positions no longer fit the changed texts.
    ResetSearch();
    if (count > 0)
        m_feedback.Ask(kxtextreplaceengine::kModule, 0, kxtextreplaceengine::kInformationPicture, 0, kTotalText, count,
                       TickedCount());
    else
        m_feedback.Ask(kxtextreplaceengine::kModule, 0, kxtextreplaceengine::kWarningPicture, 0, kNoChangeText);
    return count;
}

int KxTextReplaceEngine::EditPending(const QString& text)
{
    // Takes a text just while the edit task stands on a match; otherwise nothing is stored and 0
    // is returned.
    tagTEXTITEM* shown = m_options.task == kEdit && m_nFoundPos >= 0 ? GetItem(m_pCurrent, m_nCurrentItem) : nullptr;
    if (!shown) return 0;
    tagTEXTITEM& item = *shown;
    // The given text replaces the entry as a whole. An empty one is allowed and makes WriteItem
    // remove the element.
    item.strText = text;
    item.bChanged = 1;
    return 1;
}

QString KxTextReplaceEngine::BuildReplacement(int task, const QString& old, std::int64_t position, std::int64_t length,
                                              const QString& replacement, std::int64_t* start)
{
    if (task != kWrite) {
        // Cuts out `length` characters at `position`: "Tree 12" with position 5, length 2 and
        // replacement "7" becomes "Tree 7", and `start` becomes 6.
        const QString changed = old.left(position) + replacement + old.mid(position + length);
        if (start) *start = position + replacement.size();
        return changed;
    }
    QString changed;
    // "<*>" inserts the whole old text, "<?>" the matched part: for "12 m" with the match "12",
    // "<*> / <?>" gives "12 m / 12". Just the replacement is scanned, so such marks inside the old
    // text are taken over literally.
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        if (replacement.mid(i, 3) == QLatin1String("<*>")) {
            changed += old;
            // Together with the loop's own step this passes the three characters of the mark.
            i += 2;
        } else if (replacement.mid(i, 3) == QLatin1String("<?>")) {
            changed += old.mid(position, length);
            i += 2;
        } else {
            changed += replacement[i];
        }
    }
    if (start) *start = changed.size();
    return changed;
}

// Finds a point followed by exactly `decimals` digits and returns the place of the point, not of
// the number. In "H 12.345 m" with 3 decimals that is position 4 and length 4; RoundNumber adds
// the digits in front.
std::int64_t KxTextReplaceEngine::FindNumber(const QString& text, int decimals, std::int64_t start,
                                             std::int64_t* length)
{
    for (std::int64_t dot = text.indexOf(u'.', std::max<std::int64_t>(start, 0)); dot >= 0;
         dot = text.indexOf(u'.', dot + 1)) {
        std::int64_t digits = 0;
        while (dot + 1 + digits < text.size() && kxtextreplaceengine::IsDigit(text[dot + 1 + digits]))
            ++digits;
        // Numbers with more digits are passed over too, not matched in part: "1.234" is no match
        // for 2 decimals. With 0 decimals a point without a digit behind it matches, such as a
        // full stop.
        if (digits != decimals) continue;
        if (length) *length = decimals + 1;
        return dot;
    }
    return -1;
}

QString KxTextReplaceEngine::RoundNumber(const QString& text, std::int64_t* position, std::int64_t* length,
                                         int decimals, int rounding)
{
    // Counts the digits before the point and moves the match over them: position 4, length 4 in "H
    // 12.345 m" become position 2, length 6. A minus sign stays outside, so the digits are rounded
    // without their sign.
    std::int64_t k = 0;
    while (*position - k > 0 && kxtextreplaceengine::IsDigit(text[*position - k - 1]))
        ++k;
    *position -= k;
    *length += k;
    const double value = GetDouble(text, *position, *length);
    // The picture has one place more than the number has integer digits, for a carry such as 99.96
    // to 100.0. Two integer digits and two decimals give "#*#.##", one integer digit and no
    // decimals "##".
    QString picture = QStringLiteral("#");
    if (k == 1) picture += u'#';
    if (k >= 2) picture += QString(k - 1, u'*') + u'#';
    if (decimals > 0) picture += u'.' + QString(decimals, u'#');
    SetDouble(value, picture, 0, picture.size(), rounding);
    // Drops the blank of the extra place when no carry needed it, so that the number does not move
    // away from the text before it.
    if (picture.startsWith(u' ')) picture.remove(0, 1);
    return picture;
}

// Counts the entries marked as changed, including those edited back to their first text; Writable
// sorts these out.
std::int64_t KxTextReplaceEngine::CountChanged(const TextList& list)
{
    return std::int64_t(std::count_if(list.begin(), list.end(), [](const tagTEXTITEM& item) { return item.bChanged; }));
}

std::int64_t KxTextReplaceEngine::GetChangedCount()
{
    // A plan whose list has not been built has no changes, so no list is made for the count.
    const auto found = m_lists.find(m_pCurrent);
    return found == m_lists.end() ? 0 : CountChanged(found->second);
}

// ---- Writing ---------------------------------------------------------------------------------------------------

std::vector<KxTextReplaceEngine::Pending> KxTextReplaceEngine::Writable(KxDrawSheet* sheet)
{
    std::vector<Pending> items;
    const auto found = m_lists.find(sheet);
    if (found == m_lists.end()) return items;
    for (const tagTEXTITEM& item : found->second) {
        // An entry changed from "A" to "B" and back to "A" is still marked, but its element
        // already has that text and needs no undo step. With onlySelected on, changes to
        // unselected texts are held back as well.
        if (IsConsidered(item) && item.bChanged && !kxtextreplaceengine::HasText(item.pElement, item.strText))
            items.push_back(Pending{item.pElement, item.strText});
    }
    return items;
}

// List and order must go together, since the order holds indices into the list. After writing, the
// list's element pointers are out of date, and the next GetTextList reads the sheet anew.
void KxTextReplaceEngine::Forget(KxDrawSheet* sheet)
{
    m_lists.erase(sheet);
    m_orders.erase(sheet);
}

tagDRAWDESC* KxTextReplaceEngine::CopyWithText(tagDRAWDESC* e, const QString& text)
{
    tagDRAWDESC* copy = KxDrawBase::CopyElement(e, 0);
    tagDRAWDESC* grown = copy ? KxDrawBase::ReAllocElement(copy, text.size()) : nullptr;
    // When growing fails the copy still belongs to this function and has to be freed here.
    if (!grown) {
        KxDrawBase::FreeElement(copy);
        return nullptr;
    }
    double* data = nullptr;
    // Fetched after the growing, since the element may have moved in memory.
    char16_t* target = KxDrawBase::GetPointersOfElement(grown, &data);
    std::memcpy(target, text.utf16(), sizeof(char16_t) * std::size_t(text.size()));
    target[text.size()] = 0;
    // The outline copied along belongs to the old text, so it is marked for computing anew.
    data[KxDrawDesc::kTextOutline] = KxDrawDesc::kNotComputed;
    return grown;
}

bool KxTextReplaceEngine::WriteItem(KxDrawSheet* sheet, tagDRAWDESC* before, tagDRAWDESC* e, const QString& text,
                                    tagDRAWDESC** put)
{
    *put = nullptr;
    // An empty text removes the element instead of leaving an invisible one. `put` stays null to
    // tell the caller that nothing stands in its place.
    if (text.isEmpty()) {
        sheet->EditReplace(before, e, nullptr, 1);
        return true;
    }
    tagDRAWDESC* copy = CopyWithText(e, text);
    if (!copy) return false;
    sheet->EditReplace(before, e, copy, 1);
    *put = copy;
    return true;
}

bool KxTextReplaceEngine::WriteItems(KxDrawSheet* sheet, const std::vector<Pending>& items)
{
    // One walk in drawing order: each element's predecessor is what stands before it now. The items come in the
    // drawing order of the list's making, so each is met as the next one expected.
    std::size_t next = 0;
    tagDRAWDESC* before = nullptr;
    for (tagDRAWDESC *e = sheet->GetElements(), *following = nullptr; e && next < items.size(); e = following) {
        // Read before the change, because afterwards `e` may no longer be part of the sheet's
        // chain.
        following = e->pNext;
        if (e != items[next].element) {
            before = e;
            continue;
        }
        tagDRAWDESC* put = nullptr;
        if (!WriteItem(sheet, before, e, items[next].text, &put)) return false;
        // The copy now stands where `e` stood and precedes the next element. After a removal
        // `before` stays: in A, B, C with B removed, C is replaced behind A.
        if (put) before = put;
        ++next;
    }
    if (next == items.size()) return true;
    // The plan's order changed since the list was made: the rest by their predecessors.
    std::unordered_map<const tagDRAWDESC*, const QString*> pending;
    // Maps each remaining element to its text inside `items`, which therefore has to stay
    // unchanged during the walk.
    pending.reserve(items.size() - next);
    for (std::size_t i = next; i < items.size(); ++i)
        pending.emplace(items[i].element, &items[i].text);
    // The second walk starts again at the head, because the remaining elements may stand before
    // the point the first one reached. An element that is no longer in the sheet is simply not
    // met.
    before = nullptr;
    for (tagDRAWDESC *e = sheet->GetElements(), *following = nullptr; e; e = following) {
        following = e->pNext;
        const auto found = pending.find(e);
        if (found == pending.end()) {
            before = e;
            continue;
        }
        tagDRAWDESC* put = nullptr;
        if (!WriteItem(sheet, before, e, *found->second, &put)) return false;
        if (put) before = put;
    }
    return true;
}

std::int64_t KxTextReplaceEngine::ApplyChanges(KxDrawSheet* sheet, std::uint64_t groupId)
{
    // Taken as copies before anything is written, so the walk over the sheet does not depend on
    // the list.
    const std::vector<Pending> items = Writable(sheet);
    if (items.empty()) return 0;
    KxDrawUndo* undo = sheet->GetUndo(1);
    if (!undo) return -1;
    // Set for the duration of the group so that its questions reach the user, and taken back on
    // the failing path as well as at the end.
    undo->SetFeedback(&m_feedback);
    // When the group is refused the sheet is unchanged and the pending changes stay in the list
    // for another try.
    if (!undo->StartGroup(std::int64_t(items.size()), groupId)) {
        undo->SetFeedback(nullptr);
        return -1;
    }
    const int locked = sheet->LockEdit(0);
    sheet->ClearSelection();
    WriteItems(sheet, items);
    sheet->LockEdit(locked);
    undo->CloseGroup();
    undo->SetID(0);
    undo->SetFeedback(nullptr);
    // Must follow the writing: the list still points to the replaced elements.
    Forget(sheet);
    return std::int64_t(items.size());
}

std::int64_t KxTextReplaceEngine::WriteAll(std::uint64_t groupId)
{
    struct Work
    {
        KxDrawSheet* sheet;
        std::vector<Pending> items;
        KxDrawUndo* undo;
    };
    std::vector<Work> work;
    // Goes over all plans, ticked or not: changes made while a plan was ticked are written even if
    // the tick has been removed since.
    for (const Plan& plan : m_plans) {
        std::vector<Pending> items = Writable(plan.sheet);
        // Plans with nothing to write are left out and get no undo group.
        if (!items.empty()) work.push_back(Work{plan.sheet, std::move(items), plan.sheet->GetUndo(1)});
    }
    std::vector<KxPlanUndoGroups::Plan> groups;
    for (const Work& w : work)
        groups.push_back({w.undo, std::int64_t(w.items.size())});
    // All groups are opened before the first text is written, so on -1 no plan has been altered
    // and the lists keep their changes.
    if (!KxPlanUndoGroups::OpenAll(groups, groupId, m_feedback)) return -1;
    std::int64_t written = 0;
    for (Work& w : work) {
        const int locked = w.sheet->LockEdit(0);
        w.sheet->ClearSelection();
        WriteItems(w.sheet, w.items);
        w.sheet->LockEdit(locked);
        KxPlanUndoGroups::Close(w.undo);
        written += std::int64_t(w.items.size());
        Forget(w.sheet);
    }
    // The search position refers to lists that have just been dropped; the next search builds them
    // anew and starts at the first item.
    ResetSearch();
    return written;
}
