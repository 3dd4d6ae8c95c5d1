#pragma once
// KxNivReportPageX: page 22250 of a levelling report's title - six rows, each a ">" button (22251..22256), the
// row's description (static 22257..22262) and an entry box with the remembered entries (22263..22268). The
// owner (the conversion to heights, the report sheet) shows it three times, captioned "Projekt", "Trupp" and
// "Messung", hands each its six rows (KxNivTitle) and keeps them in the settings. A row without a description
// has its entry box disabled; ">" edits the description in a small box. Leaving the page takes every box's
// history and text back into the rows.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"
#include "niv/KxNivTitle.h"

#include <array>
#include <memory>

class KxEditBox;

class KxNivReportPageX : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 22250;
    static constexpr int kButtonId = 22250;      ///< + row: the ">" button
    static constexpr int kDescriptionId = 22256; ///< + row: the description
    static constexpr int kEntryId = 22262;       ///< + row: the entry box
    static constexpr unsigned kDescriptionCaptionId = 22269;
    static constexpr int kMaxHistory = 50;
    /// Posted to itself on activation: the focus into the first entry box.
    static constexpr unsigned kFocusFirstMessage = 0x8002;

    /// The page edits `rows` (they must outlive it); the tab shows string `captionId`.
    KxNivReportPageX(KxNivTitle::Page& rows, unsigned captionId);
    ~KxNivReportPageX() override;

    /// The entry box of row 1..6, null before the page window exists.
    KxEditBox* GetEntryBox(int row) const { return m_boxes[std::size_t(row - 1)].get(); }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    /// The ">" button of a row (command 22251..22256).
    void OnDescription(unsigned id);
    void OnFocusFirst();

    KXW_DECLARE_MAP();

private:
    void EnableEntry(int row);

    KxNivTitle::Page& m_rows;
    std::array<std::unique_ptr<KxEditBox>, KxNivTitle::kRowCount> m_boxes;
};
