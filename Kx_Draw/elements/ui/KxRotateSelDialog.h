#pragma once
// KxRotateSelDialog: "Symbole ausrichten" / "Texte ausrichten", the modeless task that turns the selected symbols
// or texts of the current plan (KxSymbolTextAlignment): to an absolute direction, by a relative angle, or along a
// polyline the user clicks (or the spline through it). Texts turn about their own anchor point or a chosen point of
// their box and keep their anchor code. The preview shows the turned elements and the reference line; OK turns
// them with one undo step.
//
// Settings section "RotateSelDialog-Symb" (MODE, ANGLE) or "RotateSelDialog-Text" (MODE, ANGLE, ALIGN, VTALIGN,
// HZALIGN), written on OK.
//
// UI thread only.

#include "elements/KxSymbolTextAlignment.h"
#include "engine/ui/KxDrawDialog.h"

#include <QString>
#include <memory>

class KxFeedback;

class KxRotateSelDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 11980;
    static constexpr unsigned kSymbolTaskId = 33132;
    static constexpr unsigned kTextTaskId = 33136;
    static constexpr int kInfoLine = 11960;
    static constexpr int kModeBox = 11981;
    static constexpr int kAngleLabel = 11982;
    static constexpr int kHint = 11983;
    static constexpr int kAngleEdit = 11906;
    static constexpr int kOwnAnchorRadio = 11973;
    static constexpr int kChosenAnchorRadio = 11974;
    static constexpr int kVerticalEdit = 11919;
    static constexpr int kVerticalSpin = 11920;
    static constexpr int kHorizontalEdit = 11921;
    static constexpr int kHorizontalSpin = 11922;

    /// The task on `sheet` of the drawing view `view`, on symbols or on texts.
    KxRotateSelDialog(kxw::Wnd* view, KxDrawSheet* sheet, bool symbols);
    ~KxRotateSelDialog() override;

    /// The drawing view's commands 33132 (symbols) and 33136 (texts): the task when the sheet has selected
    /// elements of the kind, messages to `feedback`; null otherwise or when the window cannot be made.
    static std::unique_ptr<KxRotateSelDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, bool symbols,
                                                    KxFeedback& feedback);

    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    /// The anchor code of the fields (0 with "Wie vorhanden", always 0 in symbol mode); -1 out of range, then
    /// with `moveFocus` the focus goes to the wrong field (the horizontal one examined first).
    int GetAnchor(bool moveFocus);
    int GetMode() const { return m_nMode; }
    const tagDRAWDESC* GetReferenceLine() const { return m_pReference; }
    /// The line the preview draws and the turns follow: the clicked line or its spline, in the application's line
    /// type 4; null without a reference.
    const tagDRAWDESC* GetShownReference() const { return m_pReferenceLine; }
    const KxSymbolTextAlignment& Alignment() const { return m_alignment; }

    bool OnInitDialog() override;
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    void OnModeChanged();
    void OnAnchorModeClicked();
    void OnValuesChanged();
    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    KxFeedback& Feedback() const;
    QString Section() const;
    void LoadSettings();
    /// Shows the angle or the hint for the mode and rebuilds the reference line.
    void ApplyModeRule();
    void EnableAnchors();
    void FreeReferenceLine();
    double CurrentAngle() const;

    bool m_symbols;
    KxFeedback* m_pFeedback = nullptr;
    KxSymbolTextAlignment m_alignment;
    int m_nMode = 1;
    QString m_strAngle = QStringLiteral("0.0");
    int m_nAnchorMode = 0;
    int m_nVertical = 1;
    int m_nHorizontal = 1;
    /// The clicked polyline of the sheet (not owned).
    tagDRAWDESC* m_pReference = nullptr;
    /// The reference line: a copy of the polyline or the spline through it (owned).
    tagDRAWDESC* m_pReferenceLine = nullptr;
    bool m_bReady = false;
};
