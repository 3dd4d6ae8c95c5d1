#pragma once
// KxPositionDialog ("Position definieren"): one quantity position - its name, its rows in station order (intervals
// with the four bounding sides and their extension values, and calculation limits), and the hatch pattern, factor
// and angle of its areas. A row is entered in the fields below the list and stored with "&Hinzufügen" (into the
// current row, or as a new row when the empty last line is current); equal horizons are refused (17714), a name is
// required (17713). Settings "WIDTH" and "HEIGHT" in the section "PositionDialog" (read, not written).

#include "framework/ui/KxDialog.h"
#include "profile_plans/KxPosition.h"
#include "profile_plans/KxVolHorizon.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

class KxAxis;
class KxFeedback;
class KxListCtrl;

class KxPositionDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 17750;
    static constexpr int kName = 17751;
    static constexpr int kUpper = 17752;
    static constexpr int kUpperExtension = 17753;
    static constexpr int kLower = 17754;
    static constexpr int kLowerExtension = 17755;
    static constexpr int kLeftCheck = 17756;
    static constexpr int kLeft = 17757;
    static constexpr int kLeftExtension = 17758;
    static constexpr int kRightCheck = 17759;
    static constexpr int kRight = 17760;
    static constexpr int kRightExtension = 17761;
    static constexpr int kPattern = 17762;
    static constexpr int kFactor = 17763;
    static constexpr int kAngle = 17764;
    static constexpr int kFrom = 17766;
    static constexpr int kTo = 17767;
    static constexpr int kAdd = 17768;
    static constexpr int kDeleteRow = 17781;
    static constexpr int kDeleteAll = 17782;
    static constexpr int kList = 17784;
    static constexpr int kLimitKind = 17790;
    static constexpr int kIntervalKind = 17791;
    /// "Die Position hat noch keinen Namen."
    static constexpr unsigned kNoNameText = 17713;
    /// "Es dürfen keine gleichen Horizonte verwendet werden."
    static constexpr unsigned kEqualText = 17714;
    static constexpr unsigned kColumnsText = 17716;
    static constexpr unsigned kKindTexts = 17792; ///< "Grenze|Berechnung"

    /// One row: an interval (kind 1) or a calculation limit (kind 0).
    struct Row
    {
        double begin = 0.0;
        double end = 0.0;
        std::array<int, KxPosition::kSides> horizons{0, KxPosition::kUnbounded, 1, KxPosition::kUnbounded};
        std::array<double, KxPosition::kSides> extensions{0.05, -2.0, 0.05, -2.0};
        int kind = 1;
    };

    /// The position to edit (null: a new one); the set's entries and the reference alignment (may be null).
    KxPositionDialog(const KxPosition* position, const KxVolHorizons& horizons, const KxAxis* axis,
                     KxFeedback& feedback, kxw::Wnd* parent);
    ~KxPositionDialog() override;

    /// The result into the position: name, intervals, user limits, hatch style; its station list is reset.
    void ApplyTo(KxPosition& position) const;
    const std::vector<Row>& GetRows() const { return m_rows; }
    const QString& GetName() const { return m_name; }
    /// 1 when the four sides differ (left and right may both be automatic or both none).
    static int SidesDiffer(const std::array<int, KxPosition::kSides>& horizons);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void FillCombos();
    void FillPatterns();
    void FillList();
    /// Shows the row of the list line (the empty last line: a new row after the one before it).
    void ShowInterval(int line);
    /// Stores the fields into the current line's row (a new row on the empty line); 0 when they are refused.
    int StoreInterval();
    void OnAdd();
    void OnDeleteRow();
    void OnDeleteAllRows();
    void OnLeft();
    void OnRight();
    void OnKind();
    void OnValueChanged();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void UpdateKindControls();
    void UpdateExtensionFields();
    int ComboData(int id) const;
    void SelectCombo(int id, int data);
    bool IsChecked(int id) const;
    void Enable(int id, bool on);
    void Show(int id, bool on);
    int CurrentLine() const;
    QString StationText(double station) const;

    QString m_name;
    KxFeedback& m_feedback;
    const KxVolHorizons& m_horizons;
    std::vector<Row> m_rows;
    QString m_pattern;
    double m_factor = 0.2;
    double m_angle = 45.0;
    double m_axisFirst = 0.0;
    double m_axisLast = 0.0;
    bool m_showing = false;
    long m_width = 0;
    long m_height = 0;
    std::unique_ptr<KxListCtrl> m_list;
};
