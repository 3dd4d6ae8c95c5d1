#pragma once
// FillLineList: fills a list of the line-set tasks with one row for every project line in project order (the
// texts of LineListFields); each row's key is the line object, its check the line's selection flag and its image
// the visibility of the line's object type. The current row stays current.

class KxCoorBase;
class KxListCtrl;

/// 1 when filled; 0 when the list or the project is missing or the project has no lines (the list untouched).
int FillLineList(KxListCtrl* list, KxCoorBase* project, int reduce);
