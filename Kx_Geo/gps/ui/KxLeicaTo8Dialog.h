#pragma once
// KxLeicaTo8Dialog: the option dialog of Leica SKI baselines (template 21350): which info line ("@1" to "@3") of
// the file gives the points' object types - only the lines the first file holds are offered - and the report of
// antenna heights and offsets, offered while the conversion report is on.

#include "gps/ui/KxGpsFormatDialog.h"

#include <QList>

class KxLeicaTo8Dialog : public KxGpsFormatDialog
{
public:
    static constexpr unsigned kTemplateId = 21350;
    static constexpr int kPointKind = 21351;
    static constexpr int kAntennaReport = 21352;

    explicit KxLeicaTo8Dialog(const QStringList& sources, kxw::Wnd* parent = nullptr);

    /// 0 none, else the info line (1 to 3) that gives the object type.
    int GetPointKind() const { return m_pointKind; }
    int GetAntennaReport() const { return m_antennaReport; }
    KxGpsFormatOptions Options() const override;

    /// The info lines ("@1" to "@3" at a line's start) the file holds, ascending.
    static QList<int> InfoLines(const QString& path);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnReportClicked();

    KXW_DECLARE_MAP();

private:
    void EnableAntennaReport();

    QList<int> m_infos;
    int m_selection = 0;
    int m_pointKind = 0;
    int m_antennaReport = 0;
};
