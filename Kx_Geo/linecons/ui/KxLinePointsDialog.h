#pragma once
// KxLinePointsDialog: "Messungslinie transformieren" (template 23110), the modeless task in which the user defines a
// measurement line (KxRefLineDialog as its child) and enters the detail points measured on it by abscissa and
// ordinate, typed or clicked in the plan, each with a name, a height (KxRefLineElev's modes, chosen in
// KxReflineElevDialog) and an object type. The points collect in a list with a live preview; "&Ergebnis..." writes
// the list report, "&Übernehmen" writes it and stores the points as new project points in one undo group.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "linecons/KxLinePoints.h"
#include "linecons/KxRefLine.h"
#include "linecons/KxRefLineElev.h"
#include "objects/KxObjectType.h"
#include "platform/KxMessageMap.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class KxPtListCtrl;
class KxRefLineDialog;
class KxToolTipCtrl;

class KxLinePointsDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 23110,
        kRefLine = 23110,
        kLineLabel = 23111,
        kList = 23112,
        kName = 23113,
        kNameFromPoint = 23114,
        kAbscissa = 23115,
        kOrdinate = 23116,
        kHeight = 23117,
        kObjType = 23118,
        kObjTypeText = 23119,
        kResult = 23120,
        kNext = 23121,
        kHeightMode = 23123,
        kRelative = 23124,
        kGroup = 23161,
    };
    /// The question when a new line replaces one the listed points refer to.
    static constexpr unsigned kNewLineQuestion = 23113;
    /// The question when named rows are left at closing.
    static constexpr unsigned kUnsavedQuestion = 23114;

    KxLinePointsDialog(kxw::Wnd* view, KxCoorBase* base);
    ~KxLinePointsDialog() override;

    // ---- State, for the owners and tests ----------------------------------------------------------------

    /// The measurement-line dialog while it is open.
    KxRefLineDialog* GetRefLineDialog() const { return m_pRefLine.get(); }
    bool IsLineDefined() const { return m_line.has_value(); }
    const std::optional<KxRefLine>& GetLine() const { return m_line; }
    const KxRefLine::Values& GetLineValues() const { return m_values; }
    /// The list rows as texts.
    std::vector<KxLinePoints::Row> Rows() const;
    bool PointsStored() const { return m_bStored; }
    /// The point list (null before the dialog's window exists).
    KxPtListCtrl* GetList() const { return m_pList.get(); }
    const KxRefLineElev::Settings& GetHeightSettings() const { return m_height; }

    // ---- The task's operations --------------------------------------------------------------------------

    /// Opens the measurement-line dialog (nothing while it is open).
    void OpenRefLine();
    /// ">>": the next entry.
    void NextEntry();
    /// The line height at the abscissa (1e100 without heights).
    double LineHeight(double abscissa) const;
    /// After the "Punkthöhe" dialog: takes the chosen settings and shows the height edit as the mode wants.
    void ApplyHeightChoice(const KxRefLineElev::Settings& chosen);
    /// Whether the line modes of the heights can be chosen.
    bool LineHeightsAvailable() const;
    /// "&Ergebnis...": writes the list report; 1 when written.
    int ListResult();

    // ---- Overrides --------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// "&Übernehmen": report and store.
    void OnOK() override;
    /// "Schließen" and Esc: asks while named rows are left.
    void OnCancel() override;
    unsigned Wanted() override;
    int CatchPoint(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

private:
    kxw::LRESULT OnRefLineEnded(kxw::WPARAM, kxw::LPARAM);
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM);
    void OnListChanged(kxw::WPARAM, kxw::LPARAM);
    void OnFieldChanged();
    void OnChecks();
    void OnHeightMode();
    void OnObjType();
    void OnResult();
    void OnFocusField();
    void PrepareEntry();
    void RowFollowsFields();
    void LoadRow(int row);
    QString RowText();
    QStringList RowColumns(int row) const;
    int CurrentRow() const;
    int ColumnCount() const;
    void EnableEntry(bool on);
    void UpdateButtons();
    void ShowLineLabel();
    void ShowObjType();
    void SetText(unsigned id, const QString& text);
    void UpdateExtent();
    tag_OBJINFO InfoOfRow(int row) const;
    std::vector<tag_OBJINFO> RowInfos() const;
    void SaveSettings();

    std::unique_ptr<KxRefLineDialog> m_pRefLine;
    std::unique_ptr<KxRefLineDialog> m_pRetiredRefLine;
    std::unique_ptr<KxPtListCtrl> m_pList;
    std::unique_ptr<KxToolTipCtrl> m_pTips;
    KxRefLine::Values m_values;
    std::optional<KxRefLine> m_line;
    KxRefLineElev::Settings m_height;
    tag_OBJINFO m_info;
    QString m_name = QStringLiteral("1");
    QString m_objInfo;
    QString m_colWidths;
    int m_bNameFromPoint = 0;
    int m_bRelative = 0;
    long m_nWidth = 0;
    long m_nHeight = 0;
    double m_dFactor = 1.2;
    int m_nAttributes = 0;
    bool m_bNameTaken = false;
    bool m_bStored = false;
    /// The change handlers wait for the end of OnInitDialog and are off while the dialog sets texts itself.
    bool m_bReady = false;
};
