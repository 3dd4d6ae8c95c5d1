#pragma once
// KxLandXMLLoadDlgPage1: the page "Information" (dialog 7411) of the LandXML load dialog: what the pre-scan
// found in the document's header (project, coordinate system, units, application), one row of identifier and
// value each.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>
#include <QStringList>
#include <memory>

class KxListCtrl;

class KxLandXMLLoadDlgPage1 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 7411;
    static constexpr int kListId = 7412;

    KxLandXMLLoadDlgPage1();
    ~KxLandXMLLoadDlgPage1() override;

    /// The rows: identifiers and their values, in order (set before the page has its window).
    void SetRows(const QStringList& names, const QStringList& values);
    /// The list control (null before the page is initialised).
    KxListCtrl* GetList() const { return m_pList.get(); }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange&) override {}

    KXW_DECLARE_MAP();

private:
    void OnPageSize(int type, kxw::LPARAM size);

    QStringList m_names;
    QStringList m_values;
    std::unique_ptr<KxListCtrl> m_pList;
};
