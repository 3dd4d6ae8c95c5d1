#pragma once
// KxEqualGroupList: the group list of the equal-point tasks, a list control whose selection commands the tasks
// append to their own context menu.

#include "list/ui/KxListCtrl.h"

class KxEqualGroupList : public KxListCtrl
{
public:
    using KxListCore::AppendSelMenu;
    using KxListCore::PerformSelection;
};
