#pragma once
// KxDeformaChoicePage: the common part of the deformation wizard's diagram pages (Vectors, Lines and
// Time-Distance): a ticked list of the objects (by default the matched points in table order, ticked where the
// point is selected in the reference epoch's project, the active point current) beside a ticked list of the diagram
// kinds the compare mask allows, and the page's setting boxes, enabled only while an object and a kind are ticked.
// "&Next" refuses objects without kinds and kinds without objects, turns an "all selected" kind of a single object
// into its single form, checks the scales and hands the choice to the wizard.
//
// UI thread only.

#include "wizard/ui/KxStepPage.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxDeformaDialog;
class KxListCtrl;

class KxDeformaChoicePage : public KxStepPage
{
public:
    enum : unsigned
    {
        kPointColumn = 28811,
        kKindColumn = 28812,
        kKindsWithoutPoints = 28814,
        kPointsWithoutKinds = 28815,
        kNoScale = 28816,
    };
    /// A diagram kind: the validity bits it shows, whether it holds every ticked point, whether it needs heights
    /// besides its bits.
    struct Kind
    {
        int bits = 0;
        bool allSelected = false;
        bool spatial = false;
    };
    /// Whether the compare mask allows the kind.
    static bool Offers(const Kind& kind, int mask);
    /// The single form of the kind of index i among kinds (the first with the same bits that is not "all
    /// selected"), or -1.
    static int SingleForm(const std::vector<Kind>& kinds, int i);

    KxDeformaChoicePage(unsigned templateId, unsigned pointList, unsigned kindList, KxDeformaDialog& wizard);
    ~KxDeformaChoicePage() override;

    KxListCtrl* PointList() const { return m_points.get(); }
    KxListCtrl* ObjectList() const { return m_points.get(); }
    KxListCtrl* KindList() const { return m_kinds.get(); }

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnOK() override;
    /// Selects the row of the point (an index in the current project).
    void CatchListPoint(std::int64_t index);
    kxw::LRESULT OnListCheck(kxw::ListCheck check, kxw::LPARAM);
    /// A row of the object list clicked: its object shown in the view.
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM list);

    KXW_DECLARE_MAP();

protected:
    /// Fills the object list (empty); by default the matched points.
    virtual void FillObjects(KxListCtrl& list);
    /// Shows the object of the key (a point of the current project) in the view.
    virtual void ShowObject(std::int64_t key);
    /// The header of the object list.
    virtual unsigned ObjectColumn() const { return kPointColumn; }
    /// The messages of objects without kinds and of kinds without objects.
    virtual unsigned ObjectsWithoutKinds() const { return kPointsWithoutKinds; }
    virtual unsigned KindsWithoutObjects() const { return kKindsWithoutPoints; }
    virtual const std::vector<Kind>& Kinds() const = 0;
    virtual unsigned KindNames() const = 0;
    /// Enables or disables the page's setting boxes.
    virtual void EnableSettings(bool on) = 0;
    /// Checks the scales (message 28816 and the focus to the box at the first one missing); false when one is.
    virtual bool CheckScales() = 0;
    /// A list's ticks changed (the last notification of a change), before the setting boxes follow.
    virtual void ChecksChanged() {}
    /// Hands the ticked object rows and kinds to the wizard; false when refused.
    virtual bool Store(std::vector<std::int64_t> rows, std::vector<int> kinds) = 0;
    /// False with message 28816 and the focus to the box when the text's scale is below 1e-4.
    bool CheckScale(unsigned box, const QString& text);
    KxDeformaDialog& Wizard() const { return m_wizard; }

private:
    void FillKinds();
    void UpdateSettings();
    void MakeSingle();
    static std::vector<int> TickedRows(KxListCtrl& list);
    int OwnIndex() const;

    KxDeformaDialog& m_wizard;
    unsigned m_pointListId;
    unsigned m_kindListId;
    std::unique_ptr<KxListCtrl> m_points;
    std::unique_ptr<KxListCtrl> m_kinds;
};
