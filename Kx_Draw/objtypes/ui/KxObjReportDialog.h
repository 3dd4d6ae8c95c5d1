#pragma once
// KxObjReportDialog ("Liste Objektarten", dialog 10320): the reports of the project's object types, ticked in a
// list and written in one go into the list file - all object types of the application, the object types and the
// layers the project uses with their presentation values, and the points with undefined attributes. The ticks
// are kept in the user settings (section "ObjTypeReportDialog", key "SELECT") when at least one report was written.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <memory>

class KxCoorBase;
class KxListCtrl;

class KxObjReportDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10320;
    static constexpr unsigned kListId = 10309;
    static constexpr unsigned kDescriptionId = 10321;

    /// The report keys, in list order.
    enum Report
    {
        kAllTypes = 0,
        kUsedTypes = 1,
        kUsedLayers = 2,
        kUndefinedAttribs = 3,
        kReports = 4
    };

    KxObjReportDialog(KxCoorBase* project, kxw::Wnd* parent);
    ~KxObjReportDialog() override;

    /// Writes the report of the key; false when it wrote nothing.
    static bool WriteReport(KxCoorBase& project, int key);
    /// The name and the description of a report key.
    static QString ReportName(int key);
    static QString ReportDescription(int key);

    void DoDataExchange(kxw::DataExchange&) override {}
    KxListCtrl* GetListCtrl() const { return m_pList.get(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void FillList();
    void OnUpdateDescription(kxw::CmdUI* ui);

    KxCoorBase* m_pBase;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_nShownKey = -1;
    QString m_strSelect = QStringLiteral("0|1|0|0");
    int m_nWidth = 0;
    int m_nHeight = 0;

    KXW_DECLARE_MAP();
};
