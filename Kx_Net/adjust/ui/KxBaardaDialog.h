#pragma once
// KxBaardaDialog: "Baarda Data Snooping" - the question of the data snooping at a detected blunder: deweight the
// observation or retain it, and how further blunders are handled (confirm each, terminate when the loop no longer
// converges, deweight all until the end). "&Deweight" is preselected when the standard error the observation would
// get exceeds 8 times its a-priori one. OK with "&Deweight" ends the dialog with IDOK, with "&Retain error" as
// cancelled. KxNetInstallDecisionDialogs (KxNetDecisionDialogs.cpp) shows it for KxNetSnoopingDecision.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <utility>

namespace kxw
{
class DataExchange;
}

class KxBaardaDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 27770,
        kLabel = 27771,
        kDescription = 27772,
        kRetain = 27773,
        kDeweight = 27774,
        kConfirmEach = 27775,
        kTerminate = 27776,
        kDeweightAll = 27777,
        kFirstText = 27770,
        kFurtherText = 27771,
        kDeweightText = 27772,
    };
    /// The new standard error divided by the a-priori one above which "&Deweight" is preselected.
    static constexpr double kDeweightRatio = 8.0;

    /// mode 1: the first blunder of the run, 0: a further one; sigmas: the a-priori standard error and the one
    /// the observation gets when deweighted.
    KxBaardaDialog(const QString& description, int mode, std::pair<double, double> sigmas, kxw::Wnd* parent);

    /// How the run goes on after a deweighting: 2 confirm each blunder, 1 terminate if insufficient convergence,
    /// 0 deweight all gross errors until the end.
    int GetFurtherMode() const;
    /// 0 "&Retain error", 1 "&Deweight".
    int GetDecision() const { return m_decision; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnRetain();
    void OnDeweight();

    KXW_DECLARE_MAP();

private:
    void EnableFurther(bool enable);

    QString m_description;
    int m_mode;
    std::pair<double, double> m_sigmas;
    int m_decision = 0;
    int m_further = 0;
};
