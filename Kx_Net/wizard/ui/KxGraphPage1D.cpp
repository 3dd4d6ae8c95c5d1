#include "wizard/ui/KxGraphPage1D.h"

#include "adjust/KxNetSheetTarget.h"
#include "list/ui/KxListCtrl.h"
#include "network/KxNetwork1.h"
#include "platform/KxBeep.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "platform/KxWaitCursor.h"
#include "utilities/KxNumbers.h"
#include "wizard/ui/KxStepDialog.h"

#include <cmath>

namespace kxgraphpage1d
{
constexpr int kSlot = 34; // a mark and the 33 characters of a section line's designation
constexpr int kHeader = 33;
} // namespace kxgraphpage1d

KXW_REGISTER_RESOURCES(KxGraphPage1D)
{
    using Page = KxGraphPage1D;
    kxw::Dlg d(Page::kTemplate, u"&Planausgabe");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.check(Page::kOverview, u"&Übersichtsplan").at(7, 7, 80, 10);
    d.button(Page::kOverviewScale, u"&Im Maßstab 1 : 25000  >>").at(90, 5, 120, 14);
    d.placeholder(Page::kList, kxw::Kind::ListView).at(7, 24, 150, 80);
    d.button(Page::kLoadLines, u"&Laden >>").at(160, 24, 50, 14);
    d.button(Page::kSaveLines, u"&Speichern <<").at(160, 42, 50, 14);
    d.label(-1, u"Längenmaßstab 1 :").at(7, 110, 80, 8);
    d.edit(Page::kHorizontal).at(90, 108, 50, 12);
    d.label(-1, u"Höhenmaßstab 1 :").at(7, 125, 80, 8);
    d.edit(Page::kVertical).at(90, 123, 50, 12);
    d.label(-1, u"Punktnamen (mm):").at(7, 140, 80, 8);
    d.edit(Page::kPointFont).at(90, 138, 28, 12);
    d.label(-1, u"Höhen (mm):").at(122, 140, 60, 8);
    d.edit(Page::kHeightFont).at(184, 138, 26, 12);
    d.label(-1, u"Nachkommastellen:").at(7, 155, 80, 8);
    d.edit(Page::kDecimals).at(90, 153, 30, 12);
    d.defButton(IDOK, u"Plan &erzeugen").at(80, 167, 70, 14);
    d.button(IDCANCEL, u"&Schließen").at(153, 167, 57, 14);
    d.label(Page::kStatus, u"", kxw::tpl::Hidden).at(153, 170, 57, 8);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxGraphPage1D, KxStepPage)
    .onControl(kxm::BN_CLICKED, KxGraphPage1D::kOverview, &KxGraphPage1D::OnOverviewMap)
    .onControl(kxm::BN_CLICKED, KxGraphPage1D::kOverviewScale, &KxGraphPage1D::OnOverviewScale)
    .onControl(kxm::BN_CLICKED, KxGraphPage1D::kLoadLines, &KxGraphPage1D::OnLoadLines)
    .onControl(kxm::BN_CLICKED, KxGraphPage1D::kSaveLines, &KxGraphPage1D::OnSaveLines)
    .on(kxm::ListCheck, &KxGraphPage1D::OnListCheck);

KxGraphPage1D::KxGraphPage1D() : KxStepPage(kTemplate) {}

KxGraphPage1D::~KxGraphPage1D()
{
    if (m_list) m_list->DestroyWindow();
}

void KxGraphPage1D::SetNetwork(KxNetwork& network)
{
    m_pNetwork = &network;
}

KxNetwork1* KxGraphPage1D::Levelling() const
{
    return dynamic_cast<KxNetwork1*>(m_pNetwork);
}

bool KxGraphPage1D::OnInitDialog()
{
    m_overview.scale = 0;
    m_overviewFlag = 0;
    m_vertical = QStringLiteral("0.2");
    m_horizontal = QStringLiteral("10000");
    m_pointFont = QStringLiteral("2.5");
    m_heightFont = QStringLiteral("0.0");
    m_decimals = 3;
    LoadINI(QStringLiteral("YSCALE"), &m_vertical);
    LoadINI(QStringLiteral("PHEIGHT"), &m_pointFont);
    LoadINI(QStringLiteral("HHEIGHT"), &m_heightFont);
    LoadINI(QStringLiteral("HPRECIS"), &m_decimals);
    LoadINI(2, QStringLiteral("NetPlan1D"));
    const bool focus = KxStepPage::OnInitDialog();
    if (!m_list) {
        auto list = std::make_unique<KxListCtrl>();
        if (list->Create(kList, this, nullptr, 1)) {
            list->SetTitle(QStringLiteral("Schnittpläne     |Länge (m) "), 1);
            list->SetListMode(1, 0);
            list->AllowSelMenu(1, nullptr);
            m_list = std::move(list);
        }
    }
    return focus;
}

bool KxGraphPage1D::OnSetActive()
{
    if (m_pNetwork) {
        if (m_overview.scale < 1e-20) m_overview.scale = m_pNetwork->GetPlotScale(m_plotWidth, m_plotHeight, true);
        m_addedWidth = m_addedHeight = 0;
        if (const KxNetwork1* levelling = Levelling(); levelling && levelling->GetSectionScale() > 0)
            m_horizontal = QString::number(static_cast<int>(1 / levelling->GetSectionScale() + 0.5));
    }
    m_overviewFlag = m_overview.scale > 1e-10 ? 1 : 0;
    if (!KxStepPage::OnSetActive()) return false;
    UpdateData(false);
    if (m_pNetwork) FillLineList();
    UpdateGenerateCaption();
    return true;
}

void KxGraphPage1D::FillLineList()
{
    const KxNetwork1* levelling = Levelling();
    if (!m_list || !levelling) return;
    kxw::WaitCursor wait;
    m_list->DeleteAllItems();
    const std::int64_t count = levelling->GetSectionCount();
    m_sectionText = levelling->GetSectionList();
    std::vector<double> lengths;
    levelling->GetSectionLengths(lengths);
    using namespace kxgraphpage1d;
    for (std::int64_t i = 0; i < count; ++i) {
        const qsizetype mark = i * kSlot;
        if (mark >= m_sectionText.size()) break;
        QString row = m_sectionText.mid(mark + 1, kHeader).remove(u' ') + u'|';
        if (i < static_cast<std::int64_t>(lengths.size())) row += FormatDouble(lengths[static_cast<std::size_t>(i)], 1);
        m_list->InsertItem(static_cast<int>(i), row, static_cast<std::uint64_t>(i),
                           m_sectionText.at(mark) == u'+' ? 1 : 0);
    }
    for (const unsigned id : {unsigned(kOverview), unsigned(kOverviewScale)})
        if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(m_overviewFlag != 0);
    if (m_overviewFlag) {
        KxNetPlanDialog parameters(m_overview.scale, 0, 0, 0, 0, nullptr);
        parameters.LoadParameters();
        const double scale = m_overview.scale;
        m_overview = parameters.Result();
        m_overview.scale = scale;
        ShowOverviewScale();
    }
    m_list->SetFocus(-1);
}

void KxGraphPage1D::ShowOverviewScale()
{
    if (m_overview.scale > 0)
        SetDlgItemText(kOverviewScale,
                       QString::asprintf("Planmaßstab 1 : %d...", static_cast<int>(1 / m_overview.scale + 0.5)));
}

void KxGraphPage1D::OnOverviewMap()
{
    UpdateData(true);
    if (kxw::Wnd* button = GetDlgItem(kOverviewScale)) button->EnableWindow(m_overviewFlag != 0);
    UpdateGenerateCaption();
}

void KxGraphPage1D::OnOverviewScale()
{
    KxNetPlanDialog dialog(m_overview.scale, m_plotWidth, m_plotHeight, m_addedWidth, m_addedHeight, this);
    if (dialog.DoModal() != IDOK) return;
    m_overview = dialog.Result();
    ShowOverviewScale();
}

void KxGraphPage1D::OnLoadLines()
{
    KxNetwork1* levelling = Levelling();
    if (!levelling || !levelling->LoadSectionLines(nullptr)) return;
    levelling->PrepareSectionPlan(nullptr, nullptr);
    FillLineList();
    UpdateGenerateCaption();
}

void KxGraphPage1D::OnSaveLines()
{
    if (KxNetwork1* levelling = Levelling()) levelling->SaveSectionLines();
}

void KxGraphPage1D::UpdateGenerateCaption()
{
    int outputs = m_overviewFlag;
    for (int row = 0; m_list && row < m_list->GetItemCount(); ++row)
        outputs += m_list->GetCheck(row) == 1 ? 1 : 0;
    SetDlgItemText(IDOK, outputs < 2 ? QStringLiteral("Plan &erzeugen") : QStringLiteral("Pläne &erzeugen"));
    if (kxw::Wnd* status = GetDlgItem(kStatus)) status->ShowWindow(0);
    if (kxw::Wnd* close = GetDlgItem(IDCANCEL)) close->ShowWindow(5);
}

void KxGraphPage1D::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kVertical, m_vertical);
    kxw::DDX_Text(dx, kHorizontal, m_horizontal);
    kxw::DDX_Check(dx, kOverview, m_overviewFlag);
    kxw::DDX_Text(dx, kPointFont, m_pointFont);
    kxw::DDX_Text(dx, kHeightFont, m_heightFont);
    kxw::DDX_Text(dx, kDecimals, m_decimals);
}

unsigned KxGraphPage1D::UnusableScale() const
{
    for (const auto& [id, text] :
         {std::pair<unsigned, const QString*>{kVertical, &m_vertical}, {kHorizontal, &m_horizontal}})
        if (std::abs(GetDouble(*text)) < 1e-6) return id;
    return 0;
}

void KxGraphPage1D::OnOK()
{
    if (IsProcessStarted()) {
        ConfirmAbort(0);
        return;
    }
    if (!UpdateData(true)) return;
    if (const unsigned id = UnusableScale()) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        if (kxw::Ctrl* field = GetDlgItem(int(id))) GotoDlgCtrl(field);
        return;
    }
    m_confirmed = true;
    KxStepPage::OnOK();
}

void KxGraphPage1D::OnCancel()
{
    KxStepDialog* wizard = GetStepDialog();
    kxw::Trace(QStringLiteral("PlanDlg/GraphPage1.OnCancel: pDlg=%p"), static_cast<const void*>(wizard));
    if (wizard) wizard->OnCancel();
}

int KxGraphPage1D::ShowProcess(const QString& text)
{
    SetDlgItemText(kStatus, text);
    return KxStepPage::ShowProcess(text);
}

std::int64_t KxGraphPage1D::MarkSections()
{
    std::int64_t ticked = 0;
    for (int row = 0; m_list && row < m_list->GetItemCount(); ++row) {
        const qsizetype mark = static_cast<qsizetype>(row) * kxgraphpage1d::kSlot;
        if (mark >= m_sectionText.size()) break;
        const bool on = m_list->GetCheck(row) == 1;
        m_sectionText[mark] = on ? u'+' : u'-';
        ticked += on ? 1 : 0;
    }
    return ticked;
}

void KxGraphPage1D::GeneratePlan()
{
    KxNetwork1* levelling = Levelling();
    if (!m_confirmed || !levelling || !m_pSheets) return;
    KxNetwork1::PlotRequest request;
    request.overviewScale = m_overviewFlag ? m_overview.scale : 0;
    request.horizontalScale = 1 / GetDouble(m_horizontal);
    request.verticalFactor = 1 / GetDouble(m_vertical);
    request.symbolSize = m_overview.symbolSize;
    request.nameHeight = GetDouble(m_pointFont);
    request.labelHeight = GetDouble(m_heightFont);
    request.decimals = m_decimals;
    request.levelledMark = m_overview.levelledSize;
    request.crossingLength = m_overview.crossingLength;
    request.arrowLength = m_overview.arrowLength;
    request.arrowMode = m_overview.arrowDirection;
    request.heightMode = m_overview.heightLabels;
    request.selected = MarkSections();
    request.sectionList = m_sectionText;
    request.switches.assign(4, m_overviewFlag != 0);
    SetDlgItemText(IDOK, QStringLiteral("&Abbrechen"));
    if (kxw::Wnd* status = GetDlgItem(kStatus)) status->ShowWindow(5);
    if (kxw::Wnd* close = GetDlgItem(IDCANCEL)) close->ShowWindow(0);
    StartProcess(QString());
    const int first = m_pSheets->SheetCount();
    const bool built =
        levelling->BuildPlot(*m_pSheets, request, [this](const QString& text) { return ShowProcess(text) != 0; });
    EndProcess();
    if (built && m_pSheets->SheetCount() > first) m_pSheets->SelectSheet(first);
}
