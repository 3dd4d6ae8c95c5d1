#pragma once
// KxNASAccuracyDialog: "Attributwerte" (dialog 7540), the catalogue of the quality values of NAS points ("H…"
// Herkunft, "G…" Genauigkeitsstufe, "V…" Vermarkungsart): per value whether its points get a symbol and which, and
// whether they get a colour and which. The records "value|symbol flag|symbol|colour flag|colour" are kept per value
// in section "NASATTRIBVALUES" of the user's settings, the size in "KxNASAccuracyDialog".
//
// The list's columns are also kept per value in the list data file "NASAttributesList.LDX" of the user folder, read
// when the dialog opens and written on OK; it overrides the stored records of the values it holds.
//
// The caller's array of values is changed only by LoadParameters with 1 (every value with a stored record becomes
// that record) and by OK (one record per row in list order); the edits of an open dialog stay in its list until
// then, so that a dialog closed otherwise leaves the array as it was.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class KxListCtrl;
class KxPaintClickFilter;
class QPainter;

class KxNASAccuracyDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 7540;
    enum : int
    {
        kList = 7530,
        kSymbolLabel = 7531,
        kColourLabel = 7532,
        kSymbolOff = 7533,
        kSymbolOn = 7534,
        kColourOff = 7535,
        kColourOn = 7536,
        kPreview = 7537,
        kSymbol = 7538,
        kSwatch = 7539,
    };

    /// `values`: the caller's array, which must outlive the dialog.
    explicit KxNASAccuracyDialog(QStringList& values, kxw::Wnd* parent = nullptr);
    ~KxNASAccuracyDialog() override;

    /// Registers one key per value and loads the stored records; with `copyToCaller` 1 each value with a stored
    /// record is replaced by it.
    void LoadParameters(int copyToCaller);
    KxListCtrl* GetList() const { return m_list.get(); }
    /// The list data file: the user folder and "NASAttributesList.LDX".
    const QString& GetListFile() const { return m_listFile; }
    /// The panel's state into the selected row (the radio buttons, the drop-down, a chosen colour).
    void OnPanelChanged();
    /// Sets the colour of the panel as the colour choice would, then OnPanelChanged.
    void SetColour(std::uint32_t colour);

    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void InitBands();
    void InitList();
    void FillList();
    void InitPanel();
    void ListToPanel();
    void RefreshPanel();
    void SaveParameters();
    void OnListClick(kxw::WPARAM, kxw::LPARAM);
    void OnLButtonDown(kxw::WPARAM, kxw::LPARAM point);
    /// The colour swatch on the drawing background and the chosen symbol in its contrast colour.
    void PaintPanel(QPainter& painter);
    /// A list row from an entry: a plain value with empty columns, a record with its flags as "x" or empty.
    static QString RowText(const QString& entry);

    QStringList& m_values;
    QString m_listFile;
    std::unique_ptr<KxListCtrl> m_list;
    long m_width = 0;
    long m_height = 0;
    int m_symbolFlag = 0;
    int m_colourFlag = 0;
    std::uint32_t m_colour = 0;
    QString m_symbolName;
    std::vector<QString> m_records;
    std::unique_ptr<KxPaintClickFilter> m_events;
};
