#pragma once
// KxToolBar: the docking tool bar of the suite's main frames.
//
// Button images follow the screen resolution: 16 x 15 pixels up to 120 dpi, 24 x 23 up to 144,
// 32 x 31 above (KxWinApp::GetImageSize; a size given by the caller replaces them), each size its own
// bitmap resource (base id, + 1, + 2: KxWinApp::GetImageID). Separate image lists give the normal,
// the highlighted (hot) and the disabled look; each is cut from a strip with a mask bitmap or a
// transparent colour. Buttons are (w + 7) x (h + 6) pixels around w x h images (AdaptSize).
//
// Without a bitmap strip a button shows its command's picture (KxCommandIcons). Each button takes its tool tip
// and status prompt from the string of its command id ("prompt\ntip"). At idle time the bar asks its parent
// (the frame) for the state of every button (WM_IDLEUPDATECMDUI): a command without a handler is greyed.
//
// The bar owns the image lists it made (bits of GetOwnedLists: 1 normal, 2 disabled, 4 hot) and
// releases them when its window is destroyed or when it makes a new list of that kind; lists handed
// to it by other code (SetImageList) stay the caller's. A button sends WM_COMMAND with its command id
// to the bar's parent.
//
// UI thread only.

#include "platform/KxImageList.h"
#include "platform/KxWnd.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <array>
#include <memory>

class QAction;

class KxToolBar : public kxw::Wnd
{
public:
    static constexpr std::uint32_t kFlyBy = 0x8000;       ///< CBRS_FLYBY: prompts in the status bar
    static constexpr std::uint32_t kTransparent = 0x8000; ///< TBSTYLE_TRANSPARENT
    enum ListKind
    {
        Normal = 0,
        Disabled = 1,
        Hot = 2
    };

    KxToolBar();
    ~KxToolBar() override;

    /// Creates the bar in the frame (added to its main window when the frame is one) with the style plus
    /// CBRS_FLYBY.
    bool Create(kxw::Wnd* parent, std::uint32_t style, int id);
    /// The same with a control style (plus TBSTYLE_TRANSPARENT).
    bool CreateEx(kxw::Wnd* parent, std::uint32_t ctrlStyle, std::uint32_t style, int id);
    std::uint32_t GetBarStyle() const { return m_style; }
    std::uint32_t GetCtrlStyle() const { return m_ctrlStyle; }

    /// Makes the list of `kind` from a strip (and mask, or transparent colour) of images of the
    /// current resolution's size or of `size`.
    void AddBitmap(ListKind kind, const QImage& strip, const QImage* mask, const QColor& transparent,
                   const QSize* size = nullptr);
    /// The same from bitmap resources (maskId 0: none).
    void AddBitmap(ListKind kind, unsigned bitmapId, unsigned maskId, const QColor& transparent,
                   const QSize* size = nullptr);
    /// The same with both ids mapped to the screen resolution first (id, id + 1, id + 2).
    void AddBitmaps(ListKind kind, unsigned bitmapId, unsigned maskId, const QColor& transparent,
                    const QSize* size = nullptr);
    /// Hands the bar a list that stays the caller's.
    void SetImageList(ListKind kind, kxw::ImageList* list);
    kxw::ImageList* GetImageList(ListKind kind) const { return m_lists[kind]; }
    unsigned GetOwnedLists() const { return m_OwnedLists; }

    /// The number of images of a strip: its width / imageWidth, 1 for a strip without width.
    static int GetImageCount(const QImage& strip, int imageWidth);
    /// Image and button sizes of the current resolution.
    void AdaptSize();
    QSize GetButtonSize() const { return m_buttonSize; }
    QSize GetImageSize() const { return m_imageSize; }

    /// The buttons: command ids, 0 a separator; button n shows image n.
    void SetButtons(const QList<uint>& ids);
    /// The button of command `id`; null when the bar has none.
    QAction* FindButton(uint id) const;
    /// Replaces image `index` of the normal list by an opaque square of the colour.
    void SetColorButton(int index, const QColor& color);
    /// Shows the button of command `id` as an opaque square of the colour (an invalid colour: its picture again).
    void SetButtonSwatch(uint id, const QColor& color);
    /// Runs the update handlers of the buttons on `target` (a command without a handler is disabled).
    void UpdateButtons(kxw::CmdTarget* target);

    /// Releases the lists the bar made, then destroys the bar. 0 when there was no window.
    bool DestroyWindow() override;

    KXW_DECLARE_MAP();

protected:
    bool CreateBar(kxw::Wnd* parent, int id);
    /// The idle update of the buttons against the parent frame.
    void OnIdleUpdateCmdUI();
    std::uint32_t m_style = 0;
    std::uint32_t m_ctrlStyle = 0;

private:
    /// Fills the image size (the application's or `size`); the resolution class 0, 1 or 2.
    int GetIconSize(int* width, int* height, const QSize* size) const;
    void RefreshIcons();

    unsigned m_OwnedLists = 0;
    std::array<kxw::ImageList*, 3> m_lists{};
    std::array<std::unique_ptr<kxw::ImageList>, 3> m_owned;
    QSize m_buttonSize;
    QSize m_imageSize;
    QList<uint> m_buttons;
    QHash<uint, QColor> m_swatches;
};
