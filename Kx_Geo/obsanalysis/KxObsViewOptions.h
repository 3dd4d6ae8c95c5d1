#pragma once
// KxObsViewOptions: what a project shows of its measurements - the kinds drawn in the view (distances, directions,
// height differences, zenith angles, GNSS baselines), their colours, whether the stations are positioned and their
// observations drawn as observed, whether polar points are drawn - and the kinds drawn into drawing sheets. The
// view options are read once from the user's settings of the observation view dialog (section "ObsColors") unless
// they were set before; the sheet kinds start as a copy of the view kinds. The layers and sizes of the sheet
// drawing come from the settings of the sheet drawing dialog (section "DrawObs") whenever asked.
//
// Kinds 1 to 5 in this order; observation drawing bits 1 distances, 2 directions, 4 height differences, 8 zenith
// angles. Colours as 0x00BBGGRR.

#include <QString>
#include <array>
#include <cstdint>

class KxPersistence;

class KxObsViewOptions
{
public:
    static constexpr int kKinds = 5;
    using Flags = std::array<int, kKinds>;
    using Colors = std::array<std::uint32_t, kKinds>;
    static constexpr Colors kDefaultColors{0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0x00FF00};
    static constexpr Flags kDefaultShow{1, 1, 0, 0, 1};

    /// Reads the options when they are neither read nor set: COLOR1 (0xFF0000, also the colour of kinds 2 to 4),
    /// COLOR5 (0x00FF00), SHOW1 to SHOW5 (1, 1, 0, 0, 1), SHOWOBS (1), SHOWPOLAR (1); without settings the defaults.
    void Read(KxPersistence* persist);
    bool IsRead() const { return m_read; }
    /// The colours of the five kinds as stored now (read afresh, defaults where a key is missing).
    static Colors ReadColors(KxPersistence* persist);
    /// What the view dialog gave: every option; they count as read.
    void Set(const Colors& colors, const Flags& viewShow, int showObs, int showPolar);

    /// The view kinds and the as-observed switch; they count as read.
    void SetViewShow(const Flags& flags, int showObs);
    int GetViewShow(Flags& flags) const;
    void SetSheetShow(const Flags& flags) { m_sheetShow = flags; }
    const Flags& GetSheetShow() const { return m_sheetShow; }
    std::uint32_t GetColor(int kind) const { return m_colors.at(kind - 1); }
    int GetShowObs() const { return m_showObs; }
    int GetShowPolar() const { return m_showPolar; }

    /// The observation drawing bits of the view kinds 1 to 4; 0 without observations.
    unsigned ViewBits(bool observations) const { return observations ? Bits(m_viewShow) : 0; }
    unsigned SheetBits(bool observations) const { return observations ? Bits(m_sheetShow) : 0; }
    bool ViewShowsGnss() const { return m_viewShow[4] != 0; }
    bool SheetShowsGnss() const { return m_sheetShow[4] != 0; }

    /// The description of a sheet drawing: the stations when a sheet kind 1 to 4 is on, the GNSS stations when
    /// kind 5 is on (21255 both, 21254 or 21256 one); empty when both are 0.
    QString GetDrawInfo(std::int64_t stations, std::int64_t gnssStations) const;

    /// The layers and sizes of the sheet drawing: LAYER1 (terrestrial) and LAYER2 (GNSS), both "MESSUNGEN"
    /// (21096) by default; the arrow length SIZE1 ("4.0") and the name size SIZE2 ("1.8") times 0.1.
    struct SheetSettings
    {
        QString layer1;
        QString layer2;
        double arrowLength = 0.4;
        double textSize = 0.18;
    };
    static SheetSettings ReadSheetSettings(KxPersistence* persist);

private:
    static unsigned Bits(const Flags& show);

    bool m_read = false;
    Colors m_colors = kDefaultColors;
    Flags m_viewShow = kDefaultShow;
    Flags m_sheetShow = kDefaultShow;
    int m_showObs = 1;
    int m_showPolar = 1;
};
