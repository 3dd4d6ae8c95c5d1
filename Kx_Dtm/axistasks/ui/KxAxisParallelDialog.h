#pragma once
// KxAxisParallelDialog (template 16980, "Parallele zu '<Achse>'"): the task that adds a parallel of the reference
// alignment to the project, modeless on the project view. The name proposed is the next free alignment name, the
// offset (m, right positive) can be typed or taken from a click or a point beside the reference; the parallel is
// drawn as the preview while the offset changes. "&Quasi-Parallele" keeps the reference's transition laws,
// "&Exakte Parallele" chains its transitions from pieces; "Mit &Gradiente" carries the gradient over. OK adds the
// parallel in one undo step (KxAxisParallel); when it cannot be built the user is told which elements failed and
// the dialog stays open.
//
// Settings: section "AxisParallelDialog" with OFFSET, MODE and WITHVT, saved on success only.

#include "api/ui/KxTaskDialog.h"
#include "axistasks/KxAxisParallel.h"
#include "platform/KxMessageMap.h"

#include <cstdint>
#include <memory>

class KxAxesFacade;
class KxAxis;

class KxAxisParallelDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16980;
    enum : int
    {
        kName = 16702,
        kOffset = 16806,
        kQuasi = 16714,
        kExact = 16717,
        kWithGradient = 16744,
    };

    /// The task on the reference alignment (not owned) of the project's alignments over the view `parent`.
    /// Creates the window.
    KxAxisParallelDialog(KxCoorBase* project, KxAxesFacade& axes, KxAxis* reference, kxw::Wnd* parent);
    ~KxAxisParallelDialog() override;

    /// The parallel of the current inputs as the preview draws it, or null.
    std::unique_ptr<KxAxis> Preview();

    bool OnInitDialog() override;
    void OnOK() override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    int CatchPoint(std::int64_t index) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void OnOffsetChanged();
    /// Reads the controls quietly; false when the offset is no number.
    bool ReadControls();
    bool TakePosition(double x, double y);

    KxAxesFacade& m_axes;
    KxAxis* m_pReference = nullptr;
    QString m_name;
    QString m_offsetText = QStringLiteral("0.0");
    double m_offset = 0.0;
    int m_mode = 0;
    int m_withGradient = 0;
    bool m_bStarted = false;
};
