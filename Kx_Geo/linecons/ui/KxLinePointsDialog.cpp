// KxLinePointsDialog: detail points by abscissa and ordinate on a measurement line.

#include "linecons/ui/KxLinePointsDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "files/KxFileName.h"
#include "framework/ui/KxToolTipCtrl.h"
#include "framework/ui/KxWinApp.h"
#include "linecons/ui/KxRefLineDialog.h"
#include "linecons/ui/KxReflineElevDialog.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "points/ui/KxPtListCtrl.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"

#include <QFont>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace kxlinepointsdialog
{
// The section name given to LoadINI in OnInitDialog. The module name heads the questions asked
// through Feedback().
const QString kModule = QStringLiteral("RefLine");
const QString kSection = QStringLiteral("KxLinePointsDialog");
// Columns 0 to 4 hold name, abscissa, ordinate, height and code, and the attributes start at
// column 5. Rows(), InfoOfRow() and RowText() address these positions by number, so a new fixed
// column means changing all of them along with kPrompts and the list title.
constexpr int kFixedColumns = 5;
constexpr int kMaxAttributes = 20;
constexpr int kNameLength = 16;
constexpr int kCodeColumn = 4;
const QString kPrompts = QStringLiteral("Punktname|Abszisse|Ordinate|Höhe|Code");
/// The list's rows go to and come from exchange files of their own kind.
const QString kExchangeKind = QStringLiteral("DetailPoints2D");
constexpr unsigned kImportExport = 3;

// One tolerance serves three checks: whether a newly defined line equals the old one, whether the
// tie points lie on the line, and the smallest radius for catching a point.
double Tolerance()
{
    return KxCoreServices::Get().GetTolerance(2, 0);
}

// A tiny negative value can be rounded to a text such as "-0.000". Its number compares equal to
// zero, so the sign is dropped and "0.000" is shown.
QString Coordinate(double value, bool ordinate)
{
    const std::uint32_t set = KxPointArray::kPosition;
    QString text = ordinate ? KxStdFile::FormatX(value, set, 0, u'.', 1) : KxStdFile::FormatY(value, set, 0, u'.', 1);
    if (text.startsWith(u'-') && GetDouble(text) == 0.0) text.remove(0, 1);
    return text;
}

/// The name counted up by one in a field of 16 characters.
QString Incremented(const QString& name)
{
    // The name is brought to exactly 16 characters before counting: a longer one loses its front,
    // a shorter one is padded on the left, so "12" becomes 14 blanks and "12". The padding is
    // trimmed off again afterwards.
    QString field = name.trimmed().right(kNameLength).rightJustified(kNameLength, u' ');
    IncrementName(field);
    return field.trimmed();
}

int HeightDecimals()
{
    return KxCoreServices::Get().GetDecimals(1);
}
} // namespace kxlinepointsdialog

// The list is just a placeholder here; OnInitDialog creates the real control under the same id.
// kNext is the default button instead of IDOK, so Enter goes on to the next entry and does not
// store the points.
KXW_REGISTER_RESOURCES(KxLinePointsDialog)
{
    using D = KxLinePointsDialog;
    kxw::Dlg d(D::kTemplate, u"Messungslinie transformieren");
    d.font(u"Microsoft Sans Serif", 8)
        .size(260, 220)
        .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.button(D::kRefLine, u"&Messungslinie...").at(7, 7, 70, 14);
    d.label(D::kLineLabel, u"").at(82, 10, 170, 8);
    d.check(D::kRelative, u"&Abszisse/Ordinate relativ zum vorherigen Punkt").at(7, 26, 240, 10);
    d.check(D::kNameFromPoint, u"Name &vom geklickten Punkt übernehmen").at(7, 38, 240, 10);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 52, 246, 80);
    d.group(D::kGroup, u"Punkt").at(7, 136, 246, 58);
    d.label(23122, u"&Name").at(14, 146, 56, 8);
    d.label(23103, u"&Abszisse").at(74, 146, 50, 8);
    d.label(23104, u"&Ordinate").at(128, 146, 50, 8);
    d.button(D::kHeightMode, u"&Höhe...").at(182, 144, 50, 12);
    d.edit(D::kName).at(14, 158, 56, 12);
    d.edit(D::kAbscissa).at(74, 158, 50, 12);
    d.edit(D::kOrdinate).at(128, 158, 50, 12);
    d.edit(D::kHeight).at(182, 158, 50, 12);
    d.button(D::kObjType, u"&Punktart...").at(14, 175, 56, 14);
    d.label(D::kObjTypeText, u"").at(74, 178, 140, 8);
    d.defButton(D::kNext, u">>").at(220, 175, 26, 14);
    d.end();
    d.button(D::kResult, u"&Ergebnis...").at(7, 200, 70, 14);
    d.button(IDOK, u"&Übernehmen").at(113, 200, 68, 14);
    d.button(IDCANCEL, u"Schließen").at(185, 200, 68, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// All four edits share OnFieldChanged, which copies the fields into the current row. EN_CHANGE
// also arrives when the program sets a text, which is why texts are set through SetText().
// TaskEnded comes from the measurement-line child.
KXW_MAP(KxLinePointsDialog, KxTaskDialog)
    .on(kxm::TaskEnded, &KxLinePointsDialog::OnRefLineEnded)
    .on(kxm::ListClick, &KxLinePointsDialog::OnListClick)
    .on(kxm::ListChanged, &KxLinePointsDialog::OnListChanged)
    .onControl(kxm::BN_CLICKED, KxLinePointsDialog::kRefLine, &KxLinePointsDialog::OpenRefLine)
    .onControl(kxm::BN_CLICKED, KxLinePointsDialog::kRelative, &KxLinePointsDialog::OnChecks)
    .onControl(kxm::BN_CLICKED, KxLinePointsDialog::kNameFromPoint, &KxLinePointsDialog::OnChecks)
    .onControl(kxm::BN_CLICKED, KxLinePointsDialog::kObjType, &KxLinePointsDialog::OnObjType)
    .onControl(kxm::BN_CLICKED, KxLinePointsDialog::kNext, &KxLinePointsDialog::NextEntry)
    .onControl(kxm::BN_CLICKED, KxLinePointsDialog::kResult, &KxLinePointsDialog::OnResult)
    .onControl(kxm::BN_CLICKED, KxLinePointsDialog::kHeightMode, &KxLinePointsDialog::OnHeightMode)
    .onControl(kxm::EN_CHANGE, KxLinePointsDialog::kName, &KxLinePointsDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxLinePointsDialog::kAbscissa, &KxLinePointsDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxLinePointsDialog::kOrdinate, &KxLinePointsDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxLinePointsDialog::kHeight, &KxLinePointsDialog::OnFieldChanged)
    .onControl(kxm::EN_SETFOCUS, KxLinePointsDialog::kName, &KxLinePointsDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxLinePointsDialog::kAbscissa, &KxLinePointsDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxLinePointsDialog::kOrdinate, &KxLinePointsDialog::OnFocusField);

// Create() runs last because it leads to OnInitDialog, which already reads m_info and hands
// m_pBase to the child dialog. Members needed there must be set before this call.
KxLinePointsDialog::KxLinePointsDialog(kxw::Wnd* view, KxCoorBase* base)
    : KxTaskDialog(kTemplate, view)
{
    m_pBase = base;
    m_nWanted = kWantPoint;
    m_bPointSnap = 1;
    KxObjectTypes::ResetObjInfo(&m_info);
    Create(kTemplate, view);
}

// The child dialogs hold a pointer to this dialog as their owner, so they go first, while its
// members still exist.
KxLinePointsDialog::~KxLinePointsDialog()
{
    m_pRefLine.reset();
    m_pRetiredRefLine.reset();
    if (m_pList) m_pList->DeleteAllItems();
}

int KxLinePointsDialog::ColumnCount() const
{
    return kxlinepointsdialog::kFixedColumns + m_nAttributes;
}

// Sets a control's text without OnFieldChanged taking it for user input: m_bReady is false while
// the change notification runs. The former value is restored instead of true, so a call during
// OnInitDialog does not switch the handler on too early.
void KxLinePointsDialog::SetText(unsigned id, const QString& text)
{
    const bool ready = m_bReady;
    m_bReady = false;
    SetDlgItemText(int(id), text);
    m_bReady = ready;
}

bool KxLinePointsDialog::OnInitDialog()
{
    using namespace kxlinepointsdialog;
    // The attribute count is fixed here for the dialog's lifetime, within 0 to 20. Title, column
    // limits and blank rows all derive from it through ColumnCount(), so it must be known before
    // the list is built.
    m_nAttributes = std::clamp(KxCoreServices::Get().GetSetting(KxCoreServices::kMaxAtt), 0, kMaxAttributes);
    // The template's size and a factor that grows with the attributes are the defaults, for
    // example 1.2 + 0.2 * 3 = 1.8 for three attributes. They have to be set before the stored
    // settings are loaded over them.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    m_dFactor = 1.2 + 0.2 * m_nAttributes;
    // SaveSettings() names no keys of its own; it refreshes the members and calls SaveINI(1). A
    // new setting therefore needs its key and member here, and a current value in the member
    // before saving.
    LoadINI(QStringLiteral("NAME"), &m_name);
    LoadINI(QStringLiteral("NAMEFROMPT"), &m_bNameFromPoint);
    LoadINI(QStringLiteral("OBJINFO"), &m_objInfo);
    LoadINI(QStringLiteral("RELATIVE"), &m_bRelative);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(QStringLiteral("COLWIDTHS"), &m_colWidths);
    LoadINI(QStringLiteral("MHEIGHT"), &m_height.mode);
    LoadINI(QStringLiteral("REFHEIGHT"), &m_height.reference);
    LoadINI(QStringLiteral("CROSS1"), &m_height.cross1);
    LoadINI(QStringLiteral("CROSS2"), &m_height.cross2);
    LoadINI(1, kSection);
    // A stored mode outside the known range falls back to single heights, since the mode later
    // selects how height texts are built and read.
    if (m_height.mode < 0 || m_height.mode > KxRefLineElev::kAboveLineSlope) m_height.mode = KxRefLineElev::kSingle;
    if (m_pObjectTypes && !m_objInfo.isEmpty()) m_pObjectTypes->ObjInfoFromString(m_objInfo, &m_info, 0, 0);
    // The bands follow the template's rows from top to bottom. The list is at index 3, which the
    // loop below tests by number, so a band inserted above it shifts that index.
    const std::vector<std::vector<int>> bands{{kRefLine, kLineLabel},
                                              {kRelative},
                                              {kNameFromPoint},
                                              {kList},
                                              {kGroup},
                                              {23122, 23103, 23104, kHeightMode},
                                              {kName, kAbscissa, kOrdinate, kHeight},
                                              {kObjType, kObjTypeText, kNext},
                                              {kResult, IDOK, IDCANCEL}};
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const int band = AddResizingBand(i == 3 ? 2 : 0);
        for (const int id : bands[i]) {
            const bool stretch = id == kLineLabel || id == kRelative || id == kNameFromPoint || id == kList;
            AddResizingCtrl(band, unsigned(id), stretch ? 2 : 0);
        }
    }
    KxTaskDialog::OnInitDialog();
    SetSize(m_nWidth, m_nHeight);
    auto list = std::make_unique<KxPtListCtrl>();
    // The list is kept only if its window could be created. Otherwise m_pList stays null, which is
    // why the methods below test it before use.
    if (list->Create(kList, this, nullptr, 1)) {
        m_pList = std::move(list);
        QString title = QStringLiteral("Punktname |Abszisse |Ordinate |Höhe      |Code ");
        for (int i = 1; i <= m_nAttributes; ++i)
            title += QChar(m_pList->GetSeparator()) + QStringLiteral("   %1   ").arg(i);
        m_pList->SetTitle(title, m_dFactor);
        m_pList->SetColumnWidths(m_colWidths);
        // The limits need one entry per column, so the vector is filled up with zeros: with three
        // attributes it grows from 5 to 8 entries.
        std::vector<int> limits{kNameLength, 12, 12, 0, 0};
        limits.resize(std::size_t(ColumnCount()), 0);
        m_pList->EnableEdit(kPrompts, limits.data(), 2, 1, 1);
        m_pList->AllowDragging();
        m_pList->AllowFileImEx(kExchangeKind, u'|', kImportExport);
        m_pList->ShowPtTooltips(kPrompts, kCodeColumn);
    }
    CheckDlgButton(kRelative, m_bRelative ? 1 : 0);
    CheckDlgButton(kNameFromPoint, m_bNameFromPoint ? 1 : 0);
    m_pTips = std::make_unique<KxToolTipCtrl>();
    if (m_pTips->Create(this)) {
        const QString tip = QStringLiteral("Nächster Eintrag");
        if (kxw::Wnd* next = GetDlgItem(kNext))
            m_pTips->AddWindowTool(next, reinterpret_cast<const char16_t*>(tip.utf16()));
    }
    SetText(kName, m_name);
    ShowLineLabel();
    ShowObjType();
    // Without a measurement line there is nothing to measure from, so the fields stay locked until
    // OnRefLineEnded accepts one.
    EnableEntry(false);
    UpdateButtons();
    m_bReady = true;
    OpenRefLine();
    // False tells the dialog manager not to set the default focus, which would take it away from
    // the measurement-line dialog just opened.
    return false;
}

void KxLinePointsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kRelative, m_bRelative);
    kxw::DDX_Check(dx, kNameFromPoint, m_bNameFromPoint);
}

// Switching to relative does not convert the texts in the list. The same numbers are merely read
// differently: rows 10 and 5 mean abscissas 10 and 5 when absolute, 10 and 15 when relative.
void KxLinePointsDialog::OnChecks()
{
    m_bRelative = IsDlgButtonChecked(kRelative) ? 1 : 0;
    m_bNameFromPoint = IsDlgButtonChecked(kNameFromPoint) ? 1 : 0;
    NotifyChanged(0, nullptr);
}

void KxLinePointsDialog::OnFocusField()
{
    OnFocus();
}

// With kLine and kLineSlope the height comes from the line, so the height field stays locked even
// when the rest is enabled. Callers must have set m_height.mode beforehand.
void KxLinePointsDialog::EnableEntry(bool on)
{
    for (const unsigned id : {kName, kAbscissa, kOrdinate, kHeight, kObjType})
        if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(on);
    if (on && (m_height.mode == KxRefLineElev::kLine || m_height.mode == KxRefLineElev::kLineSlope))
        if (kxw::Wnd* height = GetDlgItem(kHeight)) height->EnableWindow(false);
}

// Reporting and storing need at least one row with a name; a blank row waiting for input does not
// count.
void KxLinePointsDialog::UpdateButtons()
{
    const bool named = KxLinePoints::NamedCount(Rows()) > 0;
    for (const unsigned id : {unsigned(kResult), unsigned(IDOK)})
        if (kxw::Wnd* button = GetDlgItem(int(id))) button->EnableWindow(named);
}

void KxLinePointsDialog::ShowLineLabel()
{
    KxProject* project = GetProject();
    if (!m_line || !project) {
        SetText(kLineLabel, QString());
        return;
    }
    SetText(kLineLabel,
            kxw::Format(QStringLiteral("%s - %s, Maßstab = %.6f"), project->GetPointName(m_values.point1, 0).trimmed(),
                        project->GetPointName(m_values.point2, 0).trimmed(), m_values.scale));
}

void KxLinePointsDialog::ShowObjType()
{
    const KxObjectType* type = m_info.pObjType;
    SetText(kObjTypeText, type ? type->GetCode() + QStringLiteral("  ") + type->GetDescription() : QString());
}

// ---- The measurement line ------------------------------------------------------------------------------------

void KxLinePointsDialog::OpenRefLine()
{
    // While the child is open, a further click just brings it to the front. As long as m_pRefLine
    // is set, Wanted(), CatchPoint(), CatchCoords() and Draw() pass everything on to it, so clicks
    // in the view define the line instead of points.
    KxProject* project = GetProject();
    if (m_pRefLine) m_pRefLine->SetForegroundWindow();
    if (m_pRefLine || !project) return;
    SetHotPlace(0.0, 0.0, 0);
    KxRefLine::Values values = m_values;
    bool preset = values.reduction;
    const std::int64_t active = project->GetActiveLineIndex();
    // A first line is proposed from the active polyline if that has exactly two vertices. The
    // second abscissa is their plan distance: (0, 0) and (30, 40) give 50. Once a line is defined,
    // its own values are offered for editing instead.
    if (!m_line && active >= 0 && project->GetLineVertexCount(active) == 2) {
        values = KxRefLine::Values();
        values.point1 = project->GetLineVertex(active, 0);
        values.point2 = project->GetLineVertex(active, 1);
        const KxPoint3D a = project->GetPoint3D(values.point1), b = project->GetPoint3D(values.point2);
        values.abscissa2 = std::hypot(b.x - a.x, b.y - a.y);
        preset = KxDatum::PresetReduction() != 0;
    }
    QPoint at(0, 0);
    if (kxw::Wnd* button = GetDlgItem(kRefLine)) at = button->GetWindowRect().topLeft() + QPoint(2, 1);
    // The previous child can be deleted now, as its closing handler has long returned.
    // OnRefLineEnded could not do so itself.
    m_pRetiredRefLine.reset();
    m_pRefLine = std::make_unique<KxRefLineDialog>(GetParent(), this, at, m_pBase, values, preset);
    m_pRefLine->SetFeedback(Feedback());
    NotifyChanged(0, nullptr);
}

kxw::LRESULT KxLinePointsDialog::OnRefLineEnded(kxw::WPARAM, kxw::LPARAM)
{
    if (!m_pRefLine) return 0;
    KxRefLine::Values values;
    const bool accepted = m_pRefLine->IsAccepted() && m_pRefLine->GetLineValues(&values);
    // Values and line are copied out before the child is retired, since m_pRefLine is empty after
    // the move.
    const std::optional<KxRefLine> line = accepted ? m_pRefLine->GetLine() : std::nullopt;
    // The child's handler is still on the stack: it is deleted later.
    m_pRetiredRefLine = std::move(m_pRefLine);
    if (line) {
        // A new line changes the place of every row already entered. It is taken without asking if
        // no row has a name or if it matches the old line within the tolerance; otherwise the user
        // must agree. The order matters, because the question appears only when the first two
        // tests fail. After a refusal the old line and values remain.
        const bool take = KxLinePoints::NamedCount(Rows()) == 0 ||
                          (m_line && values.SameLine(m_values, kxlinepointsdialog::Tolerance())) ||
                          Feedback().Ask(kxlinepointsdialog::kModule, kTemplate, 1055, 0, kNewLineQuestion) == 1;
        if (take) {
            m_values = values;
            m_line = line;
            ShowLineLabel();
            // PrepareEntry() sets the fields without raising OnFieldChanged, so the row it opens
            // stays blank. RowFollowsFields() then writes the proposed values into it.
            EnableEntry(true);
            PrepareEntry();
            RowFollowsFields();
        }
    }
    SetFocus();
    NotifyChanged(1, nullptr);
    SetCursorPos(kName);
    return 0;
}

unsigned KxLinePointsDialog::Wanted()
{
    return m_pRefLine ? m_pRefLine->Wanted() : m_nWanted;
}

// Without a line the result is the marker kNotSet and not 0, which would be a valid height.
double KxLinePointsDialog::LineHeight(double abscissa) const
{
    return m_line ? m_line->LineHeight(abscissa) : KxRefLine::kNotSet;
}

// Besides having heights, both tie points must lie on the line itself. With a tolerance of 0.001,
// an ordinate of 0.5 at either point rules the line modes out, since its height would then belong
// to a place beside the line.
bool KxLinePointsDialog::LineHeightsAvailable() const
{
    const double tolerance = kxlinepointsdialog::Tolerance();
    return m_line && m_line->HasHeights() && std::abs(m_values.ordinate1) <= tolerance &&
           std::abs(m_values.ordinate2) <= tolerance;
}

// ---- Entries -------------------------------------------------------------------------------------------------

void KxLinePointsDialog::PrepareEntry()
{
    using namespace kxlinepointsdialog;
    if (kxw::Wnd* name = GetDlgItem(kName)) GotoDlgCtrl(name);
    OnFocus();
    UpdateButtons();
    if (!m_line) return;
    // The midpoint between F1 and F2 is the first proposal: (100, 200) and (140, 230) give (120,
    // 215). It goes through PlanToLine, so the fields show it in the line's own abscissa and
    // ordinate.
    const KxPoint middle((m_line->F1().x + m_line->F2().x) * 0.5, (m_line->F1().y + m_line->F2().y) * 0.5);
    double a = 0.0, o = 0.0;
    m_line->PlanToLine(middle, &a, &o);
    SetText(kAbscissa, Coordinate(a, false));
    SetText(kOrdinate, Coordinate(o, true));
    NextEntry();
}

// Without a valid selection the last row counts as current, as entries are appended there. An
// empty list gives -1, so NextEntry() inserts its first row at -1 + 1 = 0.
int KxLinePointsDialog::CurrentRow() const
{
    if (!m_pList || m_pList->GetItemCount() == 0) return -1;
    const int row = m_pList->GetCurSel();
    return row >= 0 && row < m_pList->GetItemCount() ? row : m_pList->GetItemCount() - 1;
}

QStringList KxLinePointsDialog::RowColumns(int row) const
{
    QStringList columns;
    for (int column = 0; m_pList && column < ColumnCount(); ++column)
        columns << m_pList->GetItemText(row, column);
    return columns;
}

// Blank rows are included on purpose: index i here must remain row i of the list, because
// Accumulated() is given list rows and RowInfos() is passed along in parallel.
std::vector<KxLinePoints::Row> KxLinePointsDialog::Rows() const
{
    std::vector<KxLinePoints::Row> rows;
    for (int i = 0; m_pList && i < m_pList->GetItemCount(); ++i) {
        const QStringList c = RowColumns(i);
        KxLinePoints::Row row;
        row.name = c.value(0).trimmed();
        row.abscissa = c.value(1).trimmed();
        row.ordinate = c.value(2).trimmed();
        row.height = c.value(3).trimmed();
        row.code = c.value(4).trimmed();
        row.attributes = c.mid(kxlinepointsdialog::kFixedColumns);
        rows.push_back(row);
    }
    return rows;
}

// Builds the list row from the fields. The height may be rewritten on the way, since the mode can
// change the edit's text through the pointer; it is written back only if it differs. Callers split
// the result at the list's separator, so both must use the same one.
QString KxLinePointsDialog::RowText()
{
    QString edit = GetDlgItemText(kHeight);
    const QString height = KxRefLineElev::RowText(m_height, &edit, LineHeight(GetDouble(GetDlgItemText(kAbscissa))),
                                                  kxlinepointsdialog::HeightDecimals());
    if (edit != GetDlgItemText(kHeight)) SetText(kHeight, edit);
    QStringList columns{GetDlgItemText(kName).trimmed(), GetDlgItemText(kAbscissa).trimmed(),
                        GetDlgItemText(kOrdinate).trimmed(), height, KxObjectTypes::CodeFromObjInfo(m_info)};
    const QString info = KxObjectTypes::ObjInfoToString(m_info);
    // The attributes follow the code after the first bar. They are fitted to the columns: with
    // three columns and two values the third stays empty, and surplus values are not shown.
    const int bar = int(info.indexOf(u'|'));
    std::vector<QString> attributes;
    if (bar >= 0) KxObjectType::AttributesToStrings(info.mid(bar + 1), attributes);
    for (int i = 0; i < m_nAttributes; ++i)
        columns << (std::size_t(i) < attributes.size() ? attributes[std::size_t(i)] : QString());
    return columns.join(QChar(m_pList ? m_pList->GetSeparator() : u'|'));
}

void KxLinePointsDialog::RowFollowsFields()
{
    if (!m_pList || !m_line) return;
    // An empty list gets a first line here, as CurrentRow() would otherwise return -1 and there
    // would be no row to write to.
    if (m_pList->GetItemCount() == 0) m_pList->AddEmptyInitLine();
    const int row = CurrentRow();
    const QStringList columns = RowText().split(QChar(m_pList->GetSeparator()));
    for (int column = 0; column < ColumnCount(); ++column)
        m_pList->SetItemText(row, column, columns.value(column));
    UpdateButtons();
    NotifyChanged(0, nullptr);
}

void KxLinePointsDialog::OnFieldChanged()
{
    if (!m_bReady || !m_line) return;
    // Typing in the name field makes the name the user's own again, so NextEntry() counts up from
    // it instead of returning to the running name.
    if (HasFocus(kName) || GetFocus() == GetDlgItem(kName)) m_bNameTaken = false;
    RowFollowsFields();
}

void KxLinePointsDialog::NextEntry()
{
    using namespace kxlinepointsdialog;
    if (!m_line || !m_pList) return;
    const int count = m_pList->GetItemCount();
    int row = CurrentRow();
    // An entry must have a name before the next one begins; otherwise the focus goes back to the
    // name field. The warning sounds from the third row on (row index 2).
    if (count > 0 && m_pList->GetItemText(row, 0).trimmed().isEmpty()) {
        if (row > 1) kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        if (kxw::Wnd* name = GetDlgItem(kName)) GotoDlgCtrl(name);
        OnFocus();
        return;
    }
    // When an earlier row is being edited, the step goes to the row below and loads it; a new row
    // is added only after the last one.
    if (row + 1 < count) {
        m_pList->SetCurSel(row + 1);
        LoadRow(row + 1);
        return;
    }
    // One separator fewer than columns makes a blank row: 5 fixed columns and 2 attributes need 6
    // separators.
    m_pList->InsertItem(row + 1, QString(ColumnCount() - 1, m_pList->GetSeparator()));
    const QString typed = GetDlgItemText(kName).trimmed();
    // The count is the one before the insertion. In a list with rows the typed name belongs to the
    // finished row and is counted up, "101" to "102"; in an empty list it belongs to the new row
    // and is kept. After a name taken from a clicked point, m_name stays as it was: if "102" was
    // due and the row became "A7", the next row gets "102".
    if (!m_bNameTaken && count > 0 && !typed.isEmpty())
        m_name = Incremented(typed);
    else if (!m_bNameTaken && !typed.isEmpty())
        m_name = typed;
    m_bNameTaken = false;
    SetText(kName, m_name);
    ShowObjType();
    m_pList->SetCurSel(row + 1);
    if (kxw::Wnd* name = GetDlgItem(kName)) GotoDlgCtrl(name);
    OnFocus();
    UpdateExtent();
    UpdateButtons();
    NotifyChanged(0, nullptr);
}

void KxLinePointsDialog::UpdateExtent()
{
    if (!m_line) return;
    KxRect extent;
    extent.SetRectEmpty();
    bool first = true;
    for (const KxLinePoints::Point& p : KxLinePoints::Points(Rows(), *m_line, m_bRelative != 0)) {
        // The first point is marked with 1 so that the rectangle starts at it and does not also
        // span the origin, which may be far from the project's coordinates.
        extent.AddPoint(p.plan.x, p.plan.y, first ? 1 : 0);
        first = false;
    }
    m_rcMinMax = extent;
}

void KxLinePointsDialog::LoadRow(int row)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return;
    const QStringList c = RowColumns(row);
    // A blank row leaves the fields alone, so a proposed name and coordinates are not wiped out.
    if (c.value(0).trimmed().isEmpty()) return;
    const double a = GetDouble(c.value(1));
    SetText(kName, c.value(0).trimmed());
    SetText(kAbscissa, c.value(1).trimmed());
    SetText(kOrdinate, c.value(2).trimmed());
    // EditText receives the height settings by pointer and may change the mode to suit the row's
    // text. EnableEntry() comes after it, because it locks the height field according to that
    // mode.
    SetText(kHeight, KxRefLineElev::EditText(c.value(3).trimmed(), LineHeight(a), &m_height));
    EnableEntry(true);
    m_info = InfoOfRow(row);
    ShowObjType();
}

tag_OBJINFO KxLinePointsDialog::InfoOfRow(int row) const
{
    tag_OBJINFO info;
    KxObjectTypes::ResetObjInfo(&info);
    if (!m_pObjectTypes || !m_pList) return info;
    const QStringList c = RowColumns(row);
    if (c.value(4).trimmed().isEmpty()) return info;
    // Rebuilds the text form that ObjInfoFromString reads: code "W" with the attributes "3" and ""
    // becomes "W|3||". A row without a code gets the reset info, even if attributes are filled in.
    QString text = c.value(4).trimmed() + u'|';
    for (int i = kxlinepointsdialog::kFixedColumns; i < c.size(); ++i)
        text += c[i] + u'|';
    m_pObjectTypes->ObjInfoFromString(text, &info, 0, 0);
    return info;
}

// One entry per list row, blank ones too, so that the result matches Rows() index by index when
// both go to Report() and Store().
std::vector<tag_OBJINFO> KxLinePointsDialog::RowInfos() const
{
    std::vector<tag_OBJINFO> infos;
    for (int i = 0; m_pList && i < m_pList->GetItemCount(); ++i)
        infos.push_back(InfoOfRow(i));
    return infos;
}

void KxLinePointsDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (!m_pList || click.row < 0 || click.row >= m_pList->GetItemCount()) return;
    const int count = m_pList->GetItemCount();
    // A click on the blank last row starts that entry afresh: the row is removed and NextEntry()
    // inserts it again, counting the name up from the one now in the field.
    if (click.row == count - 1 && click.row > 0 && m_pList->GetItemText(click.row, 0).trimmed().isEmpty()) {
        m_pList->DeleteItem(click.row);
        m_pList->SetCurSel(click.row - 1);
        NextEntry();
        return;
    }
    LoadRow(click.row);
    const QStringList c = RowColumns(click.row);
    if (m_line && !c.value(1).trimmed().isEmpty() && !c.value(2).trimmed().isEmpty()) {
        double a = 0.0, o = 0.0;
        // In relative mode the place of a row depends on all rows above it, so the steps are
        // summed first: 10/0 followed by 5/2 gives 15/2. Only that sum can be turned into plan
        // coordinates.
        KxLinePoints::Accumulated(Rows(), std::size_t(click.row), m_bRelative != 0, &a, &o);
        const KxPoint p = m_line->LineToPlan(a, o);
        SetHotPlace(p.x, p.y, 1);
        NotifyChanged(0, nullptr);
    }
}

void KxLinePointsDialog::OnListChanged(kxw::WPARAM, kxw::LPARAM)
{
    UpdateButtons();
    const int row = CurrentRow();
    if (row < 0 || !m_line) return;
    // The list can change on its own, for instance by editing or dragging. The fields are reloaded
    // only if they differ from the current row. Both texts are brought to the same bar first, so
    // the comparison does not depend on the list's separator.
    if (RowColumns(row).join(u'|') != RowText().replace(QChar(m_pList->GetSeparator()), u'|')) {
        LoadRow(row);
        NotifyChanged(0, nullptr);
    }
}

// ---- Clicks --------------------------------------------------------------------------------------------------

int KxLinePointsDialog::CatchPoint(std::int64_t index)
{
    if (m_pRefLine) return m_pRefLine->CatchPoint(index);
    KxProject* project = GetProject();
    if (!project || !m_line || index < 0 || index >= project->GetPointCount()) return 0;
    // A point without a valid plan position has nothing to project onto the line and is refused
    // with 0.
    if ((project->GetPointValidity(index) & KxPointArray::kPosition) == 0) return 0;
    const KxPoint3D p = project->GetPoint3D(index);
    return CatchCoords(p.x, p.y, kxlinepointsdialog::Tolerance(), 1);
}

int KxLinePointsDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    using namespace kxlinepointsdialog;
    if (m_pRefLine) return m_pRefLine->CatchCoords(x, y, tolerance, flags);
    KxProject* project = GetProject();
    if (flags != 1 || !m_line || !project) return 0;
    // The name typed for this entry stays; after a name taken from a point the running name comes back.
    const QString typed = GetDlgItemText(kName).trimmed();
    QString name = m_bNameTaken || typed.isEmpty() ? m_name : typed;
    m_bNameTaken = false;
    std::int64_t nearest = -1;
    // The search radius is never below the general tolerance. Since d <= best also accepts equal
    // distances, the later of two points at the same place wins: of indices 4 and 9 it is 9.
    double best = std::max(tolerance, Tolerance());
    // The checkbox is part of the loop condition: when it is off, no point is searched and the
    // clicked coordinates are used as they are.
    for (std::int64_t k = 0; m_bNameFromPoint && k < project->GetPointCount(); ++k) {
        if ((project->GetPointValidity(k) & KxPointArray::kPosition) == 0 || !project->IsPointShown(k)) continue;
        const KxPoint3D p = project->GetPoint3D(k);
        const double d = std::hypot(p.x - x, p.y - y);
        if (d <= best) {
            best = d;
            nearest = k;
        }
    }
    if (nearest >= 0) {
        const KxPoint3D p = project->GetPoint3D(nearest);
        // The click snaps to the point found, so abscissa and ordinate belong to the same point as
        // the name.
        x = p.x;
        y = p.y;
        project->ActivatePointAt(nearest);
        name = project->GetPointName(nearest, 0).trimmed();
        m_bNameTaken = true;
    }
    double a = 0.0, o = 0.0;
    m_line->PlanToLine(KxPoint(x, y), &a, &o);
    const int row = CurrentRow();
    // A relative entry is the difference from the previous row's summed position: with 20/3 before
    // and a click at 25/1 the fields get 5 and -2. The first row has no predecessor and stays
    // absolute.
    if (m_bRelative && row > 0) {
        double pa = 0.0, po = 0.0;
        KxLinePoints::Accumulated(Rows(), std::size_t(row - 1), true, &pa, &po);
        a -= pa;
        o -= po;
    }
    // The three texts are set silently and the row is written once afterwards. Otherwise it would
    // be updated with a new name beside old coordinates, and a focused name field would clear
    // m_bNameTaken.
    SetText(kName, name);
    SetText(kAbscissa, Coordinate(a, false));
    SetText(kOrdinate, Coordinate(o, true));
    RowFollowsFields();
    return 1;
}

// ---- Heights and object types --------------------------------------------------------------------------------

void KxLinePointsDialog::OnHeightMode()
{
    if (!m_pList) return;
    const double tolerance = kxlinepointsdialog::Tolerance();
    if (m_line && (std::abs(m_values.ordinate1) > tolerance || std::abs(m_values.ordinate2) > tolerance))
        m_height.mode = KxRefLineElev::kSingle;
    KxReflineElevDialog dialog(LineHeightsAvailable(), m_height, this);
    if (dialog.DoModal() != IDOK) return;
    ApplyHeightChoice(dialog.GetSettings());
}

void KxLinePointsDialog::ApplyHeightChoice(const KxRefLineElev::Settings& chosen)
{
    m_height.mode = chosen.mode;
    m_height.cross1 = chosen.cross1;
    m_height.cross2 = chosen.cross2;
    // The comparison relies on the order of the modes: kLine and those after it need heights along
    // the line. Without them the choice falls back to single heights.
    if (!LineHeightsAvailable() && m_height.mode >= KxRefLineElev::kLine) m_height.mode = KxRefLineElev::kSingle;
    kxw::Wnd* edit = GetDlgItem(kHeight);
    if (edit) edit->EnableWindow(true);
    if (m_height.mode == KxRefLineElev::kReference) {
        m_height.reference = chosen.reference;
        // A reference height of 0 counts as none given, so the mode goes back to single heights.
        if (m_height.reference == 0.0) m_height.mode = KxRefLineElev::kSingle;
    }
    const double g = LineHeight(GetDouble(GetDlgItemText(kAbscissa)));
    const double o = GetDouble(GetDlgItemText(kOrdinate));
    const QString shown = KxRefLineElev::EditAfterChoice(m_height, GetDlgItemText(kHeight), g, o);
    if (m_height.mode == KxRefLineElev::kLine || m_height.mode == KxRefLineElev::kLineSlope) {
        SetText(kHeight, shown);
        if (edit) edit->EnableWindow(false);
    }
    // The row keeps the mode's text; the edit keeps showing the height chosen until the fields change.
    if (!m_pList || !m_line) return;
    if (m_pList->GetItemCount() == 0) m_pList->AddEmptyInitLine();
    const int row = CurrentRow();
    // This does not go through RowFollowsFields(), because RowText() may rewrite the height edit;
    // the chosen text is put back after the row is written.
    const QStringList columns = RowText().split(QChar(m_pList->GetSeparator()));
    for (int column = 0; column < ColumnCount(); ++column)
        m_pList->SetItemText(row, column, columns.value(column));
    SetText(kHeight, shown);
    UpdateButtons();
    NotifyChanged(0, nullptr);
}

void KxLinePointsDialog::OnObjType()
{
    KxProject* project = GetProject();
    if (!project) return;
    // The query works on a copy, so if it is not confirmed the current object type stays as it
    // was.
    tag_OBJINFO info = m_info;
    if (!project->QueryPointType(GetDlgItemText(kName).trimmed(), info, Feedback())) return;
    m_info = info;
    ShowObjType();
    RowFollowsFields();
}

// ---- Report, storing, closing --------------------------------------------------------------------------------

int KxLinePointsDialog::ListResult()
{
    // Writes the report without showing it and returns 0 if project, reports or line are missing.
    // OnResult() shows the list afterwards, while OnOK() uses it just to put the entries on record
    // before storing.
    KxProject* project = GetProject();
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!project || !reports || !m_line) return 0;
    return KxLinePoints::Report(*reports, *project, m_values, *m_line, Rows(), RowInfos(), m_bRelative != 0);
}

void KxLinePointsDialog::OnResult()
{
    if (!ListResult()) return;
    if (KxReports* reports = KxCoreServices::Get().GetReports(1)) reports->ShowListReport();
}

void KxLinePointsDialog::OnOK()
{
    KxProject* project = GetProject();
    if (!project || !m_line) return;
    m_bRelative = IsDlgButtonChecked(kRelative) ? 1 : 0;
    // The rows are read once and kept, because the list is emptied below while the last point's
    // name is still needed.
    const std::vector<KxLinePoints::Row> rows = Rows();
    if (KxLinePoints::NamedCount(rows) == 0) return;
    ListResult();
    if (KxReports* reports = KxCoreServices::Get().GetReports(1)) reports->CloseAllTmpLists(1);
    const KxLinePoints::Stored stored =
        KxLinePoints::Store(*project, rows, RowInfos(), *m_line, m_bRelative != 0, Feedback());
    project->RefreshView(6);
    if (stored.complete) m_bStored = true;
    QString last;
    for (const KxLinePoints::Row& row : rows)
        if (row.IsPoint()) last = row.name;
    if (m_pList) m_pList->DeleteAllItems();
    // Numbering goes on from the last row that is a point: after "107" the next proposal is "108".
    if (!last.isEmpty()) m_name = kxlinepointsdialog::Incremented(last);
    SetText(kName, m_name);
    // m_name already holds the next name, so the flag makes NextEntry() use it unchanged. The row
    // opened by PrepareEntry() stays blank here, so no row counts as named and closing right after
    // storing asks no question.
    m_bNameTaken = true;
    PrepareEntry();
}

// Reads checkboxes, window size and column widths from live controls, so it must run before the
// base class closes the dialog.
void KxLinePointsDialog::SaveSettings()
{
    m_bRelative = IsDlgButtonChecked(kRelative) ? 1 : 0;
    m_bNameFromPoint = IsDlgButtonChecked(kNameFromPoint) ? 1 : 0;
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_pList) {
        m_dFactor = m_pList->GetFactor();
        m_colWidths = m_pList->GetColumnWidths();
    }
    m_objInfo = KxObjectTypes::ObjInfoToString(m_info);
    SaveINI(1);
}

void KxLinePointsDialog::OnCancel()
{
    const int named = KxLinePoints::NamedCount(Rows());
    // Named rows have not been stored yet, as OnOK() empties the list. Any answer but 1 keeps the
    // dialog open with nothing changed.
    if (named > 0 && Feedback().Ask(kxlinepointsdialog::kModule, kTemplate, 1085, 11, kUnsavedQuestion, named) != 1)
        return;
    if (KxReports* reports = KxCoreServices::Get().GetReports(1)) reports->CloseAllTmpLists(0);
    m_pRefLine.reset();
    SaveSettings();
    KxTaskDialog::OnCancel();
}

// ---- Preview -------------------------------------------------------------------------------------------------

void KxLinePointsDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                              double size)
{
    if (!dc) return;
    if (m_pRefLine) {
        m_pRefLine->Draw(dc, pixelX, orgX, pixelY, orgY, colour, 1.0);
        return;
    }
    if (!m_line) return;
    KxRefLineDialog::DrawLineWithArrow(*m_line, dc, pixelX, orgX, pixelY, orgY, colour);
    const QPen previous = dc->GetPen();
    QPen dotted(kxw::ColorFromRef(colour), 1);
    dotted.setStyle(Qt::DotLine);
    dc->SelectPen(dotted);
    // Draws between two places given in abscissa and ordinate. Both ends pass through LineToPlan,
    // so the preview follows the line's direction and scale.
    const auto segment = [&](double a1, double o1, double a2, double o2) {
        dc->MoveTo(GetDrawPoint(m_line->LineToPlan(a1, o1), pixelX, orgX, pixelY, orgY));
        dc->LineTo(GetDrawPoint(m_line->LineToPlan(a2, o2), pixelX, orgX, pixelY, orgY));
    };
    // Dotted offsets from the line to its two tie points; with an ordinate of 0 the tie point is
    // on the line and the segment has no length.
    segment(m_values.abscissa1, 0.0, m_values.abscissa1, m_values.ordinate1);
    segment(m_values.abscissa2, 0.0, m_values.abscissa2, m_values.ordinate2);
    if (m_pList) {
        const bool relative = IsDlgButtonChecked(kRelative) != 0;
        const std::vector<KxLinePoints::Row> rows = Rows();
        const int current = CurrentRow();
        std::uint32_t active = colour;
        if (KxLayers* layers = KxCoreServices::Get().GetLayers()) active = layers->GetActiveColor(colour);
        KxWinApp* app = KxWinApp::Current();
        const int resolution = app ? app->GetScreenResolution(2) : 96;
        QFont font(QStringLiteral("Arial"));
        // An 8 point font in pixels: at 96 dpi and size 1 that is 8 * 96 / 72 = 10.67, rounded to
        // 11. The lower bound of 1 is needed because Qt requires a pixel size above zero.
        font.setPixelSize(std::max(1, int(std::lround(8.0 * resolution / 72.0 * size))));
        const QFont previousFont = dc->SelectFont(font);
        double previousA = m_values.abscissa1, previousO = 0.0;
        for (const KxLinePoints::Point& p : KxLinePoints::Points(rows, *m_line, relative)) {
            if (relative) {
                // A relative entry is drawn as a step from the previous point, first along the
                // line, then across it: from 20/3 to 25/1 the corner is at 25/3. The first step
                // starts at the line's first abscissa with ordinate 0.
                segment(previousA, previousO, p.abscissa, previousO);
                segment(p.abscissa, previousO, p.abscissa, p.ordinate);
            } else {
                segment(p.abscissa, 0.0, p.abscissa, p.ordinate);
            }
            previousA = p.abscissa;
            previousO = p.ordinate;
            // The current entry is found by its list row and not by counting points, since blank
            // rows may yield no point.
            const QColor previousColour = dc->SetTextColor(kxw::ColorFromRef(p.row == current ? active : colour));
            const QPoint at = GetDrawPoint(p.plan, pixelX, orgX, pixelY, orgY) + QPoint(4, 4);
            dc->ExtTextOut(at.x(), at.y(), 0, QRect(), p.name);
            dc->SetTextColor(previousColour);
        }
        dc->SelectFont(previousFont);
    }
    // The caller's pen goes back into the device context, which is shared with whatever is drawn
    // next.
    dc->SelectPen(previous);
}
