#include "display/ui/KxGridDialog.h"

#include "api/KxProject.h"
#include "display/ui/KxDxfGridDialog.h"
#include "display/ui/KxNewGridDialog.h"
#include "facade/KxDtmFacade.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxQueryBox.h"
#include "geometry/KxRect.h"
#include "model/KxDtmBase.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"

#include <algorithm>

namespace kxgriddialog
{
const char16_t* const kValueLabels[7] = {u"&Rechtswert Ursprung", u"&Hochwert Ursprung", u"&Breite (m)",
                                         u"&Höhe (m)",            u"Gitterlänge &X (m)", u"Gitterlänge &Y (m)",
                                         u"&Drehung (gon)"};
const char* const kValueKeys[7] = {"X0", "Y0", "WIDTH", "HEIGHT", "DX", "DY", "ROT"};
/// The curved surface: sub-triangles per side, smoothing and curvature factor.
constexpr double kCurvedForm[3] = {8.0, 1.0, 1.0};
} // namespace kxgriddialog

void KxGridDialog::AddGridControls(kxw::Dlg& d, unsigned templateId, const char16_t* extraLabel)
{
    using namespace kxw::tpl;
    const int id = static_cast<int>(templateId);
    for (int k = 0; k < 7; ++k) {
        const int y = 7 + 14 * k;
        d.label(-1, kxgriddialog::kValueLabels[k]).at(7, y + 2, 90, 8);
        d.edit(id + kFirstValue + k, QString(), TabStop).at(100, y, 80, 12);
    }
    d.check(id + kInside, u"Nur im &sichtbaren DGM-Bereich", TabStop).at(190, 7, 130, 10);
    d.check(id + kCurved, u"&Gekrümmte Oberfläche", TabStop).at(190, 21, 130, 10);
    d.check(id + kBreaklines, u"&Bruchkanten beachten", TabStop).at(190, 35, 130, 10);
    d.label(-1, extraLabel).at(190, 53, 80, 8);
    d.edit(id + kExtra, QString(), TabStop).at(270, 51, 50, 12);
    d.button(id + kSmoothing, u"DGM &glätten...", TabStop).at(190, 69, 80, 14);
}

KxGridDialog::KxGridDialog(unsigned templateId, const QString& section, const QString& extraKey, double extraDefault,
                           kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm)
    : KxTaskDialog(templateId, parent), m_dtm(dtm), m_templateId(templateId), m_section(section),
      m_extraKey(extraKey), m_extra(extraDefault)
{
    m_pBase = base;
    m_grid.values[4] = m_grid.values[5] = 10.0;
}

KxDtmGridSurface KxGridDialog::Surface() const
{
    KxDtmGridSurface surface;
    if (m_curved && m_form)
        std::copy(m_form->begin(), m_form->end(), surface.form);
    else if (m_curved)
        for (int k = 0; k < 3; ++k)
            surface.form[k] = kxgriddialog::kCurvedForm[k];
    // The dialog's own box decides on the breaklines.
    surface.form[6] = m_breaklines ? 1.0 : 0.0;
    return surface;
}

void KxGridDialog::OnSmoothing()
{
    KxProject* project = m_dtm.GetProject();
    kxw::Wnd* button = GetDlgItem(Id(kSmoothing));
    if (!project || !button) return;
    const QPoint at(button->GetWindowRect().left() + 2, GetWindowRect().top() + 15);
    std::array<double, 8> form{};
    KxDialogFeedback feedback(this);
    if (!project->GetDtmFormParams(form.data(), &at, feedback)) return;
    m_form = form;
    m_curved = 1;
    if (kxw::Wnd* curved = GetDlgItem(Id(kCurved))) curved->EnableWindow(true);
    SetCheckOf(Id(kCurved), 1);
}

bool KxGridDialog::OnInitDialog()
{
    for (int k = 4; k < 7; ++k)
        LoadINI(QString::fromLatin1(kxgriddialog::kValueKeys[k]), &m_grid.values[k]);
    LoadINI(QStringLiteral("INSIDE"), &m_inside);
    LoadINI(QStringLiteral("CURVED"), &m_curved);
    LoadINI(QStringLiteral("RIDGES"), &m_breaklines);
    LoadINI(m_extraKey, &m_extra);
    LoadINI(1, m_section);
    // The origin and extents: the model's extent.
    KxRect extent;
    if (KxDtmBase* model = m_dtm.GetDtmBase(); model && model->GetExtent(0, &extent)) {
        m_grid.values[0] = extent.left;
        m_grid.values[1] = extent.bottom;
        m_grid.values[2] = extent.Width();
        m_grid.values[3] = extent.Height();
    }
    KxTaskDialog::OnInitDialog();
    return true;
}

void KxGridDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    for (int k = 0; k < 7; ++k)
        kxw::DDX_Text(dx, Id(kFirstValue + k), m_grid.values[k]);
    kxw::DDX_Check(dx, Id(kInside), m_inside);
    kxw::DDX_Check(dx, Id(kCurved), m_curved);
    kxw::DDX_Check(dx, Id(kBreaklines), m_breaklines);
    kxw::DDX_Text(dx, Id(kExtra), m_extra);
}

void KxGridDialog::OnOK()
{
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    if (!UpdateData(true)) return;
    if (const unsigned refusal = m_grid.Refusal()) {
        QueryBox(QStringLiteral("Dtm"), m_templateId, 1085, 0, KxDtmGridDefinition::RefusalText(refusal));
        return;
    }
    if (!CheckMore()) return;
    // The grid runs as the dialog's process: its progress, and OK, Escape or Pause ask whether to stop.
    KxDialogFeedback feedback(this);
    StartProcess(QString(), 0);
    const int made = MakeGrid(feedback);
    EndProcess(0);
    if (!made) return;
    SaveINI(1);
    KxTaskDialog::OnOK();
}

KXW_MAP(KxGridDialog, KxTaskDialog)
    .onCommand(KxNewGridDialog::kTemplateId + KxGridDialog::kSmoothing, &KxGridDialog::OnSmoothing)
    .onCommand(KxDxfGridDialog::kTemplateId + KxGridDialog::kSmoothing, &KxGridDialog::OnSmoothing);
