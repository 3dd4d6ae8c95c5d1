#pragma once
// KxRotBaseSelDialog: "Drehen", the modeless task that turns the selected elements of a drawing sheet about a
// centre. Task "Drehung um Winkel": the turn runs from a zero direction to a target direction, each typed or clicked
// (press and drag from the centre). Task "Parallel ausrichten" (offered when the selection holds a polyline, area or
// image): a click on a reference line outside the selection and one on a line of the selection give the turn that
// makes them parallel, plus an added angle. The centre starts at the selection's centroid and may be clicked or
// typed. The preview shows the turned elements; OK turns the selection with one undo record (KxSelectionRotation).
//
// Settings section "RotBaseSelDialog" (TASK, ROTINSIDE, FIXEDIMG), written on OK.
//
// UI thread only.

#include "elements/KxSelectionRotation.h"
#include "engine/ui/KxDrawDialog.h"

#include <memory>

class KxFeedback;

class KxRotBaseSelDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 12120;
    static constexpr unsigned kTaskId = 33190;
    static constexpr int kTaskBox = 11981;
    static constexpr int kCentreX = 11900;
    static constexpr int kCentreY = 11901;
    static constexpr int kZero = 12126;
    static constexpr int kTarget = 12128;
    static constexpr int kTurnLabel = 12129;
    static constexpr int kComputed = 12063;
    static constexpr int kAdded = 12064;
    static constexpr int kTurnProperties = 12024;
    static constexpr int kFixedImages = 12100;
    static constexpr int kPrompt = 11960;

    KxRotBaseSelDialog(kxw::Wnd* view, KxDrawSheet* sheet);
    ~KxRotBaseSelDialog() override;

    /// The task as the view starts it under its command; null without a sheet.
    static std::unique_ptr<KxRotBaseSelDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet);

    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    /// The turn that preview and OK use (degrees).
    double GetRotation() const;
    KxPoint Centre() const { return m_centre; }
    int Task() const { return m_nTask; }
    int ClickState() const { return m_nState; }

    bool OnInitDialog() override;
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    KXW_DECLARE_MAP();

    void OnTaskChanged();
    void OnCentreTyped();
    void OnAngleTyped();
    void OnFieldFocus();

private:
    KxFeedback& Feedback() const;
    bool SelectionHas(std::initializer_list<unsigned> types, bool fixedImagesOnly = false) const;
    void ShowValues();
    void UpdatePrompt();
    void PickLine(tagDRAWDESC* element, const KxPoint& at);

    KxFeedback* m_pFeedback = nullptr;
    int m_nTask = 0;
    int m_bTurnProperties = 1;
    int m_bFixedImages = 0;
    int m_nState = 0;
    bool m_writing = false;
    KxPoint m_centre{0.0, 0.0};
    bool m_centreAutomatic = true;
    double m_zero = 0.0;
    double m_target = 0.0;
    bool m_zeroPending = true;
    bool m_targetPending = true;
    double m_computed = 0.0;
    double m_added = 0.0;
    bool m_referencePicked = false;
    bool m_linePicked = false;
    KxSelectionRotation::Edge m_reference;
    KxSelectionRotation::Edge m_line;
};
