#pragma once
// KxProfViewDialog (dialog 18370), "Ansicht der Profile": how profiles appear in the project view - one colour for
// all ("Einheitlich") or each in its alignment's colour ("Von Achse") in the box 18361, the swatch 18371 of the one
// colour (shown only for "Einheitlich"; a click into it chooses the colour) and the box 18372 "&Stationen zeigen".
// The values are set before the dialog runs and read back after OK. It is the asker of KxProfViewChoice.

#include "framework/ui/KxDialog.h"

#include <cstdint>
#include <memory>

class QPainter;

class KxProfViewDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 18370;
    static constexpr int kColourMode = 18361;
    static constexpr int kSwatch = 18371;
    static constexpr int kShowStations = 18372;

    explicit KxProfViewDialog(kxw::Wnd* parent);
    ~KxProfViewDialog() override;

    std::uint32_t m_profileColour = 0;
    int m_showStations = 0;
    int m_colourMode = 0;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    /// Paints the swatch in mode 0: the background, the profile colour inside, two contrast lines at its right.
    void PaintSwatch(QPainter& painter) const;

    KXW_DECLARE_MAP();

private:
    QRect SwatchRect() const;
    void ShowSwatch();
    void OnModeChosen();
    void OnLButtonDown(kxw::WPARAM keys, kxw::LPARAM point);

    std::uint32_t m_background = 0xFFFFFF;
    std::unique_ptr<QObject> m_pEvents;
};
