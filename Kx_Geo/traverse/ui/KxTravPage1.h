#pragma once
// KxTravPage1: the point sequence of a traverse wizard (template 23920 "&Punktfolge"): the traverse points in order,
// typed with ">>" (which proposes the next name) or clicked in the view, and whether the first and the last point are
// held. Confirming checks the list (KxTraverseModel::ConfirmSequence), may reverse it, and invalidates the later
// steps that depend on what changed.

#include "wizard/ui/KxStepPage.h"

#include <QStringList>
#include <cstdint>
#include <memory>

class KxListCtrl;
class KxTraverseDialog;

class KxTravPage1 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 23920,
        kList = 23901,
        kName = 23902,
        kNext = 23921,
        kFixFirst = 23922,
        kFixLast = 23923,
    };

    explicit KxTravPage1(KxTraverseDialog* wizard);
    ~KxTravPage1() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnOK() override;
    /// A point clicked in the view becomes the name being entered; 1 when taken.
    int CatchPoint(std::int64_t index);

    void OnNextPoint();
    void OnNameChanged();
    /// The names of the rows, empty ones included.
    QStringList Rows() const;
    KxListCtrl* List() const { return m_list.get(); }

    KXW_DECLARE_MAP();

private:
    void ShowRow(int row);
    void SetName(const QString& name);
    void Refill(const QStringList& names);

    KxTraverseDialog* m_wizard;
    std::unique_ptr<KxListCtrl> m_list;
    int m_fixFirst = 1, m_fixLast = 1;
    bool m_notify = false;
};
