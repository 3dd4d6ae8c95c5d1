#pragma once
// KxGridDialog: the base of the grid tasks of the terrain model - the grid's origin (east, north), its extents and
// steps along its two axes and its rotation in gon (proposed: the model's extent with the steps last used), "Nur
// im &sichtbaren DGM-Bereich", "&Gekrümmte Oberfläche" (off: the plane triangles) and "&Bruchkanten beachten".
// OK refuses a grid without a whole cell (16413 to 16415) and keeps the dialog open; otherwise the derived task
// makes the grid and, when that succeeds, the settings are stored and the task ends. "DGM &glätten..." asks the
// project for the form parameters of the curved surface (the smoothing sheet, opened 2 pixels right of the button
// and 15 below the dialog's top); confirmed, they shape the curved surface, which is switched on. Ids from the
// template id: +1 .. +7 the seven grid values, +8 to +10 the three boxes, +11 the derived task's value, +12 the
// smoothing button.

#include "api/ui/KxTaskDialog.h"
#include "display/KxDtmGrid.h"

#include <QString>
#include <array>
#include <optional>

class KxCoorBase;
class KxDtmFacade;
class KxFeedback;
namespace kxw
{
class Dlg;
}

class KxGridDialog : public KxTaskDialog
{
public:
    static constexpr int kFirstValue = 1;
    static constexpr int kInside = 8;
    static constexpr int kCurved = 9;
    static constexpr int kBreaklines = 10;
    static constexpr int kExtra = 11;
    static constexpr int kSmoothing = 12;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    /// The grid, the surface and the derived task's value of the controls (after OK).
    const KxDtmGridDefinition& Grid() const { return m_grid; }
    KxDtmGridSurface Surface() const;
    bool InsideOnly() const { return m_inside != 0; }
    double Extra() const { return m_extra; }
    /// The control of the offset from the template id.
    int Id(int offset) const { return static_cast<int>(m_templateId) + offset; }
    /// The controls of a grid task in its template, with the label of the derived task's value; the derived task's
    /// own controls go below y = 105.
    static void AddGridControls(kxw::Dlg& d, unsigned templateId, const char16_t* extraLabel);

protected:
    /// extra: the derived task's value (height shift or vertical exaggeration) with its settings key and default.
    KxGridDialog(unsigned templateId, const QString& section, const QString& extraKey, double extraDefault,
                 kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm);

    /// Makes the grid; 1 when done (the task then ends).
    virtual int MakeGrid(KxFeedback& feedback) = 0;
    /// More checks of the derived task before the grid is made; false keeps the dialog open.
    virtual bool CheckMore() { return true; }
    /// "DGM &glätten...": the form parameters from the project's smoothing sheet.
    void OnSmoothing();

    KxDtmFacade& m_dtm;

    KXW_DECLARE_MAP();

private:
    unsigned m_templateId;
    QString m_section;
    QString m_extraKey;
    KxDtmGridDefinition m_grid;
    int m_inside = 1;
    int m_curved = 0;
    int m_breaklines = 1;
    double m_extra;
    /// The form parameters of the smoothing sheet, once confirmed there.
    std::optional<std::array<double, 8>> m_form;
};
