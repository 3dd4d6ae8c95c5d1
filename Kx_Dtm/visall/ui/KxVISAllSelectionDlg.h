#pragma once
// KxVISAllSelectionDlg: what the VIS-All point and line selection dialogs share - the object types of the project that
// have points (or polylines), with layer and count, in a list with check boxes; the ticked ones form the selection, a
// list of object-type codes that the export dialog keeps and hands to the exporter. An empty selection ticks every
// row. Hidden object types are listed only while "&Auch unsichtbare ..." is ticked. The size of the window is kept in
// its size section. KxVISAllPointsDlg and KxVISAllLinesDlg fill in the differences.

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

    ~KxVISAllSelectionDlg() override;

    /// Counts the points (polylines) of every object type of the project and, when no selection was handed in,
    /// selects every type with a count, in index order.
    void InitCounts();
    void SetSelection(const QStringList& selection);
    const QStringList& GetSelection() const { return m_selection; }
    /// The points (or polylines) of the selected object types that are visible or, with the invisible check, of any.
    std::int64_t CountSelected() const;
    int IsSelectedCode(const QString& code) const { return m_selection.contains(code) ? 1 : 0; }
    /// The points (polylines) of the project's object type of the index (0 outside).
    std::int64_t GetTypeCount(std::int64_t index) const;
    int GetInvisible() const { return m_invisible; }
    KxListCtrl* GetList() const { return m_list.get(); }

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnInvisible();

protected:
    /// What the points and the lines dialog do differently.
    struct Kind
    {
        /// 1: the polylines are counted (else the points).
        int lines;
        const char* sizeSection;
        /// The least size in dialog units.
        int leastWidth, leastHeight;
    };
    KxVISAllSelectionDlg(unsigned templateId, kxw::Wnd* parent, KxProject& project, Kind kind);
    /// The settings read after the size section (the lines dialog's own).
    virtual void LoadMoreSettings() {}
    /// The bands below the list's.
    virtual void AddLowerBands() = 0;
    /// The selection taken from the list at OK; lines add their own afterwards.
    virtual void TakeOK() {}
    /// 1 when the object type of the index is visible or the invisible check is set.
    int IsCounted(std::int64_t index) const;

    KxProject& m_project;

private:
    void LoadSize();
    QString RowText(std::int64_t index) const;
    void InsertRow(std::int64_t index);
    void FillList();
    void AddInvisibleTypes();
    void RemoveInvisibleTypes();

    Kind m_kind;
    bool m_counted = false;
    bool m_handedIn = false;
    int m_invisible = 0;
    int m_width = 0;
    int m_height = 0;
    int m_listBand = -1;
    std::vector<std::int64_t> m_counts;
    QStringList m_selection;
    std::unique_ptr<KxListCtrl> m_list;

    KXW_DECLARE_MAP();
};
