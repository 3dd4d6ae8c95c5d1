#pragma once
// KxLoadDbDialog: the loading of points from another open project (template 23450 "Punkte aus anderem Projekt
// laden"): the source among the other open projects with points, its active point, its selected points or all of
// them, and for all points an optional fit onto the active project over the shared point names - a plane Helmert
// transformation in position and a height shift, computed automatically when the box is ticked ("Automatisch") or
// worked out in the control-point dialog ("In &Lage...", "In &Höhe..."). OK copies the points in one undo group
// (KxLoadDb) and ends the task; a failed copy leaves the dialog open.
//
// A transformation applies to the load of all points only: the boxes are off for the active or the selected
// points, and those points are copied as they are.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "transform/KxTransformation.h"

#include <QString>
#include <vector>

class KxLoadDbDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 23450,
        kProject = 23451,
        kActivePoint = 23452,
        kSelectedPoints = 23453,
        kAllPoints = 23454,
        kTransformPosition = 23455,
        kPositionDialog = 23456,
        kPositionLabel = 23457,
        kTransformHeight = 23458,
        kHeightDialog = 23459,
        kHeightLabel = 23460,
    };
    /// How a part of the transformation was set.
    enum State : int
    {
        kNoTransformation = 0,
        kAutomatic = 1,
        kFromDialog = 2,
    };

    /// The task on the project (the active one), its window created.
    KxLoadDbDialog(kxw::Wnd* parent, KxCoorBase* base);
    ~KxLoadDbDialog() override;

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    /// Loads the points; the task ends when some arrived.
    void OnOK() override;

    void OnProjectChanged();
    void OnSelectionChanged();
    void OnTransformPosition();
    void OnTransformHeight();
    void OnPositionDialog();
    void OnHeightDialog();

    /// The source project chosen in the list, null when none.
    KxProject* GetLoadSource() const;
    int GetSelection() const { return m_nSelection; }
    int GetPositionState() const { return m_nPositionState; }
    int GetHeightState() const { return m_nHeightState; }
    const KxTransformation& GetTransformation() const { return m_transformation; }
    /// Who is asked (the dialog's boxes unless a test sets another; not owned).
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }

    KXW_DECLARE_MAP();

private:
    void FillSourceList();
    void ResetTransformations();
    void UpdateControls();
    /// One part's controls after UpdateControls' rules: its state follows its box, the label its state.
    void UpdatePart(bool position);
    /// Switches a part on or off after its box (the automatic fit when it goes on).
    void TransformPart(bool position);
    /// The fit of a part worked out in the control-point dialog.
    void ReviewPart(bool position);
    int& BoxOf(bool position) { return position ? m_bTransformPosition : m_bTransformHeight; }
    int& StateOf(bool position) { return position ? m_nPositionState : m_nHeightState; }

    std::vector<KxProject*> m_sources;
    int m_nSelection = 1;
    int m_bTransformPosition = 0;
    int m_bTransformHeight = 0;
    int m_nPositionState = kNoTransformation;
    int m_nHeightState = kNoTransformation;
    KxTransformation m_transformation;
    QString m_strActiveText;
    QString m_strSelectedText;
    KxDialogFeedback m_ownFeedback;
    KxFeedback* m_pFeedback = nullptr;
};
