#pragma once
// tagITEMINFO: one item of a directory pane's listing (KxDirSpace), handed to the list logic (KxDirCore),
// which frees it when the list is emptied.
//
// Linux form: an item of a file-system folder is named by its path (FullName; inside an archive the path within
// the archive); only the items of the Desktop and the computer folder carry their place (pidl), and a folder
// shortcut (a symbolic link to a folder) its target (pidlLink).

#include "dirview/KxItemIdList.h"
#include "utilities/KxTime.h"

#include <QString>

/// Kinds of items (Type).
enum KxDirItemType : int
{
    KX_ITEM_UPDIR = -7,      ///< the entry ".." (also an item not classified yet)
    KX_ITEM_SHELL = -6,      ///< a namespace item that is neither a folder nor a volume
    KX_ITEM_FOLDERLINK = -5, ///< a folder shortcut
    KX_ITEM_FOLDER = -4,     ///< a folder
    KX_ITEM_DRIVE = -3,      ///< the root of a mounted volume
    KX_ITEM_FILE = 0,        ///< an ordinary file
    KX_ITEM_PROGRAM = 1,     ///< a program
    KX_ITEM_ARCHIVE = 2,     ///< an archive
    KX_ITEM_ICONFILE = 3,    ///< an icon or shortcut file
};

struct tagITEMINFO
{
    QString DispName;             ///< name shown
    QString FileName;             ///< file-system name (last component of the path)
    QString FullName;             ///< full path; for an archive entry the path inside the archive
    int Type = KX_ITEM_UPDIR;     ///< kind of the item (KxDirItemType)
    double Size = 0.0;            ///< size in bytes; 0 for folders
    KxFileTime Time;              ///< last write time
    QString FoundIn;              ///< extra text of a find result
    int iIcon = 0;                ///< index into the small system image list; -1 until an icon is found
    int State = 0;                ///< kept for the list logic (selection and focus bits)
    int Cut = 0;                  ///< 1 while the item is cut to the clipboard (shown grey)
    int Id = 0;                   ///< sequence number within the listing, from 0
    tagITEMINFO* pNext = nullptr; ///< next item in creation order
    KxItemIdList pidl;            ///< the absolute place of a namespace item (Desktop, computer folder); else empty
    KxItemIdList pidlLink;        ///< the target of a folder shortcut (Type -5)
};
