#pragma once
// KxLineAzimDialog: "RiWi und Strecke einer Polylinie": the user picks one polyline (in the list or by a click in
// the plan), sees its plane and space length at once and writes the bearings and distances of its legs into the
// list file - running ("&Fortlaufend") or stationed from a start station ("&Stationierend"), with the distances
// corrected into the observation horizon or straight from coordinates. "&Protokoll..." is offered again only
// when the line, the method or (stationing) the start station changed. Settings: "METHOD", "START" of
// "LineAzimDialog".
//
// UI thread only.

#include "linecons/ui/KxLineTaskDialog.h"
#include "platform/KxMessageMap.h"

class KxLineAzimDialog : public KxLineTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 22500;
    static constexpr int kLines = 22501;
    static constexpr int kRunning = 22502;
    static constexpr int kStationing = 22503;
    static constexpr int kStart = 22504;

    KxLineAzimDialog(kxw::Wnd* parent, KxCoorBase* base);

    bool OnInitDialog() override;
    void OnCancel() override;
    int CatchLine(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;

    /// The line of the list's selection, -1 without one.
    std::int64_t SelectedLine() const;

    KXW_DECLARE_MAP();

private:
    void OnLineChange();
    void OnReportState();
    void OnCorrection();
    void OnDefinitionClicked();
    void OnReportClicked();
    /// Enables the start station with stationing and "&Protokoll..." when something changed since the last time.
    void EvaluateReport();
    int Method() const;
    bool SelectLine(std::int64_t line);
    kxw::ComboBox* LineBox() const;
    /// The list's selected entry, -1 without one.
    int SelectedItem() const;

    int m_nMethod = 0;
    QString m_strStart = QStringLiteral("0.0");
    int m_nRemembered = -1;
    int m_nStoredMethod = -1;
    QString m_strStoredStart;
};
