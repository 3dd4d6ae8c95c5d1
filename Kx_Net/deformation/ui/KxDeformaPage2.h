#pragma once
// KxDeformaPage2: "&Analysis", the deformation mode's second page: the two networks with their titles (editable)
// and, once adjusted, the ratio of the a-posteriori to the a-priori standard error of unit weight; the probability
// (and the error probability that goes with it), the a-priori standard error of unit weight, the reference points
// and the options. "&Next" runs the analysis: both adjustments, the point list, the equal-accuracy and congruence
// tests and the localisation with the displacements; meanwhile the button reads "Cancel" and asks whether to stop.
// A page whose analysis ran and was not changed since is passed without running it again.
//
// UI thread only.

#include "wizard/ui/KxStepPage.h"

#include <QString>
#include <cstdint>
#include <memory>

class KxDeformaDialog;
class KxListCtrl;
class KxRefPointDialog;

class KxDeformaPage2 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 28770,
        kList = 28761,
        kDiscriminate = 28771,
        kReferencePoints = 28772,
        kSigma = 28773,
        kProbability = 28774,
        kErrorProbability = 28775,
        kAccuracyText = 28776,
        kCongruenceText = 28777,
        kRetain = 28778,
        kStatus = 28779,
        kProgress = 28780,
        kCheckScale = 28814,
        kColumns = 28771,
        kNext = 28772,
        kCancel = 28773,
        kReady = 28774,
        kAdjustmentI = 28776,
        kAdjustmentII = 28777,
        kAnalysing = 28778,
        kTitleEdit = 28781,
        kProbabilityRange = 28775,
        kNoDeformation = 28779,
        kSigmaTooSmall = 28780,
    };

    /// The page's place in the wizard: right after the Projects page.
    static constexpr int kIndex = 1;

    explicit KxDeformaPage2(KxDeformaDialog& wizard);
    ~KxDeformaPage2() override;

    QString probability = QStringLiteral("99.0");
    QString errorProbability;
    QString sigma0 = QStringLiteral("0.001");
    int discriminate = 0;
    int checkScale = 0;
    int retainDisplacements = 0;

    KxListCtrl* List() const { return m_list.get(); }
    KxRefPointDialog* ReferenceDialog() const { return m_referenceDialog.get(); }
    /// The other probability for one typed (100 minus it, "###.#***" trimmed).
    static QString Complement(double percent);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    /// "&Next": the analysis, or the page confirmed when it ran; while running the abort question.
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    int ShowProcess(double percent) override;
    int ShowProcess(const QString& text) override;
    /// A point clicked in the view, for the open reference point dialog.
    void CatchReferencePoint(std::int64_t index);

    void OnProbabilityChanged();
    void OnErrorProbabilityChanged();
    void OnSettingChanged();
    void OnReferencePoints();
    kxw::LRESULT OnReferenceDialogEnded();

    KXW_DECLARE_MAP();

private:
    /// The networks listed anew, the texts and options shown for a fresh run, this page and the later ones invalid.
    void Reset();
    void ShowRunning(bool running);
    /// The analysis' steps in order; true when each succeeded.
    bool Analyse(double percent, double sigma);
    void SetText(unsigned id, const QString& text);

    KxDeformaDialog& m_wizard;
    std::unique_ptr<KxListCtrl> m_list;
    std::unique_ptr<KxRefPointDialog> m_referenceDialog;
    std::unique_ptr<KxRefPointDialog> m_endedDialog;
    /// Set while the program writes into the probability boxes: their change notifications are no user's.
    bool m_writing = false;
};
