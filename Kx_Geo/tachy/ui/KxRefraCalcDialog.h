#pragma once
// KxRefraCalcDialog: dialog 22080 "Refraktion bestimmen", the determination of the coefficient of refraction from
// the reciprocal zenith angles of pre-read raw data (KxRefractionDetermination): the least distance, the time
// window of simultaneity and the date and time formats of the raw file; "&Berechnen" runs it, "&Ergebnis..."
// shows the list of the runs, "Speichern..." hands the results to the table sheet, where they can be saved as a
// table file. The runs' list stays in the list file only after one of the two; otherwise closing discards it.
// Settings: "MIN_DIST" ("500.0") and "TIME_SPAN" (15 minutes) of section "RefractCalcDialog" (scope 2),
// "FMTDATE" and "FMTTIME" of section "SelTimeDialog" (user scope), read at construction and written at the end.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "tachy/KxRefractionDetermination.h"

#include <QString>
#include <vector>

class KxProject;
class KxRawData;
class KxReports;

class KxRefraCalcDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 22080;
    static constexpr int kMinDistId = 22081;
    static constexpr int kTimeSpanId = 22082;
    static constexpr int kDateFormatId = 22083;
    static constexpr int kTimeFormatId = 22084;
    static constexpr int kComputeId = 22085;
    static constexpr int kResultId = 22086;
    static constexpr int kSaveId = 22062;
    static constexpr int kSpinId = 22087;

    /// `reports` (null: the core services' report writer) receives the lists and messages of the runs.
    KxRefraCalcDialog(KxRawData& data, KxReports* reports, kxw::Wnd* parent);
    ~KxRefraCalcDialog() override;

    /// The program's command over the project (may be null): the user chooses a raw file (a device file is
    /// converted into a Z-file), its readings after a date record are pre-read, undefined instruments and prisms
    /// are asked about and the dialog runs; 1 when it ran.
    static int Run(KxProject* project, kxw::Wnd* parent);

    const std::vector<KxRefractionResult>& GetResults() const { return m_results; }
    bool GetKeepList() const { return m_keepList; }

    KXW_DECLARE_MAP();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnCancel() override;

private:
    void OnCompute();
    void OnResult();
    void OnSaveResults();
    void OnUpdateResults(kxw::CmdUI* ui);

    KxRawData& m_data;
    KxReports& m_reports;
    QString m_minDist = QStringLiteral("500.0");
    int m_timeSpan = 15;
    int m_dateFormat = 0;
    int m_timeFormat = 0;
    bool m_keepList = false;
    std::vector<KxRefractionResult> m_results;
};
