#pragma once
// KxAxisViewDialog (template 16965), "Ansicht der Achsen": the way each alignment of the project is shown in the plan
// view (KxAxisView) - visible (the row's tick), colour, name label, main points, stationing with its interval -,
// edited in the list's cells or through the controls under it for the row shown there ("Darstellung von ..."), the
// colour by a click on the swatch. The controls are disabled while more rows than one are selected (the cells can
// still be edited). A click on an alignment in the view selects its row. The alignments change on OK only;
// Cancel leaves them as they were. Settings: section "AxisViewDialog" (WIDTH, HEIGHT, FACTOR, COLWIDTHS).
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessageMap.h"

#include <QString>
#include <cstdint>
#include <memory>

class KxAxesFacade;
class KxListCtrl;
class QObject;
class QPainter;

class KxAxisViewDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16965;
    enum : int
    {
        kList = 16703,
        kName = 16702,
        kInterval = 16711,
        kMainPoints = 16714,
        kStationing = 16717,
        kColourLabel = 16748,
        kGroup = 16783,
        kVisible = 16966,
        kSwatch = 16968,
    };

    /// The task on the project's alignments over the view `parent`; projectColour is the project's alignment
    /// colour (0x00BBGGRR), shown for the alignments that follow it. Creates the window.
    KxAxisViewDialog(KxCoorBase* project, KxAxesFacade& axes, kxw::Wnd* parent, std::uint32_t projectColour);
    ~KxAxisViewDialog() override;

    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The alignment index of the row shown in the controls; -1 for none.
    int CurrentKey() const { return m_currentKey; }
    /// The colour shown in the swatch (0x00BBGGRR).
    std::uint32_t Colour() const { return m_colour; }
    /// Selects the row of the alignment of the index (with Ctrl held its tick toggles); 1 when selected.
    virtual int SelectRow(std::int64_t index);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;

    void OnVisibleClicked();
    void OnNameClicked();
    void OnMainPointsClicked();
    void OnStationingClicked();
    void OnIntervalChanged();
    void OnSwatchClick(kxw::WPARAM wParam, kxw::LPARAM point);

    KXW_DECLARE_MAP();

private:
    void BuildBands();
    void CreateList();
    void FillList();
    void OnRowChanged();
    void OnListSelect(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);
    int CurrentRow() const;
    int SelectedCount() const;
    void WriteCell(int column, const QString& text);
    void WriteControls();
    void SaveSettings();
    QRect SwatchRect() const;
    void PaintSwatch(QPainter& painter) const;

    KxAxesFacade& m_axes;
    std::uint32_t m_projectColour = 0;
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<QObject> m_pEvents;
    kxw::ImageStrip m_pictures;
    int m_width = 0;
    int m_height = 0;
    double m_factor = 1.0;
    QString m_columnWidths;
    int m_currentKey = -1;
    int m_bVisible = 1;
    int m_bName = 0;
    int m_bMainPoints = 0;
    int m_bStationing = 0;
    std::uint32_t m_background = 0x00FFFFFF;
    std::uint32_t m_colour = 0;
    QString m_interval = QStringLiteral("100.0");
    bool m_bStarted = false;
    bool m_bWriting = false;
};
