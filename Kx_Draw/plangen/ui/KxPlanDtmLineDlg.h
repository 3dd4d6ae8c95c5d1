#pragma once
// KxPlanDtmLineDlg: "DGM-Linien", the options of the terrain-model lines kind of a site plan - which line kinds of
// the model are drawn (outer border, holes, breaklines, other lines) and whether the triangles are numbered, each
// on its layer, and the text size of the numbers. Kinds the model lacks are cleared and disabled. The plan dialog
// also uses it without a window (LoadSettings, GetSettings) for its summary and the run. Triangle numbers below
// 0.1 mm are not taken: OK then puts the focus into the size field.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "plangen/KxPlanDtmLineParams.h"

#include <QPoint>
#include <array>

class KxDtm;
class KxFeedback;

class KxPlanDtmLineDlg : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10650;
    static constexpr int kFirstCheck = 10651;
    static constexpr int kFirstLayerButton = 10656;
    static constexpr int kFirstPreview = 10661;
    static constexpr int kSizeLabel = 10666;
    static constexpr int kSizeEdit = 10751;

    /// The model (may be null: every kind offered), the opening point (or null).
    KxPlanDtmLineDlg(KxDtm* dtm, const QPoint* corner, kxw::Wnd* parent, KxFeedback& feedback);
    ~KxPlanDtmLineDlg() override;

    /// The stored options with the layers normalised through the layer table; loaded once per object.
    void LoadSettings();
    /// The layers and show flags in kind order; the triangle-number height (mm), 0 while they are off.
    double GetSettings(std::array<QString, KxPlanDtmLineParams::kKinds>& layers,
                       std::array<int, KxPlanDtmLineParams::kKinds>& show) const;
    const KxPlanDtmLineParams& Params() const { return m_params; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void OnShow(unsigned id);
    void OnLayer(unsigned id);
    void UpdateControls();
    void ClearMissingKind(int index, bool present);

    KxDtm* m_pDtm = nullptr;
    QPoint m_corner;
    bool m_hasCorner = false;
    KxFeedback& m_feedback;
    KxPlanDtmLineParams m_params;
    bool m_loaded = false;
};
