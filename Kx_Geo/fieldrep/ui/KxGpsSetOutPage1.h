#pragma once
// KxGpsSetOutPage1: the page "Datei" (template 21060) of the GNSS set-out sheet: the GNSS file and its type
// (button 21015, file 21016, type 21018), the recorded height differences (21020) and the nominal coordinates of
// the project (21019, disabled without points). The native GNSS baseline file carries no set-out results and is
// refused as a choice (message 21061).

#include "fieldrep/KxGpsSetOutReport.h"

#include "framework/ui/KxPropertyPage.h"

#include <QString>

class KxProject;

class KxGpsSetOutPage1 : public KxPropertyPage
{
public:
    /// The page edits `run` (not owned) for `project` (may be null).
    KxGpsSetOutPage1(KxGpsSetOutRun* run, KxProject* project);

    /// Takes a GNSS file of a type as the file choice does.
    void SetFile(const QString& path, unsigned type);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnGpsFile();

    KXW_DECLARE_MAP();

private:
    KxGpsSetOutRun* m_run;
    KxProject* m_project;
    QString m_strTypeText;
};
