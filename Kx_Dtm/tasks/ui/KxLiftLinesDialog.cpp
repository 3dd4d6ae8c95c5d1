#include "tasks/ui/KxLiftLinesDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "facade/KxDtmFacade.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxImageStrip.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "tasks/KxDtmLiftLines.h"
#include "utilities/KxNumbers.h"

#include <QPen>

namespace kxliftlinesdialog
{
const QString kSection = QStringLiteral("LiftLinesDialog");
constexpr unsigned kListTitles = 16490;
constexpr unsigned kLeftPress = 1;
/// A row value of the list's notification with this bit is no selection of the user.
constexpr std::uint64_t kNotUser = 0x400000;
/// The longest name of a pattern (right-aligned for the checks).
constexpr int kNameLength = 16;

/// The pattern as a name: right-aligned in 16 characters with its placeholders blanked.
QString Blanked(const QString& pattern)
{
    QString name = pattern;
    name.replace(u'*', u' ').replace(u'#', u' ');
    return name.right(kNameLength).rightJustified(kNameLength, u' ');
}

void Enable(kxw::Wnd& dialog, int id, bool on)
{
    if (kxw::Wnd* control = dialog.GetDlgItem(id)) control->EnableWindow(on);
}
} // namespace kxliftlinesdialog

KXW_REGISTER_RESOURCES(KxLiftLinesDialog)
{
    using namespace kxw::tpl;
    using D = KxLiftLinesDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kxliftlinesdialog::kListTitles),
                QString::fromUtf8("Name der Linie    |Code |Anzahl|Bögen |Startpunkt    "));
    kxw::Dlg d(D::kTemplateId, u"Linien ins DGM anheben");
    d.font(u"Microsoft Sans Serif", 8).size(218, 220);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.placeholder(D::kList, kxw::Kind::ListView).at(4, 4, 210, 70);
    d.check(D::kRegular, u"&Stationen alle (m)", TabStop).at(4, 79, 120, 10);
    d.edit(D::kInterval, QString(), TabStop).at(150, 77, 64, 12);
    d.group(-1, u"Neue Stützpunkte an").at(4, 92, 210, 48);
    d.check(D::kBorder, QString::fromUtf8("&Außengrenze"), TabStop).at(10, 102, 96, 10);
    d.check(D::kHoles, u"A&ussparungen", TabStop).at(110, 102, 96, 10);
    d.check(D::kRidges, u"&Bruchkanten", TabStop).at(10, 114, 96, 10);
    d.check(D::kOtherLines, u"&Sonstige DGM-Linien", TabStop).at(110, 114, 96, 10);
    d.check(D::kVisibleOnly, u"&Nur im sichtbaren DGM-Bereich interpolieren", TabStop).at(10, 126, 200, 10);
    d.end();
    d.label(-1, u"Linien&name").at(4, 146, 64, 8).edit(D::kLinePattern, QString(), TabStop).at(70, 144, 80, 12);
    d.label(-1, u"&Punktname").at(4, 160, 64, 8).edit(D::kPointPattern, QString(), TabStop).at(70, 158, 80, 12);
    d.check(D::kDtmOnly, QString::fromUtf8("Auf &DGM-Bereich beschränken"), TabStop).at(4, 174, 210, 10);
    d.check(D::kDeleteOld, QString::fromUtf8("&Alte Linien mit Punkte löschen"), TabStop).at(4, 186, 210, 10);
    d.defButton(IDOK, u"OK", Group).at(104, 202, 54, 14);
    d.button(IDCANCEL, u"Abbrechen", TabStop).at(160, 202, 54, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxLiftLinesDialog, KxTaskDialog)
    .onControl(kxm::EN_CHANGE, KxLiftLinesDialog::kPointPattern, &KxLiftLinesDialog::OnPatternChanged)
    .on(kxm::ListClick, &KxLiftLinesDialog::OnListClick)
    .on(kxm::ListCheck, &KxLiftLinesDialog::OnListCheck);

KxLiftLinesDialog::KxLiftLinesDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm)
    : KxTaskDialog(kTemplateId, parent), m_dtm(dtm)
{
    m_pBase = base;
    m_nWanted = kWantLine;
    SetHelpID(kTemplateId);
    Create(kTemplateId, parent);
}

KxLiftLinesDialog::~KxLiftLinesDialog() = default;

// ---- Set-up ---------------------------------------------------------------------------------------------------

bool KxLiftLinesDialog::OnInitDialog()
{
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    m_kinds[0] = m_dtm.HasBorder() ? 1 : 0;
    m_bVisibleOnly = m_kinds[0];
    m_kinds[1] = m_dtm.HasHoles() ? 1 : 0;
    m_kinds[2] = m_dtm.HasRidges() ? 1 : 0;
    LoadINI(QStringLiteral("STAT"), &m_bRegular);
    LoadINI(QStringLiteral("DIST"), &m_interval);
    LoadINI(QStringLiteral("ELSE"), &m_kinds[3]);
    LoadINI(QStringLiteral("LINENAME"), &m_linePattern);
    LoadINI(QStringLiteral("POINTNAME"), &m_pointPattern);
    LoadINI(QStringLiteral("DTMONLY"), &m_bDtmOnly);
    LoadINI(QStringLiteral("DELETEOLD"), &m_bDeleteOld);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_factor);
    LoadINI(1, kxliftlinesdialog::kSection);
    AddBands();
    KxTaskDialog::OnInitDialog();
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(m_nWidth, m_nHeight);
    kxliftlinesdialog::Enable(*this, kBorder, m_dtm.HasBorder());
    kxliftlinesdialog::Enable(*this, kHoles, m_dtm.HasHoles());
    kxliftlinesdialog::Enable(*this, kRidges, m_dtm.HasRidges());
    CreateList();
    FillList();
    EnableOK();
    InitDraw(0);
    return true;
}

void KxLiftLinesDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kRegular, m_bRegular);
    kxw::DDX_Text(dx, kInterval, m_interval);
    kxw::DDX_Check(dx, kBorder, m_kinds[0]);
    kxw::DDX_Check(dx, kHoles, m_kinds[1]);
    kxw::DDX_Check(dx, kRidges, m_kinds[2]);
    kxw::DDX_Check(dx, kOtherLines, m_kinds[3]);
    kxw::DDX_Check(dx, kVisibleOnly, m_bVisibleOnly);
    kxw::DDX_Text(dx, kLinePattern, m_linePattern);
    kxw::DDX_Text(dx, kPointPattern, m_pointPattern);
    kxw::DDX_Check(dx, kDtmOnly, m_bDtmOnly);
    kxw::DDX_Check(dx, kDeleteOld, m_bDeleteOld);
}

void KxLiftLinesDialog::AddBands()
{
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kList, 2);
    const int regular = AddResizingBand(0);
    AddResizingCtrl(regular, kRegular, 0);
    AddResizingCtrl(regular, kInterval, 2);
    const int names = AddResizingBand(0);
    AddResizingCtrl(names, kLinePattern, 2);
    AddResizingCtrl(names, kPointPattern, 2);
    const int switches = AddResizingBand(0);
    for (const int id : {kDtmOnly, kDeleteOld, kVisibleOnly})
        AddResizingCtrl(switches, unsigned(id), 2);
}

void KxLiftLinesDialog::CreateList()
{
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kList, this, nullptr)) return;
    m_pList = std::move(list);
    m_pList->SetTitle(kxliftlinesdialog::kListTitles, m_factor);
    const unsigned sortModes[5] = {2, 2, 3, 3, 2};
    for (int column = 0; column < 5; ++column)
        m_pList->SetSortModus(column, sortModes[column], 1);
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(3, 0);
}

void KxLiftLinesDialog::FillList()
{
    KxProject* project = GetProject();
    if (!m_pList || !project) return;
    const QChar separator(m_pList->GetSeparator());
    const std::int64_t active = project->GetActiveLineIndex();
    for (std::int64_t line = 0; line < project->GetLineCount(0); ++line) {
        const std::int64_t vertices = project->GetLineVertexCount(line);
        const QString first = vertices > 0 ? project->GetPointName(project->GetLineVertex(line, 0), 0) : QString();
        const QString text = QStringList{project->GetLineName(line).trimmed(), project->GetLineCode(line),
                                         QString::number(vertices), QString::number(project->GetLineArcCount(line)),
                                         first}
                                 .join(separator);
        m_pList->InsertItem(m_pList->GetItemCount(), text, std::uint64_t(line), line == active ? 1 : 0);
    }
    int row = RowOfLine(active);
    if (row < 0 && m_pList->GetItemCount() > 0) row = 0;
    if (row >= 0) ShowRow(row);
}

std::int64_t KxLiftLinesDialog::LineOf(int row) const
{
    return row < 0 || !m_pList || row >= m_pList->GetItemCount() ? -1 : std::int64_t(m_pList->GetKey(row));
}

int KxLiftLinesDialog::RowOfLine(std::int64_t line) const
{
    return line < 0 || !m_pList ? -1 : m_pList->SeekIndexOfKey(std::uint64_t(line));
}

void KxLiftLinesDialog::ShowRow(int row)
{
    const std::int64_t line = LineOf(row);
    KxProject* project = GetProject();
    if (line < 0 || !project) return;
    m_current = line;
    m_pList->SetCurSel(row);
    project->ActivateLineAt(line);
    InitDraw(0);
}

void KxLiftLinesDialog::EnableOK()
{
    if (!m_pList) return;
    bool checked = false;
    for (int row = 0; row < m_pList->GetItemCount() && !checked; ++row)
        checked = m_pList->GetCheck(row) != 0;
    const bool named = !GetTextOf(kPointPattern).trimmed().isEmpty();
    kxliftlinesdialog::Enable(*this, IDOK, checked && named);
}

// ---- Picks and the list ------------------------------------------------------------------------------------------

void KxLiftLinesDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    if (!m_pList || lParam != m_pList->GetSafeHwnd().toLParam()) return;
    if (std::uint64_t(wParam) & kxliftlinesdialog::kNotUser) return;
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (click.row >= 0) ShowRow(click.row);
}

void KxLiftLinesDialog::OnListCheck(kxw::WPARAM, kxw::LPARAM lParam)
{
    if (!m_pList || lParam != m_pList->GetSafeHwnd().toLParam()) return;
    EnableOK();
    InitDraw(0);
}

int KxLiftLinesDialog::CatchLine(std::int64_t index)
{
    KxProject* project = GetProject();
    const int row = RowOfLine(index);
    if (!project || row < 0) {
        if (project && m_current >= 0) project->ActivateLineAt(m_current);
        return 0;
    }
    if (kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0) m_pList->SetCheck(row, m_pList->GetCheck(row) ? 0 : 1);
    ShowRow(row);
    EnableOK();
    return 1;
}

int KxLiftLinesDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    KxProject* project = GetProject();
    if (flags != kxliftlinesdialog::kLeftPress || !project) return 0;
    const std::int64_t line = project->FindNearestLine(x, y, tolerance);
    return line < 0 ? 0 : CatchLine(line);
}

void KxLiftLinesDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                             std::uint32_t colour, double)
{
    KxProject* project = GetProject();
    if (!dc || !project || !m_pList) return;
    std::uint32_t active = colour, selection = colour;
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) {
        active = layers->GetActiveColor(colour);
        selection = layers->GetSelColor();
    }
    const QPen previous = dc->GetPen();
    dc->SelectPen(QPen(kxw::ColorFromRef(selection), 1));
    const int current = RowOfLine(m_current);
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (row != current && m_pList->GetCheck(row)) project->DrawLine(dc, LineOf(row), pixelX, orgX, pixelY, orgY);
    if (current >= 0) {
        QPen pen(kxw::ColorFromRef(active), 1);
        if (!m_pList->GetCheck(current)) pen.setStyle(Qt::DotLine);
        dc->SelectPen(pen);
        project->DrawLine(dc, m_current, pixelX, orgX, pixelY, orgY);
    }
    dc->SelectPen(previous);
}

// ---- OK and Cancel -----------------------------------------------------------------------------------------------

bool KxLiftLinesDialog::CheckPatterns()
{
    KxProject* project = GetProject();
    if (!project) return false;
    return project->CheckLineName(kxliftlinesdialog::Blanked(m_linePattern), Feedback()) &&
           KxPointArray::CheckName(kxliftlinesdialog::Blanked(m_pointPattern), 1, Feedback());
}

void KxLiftLinesDialog::OnOK()
{
    KxProject* project = GetProject();
    if (IsProcessRunning() || !project || !m_pList || !UpdateData(true) || !CheckPatterns()) return;
    KxDtmLiftOptions options;
    std::copy(m_kinds, m_kinds + 4, options.kinds);
    options.hidden = m_bVisibleOnly;
    options.regular = m_bRegular != 0;
    options.interval = GetDouble(m_interval);
    options.dtmOnly = m_bDtmOnly != 0;
    options.deleteOld = m_bDeleteOld != 0;
    options.linePattern = m_linePattern;
    options.pointPattern = m_pointPattern;
    std::vector<std::int64_t> lines;
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetCheck(row)) lines.push_back(LineOf(row));
    KxDtmLiftLines lift(*project, m_dtm, options, KxCoreServices::Get(), Feedback());
    lift.Run(lines);
    SaveSettings(lift.LineCounter(), lift.PointCounter());
    EndTask();
    KxTaskDialog::OnOK();
}

void KxLiftLinesDialog::SaveSettings(long long lines, long long points)
{
    m_linePattern = KxDtmLiftLines::Advance(m_linePattern, lines);
    m_pointPattern = KxDtmLiftLines::Advance(m_pointPattern, points);
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_pList) m_factor = m_pList->GetFactor();
    SaveINI(1);
}

void KxLiftLinesDialog::OnCancel()
{
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    UpdateData(true);
    SaveSettings(0, 1);
    KxTaskDialog::OnCancel();
}
