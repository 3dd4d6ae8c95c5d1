// KxLineLengthDialog: the lengths of ticked polylines with billing titles.

#include "linecons/ui/KxLineLengthDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <QPen>

namespace kxlinelengthdialog
{
const QString kTitles = QStringLiteral("Linienname       |Code |Titel für die Abrechnung  ");
const QString kEditTitles = QStringLiteral("||Titel für Abrechnung");
constexpr int kTitleColumn = 2;
} // namespace kxlinelengthdialog

KXW_REGISTER_RESOURCES(KxLineLengthDialog)
{
    using D = kxgeo::KxLineLengthDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Länge von Polylinien")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(180, 150)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .placeholder(D::kList, kxw::Kind::ListView)
                    .at(7, 7, 166, 76)
                    .group(0, u"Ergebnis")
                    .at(7, 86, 166, 40)
                    .check(D::kCorrection, u"&Korrektion")
                    .at(14, 97, 70, 10)
                    .button(D::kDefinition, u"&Definition...")
                    .at(106, 95, 60, 14)
                    .label(0, u"Länge (horizontal / 3D)")
                    .at(14, 113, 80, 9)
                    .label(D::kHorizontal, u"")
                    .at(96, 113, 36, 9)
                    .label(D::kSpace, u"")
                    .at(134, 113, 36, 9)
                    .end()
                    .button(D::kReport, u"&Protokoll...")
                    .at(113, 131, 60, 14));
}

namespace kxgeo
{
KXW_MAP(KxLineLengthDialog, KxLineTaskDialog)
    .on(kxm::ListClick, &KxLineLengthDialog::OnListClick)
    .on(kxm::ListCheck, &KxLineLengthDialog::OnListCheck)
    .onControl(kxm::BN_CLICKED, KxLineLengthDialog::kCorrection, &KxLineLengthDialog::OnCorrection)
    .onControl(kxm::BN_CLICKED, KxLineLengthDialog::kDefinition, &KxLineLengthDialog::OnDefinitionClicked)
    .onControl(kxm::BN_CLICKED, KxLineLengthDialog::kReport, &KxLineLengthDialog::OnReportClicked);

KxLineLengthDialog::KxLineLengthDialog(kxw::Wnd* parent, KxCoorBase* base) : KxLineTaskDialog(kTemplateId, parent, base)
{
    Create(kTemplateId, parent);
}

KxLineLengthDialog::~KxLineLengthDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
}

bool KxLineLengthDialog::OnInitDialog()
{
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(1, QStringLiteral("LineLengthDialog"));
    const int listBand = AddResizingBand(2);
    AddResizingCtrl(listBand, kList, 2);
    const int bottom = AddResizingBand(0);
    for (const int id : {kCorrection, kDefinition, kHorizontal, kSpace, kReport})
        AddResizingCtrl(bottom, unsigned(id), 1);
    KxTaskDialog::OnInitDialog();
    SetSize(m_nWidth, m_nHeight);
    auto list = std::make_unique<KxListCtrl>();
    KxProject* project = GetProject();
    if (!project || !list->Create(kList, this, nullptr)) return true;
    m_pList = std::move(list);
    m_pList->SetTitle(kxlinelengthdialog::kTitles, m_dFactor);
    for (int column = 0; column < 3; ++column)
        m_pList->SetSortModus(column, 2, 1);
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(1, 1);
    m_pList->EnableEdit(kxlinelengthdialog::kEditTitles, nullptr, 2, 1, 0);
    const char16_t separator = m_pList->GetSeparator();
    for (std::int64_t k = 0; k < project->GetLineCount(0); ++k) {
        const QString name = project->GetLineName(k).trimmed();
        m_pList->InsertItem(int(k), QStringList{name, project->GetLineCode(k), name}.join(QChar(separator)),
                            std::uint64_t(k), 0);
    }
    MakeCurrent(project->GetActiveLineIndex(), true);
    SetUpCorrection();
    ShowCurrent();
    m_nRemembered = -1;
    InitDraw(1);
    return true;
}

std::int64_t KxLineLengthDialog::LineOf(int row) const
{
    return row < 0 || !m_pList ? -1 : std::int64_t(m_pList->GetKey(row));
}

void KxLineLengthDialog::ShowCurrent()
{
    ShowLengths(m_pList ? LineOf(m_pList->GetCurSel()) : -1);
}

bool KxLineLengthDialog::MakeCurrent(std::int64_t line, bool toggle)
{
    const int row = line < 0 || !m_pList ? -1 : m_pList->SeekIndexOfKey(std::uint64_t(line));
    if (row < 0) return false;
    m_pList->SetCurSel(row);
    if (toggle) m_pList->SetCheck(row, m_pList->GetCheck(row) ? 0 : 1);
    return true;
}

void KxLineLengthDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (click.row < 0 || click.row == m_nRemembered) return;
    m_nRemembered = click.row;
    ShowLengths(LineOf(click.row));
    if (KxProject* project = GetProject()) project->ActivateLineAt(LineOf(click.row));
    NotifyChanged(0, nullptr);
}

void KxLineLengthDialog::OnListCheck(kxw::WPARAM, kxw::LPARAM)
{
    EnableReport(true);
    NotifyChanged(0, nullptr);
}

void KxLineLengthDialog::OnCorrection()
{
    ShowCurrent();
    m_nRemembered = -1;
    EnableReport(true);
}

void KxLineLengthDialog::OnDefinitionClicked()
{
    if (!RunDefinition()) return;
    ShowCurrent();
    EnableReport(true);
}

void KxLineLengthDialog::OnReportClicked()
{
    if (!m_pList) return;
    std::vector<KxLineLengthList::Row> rows;
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetCheck(row))
            rows.push_back({LineOf(row), m_pList->GetItemText(row, kxlinelengthdialog::kTitleColumn).trimmed()});
    if (rows.empty()) {
        QueryBox(QStringLiteral("LineDlg"), kTemplateId, 1090, 0,
                 QStringLiteral("Wählen Sie bitte mindestens eine Linie (mit Häkchen) aus."));
        return;
    }
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    KxProject* project = GetProject();
    if (!reports || !project || !m_listWriter.Write(*project, rows, Correction(), *reports)) return;
    ShowList();
    EnableReport(false);
}

int KxLineLengthDialog::CatchLine(std::int64_t index)
{
    if (index < 0 || !MakeCurrent(index, false)) return 0;
    NotifyChanged(0, nullptr);
    SetFocus();
    ShowCurrent();
    return 1;
}

int KxLineLengthDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    KxProject* project = GetProject();
    if (flags != 1 || !project) return 0;
    const std::int64_t line = project->FindNearestLine(x, y, tolerance);
    const bool toggle = kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0;
    if (line < 0 || !MakeCurrent(line, toggle)) return 0;
    NotifyChanged(0, nullptr);
    SetFocus();
    ShowCurrent();
    return 1;
}

void KxLineLengthDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                              double)
{
    KxProject* project = GetProject();
    if (!dc || !project || !m_pList) return;
    std::uint32_t active = colour, selection = colour;
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) {
        active = layers->GetActiveColor(colour);
        selection = layers->GetSelColor();
    }
    const QPen previous = dc->GetPen();
    const int current = m_pList->GetCurSel();
    dc->SelectPen(QPen(kxw::ColorFromRef(selection), 1));
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (row != current && m_pList->GetCheck(row)) project->DrawLine(dc, LineOf(row), pixelX, orgX, pixelY, orgY);
    if (current >= 0) {
        QPen pen(kxw::ColorFromRef(active), 1);
        if (!m_pList->GetCheck(current)) pen.setStyle(Qt::DotLine);
        dc->SelectPen(pen);
        project->DrawLine(dc, LineOf(current), pixelX, orgX, pixelY, orgY);
    }
    dc->SelectPen(previous);
}

void KxLineLengthDialog::OnCancel()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_pList) m_dFactor = m_pList->GetFactor();
    SaveINI(1);
    KxTaskDialog::OnCancel();
}
} // namespace kxgeo
