#pragma once
// KxO3DTaskDialogs: the task dialogs of the project's 3D objects, made for the project view by the container's
// dialog-starting functions (KxObjects3DFacade::RunTask hands the call here once the registration installed it).
// Functions without a dialog yet answer call.available false, so the view says "nicht verfügbar".

#include <QString>
#include <cstdint>

class KxCoorBase;
class KxObject3D;
class KxO3Ddialog;
class KxObjects3DFacade;
class KxTaskDialog;
struct KxTaskCall;
namespace kxw
{
class Wnd;
}

namespace kxo3ddialogs
{
/// The dialog of the call's function for the view, or null.
KxTaskDialog* Run(KxTaskCall& call, KxObjects3DFacade& objects);
/// The editing dialog of the kind (1 line to 5 sphere; 0: the kind of the object at the index) for a new object
/// (index < 0) or the stored one; null for another kind.
KxTaskDialog* RunEditDialog(kxw::Wnd* parent, KxCoorBase* base, KxObjects3DFacade& objects, int type,
                            std::int64_t index);
/// The best-fit dialog of the starting function (the fits of planes, lines, cylinders, spheres and spatial
/// circles); null for another function.
KxTaskDialog* RunBestFitDialog(const QString& function, kxw::Wnd* parent, KxCoorBase* base);
/// The detail-point dialog of the starting function on the object at the index (a line, a plane, a cylinder);
/// null for another function or an object of another kind.
KxTaskDialog* RunPointsDialog(const QString& function, kxw::Wnd* parent, KxCoorBase* base, KxObjects3DFacade& objects,
                              std::int64_t index);
/// The terrain-cut dialog of the call ("RunIntersectDtmDialog": spatial lines, "RunIntersectPlaneDtmDialog": planes)
/// over the project's terrain model.
KxTaskDialog* RunDtmCutDialog(KxTaskCall& call, KxObjects3DFacade& objects);
/// The editing dialog of the object's kind as a child of the overview, editing a copy of it; null for no kind.
KxO3Ddialog* MakeChildEditDialog(kxw::Wnd* parent, KxCoorBase* base, const KxObject3D& object);
} // namespace kxo3ddialogs
