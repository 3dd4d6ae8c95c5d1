#pragma once
// KxWideComboBox: the combo box of the suite's dialogs and tool bars for entries longer than the box.
//
// - The drop-down list is widened to the widest entry when it opens (wide flag, the default), or, with
//   right alignment, grows to the left of the box when the list first asks for its colours (the list
//   keeps its right edge; it is never made narrower).
// - Characters typed within 2 seconds of each other build a prefix; the first entry beginning with it
//   (case ignored) is selected and the parent-owner gets a posted WM_COMMAND(id, CBN_SELCHANGE). A
//   prefix that matches nothing leaves the character to the combo box. Boxes with more than 5000
//   entries drop typed characters.
// - Entries are found by their item data; GetToolTip hands out the box's text when it does not fit.
//
// Widths are pixels in the box's current font. The clock is kxw::Clock (whole seconds). UI thread only.

#include "platform/KxCtrl.h"

#include <QString>
#include <cstdint>

class KxWinApp;

class KxWideComboBox : public kxw::ComboBox
{
public:
    /// The argument has no effect.
    explicit KxWideComboBox(int unused = 0);
    ~KxWideComboBox() override;

    /// Creates the combo-box window with the style (kxw::ws bits) at rect (pixels, parent's client
    /// coordinates); true on success.
    virtual bool Create(std::uint32_t style, const QRect& rect, kxw::Wnd* parent, unsigned id);

    void SetWide(int wide) { m_bWide = wide; }
    void SetRightAlign(int rightAlign) { m_bRightAlign = rightAlign; }
    int IsWide() const { return m_bWide; }

    /// Index of the first entry whose item data equals the value, else -1.
    int FindItemData(std::uint64_t data) const;
    int FindItemDataPtr(const void* pointer) const;

    /// TRUE (1) with text set to the window text when that text is wider than the box allows (scroll-bar
    /// width + width of "0" + text width + extra pixels); FALSE (0) otherwise, text untouched.
    virtual int GetToolTip(QString& text, int extra);

    /// The box's CBN_DROPDOWN (reflected): widens the list unless right-aligned. 0: the parent sees it too.
    virtual int OnDropdown();
    /// The colour request of the drop-down list window: with wide and right-align flags, moves the list
    /// left so that it is wide enough and keeps its right edge.
    virtual void OnCtlColorListBox(QWidget* listWindow);

    /// WM_CHAR: the prefix search. True when the character was used (or dropped); false leaves it to
    /// the combo box's own handling.
    virtual bool OnChar(char16_t ch);

    bool OnChildNotify(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam, kxw::LRESULT* result) override;
    bool PreTranslateMessage(kxw::Msg& msg) override;
    kxw::LRESULT WindowProc(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam) override;

    /// Sets the drop-down width to CalcDropWidth(extra), keeping the selection.
    void RecalcDropWidth(int extra);
    /// Widest entry text + vertical scroll-bar width + extra, plus the width of "0"; the width of "0"
    /// alone for an empty box.
    int CalcDropWidth(int extra) const;

protected:
    void ConnectWidget() override;

    /// The width of a vertical scroll bar (SM_CXVSCROLL).
    static int ScrollBarWidth();

    KxWinApp* m_pApp = nullptr;

private:
    int m_bWide = 1;
    int m_bRightAlign = 0;
    QString m_typed;
    std::int64_t m_lastKeyTime = 0;
};
