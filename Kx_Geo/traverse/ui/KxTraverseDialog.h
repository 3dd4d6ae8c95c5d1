#pragma once
// KxTraverseDialog: the base of the traverse wizards. It holds the whole traverse (KxTraverseModel) that the pages
// edit and the computations read, keeps the validity of the steps and the computed flag consistent when a page
// changes what later steps depend on, routes clicked points to the active page and ends the task when the user
// accepts or cancels. The wizards add their pages in step order.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "traverse/KxTraverseModel.h"

#include <QFont>
#include <memory>

class KxGeoFacade;
class KxListCtrl;

class KxTraverseDialog : public KxTaskDialog
{
public:
    KxTraverseDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo);
    ~KxTraverseDialog() override;

    KxTraverseModel& Model() { return *m_model; }
    KxGeoFacade* Geo() const { return m_geo; }
    KxFeedback& Feedback() { return m_feedback; }

    /// A page changed the data of `step` (a connection): that step and every later one become invalid.
    virtual void SetStepValid(int step);
    /// The point list (pointsChanged) or the observations and options changed: the steps that depend on them become
    /// invalid and the computed flag is cleared.
    virtual void SetComputed(int pointsChanged);

    bool OnInitDialog() override;
    /// The wizard's default button: the active page's action.
    void OnOK() override;
    /// Closes at once: nothing was stored.
    void OnCancel() override;
    int CatchPoint(std::int64_t index) override;
    /// Ends the task after a page stored the traverse.
    void Finish();
    /// "&Punktart...": the object type of the new points, chosen for the second traverse point's name; on OK the
    /// text `preview` of the page shows it. "&Ergebnis...": the list of the computation.
    void QueryPointType(kxw::Dialog* page, unsigned preview);
    static void ShowResult();
    /// The font of the previews' texts: Arial of medium weight, 8 points at the screen resolution times `size`.
    static QFont PreviewFont(double size);
    /// The list of a page on its placeholder `id`, titled by string `titles`; null when it cannot be made.
    static std::unique_ptr<KxListCtrl> MakeList(kxw::Wnd* page, unsigned id, unsigned titles);

protected:
    /// Destroys the window before the subclass's pages go, without reporting the end: the host deletes the dialog.
    void DestroyBeforePages();
    /// Reports the end to the owner unless the dialog is being deleted.
    void PostNcDestroy() override;

    KxGeoFacade* m_geo;
    KxDialogFeedback m_feedback;
    std::unique_ptr<KxTraverseModel> m_model;

private:
    bool m_deleting = false;
};
