#pragma once
// KxSonarFilterDialog (dialog 17450, "Punkte filtern"): the filter of a project's echo soundings. The user ticks the
// filters - the height band, isolated points, slope outliers, averaging of points closer than a distance - with
// their limits and "&Protokoll erstellen"; OK runs the three passes of KxSonarFilter (marking, listing, changing)
// with the phase text and the progress bar, "Abbrechen" in OK's place while they run, and ends with IDOK when all
// three succeeded. A refused or stopped run leaves the dialog open.
//
//     KxSonarFilterDialog dialog(project, 2, KxFeedback::Default());
//     if (dialog.DoModal() == IDOK) ...   // the points were changed
//
// Settings: CHMIN, HMIN, CHMAX, HMAX, CAMAX, AMAX, CDIFF, SMAX, HDIF, CAMIN, AMIN and LIST in section
// "SonarFilterDialog", read from the whole settings chain and written after a successful run.

#include "framework/ui/KxDialog.h"
#include "sonar/KxSonarFilter.h"

#include <QString>

class KxDtmSonarFilterDecision;
class KxFeedback;
class KxProject;

class KxSonarFilterDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 17450;
    static constexpr int kMinimum = 17451;
    static constexpr int kMaximum = 17452;
    static constexpr int kAveraging = 17453;
    static constexpr int kDistance = 17454;
    static constexpr int kSlope = 17455;
    static constexpr int kMinHeight = 17456;
    static constexpr int kMaxHeight = 17457;
    static constexpr int kMaxDistance = 17458;
    static constexpr int kAveragingDistance = 17459;
    static constexpr int kMaxSlope = 17460;
    static constexpr int kMaxHeightDifference = 17461;
    static constexpr int kList = 17462;
    static constexpr int kProgress = 17463;
    static constexpr int kPhase = 17494;
    /// "Der Wert „%s“ ist keine Zahl."
    static constexpr unsigned kNotANumber = 17495;

    KxSonarFilterDialog(KxProject& project, int slot, KxFeedback& feedback, kxw::Wnd* parent = nullptr);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    /// The progress bar to the whole percent, then the base (messages and the stop question; 0 when stopped).
    int ShowProcess(double percent) override;
    using KxDialog::ShowProcess;

    void OnUpdateMinHeight(kxw::CmdUI* ui);
    void OnUpdateMaxHeight(kxw::CmdUI* ui);
    void OnUpdateDistance(kxw::CmdUI* ui);
    void OnUpdateSlope(kxw::CmdUI* ui);
    void OnUpdateAveraging(kxw::CmdUI* ui);
    void OnUpdateOk(kxw::CmdUI* ui);

private:
    class Feedback;

    bool TakeOptions(KxSonarFilter::Options& options);
    bool TakeNumber(int control, const QString& text, double& value);
    void ShowWorking(bool working);
    void ShowPhase(int part);
    bool RunPasses(KxSonarFilter& filter, KxFeedback& feedback);

    KxProject& m_project;
    int m_slot;
    KxFeedback& m_feedback;
    int m_minimum = 1;
    int m_maximum = 1;
    int m_distance = 1;
    int m_slope = 1;
    int m_averaging = 1;
    int m_list = 1;
    QString m_minHeight = QStringLiteral("-100.0");
    QString m_maxHeight = QStringLiteral(" 100.0");
    QString m_maxDistance = QStringLiteral("5000.0");
    QString m_maxSlope = QStringLiteral("500");
    QString m_maxHeightDifference = QStringLiteral("10.0");
    QString m_averagingDistance = QStringLiteral("1.0");

    KXW_DECLARE_MAP();
};

/// Shows the dialog for the decision with the program's feedback; true (the decision accepted) when it ended with
/// OK, that is when the points were filtered.
bool KxSonarFilterAnswer(KxDtmSonarFilterDecision& decision);
