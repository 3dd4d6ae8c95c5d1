#pragma once
// KxComboSupport: what the history edit box and the selection combo box share: their creation over a
// dialog placeholder or at a rectangle (font, heights, trace lines), the delete mark drawn at the right
// end of the selected entry of the open list, and the test whether the held primary button lies on it.
//
// Sizes: list heights in points (converted at the vertical screen resolution), widths in pixels.
// UI thread only.

#include "platform/KxCtrl.h"

#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>

class KxWinApp;

class KxComboSupport
{
public:
    /// Timer of the delete-mark watch while a list is open (period 100 ms).
    static constexpr unsigned kDeleteTimer = 2200;
    static constexpr unsigned kDeleteTimerMs = 100;
    /// Bitmap strip of two images (16 x 15, 24 x 23 or 32 x 31 by resolution); image 1 is the delete mark.
    static constexpr unsigned kDeleteMarkBitmap = 1135;

    struct CreateArgs
    {
        unsigned id = 0;
        kxw::Wnd* parent = nullptr;
        std::uint32_t style = 0;     ///< the window style (never 0 here: the caller puts its default in)
        const QRect* rect = nullptr; ///< null: over the parent's dialog item `id` (a placeholder)
        int height = 0;              ///< drop-down height in points; 0 or less: 100 points below the top
        int bold = 0;
        QString traceName;           ///< "EditBox" or "KxSelComboBox"
        QPixmap* mark = nullptr;     ///< an owner-drawn box's delete mark (loaded here when still null)
        int* markPos = nullptr;      ///< receives the item width at which the mark was last drawn
        std::function<bool(int row)> hasMark;  ///< whether the selected row shows the mark
    };

    /// Creates the box as the Create of the history and selection boxes do; the box's font goes to
    /// `font`. `createWindow` makes the window (style, rectangle in the parent's client pixels). An
    /// owner-drawn box (CBS_OWNERDRAWFIXED) with a `mark` gets the delete mark and the item painter. 1 on
    /// success, 0 when there is neither rectangle nor placeholder or the window cannot be made.
    static int CreateBox(kxw::ComboBox& box, const CreateArgs& args, KxWinApp* app, QFont& font,
                         const std::function<bool(std::uint32_t, const QRect&)>& createWindow);

    /// Image width of the button images (16, 24 or 32 by screen resolution).
    static int ImageWidth(KxWinApp* app);
    /// Image 1 of the delete-mark strip (white transparent); null when the strip is missing.
    static QPixmap LoadDeleteMark(KxWinApp* app);

    /// Whether the cursor is over the delete mark of the open list: x from left + markPos - imageWidth
    /// to left + markPos (both included), y not strictly between the box's top and bottom.
    static bool CursorOnMark(const QRect& boxWindow, int markPos, int imageWidth, QPoint cursor);
    /// Whether the primary mouse button is held (the right one when the buttons are swapped).
    static bool PrimaryButtonDown();
    /// The selected entry of the open list when the cursor is over its delete mark, else -1.
    static int EntryUnderCursorMark(const kxw::ComboBox& box, int markPos, KxWinApp* app);
    /// Asks whether to delete the entry from the list (text 2200); true on "Ja".
    static bool AskDelete(const QString& entry);

    /// Draws the entries of the open list: the selected one inverted on the highlight colour, with the
    /// delete mark at its right end where `hasMark(row)` says so (markPos then becomes the item width);
    /// items are imageWidth pixels high.
    static void InstallItemPainter(kxw::ComboBox& box, const QPixmap& mark, int imageWidth,
                                   std::function<bool(int row)> hasMark, std::function<void(int width)> markDrawnAt);

    /// The highlighted entry of the open list, else the box's selection; -1 when none.
    static int ListSelection(const kxw::ComboBox& box);

    /// Drop-down width: the widest entry text with a blank appended, in the box's font, plus twice
    /// SM_CXEDGE, plus SM_CXVSCROLL, plus imageWidth.
    static int DropWidth(const kxw::ComboBox& box, int imageWidth);
};
