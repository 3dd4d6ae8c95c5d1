/*
 * Lets the user edit a levelling fieldbook through a tree whose selected node decides which page
 * of controls is visible. A change of selection first writes the typed fields into the line being
 * left, then loads the new node and shows its page. Sights are edited on a copy, and StoreLine
 * puts a changed result into the data and moves the pointer to the current line along with it.
 * Code that rebuilds the tree or fills the fields raises m_filling, so that the resulting
 * notifications are not taken for user input.
 */
#include "niv/ui/KxNivEditDialog.h"

#include "app/KxCoreServices.h"
#include "facade/KxGeoFacade.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxQueryBox.h"
#include "niv/KxNivData.h"
#include "niv/KxNivLine.h"
#include "niv/KxNivTexts.h"
#include "niv/ui/KxNivSightGrid.h"
#include "platform/KxBeep.h"
#include "platform/KxCmdUI.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTreeCtrl.h"
#include "points/KxPointArray.h"
#include "rawfile/KxNivType.h"
#include "staves/ui/KxTreeImages.h"

#include <QPainter>
#include <QTreeWidgetItem>

using namespace kxw;
using namespace kxw::tpl;

namespace kxniveditdialog
{
/// The tree's pictures in one size: a closed and an open book, a blue and a red dotted double arrow.
QImage TreeStrip(int width, int height)
{
    // The strip holds four cells side by side, and FillTree picks its pictures by cell number: 0
    // closed book, 1 open book, 2 blue arrow, 3 red arrow.
    QImage strip(4 * width, height, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.setPen(Qt::black);
    const QRect closed(1, 1, width - 3, height - 3);
    painter.fillRect(closed, QColor(0, 90, 170));
    painter.drawRect(closed);
    const QRect open(width + 1, 2, width - 3, height - 5);
    painter.fillRect(open, QColor(250, 250, 230));
    painter.drawRect(open);
    painter.drawLine(open.center().x(), open.top(), open.center().x(), open.bottom());
    for (const auto& [cell, colour] : {std::pair{2, QColor(0, 0, 200)}, std::pair{3, QColor(200, 0, 0)}}) {
        // With 16 by 16 cells, cell 2 gets an arrow from x = 34 to 45 at y = 8, with barbs of 4
        // pixels. The margin keeps it off the neighbouring cells.
        const int left = cell * width + 2;
        const int right = (cell + 1) * width - 3;
        const int y = height / 2;
        painter.setPen(QPen(colour, 1, Qt::DotLine));
        painter.drawLine(left, y, right, y);
        painter.setPen(QPen(colour, 1));
        painter.drawLine(left, y, left + height / 4, y - height / 4);
        painter.drawLine(left, y, left + height / 4, y + height / 4);
        painter.drawLine(right, y, right - height / 4, y - height / 4);
        painter.drawLine(right, y, right - height / 4, y + height / 4);
    }
    return strip;
}

// Controls shown on the root node and hidden elsewhere. The tree, the sort button and the close
// button are in neither list and so stay visible; a new control of one page has to be entered here
// or in kLinePage.
const int kFilePage[] = {KxNivEditDialog::kFileId,
                         KxNivEditDialog::kLoadId,
                         KxNivEditDialog::kSaveId,
                         22146,
                         22147,
                         KxNivEditDialog::kProjectId,
                         22149,
                         KxNivEditDialog::kCrewId,
                         22151,
                         22152,
                         KxNivEditDialog::kDateFormatId,
                         22154,
                         KxNivEditDialog::kTimeFormatId};
const int kLinePage[] = {22156,
                         22163,
                         KxNivEditDialog::kSimpleId,
                         KxNivEditDialog::kTwoScaleId,
                         KxNivEditDialog::kThreeWireId,
                         22157,
                         KxNivEditDialog::kLineNameId,
                         22159,
                         KxNivEditDialog::kInstrumentId,
                         KxNivEditDialog::kDeleteId,
                         KxNivEditDialog::kToMeasurementId};
constexpr int kNameLength = 16;
// This limit applies to the crew field as well as to the instrument field.
constexpr int kInstrumentLength = 7;

// The editor is kept in a function-local static, so it is created on first use and shared by all
// dialogs of the process. While it is empty, OnToMeasurement falls back to the sight grid.
KxNivEditDialog::SightEditor& InstalledEditor()
{
    static KxNivEditDialog::SightEditor editor;
    return editor;
}

} // namespace kxniveditdialog

KXW_REGISTER_RESOURCES(KxNivEditDialog)
{
    using D = KxNivEditDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    KxTreeImages::Register(r, module, D::kTreeImages, &kxniveditdialog::TreeStrip);
    r.AddString(module, 22141, QStringLiteral("Unbenannt"));
    r.AddString(module, 22171, QStringLiteral("Feldbuch"));
    r.AddString(module, 22172, QStringLiteral("Neu"));
    // The two captions are addressed by m_sorted (0 or 1), so their order matters. Each names the
    // order that a click will switch to.
    r.AddString(module, 22173, QStringLiteral("<< S&ortiert|<< &Unsortiert"));
    // The position of a part is the format's number, which goes to the settings, the editor and
    // SaveAs. Format 2 is "Jahr-Monat-Tag"; reordering the parts would change the meaning of
    // stored settings.
    r.AddString(module, 22174, QStringLiteral("Tag-Monat-Jahr|Monat-Tag-Jahr|Jahr-Monat-Tag"));
    r.AddString(module, 22175, QStringLiteral("Stunde-Min|Stunde-Min-Sek|Stunde"));
    r.AddString(module, 22176, QStringLiteral("Messwerte speichern"));
    r.AddString(module, 22182,
                QStringLiteral("Nivellementdaten wurden geändert oder neu eingegeben. Möchten Sie die "
                               "Werte speichern?|&Ja|&Nein|&Abbrechen"));
    Dlg d(D::kTemplateId, u"Nivellement bearbeiten");
    d.font(u"Microsoft Sans Serif", 8).size(242, 174);
    d.placeholder(D::kTreeId, Kind::Tree).at(5, 7, 93, 160);
    // The file page (root).
    d.edit(D::kFileId, QString(), Style(ws::EsReadOnly)).at(104, 7, 132, 12);
    d.button(D::kLoadId, u"&Laden...").at(104, 23, 60, 14);
    d.button(D::kSaveId, u"&Speichern...").at(170, 23, 66, 14);
    d.group(22146, u"Projekt").at(104, 42, 132, 44);
    d.label(22147, u"&Projekt").at(110, 55, 40, 8);
    d.edit(D::kProjectId).at(152, 53, 78, 12);
    d.label(22149, u"&Trupp").at(110, 70, 40, 8);
    d.edit(D::kCrewId).at(152, 68, 50, 12);
    d.group(22151, u"Format von Datum und Zeit").at(104, 90, 132, 44);
    d.label(22152, u"&Datum").at(110, 103, 40, 8);
    d.dropList(D::kDateFormatId).at(152, 101, 78, 60);
    d.label(22154, u"&Zeit").at(110, 118, 40, 8);
    d.dropList(D::kTimeFormatId).at(152, 116, 78, 60);
    // The line page.
    d.group(22156, u"Nivellement-Strecke").at(104, 7, 132, 90);
    d.label(22163, u"&Typ").at(110, 20, 30, 8);
    // The three type buttons need consecutive ids in this order, because SetTypeRadios takes the
    // editor type as id - kSimpleId. The group style on the first one makes them a single choice.
    d.radio(D::kSimpleId, u"&Einfach", Group | TabStop).at(142, 19, 60, 10);
    d.radio(D::kTwoScaleId, u"&2-Skalen").at(142, 31, 60, 10);
    d.radio(D::kThreeWireId, u"&3-Faden").at(142, 43, 60, 10);
    d.label(22157, u"&Name").at(110, 60, 30, 8);
    d.edit(D::kLineNameId).at(152, 58, 78, 12);
    d.label(22159, u"&Instrument").at(110, 76, 40, 8);
    d.edit(D::kInstrumentId).at(152, 74, 50, 12);
    d.button(D::kDeleteId, u"&Löschen").at(104, 102, 60, 14);
    d.defButton(D::kToMeasurementId, u"&Zur Messung >>").at(170, 102, 66, 14);
    // Always.
    d.button(D::kSortId, u"<< S&ortiert").at(104, 153, 60, 14);
    d.button(IDCANCEL, u"Schließen").at(176, 153, 60, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxNivEditDialog, KxDialog)
    .onNotify(KxNivEditDialog::kTreeId, kxw::TreeCtrl::kSelChanged, &KxNivEditDialog::OnSelChangedTree)
    .onControl(kxm::EN_CHANGE, KxNivEditDialog::kLineNameId, &KxNivEditDialog::OnChangeLineName)
    .onCommand(KxNivEditDialog::kLoadId, &KxNivEditDialog::OnLoad)
    .onCommand(KxNivEditDialog::kSaveId, &KxNivEditDialog::OnSave)
    .onCommand(KxNivEditDialog::kSortId, &KxNivEditDialog::OnToggleSort)
    .onCommand(KxNivEditDialog::kToMeasurementId, &KxNivEditDialog::OnToMeasurement)
    .onCommand(KxNivEditDialog::kDeleteId, &KxNivEditDialog::OnDeleteLine)
    .onCommand(KxNivEditDialog::kSimpleId, &KxNivEditDialog::OnTypeChanged)
    .onCommand(KxNivEditDialog::kTwoScaleId, &KxNivEditDialog::OnTypeChanged)
    .onCommand(KxNivEditDialog::kThreeWireId, &KxNivEditDialog::OnTypeChanged)
    .onUpdateUI(KxNivEditDialog::kDeleteId, &KxNivEditDialog::OnUpdateDeleteLine);

void KxNivEditDialog::SetSightEditor(SightEditor editor)
{
    // Replaces the editor for every later measurement, in dialogs already open too, since
    // OnToMeasurement looks it up on each call.
    kxniveditdialog::InstalledEditor() = std::move(editor);
}

KxNivEditDialog::KxNivEditDialog(KxNivData* data, Wnd* parent) : KxDialog(kTemplateId, parent), m_data(data)
{
    // Both formats are tied to their setting names here; OnCancel stores them again once the
    // closing is certain.
    LoadINI(QStringLiteral("FMTDATE"), &m_dateFormat);
    LoadINI(QStringLiteral("FMTTIME"), &m_timeFormat);
    LoadINI(1, QStringLiteral("SelTimeDialog"));
}

KxNivEditDialog::~KxNivEditDialog() = default;

int KxNivEditDialog::Run(Wnd* parent, KxProject* project)
{
    KxDialogFeedback feedback;
    // The fieldbook lives on the stack and is declared before the dialog, so it outlasts the
    // dialog, which keeps just a pointer to it.
    KxNivData data(project, feedback, KxCoreServices::Get().GetReports(1));
    data.SetServices(KxGeoFacade::NivServices());
    KxNivEditDialog dialog(&data, parent);
    dialog.DoModal();
    // The result is 1 however the dialog ended.
    return 1;
}

bool KxNivEditDialog::OnInitDialog()
{
    m_tree = std::make_unique<TreeCtrl>();
    // The tree control takes the place of the template's placeholder before the base class
    // initialises the dialog.
    ReplaceControl(kTreeId, m_tree.get());
    KxDialog::OnInitDialog();
    // The lists must be filled before UpdateData(false), which selects their entries by index.
    for (const auto& [id, text] : {std::pair{int(kDateFormatId), 22174u}, std::pair{int(kTimeFormatId), 22175u}})
        if (auto* combo = dynamic_cast<ComboBox*>(GetDlgItem(id)))
            for (const QString& part : kxniv::Text(text).split(u'|'))
                combo->AddString(part);
    m_fileName = kxniv::Text(22141);
    SetTextOf(kSortId, kxniv::Text(22173).section(u'|', 0, 0));
    KxTreeImages::Install(*m_tree, kTreeImages);
    for (const auto& [id, length] : {std::pair{int(kProjectId), kxniveditdialog::kNameLength},
                                     std::pair{int(kCrewId), kxniveditdialog::kInstrumentLength},
                                     std::pair{int(kLineNameId), kxniveditdialog::kNameLength},
                                     std::pair{int(kInstrumentId), kxniveditdialog::kInstrumentLength}})
        if (auto* edit = dynamic_cast<Edit*>(GetDlgItem(id))) edit->SetLimitText(length);
    // The member starts as kNewNode. It has to be the root before FillTree, because ShowControls
    // chooses the page from it.
    m_currentNode = kRootNode;
    UpdateData(false);
    FillTree();
    return true;
}

void KxNivEditDialog::DoDataExchange(DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_Text(dx, kFileId, m_fileName);
    DDX_Text(dx, kProjectId, m_project);
    DDX_Text(dx, kCrewId, m_crew);
    DDX_Text(dx, kLineNameId, m_lineName);
    DDX_Text(dx, kInstrumentId, m_instrument);
    // The exchange covers the whole button group through its first button, so m_editorType is 0, 1
    // or 2 for simple, two-scale and three-wire.
    DDX_Radio(dx, kSimpleId, m_editorType);
    DDX_CBIndex(dx, kDateFormatId, m_dateFormat);
    DDX_CBIndex(dx, kTimeFormatId, m_timeFormat);
}

QString KxNivEditDialog::GetLineLabel(std::int64_t index) const
{
    const KxNivLine* line = m_data ? m_data->GetLine(index) : nullptr;
    if (!line) return QString();
    QString label = line->GetName().trimmed();
    // An unnamed line is listed under its first point: a first name of "P1" gives "P1...". With
    // neither a name nor sights the label stays empty.
    if (label.isEmpty() && line->GetSightCount() > 0) label = line->GetFirstName().trimmed() + QStringLiteral("...");
    return label;
}

void KxNivEditDialog::FillTree()
{
    if (!m_tree) return;
    TreeCtrl::Item selected = m_tree->GetSelectedItem();
    // The node number is read before the items are deleted, as the item itself does not survive.
    // Without a selection the root is chosen.
    const std::int64_t remembered = selected ? TreeCtrl::GetItemData(selected) : kRootNode;
    m_filling = true;
    m_tree->DeleteAllItems();
    TreeCtrl::Item root = m_tree->InsertItem(kxniv::Text(22171), kRootNode, nullptr, 1, 0);
    const std::int64_t count = m_data ? m_data->GetLineCount() : 0;
    for (std::int64_t i = 0; i < count; ++i) {
        // The item data hold the line's index in the data, not its place in the tree. Selection,
        // loading and deleting therefore work the same in both orders.
        const std::int64_t index = m_sorted ? m_data->GetSortedIndex(i) : i;
        m_tree->InsertItem(GetLineLabel(index), index, root, 2, 2);
    }
    m_tree->InsertItem(kxniv::Text(22172), kNewNode, root, 3, 3);
    TreeCtrl::Expand(root);
    m_filling = false;
    SelectNode(remembered);
}

// Moves the selection without running the change handler, so neither m_currentNode nor the fields
// follow; the caller has to set them. Returns false when no item carries the node.
bool KxNivEditDialog::SelectNode(std::int64_t node)
{
    TreeCtrl::Item found = m_tree ? m_tree->FindItem(node) : nullptr;
    if (!found) return false;
    // The former value is put back rather than false, so a call from inside a guarded section does
    // not end the guard early.
    const bool filling = m_filling;
    m_filling = true;
    m_tree->SelectItem(found);
    m_filling = filling;
    ShowControls();
    return true;
}

void KxNivEditDialog::SetTypeRadios()
{
    for (int id : {int(kSimpleId), int(kTwoScaleId), int(kThreeWireId)})
        if (auto* radio = dynamic_cast<Button*>(GetDlgItem(id)))
            radio->SetCheck(id - kSimpleId == m_editorType ? 1 : 0);
}

void KxNivEditDialog::ShowControls()
{
    const bool root = m_currentNode == kRootNode;
    for (int id : kxniveditdialog::kFilePage)
        if (Wnd* w = GetDlgItem(id)) w->ShowWindow(root ? kxm::SW_SHOW : kxm::SW_HIDE);
    for (int id : kxniveditdialog::kLinePage)
        if (Wnd* w = GetDlgItem(id)) w->ShowWindow(root ? kxm::SW_HIDE : kxm::SW_SHOW);
    // The rest concerns the type buttons, which are hidden on the root.
    if (root) return;
    bool simple = true;
    bool twoScale = true;
    bool threeWire = true;
    const KxNivLine* line = m_currentNode >= 0 && m_data ? m_data->GetLine(m_currentNode) : nullptr;
    // The first sight decides for the whole line: if it is two-scale, the type is forced to 1 and
    // the other two buttons are disabled.
    if (line && line->GetSightCount() > 0 && line->GetSight(0)->twoScale) {
        m_editorType = 1;
        simple = threeWire = false;
    } else if (line) {
        bool sideSights = false;
        for (std::int64_t p = 0; p < line->GetPartCount(); ++p)
            sideSights = sideSights || line->GetPart(p)->HasSideSights();
        // Side sights rule out the two-scale editor, so a type 1 left over from another line falls
        // back to simple. On "Neu" there is no line and all three types stay available.
        if (sideSights && m_editorType == 1) m_editorType = 0;
        twoScale = !sideSights;
    }
    SetTypeRadios();
    for (const auto& [id, enable] : {std::pair{int(kSimpleId), simple}, std::pair{int(kTwoScaleId), twoScale},
                                     std::pair{int(kThreeWireId), threeWire}})
        if (Wnd* w = GetDlgItem(id)) w->EnableWindow(enable);
}

void KxNivEditDialog::CommitCurrentLine()
{
    // Does nothing on the root and on "Neu", whose texts belong to no stored line.
    if (m_currentNode < 0 || !m_currentLine) return;
    UpdateData(true);
    if (m_lineName != m_currentLine->GetName().trimmed()) m_currentLine->SetName(m_lineName);
    // The instrument is kept per part, so a changed text is written to every part of the line.
    if (m_instrument != m_currentLine->GetInstrument())
        for (std::int64_t p = 0; p < m_currentLine->GetPartCount(); ++p)
            m_currentLine->GetPart(p)->SetInstrument(m_instrument);
}

void KxNivEditDialog::OnSelChangedTree(NMHDR*, LRESULT*)
{
    if (m_filling || !m_tree) return;
    const std::int64_t next = TreeCtrl::GetItemData(m_tree->GetSelectedItem());
    // The commit has to come before m_currentNode and the fields change, since it writes the
    // fields into the line that is still current.
    CommitCurrentLine();
    m_currentNode = next;
    LoadNode(next);
    ShowControls();
}

void KxNivEditDialog::LoadNode(std::int64_t node)
{
    m_currentLine = nullptr;
    m_lineName.clear();
    m_instrument.clear();
    if (node >= 0 && m_data) {
        m_currentLine = m_data->GetLine(node);
        // For a line in state 0 the parts are fetched now. LoadParts is given no line, so the
        // marks are cleared first and set on this one alone to select it.
        if (m_currentLine && m_currentLine->GetState() == 0) {
            m_data->MarkLines(false);
            m_currentLine->SetMarked(true);
            m_data->LoadParts(nullptr, 0, 100, nullptr);
        }
        // Only the dots that the label of an unnamed line adds go: a name's own dots stay, or selecting a line
        // would rename it.
        m_lineName = m_currentLine ? m_currentLine->GetName().trimmed() : QString();
        if (m_lineName.isEmpty() && m_currentLine && m_currentLine->GetSightCount() > 0)
            m_lineName = m_currentLine->GetFirstName().trimmed();
        m_instrument = m_currentLine ? m_currentLine->GetInstrument() : QString();
    }
    // Filling the name field raises EN_CHANGE. Unguarded, OnChangeLineName would treat the loaded
    // text as typed and write it to the line.
    m_filling = true;
    UpdateData(false);
    m_filling = false;
}

bool KxNivEditDialog::StoreLine(std::int64_t node, std::unique_ptr<KxNivLine> line)
{
    if (!m_data || !line || node == kRootNode) return true;
    if (node >= 0) {
        KxNivLine* old = m_data->GetLine(node);
        // A result equal to the old line within the tolerance is dropped, and the stored line
        // remains untouched.
        if (!old || line->IsEqual(*old, KxCoreServices::Get().GetTolerance(4, 0))) return true;
        // LoadNode loads the parts of lines in state 0; with state 1 the edited sights are not
        // fetched again when the line is next selected.
        if (line->GetState() == 0) line->SetState(1);
        // The names are compared before SetLine, because the old line must not be used once it has
        // been replaced.
        const bool renamed = KxPointArray::CompareName(line->GetName(), old->GetName()) != 0;
        // m_currentLine pointed to the line about to be replaced. It is redirected while `line`
        // still holds the new one, as the move below empties it.
        m_currentLine = line.get();
        m_data->SetLine(node, std::move(line));
        if (renamed) FillTree();
        return true;
    }
    // An empty line is never appended; this test does not apply to replacing an existing one.
    if (line->GetSightCount() < 1) return true;
    if (line->GetState() == 0) line->SetState(1);
    // Index -1 appends the line. The dialog stays on "Neu", so another measurement from there adds
    // a further line.
    m_data->SetLine(-1, std::move(line));
    FillTree();
    return true;
}

void KxNivEditDialog::OnChangeLineName()
{
    if (m_filling || m_currentNode < 0 || !m_tree) return;
    m_lineName = GetTextOf(kLineNameId).trimmed();
    if (!m_lineName.isEmpty() && m_currentLine) m_currentLine->SetName(m_lineName);
    // The label is changed in place instead of rebuilding the tree on each keystroke, so a renamed
    // line keeps its position for the moment.
    if (TreeCtrl::Item item = m_tree->FindItem(m_currentNode)) item->setText(0, m_lineName);
}

void KxNivEditDialog::OnToMeasurement()
{
    // Fetches the name, instrument and chosen type, all of which go into the working line or the
    // editor call below.
    UpdateData(true);
    if (m_currentNode == kRootNode || !m_data) {
        Beep::Current().MessageBeep(MB_ICONWARNING);
        return;
    }
    // The editor gets a copy of the sights, so cancelling leaves the stored line as it was.
    auto working = std::make_unique<KxNivLine>(m_lineName, 1);
    if (const KxNivLine* line = m_currentNode >= 0 ? m_data->GetLine(m_currentNode) : nullptr) {
        for (std::int64_t i = 0; i < line->GetSightCount(); ++i)
            working->InsertSight(i, *line->GetSight(i), 0);
        // An existing line brings the staves of its first part; a new one starts with those of the
        // fieldbook.
        working->SetStaves(line->GetPartCount() ? line->GetPart(0)->GetStaves() : nullptr,
                           line->GetPartCount() ? line->GetPart(0)->GetUsedStaves() : nullptr);
    } else {
        working->SetStaves(m_data->GetStaves(), m_data->GetUsedStaves());
    }
    working->SetName(m_lineName);
    working->AppendInstrument(m_instrument);
    std::unique_ptr<KxNivLine> changed;
    const SightEditor& installed = kxniveditdialog::InstalledEditor();
    const int result =
        installed ? installed(this, m_editorType, *working, changed, m_dateFormat, m_timeFormat)
                  : KxNivSightGrid::RunEditor(this, m_editorType, *working, changed, m_dateFormat, m_timeFormat);
    // Both conditions count: OK with an empty `changed` means that nothing was altered.
    if (result == IDOK && changed) {
        // The dialog's name is set before StoreLine, which compares names to decide whether the
        // tree needs rebuilding.
        changed->SetName(m_lineName);
        const std::int64_t node = m_currentNode;
        StoreLine(node, std::move(changed));
    }
    FillTree();
}

void KxNivEditDialog::OnDeleteLine()
{
    if (m_currentNode < 0 || !m_data || !m_tree) {
        Beep::Current().MessageBeep(MB_ICONWARNING);
        return;
    }
    const std::int64_t removed = m_currentNode;
    // The pointer and the node are reset before the line is removed, so no later commit can write
    // to a deleted line.
    m_currentLine = nullptr;
    m_currentNode = kRootNode;
    m_data->SetLine(removed, nullptr);
    FillTree();
    SelectNode(kRootNode);
}

void KxNivEditDialog::OnToggleSort()
{
    m_sorted = m_sorted ? 0 : 1;
    // The order is computed before FillTree asks for sorted indices.
    if (m_sorted && m_data) m_data->SortLines();
    SetTextOf(kSortId, kxniv::Text(22173).section(u'|', m_sorted, m_sorted));
    FillTree();
}

void KxNivEditDialog::OnTypeChanged()
{
    UpdateData(true);
    // ShowControls may overrule the click; a line with two-scale sights goes back to type 1.
    ShowControls();
}

void KxNivEditDialog::OnUpdateDeleteLine(CmdUI* ui)
{
    const KxNivLine* line = m_currentNode >= 0 && m_data ? m_data->GetLine(m_currentNode) : nullptr;
    ui->Enable(line && line->GetSightCount() >= 1);
}

void KxNivEditDialog::OnLoad()
{
    // The question comes before Open, which replaces the contents. If the user declines or Open
    // fails, the dialog keeps its fields.
    if (!m_data || !QuerySave()) return;
    if (!m_data->Open(nullptr, nullptr, nullptr)) return;
    m_project = m_data->GetProject();
    m_crew = m_data->GetCrew();
    m_fileName = m_data->GetFileName();
    m_currentLine = nullptr;
    UpdateData(false);
    FillTree();
}

void KxNivEditDialog::OnSave()
{
    if (!m_data) return;
    UpdateData(true);
    const KxNivType types;
    KxFileDialog dialog(0, QString(), m_fileName, 0, types.GetFilterDesc(0) + u'|' + types.GetFilter(0) + u'|', this);
    dialog.m_nFilterIndex = 1;
    dialog.m_pTitle = kxniv::Text(22176);
    // Leaving the file dialog without a path ends here, before file name, project or crew are
    // touched.
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty()) return;
    m_fileName = dialog.GetPathName();
    UpdateData(false);
    m_data->SetProject(m_project);
    m_data->SetCrew(m_crew);
    // A save mode of 0 from the file dialog counts as overwriting.
    m_data->SaveAs(m_fileName, dialog.m_SaveMode ? dialog.m_SaveMode : KxFileDialog::kSaveOverwrite, m_dateFormat,
                   m_timeFormat, nullptr, 0, 100.0);
}

bool KxNivEditDialog::QuerySave()
{
    if (!m_data || (m_fileName.isEmpty() && m_data->GetLineCount() == 0) || !m_data->IsModified()) return true;
    const std::int64_t answer = QueryBox(kxniv::DialogsModule(), kTemplateId, 1100, 1, kxniv::Text(22182));
    // -2 lets the caller go on without saving and 1 saves; any other answer returns false, which
    // keeps the dialog open or stops the loading.
    if (answer == -2) return true;
    if (answer != 1) return false;
    m_data->SetProject(m_project);
    m_data->SetCrew(m_crew);
    // The placeholder name marks a fieldbook that has no file yet. Any other name is saved to
    // directly, and a result of 0 from SaveAs holds the caller back.
    if (m_fileName != kxniv::Text(22141))
        return m_data->SaveAs(m_fileName, KxFileDialog::kSaveOverwrite, m_dateFormat, m_timeFormat, nullptr, 0,
                              100.0) != 0;
    OnSave();
    return true;
}

void KxNivEditDialog::OnCancel()
{
    // The name and instrument typed last must be in the line before QuerySave checks for changes
    // and saves.
    CommitCurrentLine();
    if (!QuerySave()) return;
    // The formats are stored just when the dialog really closes, not when the question was
    // cancelled.
    SaveINI(1);
    KxDialog::OnCancel();
}
