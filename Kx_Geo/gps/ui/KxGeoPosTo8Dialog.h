#pragma once
// KxGeoPosTo8Dialog: the option dialog of GeoTracer POS files (template 21331): points with events or all points
// (key "METHOD" of "GpsFormatDialogs") and the GNSS week of every source file, edited in a list (845 at first).

#include "gps/ui/KxGpsFormatDialog.h"

#include <QList>
#include <memory>

class KxListCtrl;

class KxGeoPosTo8Dialog : public KxGpsFormatDialog
{
public:
    static constexpr unsigned kTemplateId = 21331;
    static constexpr int kEvents = 21332;
    static constexpr int kAllPoints = 21333;
    static constexpr int kList = 21334;
    static constexpr int kDefaultWeek = 845;

    explicit KxGeoPosTo8Dialog(const QStringList& sources, kxw::Wnd* parent = nullptr);
    ~KxGeoPosTo8Dialog() override;

    /// 0 points with events, 1 all points.
    int GetMethod() const { return m_method; }
    /// The GNSS week of each source file, in their order; empty before OK.
    const QList<unsigned>& GetWeeks() const { return m_weeks; }
    KxListCtrl* GetList() const { return m_list.get(); }
    KxGpsFormatOptions Options() const override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    std::unique_ptr<KxListCtrl> m_list;
    int m_method = 0;
    QList<unsigned> m_weeks;
};
