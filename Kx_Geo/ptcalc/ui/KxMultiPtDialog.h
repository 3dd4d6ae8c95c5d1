#pragma once
// KxMultiPtDialog: the base of the modeless task dialogs that compute many new points at once (polar points from
// station observations and its kin). It owns the merge of the new points (KxMultiPtMerge: the new-point array, the
// tolerances, the list of new and changed points and the take-over in one undo group) and the small services the
// dialogs share: showing the list, the components that take part and the tolerances read from their fields.
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "ptcalc/KxMultiPtMerge.h"

#include <QString>
#include <memory>

class KxObsData;
class KxReports;

class KxMultiPtDialog : public KxTaskDialog
{
public:
    /// The dialog of template `templateId` on the project of `base` (its window is made by the subclass).
    KxMultiPtDialog(unsigned templateId, kxw::Wnd* parent, KxCoorBase* base);
    ~KxMultiPtDialog() override;

    bool OnInitDialog() override;

    /// "&Ergebnis...": shows the list file and gives the focus back; nothing without a report writer.
    void OnShowResult();
    /// Stores the new points (`tolerances`: position and height of the combination, null: the merge tolerances);
    /// 1, or 0 when the project refused a point (nothing of the run stays then).
    int ApplyNewArray(const double* tolerances = nullptr);
    /// Merge mode := 3 with the position, | 4 with the height.
    void SetMergeMode(bool position, bool height) { Merge().SetMergeMode(position, height); }
    void ReadTolerances(const QString& position, const QString& height) { Merge().ReadTolerances(position, height); }

    /// Opens the project's reference system definition beside the control `controlId` (58 pixels right of its
    /// left edge, 1 below its top); 1 when the user confirmed a definition that is valid, else 0.
    int QueryDatumAt(unsigned controlId);
    /// The one-time checks of the measured distances and height differences against the coordinates.
    void CheckObsOnce(const KxObsData* observations) { Merge().CheckObsOnce(observations); }
    /// The one-time list of the reference system (and, with `header`, of the observations' head block).
    void ReportDatumOnce(bool header, bool reduced, KxReports& reports)
    {
        Merge().ReportDatumOnce(header, reduced, reports);
    }

    KxMultiPtMerge& Merge();

protected:
    KxProject& Project() const { return *GetProject(); }

    int m_bReduce = 0; ///< reduce the observations with the project's reference system (the subclass's check box)

private:
    std::unique_ptr<KxMultiPtMerge> m_merge;
};
