#pragma once
// KxViewObsDialog: the modal dialog "Ansicht der Messwerte" (template 21080): which kinds of observation the project
// view shows (distances, directions, height differences, zenith angles, GNSS vectors), their colours, whether targets
// are drawn where the observation puts them ("&Wie beobachtet") and whether observations to polar points are shown.
// A sample of each kind is painted over the view's background; a click into a sample chooses its colour - one colour
// for all terrestrial kinds, one for GNSS vectors. The choices live in the settings section "ObsColors"; the facade
// also reads them through LoadSettings without showing the dialog.

#include "framework/ui/KxDialog.h"

#include <QRect>
#include <array>
#include <cstdint>
#include <memory>

class KxPaintClickFilter;
class QPainter;

class KxViewObsDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplate = 21080;
    static constexpr int kFirstShow = 21081; ///< 21081 to 21085: distances, directions, levelled heights, zenith, GNSS
    static constexpr int kFirstSample = 21086; ///< 21086 to 21090: distances, directions, other heights, zenith, GNSS
    static constexpr int kAsObserved = 21091;
    static constexpr int kLevelledSample = 21092;
    static constexpr int kPolarPoints = 21093;
    /// Kinds in the order of the colours and show flags.
    enum Kind
    {
        kDistances,
        kDirections,
        kHeights,
        kZenith,
        kGnss,
        kKinds
    };

    /// `background`: the project view's background colour (0x00BBGGRR).
    KxViewObsDialog(std::uint32_t background, kxw::Wnd* parent);
    ~KxViewObsDialog() override;

    /// The defaults and the stored choices; the colours of directions, height differences and zenith angles are those
    /// of distances.
    void LoadSettings();
    std::uint32_t GetColor(int kind) const { return std::uint32_t(m_colors[size_t(kind)]); }
    bool IsShown(int kind) const { return m_show[size_t(kind)] != 0; }
    bool AsObserved() const { return m_asObserved != 0; }
    bool PolarPoints() const { return m_polarPoints != 0; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    /// A show box switched: the values taken and the samples painted again.
    void OnShowChanged(unsigned id);
    void OnLButtonDown(kxw::WPARAM keys, kxw::LPARAM point);

    KXW_DECLARE_MAP();

private:
    void PaintSamples(QPainter& painter) const;
    /// Sets the colour of the terrestrial kinds or, for the GNSS sample, of GNSS vectors.
    void ChooseColor(int kind);

    std::uint32_t m_background;
    std::array<unsigned long, kKinds> m_colors{};
    std::array<int, kKinds> m_show{};
    int m_asObserved = 1;
    int m_polarPoints = 1;
    bool m_loaded = false;
    std::unique_ptr<KxPaintClickFilter> m_pEvents;
};
