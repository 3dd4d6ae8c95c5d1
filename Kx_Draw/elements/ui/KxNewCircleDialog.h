#pragma once
// KxNewCircleDialog: "Kreis / Bogen", the modeless task that draws a full circle or a circular arc into the sheet.
// The user picks one of eleven constructions (three circles, eight arcs; KxCircleConstruction), fills in points,
// radius, angles or chord by typing or by clicking into the plan, sees the result as a preview, and on OK the circle
// or arc is appended to the sheet as one polyline with arcs, in one undo step.
//
// Clicks by the focused field: the point fields follow the pointer after a press until the next press (or a release
// away from the press point), the radius and angle fields take the distance and direction from the centre, the
// chord field of the last construction takes the radius of the arc through the pointer. In the centre-radius
// constructions with no field picked the user presses at the centre and drags out the radius.
//
// Settings section "NewCircleDialog": SELARC, CTASK, ATASK, PARAM1..PARAM5 (centre, radius and angles of the last
// element made), STYLE, LFACT, PEN; PLANCOR through the base.
//
// UI thread only.

#include "elements/KxCircleConstruction.h"
#include "elements/ui/KxCircleElliDialog.h"

#include <memory>

class KxDrawDialogLink;

class KxNewCircleDialog : public KxCircleElliDialog
{
public:
    static constexpr unsigned kTemplateId = 12030;
    static constexpr unsigned kTaskId = 33059;
    static constexpr unsigned kCircleRadio = 12031;
    static constexpr unsigned kArcRadio = 12032;
    static constexpr unsigned kCircleTaskBox = 12033;
    static constexpr unsigned kArcTaskBox = 12034;
    static constexpr unsigned kRow1Label = 12035;
    static constexpr unsigned kRow2Label = 12036;
    static constexpr unsigned kRow3Label = 12037;
    static constexpr unsigned kPoint2X = 12038;
    static constexpr unsigned kPoint2Y = 12039;
    static constexpr unsigned kRadius = 12040;
    static constexpr unsigned kPoint3X = 12041;
    static constexpr unsigned kPoint3Y = 12042;
    static constexpr unsigned kDiameter = 12043;
    static constexpr unsigned kChord = 12044;
    static constexpr unsigned kAngle1 = 12045;
    static constexpr unsigned kAngle2 = 12046;
    static constexpr unsigned kLargeArc = 12009;

    /// The task on the sheet shown by `view`, the centre proposed at the plan point (x, y). The window is made.
    KxNewCircleDialog(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y);
    ~KxNewCircleDialog() override;

    /// The view command: the task under its id with the feedback; null when the window cannot be made.
    static std::unique_ptr<KxDrawDialogLink> Start(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y,
                                                   KxFeedback& feedback);

    /// The construction chosen: the circle box's entry with "&Kreis", else 3 plus the arc box's entry.
    int GetTaskIndex();
    /// The record of the last element built.
    const KxCircleConstruction::Record& GetRecord() const { return m_record; }
    int GetClickState() const { return m_nDragMode; }

    // ---- Handlers ---------------------------------------------------------------------------------------------

    void OnCircle();
    void OnArc();
    void OnTaskChanged();
    void OnPlanCoords();
    void OnReduction();
    void OnStyleButton();
    void OnRadiusChanged();
    void OnDiameterChanged();
    void OnFieldFocus();
    void OnDatumButton();

    // ---- Overrides --------------------------------------------------------------------------------------------

    int MakeElement(int final) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    int GetMinMaxBox(KxRect* box) override;
    void TakeImportedValue(int key, const KxImportedProperties& source) override;
    KXW_DECLARE_MAP();

private:
    using C = KxCircleConstruction;

    /// Shows, hides and labels the input controls for the task.
    void ApplyControlTable(int task);
    /// The construction's entries from the fields (plan units).
    KxCircleConstruction::Entries ReadEntries() const;
    /// Moves the focus to the control of the refused entry.
    void FocusRefusedEntry(KxCircleConstruction::Entry entry);
    /// 1 for the tasks that take a length (reduction offered).
    static int TakesLength(int task);
    /// 1 for the tasks whose first point is the centre.
    static int IsCentreTask(int task);
    /// The radius from the centre to the pointer, reduced back to a natural length when reduction is on.
    void PickRadius(double x, double y);
    void PickChordRadius(double x, double y, double tolerance);
    void WriteRadius(double radius);
    void EnableReduction(int task);

    KxCircleConstruction::Record m_record;
    int m_nSelArc = 0;
    int m_nCircleTask = 0;
    int m_nArcTask = 0;
    double m_dParam[5] = {0.0, 0.0, 10.0, 0.0, 360.0};
    double m_dLastRadius = 0.0;
    int m_bLastPlanCor = 0;
    int m_bButtonDown = 0;
    double m_dLastX = 0.0;
    double m_dLastY = 0.0;
};
