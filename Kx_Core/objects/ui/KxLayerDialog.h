#pragma once
// KxLayerDialog: "Layer-Verwaltung", the management of the layers of a table (normally a copy that the caller
// installs on OK). The list shows every visible data set - name, colour, weight, line type, print, locked,
// priority, its use as a drawing layer and whether it lies in a file - with a check box for its visibility. With
// one row selected its properties can be changed where its scope is writable, its stored definition chosen among
// the scopes that hold its name ("&Temporär" to "&Global"), and the layer deleted while no drawing uses it. New
// layers are asked through KxLayers::CreateNewLayer; "&Zurücksetzen" gives the temporary layers their stored
// definitions again. OK makes the visibility persistent, rebuilds the drawing layers, asks 6864 (when asked to
// confirm) and saves the layer files when their data sets changed; without a change it ends as cancelled. The
// window size and the list's column factor are kept in "LayerSettings".
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxWideComboBox.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class KxDataSet;
class KxLayer;
class KxLayers;
class KxLineType;
class KxLineTypes;
class KxListCtrl;
class KxPaintClickFilter;
class QPainter;

class KxLayerDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 6860;
    static constexpr int kList = 6861;
    /// The storage buttons "&Temporär", "&Lokal", "&Regional", "&Global": scope 4 minus the index.
    static constexpr int kFirstStorage = 6863;
    static constexpr int kNameEdit = 6869;
    static constexpr int kColorField = 6871;
    static constexpr int kLineTypeList = 6872;
    static constexpr int kLineTypePreview = 6873;
    static constexpr int kWeightList = 6894;
    static constexpr int kDelete = 6877;
    static constexpr int kVisible = 6875;
    static constexpr int kPrint = 6896;
    static constexpr int kLocked = 6895;
    static constexpr int kPriorityEdit = 6898;
    static constexpr int kPrioritySpin = 6899;
    static constexpr int kNewLayer = 6878;
    static constexpr int kReset = 6879;

    /// `current` (may be null): the layer whose row is selected first. `counts`: one use count per drawing layer of
    /// the application's table (may be empty); `confirm`: ask 6864 before changes are taken over.
    KxLayerDialog(KxLayers* edited, KxLayer* current, int confirm, std::vector<std::int64_t> counts, kxw::Wnd* parent);
    ~KxLayerDialog() override;

    /// The name of the layer of the current row, set on OK.
    const QString& GetResultName() const { return m_strResult; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The data set whose row is the only selected one; null otherwise.
    KxDataSet* GetCurrentSet() const { return m_pCurrent; }

    bool OnInitDialog() override;
    void OnOK() override;
    /// The row texts of a layer: name, colour, weight, line type, print, locked, priority, drawing-layer use, file.
    QString RowText(const KxLayer& layer);

    KXW_DECLARE_MAP();

private:
    void AddBands();
    void CreateList();
    void InitStorageButtons();
    void InitCombos();
    /// Rebuilds the rows from the visible data sets; none is current afterwards.
    void FillList();
    /// Selects the row of the data set (row 0 when it has none) and refreshes the properties.
    void SelectSet(const KxDataSet* set);
    void SelectRow(int row);
    int RowOfSet(const KxDataSet* set) const;
    KxLayer* CurrentLayer() const;
    bool Writable() const;
    /// The properties of the current data set, or of none, into the controls.
    void RefreshProperties();
    /// The current layer's row built again; the table is marked modified when a cell changed.
    void RefreshRow();
    bool InUse(const KxLayer& layer);

    void OnListClick(kxw::WPARAM click, kxw::LPARAM);
    void OnListCheck(kxw::WPARAM check, kxw::LPARAM);
    void OnStorage(unsigned id);
    void OnVisible();
    void OnPrint();
    void OnLocked();
    void OnPriority();
    void OnWeight();
    void OnLineType();
    void OnColor();
    void OnDelete();
    void OnNewLayer();
    void OnReset();
    void OnLButtonDown(kxw::WPARAM, kxw::LPARAM point);
    void PaintSamples(QPainter& painter);

    KxLayers* m_pTable;
    KxLayer* m_pFirst;
    int m_bConfirm;
    std::vector<std::int64_t> m_counts;
    QStringList m_drawingNames;
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxPaintClickFilter> m_pEvents;
    KxWideComboBox m_boxLineTypes;
    KxLineTypes* m_pLineTypes = nullptr;
    KxDataSet* m_pCurrent = nullptr;
    int m_bCreated = 0;
    int m_bFilling = 0;
    std::uint32_t m_crBack = 0xFFFFFF;
    QString m_strResult;
    long m_nWidth = 0;
    long m_nHeight = 0;
    double m_dFactor = 1.0;
};
