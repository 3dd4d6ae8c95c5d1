#pragma once
// KxEditTextDialog: "Text", the modeless task that places a new text on a drawing sheet or edits a text element.
// It keeps a working copy, shows it live in the view and on OK puts it into the sheet as one undo step; an
// unchanged element (within 1e-4) is not written.
//
// The anchor is edited as a vertical (1 to 3) and a horizontal digit (0 to 3); 10 is the special anchor of one-line
// numbers aligned at their decimal point. The commit checks the text and the anchor (KxTextElement) and says why it
// refuses. Clicks by the focused field: the insertion point fields place the text (a reference point still on it
// follows), the height field sizes it, the rotation field turns it, the reference fields place the reference point;
// with no field focused a click places the text and a drag turns it.
//
// Settings section "EditTextDialog" (a new text: TEXTSIZE, TXTANGLE, ALIGN, TRANSPARENT, COLOR, EXTRA, FONT, PEN;
// always WIDTH, HEIGHT and PLANCOR).
//
// Keys: Esc cancels the task wherever the focus is; Tab in the text editor leaves it for the insertion point
// (Shift+Tab for OK) instead of typing a tab. The window follows resizing: the text editor takes up the change,
// the rows below it move down and their fields widen. Closing the task gives the drawing data its snap mode of the
// opening back and switches the element pick mode off.
//
// UI thread only.

#include "elements/KxTextElement.h"
#include "engine/ui/KxDrawDialog.h"

#include <QString>
#include <memory>

class KxEditCtrl;
class KxFeedback;
class KxPaintClickFilter;
class QPainter;

class KxEditTextDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 11903;
    static constexpr unsigned kTaskId = 33070;
    static constexpr int kEditor = 11915;
    static constexpr int kZField = 11902;
    static constexpr int kLeaderCheck = 11983;
    static constexpr int kRefX = 12038;
    static constexpr int kRefY = 12039;
    static constexpr int kRefZ = 12098;
    static constexpr int kRefReset = 11959;
    static constexpr int kGapsCheck = 11938;
    static constexpr int kBackMode = 12021;
    static constexpr int kBackButton = 12013;
    static constexpr int kBackSwatch = 11964;
    static constexpr int kRotation = 11906;
    static constexpr int kVertical = 11919;
    static constexpr int kVerticalSpin = 11920;
    static constexpr int kHorizontal = 11921;
    static constexpr int kHorizontalSpin = 11922;
    static constexpr int kHeight = 11904;
    static constexpr int kDecoration = 11907;
    static constexpr int kLayerBar = 10510;

    /// The task on the sheet shown by `view` at (x, y) for a new text (element null) or the element. The window is
    /// made at once.
    KxEditTextDialog(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y, tagDRAWDESC* element);
    ~KxEditTextDialog() override;

    /// Where messages go (the program's feedback unless a test gives its own).
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }

    // ---- State for the host and for tests -----------------------------------------------------------------

    const tagDRAWDESC* GetWorkingElement() const { return m_pWorking; }
    /// The text editor (null when it could not be made).
    KxEditCtrl* GetEditor() const { return m_pEditor.get(); }
    const KxTextElement::Values& GetValues() const { return m_values; }
    int GetClickMode() const { return m_nDragMode; }
    /// The plan angle the fields refer rotations to: the sheet's direction of east, 0 in plan coordinates.
    double PlanAngle() const;
    /// The layers' background colour (white without layers).
    std::uint32_t LayersBackground() const;

    // ---- Steps ----------------------------------------------------------------------------------------------

    /// A field changed: the preview made again when the fields read.
    void OnFieldChanged();
    void OnFieldFocus();
    void OnPlanCoordinates();
    void OnLeader();
    void OnReferenceReset();
    void OnBackMode();
    /// "&Hintergrundfarbe...": the background colour chosen.
    void OnBackColour();

    // ---- Overrides -------------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    bool PreTranslateMessage(kxw::Msg& msg) override;
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    int GetMinMaxBox(KxRect* box) override;
    int GetHotPlace(double* x, double* y) override;
    void TakeImportedValue(int key, const KxImportedProperties& source) override;
    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;
    tagDRAWDESC* GetPreviewElement() override { return m_pWorking; }

private:
    /// The resizing bands of the rows below the text label: the editor's band stretches.
    void AddBands();
    /// The working element from the fields; with `check` the commit's checks with their messages.
    bool BuildElement(bool check);
    void ShowFields();
    /// The text editor in place of the template's field: no margins, no scroll bars, "Courier New" 9, UTF-8.
    void CreateEditor();
    /// The editor's text, its lines joined with their line ends.
    QString EditorText() const;
    /// The editor gets the element text again, its caret kept on its line and column (clamped to the new text).
    void ReloadEditor();
    /// Message 1054: the editor repainted after a change; the working element follows its text.
    kxw::LRESULT OnEditorWritten(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void ShowReference();
    /// The reference point from its fields: both empty give the insertion point; fields that still show the
    /// point keep it.
    void TakeReferenceFields();
    /// The working element equals the edited one (within 1e-4), cached corners aside.
    bool SameAsEdited();
    /// The swatch: the layers' background with the text's background colour inside it (not when transparent).
    void PaintSwatch(QPainter& painter);
    void ApplyLeaderEnabling();
    void ApplyBackModeVisibility();
    void ClickFreely(double x, double y, int flags);
    bool ReferenceOnInsertion() const;
    KxFeedback& Feedback() const;
    void Tell(unsigned textId);

    tagDRAWDESC* m_pEdited = nullptr;
    tagDRAWDESC* m_pWorking = nullptr;
    KxFeedback* m_pFeedback = nullptr;
    KxTextElement::Values m_values;
    int m_nVertical = 1;
    int m_nHorizontal = 1;
    int m_bGaps = 0;
    QString m_strShownRefX;
    QString m_strShownRefY;
    QString m_strHeight;
    QString m_strRotation;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_bDragging = 0;
    bool m_bShowing = false;
    std::unique_ptr<KxPaintClickFilter> m_pPainter;
    std::unique_ptr<KxEditCtrl> m_pEditor;
};
