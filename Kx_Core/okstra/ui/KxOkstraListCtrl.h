#pragma once
// KxOkstraListCtrl: the list of a page of the OKSTRA feature mapping sheet. Reading (load mode) its rows are the
// feature meanings of the file with the suite's code each is read as; writing (save mode) the suite's codes of the
// data with the feature meaning each is written as. A right click on a row in the target column offers to copy the
// key of every row, or of the rows without a target, into the target column; the owner hears of each changed cell
// as of an edit. The tool tip of a code cell is the description of the object type of that code.
//
// UI thread only.

#include "list/ui/KxListCtrl.h"

class KxObjectTypes;

class KxOkstraListCtrl : public KxListCtrl
{
public:
    static constexpr unsigned kAllTargets = 8000;
    static constexpr unsigned kEmptyTargets = 8001;

    ~KxOkstraListCtrl() override;

    /// 1 load mode, 0 save mode; sets the sort modes of the four columns for it.
    void SetLoad(int load);
    int GetLoad() const { return m_Load; }
    /// The column of the targets: 3 load mode, 2 save mode.
    int TargetColumn() const { return m_Load ? 3 : 2; }
    /// The object types whose descriptions the tool tips show (not owned, may be null).
    void SetObjectTypes(KxObjectTypes* types) { m_ObjectTypes = types; }
    /// Copies column 0 into the target column of every row (kAllTargets) or of the rows whose target is blank
    /// (kEmptyTargets), telling the owner of each changed cell; other commands do nothing.
    void SetTargetsToKeys(unsigned command);

    QString GetTipText() override;

    KXW_DECLARE_MAP();

private:
    void OnTargetMenu(kxw::WPARAM flags, kxw::LPARAM point);
    /// Tells the owner of the changed cell with the list's item-changed notification.
    void NotifyParent(int code, int item, int subItem);

    int m_Load = 0;
    KxObjectTypes* m_ObjectTypes = nullptr;
};
