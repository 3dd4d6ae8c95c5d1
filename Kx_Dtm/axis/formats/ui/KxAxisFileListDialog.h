#pragma once
// KxAxisFileListDialog: the base of the dialogs in which the alignments of a file are chosen from a list: the
// read-only file field (18031) beside its label (18051) above the list (18061) and OK below it. Resizable (least
// 180 x 110 dialog units: the field widens, the list grows both ways, OK moves with the bottom); its size is kept
// under "WIDTH" and "HEIGHT" in the section of the derived dialog. UI thread.

#include "framework/ui/KxDialog.h"

#include <QString>

#include <memory>

class KxListCtrl;

namespace kxw
{
class ResourceRegistry;
}

class KxAxisFileListDialog : public KxDialog
{
public:
    static constexpr int kPathLabel = 18051;
    static constexpr int kPath = 18031;
    static constexpr int kList = 18061;

    KxAxisFileListDialog(unsigned templateId, QString path, QString section, kxw::Wnd* parent);
    ~KxAxisFileListDialog() override;

    KxListCtrl* List() const { return m_pList.get(); }

    /// Registers the template of such a dialog: its caption and the label of the file field.
    static void AddTemplate(kxw::ResourceRegistry& r, unsigned templateId, const char16_t* caption,
                            const char16_t* pathLabel);

    bool OnInitDialog() override;
    /// Keeps the size and closes; the derived dialog takes its answer first.
    void OnOK() override;

protected:
    /// The title of the dialog.
    virtual QString Title() const = 0;
    /// Fills the list (after the dialog is sized); true when it set the focus.
    virtual bool FillList() = 0;
    /// Makes the list with the column titles of the string.
    bool MakeList(unsigned titles);

    std::unique_ptr<KxListCtrl> m_pList;

private:
    QString m_path;
    QString m_section;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
