#pragma once
// KxDeformaPage1: "&Projects", the first page of the deformation wizard: one row per candidate project (in
// deformation mode its network's type and title, else its name) with its date and time, which the pickers show
// and change. "&Next" builds the epochs from the ticked rows (the current project always among them) and refuses
// fewer than two projects, more than two networks, ranges that do not overlap, differing coordinate systems,
// networks of two types and two projects within one second of each other; in deformation mode it then pairs the
// homologous points (by name, or by name and position) and matches them.
//
// UI thread only.

#include "wizard/ui/KxStepPage.h"

#include <QString>
#include <memory>
#include <vector>

class KxDateTimeCtrl;
class KxDeformaDialog;
class KxListCtrl;
class KxProject;
struct KxEpochRow;

class KxDeformaPage1 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 28760,
        kList = 28761,
        kDate = 28762,
        kTime = 28763,
        kHomologyLabel = 28764,
        kHomology = 28765,
        kComparisonColumns = 28759,
        kDeformationColumns = 28760,
        kHomologyModes = 28761,
        kTooFew = 28762,
        kTooManyNetworks = 28763,
        kOtherNetworkTypes = 28764,
        kSameDate = 28766,
        kOtherSystems = 28770,
        kNetworkTypes = 27560,
    };
    /// The name of the network kind (1 vertical, 2 plan, 3 spatial); empty for another.
    static QString NetworkTypeName(unsigned kind);

    explicit KxDeformaPage1(KxDeformaDialog& wizard);
    ~KxDeformaPage1() override;

    /// 0 by name, 1 by name and coordinates (HOMPTS).
    int homologyMode = 0;

    KxListCtrl* List() const { return m_list.get(); }
    KxDateTimeCtrl* DatePicker() const { return m_date.get(); }
    KxDateTimeCtrl* TimePicker() const { return m_time.get(); }

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// The pickers' values go into the date or time column of the selected row.
    void OnDateChanged();
    void OnTimeChanged();
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM);

    KXW_DECLARE_MAP();

private:
    void FillList();
    QString RowText(KxProject* project) const;
    int DateColumn() const { return m_deformationMode ? 2 : 1; }
    std::vector<KxEpochRow> Rows() const;
    KxProject* RowProject(int row) const;
    /// The ticked projects whose coordinate system differs from the first ticked one's, one name a line.
    QString DifferingSystems(QString& first) const;
    /// The first ticked row within one second of an earlier ticked one, or -1.
    int RowOfSameTime() const;
    /// Pairs and matches the homologous points of the two networks; false when refused (told by the analysis).
    bool MatchNetworks();
    void LoadPickers(int row);
    void StorePicker(KxDateTimeCtrl* picker, int column);

    KxDeformaDialog& m_wizard;
    std::unique_ptr<KxListCtrl> m_list;
    std::unique_ptr<KxDateTimeCtrl> m_date;
    std::unique_ptr<KxDateTimeCtrl> m_time;
    bool m_deformationMode = false;
    bool m_loading = false;
};
