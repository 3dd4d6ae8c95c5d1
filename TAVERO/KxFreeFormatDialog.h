#pragma once
// KxFreeFormatDialog: "Arrange in Columns" (30620): the lines of the range split into elements at delimiters and
// written into columns joined by a fill text; the widths determined from the text, equal, given one by one or
// derived from upper column limits. Live it is modeless beside the view (settings of section
// "FreeFormatDialog"): it picks the delimiter of the range's first line, shows a test line with its elements
// marked (following the caret), the determined widths and, on request, the resulting columns as bands in the
// text; OK asks its questions, runs the tool as one undo step, records the step while a macro is recorded and
// closes. On a recorded step it runs modal (help 999) and OK only writes the step.
//
// UI thread only.

#include "TaveroModelessDialog.h"

#include "framework/ui/KxEditBox.h"

class KxFreeFormatEvent;

class KxFreeFormatDialog : public TaveroModelessDialog
{
public:
    static constexpr unsigned kTemplateId = 30620;
    static constexpr int kEntireId = 30621;
    static constexpr int kSelectedId = 30622;
    static constexpr int kMarkedId = 30623;
    static constexpr int kDelimiterId = 30624;
    static constexpr int kDelimiterTypeId = 30625;
    static constexpr int kFillId = 30626;
    static constexpr int kWidthModeId = 30627;
    static constexpr int kLeftId = 30629;
    static constexpr int kEachId = 30630;
    static constexpr int kTestLineId = 30631;
    static constexpr int kSpinId = 30632;
    static constexpr int kDisplayId = 30633;
    static constexpr int kWidthLabelId = 30634;
    static constexpr int kFromTabsId = 30635;
    static constexpr int kDeterminedId = 30636;
    static constexpr int kEqualId = 30637;
    static constexpr int kWidthsId = 30638;
    static constexpr int kLimitsId = 30639;
    static constexpr int kPreviewId = 30640;
    static constexpr int kProgressId = 30641;

    /// event null: live on the view.
    KxFreeFormatDialog(KxFreeFormatEvent* event, KxEditView* view, KxFeedback& feedback);

    bool OnInitDialog() override;
    void OnOK() override;
    void SelectionChanged() override;
    void CaretLineChanged(std::int64_t line) override;
    void FillEvent(KxFreeFormatEvent& event) const;
    /// The first matching delimiter type of a line's characters (tab, vertical bar, semicolon, comma, blank; -1
    /// for none), and the marker row of the test display (each element "<-->", one character "<").
    static int DetectedType(const QString& line);
    static QString MarkerRow(const std::u16string& line, const QString& delimiters, int each);

    KXW_DECLARE_MAP();

private:
    void OnRange(unsigned id);
    void OnDelimiter();
    void OnWidthMode();
    void OnFromTabs();
    void Renew();
    void ShowTestLine();
    void ShowWidthControls();
    void TakeControls();
    int TypeChosen() const;
    int WidthMode() const;
    QString WidthsText() const;
    QString Delimiters() const;
    QString Fill() const;
    /// First and last line of the range and the marked-only flag; false when the range holds no line.
    bool RangeLines(std::int64_t* first, std::int64_t* last, bool* markedOnly) const;

    KxEditBox m_DelimiterBox;
    KxEditBox m_FillBox;
    QString m_strDelimiters;                        ///< "DELIM": the box's history
    QString m_strFills;                             ///< "FILL": the box's history
    int m_nRange = 0;
    int m_nDelimiterType = 1;                       ///< "DELIMTYPE"
    int m_nEach = 0;                                ///< "EACH"
    int m_nWidth = 0;                               ///< "WIDTH": the width mode, N >= 1 the equal width
    QString m_strWidths = QStringLiteral("16, 16"); ///< "WIDTHS"
    QString m_strLimits = QStringLiteral("16, 32"); ///< "LIMITS"
    int m_nLeft = 0;                                ///< "LEFT"
    bool m_bInitialised = false;
    bool m_bFollowing = false;
};
