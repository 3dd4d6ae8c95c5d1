#pragma once
// KxTravPage1: the point sequence of a traverse wizard (template 23920 "&Punktfolge"): the traverse points in order,
// typed with ">>" (which proposes the next name) or clicked in the view, and whether the first and the last point are
// held. Confirming checks the list (KxTraverseModel::ConfirmSequence), may reverse it, and invalidates the later
// steps that depend on what changed.

#include "traverse/KxTraverseModel.h"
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
        kLoad = 23924,
        kSave = 23925,
        kKind = 23926,
        kKindLabel = 23941,
    };

    /// With kindChoice (the GNSS wizard) the page offers what is computed: heights, positions or both.
    explicit KxTravPage1(KxTraverseDialog* wizard, bool kindChoice = false);
    ~KxTravPage1() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnOK() override;
    /// A point clicked in the view becomes the name being entered; 1 when taken.
    int CatchPoint(std::int64_t index);

    void OnNextPoint();
    void OnNameChanged();
    /// "&Laden...": the rows of a point list file replace the list.
    void OnLoad();
    /// "&Speichern...": the list, checked as when confirmed, into a point list file.
    void OnSave();
    /// Loads the file into the list; false when it cannot be read.
    bool LoadFile(const QString& path);
    /// The names of the rows, empty ones included.
    QStringList Rows() const;
    KxListCtrl* List() const { return m_list.get(); }

    KXW_DECLARE_MAP();

private:
    /// The check of the list that confirming and saving share (KxTraverseModel::ConfirmSequence on `model`); true
    /// when it passed.
    bool CheckRows(KxTraverseModel& model, int& fixFirst, int& fixLast, KxTraverseModel::Sequence& s);
    /// The choice of what is computed, preselected from the project's points; hidden without it.
    void InitKindChoice();
    void ShowRow(int row);
    void SetName(const QString& name);
    void Refill(const QStringList& names);

    KxTraverseDialog* m_wizard;
    std::unique_ptr<KxListCtrl> m_list;
    int m_fixFirst = 1, m_fixLast = 1;
    bool m_notify = false;
    bool m_kindChoice;
    QString m_lastFile;
};
