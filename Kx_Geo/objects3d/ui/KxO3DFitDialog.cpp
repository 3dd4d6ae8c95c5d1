// KxO3DFitDialog: the point list, computation, preview and commit that the best-fit dialogs share.

#include "objects3d/ui/KxO3DFitDialog.h"

#include "api/KxGeoO3DView.h"
#include "api/KxGeoO3Dline.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxObjects3DFacade.h"
#include "geometry/KxPoint3D.h"
#include "controls/ui/KxHexEdit.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectType.h"
#include "objects/KxLayers.h"
#include "objects/ui/KxListExchangeRows.h"
#include "objects3d/KxO3DTexts.h"
#include "objects3d/KxO3Dcylinder.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QBrush>
#include <QPen>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace
{
// Runs the shared course of a best-fit task: a list of project points, the fit of the ticked ones,
// the preview and the storing of the result. OnInitDialog fills m_listed once, one slot per listed
// point, and ReadRows copies it in row order into m_rows, the arrays that Fit gets. m_result is
// the state everything hangs on: OnCompute sets it, a change of ticks or rows drops it, and
// Refresh enables the controls by whether it exists. OnOK writes the list, then stores, saves the
// settings and ends the task. A KxO3DFitKind supplies the ids, texts and limits in which the
// dialogs differ.
constexpr std::uint32_t kFitDialogFull = 7;
constexpr unsigned kFitDialogPicture = 1085;
constexpr unsigned kFitDialogObjectsItem = 15;
constexpr unsigned kFitDialogTooFewText = 24657;
constexpr unsigned kFitDialogTooManyText = 24675;
constexpr unsigned kFitDialogChoose = 24658;
constexpr unsigned kFitDialogCountText = 24677;
constexpr unsigned kFitDialogOffsetPrompts = 24676;
// Column 0 holds the point name, so the typed distances stand in column 1; OffsetOfRow, the
// attribute exchange and the file exchange must agree on it.
constexpr int kFitDialogOffsetColumn = 1;
// The value column of the list data exchange that stands for a row's check mark.
constexpr unsigned kFitDialogCheckColumn = 100;
// Target radii below this are refused: 0.0000005 does not pass, 0.000001 does. An empty edit reads
// as 0 and negative values lie below it too, so one comparison covers them.
constexpr double kFitDialogLeastRadius = 1e-6;
constexpr unsigned kFitDialogNoRadius = 24663;
constexpr unsigned kFitDialogBearingText = 24672;
constexpr unsigned kFitDialogZenithText = 24673;
constexpr unsigned kFitDialogCentreTitle = 24653;
constexpr unsigned kFitDialogCentreTexts[3] = {24654, 24655, 24656};
/// The decision on a point name that exists: asked afresh.
constexpr int kFitDialogAskName = 10;
/// The attribute type "Abstand" of the object types; the exchange answers 1 when only the list took values.
constexpr int kFitDialogDistanceAttribute = 8;

// The texts of the best-fit family, the spatial circle's among them.
const kxw::ResourceRegistry::StringEntry kFitDialogStrings[] = {
    {24650, "Stützpunkt         |Abstand   |dR       |D-Ebene  "},
    {24651, "Radius = %s"},
    {24652, "Std.abw. = %s"},
    {24653, "Mittelpunkt:"},
    {24654, "Rechts = %s"},
    {24655, "Hoch = %s"},
    {24656, "Höhe = %s"},
    {24657, "Für diese Aufgabe benötigen Sie 3 oder mehr selektierte Punkte mit 3D Koordinaten."},
    {24658, "Bitte wählen Sie mindesten %d Punkte aus der Liste aus.\nErst dann kann eine Berechnung erfolgen."},
    {24659, "Mit den gewählten Punkten konnte keine ausgleichende Ebene berechnet werden."},
    {24660, "Mit den gewählten Punkten konnte kein ausgleichender Kreis berechnet werden."},
    {24661, "Mittelpunkt"},
    {24662, "Ausgeglichener Radius|Gegebener Soll-Radius"},
    {24663, "Bitte geben Sie einen Soll-Radius größer Null vor."},
    {24670, "Stützpunkt         |Abstand     |Abw.    "},
    {24671, "Ebenennormale:"},
    {24672, "RiWi = %s"},
    {24673, "Zenit = %s"},
    {24674, "Std.abw. = %s"},
    {24675, "Das Projekt enthält %Id Punkte. Wählen Sie bitte die relevanten Stützpunkte vor Aufruf des Dialogs "
            "aus."},
    {24676, "|Punktabstand (m)|"},
    {24677, "Ausgewählte Stützpunkte: %d"},
    {24700, "Stützpunkt        |Lot    "},
    {24701, "Richtungen"},
    {24703, "Mit den gewählten Punkten konnte keine ausgleichende Raumgerade berechnet werden."},
    {24761, "Mit den gewählten Punkten konnte kein ausgleichender Zylinder berechnet werden."},
    {24770, "Stützpunkt         |Abstand     |dR      "},
    {24820, "Mit den gewählten Punkten konnte keine ausgleichende Kugel berechnet werden."},
};
} // namespace

KXW_REGISTER_RESOURCES(KxO3DFitDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddStrings(module, kFitDialogStrings);
}

KXW_MAP(KxO3DFitDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxO3DFitDialog::kCompute, &KxO3DFitDialog::OnCompute)
    .onControl(kxm::BN_CLICKED, KxO3DFitDialog::kOffsets, &KxO3DFitDialog::OnOffsets)
    .onControl(kxm::BN_CLICKED, KxO3DFitDialog::kReport, &KxO3DFitDialog::OnStoreBox)
    .onControl(kxm::BN_CLICKED, KxO3DFitDialog::kReverse, &KxO3DFitDialog::OnReverse)
    .on(kxm::ListClick, &KxO3DFitDialog::OnListClick)
    .on(kxm::ListCheck, &KxO3DFitDialog::OnListCheck)
    .on(kxm::ListChanged, &KxO3DFitDialog::OnListChange);

KxO3DFitDialog::KxO3DFitDialog(const KxO3DFitKind& kind, kxw::Wnd* parent, KxCoorBase* base)
    : KxTaskDialog(kind.templateId, parent), m_kind(kind), m_pFeedback(&KxFeedback::Default())
{
    m_pBase = base;
    m_pObjects = KxO3Ddialog::GetObjects3D(GetProject());
    // Without a project's 3D objects m_pObjects stays null and m_precision keeps its initial
    // values; the methods that use m_pObjects therefore test it first, StoreObject through the
    // check in Store.
    if (m_pObjects) m_precision = m_pObjects->GetPrecision();
}

void KxO3DFitDialog::CreateWindow(kxw::Wnd* parent)
{
    Create(m_kind.templateId, parent);
    m_nWanted = kWantPoint;
}

KxO3DFitDialog::~KxO3DFitDialog()
{
    // Cleared first so that notifications sent while the rows are deleted end at the checks in
    // OnListChanged and OnListCheck, instead of re-reading rows and refreshing a dialog that is
    // being destroyed.
    m_bReady = false;
    if (m_pList) m_pList->DeleteAllItems();
}

// ---- Kinds ---------------------------------------------------------------------------------------------------

KxO3DFitKind KxO3DFitDialog::KindOf(unsigned templateId)
{
    // template, titles, minimum, offsets, failure, store box, name label and edit, default name, section, name
    // key, OK beeps without result, reverse box, OK enabled without result, list data exchange section
    static const KxO3DFitKind kinds[] = {
        {24670, 24670, 3, true, 24659, 24623, 24661, 24662, 24590, "BestFitPlane", "PNAME", true, 0, false,
         "BestFitPlaneDialog"},
        {24700, 24700, 2, false, 24703, 24702, 24703, 24570, 24580, "BestFitLine", "LNAME", false, kReverse},
        {24760, 24770, 6, true, 24761, 24643, 24665, 24570, 24610, "KxBestFitCylindDialog", "CNAME", false, kReverse,
         false, "BestFitCylinderDialog"},
        {24820, 24770, 4, true, 24820, 24820, 24821, 24822, 24612, "BestFitSphere", "SNAME", true, 0, true,
         "BestFitSphereDialog"},
        {24650, 24650, 3, true, 24660, 24663, 24664, 24665, 24600, "SpatialCircle", "CNAME", true, 0, false,
         "SpatialCircleDialog"},
    };
    for (const KxO3DFitKind& kind : kinds)
        if (kind.templateId == templateId) return kind;
    // An unknown template id gives a default kind instead of an error, so callers have to ask with
    // an id from the table.
    return KxO3DFitKind{};
}

// ---- Templates -----------------------------------------------------------------------------------------------

int KxO3DFitDialog::BeginTemplate(kxw::Dlg& d, const unsigned* labels, int labelCount, bool offsets)
{
    d.font(u"Microsoft Sans Serif", 8).style(kxw::ws::DsSetFont);
    d.label(kDummy, u"DUMMY").at(7, 7, 20, 8);
    if (offsets) d.button(kOffsets, u"&Abstände...").at(7, 7, 64, 14);
    d.button(kCompute, u"&Berechnen").at(offsets ? 75 : 7, 7, 64, 14);
    // Labels are stacked 10 units apart and the rest follows below them. With six labels they end
    // at 86, the list spans 88 to 184, the count stands at 186 and the next free row, which is
    // returned, is 198.
    int y = 26;
    for (int i = 0; i < labelCount; ++i, y += 10) d.label(int(labels[i]), QString()).at(7, y, 226, 8);
    d.placeholder(kList, kxw::Kind::ListView).at(7, y + 2, 226, 96);
    y += 100;
    d.label(kCount, QString()).at(7, y, 226, 8);
    return y + 12;
}

int KxO3DFitDialog::AddStoreRow(kxw::Dlg& d, int y, unsigned box, const char16_t* text, unsigned label,
                                unsigned edit)
{
    d.check(int(box), text).at(7, y + 2, 120, 10);
    if (label) d.label(int(label), u"Name").at(130, y + 3, 24, 8);
    d.edit(int(edit)).at(156, y, 77, 12);
    return y + 16;
}

// Each row above the last takes 16 units. From y = 198 the reverse box stands at 200, the store
// row starts at 214, the report row with OK at 230, and the dialog is 250 units high.
void KxO3DFitDialog::EndAxisTemplate(kxw::Dlg& d, int y, unsigned store, unsigned label, unsigned edit)
{
    d.check(kReverse, u"&Richtung umkehren").at(7, y + 2, 120, 10);
    EndTemplate(d, AddStoreRow(d, y + 16, store, u"&Im Projekt speichern.", label, edit));
}

int KxO3DFitDialog::EndTemplate(kxw::Dlg& d, int y)
{
    d.check(kReport, u"&Protokoll erstellen").at(7, y + 2, 120, 10);
    d.defButton(IDOK, u"OK").at(183, y, 50, 14);
    d.size(240, y + 20);
    return y + 20;
}

// ---- Set-up ---------------------------------------------------------------------------------------------------

void KxO3DFitDialog::LoadSettings()
{
    // Defaults have to be set before the section loads at the end of this method, because a key
    // that is absent there leaves them as they are.
    m_strName = kxo3d::Text(m_kind.unnamed);
    m_nReport = 1;
    // Unlike the report tick this is not registered below, so the store box starts ticked instead
    // of taking its state from the saved section here.
    m_nStore = 1;
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    // These calls hand in key and address only; the values arrive with the section load below, and
    // SaveINI later writes from the same members. A kind's own keys must be registered before that
    // load as well.
    LoadINI(QString::fromLatin1(m_kind.nameKey), &m_strName);
    LoadINI(QStringLiteral("REPORT"), &m_nReport);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadOwnSettings();
    LoadINI(1, QString::fromLatin1(m_kind.section));
}

void KxO3DFitDialog::SaveSettings()
{
    // The registered members need their current values before SaveINI writes them. The name and
    // the report tick are read from their controls in OnOK, not here.
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    TakeOwnSettings();
    SaveINI(1);
}

bool KxO3DFitDialog::OnInitDialog()
{
    // Comes first because the size, the name and the ticks set below are taken from the loaded
    // members.
    LoadSettings();
    KxTaskDialog::OnInitDialog();
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(m_nWidth, m_nHeight);
    if (kxw::Wnd* dummy = GetDlgItem(int(kDummy))) dummy->ShowWindow(kxm::SW_HIDE);
    SetDlgItemText(int(m_kind.nameEdit), m_strName);
    CheckDlgButton(m_kind.storeBox, m_nStore);
    CheckDlgButton(kReport, m_nReport);
    ShowOwnSettings();
    MakeList();
    bool uniqueNames = false;
    const int tooLarge = FillList(&uniqueNames);
    // The exchange finds a row by its point name, the key column 0, so it needs names that occur
    // once. The case of too many points passes too, but that dialog closes at once.
    if (tooLarge || uniqueNames) EnableExchange();
    CountChecked();
    // The distance cells are still empty here, so their texts are not parsed. The call must
    // precede m_bReady, since TakeTick indexes positionOfSlot, which is sized here.
    ReadRows(false);
    // From here on changes in the list count as the user's; those sent while it was being filled
    // are ignored by the handlers.
    m_bReady = true;
    Refresh(true);
    const int rows = m_pList ? m_pList->GetItemCount() : 0;
    if (tooLarge || rows < m_kind.minimum) {
        // Told once the window is up; the task then closes.
        QTimer::singleShot(0, GetWidget(), [this, tooLarge] { tooLarge ? OnTooMany() : OnTooFew(); });
        return false;
    }
    InitDraw(1);
    return false;
}

void KxO3DFitDialog::MakeList()
{
    auto list = std::make_unique<KxListCtrl>();
    // If the control cannot be created m_pList stays null. FillList then returns 0, the row count
    // is 0, below the minimum, and the dialog closes by way of OnTooFew.
    if (!list->Create(kList, this, nullptr)) return;
    m_pList = std::move(list);
    m_pList->SetTitle(kxo3d::Text(m_kind.titles), 1.0);
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(m_kind.offsets ? 3 : 1, 1);
    m_pList->SetSortModus(0, 1, 1);
    for (int column = 1; column < m_pList->GetColumnCount(); ++column) m_pList->SetSortModus(column, 3, 1);
    if (m_kind.offsets) m_pList->EnableEdit(kxo3d::Text(kFitDialogOffsetPrompts), nullptr, 0, 1, 0);
}

// Returns 1 when the project has too many points to list, with the list left empty, and 0
// otherwise. uniqueNames tells whether the names can serve as keys of the exchange.
int KxO3DFitDialog::FillList(bool* uniqueNames)
{
    *uniqueNames = false;
    KxProject* project = GetProject();
    KxPointArray* store = project ? project->GetPointArray() : nullptr;
    if (!m_pList || !store) return 0;
    const std::int64_t count = project->GetPointCount();
    std::int64_t selected = 0;
    for (std::int64_t i = 0; i < count; ++i)
        if (project->IsSelPoint(i)) ++selected;
    // A selection smaller than the minimum counts as none. For the plane, with a minimum of 3, two
    // selected points lead to the whole project being listed, while three or more restrict the
    // list to the selection.
    const bool all = selected < m_kind.minimum;
    // The limit holds for listing the whole project only; a sufficient selection is listed
    // whatever its size.
    if (all && count > kMaxListed) return 1;
    // The store's name order, walked once: sorting the chosen points by their names cost a name read per comparison.
    const QString empty(std::max(1, m_pList->GetColumnCount() - 1), m_pList->GetSeparator());
    QString previous;
    *uniqueNames = all ? store->GetMultipleNames(nullptr) == 0 : true;
    m_listed = Listed{};
    // One entry per project point, -1 where the point is not listed. If points 7 and 3 are listed
    // in that order, slotOfPoint[7] becomes 0 and slotOfPoint[3] becomes 1.
    m_listed.slotOfPoint.assign(std::size_t(count), -1);
    for (std::int64_t position = 0; position < count; ++position) {
        const std::int64_t i = store->GetRealIndex(std::uint64_t(position), 0);
        if (i < 0 || (!all && !project->IsSelPoint(i))) continue;
        // All three validity bits must be set, so a point with validity 3 is left out (3 & 7 is 3,
        // not 7). The list can thus be shorter than the selection: three selected points with one
        // incomplete give two rows, too few for a plane.
        if ((project->GetPointValidity(i) & kFitDialogFull) != kFitDialogFull) continue;
        const QString name = project->GetPointName(i, 0);
        // The walk follows the name order, so equal names are neighbours and a comparison with the
        // last listed name finds every repetition.
        if (!all && m_pList->GetItemCount() > 0 && KxPointArray::CompareName(previous, name) == 0)
            *uniqueNames = false;
        // The point's index becomes the key of the row. SlotOfRow, CatchPoint and the hot point go
        // by this key and so do not depend on the row's place. The appended separators give the
        // value columns empty cells, two for a list of three columns.
        m_pList->InsertItem(m_pList->GetItemCount(), name.trimmed() + empty, std::uint64_t(i), 1);
        AddListed(i, project->GetPoint3D(i));
        previous = name;
    }
    return 0;
}

void KxO3DFitDialog::AddListed(std::int64_t index, const KxPoint3D& p)
{
    // The slot is the size before the new entry is pushed, which is that entry's index. The four
    // arrays must grow together, because one slot addresses them all.
    m_listed.slotOfPoint[std::size_t(index)] = std::int32_t(m_listed.x.size());
    m_listed.x.push_back(p.x);
    m_listed.y.push_back(p.y);
    m_listed.z.push_back(p.z);
    m_listed.offsets.push_back(0.0);
}

std::int32_t KxO3DFitDialog::SlotOfRow(int row) const
{
    const std::uint64_t key = m_pList ? m_pList->GetKey(row) : 0;
    // A key beyond the table, or one whose point is not listed, gives -1; callers must test for it
    // before they use the slot as an index.
    return key < m_listed.slotOfPoint.size() ? m_listed.slotOfPoint[std::size_t(key)] : -1;
}

// Rebuilds m_rows from the rows in their present order. A slot is fixed when the list is filled, a
// position is the place in m_rows: if the first row holds slot 2, positionOfSlot[2] is 0 and
// rowSlots[0] is 2.
void KxO3DFitDialog::ReadRows(bool texts)
{
    m_rows = Arrays{};
    // Starting from -1 makes a point whose row has gone lose its position, so TakeTick passes over
    // it.
    m_listed.positionOfSlot.assign(m_listed.x.size(), -1);
    const int rows = m_pList ? m_pList->GetItemCount() : 0;
    for (std::vector<double>* a : {&m_rows.x, &m_rows.y, &m_rows.z, &m_rows.offsets, &m_rows.weights})
        a->reserve(std::size_t(rows));
    m_rows.rowSlots.reserve(std::size_t(rows));
    for (int row = 0; row < rows; ++row) {
        const std::int32_t slot = SlotOfRow(row);
        if (slot < 0) continue;
        const std::size_t k = std::size_t(slot);
        // Parsing cell texts is the costly part, so it is done on request only; otherwise the
        // distances read last are used again.
        if (texts && m_kind.offsets) m_listed.offsets[k] = OffsetOfRow(row);
        m_listed.positionOfSlot[k] = std::int32_t(m_rows.x.size());
        m_rows.x.push_back(m_listed.x[k]);
        m_rows.y.push_back(m_listed.y[k]);
        m_rows.z.push_back(m_listed.z[k]);
        m_rows.offsets.push_back(m_listed.offsets[k]);
        // Unticked rows stay in the arrays with weight 0. Positions therefore do not shift when a
        // tick changes, and TakeTick needs to write a single number.
        m_rows.weights.push_back(m_pList->GetCheck(row) ? 1.0 : 0.0);
        m_rows.rowSlots.push_back(slot);
    }
}

void KxO3DFitDialog::TakeTick(int row, int state)
{
    // The way goes through the slot and not the row number, because a list sorted since the last
    // ReadRows has its rows in another order than m_rows.
    const std::int32_t slot = SlotOfRow(row);
    const std::int32_t position = slot >= 0 ? m_listed.positionOfSlot[std::size_t(slot)] : -1;
    if (position >= 0) m_rows.weights[std::size_t(position)] = state ? 1.0 : 0.0;
}

void KxO3DFitDialog::EnableExchange()
{
    // The section name is dereferenced, so a kind without an exchange must hold an empty string
    // here and not a null pointer.
    if (!m_pList || !*m_kind.exchange) return;
    KxUIntArray keys;
    keys.Add(0);
    KxUIntArray values;
    values.Add(kFitDialogCheckColumn);
    values.Add(kFitDialogOffsetColumn);
    m_pList->EnableExchange(keys, values, QString::fromLatin1(m_kind.exchange), &m_strExchangeName,
                            KxListCore::ExchangeFile);
}

void KxO3DFitDialog::OnTooFew()
{
    Tell(kFitDialogTooFewText);
    OnCancel();
}

void KxO3DFitDialog::OnTooMany()
{
    KxProject* project = GetProject();
    Tell(kFitDialogTooManyText, project ? project->GetPointCount() : 0);
    OnCancel();
}

// ---- The list -------------------------------------------------------------------------------------------------

void KxO3DFitDialog::CountChecked()
{
    m_nChecked = 0;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetCheck(row)) ++m_nChecked;
    SetDlgItemText(int(kCount), kxw::Format(kxo3d::Text(kFitDialogCountText), m_nChecked));
}

void KxO3DFitDialog::OnListChanged()
{
    if (!m_bReady) return;
    // Rows may have been edited, added or removed, so the arrays are rebuilt and the distances
    // parsed again.
    ReadRows(true);
    TicksChanged();
}

void KxO3DFitDialog::TicksChanged()
{
    m_nHotPoint = -1;
    CountChecked();
    // A result belongs to the ticks and distances it was computed from. Dropping it also enables
    // "&Berechnen" again, which Refresh keeps disabled while a result exists.
    DiscardResult();
}

void KxO3DFitDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (!m_pList || click.row < 0 || click.row >= m_pList->GetItemCount() || click.kind != kxw::ListClick::Left)
        return;
    m_nHotPoint = std::int64_t(m_pList->GetKey(click.row));
    NotifyChanged(0, nullptr);
}

void KxO3DFitDialog::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListCheck check = kxw::ListCheck::decode(wParam);
    if (!m_bReady) return;
    // Every row's tick is taken as it comes; a range is counted once it ends.
    if (!check.rangeEnd) TakeTick(check.row, check.state);
    if (!check.single && !check.rangeEnd) return;
    TicksChanged();
}

void KxO3DFitDialog::OnListChange(kxw::WPARAM, kxw::LPARAM)
{
    OnListChanged();
}

void KxO3DFitDialog::OnOffsets()
{
    KxProject* project = GetProject();
    if (!project || !m_pList || !m_kind.offsets) return;
    KxListExchangeRows rows(*m_pList, kFitDialogOffsetColumn);
    if (project->ExchangeAttribute(rows, kFitDialogDistanceAttribute, *m_pFeedback) != 1) return;
    // The new distances exist only as cell texts so far; m_rows would keep the old numbers if the
    // rows were not read again.
    OnListChanged();
}

int KxO3DFitDialog::CatchPoint(std::int64_t index)
{
    const int row = m_pList ? m_pList->SeekIndexOfKey(std::uint64_t(index)) : -1;
    if (row < 0) return 1;
    // A negative key state means that the key is held down, as in Win32. With Ctrl the picked
    // point's tick is toggled, without it the row only becomes the current one.
    if (kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0) {
        m_pList->SetCheck(row, m_pList->GetCheck(row) ? 0 : 1);
        if (m_bReady) TicksChanged();
    }
    m_pList->SetCurSel(row);
    // Set after the toggle, because TicksChanged resets the hot point to -1.
    m_nHotPoint = index;
    NotifyChanged(0, nullptr);
    return 1;
}

KxPoint3D KxO3DFitDialog::PointOfRow(int row) const
{
    const std::int32_t slot = SlotOfRow(row);
    // A row without a listed point gives a default point, so the result alone does not show the
    // failure.
    if (slot < 0) return KxPoint3D();
    const std::size_t k = std::size_t(slot);
    return KxPoint3D(m_listed.x[k], m_listed.y[k], m_listed.z[k]);
}

double KxO3DFitDialog::OffsetOfRow(int row)
{
    return m_kind.offsets && m_pList ? Number(m_pList->GetItemText(row, kFitDialogOffsetColumn)) : 0.0;
}

double KxO3DFitDialog::Number(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Empty text counts as 0 without being parsed: an untouched distance cell means no offset, and
    // an empty radius fails the check in ReadFixedRadius.
    return trimmed.isEmpty() ? 0.0 : GetDouble(trimmed, 0, 0, 1);
}

KxO3DFitPoints KxO3DFitDialog::Arrays::Points() const
{
    // Hands over raw pointers into the vectors, which ReadRows replaces; they must not be kept
    // beyond the computation.
    return {x.data(), y.data(), z.data(), offsets.data(), weights.data(), std::int64_t(x.size())};
}

// ---- Result ---------------------------------------------------------------------------------------------------

void KxO3DFitDialog::OnCompute()
{
    // The list may hold enough points while too few are ticked: a cylinder needs 6 ticks, so 5 of
    // 20 rows end here with the message.
    if (m_nChecked < m_kind.minimum) {
        Tell(kFitDialogChoose, m_kind.minimum);
        return;
    }
    if (!MayCompute()) return;
    m_result.reset();
    // The kind's general text is set before Fit, so that a text set in the course of the fit is
    // the one told on failure.
    m_nFailureText = m_kind.failure;
    m_result = Fit(m_rows.Points());
    if (!m_result) {
        Tell(m_nFailureText);
        Refresh(true);
        return;
    }
    // Needs m_result, which it dereferences, so it may run only after the check above.
    ShowResiduals(m_rows);
    Refresh(true);
}

void KxO3DFitDialog::ShowResiduals(const Arrays& arrays)
{
    if (!m_pList) return;
    // Only the rows shown are formatted, when they are drawn; what reads the rows' texts gets them written.
    m_listed.residuals.assign(m_listed.x.size(), 0.0);
    // Both arrays go by slot and start as "no residual"; points of weight 0 are skipped below and
    // keep that mark.
    m_listed.ticked.assign(m_listed.x.size(), 0);
    for (std::size_t k = 0; k < arrays.x.size(); ++k) {
        if (arrays.weights[k] <= 0.0) continue;
        // Turns the position in m_rows into the slot, since ResidualText is asked by key and knows
        // no row order.
        const std::size_t slot = std::size_t(arrays.rowSlots[k]);
        m_listed.residuals[slot] = Residual(*m_result, arrays.x[k], arrays.y[k], arrays.z[k], arrays.offsets[k]);
        m_listed.ticked[slot] = 1;
    }
    // The list calls back with a row's key, so the text does not depend on the sorting. The
    // callback captures this and must not be called once the dialog is gone.
    m_pList->SetColumnSource(ResidualColumn(), [this](std::uint64_t key) { return ResidualText(key); });
    m_pList->Invalidate();
    ShowOtherResiduals();
}

// Gives "?" for a point that took no part in the last computation. The size check covers the time
// before the first one, when the ticked marks are still empty.
QString KxO3DFitDialog::ResidualText(std::uint64_t key) const
{
    const std::int32_t slot = key < m_listed.slotOfPoint.size() ? m_listed.slotOfPoint[std::size_t(key)] : -1;
    if (slot < 0 || std::size_t(slot) >= m_listed.ticked.size() || !m_listed.ticked[std::size_t(slot)])
        return QStringLiteral("?");
    return FormatResidual(m_listed.residuals[std::size_t(slot)]);
}

void KxO3DFitDialog::DiscardResult(bool moveFocus)
{
    m_result.reset();
    // The next fit starts unreversed, so the tick must not outlive the result it belonged to.
    if (m_kind.reverseBox) CheckDlgButton(m_kind.reverseBox, 0);
    Refresh(moveFocus);
}

int KxO3DFitDialog::StoresObject() const
{
    return IsDlgButtonChecked(m_kind.storeBox) ? 1 : 0;
}

void KxO3DFitDialog::OnStoreBox()
{
    Refresh(false);
}

void KxO3DFitDialog::EnableItem(unsigned id, bool enable)
{
    if (kxw::Wnd* item = GetDlgItem(int(id))) item->EnableWindow(enable);
}

// Brings all controls in line with m_result. Without a result "&Berechnen" is enabled and the
// store, name, reverse and report controls are not; with one it is the other way round, except
// that the name also needs the store box ticked.
void KxO3DFitDialog::Refresh(bool moveFocus)
{
    const bool result = m_result != nullptr;
    ShowLabels(m_result.get());
    EnableItem(kCompute, !result);
    EnableItem(kReport, result);
    // The sphere's kind keeps OK enabled without a result, which is one reason why OnOK tests for
    // it again.
    EnableItem(IDOK, result || m_kind.okWithoutResult);
    EnableItem(m_kind.storeBox, result);
    EnableItem(m_kind.nameLabel, result && StoresObject());
    EnableItem(m_kind.nameEdit, result && StoresObject());
    if (m_kind.reverseBox) EnableItem(m_kind.reverseBox, result);
    EnableOwnControls();
    // Computing disables the button just pressed, so the focus moves on to OK. The handlers of the
    // check boxes pass false to leave the focus where the user is working.
    if (moveFocus) GotoDlgCtrl(result ? int(IDOK) : int(kCompute), 0);
    NotifyChanged(0, nullptr);
}

QString KxO3DFitDialog::FormatResidual(double value) const
{
    // A value that rounds to nothing within the distance tolerance shows without its minus sign.
    if (value < 0.0 && value >= -m_precision.tolerances[2]) value = 0.0;
    // Residuals show one decimal less than distances: 4 decimals give 3. At 0 decimals the lower
    // bound prevents a count of -1.
    return FormatDouble(value, std::max(0, m_precision.decimals[2] - 1));
}

QString KxO3DFitDialog::FormatRadius(double value) const
{
    return KxStdFile::FormatDist(value, 1, u'.', 0);
}

QString KxO3DFitDialog::FormatSigma(double value) const
{
    return KxStdFile::FormatDist(value, 0, u'.', 0);
}

QString KxO3DFitDialog::FormatCoordinate(double value, int quantity) const
{
    // The quantity picks the number of decimals: ShowCentre asks with 0 for the two position
    // values and with 1 for the height, while residuals use entry 2.
    return FormatDouble(value, m_precision.decimals[quantity]);
}

void KxO3DFitDialog::Tell(unsigned textId, std::int64_t argument)
{
    // A negative argument stands for a text without a number. A count of 0 is still passed on, as
    // in OnTooMany without a project.
    if (argument < 0)
        m_pFeedback->Ask(KxO3Ddialog::Module(), m_kind.templateId, kFitDialogPicture, 0, textId);
    else
        m_pFeedback->Ask(KxO3Ddialog::Module(), m_kind.templateId, kFitDialogPicture, 0, textId, argument);
}

// ---- Commit ---------------------------------------------------------------------------------------------------

int KxO3DFitDialog::CheckObjectName(unsigned editId, QString& name)
{
    name = GetDlgItemText(int(editId));
    if (KxObject3D::CheckName(name, m_pFeedback)) return 1;
    // On refusal the focus goes back to the edit and 0 is returned, which makes OnOK stop with the
    // dialog still open.
    GotoDlgCtrl(int(editId), 0);
    return 0;
}

void KxO3DFitDialog::Extremes::Add(double value)
{
    least = std::min(least, value);
    most = std::max(most, value);
}

void KxO3DFitDialog::Extremes::Write(KxReports& reports) const
{
    reports.SetListValue(QStringLiteral("MIN"), least);
    reports.SetListValue(QStringLiteral("MAX"), most);
}

KxPoint3D KxO3DFitDialog::WritePoint(KxReports& reports, int row)
{
    const KxPoint3D p = PointOfRow(row);
    reports.SetListValue(QStringLiteral("$NAME"), m_pList->GetItemText(row, 0).trimmed());
    reports.SetListValue(QStringLiteral("EAST"), p.x);
    reports.SetListValue(QStringLiteral("NORTH"), p.y);
    reports.SetListValue(QStringLiteral("HEIGHT"), p.z);
    return p;
}

KxPoint3D KxO3DFitDialog::WriteLocal(KxReports& reports, const KxObject3D& object, const KxPoint3D& p,
                                     const char* keys)
{
    KxPoint3D local;
    object.GlobalToLocal(p.x, p.y, p.z, &local.x, &local.y, &local.z);
    const QStringList names = QString::fromLatin1(keys).split(u'|');
    const double values[3] = {local.x, local.y, local.z};
    // The keys are separated by "|" and matched to the local axes in order; fewer than three leave
    // out the last axes, so "A|B" writes x and y only.
    for (int c = 0; c < 3 && c < names.size(); ++c) reports.SetListValue(names[c], values[c]);
    return local;
}

bool KxO3DFitDialog::Load(KxReports& reports, const char* name, int first)
{
    return reports.LoadTemplate(QString::fromLatin1(name), first) != 0;
}

void KxO3DFitDialog::OnOK()
{
    if (!m_result) {
        // Depending on the kind, OK without a result either does nothing or beeps and moves the
        // focus to "&Berechnen"; the dialog stays open in both cases.
        if (!m_kind.beepWithoutResult) return;
        GotoDlgCtrl(int(kCompute), 0);
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    // All names are checked before anything is written, so a refused name leaves the project and
    // the list untouched.
    if (StoresObject() && !CheckObjectName(m_kind.nameEdit, m_strName)) return;
    if (!CheckOwnNames()) return;
    m_strName = GetDlgItemText(int(m_kind.nameEdit));
    // The answer is ignored: with the store box unticked the name was not checked above, and an
    // unfit one does not keep the dialog open.
    KxObject3D::CheckName(m_strName, nullptr);
    m_result->SetName(m_strName, nullptr);
    m_nReport = IsDlgButtonChecked(kReport) ? 1 : 0;
    KxReports* reports = m_pReports ? m_pReports : m_pObjects ? m_pObjects->GetServices().GetReports(1) : nullptr;
    // Must come before Store, which moves m_result into the project's objects when the object is
    // stored and leaves the pointer null.
    if (m_nReport && reports) WriteList(*reports);
    if (StoresAnything()) Store();
    // Still reads the window's size, so it has to run before the task is ended.
    SaveSettings();
    EndTask();
    PostNcDestroy();
}

void KxO3DFitDialog::Store()
{
    KxProject* project = GetProject();
    if (!project || !m_pObjects) return;
    project->LockEdit(0);
    // What the kind stores itself and the fitted object go into one undo group, so a single undo
    // takes back both.
    project->StartUndoGroup(2, 0);
    // Runs before the object is stored, while m_result is still there to be read.
    StoreOwnItems(*project);
    if (StoresObject()) StoreObject(*project, std::move(m_result));
    project->CloseUndoGroup();
}

void KxO3DFitDialog::StoreObject(KxProject& project, std::unique_ptr<KxObject3D> object)
{
    // Ownership moves on in the next step, so the address is noted first to find the object again.
    const KxObject3D* stored = object.get();
    m_pObjects->ReplaceObject3D(-1, std::move(object), -1, 1);
    // The display of 3D objects is switched on only if the object is found among the stored ones.
    if (m_pObjects->GetObject3DIndex(stored) >= 0) project.SetShowOfItem(kFitDialogObjectsItem, 1);
}

void KxO3DFitDialog::AddCentrePoint(KxProject& project, unsigned edit, const double centre[3])
{
    int mode = kFitDialogAskName;
    project.AddTaskPoint(GetDlgItemText(int(edit)).trimmed(), KxPoint3D(centre[0], centre[1], centre[2]),
                         KxPointArray::kPosition | KxPointArray::kHeight, tag_OBJINFO{}, &mode, *m_pFeedback);
}

int KxO3DFitDialog::CheckPointName(unsigned box, unsigned edit)
{
    // With the box unticked no point is to be stored, so the name is accepted unread.
    if (!IsDlgButtonChecked(box)) return 1;
    if (KxPointArray::CheckName(GetDlgItemText(int(edit)), 1, *m_pFeedback)) return 1;
    GotoDlgCtrl(int(edit), 0);
    return 0;
}

// Returns 1 with radius 0 when the box is off, meaning no fixed radius, and 1 with the value when
// it is valid. A return of 0 means the input was refused: the user has been told and the focus is
// in the edit.
int KxO3DFitDialog::ReadFixedRadius(unsigned box, unsigned edit, double* radius)
{
    *radius = 0.0;
    if (!IsDlgButtonChecked(box)) return 1;
    *radius = Number(GetDlgItemText(int(edit)));
    if (*radius >= kFitDialogLeastRadius) return 1;
    GotoDlgCtrl(int(edit), 0);
    Tell(kFitDialogNoRadius);
    return 0;
}

void KxO3DFitDialog::OnReverse()
{
    if (!m_result) return;
    // Turns the result itself at each click, whichever way the box changes; box and result stay in
    // step because DiscardResult unticks the box.
    ReverseResult();
    Refresh(false);
}

void KxO3DFitDialog::ClearLabels(std::initializer_list<unsigned> ids)
{
    for (const unsigned id : ids) SetDlgItemText(int(id), QString());
}

void KxO3DFitDialog::ShowAngles(unsigned title, const KxObject3D& object)
{
    double params[5];
    object.GetBaseParameters(params);
    SetDlgItemText(kAnglesTitle, kxo3d::Text(title));
    // Of the five base parameters the last two are the angles, bearing and zenith, held in gon and
    // converted to the user's unit for display.
    SetDlgItemText(kBearingLabel, kxw::Format(kxo3d::Text(kFitDialogBearingText), KxHexEdit::GonToUser(params[3], -1, 0)));
    SetDlgItemText(kZenithLabel, kxw::Format(kxo3d::Text(kFitDialogZenithText), KxHexEdit::GonToUser(params[4], -1, 0)));
}

void KxO3DFitDialog::ShowCentre(const double centre[3])
{
    SetDlgItemText(kCentreTitle, kxo3d::Text(kFitDialogCentreTitle));
    // The three value labels must have the ids that follow the title's directly: c = 0 addresses
    // kCentreTitle + 1, c = 2 the height at kCentreTitle + 3.
    for (int c = 0; c < 3; ++c)
        SetDlgItemText(int(kCentreTitle) + 1 + c,
                       kxw::Format(kxo3d::Text(kFitDialogCentreTexts[c]), FormatCoordinate(centre[c], c == 2 ? 1 : 0)));
}

void KxO3DFitDialog::OnCancel()
{
    // Saved first, while the window and its size still exist; the base class then ends the task.
    SaveSettings();
    KxTaskDialog::OnCancel();
}

// ---- Preview --------------------------------------------------------------------------------------------------

void KxO3DFitDialog::DrawPoints(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY) const
{
    KxLayers* layers = m_pObjects ? m_pObjects->GetServices().GetLayers() : nullptr;
    // The fallbacks are colour values in the order blue, green, red: 0x0000FF is red for ticked
    // points, 0xFF0000 blue for the current one.
    const QColor selected = kxw::ColorFromRef(layers ? layers->GetSelColor() : 0x0000FFu);
    const QColor active = kxw::ColorFromRef(layers ? layers->GetActiveColor() : 0xFF0000u);
    const int current = m_pList->GetCurSel();
    // The radius is at least 2, so a mark measures 2 * 2 + 1 = 5 pixels or more at any zoom.
    const int r = std::max(m_nMarkRadius, 2);
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (!m_pList->GetCheck(row)) continue;
        const QColor colour = row == current ? active : selected;
        dc.SelectPen(QPen(colour, 0));
        dc.SelectBrush(QBrush(colour));
        const KxPoint3D p = PointOfRow(row);
        const QPoint at = GetDrawPoint(p.x, p.y, pixelX, orgX, pixelY, orgY);
        dc.Ellipse(QRect(at.x() - r, at.y() - r, 2 * r + 1, 2 * r + 1));
    }
}

void KxO3DFitDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                          double size)
{
    if (!dc || !m_pList) return;
    // The device context belongs to the caller, so its pen and brush are noted here and put back.
    const QPen previousPen = dc->GetPen();
    const QBrush previousBrush = dc->GetBrush();
    DrawPoints(*dc, pixelX, orgX, pixelY, orgY);
    // Put back before the result is drawn, or its areas would be filled with the colour of the
    // last point.
    dc->SelectBrush(previousBrush);
    dc->SelectPen(QPen(kxw::ColorFromRef(colour)));
    if (m_result) {
        const KxO3DView view{pixelX, orgX, pixelY, orgY, m_pObjects ? m_pObjects->GetServices().GetLayers() : nullptr};
        m_result->Draw(*dc, view, colour, nullptr, size, -1);
        DrawAxisArrow(*dc, view, colour, size);
    }
    dc->SelectPen(previousPen);
}

void KxO3DFitDialog::DrawAxisArrow(kxw::DC& dc, const KxO3DView& view, std::uint32_t colour, double size) const
{
    double length = 0.0;
    if (const auto* line = dynamic_cast<const KxO3Dline*>(m_result.get()))
        length = line->GetLength();
    else if (const auto* cylinder = dynamic_cast<const KxO3Dcylinder*>(m_result.get()))
        length = cylinder->GetLength();
    else
        return;
    double params[5];
    const int show = m_result->GetBaseParameters(params);
    const KxO3Dline axis(params, length, nullptr, show, nullptr);
    axis.DrawArrow(dc, view, colour, size);
}
