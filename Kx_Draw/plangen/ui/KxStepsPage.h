#pragma once
// KxStepsPage: page 10690 "Höhenstufen" of the contour option sheet: whether the height steps are cut exactly at
// their heights or whole triangles are coloured (then without smoothing), whether the surface is smoothed, and the
// one-line description of the view's current height steps. FormatInfo gives that description for the plan dialog's
// summary (without prefix) and for the legends (with prefix).
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>

class KxCoorBase;
class KxFeedback;
struct KxContourKindParams;

class KxStepsPage : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 10690;
    static constexpr int kLayerId = 10663;
    static constexpr int kNoteId = 10691;
    static constexpr int kInfoId = 10692;
    static constexpr int kWholeId = 10693;
    static constexpr int kExactId = 10694;
    static constexpr int kSmoothId = 10695;

    /// The feedback takes the layer choice of "&Layer...".
    KxStepsPage(KxCoorBase& project, KxContourKindParams& params, KxFeedback& feedback);

    /// "Automatisch: Höhenstufe 0.500 (Dichtefaktor=1.0)." or "Individuell: 5 Höhen und Farbstufen." of the
    /// project's terrain model (the first part only with prefix); empty without a model.
    static QString FormatInfo(KxCoorBase& project, bool prefix);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    void OnLayer();
    void OnWhole();
    void OnExact();

    KxCoorBase& m_project;
    KxContourKindParams& m_params;
    KxFeedback& m_feedback;
};
