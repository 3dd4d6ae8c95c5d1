#pragma once
// KxZoomBar: the layer bar of the plan window (tool bar 10001 "Ansichtssteuerung") with the layer box in place of
// its fourth button. The box shows the items of the drawing data - the sorted layers and the extra item for
// several layers - with their visibility as checks and the current item as its selection. Closing the list or a
// change of the checks by the box copies the checks into the layers and applies the selected item: it becomes
// current, and after a choice of the user the plan view takes its layer (a selection may move onto it). While the
// selection of the sheet is tied to the box, the box shows the selection's layer.
//
// The bar's button 33008 shows the current item's colour (message 1046 from its menu state).
//
// UI thread only.

#include "document/ui/KxLayerBox.h"
#include "framework/ui/KxToolBar.h"
#include "platform/KxMessageMap.h"

#include <QFont>
#include <cstdint>

class KxDrawData;
class KxLayerBarLink;

class KxZoomBar : public KxToolBar
{
public:
    static constexpr int kBarId = 10001;
    static constexpr unsigned kColorCommand = 33008;
    /// The bar's buttons; 0 separators, the layer box's id its place.
    static constexpr unsigned kButtons[] = {33148, 33152, 0, KxLayerBox::kBoxId, kColorCommand, 33026,
                                            0,     33128, 0, 33192,              0,             33104};

    KxZoomBar();
    ~KxZoomBar() override;

    /// Builds the bar in the frame and its layer box on the drawing data (not owned), selects item 0 and fills the
    /// box. The link (not owned, may be null) reaches the plan window's sheet, plan view and document.
    bool Create(kxw::Wnd* frame, KxDrawData* data, KxLayerBarLink* link = nullptr);

    /// Rebuilds the items when their number changed or when forced, else brings the checks in line with the
    /// layers' visibility; then selects and applies the current item.
    void FillLayerBox(int force);
    /// Selects the item in the box and makes it current.
    void SelectItem(int index);
    /// Shows the layer of the selected elements (the extra item for several layers) while the selection is tied
    /// to the box, the list is closed and no task runs.
    void SyncWithSelection();
    /// Selects item 0 and makes it current.
    void ResetSelection() { SelectItem(0); }
    /// The idle update of the layer box: a forced fill when the layers changed, the selection's layer, and the
    /// box's selection as the current item.
    void UpdateLayerBox();

    /// The list closed: Escape held restores the checks from before it opened; the checks go into the layers and
    /// the selected item is applied.
    kxw::LRESULT OnCloseUp();
    /// The box changed its checks itself: they go into the layers and the selected item is applied.
    kxw::LRESULT OnChecksChanged(kxw::WPARAM, kxw::LPARAM);
    /// Message 1046: button 33008 shows the colour (COLORREF) when it is another than the last.
    kxw::LRESULT OnColor(kxw::WPARAM, kxw::LPARAM colour);

    KxLayerBox& GetLayerBox() { return m_LayerBox; }
    int IsUserChange() const { return m_bUserChange; }
    std::uint32_t GetLastColor() const { return m_crLast; }
    /// The image of button 33008 in the bar's image list.
    int GetColorImage() const;

    KXW_DECLARE_MAP();

private:
    /// Copies every check that differs into the drawing data; 1 when a layer (not the extra item) changed.
    int CopyChecks();
    void ApplyItem(int item);
    void TakeChecks(bool escapeRestores);

    KxLayerBox m_LayerBox;
    QFont m_Font;
    kxw::Wnd* m_pFrame = nullptr;
    KxDrawData* m_pDrawData = nullptr;
    KxLayerBarLink* m_pLink = nullptr;
    std::uint32_t m_crLast = 0xFFFFFFFFu; ///< no colour shown yet
    int m_bUserChange = 0;
};
