// KxO3DDtmCutDialog: the lists, options, settings, object type, store and preview frame of the terrain-cut dialogs.

#include "objects3d/ui/KxO3DDtmCutDialog.h"

#include "api/KxDtm.h"
#include "api/KxGeoObject3D.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxObjects3DFacade.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxObjectTypePreview.h"
#include "objects3d/KxO3DTexts.h"
#include "objects3d/ui/KxO3DPick.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <QPen>
#include <QWidget>

namespace
{
// Runs a dialog that lists the project's objects of one type, cuts the ticked ones with a terrain
// model and shows the hits of the current object in a second list. Derived classes keep the
// results and supply the virtual steps, while this class decides when they run. m_nComputed says
// that results may be shown, reported and stored; a changed tick in the first list clears it, and
// a changed option also drops the records. m_nReady is 0 while the code itself changes controls,
// so that the list and option handlers ignore the notices this causes.
constexpr int kDtmCutVirtualControl = 0x11;
constexpr int kDtmCutPreviewMode = 2;
// Part picks an entry by its position, so the order must match the kinds of a hit: 0 visible, 1
// outside the outer border, 2 in a hole.
const char* const kDtmCutHiddenPartsText = "Sichtbarer Bereich|Außerhalb Außengrenze|In Aussparungsfläche";
const char* const kDtmCutTypeTitleText = "Objektart für Schnittpunkte";
} // namespace

KXW_REGISTER_RESOURCES(KxO3DDtmCutDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, static_cast<int>(KxO3DDtmCutDialog::kHiddenParts), QString::fromUtf8(kDtmCutHiddenPartsText));
    // kObjectType serves twice: as the id of the button and as the id of this title, which
    // OnObjectType passes to the type query.
    r.AddString(module, static_cast<int>(KxO3DDtmCutDialog::kObjectType), QString::fromUtf8(kDtmCutTypeTitleText));
}

// The shift field reports through EN_CHANGE, so each edit of its text discards the results at
// once, just like a click on an option box.
KXW_MAP(KxO3DDtmCutDialog, KxTaskDialog)
    .on(kxm::ListCheck, &KxO3DDtmCutDialog::OnListCheck)
    .on(kxm::ListClick, &KxO3DDtmCutDialog::OnListClick)
    .on(kxm::ListChanged, &KxO3DDtmCutDialog::OnListChange)
    .onControl(kxm::BN_CLICKED, KxO3DDtmCutDialog::kCompute, &KxO3DDtmCutDialog::OnCompute)
    .onControl(kxm::BN_CLICKED, KxO3DDtmCutDialog::kResult, &KxO3DDtmCutDialog::OnResult)
    .onControl(kxm::BN_CLICKED, KxO3DDtmCutDialog::kToProject, &KxO3DDtmCutDialog::OnToProject)
    .onControl(kxm::BN_CLICKED, KxO3DDtmCutDialog::kObjectType, &KxO3DDtmCutDialog::OnObjectType)
    .onControl(kxm::BN_CLICKED, KxO3DDtmCutDialog::kInvisible, &KxO3DDtmCutDialog::OnOptionChanged)
    .onControl(kxm::BN_CLICKED, KxO3DDtmCutDialog::kInsideOutline, &KxO3DDtmCutDialog::OnOptionChanged)
    .onControl(kxm::EN_CHANGE, KxO3DDtmCutDialog::kShift, &KxO3DDtmCutDialog::OnOptionChanged);

KxO3DDtmCutDialog::KxO3DDtmCutDialog(unsigned templateId, const Kind& kind, KxObjects3DFacade& objects,
                                     kxw::Wnd* parent, KxCoorBase* base, KxDtm* dtm)
    : KxTaskDialog(templateId, parent), m_objects(objects), m_pDtm(dtm), m_kind(kind),
      m_pFeedback(&KxFeedback::Default())
{
    m_pBase = base;
    // Without a given model the project's own is used. It can still be null here, when there is no
    // project or its facade is not a KxDtm.
    if (!m_pDtm)
        if (KxProject* project = GetProject()) m_pDtm = dynamic_cast<KxDtm*>(project->GetFacade(KxCoorFacadeKind::Dtm));
    KxObjectTypes::ResetObjInfo(&m_info);
}

KxO3DDtmCutDialog::~KxO3DDtmCutDialog()
{
    // Emptying the lists may send notices. The derived part is already destroyed at this point, so
    // a handler must not get as far as the virtual steps.
    m_nReady = 0;
    if (m_pSecond) m_pSecond->DeleteAllItems();
    if (m_pFirst) m_pFirst->DeleteAllItems();
}

// Closes the temporary lists of the previous reports before switching and opens one in the new.
// Null is allowed and leaves the dialog without reports.
void KxO3DDtmCutDialog::SetReports(KxReports* reports)
{
    if (m_pReports) m_pReports->CloseAllTmpLists(0);
    m_pReports = reports;
    if (m_pReports) m_pReports->OpenTmpList(1, 0);
}

// The preview exists from OnInitDialog on; a type set earlier is just stored, and OnInitDialog
// then shows it.
void KxO3DDtmCutDialog::SetObjInfo(const tag_OBJINFO& info)
{
    m_info = info;
    if (m_preview) m_preview->SetPreview(int(kTypePreview), m_info, kDtmCutPreviewMode);
}

// The derived class exchanges its own options through ExchangeOwn. The shift is not part of the
// exchange; OnCompute reads it from its field.
void KxO3DDtmCutDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    ExchangeOwn(dx);
    kxw::DDX_Check(dx, int(kInvisible), m_nInvisible);
}

bool KxO3DDtmCutDialog::OnInitDialog()
{
    m_nInvisible = 0;
    LoadINI(QStringLiteral("INVIS"), &m_nInvisible);
    RegisterOwnSettings();
    // The entries are named first, and the call with the section closes the group. The code is
    // turned into an object type only after that; if it is empty, m_info stays as the constructor
    // reset it.
    LoadINI(QStringLiteral("CODE"), &m_code);
    LoadINI(1, QString::fromLatin1(m_kind.section));
    if (KxObjectTypes* types = m_objects.GetServices().GetObjectTypes(); types && !m_code.isEmpty())
        types->ObjInfoFromString(m_code, &m_info, 0, 1);
    AddBands();
    KxTaskDialog::OnInitDialog();
    // The present size is put in as the starting value before the stored width and height are
    // asked for.
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_factor);
    LoadINI(1, QString::fromLatin1(m_kind.sizeSection));
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(xPixel(m_kind.least[0]), yPixel(m_kind.least[1]));
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(m_nWidth, m_nHeight);
    // Filling the field raises a change notice, which OnOptionChanged ignores because m_nReady is
    // not yet set.
    SetDlgItemText(int(kShift), QStringLiteral("0.000"));
    auto first = std::make_unique<KxListCtrl>();
    if (!first->Create(kFirstList, this, nullptr)) return false;
    m_pFirst = std::move(first);
    SetResizingCtrl(0, kFirstList, m_pFirst.get());
    m_pFirst->SetTitle(m_kind.firstTitles, m_factor);
    m_pFirst->SetListMode(1, 1);
    m_pFirst->ShowTooltips(m_kind.firstTitles, 1);
    int rows = 0;
    // The key is the object's index among all objects, the row counts just the matching ones. If
    // object 0 is of another type and 1 and 2 match, rows 0 and 1 get the keys 1 and 2. The text
    // leaves the second column blank for the count.
    for (std::int64_t i = 0; i < m_objects.GetCount(); ++i) {
        const KxObject3D* object = m_objects.GetObject3D(i);
        if (object->GetType() != m_kind.objectType) continue;
        m_pFirst->InsertItem(rows++, object->GetName() + QStringLiteral("| |"), std::uint64_t(i), 1);
    }
    // The records must exist before a row is selected, because rows are used as indexes into them.
    MakeRecords(rows);
    if (rows > 0) m_pFirst->SetCurSel(0);
    auto second = std::make_unique<KxListCtrl>();
    // The dialog can go on without the second list, which is why other methods test m_pSecond;
    // failing to create the first list ends the start-up.
    if (second->Create(kSecondList, this, nullptr)) {
        m_pSecond = std::move(second);
        SetResizingCtrl(0, kSecondList, m_pSecond.get());
        m_pSecond->SetTitle(m_kind.secondTitles, 1.0);
        m_pSecond->SetListMode(1, 1);
        const int lengths[2] = {KxPointArray::GetNameMaxLen(), KxPointArray::GetNameMaxLen()};
        m_pSecond->EnableEdit(m_kind.secondPrompts, lengths, m_kind.editColumns, 1, 0);
    }
    // Without an outer border and holes there is nothing hidden to include.
    if (kxw::Wnd* invisible = GetDlgItem(int(kInvisible)))
        invisible->EnableWindow(m_pDtm && (m_pDtm->HasBorder() || m_pDtm->HasHoles()));
    m_preview = std::make_unique<KxObjectTypePreview>(*this);
    m_preview->SetPreview(int(kTypePreview), m_info, kDtmCutPreviewMode);
    // From here on the handlers act on notices; both lists, the records and the preview are now in
    // place.
    m_nReady = 1;
    Reset();
    InitDraw(0);
    return true;
}

void KxO3DDtmCutDialog::AddBands()
{
    // The lists take the extra height, the rows of options and buttons below them keep theirs.
    for (const int kind : m_kind.bandKinds)
        AddResizingBand(kind);
    // An entry with id 0 stands for no control and is skipped.
    for (const Kind::Ctrl& ctrl : m_kind.ctrls)
        if (ctrl.id != 0) AddResizingCtrl(ctrl.band, ctrl.id, ctrl.mode);
}

// Goes from the row to its key and from there to the object. The key is the index taken when the
// list was filled, so it holds as long as the order of the objects does not change.
const KxObject3D* KxO3DDtmCutDialog::ObjectOfRow(int row) const
{
    return m_objects.GetObject3D(std::int64_t(m_pFirst->GetKey(row)));
}

// Withdraws the results from use without deleting them: the buttons and m_nComputed change, the
// records stay. ComputeRow can therefore reuse them when just a tick has changed.
void KxO3DDtmCutDialog::Reset()
{
    int ticked = 0;
    for (int row = 0; m_pFirst && row < m_pFirst->GetItemCount(); ++row)
        ticked += m_pFirst->GetCheck(row) ? 1 : 0;
    if (kxw::Wnd* compute = GetDlgItem(int(kCompute))) compute->EnableWindow(ticked > 0);
    if (kxw::Wnd* list = GetDlgItem(int(kResult))) list->EnableWindow(false);
    if (kxw::Wnd* store = GetDlgItem(int(kToProject))) store->EnableWindow(false);
    m_nComputed = 0;
}

void KxO3DDtmCutDialog::ClearCounts()
{
    for (int row = 0; m_pFirst && row < m_pFirst->GetItemCount(); ++row)
        m_pFirst->SetItemText(row, 1, QString());
}

// Gate for the second list: gives the current row if results are valid and the row is ticked,
// otherwise -1.
int KxO3DDtmCutDialog::ComputedRow() const
{
    if (!m_pFirst || !m_nComputed) return -1;
    const int row = m_pFirst->GetCurSel();
    return row >= 0 && row < m_pFirst->GetItemCount() && m_pFirst->GetCheck(row) ? row : -1;
}

void KxO3DDtmCutDialog::RefillSecond()
{
    if (!m_pSecond) return;
    // The old value is restored instead of setting 1, so a call made while notices are already
    // held back does not let them through again.
    const int ready = m_nReady;
    m_nReady = 0;
    m_pSecond->DeleteAllItems();
    if (const int row = ComputedRow(); row >= 0) FillResults(row);
    if (m_pSecond->GetItemCount() > 0) m_pSecond->SetCurSel(0);
    m_nReady = ready;
}

void KxO3DDtmCutDialog::OnOptionChanged()
{
    if (!m_nReady) return;
    // The records go first: Reset alone would let ComputeRow return the hits of the old shift or
    // option.
    ForgetRecords();
    Reset();
    ClearCounts();
    RefillSecond();
    Redraw();
}

void KxO3DDtmCutDialog::OnCompute()
{
    if (!UpdateData(true) || !m_pFirst || m_pFirst->GetItemCount() == 0) return;
    m_shift = GetDoubleOf(int(kShift));
    int first = -1;
    for (int row = 0; row < m_pFirst->GetItemCount(); ++row) {
        if (!m_pFirst->GetCheck(row)) continue;
        const int count = ComputeRow(row);
        // A ticked object without hits shows "--", which sets it apart from one that was not
        // computed and has an empty count.
        m_pFirst->SetItemText(row, 1, count > 0 ? QString::number(count) : QStringLiteral("--"));
        if (count > 0 && first < 0) first = row;
    }
    // If no object has hits, the state stays uncomputed and the compute button remains enabled.
    // With the counts 0, 2 and 1 the second row becomes current.
    if (first < 0) return;
    if (kxw::Wnd* compute = GetDlgItem(int(kCompute))) compute->EnableWindow(false);
    if (kxw::Wnd* list = GetDlgItem(int(kResult))) list->EnableWindow(true);
    if (kxw::Wnd* store = GetDlgItem(int(kToProject))) store->EnableWindow(true);
    m_nComputed = 1;
    const int ready = m_nReady;
    m_nReady = 0;
    m_pFirst->SetCurSel(first);
    m_nReady = ready;
    RefillSecond();
    Redraw();
}

// Makes a row current and, on request, flips its tick. Flipping invalidates the results; merely
// moving keeps them and shows the hits of the other object. The first list must exist.
void KxO3DDtmCutDialog::MakeCurrent(int row, bool toggle)
{
    const int ready = m_nReady;
    const bool moved = m_pFirst->GetCurSel() != row;
    m_nReady = 0;
    if (toggle) m_pFirst->SetCheck(row, m_pFirst->GetCheck(row) ? 0 : 1);
    if (moved) m_pFirst->SetCurSel(row);
    m_nReady = ready;
    if (toggle) {
        Reset();
        ClearCounts();
    }
    // Picking the current object again keeps the current result of the second list.
    if (moved || toggle) RefillSecond();
    Redraw();
}

void KxO3DDtmCutDialog::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    const kxw::ListCheck check = kxw::ListCheck::decode(wParam);
    if (!m_nReady || check.rangeEnd || !m_pFirst || !m_pSecond) return;
    // The list's handle in lParam tells which list sent the notice. A tick in the first list
    // changes what is to be computed and withdraws the results; one in the second just marks a hit
    // as taken or left out in the record.
    if (lParam == m_pFirst->GetSafeHwnd().toLParam()) {
        if (check.row < 0 || check.row >= m_pFirst->GetItemCount()) return;
        const int ready = m_nReady;
        m_nReady = 0;
        if (m_pFirst->GetCurSel() != check.row) m_pFirst->SetCurSel(check.row);
        m_nReady = ready;
        Reset();
        ClearCounts();
        RefillSecond();
    } else if (lParam == m_pSecond->GetSafeHwnd().toLParam()) {
        if (const int row = ComputedRow(); row >= 0) ReadTicks(row);
    }
    Redraw();
}

void KxO3DDtmCutDialog::OnListClick(kxw::WPARAM, kxw::LPARAM lParam)
{
    if (!m_nReady || !m_pFirst || !m_pSecond) return;
    if (lParam == m_pFirst->GetSafeHwnd().toLParam()) RefillSecond();
    Redraw();
}

void KxO3DDtmCutDialog::OnListChange(kxw::WPARAM, kxw::LPARAM lParam)
{
    // Text edits matter in the second list alone, where they rename hits; notices from the first
    // are dropped.
    if (!m_nReady || !m_pFirst || !m_pSecond || lParam != m_pSecond->GetSafeHwnd().toLParam()) return;
    if (const int row = ComputedRow(); row >= 0) ReadNames(row);
    Redraw();
}

void KxO3DDtmCutDialog::OnObjectType()
{
    KxObjectTypes* types = m_objects.GetServices().GetObjectTypes();
    // The query works on a copy, so m_info and the preview stay unchanged if it is cancelled or
    // fails.
    tag_OBJINFO info = m_info;
    if (!types || !types->QueryPointInfos(kxo3d::Text(kObjectType), &info, *m_pFeedback)) return;
    SetObjInfo(info);
}

// Counts the parts from 0: part 2 of "a|b|c" is "c", and a part past the end gives an empty
// string.
QString KxO3DDtmCutDialog::Part(unsigned stringId, int part)
{
    return kxo3d::Text(stringId).section(u'|', part, part);
}

// Closes the old list and opens a fresh one, so repeated reports do not pile up. False means the
// header template could not be loaded, and the caller then writes nothing.
bool KxO3DDtmCutDialog::WriteHeader(KxReports& reports, const char* header)
{
    reports.CloseAllTmpLists(0);
    reports.OpenTmpList(1, 0);
    if (reports.LoadTemplate(QString::fromLatin1(header), 1) != 1) return false;
    KxProject* project = GetProject();
    reports.SetListValue(QStringLiteral("$DTM"), project ? project->GetName(0) : QString());
    reports.SetListValue(QStringLiteral("SHIFT"), m_shift);
    reports.OutputList(1);
    return true;
}

void KxO3DDtmCutDialog::OnResult()
{
    if (!m_pFirst || !m_nComputed || !m_pReports || !UpdateData(true)) return;
    WriteResults(*m_pReports);
    m_pReports->ShowListReport();
}

void KxO3DDtmCutDialog::OnToProject()
{
    if (!m_nComputed || !GetProject()) return;
    // Reads the current row once more before storing, so the record matches what the second list
    // shows now. Other rows were read by the handlers when they were edited.
    if (const int row = ComputedRow(); m_pSecond && row >= 0) {
        ReadNames(row);
        ReadTicks(row);
    }
    // A refused store ends here with the dialog, its results and its settings untouched, so the
    // user can correct the name.
    if (!StoreResults()) return;
    if (m_pReports) {
        WriteResults(*m_pReports);
        m_pReports->CloseAllTmpLists(1);
    }
    SaveSettings();
    EndTask();
    // Comes last, after the settings are saved and the task has ended; no member is used after it.
    PostNcDestroy();
}

// Brings the members handed to LoadINI up to date before SaveINI runs. OnToProject calls this
// after a successful store, whereas OnCancel here does not.
void KxO3DDtmCutDialog::SaveSettings()
{
    m_code = KxObjectTypes::CodeFromObjInfo(m_info);
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_pFirst) m_factor = m_pFirst->GetFactor();
    SaveINI(1);
}

void KxO3DDtmCutDialog::OnCancel()
{
    if (m_pReports) m_pReports->CloseAllTmpLists(0);
    KxTaskDialog::OnCancel();
}

int KxO3DDtmCutDialog::CatchObj3D(std::int64_t index)
{
    if (index < 0 || index >= m_objects.GetCount() || !m_pFirst) return 0;
    if (m_objects.GetObject3D(index)->GetType() != m_kind.objectType) return 0;
    const int row = m_pFirst->SeekIndexOfKey(std::uint64_t(index));
    if (row < 0) return 0;
    // A negative key state means the key is down, so picking with Ctrl held also flips the tick. A
    // return of 0 tells the caller that the object is not in the list.
    MakeCurrent(row, kxw::KeyState::Instance().GetKeyState(kDtmCutVirtualControl) < 0);
    return 1;
}

std::uint32_t KxO3DDtmCutDialog::ActiveColour() const
{
    KxLayers* layers = m_objects.GetServices().GetLayers();
    // Colour values carry red in the low byte, so the fallback without layers is red here and blue
    // in SelectedColour.
    return layers ? layers->GetActiveColor() : 0x0000ffu;
}

std::uint32_t KxO3DDtmCutDialog::SelectedColour() const
{
    KxLayers* layers = m_objects.GetServices().GetLayers();
    return layers ? layers->GetSelColor() : 0xff0000u;
}

void KxO3DDtmCutDialog::DrawObjects(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY,
                                    std::uint32_t normal)
{
    KxLayers* layers = m_objects.GetServices().GetLayers();
    const KxO3DView view{pixelX, orgX, pixelY, orgY, layers};
    const int current = m_pFirst->GetCurSel();
    for (int row = 0; row < m_pFirst->GetItemCount(); ++row) {
        const bool ticked = m_pFirst->GetCheck(row) != 0;
        // The current row takes the active colour even when it is not ticked; the dotted line then
        // shows that it will not be computed. Other ticked rows take the selection colour, the
        // rest the caller's.
        const std::uint32_t colour = row == current ? ActiveColour() : (ticked ? SelectedColour() : normal);
        QPen pen(kxw::ColorFromRef(colour));
        pen.setStyle(row == current && !ticked ? Qt::DotLine : Qt::SolidLine);
        const QPen previous = dc.SelectPen(pen);
        ObjectOfRow(row)->Draw(dc, view, colour, nullptr, 1.0, -1);
        dc.SelectPen(previous);
    }
}

void KxO3DDtmCutDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                             double size)
{
    if (!dc || !m_pFirst) return;
    DrawObjects(*dc, pixelX, orgX, pixelY, orgY, colour);
    // The hits come after the objects so that they lie on top, and they are left out as soon as
    // the results are withdrawn.
    if (m_nComputed) DrawResults(*dc, pixelX, orgX, pixelY, orgY, size);
}
