#pragma once
// The command ids of the list control: its keyboard commands and the entries of its context menu. The
// keyboard table and the menu both send them, so they live once here.

#include <QtGlobal>

namespace kxlist
{
enum ListCommand : unsigned
{
    MenuSetColumn = 1,
    MenuNewRow = 2,
    MenuAppendRow = 3,
    MenuDelete = 4,
    MenuDeleteAll = 5,
    MenuCut = 6,
    MenuCopy = 7,
    MenuPaste = 8,
    MenuUndo = 9,
    MenuRedo = 10,
    CmdSelect = 2816,
    CmdUnselect = 2817,
    CmdSelectInvert = 2818,
    CmdSelectToggle = 2819,
    CmdSelectAll = 2820,
    CmdUnselectAll = 2821,
    CmdCut = 2822,
    CmdCopy = 2823,
    CmdPaste = 2824,
    CmdDelete = 2825,
    CmdImport = 2826,
    CmdExport = 2827,
    CmdUndo = 2828,
    CmdRedo = 2829,
    CmdToClipboard = 2830,
    CmdEditLine = 2831,
    CmdCheckToSel = 2832,
    CmdNextChecked = 2833,
    CmdPrevChecked = 2834,
    CmdLoadFile = 2853,
    CmdSaveFile = 2854,
    CmdRemember = 2855,
    CmdRestore = 2856,
};
} // namespace kxlist
