#pragma once
// KxVISAllSelectionDlg: what the VIS-All point and line selection dialogs share - the object types of the project's
// points (or polylines) with layer and count in a list with check boxes; the ticked ones form the selection, a list
// of object-type codes that the export dialog keeps and hands to the exporter. An empty selection ticks every row.
// KxVISAllPointsDlg and KxVISAllLinesDlg fill in the differences.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class KxListCtrl;
class KxProject;

class KxVISAllSelectionDlg : public KxDialog
{
public:
    enum : int
    {
        kList = 18520,
        kInvisible = 18550,
    };
    enum Texts : unsigned
    {
        kListTitles = 18551,
    };

    /// One object type of the project: its code, its layer and how many points (or polylines) have it.
    struct TypeRow
    {
        QString code;
        QString layer;
        std::int64_t count = 0;
    };

    ~KxVISAllSelectionDlg() override;

    /// Counts the object types and, when no selection was handed in, selects every type with a count.
    void InitCounts();
    void SetSelection(const QStringList& selection);
    const QStringList& GetSelection() const { return m_selection; }
    /// The points (or polylines) of the selected types.
    std::int64_t CountSelected() const;
    int IsSelectedCode(const QString& code) const { return m_selection.contains(code) ? 1 : 0; }
    const std::vector<TypeRow>& GetTypes() const { return m_types; }
    KxListCtrl* GetList() const { return m_list.get(); }

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    /// lines: the polylines are counted (else the points).
    KxVISAllSelectionDlg(unsigned templateId, kxw::Wnd* parent, KxProject& project, int lines);
    /// The selection taken from the list at OK; lines add their own afterwards.
    virtual void TakeOK() {}

    KxProject& m_project;

private:
    void FillList();

    int m_lines = 0;
    bool m_counted = false;
    bool m_handedIn = false;
    std::vector<TypeRow> m_types;
    QStringList m_selection;
    std::unique_ptr<KxListCtrl> m_list;
};
