#pragma once
// KxPlanRectDialog ("Planausschnitt", dialog 10850): the child task of the plan dialog in which the user fixes the
// section of a plan - the rotated rectangle of KxRectDialog, entered by clicks or typed - and its scale number
// (10851). Width and height are typed in plan centimetres while "Planangabe (cm)" (10852) is set (cm = m * 100 / N),
// else in metres. "&Blattschnitte..." (10853) loads a list of ready-made sections from a sheet-cut table (".PA")
// or a corner-list file (KxSheetCutList); the chooser 10856 offers them with "--Kein--" last, and a chosen cut
// becomes the section (with its scale number when it has one). Typing a value or a click in the view switches the
// chooser back to "--Kein--".
//
// A new plan's scale, rotation and sheet cuts are free; an extended plan keeps its scale and rotation (both fields
// read-only, the file choice disabled) and is offered only cuts of its scale number and rotation. When the task
// ends (OK or Cancel) its owner, the plan dialog, gets message 1045 and takes the result (GetResult, after OK only)
// and always the sheet-cut file with its index back; the owner deletes it later.
//
// Settings section "FrameSelectDialog": PLANUTM (the plan-centimetre flag) and the position; saved on OK.
//
// Mended: a load that fails leaves the list and the chooser as they were, so that the chooser never offers a cut
// that the list does not hold; a width or height below 0.1 m is refused with a message that names the least
// value (not with a beep alone).
//
// UI thread only.

#include "clicktools/ui/KxRectDialog.h"
#include "plangen/KxSheetCutList.h"

#include <QPoint>
#include <QString>
#include <array>
#include <vector>

class KxCoorBase;
class KxFeedback;
class KxRect;

class KxPlanRectDialog : public KxRectDialog
{
public:
    static constexpr unsigned kTemplateId = 10850;
    enum : int
    {
        kScaleId = 10851,
        kPlanCmCheck = 10852,
        kChooseFileId = 10853,
        kFileField = 10854,
        kCutBox = 10856,
    };
    /// The least width and height of a section (m).
    static constexpr double kLeastSide = 0.1;

    /// The section as origin x, y, width, height (m) and rotation (gon).
    using Extent = std::array<double, 5>;

    /// Over the view, owned by `owner` (which gets 1045), its top-left corner at `position` (screen pixels); the
    /// section, scale number (1 : n), the sheet-cut file and its index handed in, and whether the plan is new
    /// (scale, rotation and sheet cuts free). Creates the window.
    KxPlanRectDialog(kxw::Wnd* view, kxw::Wnd* owner, const QPoint& position, KxCoorBase* project, const Extent& extent,
                     double scaleNumber, const QString& areaFile, int areaIndex, int newPlan);
    ~KxPlanRectDialog() override;

    /// The scale factor proposed for a rectangle: 1 / n with n the next standard scale number at or above
    /// sqrt(2 width height) (m).
    static double ProposeScaleFactor(const KxRect& rect);

    /// After OK: the section and the scale number; 0 (nothing written) when the task was cancelled.
    int GetResult(Extent* extent, double* scaleNumber) const;
    /// The sheet-cut file loaded in this run (after OK; else the one handed in), and the chosen index.
    QString GetAreaFile(int* index) const;
    /// The same for the owner's reading: the file name, and the index through `index`.
    QString GetSheetCut(int* index) const { return GetAreaFile(index); }
    /// The four corners of the section (world, m) as typed, in the order of KxPlanGeometry::Corners: the corner,
    /// then up the section's y axis, the opposite corner, and along its x axis.
    std::array<KxPoint, 4> Corners() const;
    /// The sheet cuts of the last load.
    const std::vector<KxSheetCutList::Cut>& GetCuts() const { return m_cuts; }
    /// Loads the sheet-cut file (`messages` after a choice, quietly on opening); 1 when loaded.
    int LoadCuts(const QString& path, bool messages);
    /// Sets the feedback of the loads with messages (null: the program's).
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }

    bool OnInitDialog() override;
    void OnOK() override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnTypedChange() override;
    /// The outline runs as the plan dialog's (KxPlanGeometry::Corners), so that both coincide.
    void OrderOutline(std::array<KxPoint, 4>& corners) const override;

private:
    KxFeedback& Feedback() const;
    void OnScaleChange();
    void OnUnitToggle();
    void OnChooseFile();
    void OnChooseCut();
    /// Applies the cut of chooser entry `entry` to the section; false when its rectangle cannot be made.
    bool ApplyCut(int entry);
    void FillChooser(int selection);
    void ResetChooser();

    QString m_loadedFile; ///< the file loaded in this run
    QString m_shownFile;  ///< its shortened name in 10854
    std::vector<KxSheetCutList::Cut> m_cuts;
    int m_freeLayout = 1;
    KxFeedback* m_pFeedback = nullptr;
};
