#pragma once
// KxPrognosPage2: the calculation page of the prognosis wizard. Start adjusts the planned network (into temporary
// list 1) and runs its prognosis (into temporary list 2) with the chosen inversion, ellipse kind and confidence
// level and the error levels of the external reliability; the weak points then fill the page's list, whose rows and
// the view's point clicks select each other. The page is valid only after a calculation succeeded; it moves on
// only through its button, which reads "Start", "&Break" while calculating and "&Next" after success.

#include "adjust/KxNetPrognosis.h"
#include "wizard/ui/KxStepPage.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxFeedback;
class KxListCtrl;
class KxPrognosDialog;

namespace kxw
{
struct ListClick;
}

class KxPrognosPage2 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 28640,
        kInversionGroup = 28641,
        kEllipseGroup = 28642,
        kMemorySaving = 28643,
        kPivoting = 28644,
        kProgress = 28645,
        kStatus = 28646,
        kAction = 28647,
        kList = 28648,
        kStandardEllipse = 28649,
        kConfidenceEllipse = 28650,
        kLevel = 28651,
        kReliability = 28652,
        kAlphaLabel = 28653,
        kAlpha = 28654,
        kBetaLabel = 28655,
        kBeta = 28656,
        kResult = 28657,
        kWeakLabel = 28629,
        kLevelMessage = 28643,
        kErrorLevelMessage = 28644,
    };

    explicit KxPrognosPage2(KxPrognosDialog& wizard);
    ~KxPrognosPage2() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnSetActive() override;
    /// Enter neither starts nor skips the calculation.
    void OnOK() override;
    int ShowProcess(double percent) override;
    int ShowProcess(const QString& text) override;

    void OnEllipseKind();
    /// The button: the abort question while calculating, Next after success, else the calculation.
    void OnStart();
    void OnResult();
    /// The start state: not valid, the settings shown, the results hidden.
    void ResetCalculation();
    /// Selects the weak point's row (store index); false when it is not listed.
    bool SelectPoint(std::int64_t index);
    /// The weak points of the last calculation, by descending class.
    const std::vector<KxNetWeakPoint>& WeakPoints() const { return m_weak; }
    KxListCtrl* List() const { return m_list.get(); }
    /// Whether the calculation step is valid.
    bool IsCalculated() const;

    KXW_DECLARE_MAP();

private:
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM);
    /// Level and error levels checked (message shown); false when the calculation does not start.
    bool CheckStart(double& level, double& alpha, double& beta);
    bool Calculate(double level, double alpha, double beta, KxFeedback& feedback);
    void ShowCalculating();
    void ShowCompleted();
    void FillList();
    void SetCalculated(bool valid);

    KxPrognosDialog& m_wizard;
    int m_inversion = 0;
    int m_ellipse = 0;
    QString m_levelText;
    QString m_confidenceRow;
    QString m_alpha = QStringLiteral("0.1");
    QString m_beta = QStringLiteral("20.0");
    std::unique_ptr<KxListCtrl> m_list;
    std::vector<KxNetWeakPoint> m_weak;
};
