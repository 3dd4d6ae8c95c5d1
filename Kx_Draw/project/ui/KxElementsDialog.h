#pragma once
// KxElementsDialog: the object pick list of a project view. Made by the view at a click, it searches the objects
// within the catch distance that the running task wants (KxCoorPickList). With none it reports the click as free
// coordinates, with one it activates it; either way it posts 1056 (picked) and 1057 (ended) to the view without a
// window. With more the modeless list 11070 "Objektauswahl" opens with the view as parent: moving in it redraws the
// highlight (1055), OK or a double click activates the object of the current row and reports it (1055, 1056, 1057),
// cancel clears the activation and reports the end (1055, 1057). The view deletes the dialog on 1057.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "platform/KxMessageMap.h"
#include "project/KxCoorPickList.h"

#include <cstdint>
#include <memory>
#include <vector>

class KxCoorBase;
class KxListCtrl;
class QPainter;

class KxElementsDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 11070;
    static constexpr unsigned kListId = 11075;

    /// Searches and reports or opens (see above); view: the receiver of the messages and the window's parent.
    KxElementsDialog(KxCoorBase* base, kxw::Wnd* view, double x, double y, double distance, unsigned wanted);
    ~KxElementsDialog() override;

    /// The click and (when not 0) the catch distance.
    void GetClickPos(double* x, double* y, double* v) const;
    /// The chosen object's index (negative: free coordinates) and kind.
    std::int64_t GetPicked(unsigned* kind) const;
    const std::vector<KxCoorPickList::Candidate>& GetCandidates() const { return m_found; }
    /// Draws the current object highlighted with the view's mapping (pixels per metre, plan position of the top
    /// left corner) in the colour; size scales the point marker.
    void DrawHighlight(QPainter& painter, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                       double size) const;
    /// The row of the list becomes current (the choice) and the highlight is redrawn.
    void ChooseRow(int row);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    KXW_DECLARE_MAP();

private:
    kxw::LRESULT OnListClick(kxw::WPARAM code, kxw::LPARAM);
    /// Posts 1057 to the view once.
    void NotifyPickDone();

    KxCoorBase* m_pBase;
    kxw::Wnd* m_pView;
    double m_dX;
    double m_dY;
    double m_dDistance;
    unsigned m_nWanted;
    std::vector<KxCoorPickList::Candidate> m_found;
    KxCoorPickList::Candidate m_choice;
    std::unique_ptr<KxListCtrl> m_pList;
    bool m_bDone = false;
};
