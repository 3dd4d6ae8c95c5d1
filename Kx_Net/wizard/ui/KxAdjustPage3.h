#pragma once
// KxAdjustPage3: the observations page of the adjustment wizard. Start runs the test loop on the adjusted network
// (re-linearisation, data snooping with its decision, deweighting of gross errors, error ellipses and, on request,
// the external reliability), writing into temporary list 2. The page chooses the kind of error ellipse (not in a
// vertical network), the standard error of unit weight of confidence ellipses when the redundancy is low, and the
// test levels of the external reliability; the ellipse level, the reliability switch and its levels are kept in the
// section of the network kind when the page is left with Next. Start refuses a level field that holds letters with
// the data exchange's message, and such a confidence level is not written into the settings row.

#include "wizard/ui/KxAdjustRunPage.h"

#include <QString>
#include <memory>

class KxListCtrl;
class KxNetSheetTarget;

class KxAdjustPage3 : public KxAdjustRunPage
{
public:
    enum : unsigned
    {
        kTemplate = 28000,
        kList = 28001,
        kStandardEllipse = 28002,
        kConfidenceEllipse = 28003,
        kConfidence = 28004,
        kReliability = 28005,
        kAlphaLabel = 28006,
        kAlpha = 28007,
        kBetaLabel = 28008,
        kBeta = 28009,
        kResultButton = 28010,
        kQuestionGroup = 28011,
        kQuestion = 27991,
        kSigmaLabel = 28013,
        kSigmaChoice = 28014,
        kSRDiagrams = 28015,
    };

    explicit KxAdjustPage3(KxAdjustDialog& wizard);
    ~KxAdjustPage3() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    void OnEllipseKind();
    void OnExternalReliability();
    void OnSelectSigma0();
    void OnResult();

    /// The diagrams of standardized residuals into new sheets when the box is ticked (called when the wizard ends);
    /// the number of sheets.
    int ShowSRDiagrams(KxNetSheetTarget& target);

    int SigmaChoice() const { return m_sigmaChoice; }
    KxListCtrl* List() const { return m_list.get(); }

    KXW_DECLARE_MAP();

protected:
    bool Compute(KxFeedback& feedback) override;
    bool CheckStart() override;
    void ShowComputing() override;
    void ShowCompleted() override;
    void ResetPage() override;

private:
    /// The network's redundancy while it is adjusted and not yet tested; 0 otherwise.
    std::int64_t AdjustedRedundancy() const;
    /// Shows the Sigma Null question when it applies and proposes an answer unless the user picked one.
    void UpdateSigma0Choice();
    void ShowQuestion(bool show);
    bool IsVertical() const;
    /// The level fields Start reads hold numbers; else the message, the focus on the first that does not, and false.
    bool TakeNumbers();

    std::unique_ptr<KxListCtrl> m_list;
    int m_ellipseKind = 0;
    QString m_confidenceText;
    QString m_confidenceRow = QStringLiteral("| 0.9500  |Vertrauensniveau fuer Konfidenzellipse                         ");
    int m_sigmaChoice = 1;
    int m_userChose = 0;
    int m_reliability = 0;
    QString m_alphaText = QStringLiteral("0.1");
    QString m_betaText = QStringLiteral("20.0");
    double m_confidence = 0;
};
