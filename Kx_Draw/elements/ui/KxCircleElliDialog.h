#pragma once
// KxCircleElliDialog: the common base of the circle and the ellipse task. It keeps the line type name and factor
// text, the height of the new element ("&Z-Wert", 11902) and the working element that both tasks show as their
// preview: every change of a parameter field rebuilds it through MakeElement and redraws; OK hands it to the sheet
// as one undo step. It also proposes the angle step of an elliptic arc from its radius.
//
// Never used on its own: the derived task reads its settings, binds the sheet and creates the window.
//
// UI thread only.

#include "engine/ui/KxDrawDialog.h"

#include <QString>

class KxFeedback;

class KxCircleElliDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kZField = 11902;
    static constexpr unsigned kFactorField = 11926;
    static constexpr unsigned kStepField = 12047;
    static constexpr unsigned kLayerBar = 10510;

    KxCircleElliDialog(unsigned templateId, kxw::Wnd* parent);
    ~KxCircleElliDialog() override;

    /// Where questions and refusals go (the program's feedback unless one is given).
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    KxFeedback& Feedback() const;

    /// The preview (and, after a successful final build, the element OK hands over); null when none.
    const tagDRAWDESC* GetWorkingElement() const { return m_pWorking; }
    const QString& GetFactorText() const { return m_strFactor; }
    double GetElevation() const { return m_dZ; }
    /// 1 once the window is set up and no field is being written by the dialog itself.
    int IsReady() const { return m_bReady && !m_bWriting; }

    /// Frees the preview, builds it again (not final) and asks for a redraw.
    void Rebuild();
    /// A parameter field changed: rebuilds once the dialog is ready.
    void OnValueChanged();
    /// The factor field changed: the preview takes the factor, then rebuilds.
    void OnFactorChanged();
    /// Writes the proposed step for the radius into the step field (3 decimals) unless that field has the focus;
    /// nothing for a radius below 1e-4.
    void ProposeAngleStep(double radius);
    /// Builds the working element from the fields; with `final` refusals are shown. The base only validates.
    virtual int MakeElement(int final);

    bool OnInitDialog() override;
    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;
    tagDRAWDESC* GetPreviewElement() override { return m_pWorking; }
    /// Replaces the working element (the old one freed).
    void SetWorkingElement(tagDRAWDESC* element);
    /// The line type named by the settings, looked up in the application's line types.
    void ResolveLineType();
    /// Runs `write` with the change handlers suppressed.
    template <class F> void Writing(F write)
    {
        const int before = m_bWriting;
        m_bWriting = 1;
        write();
        m_bWriting = before;
    }
    /// The working element into the sheet after its last element as one undo step (the edit lock released, the
    /// selection cleared); the dialog gives it up. 0 without sheet or element.
    int HandElementToSheet();
    /// The line factor of the factor field (1 when it holds no positive number).
    double LineFactor() const;

    QString m_strLineTypeName;
    QString m_strFactor = QStringLiteral("1.00");
    double m_dZ = 0.0;
    tagDRAWDESC* m_pWorking = nullptr;
    KxFeedback* m_pFeedback = nullptr;
    int m_bReady = 0;
    int m_bWriting = 0;
};
