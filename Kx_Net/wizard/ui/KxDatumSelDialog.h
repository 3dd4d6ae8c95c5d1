#pragma once
// KxDatumSelDialog: "Partial Minimum Norm", the modeless choice of the datum points of a free network inside the
// adjustment wizard. One ticked line per network point (network order); OK replaces the datum list by the ticked
// points in list order, once it holds at least 3 points (spatial network) or 2 (else); Cancel leaves the list as it
// was. A click on a network point in the view makes its line current; a click on a line moves the wizard's view to
// that point. Both end through the task dialog's end step, which sends message 1045 to the owning page, and keep
// the window's size in the user's section "KxPointSelDialog".
//
// The wizard holds the project's edit lock while it runs: the selection takes no project of its own, so that its
// end does not release the wizard's lock.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"

#include <cstdint>
#include <memory>
#include <vector>

class KxFeedback;
class KxListCtrl;
class KxNetwork;

class KxDatumSelDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 27790,
        kText = 27771,
        kList = 27781,
        kLine = 27791,
        kTitle = 27792,
        kTooFew = 27793,
    };

    /// Creates its window at once as a child of parent; datum (network indices) is the list it edits, owned by the
    /// caller; wizard is the task whose view follows the line clicks (may be null); feedback says "too few".
    KxDatumSelDialog(KxNetwork& network, std::vector<std::int64_t>& datum, kxw::Wnd* parent, KxTaskDialog* wizard,
                     KxFeedback& feedback);
    ~KxDatumSelDialog() override;

    /// The fewest datum points the network kind needs.
    static int MinimumPoints(unsigned networkKind);

    /// Makes the line of the project point current: 1, or 0 when it is no network point.
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    KxListCtrl* List() const { return m_list.get(); }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM);

    KXW_DECLARE_MAP();

private:
    void AddBands();
    /// Stores the window's size ("WIDTH", "HEIGHT").
    void KeepSize();

    KxNetwork& m_network;
    std::vector<std::int64_t>& m_datum;
    KxTaskDialog* m_wizard;
    KxFeedback& m_feedback;
    std::unique_ptr<KxListCtrl> m_list;
    int m_width = 0;
    int m_height = 0;
};
