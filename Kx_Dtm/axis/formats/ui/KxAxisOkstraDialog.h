#pragma once
// KxAxisOkstraDialog: the base of the two OKSTRA alignment dialogs: the fields above the list widen, the list (18061)
// grows both ways, OK and Abbrechen move with the bottom; least 220 x 205 dialog units; the size is kept under
// "WIDTH" and "HEIGHT" in the dialog's section. UI thread.

#include "framework/ui/KxDialog.h"

#include <QString>

#include <initializer_list>
#include <memory>

class KxListCtrl;

class KxAxisOkstraDialog : public KxDialog
{
public:
    static constexpr int kList = 18061;

    KxAxisOkstraDialog(unsigned templateId, kxw::Wnd* parent) : KxDialog(templateId, parent) {}
    ~KxAxisOkstraDialog() override;

    KxListCtrl* List() const { return m_pList.get(); }

protected:
    /// Before the dialog's own values are loaded: the size keys.
    void LoadSize();
    /// After LoadINI of the section: the resizing of the fields and the list, then the base's start and the size.
    void StartResizing(std::initializer_list<int> fields);
    /// The list in check-box mode with the column titles of the string; false when it cannot be made.
    bool MakeCheckList(unsigned titles);
    /// Keeps the size and closes with OK.
    void KeepSizeAndClose();

    std::unique_ptr<KxListCtrl> m_pList;

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
};
