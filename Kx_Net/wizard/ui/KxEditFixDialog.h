#pragma once
// KxEditFixDialog: the control-point editor, a modeless task dialog that shows the network's control records as
// check marks and millimetre standard errors, one list per coordinate the network kind has (27880 spatial and GNSS:
// eastings, northings, elevations; 27900 plan: eastings, northings; 27910 vertical: elevations) beside the list of
// names. Every edit lives in the dialog's arrays (KxFixSigmas); OK writes the differences as inserted, replaced and
// deleted control records in one undo group of the project, Cancel leaves the network untouched. The buttons "<>"
// couple eastings and northings (and elevations) so that check marks, texts and values follow each other.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "wizard/KxFixSigmas.h"
#include "wizard/ui/KxEditFixToolBar.h"

#include <QString>
#include <array>
#include <memory>

class KxNetwork;
class KxSyncControlPtList;

class KxEditFixDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kSpatial = 27880,
        kPlan = 27900,
        kVertical = 27910,
        kNames = 27852,
        kEastings = 27866,
        kNorthings = 27867,
        kElevations = 27868,
        kSeparator = 27869,
        kCoupleEN = 27870,
        kCoupleNH = 27871,
        kSigma = 27881,
        kBar = 27882,
        kSetChecked = 27883,
        kSetSelected = 27884,
        kNameKeyColumn = 200, ///< list data files: the key column that stands for the point's name
        kCheckValue = 100,    ///< list data files: the value column that stands for the tick
        kSigmaColumn = 1,     ///< the standard-error column of a coordinate list
        kHint = 27886,
    };

    /// The template of the network kind.
    static unsigned TemplateOf(unsigned networkKind);
    /// The editor over the network with its window; null without a network. base: the project database the task
    /// runs on (may be null).
    static KxEditFixDialog* Create(kxw::Wnd* parent, KxNetwork* network, KxCoorBase* base);

    KxEditFixDialog(unsigned templateId, kxw::Wnd* parent, KxNetwork& network, KxCoorBase* base);
    ~KxEditFixDialog() override;

    /// The list of the role (0 names, 1 eastings, 2 northings, 3 elevations); null where absent.
    KxSyncControlPtList* List(int role) const { return m_lists[static_cast<std::size_t>(role)].get(); }
    /// The tool bar in place of "Bar".
    KxToolBarCtrl& ToolBar() { return m_toolBar.Bar(); }
    const KxFixSigmas& Sigmas() const { return *m_sigmas; }
    int GetCoupling() const { return m_coupling; }
    int ActiveRole() const { return m_active; }
    /// The hint under the lists for the active list and the coupling.
    QString HintText() const;
    KxFixSigmas::Counts LastCounts() const { return m_counts; }

    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnSetChecked();
    void OnSetSelected();
    void OnCoupleEN();
    void OnCoupleNH();
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    kxw::LRESULT OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    kxw::LRESULT OnListChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);

    KXW_DECLARE_MAP();

private:
    QString Section() const;
    KxSyncControlPtList* ListOf(kxw::LPARAM lParam) const;
    void AddBands();
    void CreateLists();
    void EnableSelectionFiles(KxSyncControlPtList& list);
    void FillRows();
    void FillSigmaColumn();
    /// Reads one row of the coordinate list into the arrays and shows it normalised.
    void ReadRow(KxSyncControlPtList& list, int row);
    void Activate(int role);
    void UpdateButtons();
    void UpdateCoupling();
    /// The field's value in mm; false (with a beep) when negative.
    bool FieldValue(double& millimetres);
    void SetFromField(bool selectedOnly);
    void SaveSettings();
    int Decimals() const;

    KxNetwork& m_network;
    unsigned m_templateId;
    std::array<std::unique_ptr<KxSyncControlPtList>, 4> m_lists;
    std::unique_ptr<KxFixSigmas> m_sigmas;
    KxFixSigmas::Counts m_counts;
    int m_active = 1;
    int m_width = 0;
    int m_height = 0;
    double m_factor = 1.0;
    int m_coupling = 0;
    QString m_sigmaText = QStringLiteral("10.0");
    /// The list data file the coordinate lists offer next, one for all three: the editor's own name at first.
    QString m_exchangeFile = QStringLiteral("NetControl");
    KxEditFixToolBar m_toolBar;
    int m_bottomBand = -1;
    int m_busy = 0;
    bool m_initialised = false;
};
