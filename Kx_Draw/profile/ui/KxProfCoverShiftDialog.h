#pragma once
// KxProfCoverShiftDialog: the modeless task "Profillinie andecken / verschieben" (command 33168) that covers the
// active profile line (its parallel at the cover thickness) or shifts it vertically and horizontally, in the ticked
// stations of a plan run. The result replaces the line, or is copied - optionally only a range of its points - as a
// horizon line or an Elling line into a chosen open project; a horizon in use there is united with the copy or
// replaced in the overlap, as the user answers.
//
// UI thread only.

#include "profile/ui/KxEditProfDialog.h"

#include <QString>

#include <memory>

class KxDrawDoc;
class KxDrawSheet;
class KxProfile;

class KxProfCoverShiftDialog : public KxEditProfDialog
{
public:
    static constexpr unsigned kDialogId = 11691;
    static constexpr unsigned kTaskId = 33168;
    // Controls.
    static constexpr unsigned kOperationCombo = 11670;
    static constexpr unsigned kLineGroup = 11702;
    static constexpr unsigned kHorizontalEdit = 11692;
    static constexpr unsigned kVerticalEdit = 11693;
    static constexpr unsigned kVerticalLabel = 11695;
    static constexpr unsigned kHorizontalLabel = 11696;
    static constexpr unsigned kCopyCheck = 11651;
    static constexpr unsigned kRangeCheck = 11784;
    static constexpr unsigned kPointCombo = 11785;
    // Strings; 11784 and 11792 are the family's texts of the point deletion and renaming tasks.
    static constexpr unsigned kAmountTexts = 11668;
    static constexpr unsigned kNoRangePointText = 11784;
    static constexpr unsigned kEllingToHorizonText = 11792;

    /// The operations of combo 11670.
    enum Operation
    {
        kCover = 0,
        kShift = 1,
    };

    KxProfCoverShiftDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxProfile* profile, int lineNo, int lineSub,
                           KxDrawDoc* doc);
    /// The plan view's command 33168 on the line: the task with its window, messages to `feedback`; null when the
    /// window cannot be made.
    static std::unique_ptr<KxProfCoverShiftDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxProfile* profile,
                                                         int lineNo, int lineSub, KxDrawDoc* doc,
                                                         KxFeedback& feedback);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// The line covered, shifted or copied in the ticked stations; the task ends.
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void OnProfileChanged() override;
    /// The amounts, the operation or the range changed: the preview anew.
    virtual void OnValueChanged();
    void OnRangeChanged();
    void OnRangeFlagChanged();
    void OnCopyChanged();
    void OnSelectLineId();
    void OnLineKindChanged();

    /// "%c1-%c1": the whole line from the first to the last point (the mask letters L and R, or S and E).
    static QString WholeLineRange(int elling);
    /// The range the preview shows: the range text with the range flag (blank for an empty text), else none.
    static QString PreviewRange(int useRange, const QString& range);

    int GetOperation() const { return m_iParType; }
    int IsCopy() const { return m_bCopy; }

    KXW_DECLARE_MAP();

private:
    void LoadSettings();
    /// The line's points that the range gives on the sheet's own profile.
    std::int64_t CountRangePoints(const QString& range) const;
    /// Enables the range controls with copy and range flag.
    void EnableRange();
    /// The target of a copy: its project (null when none is chosen) and line number.
    KxCoorBase* CopyTarget(int* targetLine) const;

    QString m_strLineLabel;
    QString m_strHorizontal;
    QString m_strVertical;
    int m_bCopy = 0;
};
