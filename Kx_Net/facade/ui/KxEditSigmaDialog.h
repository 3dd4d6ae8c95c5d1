#pragma once
// KxEditSigmaDialog: "A Priori Standard Errors" (template 27890), modal. It lists every observation kind and group
// of the project's network with the factor a posteriori / a priori of the last adjustment as proposed multiplier
// (KxNetSigmaFactors::Rows); the user edits the multipliers and unticks the rows to leave alone. OK multiplies the
// standard errors of the ticked rows as one undo group of the project, writes the report of the multipliers and
// redraws the network; with nothing applied it says so and stays open; a ticked multiplier that is no number is
// refused with the data exchange's message before anything is applied. Cancel changes nothing. Its size is kept
// in "EditSigmaDialog" when it ends with OK.
//
// UI thread only.

#include "facade/KxNetSigmaFactors.h"
#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"

#include <memory>
#include <vector>

class KxListCtrl;
class KxNetFacade;

class KxEditSigmaDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 27890,
        kList = 27852,
        kIgnoredText = 27891,
    };

    KxEditSigmaDialog(KxNetFacade& facade, kxw::Wnd* parent);
    ~KxEditSigmaDialog() override;

    /// Who is asked and told (the dialog's own feedback unless replaced; not owned).
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback ? feedback : &m_dialogFeedback; }
    KxListCtrl* List() const { return m_list.get(); }

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void AddBands();
    /// The multipliers of the ticked rows are numbers; else the message, the first such row selected, and
    /// false.
    bool MultipliersAreNumbers();
    void KeepSize();

    KxNetFacade& m_facade;
    KxDialogFeedback m_dialogFeedback;
    KxFeedback* m_pFeedback;
    std::vector<KxNetSigmaFactors::Row> m_rows;
    std::unique_ptr<KxListCtrl> m_list;
    int m_width = 0;
    int m_height = 0;
};
