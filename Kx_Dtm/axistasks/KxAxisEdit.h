#pragma once
// KxAxisEdit: what the alignment editor does with its working alignment besides the panel: the new alignment it
// starts from (the 100 m straight heading east at a third of the project's width and half its height), and the
// commit of OK: name, description and start station onto the working alignment, the last element dropped while its
// row is still blank, the stations checked (KxAxis::AdjustStations), the gradient of the edited alignment carried
// over (asking 16777 when the start station moved), then one KxAxesFacade::ReplaceAxes with undo: kind 7 for a new
// alignment, 0 for an unchanged one (offered to the other open projects only), 1 otherwise.
//
// Questions go through the feedback handed in (module tag "AxisDlg", help id 16770). UI thread only.

#include "geometry/KxRect.h"

#include <QString>

#include <cstdint>
#include <memory>

class KxAxesFacade;
class KxAxis;
class KxAxisPanel;
class KxFeedback;
class KxProject;

class KxAxisEdit
{
public:
    static constexpr unsigned kHelpId = 16770;
    static constexpr unsigned kNotBuiltText = 16776;
    static constexpr unsigned kGradientShiftText = 16777;
    static const QString& Module();

    /// What a commit ended in.
    enum Result : int
    {
        kStayOpen = 0,  ///< refused or cancelled: the dialog stays open
        kCommitted = 1, ///< the collection took the alignment
    };

    /// The extent of the project's positioned points and alignments; false when it has none.
    static bool ProjectExtent(const KxProject* project, const KxAxesFacade* axes, KxRect& extent);
    /// The new alignment of the name: one straight from station 0 to 100 heading east (100 gon) from
    /// ((2 min x + max x) / 3, (min y + max y) / 2) of the extent, or from (1000, 1000) without one (null).
    static std::unique_ptr<KxAxis> NewAxis(const QString& name, const KxRect* extent);

    /// Tells the user that the element cannot be built (16776).
    static void TellNotBuilt(KxFeedback& feedback);

    /// The commit of OK after the panel committed its current element: the working alignment of the panel gets
    /// the name, description and start station and goes into the collection at the index (-1: a new one) with
    /// undo. kStayOpen after telling the user why, or when the user cancelled.
    static Result Commit(KxAxesFacade& axes, std::int64_t index, KxAxisPanel& panel, const QString& name,
                         const QString& description, KxFeedback& feedback);
    /// The ReplaceAxes kind and the station shift of committing the alignment at the index (-1: new) as it stands.
    static int ChangeKind(const KxAxesFacade& axes, std::int64_t index, const KxAxis& axis, double* shift);
};
