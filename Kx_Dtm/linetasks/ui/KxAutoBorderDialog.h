#pragma once
// KxAutoBorderDialog (template 16320), "Randdreiecke ausgrenzen": the task "Außengrenze > Randdreiecke" that
// narrows the outer borders of the terrain model so that narrow triangles along them drop out of the visible model,
// by the triangle quality ("&Dreiecksgüte ist geringer als") or the length of the border edge ("Dreieck-&Seite ist
// länger als (m)", proposed as three times the mean point spacing). OK runs KxDtmAutoBorder with progress and the
// stop question, then ends the task. Settings in section "DtmAutoBorderDialog": RADIO (the criterion) and MIN (the
// quality threshold); the length is proposed anew at each start.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxDialogFeedback.h"

#include <QString>

class KxDtmFacade;

class KxAutoBorderDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16320;
    static constexpr int kQualityMode = 16321;
    static constexpr int kLengthMode = 16322;
    static constexpr int kQuality = 16323;
    static constexpr int kLength = 16320;
    static constexpr int kProgress = 16244;
    static constexpr int kProcessText = 16263;
    static constexpr unsigned kStopText = 16243;
    static constexpr unsigned kStopQuestion = 16244;

    /// The task on the model of the project (base: the project as the host knows it, may be null).
    KxAutoBorderDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// The run; while it lasts only the stop question.
    void OnOK() override;
    int ShowProcess(const QString& text) override;
    int ShowProcess(double percent) override;

    /// A radio button of the criteria clicked.
    void OnMode();
    /// The length proposed at the start (m).
    double DefaultLength() const { return m_defaultLength; }

private:
    /// The edit of the chosen criterion enabled, the other one disabled.
    void EnableEdits();
    /// The threshold of the chosen criterion; false when its text is no number.
    bool ReadThreshold(double* threshold) const;
    /// Shows the progress bar instead of the text (running) or the text instead of the bar.
    void ShowRunning(bool running);

    KxDtmFacade& m_dtm;
    KxDialogFeedback m_feedback{this};
    int m_mode = 0;
    QString m_qualityText = QStringLiteral("0.02");
    QString m_lengthText;
    double m_defaultLength = 0.0;

    KXW_DECLARE_MAP();
};
