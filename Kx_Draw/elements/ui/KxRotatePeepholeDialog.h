#pragma once
// KxRotatePeepholeDialog: "Durchblick drehen", the modeless task that turns one plan-frame viewport about its
// centre (KxPeepholeRotation): to a typed rotation or one shown by a direction drawn from the centre, or so that a
// clicked line of the child drawing runs horizontally on the frame, plus an added angle. The preview shows the
// child's elements turned by the change; OK unfixes the viewport and writes the new transformation (the viewport
// remembers the first one for undoing).
//
// Settings section "RotatePeepholeDialog" (TASK), written on OK. Clicks arrive in child coordinates.
//
// UI thread only.

#include "elements/KxPeepholeRotation.h"
#include "elements/KxSelectionRotation.h"
#include "engine/ui/KxDrawDialog.h"

#include <memory>
#include <optional>

class KxFeedback;
class KxPeephole;

class KxRotatePeepholeDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 12130;
    static constexpr unsigned kTaskId = 33085;
    static constexpr int kPrompt = 11960;
    static constexpr int kTaskBox = 11981;
    static constexpr int kAngleEdit = 12063;
    static constexpr int kAddedEdit = 12064;
    static constexpr int kAddedLabel = 12123;
    enum Task : int
    {
        kByAngle = 0,
        kHorizontal = 1,
    };

    /// The task on the viewport shown in `view`; the viewport is focused when no viewport is.
    KxRotatePeepholeDialog(kxw::Wnd* view, KxPeephole* viewport, KxDrawSheet* sheet);
    ~KxRotatePeepholeDialog() override;

    /// The frame view's command 33085 on the viewport: a viewport tied to a coordinate grid asks its own
    /// question, a fixed one asks whether it may be unfixed; null without a viewport or when the user refuses.
    static std::unique_ptr<KxRotatePeepholeDialog> Start(kxw::Wnd* view, KxPeephole* viewport, KxDrawSheet* sheet,
                                                         KxFeedback& feedback);

    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    /// The new rotation (degrees): the angle, with the line task plus the added angle.
    double GetRotation() const;
    int GetTask() const { return m_nTask; }
    bool IsLinePicked() const { return m_line.has_value(); }
    /// Writes the new transformation into the viewport.
    void ApplyRotation();

    bool OnInitDialog() override;
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    /// Aligning: the pick pointer until a line is picked, then the arrow; turning by angle: the direction pointer
    /// while the direction is picked; otherwise the view's.
    int ShowCursor(double x, double y, double tolerance) override;
    KXW_DECLARE_MAP();

    void OnTaskChanged();
    void OnValuesChanged();
    void OnFieldFocus();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    KxFeedback& Feedback() const;
    void ShowValues();
    void PickLine(tagDRAWDESC* element, double x, double y, double tolerance);

    KxPeephole* m_pViewport = nullptr;
    KxFeedback* m_pFeedback = nullptr;
    std::unique_ptr<KxPeepholeRotation> m_pRotation;
    int m_nTask = kByAngle;
    double m_dAngle = 0.0;
    double m_dAdded = 0.0;
    std::optional<KxSelectionRotation::Edge> m_line;
    KxPoint m_bandEnd{0.0, 0.0};
    bool m_bReady = false;
};
