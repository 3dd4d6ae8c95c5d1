#pragma once
// KxViewLineDialog (dialog 18200), "Ansicht der DGM-Linien": which line kinds of a terrain model are drawn (check
// boxes 18202 to 18207: outer borders, holes, breaklines, other lines, invisible lines, triangle numbers) and in
// which colours; beside each box a sample (the painted area of 18208 to 18213) shows the kind on the view's
// background, and a click into it chooses the colour. For a model drawn the fast way, which always draws its outer
// border and never its other lines, invisible lines or triangle numbers, the samples show just that until the user
// clicks a box. The choice is kept in section "DtmColors" (COLOR1 to COLOR6, SHOW1 to SHOW6), written on OK.

#include "display/KxDtmViewSettings.h"
#include "framework/ui/KxDialog.h"

#include <cstdint>
#include <memory>

class QPainter;

class KxViewLineDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 18200;
    static constexpr int kFirstCheck = 18202;
    static constexpr int kFirstSwatch = 18208;

    /// fastDraw: the model is drawn in its fast mode.
    KxViewLineDialog(int fastDraw, kxw::Wnd* parent);
    ~KxViewLineDialog() override;

    /// The six colours and shown flags of a model, shown in place of the stored ones.
    void SetLineColors(const std::int32_t colors[KxDtmViewSettings::kLineKinds],
                       const int shown[KxDtmViewSettings::kLineKinds]);
    /// The defaults, read over by the stored choice, replaced by the given one when there is one (at the start
    /// of the dialog's initialisation).
    void LoadLineColors();
    /// The choice (after OK: the one stored) in the line fields of view settings.
    KxDtmViewSettings Settings() const;
    /// Paints the samples of the kinds that are shown.
    void PaintSamples(QPainter& painter) const;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    bool IsSampleShown(int kind) const;
    void PaintLineSample(QPainter& painter, int kind, std::uint32_t background) const;
    void PaintNumberSample(QPainter& painter, std::uint32_t background) const;
    QRect SwatchRect(int kind) const;
    void OnCheck(unsigned id);
    void OnLButtonDown(kxw::WPARAM keys, kxw::LPARAM point);

    int m_fastDraw;
    std::int32_t m_colors[KxDtmViewSettings::kLineKinds] = {};
    int m_shown[KxDtmViewSettings::kLineKinds] = {};
    bool m_useGiven = false;
    std::int32_t m_givenColors[KxDtmViewSettings::kLineKinds] = {};
    int m_givenShown[KxDtmViewSettings::kLineKinds] = {};
    std::unique_ptr<QObject> m_pEvents;
};
