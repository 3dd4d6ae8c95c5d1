#pragma once
// KxExtractSlopeDialog: "Böschungslinien extrahieren", the modeless task that turns the selected slope elements of
// a drawing sheet back into polylines (KxSlopeExtraction): their upper and lower edges, their strokes or both, and
// optionally deletes the slope elements, in one undo group. OK is available once edges or strokes are chosen. The
// preview shows the lines that OK would add.
//
// The pen dialog offers "Von Original" for colour, weight and line type (all three preset): the lines then take
// them from their slope. With the layer box on its entry for various layers each line keeps its slope's layer.
//
// Settings section "DrawEditDialog" (COLORBYPARENT, WEIGHTBYPARENT, STYLEBYPARENT, PEN, STYLE).
//
// UI thread only.

#include "engine/ui/KxDrawDialog.h"

#include <memory>
#include <vector>

class KxFeedback;

class KxExtractSlopeDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 11955;
    static constexpr unsigned kTaskId = 33127;
    static constexpr int kCountText = 11960;
    static constexpr int kEdgesCheck = 11963;
    static constexpr int kStrokesCheck = 11961;
    static constexpr int kDeleteCheck = 12085;
    static constexpr int kLayerBar = 10510;

    /// The task on the selection of the sheet shown by `view`; the window is made at once.
    KxExtractSlopeDialog(kxw::Wnd* view, KxDrawSheet* sheet);
    ~KxExtractSlopeDialog() override;

    /// The drawing view's command: the task when the sheet's selection holds a slope element, else null.
    /// Messages go to `feedback`.
    static std::unique_ptr<KxExtractSlopeDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback);

    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    const std::vector<tagDRAWDESC*>& GetSlopes() const { return m_slopes; }

    /// A check box changed: OK follows whether anything is to be extracted.
    void OnChecksChanged();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    /// Row 15 of the take-over: the line type of the lines made (the other rows do nothing here).
    void TakeImportedValue(int key, const KxImportedProperties& source) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void CollectSlopes();
    void OnLayerBoxChanged();
    std::vector<tagDRAWDESC*> BuildLines();
    KxFeedback& Feedback() const;

    std::vector<tagDRAWDESC*> m_slopes;
    KxFeedback* m_pFeedback = nullptr;
    int m_bEdges = 0;
    int m_bStrokes = 0;
    int m_bDelete = 0;
    bool m_bActive = false;
};
