#pragma once
// KxDtmSave58Dialog (dialog 18300), "DGM auf Datenart 058 ausgeben": the options of an REB export of the terrain
// model - "&Horizont (0-99)" (18301, at most 2 characters, HORIZ, default "10"), "&Datenart 049 ausgeben" (18302,
// DA49, off) and the layout of the 049 records, "&Zusammenhängende Linien" or "&Einzellinien (STRATIS)" (radios
// 18303/18304, DA49TYPE, 0), in section "DtmSave58Dialog". The layout radios are enabled only while the 049 box is
// on. OK refuses a horizon outside 0 to 99 (message 18305); an empty or non-numeric horizon counts as 0.

#include "framework/ui/KxDialog.h"

class KxDtmSave58Decision;

class KxDtmSave58Dialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 18300;
    static constexpr int kHorizon = 18301;
    static constexpr int kLines = 18302;
    static constexpr int kConnectedLines = 18303;
    static constexpr int kSingleLines = 18304;
    /// "Als Horizont ist eine Nummer zwischen 0 und 99 einzugeben."
    static constexpr unsigned kHorizonRange = 18305;

    KxDtmSave58Dialog(const QString& path, kxw::Wnd* parent);

    /// The horizon (the integer value of the horizon text); layout receives the 049 layout code: 0 when the 049
    /// box is off, else 1 plus the layout index (1 connected lines, 2 single lines).
    int GetHorizon(int& layout) const;
    const QString& GetPath() const { return m_path; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    /// Enables the layout radios while the 049 box is on.
    void UpdateControls();

private:
    QString m_path;
    QString m_horizon = QStringLiteral("10");
    int m_lines = 0;
    int m_layoutIndex = 0;

    KXW_DECLARE_MAP();
};

/// Shows the dialog for the decision and fills in its answer; true when the user confirmed.
bool KxDtmAnswerSave58(KxDtmSave58Decision& decision);
