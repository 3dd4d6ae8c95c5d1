#pragma once
// KxObjectAttributesPage: the property page "Attribute" that the element and polyline edit dialogs host: the MAXATT
// attribute slots of one bound tag_OBJINFO, each row "(n) name" under the name its object type gives the slot, and
// the value, which the user edits in place. Every finished edit goes into the record's attribute text at once (the
// page keeps no copy: a host that may discard edits binds a copy). With the core setting "Erstelle Hyperlinks" the
// value column holds links, opened by a left click or double click (the list opens only web, mail and plain file
// links without asking).
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <memory>

class KxListCtrl;
struct tag_OBJINFO;

class KxObjectAttributesPage : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 7082;
    static constexpr int kList = 7082;

    KxObjectAttributesPage();
    ~KxObjectAttributesPage() override;

    /// Binds the record (not owned; kept alive by the host while the page exists); before the page is created.
    void SetObjInfo(tag_OBJINFO* info) { m_pInfo = info; }
    /// Column 0 of every row becomes the bare name its record's object type gives the slot.
    void RefreshAttributeNames();
    KxListCtrl* GetList() const { return m_pList.get(); }

    bool OnInitDialog() override;

    KXW_DECLARE_MAP();

private:
    QString SlotName(int slot) const;
    kxw::LRESULT OnListChanged(kxw::WPARAM wParam, kxw::LPARAM);
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM);
    void OnPageSize(int type, kxw::LPARAM size);

    std::unique_ptr<KxListCtrl> m_pList;
    tag_OBJINFO* m_pInfo = nullptr;
};
