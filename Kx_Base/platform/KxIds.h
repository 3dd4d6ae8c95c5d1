#pragma once
// The suite's standard command and control ids (the values of the Windows headers and of MFC's
// afxres.h). They are the tested interface between Parts, so they keep their numbers. They live in
// the global namespace, like a resource.h, so that dialog code writes IDOK as the suite's code does.

inline constexpr int IDC_STATIC = -1;

// Dialog box command ids (winuser.h).
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDCLOSE = 8;
inline constexpr int IDHELP = 9;
inline constexpr int IDTRYAGAIN = 10;
inline constexpr int IDCONTINUE = 11;

// Property sheet buttons (afxres.h).
inline constexpr int ID_APPLY_NOW = 0x3021; // 12321
inline constexpr int ID_WIZBACK = 0x3023;
inline constexpr int ID_WIZNEXT = 0x3024;
inline constexpr int ID_WIZFINISH = 0x3025;

inline constexpr int ID_SEPARATOR = 0;

// Standard strings and commands of the framework (afxres.h).
inline constexpr int AFX_IDS_APP_TITLE = 0xE000;
inline constexpr int AFX_IDS_IDLEMESSAGE = 0xE001; // 57345: the status bar's idle prompt
inline constexpr int AFX_IDS_HELPMODEMESSAGE = 0xE002;

inline constexpr int ID_FILE_NEW = 0xE100;
inline constexpr int ID_FILE_OPEN = 0xE101;
inline constexpr int ID_FILE_CLOSE = 0xE102;
inline constexpr int ID_FILE_SAVE = 0xE103;
inline constexpr int ID_FILE_SAVE_AS = 0xE104;
inline constexpr int ID_FILE_PAGE_SETUP = 0xE105;
inline constexpr int ID_FILE_PRINT_SETUP = 0xE106;
inline constexpr int ID_FILE_PRINT = 0xE107;
inline constexpr int ID_FILE_PRINT_DIRECT = 0xE108;
inline constexpr int ID_FILE_PRINT_PREVIEW = 0xE109;
inline constexpr int ID_FILE_UPDATE = 0xE10A;
inline constexpr int ID_FILE_SAVE_COPY_AS = 0xE10B;
inline constexpr int ID_FILE_SEND_MAIL = 0xE10C;
inline constexpr int ID_FILE_MRU_FIRST = 0xE110;
inline constexpr int ID_FILE_MRU_FILE1 = 0xE110;
inline constexpr int ID_FILE_MRU_LAST = 0xE11F;

inline constexpr int ID_EDIT_CLEAR = 0xE120;
inline constexpr int ID_EDIT_CLEAR_ALL = 0xE121;
inline constexpr int ID_EDIT_COPY = 0xE122;
inline constexpr int ID_EDIT_CUT = 0xE123;
inline constexpr int ID_EDIT_FIND = 0xE124;
inline constexpr int ID_EDIT_PASTE = 0xE125;
inline constexpr int ID_EDIT_PASTE_LINK = 0xE126;
inline constexpr int ID_EDIT_PASTE_SPECIAL = 0xE127;
inline constexpr int ID_EDIT_REPEAT = 0xE128;
inline constexpr int ID_EDIT_REPLACE = 0xE129;
inline constexpr int ID_EDIT_SELECT_ALL = 0xE12A;
inline constexpr int ID_EDIT_UNDO = 0xE12B;
inline constexpr int ID_EDIT_REDO = 0xE12C;

inline constexpr int ID_WINDOW_NEW = 0xE130;
inline constexpr int ID_WINDOW_ARRANGE = 0xE131;
inline constexpr int ID_WINDOW_CASCADE = 0xE132;
inline constexpr int ID_WINDOW_TILE_HORZ = 0xE133;
inline constexpr int ID_WINDOW_TILE_VERT = 0xE134;
inline constexpr int ID_WINDOW_SPLIT = 0xE135;

inline constexpr int ID_APP_ABOUT = 0xE140;
inline constexpr int ID_APP_EXIT = 0xE141;
inline constexpr int ID_HELP_INDEX = 0xE142;
inline constexpr int ID_HELP_FINDER = 0xE143;
inline constexpr int ID_HELP_USING = 0xE144;
inline constexpr int ID_CONTEXT_HELP = 0xE145;
inline constexpr int ID_HELP = 0xE146;
inline constexpr int ID_DEFAULT_HELP = 0xE147;
inline constexpr int ID_NEXT_PANE = 0xE150;
inline constexpr int ID_PREV_PANE = 0xE151;

inline constexpr int ID_INDICATOR_EXT = 0xE700;
inline constexpr int ID_INDICATOR_CAPS = 0xE701;
inline constexpr int ID_INDICATOR_NUM = 0xE702;
inline constexpr int ID_INDICATOR_SCRL = 0xE703;
inline constexpr int ID_INDICATOR_OVR = 0xE704;
inline constexpr int ID_INDICATOR_REC = 0xE705;

inline constexpr int ID_VIEW_TOOLBAR = 0xE800;
inline constexpr int ID_VIEW_STATUS_BAR = 0xE801;
inline constexpr int AFX_IDW_TOOLBAR = 0xE800;
inline constexpr int AFX_IDW_STATUS_BAR = 0xE801;
inline constexpr int AFX_IDW_PANE_FIRST = 0xE900;
inline constexpr int AFX_IDM_FIRST_MDICHILD = 0xFF00;
