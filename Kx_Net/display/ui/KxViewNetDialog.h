#pragma once
// KxViewNetDialog (dialog 27750), "Network Display": the colour and the show flag of each of the eleven network
// view elements (KxNetViewSettings), a check box for each (27751 to 27761) and a sample field beside it (27762 to
// 27770; the height errors share the field of the ellipses, the vertical reliability that of the horizontal one).
// The samples are painted with the network's symbols in the elements' colours on the project view's background;
// a click into a field chooses the colour of its element. OK stores the choice in section "NetColors" of the
// user's settings.

#include "display/KxNetViewSettings.h"
#include "framework/ui/KxDialog.h"

#include <cstdint>
#include <memory>

class KxPaintClickFilter;
class QPainter;

class KxViewNetDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 27750;
    static constexpr int kFirstCheck = 27751;
    static constexpr int kFirstField = 27762;

    /// networkKind: 1 vertical, 2 plan, 3 spatial, 0 without network. background: the project view's background
    /// colour (0x00BBGGRR).
    KxViewNetDialog(int networkKind, std::uint32_t background, kxw::Wnd* parent);
    ~KxViewNetDialog() override;

    /// The loading step: the defaults from the observation view, the user's section, the vertical network's
    /// override (also without a window).
    void LoadSettings();
    const KxNetViewSettings& Settings() const { return m_settings; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    /// A check box: the values taken and the samples painted again.
    void OnCheck(unsigned id);
    void OnLButtonDown(kxw::WPARAM flags, kxw::LPARAM point);

    KXW_DECLARE_MAP();

private:
    void PaintSamples(QPainter& painter) const;

    int m_networkKind;
    std::uint32_t m_background;
    KxNetViewSettings m_settings;
    bool m_loaded = false;
    std::unique_ptr<KxPaintClickFilter> m_pEvents;
};
