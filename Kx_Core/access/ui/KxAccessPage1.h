#pragma once
// KxAccessPage1: the page "Allgemein" (dialog 6760) of the Access table sheet: the database path (read-only), the
// "&Exklusiv" option (always off and disabled), the table, the project column with its range, the project and
// "&Spalten in Bereiche aufteilen". The sheet (KxAccessDialog) fills it and reacts to its choices.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

class KxAccessDialog;

class KxAccessPage1 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 6760;
    enum : int
    {
        kPath = 6761,
        kExclusive = 6762,
        kFormat = 6763,
        kTable = 6764,
        kProjectColumn = 6765,
        kProjectRangeLabel = 6766,
        kProjectRange = 6767,
        kProject = 6768,
        kWithFields = 6769,
    };

    explicit KxAccessPage1(KxAccessDialog& sheet);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    KXW_DECLARE_MAP();

private:
    void OnTable();
    void OnProjectColumn();
    void OnProjectRange();
    void OnWithFields();

    KxAccessDialog& m_sheet;
};
