// KxDtmSpecialLineDialog: the template, the opening and the OK that the border, hole and breakline tasks share.

#include "linetasks/ui/KxDtmSpecialLineDialog.h"

#include "api/KxProject.h"
#include "dtm/KxDtmCore.h"
#include "list/ui/KxListCtrl.h"
#include "model/KxDtmBase.h"
#include "platform/KxCtrl.h"
#include "platform/KxCtrlMessages.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace kxdtmspecialline
{
constexpr unsigned kListTitle = 16240;
constexpr unsigned kColumnTitle = 16241;
constexpr unsigned kLineNames = 16246;
} // namespace kxdtmspecialline

KXW_REGISTER_RESOURCES(KxDtmSpecialLineDialog)
{
    using namespace kxw::tpl;
    using D = KxDtmSpecialLineDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kxdtmspecialline::kListTitle), QStringLiteral("Punktfolge"));
    r.AddString(module, int(kxdtmspecialline::kColumnTitle), QStringLiteral("Punktname"));
    r.AddString(module, int(kxdtmspecialline::kLineNames), QString::fromUtf8("Außengrenze|Aussparung|Bruchkante|Fläche"));
    kxw::Dlg d(D::kTemplateId, u"Linie bearbeiten / neu");
    d.font(u"Microsoft Sans Serif", 8).size(190, 200);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(D::kToolBarPlace, u"Bar").at(4, 4, 16, 120);
    d.group(D::kListPlace, u"Punktfolge").at(22, 0, 164, 128);
    d.end();
    d.placeholder(KxPolyDialog::kListId, kxw::Kind::ListView).at(26, 10, 156, 114);
    d.check(D::kInsertCheck,
            u"&Linie automatisch umleiten, wenn ein DGM-Punkt die Linie tangiert mit Abstand kleiner (m)", TabStop)
        .at(4, 132, 140, 26);
    d.edit(D::kToleranceEdit, QString(), TabStop).at(148, 138, 38, 12);
    d.label(D::kStatus, QString()).at(4, 166, 120, 10);
    d.progress(D::kProgress).at(4, 180, 120, 12);
    d.defButton(IDOK, u"OK", Group).at(132, 180, 54, 14);
    r.AddDialog(module, d);
}

KxDtmSpecialLineDialog::KxDtmSpecialLineDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm, const Kind& kind,
                                               int newLine)
    : KxDtmLineDialog(kTemplateId, parent, base, dtm, kPlainLine), m_Kind(kind), m_bNewLine(newLine)
{
    SetHelpID(kind.helpId);
    m_bRubberBandEnabled = 1;
}

bool KxDtmSpecialLineDialog::OnInitDialog()
{
    const QString section = QString::fromLatin1(m_Kind.section);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("VISIBLE"), &m_bVisible);
    LoadINI(1, section);
    AddBands();
    m_strLineName = Text(kxdtmspecialline::kLineNames).section(u'|', m_Kind.namePart, m_Kind.namePart);
    KxDtmLineDialog::OnInitDialog();
    m_bEnsureVisibleOn = m_bVisible;
    const std::vector<std::int64_t> edited = m_pModel ? TakeOutLine() : std::vector<std::int64_t>();
    if (m_bModelChanged) NotifyChanged(0, nullptr);
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(m_nWidth, m_nHeight);
    SetWindowText(Text(m_Kind.captionId));
    CreatePointList();
    InitToolBarCtrl(kToolBarPlace);
    CheckDlgButton(kInsertCheck, m_bInsert);
    SetDlgItemText(kToleranceEdit, m_strTolerance);
    LineToPointList(edited);
    ListToLine(0);
    if (!edited.empty() || m_Kind.namePart == 0) InitDraw(0);
    if (auto* progress = GetDlgItem(kProgress)) progress->ShowWindow(kxm::SW_HIDE);
    return true;
}

void KxDtmSpecialLineDialog::AddBands()
{
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kToolBarPlace, 0);
    AddResizingCtrl(list, kListPlace, 2);
    AddResizingCtrl(list, kListId, 2);
    const int insert = AddResizingBand(0);
    AddResizingCtrl(insert, kInsertCheck, 2);
    AddResizingCtrl(insert, kToleranceEdit, 0);
    const int status = AddResizingBand(0);
    AddResizingCtrl(status, kStatus, 2);
    const int progress = AddResizingBand(0);
    AddResizingCtrl(progress, kProgress, m_Kind.namePart == 2 ? 2 : 0);
    AddResizingCtrl(progress, IDOK, 0);
}

void KxDtmSpecialLineDialog::CreatePointList()
{
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kListId, this, nullptr)) return;
    m_pPointList = std::move(list);
    m_pPointList->SetDisplayStyle(1);
    m_pPointList->SetTitle(Text(kxdtmspecialline::kColumnTitle), 1.0);
    m_pPointList->ShowTooltips(nullptr, 1);
    m_pPointList->SetListMode(2, 1);
    m_pPointList->SetImageList(&m_ListImages, 0, 0xFFFFFF);
}

void KxDtmSpecialLineDialog::OnOK()
{
    KxDtmLineDialog::OnOK();
    if (IsProcessRunning() || !ListToLine(1) || !GetLine()) return;
    if (!BuildLine()) return;
    m_bVisible = GetEnsureVisibleOn();
    SaveWindowSettings();
    DeleteLine();
    EndTask();
    KxPolyDialog::OnOK();
}

const std::int64_t* KxDtmSpecialLineDialog::ConvertLine()
{
    std::vector<std::int64_t> line = CollectedLine();
    return GetDtmLine(line, 1, m_Kind.heightTolerance);
}

std::int64_t KxDtmSpecialLineDialog::ActiveModelLine() const
{
    KxProject* project = Project();
    unsigned kind = 0;
    const std::int64_t active = project ? project->GetActiveItem(&kind) : -1;
    return active >= 0 && kind == 2 ? active : -1;
}

std::vector<std::int64_t> KxDtmSpecialLineDialog::RingPoints(std::int64_t start)
{
    std::vector<std::int64_t> points;
    KxIntArray ring;
    if (!m_pModel || !m_pModel->GetBorder(&ring, start, 0, 1, 0)) return points;
    for (std::int64_t k = 0; k < ring.GetSize(); ++k) points.push_back(m_pModel->GetRealIndex(ring[k] - 1));
    return points;
}
