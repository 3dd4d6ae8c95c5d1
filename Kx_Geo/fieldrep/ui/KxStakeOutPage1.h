#pragma once
// KxStakeOutPage1: the page "Datei" (template 21010) of the stake-out sheet: the measurement file and its raw type
// (button 21015, file 21016, type 21018), the template section (combo box 21027: "Standard" stake-out,
// "Variante" survey-in, which also gives the sheet's title), the recorded height differences (21020), the nominal
// coordinates of the project (21019, disabled without points) and the addition constant (21026, enabled with
// nominal coordinates and a chosen file), detected once per dialog from the points the file shares with the
// project. For the Zeiss types 8 and 9 the point-name columns (21021, 21022) are shown.

#include "fieldrep/KxStakeOutReport.h"

#include "framework/ui/KxPropertyPage.h"

#include <QString>

class KxProject;

class KxStakeOutPage1 : public KxPropertyPage
{
public:
    /// The page edits `run` (not owned) for `project` (may be null).
    KxStakeOutPage1(KxStakeOutRun* run, KxProject* project);

    /// Takes a measurement file of a raw type as the file choice does.
    void SetFile(const QString& path, unsigned type);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnRawFile();
    void OnTplSection();
    void OnAddConst();
    void OnNominal() { UpdateAddConst(); }
    /// 21026 is enabled while 21019 is ticked and a file type is chosen.
    void UpdateAddConst();

    QString m_strNameColsM5 = QStringLiteral("22-30");
    QString m_strNameColsRec = QStringLiteral("23-30");
    QString m_strNameCols;

    KXW_DECLARE_MAP();

private:
    void ShowNameColumns();
    bool DetectAddition();

    KxStakeOutRun* m_run;
    KxProject* m_project;
    QString m_strTypeText;
    QString m_strNameColsLabel;
    double m_dRecE = 0;
    double m_dRecN = 0;
    int m_bDetect = 1;
};
