#pragma once
// KxTextReplaceDialog: the drawing task "Textelemente bearbeiten" (template 12710, task 33135). It searches the
// text elements of the ticked plans and changes them in one of four tasks chosen in a drop-down list: search and
// replace, search and edit by hand, number rounding and search and write from a template. The changes are held as
// pending texts per plan by KxTextReplaceEngine; only OK writes them, one undo group per plan under the action's
// shared undo id. The plan list marks with "+" the plans that hold a selected text; check box 12721 restricts the
// tasks to selected texts. The search, replace and write boxes remember their earlier inputs (settings FINDALL,
// REPLALL, WRITALL, kept when OK writes); F3 finds the next match. Find next stands in a tool bar of its own, replace
// once and replace all one under the other in a second one (images of bitmap 12710, white transparent).
//
// UI thread only.

#include "framework/ui/KxToolBarCtrl.h"
#include "selection/KxTextReplaceEngine.h"
#include "selection/ui/KxDrawMultiDialog.h"

#include <QString>
#include <array>
#include <memory>

class KxEditBox;

class KxTextReplaceDialog : public KxDrawMultiDialog
{
public:
    static constexpr unsigned kTemplateId = 12710;
    static constexpr unsigned kTaskId = 33135;
    /// Controls of the template.
    static constexpr unsigned kStatus = 12711;
    static constexpr unsigned kTaskList = 12712;
    static constexpr unsigned kSearchLabel = 12713;
    static constexpr unsigned kSearchBox = 12714;
    static constexpr unsigned kReplaceLabel = 12715;
    static constexpr unsigned kReplaceBox = 12716;
    static constexpr unsigned kMatchCase = 12717;
    static constexpr unsigned kWildcards = 12718;
    static constexpr unsigned kCodes = 12720;
    /// The places of the two tool bars (the bars take their ids).
    static constexpr unsigned kFindBar = 12722;
    static constexpr unsigned kReplaceBar = 12723;
    static constexpr unsigned kFindNextButton = 12724;
    static constexpr unsigned kReplaceButton = 12725;
    static constexpr unsigned kReplaceAllButton = 12726;
    static constexpr unsigned kOldDigits = 12727;
    static constexpr unsigned kOldDigitsSpin = 12728;
    static constexpr unsigned kNewDigits = 12729;
    static constexpr unsigned kNewDigitsSpin = 12730;
    static constexpr unsigned kDigitsLabel = 12731;
    static constexpr unsigned kRoundingLabel = 12732;
    static constexpr unsigned kRoundEdv = 12733;
    static constexpr unsigned kRoundDin = 12734;
    static constexpr unsigned kRoundGeodetic = 12735;
    static constexpr unsigned kTextView = 12736;
    static constexpr unsigned kHint = 12737;
    static constexpr unsigned kWriteBox = 12738;
    /// Strings: the task names and the labels of the two boxes by task.
    static constexpr unsigned kTaskNames = 12710;
    static constexpr unsigned kSearchLabels = 12711;
    static constexpr unsigned kReplaceLabels = 12712;
    static constexpr unsigned kHints = 12713;
    /// String: the hint once the search has passed the last match of the last ticked plan.
    static constexpr unsigned kEndOfSearch = 12714;
    /// Strings: the tool tips of find next, replace once and replace all; the bitmap of their images.
    static constexpr unsigned kFindTip = 12715;
    static constexpr unsigned kReplaceTip = 12716;
    static constexpr unsigned kReplaceAllTip = 12717;
    static constexpr unsigned kButtonBitmap = 12710;
    /// The colours of the found text in the preview.
    static constexpr std::uint32_t kFoundColour = 0xFF00FFu;
    static constexpr std::uint32_t kFoundColourOnMagenta = 0x0000FFu;

    KxTextReplaceDialog(kxw::Wnd* view, KxDrawSheet* sheet);
    ~KxTextReplaceDialog() override;

    /// The task on the view's sheet, or null when the sheet holds no text element or the window cannot be made.
    static std::unique_ptr<KxTextReplaceDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback);

    /// Listed when the plan has text elements, marked when one of its selected elements is a text.
    int CanProcessSheet(KxDrawSheet* sheet, int* mark) override;
    bool OnInitDialog() override;
    /// Writes the pending texts of every plan under one undo id; with nothing pending it says so and stays.
    void OnOK() override;
    void ChangeSheet(KxDrawSheet* sheet) override;
    /// F3: the next match.
    bool PreTranslateMessage(kxw::Msg& msg) override;

    /// The chosen task (0 replace, 1 edit, 2 rounding, 3 write).
    int GetTask() const { return m_nTask; }
    KxTextReplaceEngine& Engine();

    void OnSelectTask();
    void OnSearchChanged();
    void OnFindNext();
    void OnReplace();
    void OnReplaceAll();
    /// Task 1: the text view's text becomes the pending text of the shown match.
    void OnEditChanged();
    void OnOnlySelected();
    void OnTextPlanCheckChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);
    /// The tool-bar button of find next, replace once or replace all; null without one.
    QAction* GetToolButton(unsigned command) const;
    /// The status line of the current plan: its texts and how many of them were changed; the find and replace
    /// buttons and the hint by the state of the search.
    void UpdateStatus();
    /// The preview: the pending texts of the current plan in the task colour, the found one in magenta (red when
    /// the selection colour is magenta).
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void FillTaskList();
    /// The buttons and the hint: nothing to search for, nothing found yet, a match shown.
    void UpdateButtons();
    /// The tool bar on the place's rectangle with the buttons of the commands, showing images from `first` on.
    void CreateToolBar(KxToolBarCtrl& bar, unsigned place, const QList<uint>& commands, int first);
    void OnUpdateToolButton(kxw::CmdUI* ui);
    /// A copy of the element with the text drawn in the colour; false when the copy cannot be made.
    bool DrawWithText(tagDRAWDESC* e, const QString& text, kxw::DC* dc, const double view[5], const QPoint& origin,
                      std::uint32_t colour, const QRegion* clip);
    /// Labels, boxes and the rounding controls of the chosen task.
    void ShowTaskControls();
    /// The controls' values and the plan list's ticks handed to the engine; false on a bad number.
    bool SyncEngine();
    /// The shown match in the text view, its part selected.
    void ShowMatch();
    /// The sheet the task shows (its start sheet until the view gave it one).
    KxDrawSheet* CurrentSheet() const;
    /// The changed texts of all plans.
    std::int64_t PendingCount();
    /// The three history boxes over the template's fields, filled from their settings.
    void CreateHistoryBoxes();
    /// The boxes' histories, the current inputs first, into their settings.
    void KeepHistories();

    std::unique_ptr<KxTextReplaceEngine> m_pEngine;
    int m_nTask = 0;
    QString m_strSearch;
    QString m_strReplace;
    QString m_strWrite;
    /// The histories of the search, replace and write boxes (labels each ended by 0x7F).
    std::array<QString, 3> m_histories;
    std::array<std::unique_ptr<KxEditBox>, 3> m_boxes;
    int m_bMatchCase = 0;
    int m_bWildcards = 0;
    int m_bCodes = 0;
    int m_nOldDigits = 5;
    int m_nNewDigits = 3;
    int m_nRounding = 0;
    bool m_bReady = false;
    /// The states UpdateButtons gave find next and the two replace buttons.
    bool m_bCanFind = false;
    bool m_bCanReplace = false;
    KxToolBarCtrl m_findBar;
    KxToolBarCtrl m_replaceBar;
};
