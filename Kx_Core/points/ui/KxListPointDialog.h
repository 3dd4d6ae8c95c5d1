#pragma once
// KxListPointDialog ("Liste Punkte", dialog 5450): chooses the template of the point list (the
// standard one or alternatives 1 to 20 of the report templates, shown under their aliases where the
// templates give them) and whether only the selected points (user slot 1) are listed; OK writes the
// list and shows the list window.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <cstdint>

class KxPointArray;
class KxReports;

class KxListPointDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 5450;
    /// Templates 0 (standard) to 20.
    static constexpr int kTemplateCount = 21;

    /// The store to list (not owned); base and referenceSystem go into the list's head.
    KxListPointDialog(KxPointArray* store, const QString& base, const QString& referenceSystem,
                      kxw::Wnd* parent = nullptr);

    /// The point list through template `number`, of the selected points only with markedOnly; 1 when
    /// written.
    int ListPoints(int markedOnly, int number);
    /// "CoorBase.ListPoints" for 0, "CoorBase.ListPoints<n>" otherwise.
    static QString GetTemplateName(int number);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    KxPointArray* m_pStore;
    QString m_strBase;
    QString m_strReferenceSystem;
    KxReports* m_pReports;
    std::int64_t m_nMarked;
    int m_bMarkedOnly = 0;
    int m_nTemplate = 0;
};
