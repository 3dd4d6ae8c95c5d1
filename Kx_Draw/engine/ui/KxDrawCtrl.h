#pragma once
// KxDrawCtrl: the drawing engine as a control of a dialog - it takes the place of a placeholder control of the
// dialog, owns its sheet and drawing settings, paints, scrolls, zooms, prints and hosts tasks like a drawing view.
// Dialogs use it for previews and as the drawing area of the symbol and line-type editors (KxSymbolGridCtrl).
//
// While any drawing control lives, the main frame's task bar is locked (it takes no marks of the tasks run in the
// control); the last control to go unlocks it.
//
// UI thread only.

#include "engine/ui/KxDrawCore.h"

#include <QPointer>

#include <memory>

class KxDrawData;
class KxDrawSheet;
class KxDrawCtrlEvents;
class KxDrawCtrlMouse;
class QFrame;

class KxDrawCtrl : public KxDrawCore
{
public:
    KxDrawCtrl();
    ~KxDrawCtrl() override;

    /// Extended styles (WS_EX_*) the control shows: a sunken frame of two pixels, a thin one of one pixel.
    static constexpr std::uint32_t kExClientEdge = 0x200;
    static constexpr std::uint32_t kExStaticEdge = 0x20000;

    /// Creates the control over the dialog's placeholder (id): its place, id, position in the stacking and tab
    /// order; the placeholder is destroyed. exStyle may ask for a frame (kExClientEdge, kExStaticEdge; other bits
    /// have no meaning here); bScrollBars gives the control its own scroll bars at the right and bottom, inside
    /// the placeholder's rectangle. bTransparent lets mouse input pass to the window below. false when there is
    /// no such placeholder or the window cannot be made.
    bool Initialize(int placeholderId, kxw::Wnd* dialog, std::uint32_t exStyle, int bTransparent, int bScrollBars);
    /// The control's drawing settings, made on first use.
    KxDrawData* GetDrawData();
    /// The background colour (COLORREF); redraws.
    void SetBkColor(std::uint32_t colour);
    /// Makes the control's sheet on first use (width params[6], height params[7] cm) and starts it with the
    /// parameters; bClear empties it. The sheet, or null without drawing settings.
    KxDrawSheet* StartSheet(const double params[8], int bModified, int bClear);
    /// Ends the sheet the owner has filled and fits it into the control.
    void CloseSheet();
    KxDrawSheet* GetSheet() const { return m_pSheet; }
    void SetLineTypeByLayer(int byLayer) { m_bLineTypeByLayer = byLayer; }
    int GetLineTypeByLayer() const { return m_bLineTypeByLayer; }
    /// The number of drawing controls alive (the task bar is locked while it is above 0).
    static int GetLiveCount();

    void RefreshView(std::intptr_t hint, int all, const KxRect* rect) override;
    void OnDraw(kxw::DC* dc) override;
    /// The control prints its own sheet.
    bool OnPreparePrinting(KxPrintInfo* info) override;
    void OnEditActiveElement() override;
    void OnEditProperties() override;
    void OnDestroy() override;

    int m_bTransparent = 0;
    int m_bLineTypeByLayer = 1;

    /// A redraw request of the running task (message 1044): mode 0 the preview only, else everything.
    std::intptr_t OnTaskDraw(int mode, const KxRect* rect);
    KXW_DECLARE_MAP();

protected:
    /// The paint of the window's rectangle: the device context mapped, then OnDraw.
    virtual void OnPaint(const QRect& paintRect);

private:
    friend class KxDrawCtrlEvents;
    /// Takes over a changed size or scale of the sheet.
    void FollowSheet();
    /// The frame of the window and its scroll bars in the placeholder's parent; null when neither is asked for.
    QFrame* MakePane(QWidget* parent, std::uint32_t exStyle, int bScrollBars);
    /// Puts the window into the pane, with a horizontal and a vertical scroll bar when asked for.
    void PlaceInPane(QWidget* widget, int bScrollBars);
    /// Lets the pane go (later, with the window) and forgets its bars.
    void DropPane();
    /// Unlocks the task bar once for this control.
    void ReleaseTaskBar();

    std::unique_ptr<KxDrawSheet> m_ownedSheet;
    std::unique_ptr<KxDrawData> m_ownedData;
    /// The frame holding the window and its scroll bars, when frame or bars were asked for.
    QPointer<QFrame> m_pPane;
    /// The event filters on the window, which point back to this control: they go with it, since the window
    /// may outlive the control and still receive events.
    QPointer<QObject> m_pEventsFilter;
    QPointer<QObject> m_pMouseFilter;
    bool m_bHoldsTaskBar = false;
};
