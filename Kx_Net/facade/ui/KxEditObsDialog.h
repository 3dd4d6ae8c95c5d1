#pragma once
// KxEditObsDialog: "Edit Network Observations", the modeless task in which the user edits the observation table of
// the project's network by hand. The tree on the left holds the observation kinds the network's kind admits, their
// groups (for control coordinates the marks) and, once a group is expanded, its observations and a "New" entry;
// the form on the right shows the selected entry: its kind, the point names, the group and the list of values.
// Changing the selection or ">>" stores the shown entry first (KxNetObsEditor::Apply); a refused store keeps the
// entry. Everything changed while the dialog is open is one undo group of the project: OK keeps it (after
// applying the planned/measured choice, sorting and cleaning the table), Cancel takes it all back.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "facade/KxNetObsEditor.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxTreeCtrl.h"

#include <memory>

class KxCoorBase;
class KxListCtrl;
class KxNetwork;
class KxUndoMemory;

namespace kxw
{
class DataExchange;
}

class KxEditObsDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 27850,
        kTree = 27851,
        kList = 27852,
        kKindText = 27853,
        kFirstLabel = 27854,
        kFirstName = 27855,
        kSecondName = 27856,
        kSecondLabel = 27857,
        kGroupLabel = 27858,
        kGroupField = 27859,
        kGroupSpin = 27860,
        kDelete = 27861,
        kNext = 27863,
        kPlanned = 27864,
        kMeasured = 27865,
    };

    /// Creates the modeless dialog at once as a child of parent; base: the project it locks while it runs (may
    /// be null).
    KxEditObsDialog(kxw::Wnd* parent, KxNetwork& network, KxCoorBase* base = nullptr);
    ~KxEditObsDialog() override;

    /// Who is asked and told (the dialog's own feedback unless replaced; not owned).
    void SetFeedback(KxFeedback* feedback);
    kxw::TreeCtrl& Tree() { return m_tree; }
    KxListCtrl* List() const { return m_list.get(); }
    /// The entry number of the shown entry (number x 1000 + group x 10 + kind).
    std::uint64_t ShownEntry() const;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;

    void OnDelete();
    void OnNext();
    bool OnSelChanged();
    void OnItemExpanded(kxw::TreeCtrl::Item item);
    void OnItemCollapsed(kxw::TreeCtrl::Item item);
    void OnFocusName();

    KXW_DECLARE_MAP();

private:
    /// Releases the project's edit lock while the table is changed.
    class Unlocked;

    void BuildTree();
    void FillGroup(kxw::TreeCtrl::Item group);
    void Collapse(kxw::TreeCtrl::Item group);
    void CollapseOthers(kxw::TreeCtrl::Item keep, bool otherKindsOnly);
    /// An entry of the tree with the pictures of its observation kind.
    kxw::TreeCtrl::Item InsertEntry(const QString& text, std::int64_t data, kxw::TreeCtrl::Item parent, int kind);
    static void AddPlaceholder(kxw::TreeCtrl::Item group);
    kxw::TreeCtrl::Item GroupItemOf(kxw::TreeCtrl::Item item) const;
    void ReadEntry(kxw::TreeCtrl::Item item);
    void ShowObservation();
    void ShowControls(bool observation);
    void FillList();
    bool ApplyObservation();
    bool ReadForm(KxNetObsEditor::Form& form);
    void SendTo(const KxNetObsEditor::Outcome& outcome);
    void UpdateTree(const KxNetObsEditor::Outcome& outcome);
    void Select(kxw::TreeCtrl::Item item);
    QString CellText(int column, double value) const;
    double CellValue(int column, const QString& text) const;

    KxNetwork& m_network;
    KxUndoMemory* m_undo = nullptr;
    KxDialogFeedback m_dialogFeedback;
    KxFeedback* m_pFeedback;
    std::unique_ptr<KxNetObsEditor> m_editor;
    kxw::TreeCtrl m_tree;
    std::unique_ptr<KxListCtrl> m_list;
    kxw::TreeCtrl::Item m_current = nullptr;
    int m_kind = 1;
    int m_group = 0;
    std::int64_t m_number = 0;
    int m_new = 0;
    int m_nameLength = 16;
    int m_measured = 0;
    /// Cleared while the tree is built or rebuilt: selection changes are not taken then.
    int m_ready = 0;
    bool m_groupOpen = false;
    bool m_reverting = false;
};
