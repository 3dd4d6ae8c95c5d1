#include "tasks/ui/KxGradientDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxDtmFacade.h"
#include "geometry/KxRect.h"
#include "model/KxDtmBase.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxObjectTypePreview.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"

#include <QPolygon>

namespace kxgradientdialog
{
/// The visibility test at the start position (m).
constexpr double kVisibilityTolerance = 1e-6;
/// IsHiddenAt: visible, and on a line hidden for the display only.
constexpr int kVisible = 0;
constexpr int kHiddenLine = 2;
/// A click this many click tolerances from a project point takes the point.
constexpr double kPointReach = 3.0;
/// The previews of the object type: its description and its line sample.
constexpr int kDescription = 2;
constexpr int kLineStyle = 7;
/// The half length of the start marker's strokes (pixels).
constexpr int kMarker = 2;
/// The kind of the project's active item that is a point.
constexpr unsigned kActivePoint = 0;
} // namespace kxgradientdialog

KXW_REGISTER_RESOURCES(KxGradientDialog)
{
    using namespace kxw::tpl;
    using D = KxGradientDialog;
    kxw::Dlg d(D::kTemplateId, u"Fließlinie interpolieren");
    d.font(u"Microsoft Sans Serif", 8).size(250, 150);
    d.group(-1, u"Startpunkt").at(7, 4, 236, 62);
    d.label(-1, u"&Rechtswert").at(14, 18, 60, 8).edit(D::kEast, QString(), TabStop).at(80, 16, 100, 12);
    d.label(-1, u"&Hochwert").at(14, 34, 60, 8).edit(D::kNorth, QString(), TabStop).at(80, 32, 100, 12);
    d.label(-1, u"&Punktname").at(14, 50, 60, 8).edit(D::kPointName, QString(), TabStop).at(80, 48, 100, 12);
    d.end();
    d.group(-1, u"Fließlinie").at(7, 70, 236, 52);
    d.label(-1, u"&Liniename").at(14, 84, 60, 8).edit(D::kLineName, QString(), TabStop).at(80, 82, 100, 12);
    d.button(D::kObjectType, u"&Objektart...", TabStop).at(14, 100, 60, 14);
    d.label(D::kTypeLabel, QString()).at(80, 98, 100, 8);
    d.label(D::kLineSample, QString()).at(80, 108, 150, 8);
    d.end();
    d.defButton(D::kCompute, u"&Berechnen", Group).at(7, 130, 54, 14);
    d.button(D::kResult, u"&Ergebnis...", TabStop).at(66, 130, 54, 14);
    d.button(D::kAdd, u"&Hinzufügen", TabStop).at(125, 130, 54, 14);
    d.button(IDCANCEL, u"Abbrechen", TabStop).at(189, 130, 54, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxGradientDialog, KxTaskDialog)
    .onCommand(KxGradientDialog::kResult, &KxGradientDialog::OnResult)
    .onCommand(KxGradientDialog::kAdd, &KxGradientDialog::OnAdd)
    .onCommand(KxGradientDialog::kObjectType, &KxGradientDialog::OnObjectType)
    .onControlRange(kxm::EN_CHANGE, KxGradientDialog::kEast, KxGradientDialog::kNorth,
                    &KxGradientDialog::OnCoordinatesChanged);

KxGradientDialog::KxGradientDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm)
    : KxTaskDialog(kTemplateId, parent), m_dtm(dtm), m_task(*dtm.GetDtmBase(), m_feedback)
{
    m_pBase = base;
    m_nWanted = kWantPoint;
    m_reports = KxCoreServices::Get().GetReports(1);
    Create(kTemplateId, parent);
}

KxGradientDialog::~KxGradientDialog()
{
    if (m_reports) m_reports->CloseAllTmpLists(0);
}

bool KxGradientDialog::OnInitDialog()
{
    m_filling = true;
    KxProject* project = GetProject();
    if (project) m_lineName = KxDtmFlowLineTask::ProposeLineName(*project);
    LoadINI(QStringLiteral("NAME"), &m_pointName);
    LoadINI(QStringLiteral("CODE"), &m_code);
    LoadINI(1, QStringLiteral("DtmGradientDialog"));
    if (!m_code.isEmpty())
        if (KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes()) types->ObjInfoFromString(m_code, &m_info, 0, 0);
    KxRect box;
    if (project && project->GetPointArray() && project->GetPointArray()->GetMinMaxBox(&box, 0)) {
        m_x = 0.5 * (box.left + box.right);
        m_y = 0.5 * (box.bottom + box.top);
    }
    m_eastText = QString::asprintf("%.2f", m_x);
    m_northText = QString::asprintf("%.2f", m_y);
    KxTaskDialog::OnInitDialog();
    for (const int id : {kPointName, kLineName})
        if (auto* edit = GetDlgItemAs<kxw::Edit>(id)) edit->SetLimitText(KxPointArray::GetNameMaxLen());
    m_preview = std::make_unique<KxObjectTypePreview>(*this);
    ShowObjectType();
    EnableResult(false);
    m_filling = false;
    unsigned kind = 0;
    const std::int64_t active = project ? project->GetActiveItem(&kind) : -1;
    if (active >= 0 && kind == kxgradientdialog::kActivePoint)
        CatchPoint(active);
    else
        ResetStart();
    return true;
}

void KxGradientDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kEast, m_eastText);
    kxw::DDX_Text(dx, kNorth, m_northText);
    kxw::DDX_Text(dx, kPointName, m_pointName);
    kxw::DDX_Text(dx, kLineName, m_lineName);
}

bool KxGradientDialog::CanCompute() const
{
    KxDtmBase* model = m_dtm.GetDtmBase();
    if (!model) return false;
    const int hidden = model->IsHiddenAt(m_x, m_y, kxgradientdialog::kVisibilityTolerance);
    return hidden == kxgradientdialog::kVisible || hidden == kxgradientdialog::kHiddenLine;
}

void KxGradientDialog::EnableResult(bool computed)
{
    for (const int id : {kResult, kAdd})
        if (kxw::Wnd* button = GetDlgItem(id)) button->EnableWindow(computed);
    if (kxw::Wnd* compute = GetDlgItem(kCompute)) compute->EnableWindow(!computed && CanCompute());
    if (kxw::Wnd* name = GetDlgItem(kPointName)) name->EnableWindow(!computed);
    if (kxw::Wnd* type = GetDlgItem(kObjectType)) type->EnableWindow(true);
}

void KxGradientDialog::ResetStart()
{
    bool east = false, north = false;
    const double x = GetDlgItemText(kEast).trimmed().toDouble(&east);
    const double y = GetDlgItemText(kNorth).trimmed().toDouble(&north);
    if (east && north) {
        m_x = x;
        m_y = y;
    }
    EnableResult(false);
    if (kxw::Wnd* compute = GetDlgItem(kCompute)) compute->EnableWindow(east && north && CanCompute());
    InitDraw(0);
}

void KxGradientDialog::OnCoordinatesChanged(unsigned)
{
    if (!m_filling) ResetStart();
}

void KxGradientDialog::SetStart(const QString& east, const QString& north)
{
    m_filling = true;
    SetDlgItemText(kEast, east);
    SetDlgItemText(kNorth, north);
    m_filling = false;
    m_showStart = 1;
    ResetStart();
}

int KxGradientDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != 1) return 0;
    KxProject* project = GetProject();
    KxPointArray* points = project ? project->GetPointArray() : nullptr;
    const std::int64_t near =
        points ? points->GetNearestPoint(x, y, kxgradientdialog::kPointReach * tolerance, false) : -1;
    if (near >= 0) {
        GotoPoint(near);
        return CatchPoint(near);
    }
    SetStart(QString::asprintf("%.3f", x), QString::asprintf("%.3f", y));
    return 1;
}

int KxGradientDialog::CatchPoint(std::int64_t index)
{
    KxProject* project = GetProject();
    if (!project || index < 0 || index >= project->GetPointCount()) return 0;
    const KxPoint3D p = project->GetPoint3D(index);
    const std::uint32_t validity = project->GetPointValidity(index);
    if (!(validity & 3u)) return 0;
    // A provisional position prints in brackets, which the fields do not read back: the position is kept as it is.
    m_x = p.x;
    m_y = p.y;
    SetStart(KxPointArray::FormatX(p.x, validity, 0, u'.', 0), KxPointArray::FormatY(p.y, validity, 0, u'.', 0));
    return 1;
}

void KxGradientDialog::OnOK()
{
    if (!UpdateData(true)) return;
    QString next;
    if (!m_task.Compute(m_x, m_y, m_pointName, m_info, &next)) return;
    m_pointName = next;
    m_code = KxObjectTypes::ObjInfoToString(m_info);
    m_filling = true;
    UpdateData(false);
    m_filling = false;
    EnableResult(true);
    m_showStart = m_task.Points().size() < 2 ? 1 : 0;
    WriteList();
    InitDraw(0);
}

void KxGradientDialog::WriteList()
{
    if (m_reports) m_task.WriteList(*m_reports, GetDlgItemText(kLineName));
}

void KxGradientDialog::OnResult()
{
    WriteList();
    if (m_reports) m_reports->ShowListReport();
}

void KxGradientDialog::OnAdd()
{
    KxProject* project = GetProject();
    if (!project || !UpdateData(true) || m_task.Points().size() < 2) return;
    const KxDtmFlowLineTask::Stored stored = m_task.Store(*project, m_lineName);
    using S = KxDtmFlowLineTask::Stored;
    if (stored == S::kTooFewPoints || stored == S::kNoLineName || stored == S::kNoUndoGroup) return;
    project->RefreshView(0);
    if (m_reports) m_reports->CloseAllTmpLists(1);
    EndTask();
    SaveINI(1);
    KxTaskDialog::OnOK();
}

void KxGradientDialog::OnObjectType()
{
    KxProject* project = GetProject();
    if (!project) return;
    tag_OBJINFO info = m_info;
    if (!project->QueryLineType(GetDlgItemText(kLineName).trimmed(), info, m_feedback)) return;
    m_info = info;
    m_code = KxObjectTypes::ObjInfoToString(m_info);
    ShowObjectType();
}

void KxGradientDialog::ShowObjectType()
{
    if (!m_preview) return;
    m_preview->SetPreview(kTypeLabel, m_info, kxgradientdialog::kDescription);
    m_preview->SetPreview(kLineSample, m_info, kxgradientdialog::kLineStyle);
}

void KxGradientDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                            double)
{
    if (!dc) return;
    const QPen previous = dc->GetPen();
    dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1));
    if (m_showStart) {
        using kxgradientdialog::kMarker;
        const QPoint c = GetDrawPoint(m_x, m_y, pixelX, orgX, pixelY, orgY);
        dc->MoveTo(c.x() - kMarker, c.y());
        dc->LineTo(c.x() + kMarker + 1, c.y());
        dc->MoveTo(c.x(), c.y() - kMarker);
        dc->LineTo(c.x(), c.y() + kMarker + 1);
    } else {
        QPolygon line;
        for (const KxDtmFlowPoint& p : m_task.Points())
            line << GetDrawPoint(p.x, p.y, pixelX, orgX, pixelY, orgY);
        if (line.size() > 1) {
            dc->MoveTo(line.front());
            for (qsizetype k = 1; k < line.size(); ++k)
                dc->LineTo(line[k]);
        }
    }
    dc->SelectPen(previous);
}
