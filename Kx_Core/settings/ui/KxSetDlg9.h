#pragma once
// KxSetDlg9: the page "Punktdatei" of the settings sheet: which point formats the load and save
// dialogs offer, and the preset point formats for loading (LADCOR) and saving (SAVCOR).
//
// Two masks of "X" (offered) and "-" (not offered): the by-position mask has one character per built-in
// point format in the order of category 0 of the file-type registry; CCHECK, the key in the settings,
// has one character per file-type number. The first format of the list and the preset load and save
// formats are always offered.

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

    /// The type numbers of the built-in point formats in list order.
    static std::vector<unsigned> BuiltInTypes(KxStdType* types);
    /// Per position: "X" when its type lies beyond the end of `check` or `check` has "X" there.
    static QString MaskFromCheck(const QString& check, const std::vector<unsigned>& types);
    /// `mask` with position 0 and the positions of `load` and `save` forced to "X"; the result has
    /// one character per type number up to the largest one.
    static QString CheckFromMask(QString& mask, const std::vector<unsigned>& types, unsigned load, unsigned save);

    QString m_strMask;    ///< by position (text of core setting 43)
    QString m_strCheck;   ///< CCHECK, by type number
    int m_nLadCor = 0;    ///< LADCOR
    int m_nSavCor = 0;    ///< SAVCOR

private:
    void FillFormatList();

    KxStdType* m_pStdType;
    std::unique_ptr<KxListCtrl> m_pList;
};
