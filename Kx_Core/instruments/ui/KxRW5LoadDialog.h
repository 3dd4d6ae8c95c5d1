#pragma once
// KxRW5LoadDialog: what the RW5 coordinate file asks before it reads ("Lade Punkte von RW5" in load mode 1, "Lade
// Linien von RW5" in mode 2): the line page (KxRW5LoadDlgPage1) and the attribute page (KxTachyPage3AttList) with
// the file's attribute keys. OK requires the attribute numbers to lie within the point attributes (7552), puts the
// ticked keys with their numbers and the line settings into the file and writes section "RW5Dialog" (scope 2).
//
// UI thread only.

#include "framework/ui/KxPropertySheet.h"
#include "instruments/ui/KxRW5LoadDlgPage1.h"
#include "stdfile/ui/KxTachyPage3AttList.h"

class KxRW5File;

class KxRW5LoadDialog : public KxPropertySheet
{
public:
    KxRW5LoadDialog(KxRW5File* file, int loadMode, kxw::Wnd* parent = nullptr);
    ~KxRW5LoadDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    /// The line settings into the file and the section written.
    int SaveParameters();

    KxRW5LoadDlgPage1 m_pageLines;
    KxTachyPage3AttList m_pageAttributes;

private:
    KxRW5File* m_file = nullptr;
    QString m_storedAttributes;
};
