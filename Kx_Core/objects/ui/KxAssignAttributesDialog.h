#pragma once
// KxAssignAttributesDialog: "Attribute zuweisen" (template 7085), the choice of the attribute slot of each named
// value of a computation. One row per record with its name and the 1-based slot; ticking a row gives it the next
// free slot, unticking empties it, typing a slot ticks the selected rows (untypes: unticks). OK refuses slots outside
// 1 to MAXATT (7087) and otherwise writes the slots back (KxAttributeSlots). Its size is kept in section
// "AssignAttributesDialog". KxCoreRegisterResources makes it the dialog of KxAttributeAssignmentDecision.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "objects/KxAttributeSlots.h"
#include "objects/KxObjectType.h"

#include <memory>
#include <vector>

class KxListCtrl;

class KxAssignAttributesDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 7085;
    static constexpr int kList = 7011;

    explicit KxAssignAttributesDialog(kxw::Wnd* parent = nullptr);
    ~KxAssignAttributesDialog() override;

    void SetAttributes(const std::vector<tag_ATTRIB>& records) { m_records = records; }
    void GetAttributes(std::vector<tag_ATTRIB>& records) const { records = m_records; }
    KxListCtrl* GetList() const { return m_pList.get(); }

    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

protected:
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM);
    void OnListChanged(kxw::WPARAM wParam, kxw::LPARAM);

private:
    /// The rows as the list holds them, in the order of the records (the rows may be sorted).
    std::vector<KxAttributeSlots::Row> Rows() const;
    static int MaxAttributes();

    std::unique_ptr<KxListCtrl> m_pList;
    std::vector<tag_ATTRIB> m_records;
    bool m_bUpdating = false;
    bool m_bInitialized = false;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
