#pragma once
// KxViewSettingsDialog: "Optionen zur Planansicht", the colours and display options of the plan views - the colours
// of selected elements, the snap marker, the task previews, the background, the coordinate axes and the sheet
// border, whether axes and border are drawn, elements in contrast to the background, the line direction arrows and
// the hyperlink symbols. The colours, the direction and the symbol switch belong to the application's layer table,
// the three switches to the drawing data; both are written on OK only. A click into one of the six colour samples
// opens the colour chooser for it.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QRect>
#include <array>
#include <cstdint>
#include <memory>

class KxDrawData;
class QPainter;

class KxViewSettingsDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10100;
    /// The samples: selected, snap, preview, background, axes, sheet border, contrast, direction, hyperlink.
    static constexpr int kFirstSample = 10101;
    static constexpr int kSamples = 9;
    static constexpr int kAxesCheck = 10117;
    static constexpr int kSheetAreaCheck = 10110;
    static constexpr int kContrastCheck = 10111;
    static constexpr int kDirectionList = 10112;
    static constexpr int kHyperlinkCheck = 10118;
    /// The colours in sample order: selected, snap, preview, background, axes, sheet border.
    enum Colour
    {
        kSelected,
        kSnap,
        kPreview,
        kBackground,
        kAxes,
        kSheetArea,
        kColours
    };

    KxViewSettingsDialog(KxDrawData& data, kxw::Wnd* parent);
    ~KxViewSettingsDialog() override;

    std::uint32_t GetColor(int colour) const { return m_colors[size_t(colour)]; }
    int GetLineDirection() const { return m_nLineDirection; }

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// Paints the samples into the dialog's client area.
    void PaintSamples(QPainter& painter) const;

    KXW_DECLARE_MAP();

protected:
    /// A click into one of the six colour samples lets the user choose its colour.
    void OnLButtonDown(kxw::WPARAM keys, kxw::LPARAM point);
    void OnOptionChanged();

private:
    QRect SampleRect(int id) const;

    KxDrawData& m_data;
    std::array<std::uint32_t, kColours> m_colors{};
    int m_bCoorSymbol = 0;
    int m_bSheetArea = 0;
    int m_bContrast = 0;
    int m_nLineDirection = 0;
    int m_bHyperlinkSymbol = 0;
    std::unique_ptr<QObject> m_pEvents;
};
