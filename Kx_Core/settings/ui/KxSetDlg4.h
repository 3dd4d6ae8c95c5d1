#pragma once
// KxSetDlg4: the page "Speichern" of the settings sheet: the file types preset in the save dialogs,
// the drawing file kind, automatic comments and the encoding of written text files.
//
// The list of observation formats comes from a registry that the suite does not hold yet: it stays
// empty and SAVPOL keeps its value.

#include "framework/ui/KxPropertyPage.h"

class KxStdType;

class KxSetDlg4 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 5050;
    static constexpr int kUtf8Id = 50510;
    explicit KxSetDlg4(KxStdType* types);
    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    int m_nSavVtx = 7;
    int m_nSavLin = 6;
    int m_nSavDtm = 1000;
    int m_nSavAxi = 2000;
    int m_nSavPro = 2;
    int m_nSavPol = 3;
    int m_nSaveMF = 0;    ///< 0 "M-Datei", 1 "MF-Datei"
    int m_nComment = 1;
    int m_nEncoding = 0;  ///< 1 UTF-8; any other value is ANSI and is written back as 0

private:
    KxStdType* m_pStdType;
};
