#pragma once
// KxNetRuleDialog: the family of the weighting-rule dialogs. Each edits the rule of one observation kind
// (KxNetWeightRule) and stores it in its section on OK; built without a window it is the calculator of the stored
// rule (GetRule, GetRuleText). The radios choose the rule source (28173 the observations or the processing, 28174
// the parameters), the check boxes the root of the sum of squares (28175) and the mean of repeated observations
// (28176); the result field (28185) shows the standard error at the test distance (28184) while the parameters
// are chosen. OK refuses a parameter field that holds no number (the data exchange's message, the field focused)
// and validates the rule against its range (message 28171) before it stores it; while a field holds no number the
// result field stays empty.
// The six dialogs (KxStanDiDialog, KxStanRiDialog, KxStanNiDialog, KxStanHoDialog, KxStanZwDialog,
// KxStanBlDialog) are this class with their kind; their templates are registered here.

#include "framework/ui/KxDialog.h"
#include "rules/KxNetWeightRule.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <optional>

class KxNetRuleDialog : public KxDialog
{
public:
    static constexpr int kSourceObservations = 28173;
    static constexpr int kSourceParameters = 28174;
    static constexpr int kSqrtCheck = 28175;
    static constexpr int kMeanCheck = 28176;
    static constexpr int kTestDistance = 28184;
    static constexpr int kResult = 28185;
    static constexpr int kNote = 28162;
    static constexpr int kFormCombo = 28201;
    static constexpr int kTestSetups = 28213;

    /// position: the upper-left corner of the window in screen pixels (none: the default placement).
    KxNetRuleDialog(unsigned templateId, int kind, const std::optional<QPoint>& position, kxw::Wnd* parent,
                    bool observed, bool forceMean = false);

    /// The stored rule's values and mode (KxNetWeightRule::GetRule); the rule is read first (before the dialog
    /// opens from the settings without registering it, so that it lends no values to a dialog open meanwhile).
    int GetRule(double* values, std::int64_t* mean);
    /// The one-line text of the stored rule.
    QString GetRuleText();
    /// The rule as the dialog holds it.
    KxNetWeightRule& Rule() { return m_rule; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    /// A radio or check box: enabling, the note and the result follow.
    void OnSwitch();
    /// The result field for the current values.
    void OnChangeValue();

    KXW_DECLARE_MAP();

protected:
    /// Reads the stored rule afresh, registered with the dialog's settings, once (at the dialog's start).
    void LoadRule();
    /// The controls the parameters enable (PARA 1).
    virtual void EnableControls();
    /// The standard error at the test length (m, or set-ups) in the mode, from the fields; the dialogs whose fields
    /// show other units than the rule's turn them first.
    virtual double TestSigma(double length, long long mode);
    /// The result text for the standard error at the test length; empty when there is no test.
    virtual QString ResultText();
    /// The fields before validation and storage on OK (directions: a centring value back into an angle).
    virtual void TakeFields() {}
    /// The fields as shown again after a failed validation.
    virtual void ReturnFields() {}
    /// The test length of the kind: the test distance; 0 when it is too short.
    virtual double TestLength();
    /// An angle result ("%s mgon" or "%s \"") of σ in gon.
    static QString AngleResult(double sigma);
    /// The parameter field `id` into `text` when it holds a number; otherwise the message, the focus on the field
    /// and false.
    bool TakeNumber(int id, QString& text);
    /// The selection of the combo after the fields were taken; -1 when there is none.
    int TakeSelection(int comboId);
    /// The values into the fields (their change notifications ignored meanwhile).
    void ShowFields();
    void Enable(int id, bool enable);
    void Show(int id, bool show);

    KxNetWeightRule m_rule;
    QString m_testDistance = QStringLiteral("1000.000");
    bool m_initialised = false;

private:
    /// The parameter fields the rule reads now (enabled and shown) hold numbers; else the message for the first
    /// that does not, and false.
    bool TakeNumbers();
    /// Every parameter and test field holds a number (no message: the fields are being typed).
    bool FieldsAreNumbers() const;

    std::optional<QPoint> m_position;
    bool m_registered = false;
};
