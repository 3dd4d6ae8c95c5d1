#pragma once
// KxShadingPage: page 10700 "Schattierung" of the contour option sheet: whether the surface is smoothed for the
// slope shading, whether flow arrows are drawn and the text size of their slope labels, and the one-line description
// of the view's current shading. A model shaded by slope classes is never smoothed; one in hill shading gets no
// flow arrows (both choices then disabled). FormatInfo gives the description for the plan dialog's summary (without
// prefix) and for the legends (with prefix).
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>

class KxCoorBase;
class KxFeedback;
struct KxContourKindParams;

class KxShadingPage : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 10700;
    static constexpr int kSizeLabelId = 10666;
    static constexpr int kLayerId = 10663;
    static constexpr int kNoteId = 10691;
    static constexpr int kInfoId = 10692;
    static constexpr int kWholeId = 10693;
    static constexpr int kSmoothId = 10695;
    static constexpr int kFlowId = 10701;
    static constexpr int kSizeId = 10751;

    /// The feedback takes the layer choice of "&Layer...".
    KxShadingPage(KxCoorBase& project, KxContourKindParams& params, KxFeedback& feedback);

    /// "Automatisch: Max. 999 Neigungen (Kontrast=1.0).", "Nach Klassen: 4 Neigungsklassen." or "Schummerung:
    /// Max. 999 Schattenstufen (Kontrast=1.0)." of the project's terrain model (the first part only with prefix);
    /// empty without a model.
    static QString FormatInfo(KxCoorBase& project, bool prefix);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    void OnLayer();
    void OnFlow();
    /// The label and field of the text size follow the flow-arrow switch.
    void ShowFlowState();

    KxCoorBase& m_project;
    KxContourKindParams& m_params;
    KxFeedback& m_feedback;
};
