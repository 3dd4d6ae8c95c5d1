#pragma once
// KxProfBoundaryDialog: the modeless task "Begrenzung links / rechts" (command 33171) that adds a boundary to the
// ticked cross sections of a plan run: a bottom and a top point at one distance - from the axis or from a reference
// point of a profile line - standing at the lowest and the highest value of each station's own value range, on a
// chosen horizon of a chosen open project. Switching the distance's reference rewrites the distance so that the
// boundary stays where it is.
//
// UI thread only.

#include "profile/ui/KxEditProfDialog.h"

#include <QString>

#include <memory>

class KxDrawDoc;
class KxDrawSheet;
class KxProfile;

class KxProfBoundaryDialog : public KxEditProfDialog
{
public:
    static constexpr unsigned kDialogId = 11700;
    static constexpr unsigned kTaskId = 33171;
    static constexpr unsigned kTopNameEdit = 11701;
    // Strings of the family: the point not found (11785) and the mask of several points (11786).
    static constexpr unsigned kNoRefPointText = 11785;
    static constexpr unsigned kManyPointsText = 11786;

    /// The references of the distance in combo 11686.
    enum RefMode
    {
        kFromAxis = 0,
        kFromPoint = 1,
    };

    KxProfBoundaryDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxDrawDoc* doc);
    /// The plan view's command 33171: the task with its window, messages to `feedback`; null when the window cannot
    /// be made.
    static std::unique_ptr<KxProfBoundaryDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxDrawDoc* doc,
                                                       KxFeedback& feedback);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// The boundary added in the ticked stations; the task ends. Without a project the chooser opens.
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void OnProfileChanged() override;
    /// The distance or the reference changed: the preview anew.
    virtual void OnValueChanged();
    void OnRefModeChanged();
    void OnRefPointChanged();
    void OnRefLineChanged();
    void OnSelectLineId();
    void OnPointTypeButton();

    /// A mask that may select more than one point (a list or a range).
    static bool IsManyPointMask(const QString& mask);
    /// The distance that keeps the boundary at `boundary` in the new mode: from the axis, or from the reference
    /// point (false when that is unset).
    static bool DistanceInMode(int mode, const KxPoint& boundary, const KxPoint* reference, double* distance);

    int GetRefMode() const { return m_iRefMode; }
    /// The boundary's bottom and top point on the current sheet in the current mode; false when there is none.
    bool CalcBoundary(double distance, KxPoint* bottom, KxPoint* top);

    KXW_DECLARE_MAP();

private:
    void LoadSettings();
    /// The profile of the reference line code: the remembered one for the same line or a text that names none,
    /// else the first of the plan that holds the line.
    KxProfile* FindReference(int* lineNo, int* lineSub) const;
    void EnablePointType();

    QString m_strTopName;
    int m_iRefMode = kFromAxis;
    int m_bStarted = 0;
};
