#pragma once
// KxAxisAddDialog (template 16880), "Achse erweitern": appends a second alignment to the end of the reference
// alignment (the project's active one), modeless on the project view. "&Erweitern mit" lists the other alignments
// (proposed: the one starting nearest to the reference's end; a click on an alignment in the view chooses it too);
// "&Kontinuierliche Linienführung" moves it to start at the reference's end point, "&Stetige Tangentenrichtung"
// turns it to continue the reference's end bearing. The placed copy is drawn dotted as the preview. OK joins
// (KxAxisJoin): the reference holds the joined alignment and the appended one leaves the project in one undo step;
// when the user closes the question about differing gradients the dialog stays open. The switches are not kept.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "axistasks/KxAxisJoin.h"
#include "platform/KxMessageMap.h"

#include <cstdint>
#include <memory>

class KxAxesFacade;
class KxAxis;
class KxFeedback;

class KxAxisAddDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16880;
    enum : int
    {
        kReferenceName = 16732,
        kAppendedBox = 16736,
        kContinuousPosition = 16881,
        kContinuousDirection = 16882,
    };

    /// The task on the reference alignment (not owned) of the project's alignments over the view `parent`.
    /// Creates the window.
    KxAxisAddDialog(KxCoorBase* project, KxAxesFacade& axes, KxAxis* reference, kxw::Wnd* parent);
    ~KxAxisAddDialog() override;

    /// Who is asked (the dialog's own unless a test sets another; not owned).
    void SetFeedback(KxFeedback& feedback);
    const KxAxisJoin& Join() const { return *m_pJoin; }

    bool OnInitDialog() override;
    void OnOK() override;
    int CatchAxis(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    KxAxis* SelectedAxis() const;
    void TakeAppended();
    void PlaceAppended();

    KxAxesFacade& m_axes;
    KxAxis* m_pReference = nullptr;
    std::unique_ptr<KxAxisJoin> m_pJoin;
    int m_bContinuousPosition = 1;
    int m_bContinuousDirection = 1;
    bool m_bStarted = false;
};
