#pragma once
// KxZeissTo8Dialog: the option dialog of GeoNAP and GePoS solution files (template 21340, caption by the type 14
// or 15): the observation date of every source file, edited in a list in the user's date order (1.1.1950 at
// first). It stores no settings.

#include "gps/ui/KxGpsFormatDialog.h"

#include <QList>
#include <memory>

class KxListCtrl;

class KxZeissTo8Dialog : public KxGpsFormatDialog
{
public:
    static constexpr unsigned kTemplateId = 21340;
    static constexpr int kList = 21334;

    /// kind: 14 GeoNAP, 15 GePoS.
    KxZeissTo8Dialog(unsigned kind, const QStringList& sources, kxw::Wnd* parent = nullptr);
    ~KxZeissTo8Dialog() override;

    /// The date of each source file as a day number (1.1.1950 = 1.0), in their order; empty before OK.
    const QList<double>& GetDates() const { return m_dates; }
    KxListCtrl* GetList() const { return m_list.get(); }
    KxGpsFormatOptions Options() const override;

    bool OnInitDialog() override;
    void OnOK() override;

private:
    unsigned m_zeissKind = 14;
    std::unique_ptr<KxListCtrl> m_list;
    QList<double> m_dates;
};
