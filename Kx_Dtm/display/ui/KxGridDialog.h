#pragma once
// KxGridDialog: the base of the two height-grid tasks of the terrain model, "Gitterpunkte..." (KxNewGridDialog, the
// nodes become points of a new project) and "Gitter nach DXF..." (KxDxfGridDialog, the grid as a surface in a DXF
// file). It holds the grid as the user types it - origin "&Rechtswert"/"&Hochwert", "&Breite und Höhe (m)" of the
// area, "&Drehung" in gon (both axes turned clockwise), "&Gitterbreite und -höhe (m)", the node spacings - proposed
// over the model's extent (KxDtmGridProposal), "Nur innerhalb der DGM-Außengrenze interpolieren", the smoothing
// values of "DGM glätten...", and draws the grid's outline and lines as the preview (beyond 20000 lines, which
// fill the view anyway, the outline only). "OK" refuses a grid the proposal's checks refuse (16413, 16415, 16414;
// the dialog stays open), runs the derived task's computation as the dialog's process (progress in bar 16407, "OK"
// relabelled "&Abbrechen", a second press asks whether to stop) and ends the task. Settings in section "DtmGridDialog": only SHIFT, FACTOR and INFOX, never the grid itself.

#include "api/ui/KxTaskDialog.h"
#include "display/KxDtmGrid.h"
#include "objects/KxObjectType.h"

#include <QString>
#include <array>
#include <memory>

class KxCoorBase;
class KxDtmFacade;
class KxFeedback;
class KxObjectTypePreview;
namespace kxw
{
class Dlg;
}

class KxGridDialog : public KxTaskDialog
{
public:
    static constexpr int kEast = 16381;
    static constexpr int kNorth = 16382;
    static constexpr int kWidth = 16413;
    static constexpr int kHeight = 16414;
    static constexpr int kRotation = 16415;
    static constexpr int kSpacingX = 16416;
    static constexpr int kSpacingY = 16417;
    static constexpr int kInside = 16356;
    static constexpr int kSmooth = 16418;
    static constexpr int kSmoothing = 16419;
    static constexpr int kProgress = 16407;

    ~KxGridDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    int ShowProcess(double percent) override;
    using KxDialog::ShowProcess;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// 1 for the DXF variant.
    int IsDxf() const { return m_isDxf; }
    /// The grid of the fields as last read (origin, width, height, spacings in m, rotation in gon).
    const KxDtmGridDefinition& Grid() const { return m_grid; }
    bool InsideOnly() const { return m_inside != 0; }
    /// The eight smoothing values handed to the computation.
    const std::array<double, 8>& Smoothing() const { return m_smoothing; }
    /// The controls both templates share (the derived task's own go from y = 120 on).
    static void AddGridControls(kxw::Dlg& d);

protected:
    KxGridDialog(unsigned templateId, int isDxf, kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm);

    /// Makes the grid with the smoothing values set for the run; nonzero on success.
    virtual int MakeGrid(const KxDtmGridSurface& surface, KxFeedback& feedback) = 0;
    /// What the derived task checks before the process starts; false stops quietly, the dialog stays open.
    virtual bool PrepareGrid() { return true; }
    /// "DGM glätten...": the model's smoothing sheet beside the button; confirmed, its values are taken and the
    /// smoothing box is enabled and checked.
    void OnSmoothing();
    /// Typing in the origin, area or rotation fields: the preview is drawn anew.
    void OnGridChanged(unsigned id);
    /// Typing in the spacing fields: the spacings are taken and the preview is drawn anew.
    void OnSpacingChanged(unsigned id);

    /// The text as a number; otherwise false after a message naming the field, whose control takes the focus.
    bool ReadNumber(const QString& text, const QString& field, int control, double* value);

    KxDtmFacade& m_dtm;
    /// The texts of the settings: the height shift (points), the exaggeration (DXF), the point type.
    QString m_shift = QStringLiteral("0.000");
    QString m_factor = QStringLiteral("1.0");
    QString m_infoText;
    tag_OBJINFO m_info;
    std::unique_ptr<KxObjectTypePreview> m_preview;

    KXW_DECLARE_MAP();

private:
    /// The defaults over the model's extent, written into the fields.
    void ProposeGrid();
    /// The grid from the fields; false (after a message) when a field holds no number.
    bool ReadGrid();
    /// Runs the computation as the dialog's process; nonzero when it succeeded.
    int RunGrid();
    /// The origin written into its fields with the validity's formatting.
    void SetOrigin(double x, double y, unsigned validity);

    int m_isDxf;
    KxDtmGridDefinition m_grid;
    QString m_texts[7];
    int m_inside = 1;
    int m_smooth = 0;
    std::array<double, 8> m_smoothing{};
    /// Set once the fields are filled: from then on typing redraws the preview.
    bool m_previewActive = false;
};
