// KxArchiveDialogLink: the installed hand-over archive dialogs.

#include "coorbase/KxArchiveDialogLink.h"

namespace
{
// Keeps one link pointer for the whole process in a function-local static, null until Install sets
// it; Install hands back the previous pointer, so a caller can restore it.
KxArchiveDialogLink*& InstalledArchiveDialogLink()
{
    static KxArchiveDialogLink* link = nullptr;
    return link;
}
} // namespace

KxArchiveDialogLink* KxArchiveDialogLink::Get()
{
    return InstalledArchiveDialogLink();
}

KxArchiveDialogLink* KxArchiveDialogLink::Install(KxArchiveDialogLink* link)
{
    KxArchiveDialogLink* previous = InstalledArchiveDialogLink();
    InstalledArchiveDialogLink() = link;
    return previous;
}
