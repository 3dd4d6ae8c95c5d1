#pragma once
// KxTextReplaceEngine: searching and changing the texts of several plans. Per plan it keeps a list of the plan's
// editable text elements (visible layer, not locked), ordered by the x of their insertion points, each with a
// pending text; it steps from match to match across the ticked plans (find next), changes pending texts (replace
// once, replace all, hand editing, number rounding, writing from a template) and finally writes the pending texts
// into the plans as undoable replacements, one undo group per plan under one shared undo id. Nothing in a plan
// changes before that write.
//
// The items of a list stand in the drawing order of their elements, so that replacing all and writing go through the
// texts and the elements in step; the search steps through them in the order of their x (GetItem).
//
// Tasks: 0 search and replace, 1 search and edit (the found text is edited by hand), 2 number rounding (numbers
// with a given count of decimals get another count), 3 search and write (the whole text is written anew from a
// template in which "<*>" stands for the old text and "<?>" for the found part).
//
// The plans are the rows of the task's plan list with their ticks (SetPlans); the current plan is the one the
// search is in. After the last match of the last ticked plan the end is reported once; the next find starts
// again with the first ticked plan. Messages ("DrawMult") go to the feedback given.
//
// UI thread only.

#include <QString>
#include <cstdint>
#include <map>
#include <vector>

class KxDrawSheet;
class KxFeedback;
struct tagDRAWDESC;

/// One editable text element of a plan with its pending text.
struct tagTEXTITEM
{
    QString strText;                 ///< the pending text; at first the element's text
    tagDRAWDESC* pElement = nullptr; ///< the text element in the plan (not owned)
    int bSelected = 0;               ///< selected in the plan when the list was built
    int bChanged = 0;                ///< set once a change gave the pending text; never reset
};

class KxTextReplaceEngine
{
public:
    enum Task : int
    {
        kReplace = 0,
        kEdit = 1,
        kRound = 2,
        kWrite = 3,
    };
    /// The answers of FindNext.
    enum FindResult : int
    {
        kRefused = -1,   ///< a malformed character code or too many decimals: nothing done
        kNoList = 0,     ///< the current plan is not one of the plans
        kMatch = 1,      ///< a match is shown
        kEndReported = 2 ///< the end of the last ticked plan (reported once)
    };
    /// Strings: the total of a replace all, the warning that nothing changed.
    static constexpr unsigned kTotalText = 12718;
    static constexpr unsigned kNoChangeText = 12719;
    static constexpr unsigned kMaxDigits = 12;

    struct Options
    {
        int task = kReplace;
        QString search;
        QString replace; ///< the replace text (tasks 0, 1) or the template (task 3)
        int matchCase = 0;
        int wildcards = 0;
        int codes = 0; ///< "<#" decimal code ">" stands for the character with that code
        int oldDigits = 5;
        int newDigits = 3;
        int rounding = 0; ///< 0 "EDV", 1 "DIN", 2 "Geodätisch"
        int onlySelected = 0;
    };
    struct Plan
    {
        KxDrawSheet* sheet = nullptr;
        int ticked = 0;
    };
    using TextList = std::vector<tagTEXTITEM>;

    explicit KxTextReplaceEngine(KxFeedback& feedback);

    /// The options of the next command (a changed search text or old decimals restarts the search at the next
    /// find).
    void SetOptions(const Options& options) { m_options = options; }
    const Options& GetOptions() const { return m_options; }
    /// The plan list's rows in order with their ticks, and the plan the search is in.
    void SetPlans(const std::vector<Plan>& plans, KxDrawSheet* current);
    /// Another current plan: the search is reset when it changed.
    void SetCurrentPlan(KxDrawSheet* sheet);
    KxDrawSheet* GetCurrentPlan() const { return m_pCurrent; }

    /// The current plan's list (built on first use, in drawing order); null when the plan is not one of the plans.
    TextList* GetTextList();
    TextList* GetTextList(KxDrawSheet* sheet);
    /// The plan's item at the position in the order of the search (by x); null outside the list.
    tagTEXTITEM* GetItem(KxDrawSheet* sheet, std::int64_t position);
    /// Fills the list with the sheet's editable texts in drawing order; with `byX` also the list's indices ordered
    /// stably by the x of the insertion points.
    static std::int64_t BuildTextList(KxDrawSheet* sheet, TextList& list, std::vector<std::int64_t>* byX = nullptr);

    /// Nothing found, at the first item of the current plan; the end flag cleared.
    void ResetSearch();
    int FindNext();
    /// Replaces the shown match: 1 when the text changed (the next match is then shown), 0 when it would not
    /// change (warning 12719), -1 without a match or refused.
    int Replace();
    /// Replaces every match of the ticked plans; the number of changes (the total 12718, or warning 12719).
    std::int64_t ReplaceAll();
    /// Hand editing (task 1): the text of the shown match's item becomes `text`; 0 without a match.
    int EditPending(const QString& text);

    /// Tasks 0 to 2: the old text with the part at position for length replaced, start = position + the
    /// replacement's length. Task 3: the template written out, start = its length.
    static QString BuildReplacement(int task, const QString& old, std::int64_t position, std::int64_t length,
                                    const QString& replacement, std::int64_t* start);
    /// The first "." at or after start followed by exactly `decimals` digits; its position (length decimals + 1)
    /// or -1.
    static std::int64_t FindNumber(const QString& text, int decimals, std::int64_t start, std::int64_t* length);
    /// The number whose decimals start at the match, widened over its integer digits, written with `decimals`
    /// decimals and one place more for a carry.
    static QString RoundNumber(const QString& text, std::int64_t* position, std::int64_t* length, int decimals,
                               int rounding);
    /// A copy of the text element with the text (also an empty one); null when it cannot be made. The caller owns
    /// it.
    static tagDRAWDESC* CopyWithText(tagDRAWDESC* e, const QString& text);
    /// Items with the changed flag.
    static std::int64_t CountChanged(const TextList& list);
    std::int64_t GetChangedCount();

    /// Writes the pending changes of one plan under the undo id: the number of elements written, 0 for none,
    /// -1 when its undo group cannot be opened.
    std::int64_t ApplyChanges(KxDrawSheet* sheet, std::uint64_t groupId);
    /// Writes the pending changes of every plan (ticked or not). All undo groups are opened first; when one
    /// cannot be, nothing is written anywhere and -1 is returned. Else the number of elements written.
    std::int64_t WriteAll(std::uint64_t groupId);

    // ---- The shown match ---------------------------------------------------------------------------------------
    std::int64_t GetCurrentItem() const { return m_nCurrentItem; }
    std::int64_t GetFoundPos() const { return m_nFoundPos; }
    std::int64_t GetFoundLength() const { return m_nFoundLength; }
    tagDRAWDESC* GetHighlighted() const { return m_pHighlighted; }
    int GetEndFlag() const { return m_bEnd; }
    /// The pending text of the shown match's item (empty without one).
    QString GetShownText() const;

private:
    /// The prepared search and replacement texts; false on a malformed code or too many decimals.
    bool Prepare(QString* search, QString* replacement) const;
    bool IsConsidered(const tagTEXTITEM& item) const;
    /// The first match in the item at or after start: position and length; -1 for none.
    std::int64_t FindIn(const tagTEXTITEM& item, const QString& search, std::int64_t start, std::int64_t* length) const;
    /// Changes the text at the match (task 2 widens the match first; task 3 writes the template out); start after
    /// the change. False, with the text kept, when it would not change.
    bool ChangeAt(QString& text, std::int64_t* position, std::int64_t* length, const QString& replacement,
                  std::int64_t* start) const;
    void Restart();
    int PlanRow(const KxDrawSheet* sheet) const;
    /// The next ticked plan after the current one; null after the last.
    KxDrawSheet* NextTicked() const;
    KxDrawSheet* FirstTicked() const;
    int TickedCount() const;
    /// A text to write: the element and its new text (shared with the item), side by side so that the write reads
    /// them in sequence.
    struct Pending
    {
        tagDRAWDESC* element;
        QString text;
    };
    /// The considered, changed items whose pending text differs from the element's present text, in the drawing
    /// order of their elements when the list was built.
    std::vector<Pending> Writable(KxDrawSheet* sheet);
    /// Replaces the elements of the items (in drawing order) in one walk over the sheet; false when a copy could
    /// not be made.
    static bool WriteItems(KxDrawSheet* sheet, const std::vector<Pending>& items);
    /// Replaces one element by a copy with the text (null for an empty text); false when the copy fails.
    static bool WriteItem(KxDrawSheet* sheet, tagDRAWDESC* before, tagDRAWDESC* e, const QString& text,
                          tagDRAWDESC** put);
    void Forget(KxDrawSheet* sheet);

    KxFeedback& m_feedback;
    Options m_options;
    std::vector<Plan> m_plans;
    std::map<KxDrawSheet*, TextList> m_lists;
    /// Per list: its indices in the order of the search (by x).
    std::map<KxDrawSheet*, std::vector<std::int64_t>> m_orders;
    KxDrawSheet* m_pCurrent = nullptr;
    std::int64_t m_nCurrentItem = 0;
    std::int64_t m_nStartPos = 0;
    std::int64_t m_nFoundPos = -1;
    std::int64_t m_nFoundLength = 0;
    tagDRAWDESC* m_pHighlighted = nullptr;
    int m_bEnd = 0;
    QString m_strLastSearch;
    int m_nLastDigits = -1;
};
