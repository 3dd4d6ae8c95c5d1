/*
 * Edits the baselines of one station in a table with one row per rover point, while the fields
 * below show the selected row. A row travels as text with its cells joined by '|': from the
 * station into the table, from there into the fields, and back into the table with each change of
 * a field. The station's baselines are replaced from the table only on OK. While m_bReady is false
 * the change handlers do nothing, so code that fills controls clears it first. Clicks in the view
 * fill the rover name or select a baseline.
 */
#include "gps/ui/KxGpsStatDialog.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxSizeBand.h"
#include "gps/KxGpsBaselineEditRow.h"
#include "gps/KxGpsStation.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxObjectTypePreview.h"
#include "obs/KxObsPoints.h"
#include "obstasks/ui/KxObsStatDialog.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "points/ui/KxPtListCtrl.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace kxgpsstatdialog
{
const QString kSection = QStringLiteral("KxGpsStatDialog");
constexpr double kDefaultFactor = 2.9;
/// The least window size (dialog units).
constexpr int kMinWidth = 245;
constexpr int kMinHeight = 197;
/// The GNSS vectors' kind of decimals.
constexpr unsigned kGpsDecimalsKind = 5;
/// Import and export of the table through its exchange file.
constexpr unsigned kImportExport = 3;

constexpr unsigned kCaptionText = 21541;
constexpr unsigned kTitlesText = 21542;
constexpr unsigned kPromptsText = 21543;
constexpr unsigned kAttributeText = 21544;
constexpr unsigned kNextTipText = 21558;

/// The rows of controls below the table, each moving with the lower edge.
const std::initializer_list<std::initializer_list<unsigned>> kBands = {
    {KxGpsStatDialog::kGroup},
    {21558, KxGpsStatDialog::kName, 21564, 21566, KxGpsStatDialog::kRatio},
    {21559, KxGpsStatDialog::kDx, KxGpsStatDialog::kSx, 21562, KxGpsStatDialog::kHeightRef},
    {21560, KxGpsStatDialog::kDy, KxGpsStatDialog::kSy, 21563, KxGpsStatDialog::kHeightRover},
    {21561, KxGpsStatDialog::kDz, KxGpsStatDialog::kSz, KxGpsStatDialog::kCode, KxGpsStatDialog::kPreview},
    {21565, KxGpsStatDialog::kDate, KxGpsStatDialog::kTime, KxGpsStatDialog::kDuration, KxGpsStatDialog::kNext},
    {IDOK, IDCANCEL}};

/// The distance of (x, y) from the segment, or -1 when its foot lies beyond an end.
double SegmentDistance(const KxPoint& from, const KxPoint& to, double x, double y)
{
    // For the segment (0, 0) to (10, 0) and the point (4, 3), length2 is 100 and along is 40 / 100
    // = 0.4, so the foot lies on the segment. The cross product is -30 and the distance 30 / 10 =
    // 3. The point (12, 3) has along 1.2 and gives -1.
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double length2 = dx * dx + dy * dy;
    // Written as a negation so that NaN coordinates are turned away along with a segment of length
    // zero, which would divide by zero below.
    if (!(length2 > 0)) return -1;
    const double along = ((x - from.x) * dx + (y - from.y) * dy) / length2;
    if (along < 0 || along > 1) return -1;
    return std::fabs((x - from.x) * dy - (y - from.y) * dx) / std::sqrt(length2);
}
} // namespace kxgpsstatdialog

KXW_REGISTER_RESOURCES(KxGpsStatDialog)
{
    using D = KxGpsStatDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 21541, QStringLiteral("Referenzpunkt"));
    // Titles and prompts name the same columns in the same order: thirteen text fields, then the
    // code. The field ids, the length lists and the row texts go by that order too, so a new
    // column has to be added in all of them.
    r.AddString(module, 21542,
                QStringLiteral("Roverpunkt      |Delta-X (m)   |Delta-Y (m)   |Delta-Z (m)   |Stdabw.X (m)  "
                               "|Stdabw.Y (m)  |Stdabw.Z (m)  |Ratio      |Startdatum    |Startzeit |Dauer     "
                               "|Ant.höhe1 (m)|Ant.höhe2 (m)|Code   "));
    r.AddString(module, 21543,
                QStringLiteral("Roverpunktname|Delta-X (m)|Delta-Y (m)|Delta-Z (m)|Std.abw. X (m)|Std.abw. Y (m)|"
                               "Std.abw. Z (m)|Ratio|Startdatum|Startzeit|Dauer (Stunden und Min.)|"
                               "Antennenhöhe1 (m)|Antennenhöhe2 (m)|Punktart (Code)"));
    r.AddString(module, 21544, QStringLiteral("Attribut %d"));
    r.AddString(module, 21558, QStringLiteral("Nächster Roverpunkt"));
    kxw::Dlg d(D::kTemplate, u"X");
    d.font(u"Microsoft Sans Serif", 8).size(kxgpsstatdialog::kMinWidth, kxgpsstatdialog::kMinHeight);
    d.style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    // Only keeps the place of the table; CreateList makes the real control under the same id.
    d.placeholder(D::kList, kxw::Kind::ListView).at(4, 4, 237, 82);
    d.group(D::kGroup, u"Basislinie").at(4, 88, 237, 90).end();
    d.label(21558, u"&Roverpunkt").at(10, 100, 42, 8);
    d.edit(D::kName).at(54, 98, 62, 12);
    d.label(21564, u"Std.abw. (m)").at(120, 100, 48, 8);
    d.label(21566, u"R&atio").at(172, 100, 30, 8);
    d.edit(D::kRatio).at(204, 98, 32, 12);
    d.label(21559, u"Delta-&X (m)").at(10, 116, 42, 8);
    d.edit(D::kDx).at(54, 114, 62, 12);
    d.edit(D::kSx).at(120, 114, 48, 12);
    d.label(21562, u"Ant.h.&1").at(172, 116, 30, 8);
    d.edit(D::kHeightRef).at(204, 114, 32, 12);
    d.label(21560, u"Delta-&Y (m)").at(10, 132, 42, 8);
    d.edit(D::kDy).at(54, 130, 62, 12);
    d.edit(D::kSy).at(120, 130, 48, 12);
    d.label(21563, u"Ant.h.&2").at(172, 132, 30, 8);
    d.edit(D::kHeightRover).at(204, 130, 32, 12);
    d.label(21561, u"Delta-&Z (m)").at(10, 148, 42, 8);
    d.edit(D::kDz).at(54, 146, 62, 12);
    d.edit(D::kSz).at(120, 146, 48, 12);
    d.button(D::kCode, u"&Code...").at(172, 146, 30, 12);
    d.label(D::kPreview, QString()).at(204, 148, 32, 8);
    d.label(21565, u"&Start/Dauer").at(10, 164, 42, 8);
    d.edit(D::kDate).at(54, 162, 62, 12);
    d.edit(D::kTime).at(120, 162, 24, 12);
    d.edit(D::kDuration).at(146, 162, 22, 12);
    d.button(D::kNext, u">>").at(204, 162, 32, 12);
    d.defButton(IDOK, u"OK").at(4, 181, 54, 14);
    d.button(IDCANCEL, u"Abbrechen").at(62, 181, 54, 14);
    r.AddDialog(module, d);
}

// Each of the thirteen text fields needs two entries: the change message carries typing into the
// table row, and the focus message records the field for later picks in the view. A field without
// the first would not update the row when it is typed in.
KXW_MAP(KxGpsStatDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxGpsStatDialog::kNext, &KxGpsStatDialog::OnNext)
    .onControl(kxm::BN_CLICKED, KxGpsStatDialog::kCode, &KxGpsStatDialog::OnCodeButton)
    .onNotify(KxGpsStatDialog::kList, kxm::LVN_ITEMCHANGED, &KxGpsStatDialog::OnListItemChanged)
    .onControl(kxm::EN_CHANGE, KxGpsStatDialog::kName, &KxGpsStatDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxGpsStatDialog::kDx, &KxGpsStatDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxGpsStatDialog::kDy, &KxGpsStatDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxGpsStatDialog::kDz, &KxGpsStatDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxGpsStatDialog::kSx, &KxGpsStatDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxGpsStatDialog::kSy, &KxGpsStatDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxGpsStatDialog::kSz, &KxGpsStatDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxGpsStatDialog::kRatio, &KxGpsStatDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxGpsStatDialog::kDate, &KxGpsStatDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxGpsStatDialog::kTime, &KxGpsStatDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxGpsStatDialog::kDuration, &KxGpsStatDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxGpsStatDialog::kHeightRef, &KxGpsStatDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxGpsStatDialog::kHeightRover, &KxGpsStatDialog::OnFieldChanged)
    .onControl(kxm::EN_SETFOCUS, KxGpsStatDialog::kName, &KxGpsStatDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxGpsStatDialog::kDx, &KxGpsStatDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxGpsStatDialog::kDy, &KxGpsStatDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxGpsStatDialog::kDz, &KxGpsStatDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxGpsStatDialog::kSx, &KxGpsStatDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxGpsStatDialog::kSy, &KxGpsStatDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxGpsStatDialog::kSz, &KxGpsStatDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxGpsStatDialog::kRatio, &KxGpsStatDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxGpsStatDialog::kDate, &KxGpsStatDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxGpsStatDialog::kTime, &KxGpsStatDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxGpsStatDialog::kDuration, &KxGpsStatDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxGpsStatDialog::kHeightRef, &KxGpsStatDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxGpsStatDialog::kHeightRover, &KxGpsStatDialog::OnFieldFocus);

KxGpsStatDialog::KxGpsStatDialog(KxCoorBase* project, KxGpsStation* station, kxw::Wnd* parent, bool isNew)
    : KxTaskDialog(kTemplate, parent), m_pStation(station), m_bNew(isNew), m_ownFeedback(this),
      m_pFeedback(&m_ownFeedback)
{
    m_pBase = project;
    m_nWanted = kWantPoint;
    // The station editor that runs this dialog holds the project's edit lock and ends it itself.
    SetOwnerWnd(nullptr);
}

KxGpsStatDialog::~KxGpsStatDialog()
{
    // The list is null when its window could not be created, hence the check.
    if (m_pList) m_pList->DestroyWindow();
}

void KxGpsStatDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    // The code and the attributes have no text field and are not exchanged here; they are kept in
    // m_objInfo.
    for (int i = 0; i < 13; ++i)
        kxw::DDX_Text(dx, kFields[i], m_fields[i]);
}

// ---- Set-up ---------------------------------------------------------------------------------------------------

bool KxGpsStatDialog::OnInitDialog()
{
    using namespace kxgpsstatdialog;
    // Filling the controls below sends change messages, which must not write into a table that is
    // still being built.
    m_bReady = false;
    const QSize initial = GetDialogSizeForSave();
    // The template's own size and the default factor are set before the settings are loaded over
    // them.
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    m_dFactor = kDefaultFactor;
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(1, kSection);
    m_objInfo.clear();
    // The table alone takes up the change in height; the bands of fields and buttons keep theirs.
    const int listBand = AddResizingBand(KxSizeBand::Stretching);
    AddResizingCtrl(listBand, kList, KxSizeBand::Stretching);
    for (const auto& band : kBands) {
        const int fixed = AddResizingBand(KxSizeBand::Fixed);
        for (unsigned id : band)
            AddResizingCtrl(fixed, id, KxSizeBand::Fixed);
    }
    KxTaskDialog::OnInitDialog();
    if (m_bBesideView && GetWidget()) GetWidget()->setWindowModality(Qt::NonModal);
    const QSize least = MapDialogRect(QRect(0, 0, kMinWidth, kMinHeight)).size();
    // A stored size below the minimum is raised to it. The minimum is in dialog units and is
    // converted to pixels first, as the stored size is in pixels.
    SetSize(std::max(m_nWidth, least.width()), std::max(m_nHeight, least.height()));
    SetWindowText(kxw::LoadString(kCaptionText) + u' ' + (m_pStation ? m_pStation->GetName().trimmed() : QString()));
    m_pPreview = std::make_unique<KxObjectTypePreview>(*this);
    // Must be known before CreateList and FillList, since it sets the number of columns and the
    // number of cells in a row.
    m_nAttributes = AttributeCount();
    CreateList();
    // The band was set up with the id alone, before the table existed; now it gets the control
    // itself.
    SetResizingCtrl(listBand, kList, m_pList.get());
    LimitFields();
    m_tips.AddWindowTool(GetDlgItem(IDOK), kNextTipText);
    FillList();
    // From here on, input in the fields is written into the table.
    m_bReady = true;
    GotoDlgCtrl(GetDlgItem(kName));
    InitDraw(1);
    // False tells the dialog framework that the focus has already been set and is to stay on the
    // name field.
    return false;
}

// Takes the larger of what the object types and the station use, limited by the setting. With 3
// and 5 in use and a setting of 4, the result is 4; a negative setting gives 0.
int KxGpsStatDialog::AttributeCount() const
{
    KxCoreServices& services = KxCoreServices::Get();
    KxObjectTypes* types = services.GetObjectTypes();
    const int used = std::max(types ? types->GetMaxAttCount() : 0, m_pStation ? m_pStation->GetMaxUsedAttribs() : 0);
    return std::max(0, std::min(used, services.GetSetting(KxCoreServices::kMaxAtt)));
}

// For two attributes the prompts end in "|Attribut 1|Attribut 2", while the titles get just the
// padded numbers to keep the columns narrow.
QString KxGpsStatDialog::Titles(unsigned fixedId, bool prompts) const
{
    QString titles = kxw::LoadString(fixedId);
    const QString attribute = kxw::LoadString(kxgpsstatdialog::kAttributeText);
    for (int a = 1; a <= m_nAttributes; ++a)
        titles += u'|' + (prompts ? kxw::Format(attribute, a) : QStringLiteral("  %1  ").arg(a));
    return titles;
}

void KxGpsStatDialog::CreateList()
{
    using namespace kxgpsstatdialog;
    auto list = std::make_unique<KxPtListCtrl>();
    // On failure m_pList stays null, and the methods that use the table check for that.
    if (!list->Create(kList, this, nullptr)) return;
    m_pList = std::move(list);
    m_pList->SetTitle(Titles(kTitlesText, false), m_dFactor);
    const int decimals = KxCoreServices::Get().GetDecimals(kGpsDecimalsKind);
    // The lengths count characters. With 4 decimals a difference may have 12, as in
    // "-123456.1234", and a standard deviation 7, as in "12.1234".
    std::vector<int> lengths = {KxPointArray::GetNameMaxLen(),
                                decimals + 8,
                                decimals + 8,
                                decimals + 8,
                                decimals + 3,
                                decimals + 3,
                                decimals + 3,
                                6,
                                11,
                                5,
                                5,
                                6,
                                6};
    // The array needs an entry for every column; the code and attribute columns are filled up with
    // 0.
    lengths.resize(size_t(KxGpsBaselineEditRow::kFixedColumns + m_nAttributes), 0);
    m_pList->EnableEdit(Titles(kPromptsText, true), lengths.data(), 1, 1, 0);
    m_pList->AllowDragging();
    m_pList->AllowFileImEx(QStringLiteral("MeasureGps"), u'|', kImportExport);
    m_pList->ShowPtTooltips(kxw::LoadString(kPromptsText), KxGpsBaselineEditRow::kCode);
}

void KxGpsStatDialog::LimitFields()
{
    const int decimals = KxCoreServices::Get().GetDecimals(kxgpsstatdialog::kGpsDecimalsKind);
    // The same limits as for the table columns in CreateList. Change both together, or a text that
    // fits into the table could not be typed in the field, or the reverse.
    const int limits[13] = {KxPointArray::GetNameMaxLen(),
                            decimals + 8,
                            decimals + 8,
                            decimals + 8,
                            decimals + 3,
                            decimals + 3,
                            decimals + 3,
                            6,
                            11,
                            5,
                            5,
                            6,
                            6};
    for (int i = 0; i < 13; ++i)
        if (auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(int(kFields[i])))) edit->SetLimitText(limits[i]);
}

void KxGpsStatDialog::FillList()
{
    if (!m_pList) return;
    if (m_bNew || !m_pStation) {
        // A row of n empty cells is n - 1 separators. A new station starts with such a row, so
        // there is something to type into.
        m_pList->InsertItem(0, QString(KxGpsBaselineEditRow::kFixedColumns + m_nAttributes - 1, u'|'));
    } else {
        for (qsizetype i = 0; i < m_pStation->GetTargetCount(); ++i)
            m_pList->InsertItem(int(i), KxGpsBaselineEditRow::Format(m_pStation->GetTargetPtr(i), m_nAttributes),
                                std::uint64_t(i));
    }
    m_pList->SetCurSel(0);
    // Without baselines the table is empty and this does nothing; the first input then adds a row.
    LoadRow(0);
}

// ---- Rows and fields --------------------------------------------------------------------------------------------

QString KxGpsStatDialog::GetRow(int row) const
{
    // The cells are trimmed just as FieldsText trims the fields, so the two texts can be compared
    // directly. A row out of range gives an empty text.
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return QString();
    QStringList cells;
    for (int c = 0; c < m_pList->GetColumnCount(); ++c)
        cells.append(m_pList->GetItemText(row, c).trimmed());
    return cells.join(u'|');
}

void KxGpsStatDialog::LoadRow(int row)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return;
    const QString text = GetRow(row);
    // An incomplete row is shown only when it is the last one, the row still being entered. With
    // four rows, selecting an incomplete row 1 leaves the fields as they were, while an incomplete
    // row 3 is shown.
    if (KxGpsBaselineEditRow::IsComplete(text) || row == m_pList->GetItemCount() - 1) ShowRow(text);
}

void KxGpsStatDialog::ShowRow(const QString& text)
{
    // The old state is restored at the end instead of setting true, because callers such as
    // OnInitDialog and StoreRows have already cleared the flag and need it to stay so.
    const bool ready = m_bReady;
    m_bReady = false;
    QStringList cells = text.split(u'|');
    // Short rows are filled up so that the thirteen accesses by index below stay in range.
    while (cells.size() < KxGpsBaselineEditRow::kFixedColumns + m_nAttributes)
        cells.append(QString());
    for (int i = 0; i < 13; ++i)
        m_fields[i] = cells[i];
    // Code and attributes stay together as one text, the form in which the object types read them.
    m_objInfo = cells.mid(KxGpsBaselineEditRow::kCode, 1 + m_nAttributes).join(u'|');
    UpdateData(false);
    ShowPreview();
    m_bReady = ready;
}

QString KxGpsStatDialog::FieldsText()
{
    // Input that the data exchange rejects gives an empty text.
    if (!UpdateData(true)) return QString();
    QStringList cells;
    for (const QString& field : m_fields)
        cells.append(field.trimmed());
    QStringList info = m_objInfo.split(u'|');
    for (QString& cell : info)
        cell = cell.trimmed();
    // Filled up here and cut below to exactly one code and the attributes, so the result has the
    // cell count of a table row. With two attributes, "101" becomes "101||".
    while (info.size() < 1 + m_nAttributes)
        info.append(QString());
    cells += info.mid(0, 1 + m_nAttributes);
    return cells.join(u'|');
}

void KxGpsStatDialog::SelectRow(int row)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return;
    const bool ready = m_bReady;
    // Keeps OnListItemChanged out while the selection moves; the row is loaded directly
    // afterwards, and callers that want the view told do so themselves.
    m_bReady = false;
    m_pList->SetCurSel(row);
    m_bReady = ready;
    LoadRow(row);
    m_nSelected = row;
}

void KxGpsStatDialog::ShowPreview()
{
    const QString code = m_objInfo.section(u'|', 0, 0).trimmed();
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    // The preview needs a known object type with a short description. In all other cases it is
    // cleared and the bare code is written in its place, which is empty when there is no code.
    if (m_pPreview && types && !code.isEmpty()) {
        tag_OBJINFO info;
        types->ObjInfoFromString(m_objInfo, &info, 0, 0);
        if (info.pObjType && !info.pObjType->GetShortDesc().isEmpty()) {
            m_pPreview->SetPreview(kPreview, info, 2);
            return;
        }
    }
    if (m_pPreview) m_pPreview->SetPreview(kPreview, static_cast<const KxObjectType*>(nullptr), 0);
    SetDlgItemText(kPreview, code);
}

void KxGpsStatDialog::OnFieldChanged()
{
    if (!m_bReady || !m_pList) return;
    // The table can be empty, and the input needs a row to go into.
    if (m_pList->GetItemCount() == 0) m_pList->AddEmptyInitLine();
    const int row = m_pList->GetCurSel();
    if (row < 0) return;
    const QString text = FieldsText();
    // Both sides are trimmed, so typing a trailing blank does not rewrite the row.
    if (text != GetRow(row)) {
        m_pList->EditReplace(row, text);
        m_pList->Invalidate(false);
    }
}

void KxGpsStatDialog::OnFieldFocus()
{
    // The dialog's own focus field, also while the window is not the active one.
    const QWidget* focused = GetWidget() ? GetWidget()->focusWidget() : nullptr;
    // Remembers the field that has the focus within the dialog; the base class decides when there
    // is none.
    if (kxw::Wnd* field = kxw::Wnd::FromWidgetOrAncestor(focused))
        m_hFocusCtrl = field->GetSafeHwnd();
    else
        OnFocus();
}

bool KxGpsStatDialog::NameHasFocus() const
{
    // The field that keeps the dialog's focus while the view takes the clicks; else the one last focused.
    const QWidget* focused = GetWidget() ? GetWidget()->focusWidget() : nullptr;
    if (const kxw::Wnd* field = kxw::Wnd::FromWidgetOrAncestor(focused)) return field == GetDlgItem(kName);
    return HasFocus(kName) != 0;
}

void KxGpsStatDialog::OnListItemChanged()
{
    if (!m_bReady || !m_pList) return;
    const int row = m_pList->GetCurSel();
    if (row < 0) return;
    // After OnFieldChanged has written the row, both texts agree, so the fields are not refilled
    // under the user's typing. They differ when another row was selected or a cell was edited in
    // the table.
    if (FieldsText() != GetRow(row)) LoadRow(row);
    m_nSelected = row;
    NotifyChanged(0, nullptr);
}

void KxGpsStatDialog::OnNext()
{
    if (!m_pList) return;
    if (m_pList->GetItemCount() == 0) m_pList->AddEmptyInitLine();
    const int count = m_pList->GetItemCount();
    int current = m_pList->GetCurSel();
    // Without a selection the last row counts as the current one.
    if (current < 0) current = count - 1;
    // Moving on requires a complete row. With three rows and row 1 current, row 2 is selected;
    // with row 2 current, an empty row 3 is appended and the fields are cleared for it. An
    // incomplete row stays current.
    if (KxGpsBaselineEditRow::IsComplete(GetRow(current))) {
        if (current + 1 < count) {
            SelectRow(current + 1);
        } else {
            // Without this, clearing the fields one after another would write half-empty texts
            // into the table.
            m_bReady = false;
            m_pList->EditInsert(QString(KxGpsBaselineEditRow::kFixedColumns + m_nAttributes - 1, u'|'), count);
            for (QString& field : m_fields)
                field.clear();
            m_objInfo.clear();
            UpdateData(false);
            ShowPreview();
            m_nSelected = count;
            m_bReady = true;
        }
    } else if (current >= 2) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
    }
    GotoDlgCtrl(GetDlgItem(kName));
}

void KxGpsStatDialog::OnCodeButton()
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    if (!types) return;
    tag_OBJINFO info;
    // An existing code is offered as the starting value; otherwise the query starts with an empty
    // info. Cancelling it leaves the row unchanged.
    if (!m_objInfo.section(u'|', 0, 0).trimmed().isEmpty()) types->ObjInfoFromString(m_objInfo, &info, 0, 0);
    if (!types->QueryPointInfos(GetDlgItemText(kName).trimmed(), &info, *m_pFeedback)) return;
    m_objInfo = KxObjectTypes::ObjInfoToString(info);
    ShowPreview();
    // The code has no edit field whose change message would update the table, so the handler is
    // called directly.
    OnFieldChanged();
}

// ---- Picks in the view ------------------------------------------------------------------------------------------

int KxGpsStatDialog::CatchPoint(std::int64_t index)
{
    const KxObsPoints* points = m_pStation ? m_pStation->GetPoints() : nullptr;
    if (!m_bReady || !points || index < 0 || index >= points->PointCount()) return 1;
    // A picked point is taken only into an empty name field that has the focus, so a pick does not
    // overwrite a name already entered. The result is 1 whether or not the point was used.
    if (NameHasFocus() && GetDlgItemText(kName).trimmed().isEmpty()) {
        // Setting the text sends the change that writes the row.
        SetDlgItemText(kName, points->PointName(index).trimmed());
        GotoDlgCtrl(GetDlgItem(kName));
    }
    return 1;
}

int KxGpsStatDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    // Only flag value 1 is handled here; other values are handed back with 0.
    if (flags != 1) return 0;
    const KxObsPoints* points = m_pStation ? m_pStation->GetPoints() : nullptr;
    if (!points) return 1;
    // Points come before lines: a point within the tolerance is used even when a baseline passes
    // through the same place.
    if (const std::int64_t nearest = KxObsStatDialog::NearestPoint(*points, x, y, tolerance); nearest >= 0)
        return CatchPoint(nearest);
    // The lines can be computed only from a positioned station, so the position is tried once more
    // before giving up.
    if (!m_pStation->IsPositioned()) m_pStation->UpdatePos();
    if (!m_pStation->IsPositioned()) return 1;
    int hit = -1;
    for (qsizetype i = 0; i < m_pStation->GetTargetCount(); ++i) {
        // A baseline needs both its X and its Y difference to have a line in the plane.
        if ((m_pStation->GetTargetPtr(i).flags & (kxGpsX | kxGpsY)) != (kxGpsX | kxGpsY)) continue;
        KxPoint from, to;
        if (!m_pStation->GetTargetLine(i, from, to)) continue;
        const double distance = kxgpsstatdialog::SegmentDistance(from, to, x, y);
        // A foot beyond the ends gives -1 and is no hit. Of several lines within the tolerance,
        // the last in the station's order is selected.
        if (distance >= 0 && distance <= tolerance) hit = int(i);
    }
    if (hit >= 0) {
        SelectRow(hit);
        m_nSelected = hit;
        // SelectRow keeps the list handler quiet, so the change has to be announced here.
        NotifyChanged(0, nullptr);
    }
    return 1;
}

// ---- Ending -----------------------------------------------------------------------------------------------------

bool KxGpsStatDialog::StoreRows()
{
    // Without a table, a station or any row there is nothing to store; the dialog beeps and stays
    // open.
    if (!m_pList || !m_pStation || m_pList->GetItemCount() == 0) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return false;
    }
    QStringList rows;
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        rows.append(GetRow(row));
    m_bReady = false;
    const KxGpsBaselineEditRow::Failure failure = KxGpsBaselineEditRow::Store(*m_pStation, rows, *m_pFeedback);
    m_bReady = true;
    if (!failure.Failed()) return true;
    // The row in error comes into the fields even when it is incomplete.
    const int row = int(failure.row);
    m_bReady = false;
    m_pList->SetCurSel(row);
    // ShowRow is called directly because LoadRow passes over incomplete rows other than the last.
    ShowRow(rows[row]);
    m_nSelected = row;
    m_bReady = true;
    // The failing cell is an index in field order, so cell 0 leads to the rover point name.
    GotoDlgCtrl(GetDlgItem(int(kFields[failure.cell])));
    return false;
}

void KxGpsStatDialog::OnOK()
{
    // Rows that cannot be stored keep the dialog open, with the faulty row in the fields.
    if (!StoreRows()) return;
    SaveSettings();
    KxStepDialog::OnOK();
}

void KxGpsStatDialog::OnCancel()
{
    // Cancel drops the edited rows but still keeps the window size and the column factor.
    SaveSettings();
    KxStepDialog::OnCancel();
}

void KxGpsStatDialog::SaveSettings()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    // Without a table the factor loaded at the start is saved again.
    if (m_pList) m_dFactor = m_pList->GetFactor();
    SaveINI(1);
}
