#pragma once
// KxScaleSelDialog: "Skalieren", the modeless task that sizes the selected symbols (symbol mode) or texts of the
// plans ticked in its plan list (KxSymbolTextScaling). Symbols grow by a factor or go back to their object type's
// size, optionally followed by a renewal of the gaps ("Freistellung"); texts grow by a factor about their own anchor
// point or about a chosen point of their box. Each ticked plan gets one undo step; with several plans the steps share
// one undo id, and every plan's step is opened before any plan is written, so that a plan refusing its step (the
// user declined the undo memory's question) leaves all plans as they were. The preview shows the changed elements
// of the current plan.
//
// Settings section "ScaleSelDialog-Symb" (SCALEMODE, FACTOR, REGENGAPS) or "ScaleSelDialog-Text" (FACTOR, ALIGN,
// VTALIGN, HZALIGN), written on OK.
//
// UI thread only.

#include "elements/KxSymbolTextScaling.h"
#include "selection/ui/KxDrawMultiDialog.h"

#include <QString>
#include <memory>

class KxFeedback;

class KxScaleSelDialog : public KxDrawMultiDialog
{
public:
    static constexpr unsigned kTemplateId = 11970;
    static constexpr unsigned kSymbolTaskId = 33134;
    static constexpr unsigned kTextTaskId = 33138;
    static constexpr int kInfoLine = 11960;
    static constexpr int kResetRadio = 11970;
    static constexpr int kFactorRadio = 11971;
    static constexpr int kFactorEdit = 11972;
    static constexpr int kOwnAnchorRadio = 11973;
    static constexpr int kChosenAnchorRadio = 11974;
    static constexpr int kVerticalEdit = 11919;
    static constexpr int kVerticalSpin = 11920;
    static constexpr int kHorizontalEdit = 11921;
    static constexpr int kHorizontalSpin = 11922;
    static constexpr int kRegenCheck = 11975;

    /// The task on `sheet` of the drawing view `view`, on symbols or on texts.
    KxScaleSelDialog(kxw::Wnd* view, KxDrawSheet* sheet, bool symbols);
    ~KxScaleSelDialog() override;

    /// The drawing view's commands 33134 (symbols) and 33138 (texts): the task when the sheet has selected
    /// elements of the kind, messages to `feedback`; null otherwise or when the window cannot be made.
    static std::unique_ptr<KxScaleSelDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, bool symbols,
                                                   KxFeedback& feedback);

    /// A plan with selected symbols (symbol mode) or texts.
    int CanProcessSheet(KxDrawSheet* sheet, int* mark) override;

    /// The anchor code of the fields (0 with "Wie vorhanden"); -1 out of range, then with `moveFocus` the focus
    /// goes to the wrong field (the horizontal one examined first). Always 0 in symbol mode.
    int GetAnchor(bool moveFocus);
    /// Info line: the count of the current plan's selected elements of the kind.
    void ShowSelectedCount();
    int IsSymbolMode() const { return m_symbols ? 1 : 0; }
    int GetScaleMode() const { return m_nScaleMode; }
    int GetAnchorMode() const { return m_nAnchorMode; }
    int GetRegenGaps() const { return m_bRegenGaps; }
    QString GetFactorText() const { return m_strFactor; }

    bool OnInitDialog() override;
    void OnOK() override;
    void ChangeSheet(KxDrawSheet* sheet) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    void OnScaleModeClicked();
    void OnAnchorModeClicked();
    void OnValuesChanged();
    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    QString Section() const;
    void LoadSettings();
    void EnableControls();
    /// The factor of the fields: -1 when resetting to the object type.
    double CurrentFactor() const;
    /// The anchor as the preview uses it: -1 in symbol mode becomes 0 for the copies.
    int PreviewAnchor();

    bool m_symbols;
    KxSymbolTextScaling m_scaling;
    int m_nScaleMode = 1;
    QString m_strFactor = QStringLiteral("1.0");
    int m_nAnchorMode = 0;
    int m_nVertical = 1;
    int m_nHorizontal = 1;
    int m_bRegenGaps = 1;
    bool m_bReady = false;
};
