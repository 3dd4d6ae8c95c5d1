#pragma once
// KxViewBar: the tool bar "Ansichtssteuerung" of a project window. Its item box (a check combo box) lists the 22
// view item kinds with their show flags (ticks) and whether the project has them (enabled); closing the box writes
// the ticks back into the project. The colour button shows the image of the selected kind, a colour swatch for
// the kinds without an image of their own (message 1046 from the main view).
//
// UI thread only.

#include "framework/ui/KxCheckComboBox.h"
#include "framework/ui/KxToolBar.h"
#include "platform/KxMessageMap.h"

#include <cstdint>

class KxCoorBase;
class KxCoorFrame;
class KxMainView;

class KxViewBar : public KxToolBar
{
public:
    static constexpr int kBarId = 10012;
    static constexpr unsigned kItemBoxId = 34065;
    static constexpr unsigned kColorButtonId = 34009;
    /// The image of the colour swatch.
    static constexpr int kSwatchImage = 18;

    KxViewBar();
    ~KxViewBar() override;

    /// Creates the bar with its item box in the project window; false when a window cannot be made.
    bool Create(KxCoorFrame* frame);
    /// Brings the ticks and enabled states of the item box in line with the project.
    void UpdateVisible();
    /// The idle update: the buttons, then the item box (the update of its command 34065).
    void OnIdleUpdate();
    /// The item box closed: writes the user's ticks (with the rules between kinds) into the project.
    kxw::LRESULT OnItemSelect();
    /// Message 1046: the colour button shows the kind's image or the colour swatch.
    kxw::LRESULT OnIconChanged(kxw::WPARAM item, kxw::LPARAM colour);
    /// Hands the box's selected kind to the main view.
    void UpdateObject();
    /// Hands the kind to the main view and gives it the focus.
    void SetItemForView(int item);

    KxCheckComboBox& GetItemBox() { return m_ItemBox; }
    int GetLastIcon() const { return m_nLastIcon; }
    std::uint32_t GetLastColor() const { return m_nLastColor; }
    /// The image the colour button shows.
    int GetColorImage() const { return m_nColorImage; }
    bool IsColorButtonShown() const { return m_bColorButtonShown; }

    /// The colour button's image of a kind (the swatch for kinds without an image and values outside 0 ... 21).
    static int ImageOfItem(std::int64_t item);

    KXW_DECLARE_MAP();

private:
    KxCoorBase* GetBase() const;
    KxMainView* GetMainView() const;
    /// The rules between kinds for the kinds newly ticked in the box.
    void ApplyExclusions();

    KxCheckComboBox m_ItemBox;
    int m_nLastIcon = -1;
    std::uint32_t m_nLastColor = 0;
    KxCoorFrame* m_pFrame = nullptr;
    int m_nColorImage = 8;
    bool m_bColorButtonShown = true;
};
