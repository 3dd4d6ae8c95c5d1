#pragma once
// The message numbers of the suite and the standard Win32 numbers the suite uses, as kxm::
// constants, with typed helpers for the wParam packings the suite defines. The numbers are the
// tested interface between Parts: never renumber them.

#include "platform/KxMsg.h"

namespace kxm
{
using kxw::LPARAM;
using kxw::WPARAM;

// --- standard window messages (winuser.h) ------------------------------------------------------
inline constexpr uint WM_NULL = 0x0000;
inline constexpr uint WM_CREATE = 0x0001;
inline constexpr uint WM_DESTROY = 0x0002;
inline constexpr uint WM_MOVE = 0x0003;
inline constexpr uint WM_SIZE = 0x0005;
inline constexpr uint WM_ACTIVATE = 0x0006;
inline constexpr uint WM_SETFOCUS = 0x0007;
inline constexpr uint WM_KILLFOCUS = 0x0008;
inline constexpr uint WM_ENABLE = 0x000A;
inline constexpr uint WM_SETREDRAW = 0x000B;
inline constexpr uint WM_SETTEXT = 0x000C;
inline constexpr uint WM_GETTEXT = 0x000D;
inline constexpr uint WM_GETTEXTLENGTH = 0x000E;
inline constexpr uint WM_PAINT = 0x000F;
inline constexpr uint WM_CLOSE = 0x0010;
inline constexpr uint WM_QUERYENDSESSION = 0x0011;
inline constexpr uint WM_QUIT = 0x0012;
inline constexpr uint WM_ERASEBKGND = 0x0014;
inline constexpr uint WM_SYSCOLORCHANGE = 0x0015;
inline constexpr uint WM_ENDSESSION = 0x0016;
inline constexpr uint WM_SHOWWINDOW = 0x0018;
inline constexpr uint WM_SETTINGCHANGE = 0x001A;
inline constexpr uint WM_ACTIVATEAPP = 0x001C;
inline constexpr uint WM_CANCELMODE = 0x001F;
inline constexpr uint WM_SETCURSOR = 0x0020;
inline constexpr uint WM_MOUSEACTIVATE = 0x0021;
inline constexpr uint WM_GETMINMAXINFO = 0x0024;
inline constexpr uint WM_NEXTDLGCTL = 0x0028;
inline constexpr uint WM_DRAWITEM = 0x002B;
inline constexpr uint WM_MEASUREITEM = 0x002C;
inline constexpr uint WM_DELETEITEM = 0x002D;
inline constexpr uint WM_SETFONT = 0x0030;
inline constexpr uint WM_GETFONT = 0x0031;
inline constexpr uint WM_WINDOWPOSCHANGING = 0x0046;
inline constexpr uint WM_WINDOWPOSCHANGED = 0x0047;
inline constexpr uint WM_COPYDATA = 0x004A;
inline constexpr uint WM_NOTIFY = 0x004E;
inline constexpr uint WM_HELP = 0x0053;
inline constexpr uint WM_CONTEXTMENU = 0x007B;
inline constexpr uint WM_NCDESTROY = 0x0082;
inline constexpr uint WM_NCHITTEST = 0x0084;
inline constexpr uint WM_GETDLGCODE = 0x0087;
inline constexpr uint WM_KEYDOWN = 0x0100;
inline constexpr uint WM_KEYUP = 0x0101;
inline constexpr uint WM_CHAR = 0x0102;
inline constexpr uint WM_SYSKEYDOWN = 0x0104;
inline constexpr uint WM_SYSKEYUP = 0x0105;
inline constexpr uint WM_SYSCHAR = 0x0106;
inline constexpr uint WM_INITDIALOG = 0x0110;
inline constexpr uint WM_COMMAND = 0x0111;
inline constexpr uint WM_SYSCOMMAND = 0x0112;
inline constexpr uint WM_TIMER = 0x0113;
inline constexpr uint WM_HSCROLL = 0x0114;
inline constexpr uint WM_VSCROLL = 0x0115;
inline constexpr uint WM_INITMENU = 0x0116;
inline constexpr uint WM_INITMENUPOPUP = 0x0117;
inline constexpr uint WM_MENUSELECT = 0x011F;
inline constexpr uint WM_ENTERIDLE = 0x0121;
inline constexpr uint WM_CTLCOLOR = 0x0019;
inline constexpr uint WM_CTLCOLOREDIT = 0x0133;
inline constexpr uint WM_CTLCOLORLISTBOX = 0x0134;
inline constexpr uint WM_CTLCOLORBTN = 0x0135;
inline constexpr uint WM_CTLCOLORDLG = 0x0136;
inline constexpr uint WM_CTLCOLORSTATIC = 0x0138;
inline constexpr uint WM_MOUSEMOVE = 0x0200;
inline constexpr uint WM_LBUTTONDOWN = 0x0201;
inline constexpr uint WM_LBUTTONUP = 0x0202;
inline constexpr uint WM_LBUTTONDBLCLK = 0x0203;
inline constexpr uint WM_RBUTTONDOWN = 0x0204;
inline constexpr uint WM_RBUTTONUP = 0x0205;
inline constexpr uint WM_RBUTTONDBLCLK = 0x0206;
inline constexpr uint WM_MBUTTONDOWN = 0x0207;
inline constexpr uint WM_MBUTTONUP = 0x0208;
inline constexpr uint WM_MBUTTONDBLCLK = 0x0209;
inline constexpr uint WM_MOUSEWHEEL = 0x020A;
inline constexpr uint WM_MOUSEHWHEEL = 0x020E;
inline constexpr uint WM_SIZING = 0x0214;
inline constexpr uint WM_CAPTURECHANGED = 0x0215;
inline constexpr uint WM_MOVING = 0x0216;
inline constexpr uint WM_MDIACTIVATE = 0x0222;
inline constexpr uint WM_ENTERSIZEMOVE = 0x0231;
inline constexpr uint WM_EXITSIZEMOVE = 0x0232;
inline constexpr uint WM_DROPFILES = 0x0233;
inline constexpr uint WM_MOUSELEAVE = 0x02A3;
inline constexpr uint WM_PRINTCLIENT = 0x0318;
inline constexpr uint WM_USER = 0x0400;
inline constexpr uint WM_APP = 0x8000;

// MFC's private messages (afxpriv.h).
inline constexpr uint WM_SETMESSAGESTRING = 0x0362;
inline constexpr uint WM_IDLEUPDATECMDUI = 0x0363; ///< wParam TRUE: update control bars and frames
inline constexpr uint WM_INITIALUPDATE = 0x0364;
inline constexpr uint WM_KICKIDLE = 0x036A;        ///< to dialogs on idle: wParam MSGF_DIALOGBOX, lParam idle count

// Dialog manager messages (equal to WM_USER + 0 / + 1, as in Windows).
inline constexpr uint DM_GETDEFID = WM_USER + 0;
inline constexpr uint DM_SETDEFID = WM_USER + 1;
inline constexpr uint DC_HASDEFID = 0x534B;

inline constexpr uint MSGF_DIALOGBOX = 0;
inline constexpr uint MSGF_MENU = 2;

// --- the suite's own messages (WM_USER + n); who sends them is in the comment -------------------
inline constexpr uint FindDlgRequest = WM_USER + 1;      ///< 1025 find dialog -> owner: wParam mode (0 gone), lParam dialog
inline constexpr uint ReplaceDlgRequest = WM_USER + 2;   ///< 1026 replace dialog -> owner
inline constexpr uint ReplTabDlgRequest = WM_USER + 3;   ///< 1027 replace-by-table dialog -> owner: request 1..6, 0 gone
inline constexpr uint ToolDlgGone = WM_USER + 4;         ///< 1028 editor tool dialog -> editor: lParam the dialog
inline constexpr uint CharInsert = WM_USER + 5;          ///< 1029 character dialog -> editor: wParam character, lParam dialog
inline constexpr uint ListClick = WM_USER + 6;           ///< 1030 list -> owner: wParam kxw::ListClick, lParam the list
inline constexpr uint ListCheck = WM_USER + 7;           ///< 1031 list -> owner: wParam kxw::ListCheck, lParam the list
inline constexpr uint ListRowRequest = WM_USER + 8;      ///< 1032 list -> data window: wParam the row key, lParam the list or 0
inline constexpr uint SetActive = WM_USER + 9;           ///< 1033 posted to itself by dialogs, sheets, QueryBox after init
inline constexpr uint FolderChanged = WM_USER + 10;      ///< 1034 folder pane -> holder: wParam 0, lParam 1
inline constexpr uint ListOpenItem = WM_USER + 11;       ///< 1035 file list -> owner: wParam row, lParam 2
inline constexpr uint CatchPoint = WM_USER + 12;         ///< 1036 -> main frame: a point name for the running task
inline constexpr uint TextViewClosed = WM_USER + 13;     ///< 1037 modeless text view -> parent: lParam the view
inline constexpr uint SelComboChosen = WM_USER + 15;     ///< 1039 selection combo box -> parent: wParam the index
inline constexpr uint ListChanged = WM_USER + 17;        ///< 1041 list -> owner: wParam kxw::ListChange, lParam the list
inline constexpr uint TaskDraw = WM_USER + 20;           ///< 1044 task dialog -> parent: wParam redraw mode, lParam rect or 0
inline constexpr uint TaskEnded = WM_USER + 21;          ///< 1045 task dialog -> owner when it ends (from PostNcDestroy)
inline constexpr uint IconChanged = WM_USER + 22;        ///< 1046 project view -> view bar: wParam item kind, lParam colour
inline constexpr uint HistoryDeleted = WM_USER + 25;     ///< 1049 history edit box -> parent: wParam 0, lParam the box
inline constexpr uint EditViewScrolled = WM_USER + 26;   ///< 1050 editor view -> main frame (posted)
inline constexpr uint EditLinesMoved = WM_USER + 27;     ///< 1051 editor view -> main frame (sent)
inline constexpr uint EditCaretLine = WM_USER + 28;      ///< 1052 editor -> main frame: wParam caret line, lParam editor
inline constexpr uint EditTextWritten = WM_USER + 30;    ///< 1054 editor control -> parent: lParam the control
inline constexpr uint PrepareElementsDraw = WM_USER + 31; ///< 1055 pick list -> view: redraw the highlight
inline constexpr uint InformTaskDialog = WM_USER + 32;   ///< 1056 pick list -> view: an item was picked
inline constexpr uint EndElementsDialog = WM_USER + 33;  ///< 1057 pick list -> view: the list ended
inline constexpr uint TakeCoords = WM_USER + 34;         ///< 1058 relative-coordinates child -> owner: take the point
inline constexpr uint ListGotFocus = WM_USER + 35;       ///< 1059 list -> owner: the list got the keyboard focus (wParam 0)
inline constexpr uint ComboOpened = WM_USER + 35;        ///< 1059 selection combo box -> parent: its list has opened
inline constexpr uint ComboClosed = WM_USER + 36;        ///< 1060 selection combo box -> parent: its list has closed

// --- parameter values -----------------------------------------------------------------------
// WM_SIZE wParam
inline constexpr int SIZE_RESTORED = 0;
inline constexpr int SIZE_MINIMIZED = 1;
inline constexpr int SIZE_MAXIMIZED = 2;
// ShowWindow
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_MAXIMIZE = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;
// WM_SYSCOMMAND wParam
inline constexpr int SC_SIZE = 0xF000;
inline constexpr int SC_MOVE = 0xF010;
inline constexpr int SC_MINIMIZE = 0xF020;
inline constexpr int SC_MAXIMIZE = 0xF030;
inline constexpr int SC_CLOSE = 0xF060;
inline constexpr int SC_RESTORE = 0xF120;
// mouse message wParam (MK_*)
inline constexpr int MK_LBUTTON = 0x0001;
inline constexpr int MK_RBUTTON = 0x0002;
inline constexpr int MK_SHIFT = 0x0004;
inline constexpr int MK_CONTROL = 0x0008;
inline constexpr int MK_MBUTTON = 0x0010;
inline constexpr int WHEEL_DELTA = 120;

// --- control notification codes (HIWORD of WM_COMMAND's wParam) ------------------------------
inline constexpr int BN_CLICKED = 0;
inline constexpr int BN_DOUBLECLICKED = 5;
inline constexpr int BN_SETFOCUS = 6;
inline constexpr int BN_KILLFOCUS = 7;
inline constexpr int STN_CLICKED = 0;
inline constexpr int STN_DBLCLK = 1;
inline constexpr int EN_SETFOCUS = 0x0100;
inline constexpr int EN_KILLFOCUS = 0x0200;
inline constexpr int EN_CHANGE = 0x0300;
inline constexpr int EN_UPDATE = 0x0400;
inline constexpr int EN_ERRSPACE = 0x0500;
inline constexpr int EN_MAXTEXT = 0x0501;
inline constexpr int EN_HSCROLL = 0x0601;
inline constexpr int EN_VSCROLL = 0x0602;
inline constexpr int CBN_ERRSPACE = -1;
inline constexpr int CBN_SELCHANGE = 1;
inline constexpr int CBN_DBLCLK = 2;
inline constexpr int CBN_SETFOCUS = 3;
inline constexpr int CBN_KILLFOCUS = 4;
inline constexpr int CBN_EDITCHANGE = 5;
inline constexpr int CBN_EDITUPDATE = 6;
inline constexpr int CBN_DROPDOWN = 7;
inline constexpr int CBN_CLOSEUP = 8;
inline constexpr int CBN_SELENDOK = 9;
inline constexpr int CBN_SELENDCANCEL = 10;
inline constexpr int LBN_SELCHANGE = 1;
inline constexpr int LBN_DBLCLK = 2;
inline constexpr int LBN_SELCANCEL = 3;
inline constexpr int LBN_SETFOCUS = 4;
inline constexpr int LBN_KILLFOCUS = 5;

// --- WM_NOTIFY codes (NMHDR::code) -----------------------------------------------------------
inline constexpr int NM_OUTOFMEMORY = -1;
inline constexpr int NM_CLICK = -2;
inline constexpr int NM_DBLCLK = -3;
inline constexpr int NM_RETURN = -4;
inline constexpr int NM_RCLICK = -5;
inline constexpr int NM_RDBLCLK = -6;
inline constexpr int NM_SETFOCUS = -7;
inline constexpr int NM_KILLFOCUS = -8;
inline constexpr int NM_CUSTOMDRAW = -12;
inline constexpr int NM_HOVER = -13;
inline constexpr int NM_RELEASEDCAPTURE = -16;
inline constexpr int LVN_ITEMCHANGING = -100;
inline constexpr int LVN_ITEMCHANGED = -101;
inline constexpr int LVN_INSERTITEM = -102;
inline constexpr int LVN_DELETEITEM = -103;
inline constexpr int LVN_DELETEALLITEMS = -104;
inline constexpr int LVN_COLUMNCLICK = -108;
inline constexpr int LVN_BEGINDRAG = -109;
inline constexpr int LVN_BEGINRDRAG = -111;
inline constexpr int LVN_KEYDOWN = -155;
inline constexpr int LVN_BEGINLABELEDIT = -175;
inline constexpr int LVN_ENDLABELEDIT = -176;
inline constexpr int LVN_GETDISPINFO = -177;
inline constexpr int HDN_ITEMCHANGING = -320;
inline constexpr int HDN_ITEMCHANGED = -321;
inline constexpr int HDN_ITEMCLICK = -322;
inline constexpr int HDN_DIVIDERDBLCLICK = -325;
inline constexpr int HDN_BEGINTRACK = -326;
inline constexpr int HDN_ENDTRACK = -327;
inline constexpr int HDN_TRACK = -328;
inline constexpr int TTN_SHOW = -521;
inline constexpr int TTN_POP = -522;
inline constexpr int TTN_GETDISPINFO = -530;
inline constexpr int TTN_NEEDTEXT = -530;
inline constexpr int TCN_KEYDOWN = -550;
inline constexpr int TCN_SELCHANGE = -551;
inline constexpr int TCN_SELCHANGING = -552;
inline constexpr int UDN_DELTAPOS = -722;
inline constexpr int DTN_CLOSEUP = -753;
inline constexpr int DTN_DROPDOWN = -754;
inline constexpr int DTN_DATETIMECHANGE = -759;

// --- button messages and states (BM_*, BST_*) ---------------------------------------------
inline constexpr uint BM_GETCHECK = 0x00F0;
inline constexpr uint BM_SETCHECK = 0x00F1;
inline constexpr uint BM_GETSTATE = 0x00F2;
inline constexpr uint BM_SETSTATE = 0x00F3;
inline constexpr uint BM_SETSTYLE = 0x00F4;
inline constexpr uint BM_CLICK = 0x00F5;
inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;
inline constexpr int BST_INDETERMINATE = 2;

// --- virtual keys (VK_*) of WM_KEYDOWN's wParam ----------------------------------------------
inline constexpr int VK_LBUTTON = 0x01;
inline constexpr int VK_RBUTTON = 0x02;
inline constexpr int VK_CANCEL = 0x03;
inline constexpr int VK_MBUTTON = 0x04;
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_CLEAR = 0x0C;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_PAUSE = 0x13;
inline constexpr int VK_CAPITAL = 0x14;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_SELECT = 0x29;
inline constexpr int VK_PRINT = 0x2A;
inline constexpr int VK_SNAPSHOT = 0x2C;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_HELP = 0x2F;
// '0'..'9' = 0x30..0x39, 'A'..'Z' = 0x41..0x5A
inline constexpr int VK_LWIN = 0x5B;
inline constexpr int VK_RWIN = 0x5C;
inline constexpr int VK_APPS = 0x5D;
inline constexpr int VK_NUMPAD0 = 0x60;
inline constexpr int VK_NUMPAD9 = 0x69;
inline constexpr int VK_MULTIPLY = 0x6A;
inline constexpr int VK_ADD = 0x6B;
inline constexpr int VK_SEPARATOR = 0x6C;
inline constexpr int VK_SUBTRACT = 0x6D;
inline constexpr int VK_DECIMAL = 0x6E;
inline constexpr int VK_DIVIDE = 0x6F;
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F2 = 0x71;
inline constexpr int VK_F3 = 0x72;
inline constexpr int VK_F4 = 0x73;
inline constexpr int VK_F5 = 0x74;
inline constexpr int VK_F6 = 0x75;
inline constexpr int VK_F7 = 0x76;
inline constexpr int VK_F8 = 0x77;
inline constexpr int VK_F9 = 0x78;
inline constexpr int VK_F10 = 0x79;
inline constexpr int VK_F11 = 0x7A;
inline constexpr int VK_F12 = 0x7B;
inline constexpr int VK_F24 = 0x87;
inline constexpr int VK_NUMLOCK = 0x90;
inline constexpr int VK_SCROLL = 0x91;
inline constexpr int VK_LSHIFT = 0xA0;
inline constexpr int VK_RSHIFT = 0xA1;
inline constexpr int VK_LCONTROL = 0xA2;
inline constexpr int VK_RCONTROL = 0xA3;
inline constexpr int VK_LMENU = 0xA4;
inline constexpr int VK_RMENU = 0xA5;
inline constexpr int VK_OEM_1 = 0xBA;      // ';:'
inline constexpr int VK_OEM_PLUS = 0xBB;
inline constexpr int VK_OEM_COMMA = 0xBC;
inline constexpr int VK_OEM_MINUS = 0xBD;
inline constexpr int VK_OEM_PERIOD = 0xBE;
inline constexpr int VK_OEM_2 = 0xBF;      // '/?'
inline constexpr int VK_OEM_3 = 0xC0;      // '`~'
inline constexpr int VK_OEM_4 = 0xDB;      // '[{'
inline constexpr int VK_OEM_5 = 0xDC;      // '\|'
inline constexpr int VK_OEM_6 = 0xDD;      // ']}'
inline constexpr int VK_OEM_7 = 0xDE;      // quote
inline constexpr int VK_OEM_102 = 0xE2;    // '<>' of the ISO keyboard
} // namespace kxm

namespace kxw
{
/// wParam of 1030 (kxm::ListClick): row x 1000 + column x 10 + kind; -1 for the focus message of an
/// empty list.
struct ListClick
{
    enum Kind { Left = 0, Right = 1, DoubleClick = 2, FocusMove = 3 };
    int row = -1;
    int column = 0;
    int kind = FocusMove;

    constexpr WPARAM encode() const { return row < 0 ? -1 : WPARAM(row) * 1000 + column * 10 + kind; }
    static constexpr ListClick decode(WPARAM w)
    {
        if (w < 0)
            return ListClick{-1, 0, FocusMove};
        return ListClick{int(w / 1000), int((w / 10) % 100), int(w % 10)};
    }
    friend constexpr bool operator==(const ListClick&, const ListClick&) = default;
};

/// wParam of 1031 (kxm::ListCheck): row x 100 + state x 10 + single (1 for a single change, 0 for
/// each row of a change of several rows); -12 once after such a range.
struct ListCheck
{
    static constexpr WPARAM RangeEnd = -12;
    int row = 0;
    int state = 0;
    int single = 1;
    bool rangeEnd = false;

    constexpr WPARAM encode() const { return rangeEnd ? RangeEnd : WPARAM(row) * 100 + state * 10 + single; }
    static constexpr ListCheck decode(WPARAM w)
    {
        if (w == RangeEnd)
            return ListCheck{0, 0, 0, true};
        return ListCheck{int(w / 100), int((w / 10) % 10), int(w % 10), false};
    }
    friend constexpr bool operator==(const ListCheck&, const ListCheck&) = default;
};

/// wParam of 1041 (kxm::ListChanged).
struct ListChange
{
    enum Code { Changed = 0, Inserted = 1, Deleted = 2 };
    int code = Changed;

    constexpr WPARAM encode() const { return code; }
    static constexpr ListChange decode(WPARAM w) { return ListChange{int(w)}; }
    friend constexpr bool operator==(const ListChange&, const ListChange&) = default;
};

/// wParam of WM_COMMAND: LOWORD the command or control id, HIWORD the notification code (0 for
/// menus and buttons' BN_CLICKED, 1 for accelerators); lParam the control's Handle or 0.
struct Command
{
    uint id = 0;
    uint code = 0;

    constexpr WPARAM encode() const { return MakeWParam(id, code); }
    static constexpr Command decode(WPARAM w) { return Command{LoWord(w), HiWord(w)}; }
    friend constexpr bool operator==(const Command&, const Command&) = default;
};
} // namespace kxw
