#pragma once
// KxListRefresh: repaints the rows of a list after their texts were changed in place. The list's window is a
// scroll area whose rows are painted on its viewport, and invalidating the list's window does not reach the
// viewport, so a changed cell would stay on the screen with its old text until something else repaints it.
//
// UI thread only.

class KxListCtrl;

class KxListRefresh
{
public:
    static void Rows(KxListCtrl& list);
};
