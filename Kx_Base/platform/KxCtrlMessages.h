#pragma once
// Message numbers and records of the basic controls (Win32's EM_*, CB_*, UDM_*, PBM_*, TCM_*, SB_* values),
// beside KxMessages.h. The controls of KxCtrl.h answer these through SendMessage as well as through their
// member functions, so code that sends CB_SETCURSEL or BM_SETCHECK keeps working.

#include "platform/KxMessages.h"

namespace kxm
{
// edit (EM_*)
inline constexpr uint EM_GETSEL = 0x00B0;
inline constexpr uint EM_SETSEL = 0x00B1;
inline constexpr uint EM_GETMODIFY = 0x00B8;
inline constexpr uint EM_SETMODIFY = 0x00B9;
inline constexpr uint EM_GETLINECOUNT = 0x00BA;
inline constexpr uint EM_REPLACESEL = 0x00C2;
inline constexpr uint EM_LIMITTEXT = 0x00C5;
inline constexpr uint EM_SETREADONLY = 0x00CF;
inline constexpr uint EM_GETLIMITTEXT = 0x00D5;

// combo box (CB_*)
inline constexpr uint CB_GETEDITSEL = 0x0140;
inline constexpr uint CB_LIMITTEXT = 0x0141;
inline constexpr uint CB_SETEDITSEL = 0x0142;
inline constexpr uint CB_ADDSTRING = 0x0143;
inline constexpr uint CB_DELETESTRING = 0x0144;
inline constexpr uint CB_GETCOUNT = 0x0146;
inline constexpr uint CB_GETCURSEL = 0x0147;
inline constexpr uint CB_GETLBTEXT = 0x0148;
inline constexpr uint CB_GETLBTEXTLEN = 0x0149;
inline constexpr uint CB_INSERTSTRING = 0x014A;
inline constexpr uint CB_RESETCONTENT = 0x014B;
inline constexpr uint CB_FINDSTRING = 0x014C;
inline constexpr uint CB_SELECTSTRING = 0x014D;
inline constexpr uint CB_SETCURSEL = 0x014E;
inline constexpr uint CB_SHOWDROPDOWN = 0x014F;
inline constexpr uint CB_GETITEMDATA = 0x0150;
inline constexpr uint CB_SETITEMDATA = 0x0151;
inline constexpr uint CB_FINDSTRINGEXACT = 0x0158;
inline constexpr uint CB_GETDROPPEDSTATE = 0x0157;
inline constexpr uint CB_SETDROPPEDWIDTH = 0x0160;
inline constexpr uint CB_GETDROPPEDWIDTH = 0x015F;
inline constexpr int CB_ERR = -1;

// static (STM_*)
inline constexpr uint STM_SETIMAGE = 0x0172;

// up-down (UDM_*)
inline constexpr uint UDM_SETRANGE = WM_USER + 101;
inline constexpr uint UDM_GETRANGE = WM_USER + 102;
inline constexpr uint UDM_SETPOS = WM_USER + 103;
inline constexpr uint UDM_GETPOS = WM_USER + 104;
inline constexpr uint UDM_SETBUDDY = WM_USER + 105;
inline constexpr uint UDM_GETBUDDY = WM_USER + 106;
inline constexpr uint UDM_SETRANGE32 = WM_USER + 111;
inline constexpr uint UDM_GETRANGE32 = WM_USER + 112;
inline constexpr uint UDM_SETPOS32 = WM_USER + 113;
inline constexpr uint UDM_GETPOS32 = WM_USER + 114;

// progress (PBM_*)
inline constexpr uint PBM_SETRANGE = WM_USER + 1;
inline constexpr uint PBM_SETPOS = WM_USER + 2;
inline constexpr uint PBM_DELTAPOS = WM_USER + 3;
inline constexpr uint PBM_SETSTEP = WM_USER + 4;
inline constexpr uint PBM_STEPIT = WM_USER + 5;
inline constexpr uint PBM_SETRANGE32 = WM_USER + 6;
inline constexpr uint PBM_GETPOS = WM_USER + 8;

// tab control (TCM_*)
inline constexpr uint TCM_GETITEMCOUNT = 0x1304;
inline constexpr uint TCM_DELETEITEM = 0x1308;
inline constexpr uint TCM_DELETEALLITEMS = 0x1309;
inline constexpr uint TCM_GETCURSEL = 0x130B;
inline constexpr uint TCM_SETCURSEL = 0x130C;
inline constexpr uint TCM_GETITEMW = 0x133C;
inline constexpr uint TCM_SETITEMW = 0x133D;
inline constexpr uint TCM_INSERTITEMW = 0x133E;

// scroll codes (low word of WM_HSCROLL/WM_VSCROLL's wParam)
inline constexpr int SB_LINEUP = 0;
inline constexpr int SB_LINEDOWN = 1;
inline constexpr int SB_PAGEUP = 2;
inline constexpr int SB_PAGEDOWN = 3;
inline constexpr int SB_THUMBPOSITION = 4;
inline constexpr int SB_THUMBTRACK = 5;
inline constexpr int SB_TOP = 6;
inline constexpr int SB_BOTTOM = 7;
inline constexpr int SB_ENDSCROLL = 8;

// dialog codes (WM_GETDLGCODE)
inline constexpr int DLGC_WANTARROWS = 0x0001;
inline constexpr int DLGC_WANTTAB = 0x0002;
inline constexpr int DLGC_WANTALLKEYS = 0x0004;
inline constexpr int DLGC_HASSETSEL = 0x0008;
inline constexpr int DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr int DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr int DLGC_RADIOBUTTON = 0x0040;
inline constexpr int DLGC_WANTCHARS = 0x0080;
inline constexpr int DLGC_STATIC = 0x0100;
inline constexpr int DLGC_BUTTON = 0x2000;
} // namespace kxm

namespace kxw
{
/// UDN_DELTAPOS record (NMUPDOWN): the control proposes pos + delta; a nonzero result vetoes it.
struct NMUPDOWN
{
    NMHDR hdr;
    int iPos = 0;
    int iDelta = 0;
};
} // namespace kxw
