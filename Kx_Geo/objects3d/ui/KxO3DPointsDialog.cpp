// KxO3DPointsDialog: the entry list, storing and listing that the detail-point dialogs of 3D objects share.

#include "objects3d/ui/KxO3DPointsDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxObjects3DFacade.h"
#include "files/KxFileName.h"
#include "geometry/KxPoint3D.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectTypes.h"
#include "objects3d/KxO3DTexts.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFont>
#include <QPen>

namespace
{
constexpr unsigned kPointsDialogPicture = 1085;
constexpr unsigned kPointsDialogLeftQuestion = 24634;
constexpr unsigned kPointsDialogAnswerYes = 1;
constexpr unsigned kPointsDialogQuestionFlags = 11;
constexpr int kPointsDialogNameLength = 16;
constexpr long kPointsDialogRefresh = 6;
/// The decision on a point name that exists: asked afresh, then shared by the points of one storing.
constexpr int kPointsDialogAskName = 0;

// A title string and its prompt string have the same fields in the same order: the name, the
// kind's value columns and the code. The plane's 24740 and 24741 have 5 fields, for instance, with
// 3 values between name and code. The attribute columns are not part of them; OnInitDialog appends
// those.
const kxw::ResourceRegistry::StringEntry kPointsDialogStrings[] = {
    {24630, "Punktname|Lambda|Mue|Nue|V?|Code"},
    {24631, "Punktname|Von Startpunkt|Seitlich|In Höhe|Vertikal?|Punktart"},
    {24632, "Ja"},
    {24633, "%s, Länge %s, Richtung "},
    {24634, "%d Punkte wurden noch nicht in das Projekt übernommen.\n\nWollen Sie den Dialog beenden und Ihre "
            "eingegebenen Daten verwerfen?|&Ja|&Nein|&Abbrechen"},
    {24635, "Nächster Eintrag"},
    {24740, "Punktname |u-Wert   |v-Wert    |w-Wert    |Code "},
    {24741, "Punktname|u-Wert (m)|v-Wert (m)|w-Wert (m)|Punktart"},
    {24780, "Punktname |Lambda   |Winkel    |Abstand   |Code "},
    {24781, "Punktname|Länge auf Achse (m)|Winkel vom Scheitel|Abstand (+ = außen)|Punktart"},
    {24782, "%s, Länge %s, Radius %s"},
};

/// The name counted up by one in a field of 16 characters.
QString PointsDialogNextName(const QString& name)
{
    // A longer name keeps its last 16 characters, a shorter one is padded with blanks on the left:
    // "P7" becomes 14 blanks and "P7". The blanks go again after counting.
    QString field = name.trimmed().right(kPointsDialogNameLength).rightJustified(kPointsDialogNameLength, u' ');
    IncrementName(field);
    return field.trimmed();
}
} // namespace

KXW_REGISTER_RESOURCES(KxO3DPointsDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddStrings(module, kPointsDialogStrings);
}

// Typing in a mapped edit runs OnFieldChanged, which copies all fields into the current row. A
// further kind needs its value edits mapped too, here or in its own map, or typed values do not
// reach the list.
KXW_MAP(KxO3DPointsDialog, KxTaskDialog)
    .onControl(kxm::EN_CHANGE, KxO3DPointsDialog::kName, &KxO3DPointsDialog::OnFieldChanged)
    // The value edits of the plane (u, v, w) and of the cylinder (lambda, angle, distance).
    .onControl(kxm::EN_CHANGE, 24744, &KxO3DPointsDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, 24746, &KxO3DPointsDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, 24748, &KxO3DPointsDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, 24781, &KxO3DPointsDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, 24783, &KxO3DPointsDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, 24785, &KxO3DPointsDialog::OnFieldChanged)
    .onControl(kxm::BN_CLICKED, KxO3DPointsDialog::kNext, &KxO3DPointsDialog::NextEntry)
    .onControl(kxm::BN_CLICKED, KxO3DPointsDialog::kResult, &KxO3DPointsDialog::OnResult)
    .onControl(kxm::BN_CLICKED, KxO3DPointsDialog::kPointType, &KxO3DPointsDialog::OnPointType)
    .on(kxm::ListClick, &KxO3DPointsDialog::OnListClick)
    .on(kxm::ListChanged, &KxO3DPointsDialog::OnListChange);

// ---- Kinds ---------------------------------------------------------------------------------------------------

KxO3DPointsKind KxO3DPointsDialog::KindOf(unsigned templateId)
{
    // template, titles, edit titles, value columns, value edits, section, list templates
    static const KxO3DPointsKind kinds[] = {
        {24630, 24630, 24631, 4, {24633, 24635, 24637}, "KxSpatialLineDialog", "Geo.SpatialLine1", "Geo.SpatialLine2"},
        {24740, 24740, 24741, 3, {24744, 24746, 24748}, "KxPlanePointsDialog", "O3D.PlanePoints1", "O3D.PlanePoints2"},
        {24780, 24780, 24781, 3, {24781, 24783, 24785}, "KxCylindPointsDialog", "O3D.CylinderPoints1",
         "O3D.CylinderPoints2"},
    };
    for (const KxO3DPointsKind& kind : kinds)
        if (kind.templateId == templateId) return kind;
    // An unknown template id is not reported; the caller gets a default-constructed kind.
    return KxO3DPointsKind{};
}

// ---- Templates -----------------------------------------------------------------------------------------------

int KxO3DPointsDialog::BeginTemplate(kxw::Dlg& d, const char16_t* header)
{
    d.font(u"Microsoft Sans Serif", 8).style(kxw::ws::DsSetFont);
    d.label(kHeaderLabel, header).at(7, 9, 44, 8);
    d.edit(kHeader, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).at(54, 7, 179, 12);
    d.placeholder(kList, kxw::Kind::ListView).at(7, 23, 226, 90);
    d.label(kGroup, u"Kleinpunkt").at(7, 118, 226, 8);
    d.label(kNameLabel, u"&Name").at(7, 132, 60, 8);
    d.edit(kName).at(70, 130, 90, 12);
    // The kind's own rows begin here, 16 units below the name edit at 130.
    return 146;
}

void KxO3DPointsDialog::EndTemplate(kxw::Dlg& d, int y)
{
    // The y is that of the first of two button rows, 20 units apart. With y = 192 the rows lie at
    // 192 and 212 and the template becomes 232 high.
    d.button(kPointType, u"&Punktart...").at(7, y, 60, 14);
    d.defButton(kNext, u">>").at(183, y, 50, 14);
    y += 20;
    d.button(kResult, u"&Ergebnis...").at(7, y, 60, 14);
    d.button(IDOK, u"&Übernehmen").at(127, y, 52, 14);
    d.button(IDCANCEL, u"Schließen").at(183, y, 50, 14);
    d.size(240, y + 20);
}

void KxO3DPointsDialog::EndValueTemplate(kxw::Dlg& d, int y, unsigned firstLabel, unsigned firstEdit,
                                         const char16_t* const labels[3])
{
    // The ids of labels and edits run in steps of 2, so a first edit of 24744 gives 24744, 24746
    // and 24748. These must equal the value edits that KindOf lists for the template, since
    // reading and showing values goes through that table.
    for (int i = 0; i < 3; ++i) {
        d.label(int(firstLabel) + 2 * i, labels[i]).at(7, y + 2 + 14 * i, 60, 8);
        d.edit(int(firstEdit) + 2 * i).at(70, y + 14 * i, 90, 12);
    }
    // Three rows of 14 units take 42; the other 4 separate them from the buttons.
    EndTemplate(d, y + 46);
}

// ---- Set-up ---------------------------------------------------------------------------------------------------

KxO3DPointsDialog::KxO3DPointsDialog(const KxO3DPointsKind& kind, kxw::Wnd* parent, KxCoorBase* base,
                                     const KxObject3D& object)
    : KxTaskDialog(kind.templateId, parent), m_object(object), m_kind(kind), m_pFeedback(&KxFeedback::Default())
{
    m_pBase = base;
    m_pObjects = KxO3Ddialog::GetObjects3D(GetProject());
    KxObjectTypes::ResetObjInfo(&m_info);
}

void KxO3DPointsDialog::CreateWindow(kxw::Wnd* parent)
{
    // Kept apart from the constructor: while a base constructor runs, virtual calls do not reach
    // the derived class, and the window's set-up needs what the kind supplies, such as its header
    // text.
    Create(m_kind.templateId, parent);
    m_nWanted = kWantPoint;
}

KxO3DPointsDialog::~KxO3DPointsDialog()
{
    // Cleared before the rows go, so that a change message from the list finds OnListChange
    // switched off and does not work on a dialog that is being destroyed.
    m_nReady = 0;
    if (m_pList) m_pList->DeleteAllItems();
}

bool KxO3DPointsDialog::OnInitDialog()
{
    KxTaskDialog::OnInitDialog();
    // The present size serves as the default: the variables hold it before they are registered, so
    // a section without stored sizes leaves the window as it is.
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadOwnSettings();
    // Fills the variables registered so far, hence the kind's own settings have to be registered
    // before this call.
    LoadINI(1, QString::fromLatin1(m_kind.section));
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(m_nWidth, m_nHeight);
    m_nAttributes = m_pObjectTypes ? m_pObjectTypes->GetMaxAttCount() : 0;
    QString titles = kxo3d::Text(m_kind.titles), prompts = kxo3d::Text(m_kind.editTitles);
    // Titles and prompts grow together, one column per attribute. With 2 attributes the plane's
    // list has 7 columns: name, three values, code, 1 and 2.
    for (int a = 1; a <= m_nAttributes; ++a) {
        titles += QStringLiteral("|   %1   ").arg(a);
        prompts += QStringLiteral("|   %1   ").arg(a);
    }
    auto list = std::make_unique<KxListCtrl>();
    // The member stays null when the list cannot be created; the other methods therefore test
    // m_pList before they use it.
    if (list->Create(kList, this, nullptr)) {
        m_pList = std::move(list);
        m_pList->SetTitle(titles, 1.15 + 0.15 * m_nAttributes);
        m_pList->EnableEdit(prompts, nullptr, 1, 1, 0);
    }
    if (auto* name = dynamic_cast<kxw::Edit*>(GetDlgItem(int(kName)))) name->SetLimitText(KxPointArray::GetNameMaxLen());
    SetDlgItemText(int(kHeader), HeaderText());
    // From here on changes of fields and list are taken over. Setting it earlier would let the
    // set-up itself write entries.
    m_nReady = 1;
    StartEntries();
    // False because StartEntries has already put the focus on the name edit; true would let the
    // dialog choose the focus itself.
    return false;
}

// ---- Rows -----------------------------------------------------------------------------------------------------

void KxO3DPointsDialog::PutText(unsigned id, const QString& text)
{
    // Setting a text can raise the same change message as typing, and StoreEntry would then copy
    // half-filled fields into the current row. The old state is restored instead of a plain 1, so
    // a call from a section that is already switched off does not switch the handling on too
    // early.
    const int ready = m_nReady;
    m_nReady = 0;
    SetDlgItemText(int(id), text);
    m_nReady = ready;
}

double KxO3DPointsDialog::Number(const QString& text)
{
    const QString trimmed = text.trimmed();
    // An empty field counts as 0, so an entry with just a name still has a full set of values.
    return trimmed.isEmpty() ? 0.0 : GetDouble(trimmed, 0, 0, 1);
}

QStringList KxO3DPointsDialog::Columns(int row) const
{
    return m_pList ? m_pList->GetItemTexts(row, ColumnCount()) : QStringList();
}

int KxO3DPointsDialog::CurrentRow() const
{
    if (!m_pList || m_pList->GetItemCount() == 0) return -1;
    const int row = m_pList->GetCurSel();
    // Without a valid selection the last row is the current one: with 3 rows and none selected the
    // answer is 2. Only a missing or empty list gives -1.
    return row >= 0 && row < m_pList->GetItemCount() ? row : m_pList->GetItemCount() - 1;
}

int KxO3DPointsDialog::CountEntries() const
{
    int named = 0;
    // A row counts as an entry when its name is not blank. StorePoints, WriteList and
    // DropStoredRows use the same test, and they have to agree because they pass counts of such
    // rows to one another.
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        if (!m_pList->GetItemText(row, 0).trimmed().isEmpty()) ++named;
    return named;
}

QString KxO3DPointsDialog::ValueTexts()
{
    QStringList texts;
    // Gives three fields. InfoOf looks for the code in column 1 + valueColumns, so a kind with
    // more value columns than edits has to supply the further fields, or the code lands in the
    // wrong column.
    for (const unsigned id : m_kind.values) texts << GetDlgItemText(int(id)).trimmed();
    return texts.join(u'|');
}

void KxO3DPointsDialog::ShowValues(const QStringList& columns)
{
    // A column the row does not have reads as an empty text, so a short row empties the edit.
    for (int i = 0; i < 3; ++i) PutText(m_kind.values[i], columns.value(1 + i).trimmed());
}

QString KxO3DPointsDialog::RowText()
{
    // Builds the fields in the layout of a list row, so that StoreEntry can split the text into
    // columns and OnListChange can compare it with a row directly.
    QStringList columns{GetDlgItemText(int(kName)).trimmed(), ValueTexts(), KxObjectTypes::CodeFromObjInfo(m_info)};
    std::vector<QString> attributes;
    KxObjectType::AttributesToStrings(m_info.attributes, attributes);
    // Missing attributes become empty fields, which keeps the number of columns constant whatever
    // the point type has.
    for (int i = 0; i < m_nAttributes; ++i)
        columns << (std::size_t(i) < attributes.size() ? attributes[std::size_t(i)] : QString());
    return columns.join(u'|');
}

tag_OBJINFO KxO3DPointsDialog::InfoOf(const QStringList& columns) const
{
    tag_OBJINFO info;
    KxObjectTypes::ResetObjInfo(&info);
    // For a kind with 3 value columns the code stands in column 4 and the attributes start at
    // column 5.
    const QString code = columns.value(1 + m_kind.valueColumns).trimmed();
    if (!m_pObjectTypes || code.isEmpty()) return info;
    // The code and the attributes are joined again, each followed by a separator: code 101 with
    // the attributes "x" and "" gives "101|x||".
    QString text = code + u'|';
    for (int i = 2 + m_kind.valueColumns; i < columns.size(); ++i) text += columns[i] + u'|';
    m_pObjectTypes->ObjInfoFromString(text, &info, 0, 1);
    return info;
}

void KxO3DPointsDialog::ShowEntry(int row)
{
    const QStringList columns = Columns(row);
    // A row without a name leaves the fields and the point type alone, so a proposed name and the
    // last values stay in place for the next point.
    if (columns.value(0).trimmed().isEmpty()) return;
    PutText(kName, columns.value(0).trimmed());
    ShowValues(columns);
    m_info = InfoOf(columns);
}

void KxO3DPointsDialog::StoreEntry()
{
    // Returns while PutText or a rebuild of the list has switched the handling off.
    if (!m_nReady || !m_pList) return;
    // Makes sure there is a row to write to; on an empty list CurrentRow would answer -1.
    if (m_pList->GetItemCount() == 0) m_pList->AddEmptyInitLine();
    const int row = CurrentRow();
    const QStringList columns = RowText().split(u'|');
    for (int column = 0; column < ColumnCount(); ++column) m_pList->SetItemText(row, column, columns.value(column));
    EnableButtons();
    NotifyChanged(0, nullptr);
}

void KxO3DPointsDialog::OnFieldChanged()
{
    StoreEntry();
}

void KxO3DPointsDialog::EnableButtons()
{
    // The result list and the storing need at least one named row; a blank entry row alone keeps
    // both buttons disabled.
    const bool named = CountEntries() > 0;
    for (const unsigned id : {unsigned(kResult), unsigned(IDOK)})
        if (kxw::Wnd* button = GetDlgItem(int(id))) button->EnableWindow(named);
}

void KxO3DPointsDialog::NextEntry()
{
    if (!m_pList) return;
    if (m_pList->GetItemCount() == 0) m_pList->AddEmptyInitLine();
    const int count = m_pList->GetItemCount();
    const int row = CurrentRow();
    // A row without a name is not left, so that pressing the button repeatedly does not pile up
    // blank rows. The beep starts at the third row (index 2); before that just the focus moves.
    if (m_pList->GetItemText(row, 0).trimmed().isEmpty()) {
        if (row > 1) kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        GotoDlgCtrl(int(kName), 0);
        return;
    }
    EnableButtons();
    // Inside the list the step goes to the next existing row and shows it; a new row is added only
    // after the last one.
    if (row + 1 < count) {
        m_pList->SetCurSel(row + 1);
        ShowEntry(row + 1);
    } else {
        // The handling is off while the row is inserted and selected, so that OnListChange does
        // not react to the half-made state.
        const int ready = m_nReady;
        m_nReady = 0;
        // The text consists of separators alone: 5 columns need 4 of them, which gives 5 empty
        // fields.
        m_pList->InsertItem(row + 1, QString(ColumnCount() - 1, m_pList->GetSeparator()));
        m_pList->SetCurSel(row + 1);
        m_nReady = ready;
        // The next name is proposed; the row takes it once the user types.
        const QString name = GetDlgItemText(int(kName)).trimmed();
        if (!name.isEmpty()) PutText(kName, PointsDialogNextName(name));
    }
    GotoDlgCtrl(int(kName), 0);
    NotifyChanged(0, nullptr);
}

void KxO3DPointsDialog::StartEntries()
{
    if (!m_pList) return;
    // Both callers come with an empty list, a newly created one or one OnOK has just cleared, so
    // row 0 is the blank entry row.
    m_pList->AddEmptyInitLine();
    m_pList->SetCurSel(0);
    EnableButtons();
    GotoDlgCtrl(int(kName), 0);
}

void KxO3DPointsDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (!m_pList || click.row < 0 || click.row >= m_pList->GetItemCount()) return;
    const int last = m_pList->GetItemCount() - 1;
    // A click on the blank last row is treated as a request for a new entry. With rows 0 to 2 and
    // row 2 blank, row 2 is deleted, row 1 selected, and NextEntry appends row 2 again, proposing
    // the name that follows the one in the name edit.
    if (click.row == last && click.row > 0 && m_pList->GetItemText(click.row, 0).trimmed().isEmpty()) {
        m_pList->DeleteItem(click.row);
        m_pList->SetCurSel(click.row - 1);
        NextEntry();
        return;
    }
    ShowEntry(click.row);
}

void KxO3DPointsDialog::OnListChange(kxw::WPARAM, kxw::LPARAM)
{
    if (!m_nReady || !m_pList) return;
    EnableButtons();
    const int row = CurrentRow();
    // When row and fields already agree there is nothing to do. This also ends the round trip for
    // a row that StoreEntry has filled from the fields; a text changed in the list itself goes on
    // to the fields.
    if (row < 0 || Columns(row).join(u'|') == RowText()) return;
    ShowEntry(row);
    NotifyChanged(0, nullptr);
}

void KxO3DPointsDialog::OnPointType()
{
    KxProject* project = GetProject();
    // The query works on a copy, so a choice that is not confirmed leaves the current point type
    // as it was.
    tag_OBJINFO info = m_info;
    if (!project || !project->QueryPointType(GetDlgItemText(int(kName)).trimmed(), info, *m_pFeedback)) return;
    m_info = info;
    StoreEntry();
}

// ---- Storing and lists ----------------------------------------------------------------------------------------

KxReports* KxO3DPointsDialog::Reports() const
{
    // A writer handed to the dialog takes precedence over the program's. The answer can be null,
    // which the callers check.
    if (m_pReports) return m_pReports;
    return m_pObjects ? m_pObjects->GetServices().GetReports(1) : nullptr;
}

int KxO3DPointsDialog::StorePoints()
{
    KxProject* project = GetProject();
    if (!project || !m_pList) return 0;
    std::vector<KxProject::TaskPoint> points;
    std::vector<tag_OBJINFO> infos;
    infos.reserve(std::size_t(m_pList->GetItemCount()));
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const QStringList columns = Columns(row);
        // Blank rows are passed over, so points and infos get their elements in pairs and share
        // one index.
        if (columns.value(0).trimmed().isEmpty()) continue;
        double point[3], foot[3];
        RowPoint(columns, point, foot);
        infos.push_back(InfoOf(columns));
        points.push_back({columns[0].trimmed().left(kPointsDialogNameLength), KxPoint3D(point[0], point[1], point[2]),
                          KxPointArray::kPosition | KxPointArray::kHeight, nullptr});
    }
    // The addresses are taken after the last push_back, when the vector no longer grows; a
    // reallocation would leave the earlier pointers dangling. infos also has to live until
    // AddTaskPoints has returned.
    for (std::size_t i = 0; i < points.size(); ++i) points[i].info = &infos[i];
    // Returns before the undo group is opened, so a list without names leaves no empty undo step.
    if (points.empty()) return 0;
    project->LockEdit(0);
    // All points go into one group, so that a single undo takes back the whole series. The group
    // has to be closed before editing is released and the view refreshed.
    project->StartUndoGroup(std::int64_t(points.size()), 0);
    int mode = kPointsDialogAskName;
    const std::size_t added = project->AddTaskPoints(points, &mode, *m_pFeedback);
    project->CloseUndoGroup();
    project->LockEdit(1);
    project->RefreshView(kPointsDialogRefresh);
    // This is the number of points the project took, which can differ from the number of named
    // rows. OnOK uses it to list the stored rows and to drop them.
    return int(added);
}

int KxO3DPointsDialog::WriteList(int count)
{
    KxReports* reports = Reports();
    if (!reports || !m_pList) return 0;
    reports->CloseAllTmpLists(0);
    reports->OpenTmpList(1, 0);
    // The order of the output is fixed: header template, the object's own report, then the
    // template of the rows. When one of these fails the method answers 0 and the callers neither
    // show nor finish the list.
    if (!reports->LoadTemplate(QString::fromLatin1(m_kind.headerTemplate), 1)) return 0;
    reports->OutputList(1);
    if (!m_object.Report(*reports, 0, 1) || !reports->LoadTemplate(QString::fromLatin1(m_kind.rowsTemplate), 0))
        return 0;
    // The count limits the output to the first named rows from the top. With a count of 2 and the
    // rows A, blank, B, C, the list gets A and B.
    for (int row = 0; row < m_pList->GetItemCount() && count > 0; ++row) {
        const QStringList columns = Columns(row);
        if (columns.value(0).trimmed().isEmpty()) continue;
        --count;
        double point[3], foot[3];
        RowPoint(columns, point, foot);
        reports->SetListValue(QStringLiteral("$NAME"), columns[0].trimmed());
        WriteRow(*reports, columns, point);
        const tag_OBJINFO info = InfoOf(columns);
        reports->SetListValue(QStringLiteral("$INFO"), KxObjectTypes::CodeFromObjInfo(info));
        // A point without a type gets empty texts, which also overwrite those of the row before.
        reports->SetListValue(QStringLiteral("$TEXT"), info.pObjType ? info.pObjType->GetDescription() : QString());
        reports->SetListValue(QStringLiteral("$LAYER"), info.pObjType ? info.pObjType->GetLayerName() : QString());
    }
    reports->OutputList(1);
    return 1;
}

void KxO3DPointsDialog::OnResult()
{
    // Lists all named rows as they stand, without storing them in the project.
    if (!WriteList(CountEntries())) return;
    if (KxReports* reports = Reports()) reports->ShowListReport();
}

void KxO3DPointsDialog::DropStoredRows(int stored)
{
    if (!m_pList || stored <= 0) return;
    QStringList kept;
    int left = stored;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        // The first named rows, as many as were stored, are left out, while blank rows are kept.
        // With 2 stored and the rows A, B, C, blank, the list keeps C and the blank row.
        if (left > 0 && !m_pList->GetItemText(row, 0).trimmed().isEmpty()) {
            --left;
            continue;
        }
        kept << Columns(row).join(m_pList->GetSeparator());
    }
    // The rebuild empties the list and fills it again row by row; with the handling on, each step
    // could overwrite the fields from whichever row is current at that moment.
    m_nReady = 0;
    m_pList->DeleteAllItems();
    for (const QString& text : kept) m_pList->InsertItem(m_pList->GetItemCount(), text);
    m_nReady = 1;
}

void KxO3DPointsDialog::OnOK()
{
    const int stored = StorePoints();
    // The list has to be written before DropStoredRows, because it takes its values from the rows
    // that are about to go.
    if (stored > 0 && WriteList(stored))
        if (KxReports* reports = Reports()) reports->CloseAllTmpLists(1);
    DropStoredRows(stored);
    if (CountEntries() == 0) {
        // No named row is left, but a blank one may be; it goes too, since StartEntries expects an
        // empty list.
        if (m_pList) m_pList->DeleteAllItems();
        // The next series proposes the name after the last one stored.
        const QString name = GetDlgItemText(int(kName)).trimmed();
        if (stored > 0 && !name.isEmpty()) PutText(kName, PointsDialogNextName(name));
        StartEntries();
        return;
    }
    // Some entries were not stored: the dialog stays on them and shows the first remaining row. A
    // named row exists here, so m_pList cannot be null.
    m_pList->SetCurSel(0);
    ShowEntry(0);
    EnableButtons();
    NotifyChanged(0, nullptr);
}

void KxO3DPointsDialog::OnCancel()
{
    const int named = CountEntries();
    // The question comes only when named entries are left, with their number in the text. Any
    // answer but yes returns before anything is closed or saved, and the dialog stays open with
    // its entries.
    if (named > 0 && m_pFeedback->Ask(KxO3Ddialog::Module(), m_kind.templateId, kPointsDialogPicture,
                                      kPointsDialogQuestionFlags, kPointsDialogLeftQuestion,
                                      std::int64_t(named)) != kPointsDialogAnswerYes)
        return;
    if (KxReports* reports = Reports()) reports->CloseAllTmpLists(0);
    const QSize size = GetDialogSizeForSave();
    // The registered variables take the present size first, because SaveINI writes what they hold.
    m_nWidth = size.width();
    m_nHeight = size.height();
    SaveINI(1);
    KxTaskDialog::OnCancel();
}

// ---- Preview --------------------------------------------------------------------------------------------------

void KxO3DPointsDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                             double size)
{
    if (!dc) return;
    KxLayers* layers = m_pObjects ? m_pObjects->GetServices().GetLayers() : nullptr;
    const KxO3DView view{pixelX, orgX, pixelY, orgY, layers};
    m_object.Draw(*dc, view, colour, nullptr, size, -1);
    if (!m_pList) return;
    QFont font(QStringLiteral("Arial"));
    // The text is 8 points high at 96 dpi, scaled by the size: at size 1 this is 10.67 and rounds
    // to 11 pixels. At least 1 is kept, because Qt accepts no pixel size of 0.
    font.setPixelSize(std::max(1, int(8.0 * 96.0 / 72.0 * size + 0.5)));
    const QFont previousFont = dc->SelectFont(font);
    const int current = CurrentRow();
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const QStringList columns = Columns(row);
        if (columns.value(0).trimmed().isEmpty()) continue;
        // The current row stands out in the active colour; without layers it is drawn in the same
        // colour as the others.
        const QColor shown = kxw::ColorFromRef(row == current && layers ? layers->GetActiveColor() : colour);
        QPen pen(shown, 1);
        pen.setStyle(Qt::DotLine);
        const QPen previous = dc->SelectPen(pen);
        double point[3], foot[3];
        // The place is computed from the row's texts at every repaint, so the preview follows the
        // list without a store of its own.
        RowPoint(columns, point, foot);
        const QPoint at = GetDrawPoint(point[0], point[1], pixelX, orgX, pixelY, orgY);
        // The dotted line runs from the foot to the point, and the name is written 4 pixels to the
        // right of the point and 4 below it.
        dc->MoveTo(GetDrawPoint(foot[0], foot[1], pixelX, orgX, pixelY, orgY));
        dc->LineTo(at);
        dc->SetTextColor(shown);
        dc->ExtTextOut(at.x() + 4, at.y() + 4, 0, QRect(), columns[0].trimmed());
        // The pen lives only for this pass of the loop, so the previous one goes back into the
        // device context before the next row; the font follows after the loop.
        dc->SelectPen(previous);
    }
    dc->SelectFont(previousFont);
}
