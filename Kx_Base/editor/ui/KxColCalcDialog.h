#pragma once
// KxColCalcDialog: the column calculation (dialog 2360, "Zahlenspalte berechnen"): the number in the selected column
// of every selected line becomes the old number times a factor plus a constant, or the result of a formula over the
// line's columns (KxMathTerm, angles in the chosen unit), written in a new number format (fitted to the column's
// width) or in the old number's format, with a rounding; a test line shows the result for one line. Settings
// "ColCalcDialog" ("ONLY", "TASK", "FAKT", "CONST", "FORMUL" histories, "FORMAT", "FORM", "EXTEND", "MATH").
// Modes as KxColumnToolDialog tells.
//
// UI thread only.

#include "editor/ui/KxColumnToolDialog.h"
#include "framework/ui/KxEditBox.h"
#include "utilities/KxMathTerm.h"

class KxColCalcEvent;

class KxColCalcDialog : public KxColumnToolDialog
{
public:
    static constexpr unsigned kTemplateId = 2360;
    static constexpr int kMarkedOnlyId = 2361;
    static constexpr int kOldNumberId = 2362;
    static constexpr int kFormulaTaskId = 2363;
    static constexpr int kFactorId = 2364;
    static constexpr int kConstantId = 2365;
    static constexpr int kFormulaId = 2366;
    static constexpr int kAngleId = 2367;
    static constexpr int kFormatId = 2368;
    static constexpr int kExtendId = 2369;
    static constexpr int kNewFormatId = 2370;
    static constexpr int kKeepFormatId = 2371;
    static constexpr int kEdvId = 2372;
    static constexpr int kTestLineId = 2375;
    static constexpr int kSpinId = 2376;
    static constexpr int kPreviewId = 2377;
    static constexpr int kProgressId = 2378;

    KxColCalcDialog(KxEditCore* editor, KxColCalcEvent* event, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;
    void FillEvent(KxRecordEvent& event) override;
    /// The format fitted to a width: a longer one loses characters at its left, a shorter one gets "#" there.
    static QString FitFormat(const QString& format, int64 width);

    int m_nTask = 0;        ///< "TASK": 0 old number x factor + constant, 1 formula
    double m_dFactor = 1.0;
    double m_dConstant = 0.0;
    QString m_strFormula = QStringLiteral("[1-10] * 1.0 + 0.0");
    int m_nAngleUnit = 0;
    int m_nKeepFormat = 1;  ///< "FORMAT"
    QString m_strFormat = QStringLiteral("####.####"); ///< "FORM"
    int m_nExtend = 1;      ///< "EXTEND"
    int m_nRounding = 0;    ///< "MATH"
    int m_nMarkedOnly = 0;  ///< "ONLY"
    QString m_strFactors;   ///< "FAKT"
    QString m_strConstants; ///< "CONST"
    QString m_strFormulas;  ///< "FORMUL"

    KXW_DECLARE_MAP();

private:
    void OnChanged();
    void EnableTask();
    void TakeControls();
    /// Sets the formula up with the angle unit; false (the evaluator's message shown once) when it is invalid.
    bool SetUpFormula(int showErrors);
    int FormatMode() const;

    KxEditBox m_FactorBox;
    KxEditBox m_ConstantBox;
    KxEditBox m_FormulaBox;
    KxMathTerm m_Term;
};
