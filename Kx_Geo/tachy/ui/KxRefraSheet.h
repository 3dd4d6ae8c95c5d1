#pragma once
// KxRefraSheet: the refraction table sheet "Refraktion" with the pages "Eingabe" (the table as a list, loading
// and saving) and "Vorschau" (the graph). OK needs the active page to be left and the first page's question
// about an unsaved table to be agreed. The sheet's modal session carries id 22056.
//
// UI thread only.

#include "framework/ui/KxPropertySheet.h"
#include "tachy/ui/KxRefraPage1.h"
#include "tachy/ui/KxRefraPage2.h"

class KxRefraction;

class KxRefraSheet : public KxPropertySheet
{
public:
    static constexpr unsigned kSessionId = 22056;

    explicit KxRefraSheet(kxw::Wnd* parent);
    ~KxRefraSheet() override;

    /// The table of the first page.
    KxRefraction& GetTable() { return m_page1.GetTable(); }
    KxRefraPage1& GetPage1() { return m_page1; }
    KxRefraPage2& GetPage2() { return m_page2; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    KxRefraPage1 m_page1;
    KxRefraPage2 m_page2;
};
