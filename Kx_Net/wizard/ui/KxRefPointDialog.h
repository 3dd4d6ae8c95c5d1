#pragma once
// KxRefPointDialog: "Reference Point Selection", the modeless choice of the reference points among candidate point
// names inside the deformation analysis. One ticked line per candidate in the given order, ticked when the name's
// network point is in the reference list; the project's active point's line is current. A click in the view makes
// the first candidate of the clicked point's name current. OK replaces the reference list by the network indices of
// the ticked candidates in list order, once at least as many as the network kind needs are ticked (3 spatial, else
// 2); Cancel leaves it alone. The caller reads its list after the end message and deletes the dialog.
//
// UI thread only.

#include "wizard/ui/KxPointSelDialog.h"

#include <QStringList>

class KxRefPointDialog : public KxPointSelDialog
{
public:
    enum : unsigned
    {
        kTemplate = 27800,
        kHelpId = 28770,
    };

    /// Creates its window at once as a child of parent; references (network indices) and candidates (point names)
    /// are the caller's; wizard is the task whose view follows the line clicks (may be null).
    KxRefPointDialog(KxNetwork& network, std::vector<std::int64_t>& references, const QStringList& candidates,
                     kxw::Wnd* parent, KxTaskDialog* wizard, KxFeedback& feedback);
    ~KxRefPointDialog() override;

    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;

protected:
    void FillList() override;
    std::size_t TakeTicked() override;

private:
    std::vector<std::int64_t>& m_references;
    QStringList m_candidates;
};
