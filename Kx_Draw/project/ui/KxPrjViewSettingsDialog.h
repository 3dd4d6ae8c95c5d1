#pragma once
// KxPrjViewSettingsDialog: "Optionen zur Projektansicht", the display options that all project views share - the
// colours of the active element, the selected elements, the task preview and the background, the line direction
// arrows ("keine", "aktive", "alle"), the visibility marks of the point list and the hyperlink symbols. The values
// belong to the application's layer table: read at the start, stored on OK (and every document updated).
//
// The dialog shows a preview of each colour over the background in its frame; a click into one of the four
// colour frames opens the colour chooser for it.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QPolygon>
#include <QRect>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QPainter;

class KxPrjViewSettingsDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 11490;
    static constexpr int kActiveBox = 11491;
    static constexpr int kSelectedBox = 11492;
    static constexpr int kPreviewBox = 11493;
    static constexpr int kBackgroundBox = 11494;
    static constexpr int kDirectionBox = 11495;
    static constexpr int kVisibleCheck = 11496;
    static constexpr int kVisibleImage = 11497;
    static constexpr int kDirectionList = 11498;
    static constexpr int kHyperlinkCheck = 11499;
    static constexpr int kHyperlinkBox = 11489;

    explicit KxPrjViewSettingsDialog(kxw::Wnd* parent);
    ~KxPrjViewSettingsDialog() override;

    /// The colour of box 0 (active), 1 (selected), 2 (preview) or 3 (background), 0x00BBGGRR.
    std::uint32_t GetColor(int box) const { return m_colors[size_t(box)]; }
    unsigned GetLineDirection() const { return m_nLineDirection; }
    int GetVisible() const { return m_bVisible; }
    int GetHyperlink() const { return m_bHyperlink; }

    /// Paints the previews into the dialog's client area.
    void PaintPreviews(QPainter& painter) const;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

protected:
    /// A click into one of the four colour boxes lets the user choose its colour.
    void OnLButtonDown(kxw::WPARAM keys, kxw::LPARAM point);
    /// The check boxes or the list changed: read the controls, repaint.
    void OnOptionChanged();

private:
    /// The rectangle of control `id` in client coordinates (empty when it does not exist).
    QRect BoxRect(int id) const;

    std::array<std::uint32_t, 4> m_colors{};
    int m_bVisible = 0;
    unsigned m_nLineDirection = 0;
    int m_bHyperlink = 0;
    std::unique_ptr<QObject> m_pEvents;
};
