#pragma once
// KxTideDialog (dialog 17470, "Pegelbeschickung"): the tide correction of a project's echo soundings. The user
// chooses the points ("Aktiver Punkt", "Selektierte Punkte", "Alle Punkte mit Höhe"), the point attributes that
// hold the recording date and time with their formats, and up to three tide gauges; OK computes one height
// correction per point (KxTideCorrection), writes the lists "Sonar.CorrectTidalEffect1" to "3" when asked
// ("&Protokoll erstellen") and hands the corrections to its caller (TakeCorrections), which adds them to the
// heights with undo.
//
//     KxTideDialog dialog(project, KxFeedback::Default());
//     if (dialog.DoModal() == IDOK) dialog.TakeCorrections(points, corrections);
//
// Settings: DATE, TIME and LIST (1) in section "SonarDialog", FDATE (2) and FTIME (0) in "TideDialog", read from
// the whole settings chain and written on a successful OK. A gauge button opens the gauge's sheet (KxTideSheet,
// "Pegel 1" to "Pegel 3"); the dialog owns the three sheets and, on OK, takes each active gauge from its sheet as
// the sheet holds it then, never one the sheet has since replaced. Gauges are numbered in the lists by their place
// among the active ones.

#include "framework/ui/KxDialog.h"
#include "tide/KxTideCorrection.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class KxDtmTideDecision;
class KxFeedback;
class KxGauge;
class KxPointArray;
class KxProject;
class KxTideSheet;

class KxTideDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 17470;
    static constexpr int kActivePoint = 17471;
    static constexpr int kSelectedPoints = 17472;
    static constexpr int kAllPoints = 17473;
    static constexpr int kDateAttribute = 17474;
    static constexpr int kDateFormat = 17475;
    static constexpr int kTimeAttribute = 17476;
    static constexpr int kTimeFormat = 17477;
    static constexpr int kUseGauge1 = 17478;
    static constexpr int kGaugeButton1 = 17481;
    static constexpr int kGaugeTitle1 = 17484;
    static constexpr int kList = 17462;
    /// "Im vorgegebenen Bereich wurden keine 3D-Punkte (mit Höhe) gefunden."
    static constexpr unsigned kNoPoints = 17510;
    /// The scopes of the radio group.
    enum Scope
    {
        kScopeActive = 0,
        kScopeSelected = 1,
        kScopeAll = 2
    };

    KxTideDialog(KxProject& project, KxFeedback& feedback, kxw::Wnd* parent = nullptr);
    ~KxTideDialog() override;

    /// Gauge `number` (1 to 3) put into its sheet as if the sheet had ended with it: its title shown, its use box
    /// enabled and ticked when it has readings.
    void TakeGauge(int number, std::unique_ptr<KxGauge> gauge);
    /// The gauge of sheet `number` once that sheet ended with OK; null before, and outside 1 to 3.
    const KxGauge* GetGauge(int number) const;
    /// Sheet `number` (1 to 3), null outside.
    KxTideSheet* GetSheet(int number) const;
    /// Hands the points and their corrections (metres, one each) to the caller and forgets them.
    std::int64_t TakeCorrections(std::vector<std::int64_t>& points, std::vector<double>& corrections);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnGauge1() { RunGaugeSheet(1); }
    void OnGauge2() { RunGaugeSheet(2); }
    void OnGauge3() { RunGaugeSheet(3); }

private:
    void RunGaugeSheet(int number);
    void ShowGauge(int k);
    void InitScope();
    void FillAttributes(int control, int type, const QString& selected);
    void FillFormats(int control, unsigned textId, int selected);
    std::vector<std::int64_t> ScopeIndices() const;
    std::vector<const KxGauge*> ActiveGauges() const;
    bool Compute();
    /// Points of the scope that were corrected before: the question 17530; "&Nein" leaves them out. False when
    /// the user stops (or no point is left).
    bool AskCorrectedAgain(const KxPointArray& store, std::vector<KxTideCorrection::Point>& points);

    KxProject& m_project;
    KxFeedback& m_feedback;
    std::array<std::unique_ptr<KxTideSheet>, 3> m_sheets;
    std::array<bool, 3> m_taken{false, false, false};
    std::array<int, 3> m_use{0, 0, 0};
    int m_scope = kScopeSelected;
    int m_list = 1;
    QString m_dateAttribute;
    QString m_timeAttribute;
    int m_dateFormat = 2;
    int m_timeFormat = 0;
    std::vector<std::int64_t> m_points;
    std::vector<double> m_corrections;
    std::vector<std::int64_t> m_again;

    KXW_DECLARE_MAP();
};

/// Shows the dialog for the decision with the program's feedback and fills in its answer; true when the user
/// confirmed and corrections were computed.
bool KxTideAnswer(KxDtmTideDecision& decision);
