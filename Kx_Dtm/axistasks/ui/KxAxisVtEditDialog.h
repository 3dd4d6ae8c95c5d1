#pragma once
// KxAxisVtEditDialog (template 16740, "Gradiente bearbeiten / neu"): the modal gradient editor of one alignment.
// The user edits a list of TS points (station, height, rounding as radius or tangent length) through the three
// edits below it and ">>"; heights are TS heights or axis heights, roundings parabolas or circles, and every switch
// converts the list through the gradient it builds (KxGradientTable). The list is kept sorted by station. The
// stations or heights are shifted through KxStatShiftDialog. OK builds and checks the gradient on a copy of the
// alignment and puts it in the alignment's place with undo, together with the change of the lane that carries the
// gradient (one undo group); an unchanged gradient ends the dialog as cancelled.
//
// Settings: section "KxAxisVtEditDialog" with WIDTH and HEIGHT (scope 1). Questions go to the dialog's feedback.

#include "framework/ui/KxDialog.h"
#include "platform/KxMessageMap.h"

#include <QString>

#include <memory>
#include <vector>

class KxAxesFacade;
class KxAxis;
class KxListCtrl;
class KxSurface;
struct KxGradientRow;

class KxAxisVtEditDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 16740;
    static constexpr int kReference = 16741;
    static constexpr int kTsHeights = 16742;
    static constexpr int kAxisHeights = 16743;
    static constexpr int kHeight = 16744;
    static constexpr int kRounding = 16745;
    static constexpr int kNext = 16746;
    static constexpr int kArc = 16747;
    static constexpr int kDefinition = 16749;
    static constexpr int kShiftStations = 16750;
    static constexpr int kShiftHeights = 16751;
    static constexpr int kLane = 16752;
    static constexpr int kRoundingLabel = 16787;
    static constexpr int kStation = 16801;
    static constexpr int kList = 16703;
    static constexpr int kLoad = 16837;

    /// The editor on the alignment (borrowed; it is replaced, not changed) of the collection.
    KxAxisVtEditDialog(KxAxesFacade& axes, KxAxis& axis, kxw::Wnd* parent = nullptr);
    ~KxAxisVtEditDialog() override;

    /// The editor run modally on the alignment; true when it ended with OK (the gradient editor of the collection).
    static bool EditGradient(KxAxesFacade& axes, KxAxis& axis);

    KxListCtrl* GetList() const { return m_pList.get(); }
    int GetHeightKind() const { return m_heightKind; }
    int GetDefinition() const { return m_definition; }
    int GetArc() const { return m_arc; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    void OnEditChanged();
    void OnNextEntry();
    void OnShiftStations() { ShiftColumn(0); }
    void OnShiftHeights() { ShiftColumn(1); }
    void OnLoad();
    void OnTsHeights();
    void OnAxisHeights();
    void OnRoundingDefChanged();
    void OnRoundingKindChanged();
    void OnListSelect(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);

    void AddBands();
    void FillLanes();
    void FillList(const KxAxis& axis);
    void ShowRow(int row);
    QString GetEditRow() const;
    QString GetRowText(int row) const;
    bool IsRowComplete(int row) const;
    int GetCompleteRowCount() const;
    void UpdateShiftButtons();
    /// The complete rows, sorted by station; a list of complete rows out of that order is rewritten in it.
    std::vector<KxGradientRow> SortedRows();
    /// Writes the rows into the list (complete rows only), with the handlers held off.
    void WriteRows(const std::vector<KxGradientRow>& rows);
    void SetHeaders();
    void ShiftColumn(int column);
    void SaveSize();
    /// Writes a control's text with the handlers held off.
    void WriteQuietly(int id, const QString& text);
    /// The lane change of OnOK on a copy of the surface; null when the lane stays.
    std::unique_ptr<KxSurface> ChangedSurface() const;

    KxAxesFacade& m_axes;
    KxAxis& m_axis;
    std::unique_ptr<KxListCtrl> m_pList;
    /// The last gradient file loaded in this dialog.
    QString m_gradientFile;
    int m_heightKind = 0;
    int m_arc = 0;
    int m_definition = -1;
    int m_width = 0;
    int m_height = 0;
};
