/*
 * Runs the task that edits the pipes of a project. Pipe edits reach the project only in OnClose:
 * SelectPipe puts a copy of a pipe, or the new pipe itself, behind m_working, ControlsToPipe reads
 * the controls into it, StorePipe moves it into m_pipes, and OnClose hands the changes to
 * KxPipeShift::WritePipes. StorePipe can leave m_working null, so a SelectPipe has to follow it.
 * m_current is the list row of m_working; the row after the last pipe stands for the new one.
 * While code fills controls, m_bSuppress keeps the change handlers from reading half-filled fields
 * back.
 */
#include "pipes/ui/KxEditPipeShiftDialog.h"

#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "framework/ui/KxDialogFeedback.h"
#include "list/ui/KxListCtrl.h"
#include "list/ui/KxListCoreImEx.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectTypes.h"
#include "pipes/KxPipeShift.h"
#include "pipes/ui/KxLoadPipeDialog.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxModalLoop.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace kxeditpipeshift
{
const QString kModule = QStringLiteral("PipeShft");
constexpr unsigned kInfo = 1050;
const QString kNewName = QStringLiteral("Neu");
const QString kShiftTitles = QStringLiteral("Station|A-A     |B-B     |Längs   ");
const QString kShiftTips = QStringLiteral(
    "Station im Rohr|Verschiebung in A-Richtung|Verschiebung in B-Richtung|Verschiebung längs des Rohrs");
const QString kNoName = QStringLiteral("Bitte geben Sie einen gültigen Namen für das Rohr ein.");
const QString kNoPosition = QStringLiteral("Die Lagekoordinaten des Rohres sind nicht vollständig.");
const QString kNoPolar = QStringLiteral("Die Rohrlage über Richtungswinkel und Zenitdistanz ist nicht vollständig.");
const QString kNoAAzimuth = QStringLiteral("Der Richtungswinkel der A-Richtung fehlt.");
const QString kKeepNew = QStringLiteral("Sie haben die Daten des neuen Rohres %s noch nicht übernommen.\n\n"
                                        "Sollen die Daten übernommen werden?|&Ja|&Nein|&Abbrechen");
const QString kButtonTips = QStringLiteral("Löschen|Nächstes");
const QString kLoadTitle = QStringLiteral("Rohrverschiebungen laden");
const QString kLoadFilter = QStringLiteral("Rohrverschiebungen (*.CSV *.TXT *.csv *.txt)");
/// The answers of QueryBox: the first, second and third button.
constexpr std::int64_t kYes = 1;
constexpr std::int64_t kNo = -2;

double Number(const QString& text)
{
    return GetDouble(text.trimmed(), 0, 0, 1);
}

QString Fixed(double value, int decimals)
{
    // The pipe is later read back from these texts, so the decimals given here also limit what is
    // stored: 12.34567 with 4 decimals comes back as 12.3457.
    return QString::number(value, 'f', decimals);
}

// Counterpart of CellValue: a component equal to kUnset becomes an empty cell and an empty cell
// becomes kUnset again, so a direction without a value survives the trip through the table and is
// not turned into a displacement of 0.
QString Cell(double value)
{
    return value == KxPipeShift::kUnset ? QString() : Fixed(value, 4);
}

/// An empty cell as not set.
double CellValue(const QString& text)
{
    return text.trimmed().isEmpty() ? KxPipeShift::kUnset : Number(text);
}
} // namespace kxeditpipeshift

KXW_REGISTER_RESOURCES(KxEditPipeShiftDialog)
{
    using D = KxEditPipeShiftDialog;
    using namespace kxw::tpl;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Rohrverschiebungen bearbeiten");
    d.font(u"Microsoft Sans Serif", 8).size(340, 284);
    // Left: the pipes with their buttons and the pipe fields; right: the table, its row and the table's buttons.
    d.placeholder(D::kPipeListId, kxw::Kind::ListView).at(7, 7, 150, 68);
    d.button(D::kDeletePipeId, u"&X").at(7, 78, 24, 14);
    d.button(D::kNextPipeId, u"&>>").at(34, 78, 24, 14);
    const struct
    {
        int id;
        const char16_t* label;
    } fields[] = {{D::kNameId, u"&Name"},
                  {D::kDescriptionId, u"&Beschreibung"},
                  {D::kDateId, u"&Messdatum"},
                  {D::kEastingId, u"&Rechtswert"},
                  {D::kNorthingId, u"&Hochwert"},
                  {D::kHeightId, u"&Höhe"},
                  {D::kAzimuthId, u"&RiWi (Bohrung)"},
                  {D::kZenithId, u"&Zenitwinkel"},
                  {D::kAAzimuthId, u"&RiWi A-A"},
                  {D::kLengthId, u"&Rohrlänge (m)"},
                  {D::kDiameterId, u"&Durchmesser (mm)"}};
    // Eleven rows of 15 units starting at 98 put the object type button at 263; with its 14 units
    // it ends at 277, inside the dialog height of 284. A further row would not fit.
    int y = 98;
    for (const auto& field : fields) {
        d.label(-1, field.label).at(7, y + 2, 66, 8);
        d.edit(field.id).at(75, y, 82, 12);
        y += 15;
    }
    d.button(D::kObjTypeId, u"Objektart...").at(75, y, 82, 14);
    d.placeholder(D::kShiftListId, kxw::Kind::ListView).at(170, 7, 163, 150);
    const struct
    {
        int id;
        const char16_t* label;
    } row[] = {{D::kStationId, u"Station (m)"}, {D::kRowAId, u"A-A (mm)"}, {D::kRowBId, u"B-B (mm)"},
               {D::kRowLId, u"Längs (mm)"}};
    y = 162;
    for (const auto& field : row) {
        d.label(-1, field.label).at(170, y + 2, 50, 8);
        d.edit(field.id).at(222, y, 60, 12);
        y += 15;
    }
    d.button(D::kDeleteRowId, u"&X").at(288, 162, 20, 14);
    // As the default button it answers the Enter key, so the rows can be typed one after another.
    d.defButton(D::kNextRowId, u"&>>").at(311, 162, 22, 14);
    d.button(D::kExchangeId, u"Nullpunkt &tauschen").at(170, 226, 80, 14);
    d.button(D::kLoadId, u"&Laden...").at(253, 226, 80, 14);
    d.button(D::kCloseId, u"&Schließen").at(222, 264, 54, 14);
    d.button(IDCANCEL, u"Abbrechen").at(279, 264, 54, 14);
    r.AddDialog(module, d);
    // Without a project no dialog is made, since the methods below use m_pBase without testing it.
    KxProjectDialogFamily::Register(QStringLiteral("KxEditPipeShiftDialog"), [](KxTaskCall& call) -> KxTaskDialog* {
        return call.project ? new KxEditPipeShiftDialog(call.project, static_cast<kxw::Wnd*>(call.view)) : nullptr;
    });
}

// The two control ranges go by id number: kDescriptionId to kLengthId and kStationId to kRowLId. A
// control whose id is put between these ends lands in the same handler, so the order of the ids
// matters. The name has a handler of its own, because it also changes the pipe list.
KXW_MAP(KxEditPipeShiftDialog, KxTaskDialog)
    .on(kxm::ListClick, &KxEditPipeShiftDialog::OnListClick)
    .onControl(kxm::EN_CHANGE, KxEditPipeShiftDialog::kNameId, &KxEditPipeShiftDialog::OnNameChange)
    .onControlRange(kxm::EN_CHANGE, KxEditPipeShiftDialog::kDescriptionId, KxEditPipeShiftDialog::kLengthId,
                    &KxEditPipeShiftDialog::OnPipeFieldChange)
    .onControlRange(kxm::EN_CHANGE, KxEditPipeShiftDialog::kStationId, KxEditPipeShiftDialog::kRowLId,
                    &KxEditPipeShiftDialog::OnRowFieldChange)
    .onControl(kxm::BN_CLICKED, KxEditPipeShiftDialog::kObjTypeId, &KxEditPipeShiftDialog::OnObjType)
    .onControl(kxm::BN_CLICKED, KxEditPipeShiftDialog::kDeleteRowId, &KxEditPipeShiftDialog::OnDeleteRow)
    .onControl(kxm::BN_CLICKED, KxEditPipeShiftDialog::kNextRowId, &KxEditPipeShiftDialog::OnNextRow)
    .onControl(kxm::BN_CLICKED, KxEditPipeShiftDialog::kExchangeId, &KxEditPipeShiftDialog::OnExchange)
    .onControl(kxm::BN_CLICKED, KxEditPipeShiftDialog::kLoadId, &KxEditPipeShiftDialog::OnLoad)
    .onControl(kxm::BN_CLICKED, KxEditPipeShiftDialog::kDeletePipeId, &KxEditPipeShiftDialog::OnDeletePipe)
    .onControl(kxm::BN_CLICKED, KxEditPipeShiftDialog::kNextPipeId, &KxEditPipeShiftDialog::OnNextPipe)
    .onControl(kxm::BN_CLICKED, KxEditPipeShiftDialog::kCloseId, &KxEditPipeShiftDialog::OnClose);

KxEditPipeShiftDialog::KxEditPipeShiftDialog(KxCoorBase* project, kxw::Wnd* view) : KxTaskDialog(kTemplateId, view)
{
    // Stored before Create, because OnInitDialog reads the pipes through it.
    m_pBase = project;
    // The view hands every click to CatchCoords, which looks for points and pipe lines itself.
    m_nWanted = 0;
    Create(kTemplateId, view);
}

KxEditPipeShiftDialog::~KxEditPipeShiftDialog() = default;

KxFeedback& KxEditPipeShiftDialog::Feedback()
{
    // A feedback that is already set has precedence; otherwise one is made at the first call and
    // kept, so later calls return the same object.
    if (m_pFeedback) return *m_pFeedback;
    if (!m_pOwnFeedback) m_pOwnFeedback = std::make_unique<KxDialogFeedback>(this);
    return *m_pOwnFeedback;
}

bool KxEditPipeShiftDialog::OnInitDialog()
{
    m_lastFile.clear();
    LoadINI(QStringLiteral("FILENAME"), &m_lastFile);
    LoadINI(1, QStringLiteral("PipeEditDialog"));
    KxTaskDialog::OnInitDialog();
    m_pPipeList = std::make_unique<KxListCtrl>();
    if (m_pPipeList->Create(kPipeListId, this, nullptr)) {
        m_pPipeList->SetTitle(QStringLiteral("Rohre"), 1.0);
        m_pPipeList->ShowTooltips(nullptr, 1);
    } else {
        // A list that could not be created is dropped, which is why the methods test the list
        // pointers before use.
        m_pPipeList.reset();
    }
    m_pShiftList = std::make_unique<KxListCtrl>();
    if (m_pShiftList->Create(kShiftListId, this, nullptr)) {
        m_pShiftList->SetTitle(kxeditpipeshift::kShiftTitles, 1.0);
        m_pShiftList->SetListMode(2, 0);
        m_pShiftList->ShowTooltips(&kxeditpipeshift::kShiftTips, 1);
        m_pShiftList->AllowFileImEx(QStringLiteral("PipeShift"), u'|', 3);
    } else {
        m_pShiftList.reset();
    }
    // 12 characters, so that the name with the point mask "_001" fills the 16 characters of a point name.
    if (auto* name = GetDlgItemAs<kxw::Edit>(kNameId)) name->SetLimitText(12);
    AddButtonTips();
    // With no matching pipe FillPipeList returns GetPipeCount(), which SelectPipe takes as the row
    // of the new pipe. That pipe exists by then, as FillPipeList creates it before it returns.
    SelectPipe(FillPipeList());
    InitDraw(1);
    // Set last: until here the change handlers return at once, so filling the controls cannot
    // trigger validation messages.
    m_bInitialised = true;
    return true;
}

void KxEditPipeShiftDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    // The fields travel as text, numbers included, so that ValidatePipe can tell an empty field
    // from a 0.
    kxw::DDX_Text(dx, kNameId, m_name);
    kxw::DDX_Text(dx, kDescriptionId, m_description);
    kxw::DDX_Text(dx, kDateId, m_date);
    kxw::DDX_Text(dx, kEastingId, m_easting);
    kxw::DDX_Text(dx, kNorthingId, m_northing);
    kxw::DDX_Text(dx, kHeightId, m_height);
    kxw::DDX_Text(dx, kAzimuthId, m_azimuth);
    kxw::DDX_Text(dx, kZenithId, m_zenith);
    kxw::DDX_Text(dx, kAAzimuthId, m_aAzimuth);
    kxw::DDX_Text(dx, kLengthId, m_length);
    kxw::DDX_Text(dx, kDiameterId, m_diameter);
    kxw::DDX_Text(dx, kStationId, m_rowStation);
    kxw::DDX_Text(dx, kRowAId, m_rowA);
    kxw::DDX_Text(dx, kRowBId, m_rowB);
    kxw::DDX_Text(dx, kRowLId, m_rowL);
}

void KxEditPipeShiftDialog::AddButtonTips()
{
    // Part 0 is the tip for deleting, part 1 the one for going on. The list has to outlive the
    // calls below, since utf16() points into its strings.
    const QStringList tips = kxeditpipeshift::kButtonTips.split(u'|');
    if (m_nextTips.Create(this)) {
        for (const int id : {int(kNextRowId), int(kNextPipeId)})
            m_nextTips.AddWindowTool(GetDlgItem(id), reinterpret_cast<const char16_t*>(tips[1].utf16()));
    }
    if (m_deleteTips.Create(this)) {
        for (const int id : {int(kDeleteRowId), int(kDeletePipeId)})
            m_deleteTips.AddWindowTool(GetDlgItem(id), reinterpret_cast<const char16_t*>(tips[0].utf16()));
    }
}

// ---- The pipe list --------------------------------------------------------------------------------------------

int KxEditPipeShiftDialog::FillPipeList()
{
    if (m_pipes.empty()) m_pipes = KxPipeShift::ReadPipes(m_pBase, Feedback());
    // The pipe of the active line, or without one the last pipe that has the active point as a vertex.
    int start = -1;
    KxCoorLine* activeLine = m_pBase->GetActiveLine();
    const std::int64_t activePoint = activeLine ? -1 : m_pBase->GetActivePoint();
    for (int i = 0; i < GetPipeCount(); ++i) {
        KxCoorLine* line = m_pipes[std::size_t(i)]->GetCoorLine();
        if (!line) continue;
        // A later match overwrites start, so the last one wins. The active point counts only when
        // there is no active line, because activePoint is -1 otherwise.
        if (activeLine ? line == activeLine : activePoint >= 0 && line->HasVertex(activePoint)) start = i;
    }
    if (m_pPipeList) {
        for (int i = 0; i < GetPipeCount(); ++i)
            m_pPipeList->InsertItem(i, m_pipes[std::size_t(i)]->GetName());
    }
    // Comes after the loop, because the new pipe has to be the last row.
    AddNewPipeRow();
    return start >= 0 ? start : GetPipeCount();
}

void KxEditPipeShiftDialog::AddNewPipeRow()
{
    // The list has one row more than m_pipes: with 3 pipes the rows 0 to 2 are theirs and row 3
    // stands for this object. It joins m_pipes only through StorePipe with append set.
    m_newPipe = std::make_unique<KxPipeShift>(KxCoreServices::Get());
    m_newPipe->SetName(kxeditpipeshift::kNewName);
    if (m_pPipeList) m_pPipeList->InsertItem(GetPipeCount(), kxeditpipeshift::kNewName);
    if (m_pShiftList) m_pShiftList->DeleteAllItems();
}

bool KxEditPipeShiftDialog::IsNewRow(int index) const
{
    return m_pipes.empty() || index >= GetPipeCount();
}

void KxEditPipeShiftDialog::SelectPipe(int index)
{
    if (index < 0 || index > GetPipeCount()) return;
    if (IsNewRow(index)) {
        m_workingCopy.reset();
        m_working = m_newPipe.get();
    } else {
        // An existing pipe is edited as a copy, so whatever StorePipe has not taken over is
        // dropped at the next selection. The new pipe above is edited directly and keeps its
        // entries.
        m_workingCopy = m_pipes[std::size_t(index)]->Copy();
        m_working = m_workingCopy.get();
    }
    PipeToControls(m_working);
    // Set anew here because PipeToControls ends with the flag false; it is a plain bool and does
    // not nest.
    m_bSuppress = true;
    if (m_pPipeList) m_pPipeList->SetCurSel(index);
    m_bSuppress = false;
    // Changed only after the controls are filled. The suppression in PipeToControls keeps
    // OnNameChange from writing the new pipe's name into the old row meanwhile.
    m_current = index;
    NotifyChanged(0, nullptr);
}

void KxEditPipeShiftDialog::PipeToControls(KxPipeShift* pipe)
{
    using kxeditpipeshift::Fixed;
    m_name = pipe->GetName();
    m_description = pipe->GetDescription();
    m_date = pipe->GetDate();
    double x, y, z, azimuth, zenith, length, aAzimuth, diameter;
    pipe->GetPosition(&x, &y, &z, 1);
    pipe->GetPolar(&azimuth, &zenith, &length);
    pipe->GetParams(&aAzimuth, &diameter);
    m_easting = Fixed(x, 3);
    m_northing = Fixed(y, 3);
    m_height = Fixed(z, 3);
    m_azimuth = Fixed(azimuth, 4);
    m_zenith = Fixed(zenith, 4);
    m_length = Fixed(length, 3);
    m_aAzimuth = Fixed(aAzimuth, 4);
    m_diameter = Fixed(diameter, 3);
    m_objType = pipe->GetObjType();
    m_bSuppress = true;
    if (m_pShiftList) {
        m_pShiftList->DeleteAllItems();
        double station, l, a, b;
        // GetShift delivers the value along the pipe first, while the table shows A, B and then
        // along. The loop ends at the first index that GetShift refuses.
        for (int i = 0; pipe->GetShift(i, &station, &l, &a, &b, 0, Feedback()); ++i)
            m_pShiftList->InsertItem(i, Fixed(station, 3) + u'|' + kxeditpipeshift::Cell(a) + u'|' +
                                            kxeditpipeshift::Cell(b) + u'|' + kxeditpipeshift::Cell(l));
        // An empty row at the end takes the next entry.
        m_pShiftList->InsertItem(m_pShiftList->GetItemCount(), QStringLiteral("|||"));
        m_pShiftList->SetCurSel(0);
    }
    // Writes all field members to the controls at once, which sets off change messages;
    // m_bSuppress has to stay set until this is done.
    UpdateData(false);
    m_bSuppress = false;
    // UpdateData has just put the row texts of the previously shown row back into the row fields,
    // so the first row of this pipe must be shown after it.
    ShowRow(0);
}

int KxEditPipeShiftDialog::ControlsToPipe()
{
    using kxeditpipeshift::Number;
    UpdateData(true);
    if (!KxPointArray::CheckName(m_name.trimmed(), 1, Feedback())) {
        GotoDlgCtrl(GetDlgItem(kNameId));
        return 0;
    }
    if (!m_working) return 0;
    m_working->SetName(m_name.trimmed());
    m_working->SetDescription(m_description);
    m_working->SetDate(m_date);
    m_working->SetPosition(Number(m_easting), Number(m_northing), Number(m_height));
    m_working->SetPolar(Number(m_azimuth), Number(m_zenith), Number(m_length));
    m_working->SetParams(Number(m_aAzimuth), Number(m_diameter));
    m_working->SetObjType(m_objType);
    // The table replaces the old values entirely. Without the clearing, a deleted row or a changed
    // station would leave its former entry in the pipe.
    m_working->ClearShift();
    for (int row = 0; m_pShiftList && row < m_pShiftList->GetItemCount(); ++row) {
        if (!IsRowValid(row)) continue;
        using kxeditpipeshift::CellValue;
        // Column 3 goes first: the table runs station, A, B, along, but AddShift takes station,
        // along, A, B.
        m_working->AddShift(Number(m_pShiftList->GetItemText(row, 0)), CellValue(m_pShiftList->GetItemText(row, 3)),
                            CellValue(m_pShiftList->GetItemText(row, 1)), CellValue(m_pShiftList->GetItemText(row, 2)));
    }
    // Set without comparing with the former content, so a pipe counts as changed once it has
    // passed through here, and OnClose writes it.
    m_working->SetModified(1);
    return 1;
}

int KxEditPipeShiftDialog::Refuse(const QString& text, int focus)
{
    Feedback().Ask(kxeditpipeshift::kModule, GetHelpID(), kxeditpipeshift::kInfo, 0, text);
    GotoDlgCtrl(GetDlgItem(focus));
    return 0;
}

int KxEditPipeShiftDialog::ValidatePipe()
{
    using namespace kxeditpipeshift;
    UpdateData(true);
    const auto empty = [](const QString& text) { return text.trimmed().isEmpty(); };
    if (empty(m_name) || !KxPointArray::CheckName(m_name.trimmed(), 0, KxFeedback::Silent()))
        return Refuse(kNoName, kNameId);
    if (empty(m_easting) || empty(m_northing) || empty(m_height)) return Refuse(kNoPosition, kEastingId);
    if (empty(m_azimuth) || empty(m_zenith)) return Refuse(kNoPolar, kAzimuthId);
    // The azimuth of the A direction may stay empty only while the zenith angle is within 50 of
    // 100: 120 gives 20 and passes, 150 gives exactly 50 and passes, 180 gives 80 and needs the
    // azimuth.
    if (empty(m_aAzimuth) && std::fabs(100.0 - Number(m_zenith)) > 50.0) return Refuse(kNoAAzimuth, kAAzimuthId);
    return 1;
}

int KxEditPipeShiftDialog::StorePipe(int index, int append)
{
    // On 0 nothing has been moved and m_working stays as it was. On 1 the content is in m_pipes
    // or, for the new row with append 0, still in m_newPipe.
    if (!m_working) {
        Beep();
        return 0;
    }
    if (!ControlsToPipe()) return 0;
    // What gets stored is m_workingCopy, whatever the index says, so the index has to be the row
    // that SelectPipe last loaded. The move leaves no working pipe until the next SelectPipe.
    if (index < GetPipeCount() && !m_pipes.empty()) {
        m_working->SetModified(1);
        m_pipes[std::size_t(index)] = std::move(m_workingCopy);
        m_working = nullptr;
        return 1;
    }
    // Leaving the new row without append keeps the entries in m_newPipe; they show again when its
    // row is selected.
    if (!append) return 1;
    m_working->SetModified(1);
    const QString name = m_working->GetName();
    m_pipes.push_back(std::move(m_newPipe));
    // After push_back the row that stood for the new pipe belongs to the stored one: with 3 pipes
    // before, the count is now 4 and row 3 gets the name. AddNewPipeRow then adds row 4.
    if (m_pPipeList) m_pPipeList->SetItemText(GetPipeCount() - 1, 0, name);
    m_working = nullptr;
    AddNewPipeRow();
    return 1;
}

// ---- The displacement table -----------------------------------------------------------------------------------

bool KxEditPipeShiftDialog::IsRowValid(int row) const
{
    if (!m_pShiftList || row < 0 || row >= m_pShiftList->GetItemCount()) return false;
    // Being valid means having a station and at least one value; whether the texts are numbers is
    // not tested here.
    if (m_pShiftList->GetItemText(row, 0).trimmed().isEmpty()) return false;
    for (int column = 1; column <= 3; ++column)
        if (!m_pShiftList->GetItemText(row, column).trimmed().isEmpty()) return true;
    return false;
}

QString KxEditPipeShiftDialog::RowToText(int row) const
{
    QStringList cells;
    for (int column = 0; column < 4; ++column)
        cells.append(m_pShiftList->GetItemText(row, column));
    return cells.join(u'|');
}

QString KxEditPipeShiftDialog::FieldsToText() const
{
    return QStringList({m_rowStation, m_rowA, m_rowB, m_rowL}).join(u'|');
}

void KxEditPipeShiftDialog::ShowRow(int row)
{
    if (!m_pShiftList || row < 0 || row >= m_pShiftList->GetItemCount()) return;
    // An incomplete row is shown only when it is the last one, the row for new entries.
    if (!IsRowValid(row) && row != m_pShiftList->GetItemCount() - 1) return;
    m_bSuppress = true;
    m_rowStation = m_pShiftList->GetItemText(row, 0);
    m_rowA = m_pShiftList->GetItemText(row, 1);
    m_rowB = m_pShiftList->GetItemText(row, 2);
    m_rowL = m_pShiftList->GetItemText(row, 3);
    // Writes just the four row controls. UpdateData(false) would also reset the pipe fields from
    // their members and lose a name typed since the last UpdateData(true).
    SetDlgItemText(kStationId, m_rowStation);
    SetDlgItemText(kRowAId, m_rowA);
    SetDlgItemText(kRowBId, m_rowB);
    SetDlgItemText(kRowLId, m_rowL);
    m_bSuppress = false;
}

// ---- Handlers -------------------------------------------------------------------------------------------------

void KxEditPipeShiftDialog::OnNameChange()
{
    if (!m_bInitialised || m_bSuppress || !m_pPipeList || m_current > GetPipeCount()) return;
    // Only the label in the list follows the typing; the pipe itself gets the name in
    // ControlsToPipe.
    m_pPipeList->SetItemText(m_current, 0, GetDlgItemText(kNameId));
}

void KxEditPipeShiftDialog::OnPipeFieldChange(unsigned)
{
    if (!m_bInitialised || m_bSuppress || !m_pPipeList) return;
    // ValidatePipe goes first because ControlsToPipe converts the number fields without noticing
    // empty ones. m_working changes only when both agree.
    if (!ValidatePipe() || !ControlsToPipe()) return;
    Redraw();
}

void KxEditPipeShiftDialog::OnRowFieldChange(unsigned)
{
    if (!m_bInitialised || m_bSuppress || !m_pShiftList) return;
    const int row = m_pShiftList->GetCurSel();
    if (row < 0) return;
    m_rowStation = GetDlgItemText(kStationId);
    m_rowA = GetDlgItemText(kRowAId);
    m_rowB = GetDlgItemText(kRowBId);
    m_rowL = GetDlgItemText(kRowLId);
    // Both texts join station, A, B and along in the same order, so equal texts mean that the
    // table already holds the entry and need not be written.
    if (FieldsToText() == RowToText(row)) return;
    const QString cells[4] = {m_rowStation, m_rowA, m_rowB, m_rowL};
    for (int column = 0; column < 4; ++column)
        m_pShiftList->SetItemText(row, column, cells[column]);
}

void KxEditPipeShiftDialog::OnObjType()
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    if (!types) return;
    tag_OBJINFO info;
    info.pObjType = m_objType;
    if (types->QueryPointInfos(m_name.trimmed(), &info, Feedback()) != 1) return;
    m_objType = info.pObjType;
    // Takes the path of a changed field, so that ControlsToPipe passes the new object type on to
    // m_working. Should validation refuse, m_objType keeps the type for the next ControlsToPipe.
    OnPipeFieldChange(kObjTypeId);
}

void KxEditPipeShiftDialog::OnDeleteRow()
{
    if (!m_pShiftList) return;
    const int row = m_pShiftList->GetCurSel();
    if (row < 0) return;
    m_pShiftList->DeleteItem(row);
    const int count = m_pShiftList->GetItemCount();
    if (kxw::Wnd* button = GetDlgItem(kDeleteRowId)) button->EnableWindow(count > 0);
    if (count == 0) return;
    // Stays on the same index, which is now the following row. After the last of 5 rows is
    // deleted, min(4, 3) selects row 3.
    const int shown = std::min(row, count - 1);
    m_pShiftList->SetCurSel(shown);
    ShowRow(shown);
}

void KxEditPipeShiftDialog::OnNextRow()
{
    if (!m_pShiftList) return;
    const int row = m_pShiftList->GetCurSel();
    const int count = m_pShiftList->GetItemCount();
    // A row without station or value cannot be left this way, which prevents a series of blank
    // rows. An empty table is let through and gets its first row below.
    if (count > 0 && !IsRowValid(row)) {
        Beep();
        return;
    }
    if (row + 1 >= count) m_pShiftList->InsertItem(count, QStringLiteral("|||"));
    m_pShiftList->SetCurSel(row + 1);
    ShowRow(row + 1);
    GotoDlgCtrl(GetDlgItem(kStationId));
}

void KxEditPipeShiftDialog::OnExchange()
{
    // Reads the controls first, so that typed but unstored values take part in the exchange and
    // are not overwritten when PipeToControls shows the result.
    if (!ControlsToPipe()) return;
    m_working->ExchangeShift();
    m_working->SetModified(1);
    PipeToControls(m_working);
}

void KxEditPipeShiftDialog::OnLoad()
{
    kxw::FileDialogRecord record;
    record.kind = kxw::FileDialogRecord::Kind::Open;
    record.caption = kxeditpipeshift::kLoadTitle;
    record.fileName = m_lastFile;
    record.directory = QFileInfo(m_lastFile).absolutePath();
    record.filter = kxeditpipeshift::kLoadFilter;
    const bool chosen = kxw::ModalLoop::FileDialog(record, [&record] {
        record.fileName = QFileDialog::getOpenFileName(nullptr, record.caption, record.fileName, record.filter);
        return !record.fileName.isEmpty();
    });
    if (!chosen || record.fileName.isEmpty()) return;
    // Brings the typed entries into the pipe before loading, because PipeToControls refills the
    // controls from the pipe afterwards.
    ControlsToPipe();
    if (!m_working || !QFileInfo(record.fileName).isFile()) return;
    m_lastFile = record.fileName;
    double date = m_pBase->GetTime();
    if (!KxLoadPipeDialog::Load(m_working, record.fileName, &date, this, Feedback())) return;
    // Reached only after a successful load; when the load is given up, the project keeps its date.
    m_pBase->SetTime(date);
    PipeToControls(m_working);
    if (m_working == m_newPipe.get()) m_working->SetModified(1);
    // The list has to be told here: PipeToControls suppresses OnNameChange, so a name changed by
    // the load would not reach the row.
    if (m_pPipeList) m_pPipeList->SetItemText(m_current, 0, m_working->GetName());
}

void KxEditPipeShiftDialog::OnDeletePipe()
{
    if (m_pipes.empty() || IsNewRow(m_current)) {
        Beep();
        return;
    }
    // The pipe is kept rather than destroyed, because OnClose still needs it to take its line out
    // of the project. Erasing the emptied slot must follow at once, as the loops over m_pipes use
    // the entries without a null test.
    m_removed.push_back(std::move(m_pipes[std::size_t(m_current)]));
    m_pipes.erase(m_pipes.begin() + m_current);
    m_workingCopy.reset();
    m_working = nullptr;
    if (m_pPipeList) m_pPipeList->DeleteItem(m_current);
    // The same index now means the next pipe. After deleting row 2 of 3 pipes the count is 2, so
    // index 2 is the row of the new pipe.
    SelectPipe(m_current);
}

void KxEditPipeShiftDialog::OnNextPipe()
{
    const int row = m_pPipeList ? std::min(m_pPipeList->GetCurSel(), GetPipeCount()) : m_current;
    if (!StorePipe(row, 1)) {
        GotoDlgCtrl(GetDlgItem(kNameId));
        return;
    }
    // With 3 pipes, storing row 1 leads to row 2 and storing row 2 to the new row 3. Storing the
    // new row 3 raises the count to 4, and row 4 is the next new one.
    SelectPipe(std::min(row + 1, GetPipeCount()));
}

void KxEditPipeShiftDialog::OnClose()
{
    if (IsNewRow(m_current)) {
        // An untouched new pipe is passed over without a question.
        if (m_newPipe && m_newPipe->GetModified()) {
            const std::int64_t answer = Feedback().Ask(kxeditpipeshift::kModule, GetHelpID(), kxeditpipeshift::kInfo,
                                                       0, kxeditpipeshift::kKeepNew, m_newPipe->GetName());
            if (answer == kxeditpipeshift::kYes && !StorePipe(m_current, 1)) {
                SelectPipe(m_current);
                return;
            }
            // Yes has been stored by now, and kNo or 2 lets the new pipe go; anything else keeps
            // the task open with the new pipe selected again.
            if (answer != kxeditpipeshift::kYes && answer != kxeditpipeshift::kNo && answer != 2) {
                SelectPipe(m_current);
                return;
            }
        }
    } else if (!StorePipe(m_current, 1)) {
        SelectPipe(m_current);
        return;
    }
    std::vector<KxPipeShift*> removed;
    for (const auto& pipe : m_removed)
        if (pipe->GetCoorLine()) removed.push_back(pipe.get());
    std::vector<KxPipeShift*> modified;
    for (const auto& pipe : m_pipes)
        if (pipe->GetModified()) modified.push_back(pipe.get());
    // A failed write has been taken back whole: the task stays open with everything the user entered.
    if (!KxPipeShift::WritePipes(m_pBase, removed, modified, Feedback())) return;
    // Comes only after the write has succeeded; with two empty lists WritePipes returns 1 as well,
    // so closing without changes also ends here.
    EndTask();
    SaveINI(1);
    KxTaskDialog::OnOK();
}

kxw::LRESULT KxEditPipeShiftDialog::OnListClick(kxw::ListClick click, kxw::LPARAM list)
{
    // Both lists report to this handler, and the window handle in the message tells them apart.
    if (m_pPipeList && m_pPipeList->GetSafeHwnd().toLParam() == list) {
        // Append 0 stores an edited pipe in its place but does not add the new pipe merely because
        // another row was clicked. It has to precede SelectPipe, which replaces the working copy.
        StorePipe(m_current, 0);
        SelectPipe(click.row);
        Redraw();
    } else if (m_pShiftList && m_pShiftList->GetSafeHwnd().toLParam() == list) {
        ShowRow(click.row);
    }
    return 0;
}

// ---- The view -------------------------------------------------------------------------------------------------

int KxEditPipeShiftDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    // The click is tried in a fixed order: a point that IsValidPoint turns down gives its
    // coordinates, then a pipe line selects its pipe, and failing both the clicked position itself
    // goes into the fields. 1 means that the click was used.
    if (flags != 1) return 0;
    KxPointArray* store = m_pBase->GetPointArray();
    const std::int64_t point = m_pBase->GetNearestPoint(x, y, tolerance);
    const auto put = [this](int id, double value) { SetDlgItemText(id, kxeditpipeshift::Fixed(value, 3)); };
    if (point >= 0 && !KxPipeShift::IsValidPoint(store, point, KxPipeShift::kAnyPoint)) {
        GotoPoint(point);
        double px, py, pz;
        const std::uint32_t validity = store->GetPoint(point, &px, &py, &pz);
        m_bSuppress = true;
        // Plan position and height are taken independently: validity 3 fills easting and northing
        // and leaves the height, while 5 fills only the height, because the position needs both
        // lower bits.
        if ((validity & 3u) == 3u) {
            put(kEastingId, px);
            put(kNorthingId, py);
        }
        if (validity & 4u) put(kHeightId, pz);
        m_bSuppress = false;
        return 1;
    }
    KxCoorLine* line = nullptr;
    for (std::int64_t i = 0; point >= 0 && !line && i < m_pBase->GetLineCount(); ++i)
        if (m_pBase->GetLine(i)->HasVertex(point) && KxPipeShift::IsValidCoorLine(m_pBase->GetLine(i)))
            line = m_pBase->GetLine(i);
    // Reached when no pipe line has the point as a vertex or no point was near; then the nearest
    // line counts, if it is a pipe line.
    if (!line) {
        const std::int64_t nearest = m_pBase->GetNearestLine(x, y, tolerance, -1);
        if (nearest >= 0 && KxPipeShift::IsValidCoorLine(m_pBase->GetLine(nearest))) line = m_pBase->GetLine(nearest);
    }
    if (line) {
        for (int i = 0; i < GetPipeCount(); ++i) {
            if (m_pipes[std::size_t(i)]->GetCoorLine() != line) continue;
            SelectPipe(i);
            Redraw();
            return 1;
        }
        // The line belongs to no pipe in m_pipes, as after OnDeletePipe, whose line stays in the
        // project until OnClose. The position fields are left alone.
        return 0;
    }
    m_bSuppress = true;
    put(kEastingId, x);
    put(kNorthingId, y);
    m_bSuppress = false;
    Redraw();
    return 1;
}

void KxEditPipeShiftDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                 std::uint32_t colour, double)
{
    // Between StorePipe and the next SelectPipe there may be no working pipe; nothing is drawn
    // then.
    if (!m_working) return;
    for (int i = 0; i < GetPipeCount(); ++i)
        if (i != m_current) m_pipes[std::size_t(i)]->Draw(dc, pixelX, orgX, pixelY, orgY, colour);
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    m_working->Draw(dc, pixelX, orgX, pixelY, orgY, layers ? layers->GetActiveColor() : colour);
}

void KxEditPipeShiftDialog::Beep()
{
    kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
}

void KxEditPipeShiftDialog::Redraw()
{
    NotifyChanged(0, nullptr);
}
