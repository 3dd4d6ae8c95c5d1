// KxPointEntryDialog2: the window of the point entry by geographic or geocentric coordinates.

#include "ptedit/ui/KxPointEntryDialog2.h"

#include "api/KxDatum.h"
#include "api/KxTaskCall.h"
#include "coorbase/KxCoorBase.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxBeep.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "points/ui/KxPtListCtrl.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "ptedit/KxPointEntryCommit.h"
#include "ptedit/KxPointEntryTexts.h"
#include "utilities/KxNumbers.h"

namespace kxpointentrydialog2
{
const QString kSection = QStringLiteral("EditPointDialog2");
// The chooser shows these four kinds as rows 0 to 3. A kind's number is its row plus one, because
// 0 stands for "none chosen".
constexpr int kKinds = 4;
constexpr int kHeightLength = 12;
// Used wherever an angle is put into a degree edit, so an angle taken back from a row shows the
// same precision as one converted from the grid.
constexpr unsigned kAngleDecimals = 9;

// Reads a remembered coordinate text. Blank text counts as 0.0 and never reaches the parser.
double Number(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? 0.0 : GetDoubleExp(trimmed, 0, 0, 1);
}

// These fields lie on the same rectangles of the template as the Cartesian ones, so ShowKindFields
// may show only one of the two sets at a time.
const unsigned kGeographicFields[] = {KxPointEntryDialog2::kLongitudeLabelId, KxPointEntryDialog2::kLatitudeLabelId,
                                      KxPointEntryDialog2::kEllHeightLabelId, KxPointEntryDialog2::kLongitudeId,
                                      KxPointEntryDialog2::kLatitudeId,       KxPointEntryDialog2::kEllHeightId};
// X, Y and Z reuse the base dialog's easting, northing and height fields. Only their labels are
// new, so code that reads kEastId here gets a geocentric X, not a grid value.
const unsigned kCartesianFields[] = {KxPointEntryDialog2::kXLabelId, KxPointEntryDialog2::kYLabelId,
                                     KxPointEntryDialog2::kZLabelId, KxPointEntryDialog::kEastId,
                                     KxPointEntryDialog::kNorthId,   KxPointEntryDialog::kHeightId};
// Needed for each kind, and hidden only while the table still offers the choice of kinds.
const unsigned kNameFields[] = {KxPointEntryDialog2::kNameLabelId, KxPointEntryDialog::kNameId,
                                KxPointEntryDialog::kObjectTypeId, KxPointEntryDialog::kPreviewId};
} // namespace kxpointentrydialog2

KXW_REGISTER_RESOURCES(KxPointEntryDialog2)
{
    using D = KxPointEntryDialog2;
    // Several controls overlap on purpose: the longitude and X fields both sit at (72, 124), and
    // the hint covers the row of the labels. The template alone is therefore not a usable layout;
    // ShowKindFields has to run before the user sees it.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Punkteingabe")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(280, 210)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont)
                    .placeholder(D::kTableId, kxw::Kind::ListView)
                    .at(7, 7, 266, 100)
                    .label(D::kHintId, u"Wählen Sie aus der Liste, welche Koordinaten Sie eingeben möchten")
                    .at(7, 112, 266, 8)
                    .label(D::kNameLabelId, u"&Name")
                    .at(7, 114, 60, 8)
                    .edit(D::kNameId)
                    .at(7, 124, 60, 12)
                    .label(D::kLongitudeLabelId, u"&Länge")
                    .at(72, 114, 70, 8)
                    .edit(D::kLongitudeId)
                    .at(72, 124, 70, 12)
                    .label(D::kLatitudeLabelId, u"&Breite")
                    .at(146, 114, 70, 8)
                    .edit(D::kLatitudeId)
                    .at(146, 124, 70, 12)
                    .label(D::kEllHeightLabelId, u"&Höhe")
                    .at(220, 114, 53, 8)
                    .edit(D::kEllHeightId)
                    .at(220, 124, 53, 12)
                    .label(D::kXLabelId, u"&X-Wert")
                    .at(72, 114, 70, 8)
                    .edit(D::kEastId)
                    .at(72, 124, 70, 12)
                    .label(D::kYLabelId, u"&Y-Wert")
                    .at(146, 114, 70, 8)
                    .edit(D::kNorthId)
                    .at(146, 124, 70, 12)
                    .label(D::kZLabelId, u"&Z-Wert")
                    .at(220, 114, 53, 8)
                    .edit(D::kHeightId)
                    .at(220, 124, 53, 12)
                    .button(D::kObjectTypeId, u"&Objektart...")
                    .at(7, 142, 60, 14)
                    .label(D::kPreviewId, u"")
                    .at(72, 145, 150, 8)
                    .defButton(D::kNextId, u">>")
                    .at(239, 142, 34, 14)
                    .check(D::kListId, u"&Protokoll erstellen (neue Punkte)")
                    .at(7, 170, 160, 10)
                    .button(IDOK, u"Übe&rnehmen")
                    .at(223, 189, 50, 14));
    // The factory gives no dialog without a project. Otherwise the calling view becomes the parent
    // window.
    KxProjectDialogFamily::Register(QStringLiteral("KxPointEntryDialog2"), [](KxTaskCall& call) -> KxTaskDialog* {
        return call.project ? new KxPointEntryDialog2(static_cast<kxw::Wnd*>(call.view), call.project) : nullptr;
    });
}

// The three geographic and the three Cartesian fields all report to the same handler as the name.
// Only the visible set can be typed into, so the handler need not tell them apart.
KXW_MAP(KxPointEntryDialog2, KxPointEntryDialog)
    .onCommand(KxPointEntryDialog::kNextId, &KxPointEntryDialog2::OnNext)
    .onCommand(KxPointEntryDialog::kObjectTypeId, &KxPointEntryDialog2::OnObjectType)
    .onControl(kxm::EN_CHANGE, KxPointEntryDialog::kNameId, &KxPointEntryDialog2::OnEntryChanged)
    .onControl(kxm::EN_CHANGE, KxPointEntryDialog2::kLongitudeId, &KxPointEntryDialog2::OnEntryChanged)
    .onControl(kxm::EN_CHANGE, KxPointEntryDialog2::kLatitudeId, &KxPointEntryDialog2::OnEntryChanged)
    .onControl(kxm::EN_CHANGE, KxPointEntryDialog2::kEllHeightId, &KxPointEntryDialog2::OnEntryChanged)
    .onControl(kxm::EN_CHANGE, KxPointEntryDialog::kEastId, &KxPointEntryDialog2::OnEntryChanged)
    .onControl(kxm::EN_CHANGE, KxPointEntryDialog::kNorthId, &KxPointEntryDialog2::OnEntryChanged)
    .onControl(kxm::EN_CHANGE, KxPointEntryDialog::kHeightId, &KxPointEntryDialog2::OnEntryChanged)
    .on(kxm::ListClick, &KxPointEntryDialog2::OnListClick2)
    .on(kxm::ListChanged, &KxPointEntryDialog2::OnItemChanged);

KxPointEntryDialog2::KxPointEntryDialog2(kxw::Wnd* parent, KxCoorBase* project)
    : KxPointEntryDialog(kTemplateId, parent, project)
{
    // The window is created here and not in the base constructor: only in this body do virtual
    // calls reach this class's overrides, and only now are the two degree edits constructed.
    Create(kTemplateId, parent);
}

KxPointEntryDialog2::~KxPointEntryDialog2() = default;

KxPointEntryGeo KxPointEntryDialog2::Geo() const
{
    // Built anew for each use, so it carries the kind chosen at that moment. It gets the same
    // angle reader that LineToEntry uses, which keeps the conversion and the display in agreement
    // about a typed angle.
    return KxPointEntryGeo(m_pBase ? m_pBase->GetDatum(0) : nullptr, m_nKind, &KxHexEdit::ReadAngle);
}

// ---- Start --------------------------------------------------------------------------------------------------------

void KxPointEntryDialog2::LoadSettings()
{
    // The defaults have to be assigned before the settings are loaded; assigned afterwards they
    // would replace the remembered position.
    m_strX = QStringLiteral("3512345.123");
    m_strY = QStringLiteral("5853920.029");
    m_strZ = QStringLiteral("265.12300");
    LoadINI(QStringLiteral("X"), &m_strX);
    LoadINI(QStringLiteral("Y"), &m_strY);
    LoadINI(QStringLiteral("Z"), &m_strZ);
    LoadINI(QStringLiteral("ENTRY"), &m_nEntry);
    LoadINI(QStringLiteral("LIST"), &m_nList);
    KxTaskDialog::LoadINI(1, kxpointentrydialog2::kSection);
}

void KxPointEntryDialog2::TakeStartPoint()
{
    // Order of preference for the start: the project's last point with its name, then the centre
    // of the reference system, then what LoadSettings left. The centre supplies only x and y, so
    // the height of the settings stays in force with it.
    if (!m_pBase) return;
    KxPointEntryCommit::PointTexts last;
    if (KxPointEntryCommit::LastPoint(*m_pBase, last)) {
        m_strName = last.name;
        m_strX = last.x;
        m_strY = last.y;
        m_strZ = last.z;
        return;
    }
    const KxDatum* datum = m_pBase->GetDatum(0);
    double centre[2] = {0.0, 0.0};
    if (!datum || datum->GetCenterPoint(centre, 1, -1, 0, Feedback()) != 1) return;
    m_strX = KxPointArray::FormatX(centre[0], 3, 0, u'.', 0);
    m_strY = KxPointArray::FormatY(centre[1], 3, 0, u'.', 0);
}

bool KxPointEntryDialog2::OnInitDialog()
{
    // The settings come first because TakeStartPoint overwrites them where the project has
    // something better; in the other order an old position would win over the last point.
    LoadSettings();
    TakeStartPoint();
    KxObjectTypes::ResetObjInfo(&m_info);
    WithoutUpdates([this] { KxTaskDialog::OnInitDialog(); });
    m_longitudeEdit.ShowCombo();
    m_latitudeEdit.ShowCombo();
    WithoutUpdates([this] { SetDlgItemText(kNameId, m_strName); });
    // The table goes into m_pList only once its window exists. If creation fails m_pList stays
    // null, OnNext and OnListClick2 return at once, no kind can be chosen, and OnOK ends at its
    // first test.
    auto list = std::make_unique<KxPtListCtrl>();
    if (!list->Create(kTableId, this, nullptr)) return true;
    m_pList = std::move(list);
    LimitField(kNameId, KxPointArray::GetNameMaxLen());
    LimitField(kEllHeightId, kxpointentrydialog2::kHeightLength);
    LimitField(kHeightId, kxpointentrydialog2::kHeightLength);
    // Needs m_pList, which it uses without a test. No kind is chosen yet, so this first call fills
    // the table with the four kinds.
    BuildList();
    ShowObjectType();
    AttachNextTip();
    return false;
}

void KxPointEntryDialog2::DoDataExchange(kxw::DataExchange& dx)
{
    KxPointEntryDialog::DoDataExchange(dx);
    // The two angles go through the degree edits, not through plain text fields. Rows are not
    // built from these members: EntryToLine reads the text of the edits directly.
    DDX_Degree(dx, kLongitudeId, m_longitudeEdit, m_dLongitude);
    DDX_Degree(dx, kLatitudeId, m_latitudeEdit, m_dLatitude);
    kxw::DDX_Check(dx, kListId, m_nList);
}

// ---- The table ----------------------------------------------------------------------------------------------------

void KxPointEntryDialog2::ShowKindFields()
{
    // Three states result: no kind (hint only), a geographic kind, and a Cartesian kind. 5 and 0
    // are the Win32 commands for show and hide.
    const bool chosen = m_nKind != KxPointEntryGeo::kNone;
    const bool geographic = KxPointEntryGeo::IsGeographic(m_nKind);
    for (const unsigned id : kxpointentrydialog2::kGeographicFields)
        if (kxw::Wnd* control = GetDlgItem(int(id))) control->ShowWindow(chosen && geographic ? 5 : 0);
    for (const unsigned id : kxpointentrydialog2::kCartesianFields)
        if (kxw::Wnd* control = GetDlgItem(int(id))) control->ShowWindow(chosen && !geographic ? 5 : 0);
    for (const unsigned id : kxpointentrydialog2::kNameFields)
        if (kxw::Wnd* control = GetDlgItem(int(id))) control->ShowWindow(chosen ? 5 : 0);
    // The degree edits are switched through their own objects too, in addition to the controls
    // found by id above.
    m_longitudeEdit.ShowWindow(chosen && geographic ? 5 : 0);
    m_latitudeEdit.ShowWindow(chosen && geographic ? 5 : 0);
    if (kxw::Wnd* hint = GetDlgItem(kHintId)) hint->ShowWindow(chosen ? 0 : 5);
    if (kxw::Wnd* list = GetDlgItem(kListId)) list->EnableWindow(chosen);
    // OK stays disabled until there is a kind, and OnOK tests for it again, so rows are never
    // converted without one.
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(chosen);
}

void KxPointEntryDialog2::BuildList()
{
    // Runs once for the choice and once more after it. Nothing in this class sets the kind back to
    // none, so the way from the chooser to the rows is one-way for the life of the dialog.
    ShowKindFields();
    if (m_nKind == KxPointEntryGeo::kNone) {
        m_pList->DeleteAllItems();
        m_pList->SetTitle(QStringLiteral(" "), 1.0);
        // The texts of the kinds have consecutive string ids, so row 2 shows kFirstKindText + 2
        // and stands for kind 3.
        for (int kind = 0; kind < kxpointentrydialog2::kKinds; ++kind)
            m_pList->InsertItem(kind, kxw::LoadString(kxpointentrytexts::kFirstKindText + unsigned(kind)));
        // The remembered row comes from the settings and can be out of range: a stored 7 selects
        // row 3, a stored -1 selects row 0.
        m_pList->SetCurSel(std::clamp(m_nEntry, 0, kxpointentrydialog2::kKinds - 1));
        return;
    }
    const QString base = kxw::LoadString(KxPointEntryGeo::IsGeographic(m_nKind) ? kxpointentrytexts::kGeoTitles
                                                                                : kxpointentrytexts::kCartesianTitles);
    // The factor is filled by the first WithAttributeTitles call. That call stands in a statement
    // of its own because the factor is passed to CreateTable next to the second call, and the
    // order in which arguments are evaluated is not fixed.
    double factor = 1.0;
    const QString titles = WithAttributeTitles(base, false, &factor);
    // The limits for name and height repeat those that OnInitDialog sets on the entry fields, so a
    // row edited in the table cannot hold more than the fields can show.
    CreateTable(titles, factor, WithAttributeTitles(base, true, nullptr),
                {KxPointArray::GetNameMaxLen(), 0, 0, kxpointentrydialog2::kHeightLength},
                QStringLiteral("EnterLongLat"));
    // Fills the entry fields from the remembered grid position. It has to precede OnNext, which
    // works on what the fields contain.
    GridToEntry(kxpointentrydialog2::Number(m_strX), kxpointentrydialog2::Number(m_strY),
                kxpointentrydialog2::Number(m_strZ), true);
    m_bBuilt = true;
    // The kind is set by now, so this does not enter the choosing branch again. While the table
    // has no rows the completeness check is passed over too, and the base handler runs.
    OnNext();
    GotoCtrl(kNameId, 0, 0, 0);
}

void KxPointEntryDialog2::GridToEntry(double x, double y, double z, bool withHeight)
{
    const double grid[3] = {x, y, z};
    double entry[3] = {0.0, 0.0, 0.0};
    // If the conversion fails the entry fields keep their contents.
    if (!Geo().GridToEntry(grid, entry)) return;
    WithoutUpdates([&] {
        if (KxPointEntryGeo::IsGeographic(m_nKind)) {
            m_longitudeEdit.SetAngle(entry[0], 1, kxpointentrydialog2::kAngleDecimals);
            m_latitudeEdit.SetAngle(entry[1], 1, kxpointentrydialog2::kAngleDecimals);
            // A click in the view passes withHeight as false, so a height the user typed survives
            // it.
            if (withHeight) SetDlgItemText(kEllHeightId, QString::number(entry[2], 'f', 3));
            return;
        }
        // Here withHeight has no say: moving a point over the earth changes all three geocentric
        // values, and keeping an old Z would describe a different place.
        SetDlgItemText(kEastId, QString::number(entry[0], 'f', 3));
        SetDlgItemText(kNorthId, QString::number(entry[1], 'f', 3));
        SetDlgItemText(kHeightId, QString::number(entry[2], 'f', 3));
    });
}

QString KxPointEntryDialog2::EntryToLine()
{
    // The field order is a contract with LineToEntry and the row checks of KxPointEntryGeo: 0
    // name, 1 and 2 position, 3 height, then the object type fields.
    const bool geographic = KxPointEntryGeo::IsGeographic(m_nKind);
    QStringList fields;
    fields << GetDlgItemText(kNameId);
    if (geographic)
        fields << m_longitudeEdit.GetText() << m_latitudeEdit.GetText() << GetDlgItemText(kEllHeightId);
    else
        fields << GetDlgItemText(kEastId) << GetDlgItemText(kNorthId) << GetDlgItemText(kHeightId);
    fields << ObjectTypeFields();
    return fields.join(u'|');
}

void KxPointEntryDialog2::LineToEntry(int row)
{
    // The inverse of EntryToLine. An incomplete row is ignored, so the fields keep what the user
    // was entering.
    const QStringList fields = RowFields(row);
    if (!Geo().IsRowComplete(fields)) return;
    WithoutUpdates([&] {
        SetDlgItemText(kNameId, fields.value(0));
        if (KxPointEntryGeo::IsGeographic(m_nKind)) {
            // Angles are parsed and set as numbers, while heights and X, Y, Z below are copied as
            // text, exactly as they stand in the row.
            m_longitudeEdit.SetAngle(KxHexEdit::ReadAngle(fields.value(1)), 1, kxpointentrydialog2::kAngleDecimals);
            m_latitudeEdit.SetAngle(KxHexEdit::ReadAngle(fields.value(2)), 1, kxpointentrydialog2::kAngleDecimals);
            SetDlgItemText(kEllHeightId, fields.value(3));
        } else {
            SetDlgItemText(kEastId, fields.value(1));
            SetDlgItemText(kNorthId, fields.value(2));
            SetDlgItemText(kHeightId, fields.value(3));
        }
        ObjectTypeFromRow(fields);
        ShowObjectType();
    });
    GotoCtrl(kNameId, 0, 0, 0);
}

bool KxPointEntryDialog2::RowPosition(int row, double* x, double* y) const
{
    const QStringList fields = RowFields(row);
    // The outputs are written only on success; a caller must not use them after false. The
    // converted height in grid[2] is not passed on.
    const KxPointEntryGeo geo = Geo();
    double grid[3] = {0.0, 0.0, 0.0};
    if (!geo.IsRowComplete(fields) || !geo.RowToGrid(fields, grid)) return false;
    *x = grid[0];
    *y = grid[1];
    return true;
}

// ---- Handlers -----------------------------------------------------------------------------------------------------

void KxPointEntryDialog2::OnNext()
{
    if (!m_pList) return;
    // The button has two meanings. Without a kind it takes the selected row as the choice; with
    // one it closes the current line, after a check, through the base handler.
    if (m_nKind == KxPointEntryGeo::kNone) {
        const int row = m_pList->GetCurSel();
        if (row < 0) return;
        m_nKind = row + 1;
        BuildList();
        return;
    }
    // An incomplete or implausible line is refused with a beep and stays in the fields for
    // correction. The first line of an empty table is not checked.
    if (m_pList->GetItemCount() > 0 && !Geo().CheckEntryLine(EntryToLine())) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    KxPointEntryDialog::OnNext();
}

void KxPointEntryDialog2::OnListClick2(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    // A click beside the rows decodes to a row outside the table and is dropped before the row is
    // used as a kind or an index.
    if (!m_pList || click.row < 0 || click.row >= m_pList->GetItemCount()) return;
    if (m_nKind == KxPointEntryGeo::kNone) {
        // A single click only selects a kind, since the choice cannot be taken back. Once rows are
        // shown, one click is enough to load one.
        if (click.kind != kxw::ListClick::DoubleClick) return;
        m_nKind = click.row + 1;
        BuildList();
        return;
    }
    LineToEntry(click.row);
}

int KxPointEntryDialog2::CatchCoords(double x, double y, double, unsigned flags)
{
    // The result tells the caller whether the click was used: 1 if taken, 0 if not. Before a kind
    // is chosen there are no fields to fill.
    if (flags != 1 || !m_bUpdate || m_nKind == KxPointEntryGeo::kNone) return 0;
    KxRect extent;
    // The box itself is not used further. The click is refused with a beep only if the project
    // yields no extent and m_rcMinMax is empty as well.
    if ((!m_pBase || !m_pBase->GetMinMaxBox(&extent, 0, 0, 0)) && m_rcMinMax.IsRectEmpty()) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return 0;
    }
    // The click has no height, so the remembered one goes into the conversion. For X, Y and Z it
    // affects all three results.
    GridToEntry(x, y, kxpointentrydialog2::Number(m_strZ), false);
    // GridToEntry fills the fields inside WithoutUpdates, so the change is announced here, once
    // for all fields.
    OnEntryChanged();
    NotifyChanged(0, nullptr);
    return 1;
}

void KxPointEntryDialog2::OnOK()
{
    // The tests run from left to right: the fields are transferred before the names are checked.
    // Any failure leaves the dialog open with its rows.
    if (m_nKind == KxPointEntryGeo::kNone || !m_pBase || !UpdateData(true) || !CheckNames()) return;
    const KxPointEntryCommit::Outcome outcome = KxPointEntryCommit::AddGeoRows(
        *m_pBase, Geo(), Rows(), m_nList != 0, &KxHexEdit::ReadAngle, Reports(), Feedback());
    // A negative refusedRow means that no row was refused. Otherwise the row is selected and
    // loaded into the fields, ready to be corrected.
    if (outcome.refusedRow >= 0) {
        m_pList->SetCurSel(outcome.refusedRow);
        LineToEntry(outcome.refusedRow);
        return;
    }
    EndTask();
    // Stored as a table row, so kind 3 is saved as 2 and BuildList can preselect it next time. It
    // must be set before SaveINI writes it.
    m_nEntry = m_nKind - 1;
    SaveINI(1);
    KxTaskDialog::OnOK();
}
