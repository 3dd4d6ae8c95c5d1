#pragma once
// KxPointSelDialog: the resizable base of the modeless point selections that a wizard opens as its child: a ticked
// point list (KxControlPtList) with a line of text above it and OK below. OK checks the ticked lines (the derived
// selection takes them over), Cancel leaves the caller's list alone; both keep the window's size in the user's
// section "KxPointSelDialog" and end through the task dialog's end step (message 1045 to the owner). A click on a
// line moves the owning wizard's view to that point.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"

#include <cstdint>
#include <memory>
#include <vector>

class KxControlPtList;
class KxFeedback;
class KxNetwork;

class KxPointSelDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kText = 27771,
        kList = 27781,
        kLine = 27791,
        kTitle = 27792,
        kTooFew = 27793,
    };

    ~KxPointSelDialog() override;

    /// The fewest points a selection of the network kind needs (3 spatial, 2 else).
    static int MinimumPoints(unsigned networkKind);

    KxControlPtList* List() const { return m_list.get(); }
    KxNetwork& Network() const { return m_network; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM);

    KXW_DECLARE_MAP();

protected:
    /// wizard: the task whose view follows the line clicks (may be null); feedback says "too few".
    KxPointSelDialog(unsigned templateId, KxNetwork& network, kxw::Wnd* parent, KxTaskDialog* wizard,
                     KxFeedback& feedback);

    /// The lines of the selection (after the list exists).
    virtual void FillList() = 0;
    /// Takes the ticked lines over into the caller's list; the number of points taken.
    virtual std::size_t TakeTicked() = 0;
    /// How many ticked points the selection needs before OK ends it.
    virtual int Minimum() const { return MinimumPoints(NetworkKind()); }
    unsigned NetworkKind() const;
    KxFeedback& Feedback() const { return m_feedback; }

private:
    void AddBands();
    void KeepSize();

    KxNetwork& m_network;
    KxTaskDialog* m_wizard;
    KxFeedback& m_feedback;
    std::unique_ptr<KxControlPtList> m_list;
    int m_width = 0;
    int m_height = 0;
};
