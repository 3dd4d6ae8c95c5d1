#pragma once
// KxSetDlg9: the page "Punktdatei" of the settings sheet: which point formats the load and save
// dialogs offer, and the preset point formats for loading (LADCOR) and saving (SAVCOR).
//
// The page edits the by-position mask and CCHECK of KxOfferedTypes. The first format of the list and the
// preset load and save formats are always offered.

#include "framework/ui/KxPropertyPage.h"

#include <QString>
#include <memory>
#include <vector>

class KxListCtrl;
class KxStdType;

class KxSetDlg9 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 5090;
    static constexpr int kListId = 5091;
    static constexpr int kLoadListId = 50901;
    static constexpr int kSaveListId = 50902;

    explicit KxSetDlg9(KxStdType* types);
    ~KxSetDlg9() override;
    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnKillActive() override;

    /// The by-position mask from CCHECK (after loading the settings).
    void MaskFromCheck();
    /// CCHECK from the by-position mask, forcing position 0 and the preset formats to "X".
    void CheckFromMask();

    QString m_strMask;    ///< by position (text of core setting 43)
    QString m_strCheck;   ///< CCHECK, by type number
    int m_nLadCor = 0;    ///< LADCOR
    int m_nSavCor = 0;    ///< SAVCOR

private:
    void FillFormatList();

    KxStdType* m_pStdType;
    std::unique_ptr<KxListCtrl> m_pList;
};
