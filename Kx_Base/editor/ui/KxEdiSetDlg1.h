#pragma once
// KxEdiSetDlg1: the page "Dateien" (1710) of the editor settings: restoring caret and marking when a document is
// opened again, the number of recent files listed and exclusive opening. In a sheet opened from a dialog only
// "Dateien &exklusiv öffnen" stays enabled. UI thread only.

#include "framework/ui/KxPropertyPage.h"

class KxEdiSetDlg1 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 1710;
    static constexpr int kSaveCaretId = 1711, kSaveMarkId = 1712, kExclusiveId = 1715, kMaxMruId = 1716,
                         kMaxMruSpinId = 1717;

    KxEdiSetDlg1();

    int m_nSaveCaret = 1;  ///< "SAVECARET"
    int m_nSaveMark = 1;   ///< "SAVEMARK"
    int m_nMaxMru = 4;     ///< "MAXMRU", 1 to 16
    int m_nExclusive = 0;  ///< "EXCLUSIVE"
    int m_bParentIsDialog = 0;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
};
