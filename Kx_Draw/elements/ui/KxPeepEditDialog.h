#pragma once
// KxPeepEditDialog: "Durchblick bearbeiten", the modeless task 33081 that edits one plan-frame viewport: the sheet
// it shows, the display of each layer (reset to the layers' own, or exchanged through a list data file), whether its
// border is shown and printed, and its border - moved by a click onto the new lower-left corner ("&Verschieben..."),
// fitted into a rectangle given by two clicks or one drag ("&Einpassen..."), or drawn anew in the line child
// (KxLineEditDialog, "&Umgrenzung..."). The working border is a copy; the viewport and the sheet stay untouched until
// OK, which rebuilds the viewport in one undo group (KxPeepholeEdit::Rebuild) - or ends like Cancel when nothing
// changed. A moved or fitted border carries the viewport's shift with its centre, so that the frame keeps showing the
// same part of the child; a border drawn anew keeps the shift.
//
// Clicks arrive in frame plan coordinates (the view has left the viewport focus). Settings section "PeepEditDialog"
// (EXCHANGENAME, PLANCOR), written on a committed OK only.
//
// UI thread only.

#include "elements/KxPeepholeEdit.h"
#include "engine/ui/KxDrawDialog.h"

#include <QString>
#include <memory>

class KxDrawDoc;
class KxFeedback;
class KxLineEditDialog;
class KxListCtrl;
class KxPeephole;
class QPen;

class KxPeepEditDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 12640;
    static constexpr unsigned kTaskId = 33081;
    static constexpr int kResetButton = 12640;
    static constexpr int kBorderButton = 12641;
    static constexpr int kMoveButton = 12642;
    static constexpr int kMovePrompt = 12643;
    static constexpr int kFitButton = 12644;
    static constexpr int kFitPrompt = 12645;
    /// Message 12643 and the module tag it is shown under (the help id is the template id).
    static const QString kGridLostText;
    static const QString kModule;

    /// The task on the viewport of the frame sheet shown by `view`.
    KxPeepEditDialog(kxw::Wnd* view, KxDrawDoc* document, KxDrawSheet* frame, KxPeephole* viewport);
    ~KxPeepEditDialog() override;

    /// The view's command 33081 after its own checks; null without viewport or frame, or when the window cannot be
    /// made.
    static std::unique_ptr<KxPeepEditDialog> Start(kxw::Wnd* view, KxDrawDoc* document, KxDrawSheet* frame,
                                                   KxPeephole* viewport, KxFeedback& feedback);

    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    const tagDRAWDESC* GetWorkingBorder() const { return m_pBorder; }
    KxLineEditDialog* GetBorderDialog() const { return m_pBorderDialog.get(); }
    bool IsMoving() const { return m_bMove != 0; }
    bool IsFitting() const { return m_bFit != 0; }
    int GetFitStage() const { return m_nFitStage; }
    bool FollowsBorder() const { return m_bFollow != 0; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    /// Flags 1 button down, 2 button up, 0 move; the tolerance is the pick radius in frame units.
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    int ShowCursor(double x, double y, double tolerance) override;
    unsigned WantElement() override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    KXW_DECLARE_MAP();

    void OnResetLayers();
    void OnRedrawBorder();
    void OnMove();
    void OnFit();
    /// Message 1045 of the border child (or of the property take-over).
    std::intptr_t OnChildEnded();
    void OnSheetChosen();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    KxFeedback& Feedback() const;
    /// The choice of the controls: sheet, display words and border flag.
    KxPeepholeEdit::Choice CurrentChoice();
    void Commit(const KxPeepholeEdit::Choice& choice);
    /// Shows or empties the mode's prompt and disables or enables its button; the focus goes to OK.
    void ShowMode(int button, int prompt, bool on, const QString& text);
    void FitTo(double x, double y);
    /// The element drawn into the rectangle of the two corners (scaled when its vertex box differs from it by
    /// more than 1e-4), its box with `boxPen` and the diagonal from first to second with `diagonalPen` when given.
    void DrawInRect(kxw::DC* dc, const tagDRAWDESC* element, const KxPoint& first, const KxPoint& second,
                    const double view[5], const QPoint& origin, const QPen& pen, const QPen* boxPen,
                    const QPen* diagonalPen);

    kxw::Wnd* m_pView = nullptr;
    KxDrawDoc* m_pDocument = nullptr;
    KxFeedback* m_pFeedback = nullptr;
    KxPeephole* m_pViewport = nullptr;
    tagDRAWDESC* m_pBorder = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    QString m_strExchangeName;
    int m_bBorderFlag = 1;
    std::unique_ptr<KxLineEditDialog> m_pBorderDialog;
    std::unique_ptr<KxLineEditDialog> m_pEndedBorderDialog;
    int m_bMove = 0;
    int m_bFit = 0;
    int m_nFitStage = 0;
    double m_dCursorX = 0.0;
    double m_dCursorY = 0.0;
    int m_bFollow = 1;
};
