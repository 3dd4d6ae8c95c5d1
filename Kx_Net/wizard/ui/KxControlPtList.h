#pragma once
// KxControlPtList: the check-box list of project points that the set-up wizard's pages, the point selections and
// the control-point editor use. Its rows are keyed by point-store index; with the type selection on, the selection
// menu offers "Select by Object Type...", which ticks the rows whose point code is among the chosen object types
// (all other ticks removed first).
//
// UI thread only.

#include "list/ui/KxListCtrl.h"

#include <QStringList>
#include <cstdint>
#include <vector>

class KxFeedback;
class KxProject;

class KxControlPtList : public KxListCtrl
{
public:
    enum : unsigned
    {
        kSelectByType = 28122,
        kSelectByTypeText = 28123,
        kSelectTypesTitle = 28124,
    };

    KxControlPtList();
    ~KxControlPtList() override;

    void SetProject(KxProject* project) { m_project = project; }
    KxProject* GetProjectOfList() const { return m_project; }
    void EnableTypeSelection(int on) { m_typeSelection = on; }
    int IsTypeSelection() const { return m_typeSelection; }
    /// Who is told when nothing matched (null: the silent one; not owned).
    void SetFeedback(KxFeedback* feedback) { m_feedback = feedback; }

    /// The distinct point codes of the rows, in row order.
    QStringList RowCodes() const;
    /// Ticks the rows whose point code is one of codes, after removing every tick; the number ticked. None
    /// matched: nothing changes and "nothing done" is told.
    int TickCodes(const QStringList& codes);
    /// The keys of the ticked rows in row order.
    std::vector<std::int64_t> TickedKeys();

    int AppendSelMenu(kxw::Menu* menu) override;
    void PerformSelection(unsigned command) override;

private:
    QString PointCode(std::int64_t index) const;
    void SelectByObjectType();

    KxProject* m_project = nullptr;
    KxFeedback* m_feedback = nullptr;
    int m_typeSelection = 0;
    std::vector<std::int64_t> m_typeIndices;
};
