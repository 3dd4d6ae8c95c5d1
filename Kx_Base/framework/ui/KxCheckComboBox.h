#pragma once
// KxCheckComboBox: a drop-down list whose entries carry check boxes (the layers to show, ...).
//
// Each entry has a state word: bit 0 ticked, bit 1 enabled (the user may change it); a new entry is
// enabled and not ticked (2). The states follow the entries through AddString, InsertString,
// DeleteString and ResetContent (member calls and CB_* messages).
//
// The user ticks in the open list by clicking a check box (the list stays open), by Shift+click for a
// range from the last plain click (anchor shared by all check boxes of the process, as one list is open
// at a time) and with the space bar; on the closed box with the space bar or a click on the check area.
// A context menu (right button) and the shortcuts Ctrl+A, Ctrl+Shift+A, numeric +, - and * tick all,
// none, by wildcard filter ("*", "?", case ignored), untick by filter, or invert; with import/export
// enabled the menu also loads and saves the ticks as a list data file with the identification
// "Config" (proposed "Config.LDX" in the current folder). Disabled entries keep their state.
//
// The parent learns of ticks through WM_COMMAND(id, 0) (a click) and WM_COMMAND(id, CBN_CLOSEUP) (ticks
// changed); neither is sent while the list is open. UI thread only.

#include "framework/ui/KxWideComboBox.h"
#include "utilities/KxArrays.h"

#include <QPoint>
#include <memory>

class KxMapData;

class KxCheckComboBox : public KxWideComboBox
{
public:
    static constexpr unsigned kCmdCheckAll = 2201;
    static constexpr unsigned kCmdUncheckAll = 2202;
    static constexpr unsigned kCmdInvert = 2203;
    static constexpr unsigned kCmdCheckFilter = 2204;
    static constexpr unsigned kCmdUncheckFilter = 2205;
    static constexpr unsigned kCmdLoad = 2208;
    static constexpr unsigned kCmdSave = 2209;
    static constexpr unsigned kMenuId = 2200;

    KxCheckComboBox();
    ~KxCheckComboBox() override;

    /// Creates both state arrays, then the box with style + CBS_DROPDOWNLIST + CBS_OWNERDRAWVARIABLE.
    bool Create(std::uint32_t style, const QRect& rect, kxw::Wnd* parent, unsigned id) override;

    int AddString(const QString& text);
    int InsertString(int index, const QString& text);
    int DeleteString(int index);
    void ResetContent();

    /// While the list is open: nothing. Otherwise the state becomes check + 2 (enable nonzero) or check.
    void SetCheck(std::int64_t index, int check, int enable);
    /// Only for an enabled entry: its tick becomes check.
    void SetCheck(std::int64_t index, int check);
    int GetCheck(std::int64_t index) const;
    int GetEnable(std::int64_t index) const;
    /// Every state back to the copy taken when the list last opened.
    void Reset();

    /// WM_COMMAND(id, 0, box) to the parent, when the list is closed.
    void SendClickMessage();
    /// WM_COMMAND(id, CBN_CLOSEUP, box) to the parent, when the list is closed.
    void SendChangedMessage();

    void EnableContextMenu(int enable) { m_bContextMenu = enable; }
    int HasEnabledContextMenu() const { return m_bContextMenu; }
    void EnableImEx(int enable) { m_bImEx = enable; }

    int GetToolTip(QString& text, int extra) override;

    /// Ticks from a list data file chosen by the user (see the header comment); TRUE on success.
    virtual int LoadFile();
    /// Writes the ticks of all entries but the last into a list data file chosen by the user.
    virtual int SaveFile();

    int OnDropdown() override;
    void OnCtlColorListBox(QWidget* listWindow) override;
    bool OnChar(char16_t ch) override;
    bool PreTranslateMessage(kxw::Msg& msg) override;
    kxw::LRESULT WindowProc(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam) override;

    // --- the open list's input (the list procedure) ----------------------------------------------
    /// A character typed in the open list; true when consumed (a space that is not an auto-repeat).
    bool ListChar(char16_t ch, bool autoRepeat);
    /// Left button down (or double click) on entry `entry` of the open list, inside its check-box
    /// column or not, with or without Shift; true when the message is consumed.
    bool ListButtonDown(int entry, bool inCheckColumn, bool shift);
    /// Left button up in the open list; true when consumed (after a click on a check box).
    bool ListButtonUp();

    /// Runs one of the commands 2201..2205, 2208, 2209 (the context menu's and the shortcuts').
    void RunCommand(unsigned command);
    /// The shortcut command of a key (virtual key, Ctrl, Shift, numeric pad); 0 when none.
    static unsigned ShortcutCommand(int vk, bool control, bool shift);

    /// Width of the check-box column in pixels.
    int CalcCheckWidth() const;

protected:
    void CheckAll(int check);
    void CheckInvert();
    void CheckFilter(int check);
    /// Ticks every enabled entry whose text matches the pattern; nothing for an empty pattern.
    void CheckMatching(const QString& pattern, int check);
    void OnContextMenu();
    void ConnectWidget() override;

private:
    bool IsListOpen() const { return GetDroppedState(); }
    std::uint64_t State(std::int64_t index) const;
    void SetState(std::int64_t index, std::uint64_t state);
    void Repaint();
    void ReopenList();
    int CheckColumnWidth() const;
    void InvertSelectedOnClosedBox();
    bool OnLButtonDownClosed(QPoint client);
    QString ProposedFile() const;
    void Message(unsigned textId, const QString& fallback, const QString& file, const QString& extra = QString());

    std::unique_ptr<KxUIntArray> m_pStates;
    std::unique_ptr<KxUIntArray> m_pSaved;
    QWidget* m_pListBox = nullptr;
    int m_bImEx = 0;
    std::unique_ptr<KxMapData> m_pListData;
    int m_bContextMenu = 1;
};
