// KxLabelContoursDialog: template, strings, auxiliary lines and their child, crossings, crossed-line list, clicks,
// preview and commit of the task that labels heights along auxiliary lines.

#include "measure/ui/KxLabelContoursDialog.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "elements/ui/KxLineEditDialog.h"
#include "engine/KxImportedProperties.h"
#include "list/ui/KxListCtrl.h"
#include "measure/KxDimensionWriter.h"
#include "measure/KxLabelStyle.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QWidget>
#include <algorithm>
#include <map>
#include <unordered_map>

namespace kxlabelcontoursdialog
{
// Both the load in the constructor and the save in SaveState work on the values registered by name
// there; this is the section the load names.
const QString kSection = QStringLiteral("LabelContoursDialog");
constexpr unsigned kAuxiliaryTitle = 12321;
constexpr unsigned kCrossedTitles = 12322;
constexpr unsigned kKindTexts = 12323;
constexpr unsigned kAuxiliaryRow = 12324;
constexpr unsigned kRotationTexts = 12325;
constexpr unsigned kChildCaption = 12326;
const QString kHintText =
    QStringLiteral("Bitte drücken Sie die Schaltfläche 'Neu...' und definieren Sie eine Hilfslinie");
/// The property take-over shows the properties of texts.
constexpr int kImportTexts = 100;
using enum KxLabelStyle::TextKey;
// The limit holds in both directions, from -6 to 6, and is applied to the spin button and to
// loaded, imported and saved decimals alike.
constexpr int kMaxDecimals = 6;
// Zero-based, so the third of the titles in kCrossedTitles, the layer.
constexpr int kLayerColumn = 2;

// One text with its resource id. The text is UTF-8 and is converted with fromUtf8 wherever it is
// read.
struct LabelString
{
    unsigned id;
    const char* text;
};
// The same table is registered as resources and serves as fallback in Text. Texts with '|' are
// split, and the position of a part carries meaning: kKindTexts is indexed by the kind of a
// crossing, kRotationTexts by the rotation code. Reordering or inserting a part shifts that
// mapping.
const LabelString kStrings[] = {
    {kAuxiliaryTitle, "Hilfslinie"},
    {kCrossedTitles, "Typ       |Höhe  |Layer                  "},
    {kKindTexts, "Höhenlinie|3D + 0.0|nur 3D"},
    {kAuxiliaryRow, "Hilfslinie %d"},
    {kRotationTexts, "Keine Drehung|Textfuß zum Tal|Textfuß zum Berg|Text aufrichten"},
    {kChildCaption, "Hilfslinie"},
};

// The string table goes first, so a text registered there wins over the built-in one. An id known
// to neither gives a null string.
QString Text(unsigned id)
{
    QString text;
    if (kxw::StringTable::Load(id, text)) return text;
    for (const LabelString& s : kStrings)
        if (s.id == id) return QString::fromUtf8(s.text);
    return QString();
}

// Rows count from 0 and names from 1: row 0 is shown as "Hilfslinie 1".
QString RowName(int row)
{
    return Text(kAuxiliaryRow).replace(QStringLiteral("%d"), QString::number(row + 1));
}

// List rows are identified by the address of their element. Draw turns such a key back into a
// pointer, so a row must not outlive its element. A null element gives 0, which RefreshLineList
// also uses for "nothing selected".
std::uint64_t KeyOf(const tagDRAWDESC* e)
{
    return std::uint64_t(reinterpret_cast<std::uintptr_t>(e));
}

} // namespace kxlabelcontoursdialog

// The two lists are only placeholders in the template; CreateLists puts the list controls there
// under the same ids.
KXW_REGISTER_RESOURCES(KxLabelContoursDialog)
{
    using namespace kxw::tpl;
    using D = KxLabelContoursDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxlabelcontoursdialog::LabelString& s : kxlabelcontoursdialog::kStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Höhen in Linien beschriften")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(200, 300)
                            .placeholder(D::kAuxiliaryList, kxw::Kind::ListView)
                            .button(D::kNewButton, u"&Neu...")
                            .button(D::kEditButton, u"&Bearbeiten...")
                            .button(D::kDeleteButton, u"&Löschen")
                            .check(D::kContourCheck, u"&Höhenlinien")
                            .check(D::kZeroCheck, u"&Linien mit teilweise Höhe 0")
                            .check(D::k3DCheck, u"&3D-Linien (ganz ohne Höhe 0)")
                            .label(D::kHint, QString())
                            .placeholder(D::kCrossedList, kxw::Kind::ListView)
                            .label(12332, u"&Texthöhe (mm)")
                            .edit(D::kTextSizeField)
                            .label(12333, u"&Stellen")
                            .edit(D::kDecimalsField)
                            .spin(D::kDecimalsSpin)
                            .check(D::kDepthCheck, u"&Tiefenlinien")
                            .label(12334, u"&Drehung")
                            .dropList(D::kRotationBox)
                            .check(D::kTransparentCheck, u"Te&xthintergrund transparent")
                            .label(12015, u"&Layer")
                            .dropList(KxDrawDialog::kLayerBox)
                            .label(D::kLayerBar, u"Bar", Hidden)
                            .button(KxDrawDialog::kPenButton, u"Stift...")
                            .picture(KxDrawDialog::kAttributeDisplay, kxw::ws::SsBlackFrame)
                            .button(KxDrawDialog::kFontButton, u"&Schrift...")
                            .label(KxDrawDialog::kFontText, QString())
                            .defButton(IDOK, u"OK")
                            .button(IDCANCEL, u"Abbrechen"));
}

// The handlers differ in how much they redo. The three section checks recompute the crossings, the
// decimals only rewrite the heights in the list, and text height, depth, transparency, rotation
// and list clicks just ask for a new preview, because Draw reads the controls afresh.
KXW_MAP(KxLabelContoursDialog, KxDrawDialog)
    .onCommand(KxLabelContoursDialog::kNewButton, &KxLabelContoursDialog::OnNew)
    .onCommand(KxLabelContoursDialog::kEditButton, &KxLabelContoursDialog::OnEdit)
    .onCommand(KxLabelContoursDialog::kDeleteButton, &KxLabelContoursDialog::OnDelete)
    .onControl(kxm::BN_CLICKED, KxLabelContoursDialog::kContourCheck, &KxLabelContoursDialog::OnSectionChanged)
    .onControl(kxm::BN_CLICKED, KxLabelContoursDialog::kZeroCheck, &KxLabelContoursDialog::OnSectionChanged)
    .onControl(kxm::BN_CLICKED, KxLabelContoursDialog::k3DCheck, &KxLabelContoursDialog::OnSectionChanged)
    .onControl(kxm::EN_CHANGE, KxLabelContoursDialog::kDecimalsField, &KxLabelContoursDialog::OnDecimalsChanged)
    .onControl(kxm::EN_CHANGE, KxLabelContoursDialog::kTextSizeField, &KxLabelContoursDialog::OnRedraw)
    .onControl(kxm::BN_CLICKED, KxLabelContoursDialog::kDepthCheck, &KxLabelContoursDialog::OnRedraw)
    .onControl(kxm::BN_CLICKED, KxLabelContoursDialog::kTransparentCheck, &KxLabelContoursDialog::OnRedraw)
    .onControl(kxm::CBN_SELENDOK, KxLabelContoursDialog::kRotationBox, &KxLabelContoursDialog::OnRedraw)
    .onControl(kxm::CBN_SELCHANGE, KxLabelContoursDialog::kRotationBox, &KxLabelContoursDialog::OnRedraw)
    .on(kxm::ListClick, &KxLabelContoursDialog::OnListMessage)
    .on(kxm::ListCheck, &KxLabelContoursDialog::OnListMessage)
    .on(kxm::TaskEnded, &KxLabelContoursDialog::OnChildEnded)
    .onCommand(KxDrawDialog::kImportPropsCommand, &KxLabelContoursDialog::OnImportCommand)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxLabelContoursDialog::OnLayerChanged)
    .onCommand(KxDrawDialog::kPenButton, &KxLabelContoursDialog::OnPen)
    .onCommand(KxDrawDialog::kFontButton, &KxLabelContoursDialog::OnFont);

// ---- Start ------------------------------------------------------------------------------------------------------

std::unique_ptr<KxLabelContoursDialog> KxLabelContoursDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet,
                                                                    KxFeedback& feedback)
{
    // A sheet without polylines has nothing to cross, so no task starts.
    if (!sheet || !sheet->HasElementsOfType(kDrawPolyline)) return nullptr;
    auto task = std::make_unique<KxLabelContoursDialog>(view, sheet, &feedback);
    // The constructor cannot report a failed window, so the missing handle is tested here; the
    // task is then destroyed on return.
    if (!task->GetSafeHwnd()) return nullptr;
    return task;
}

// The settings are first registered by name together with the member that receives them, and the
// call with the section then loads them all. Defaults such as the pen must therefore be set before
// that call, range checks must follow it, and Create comes last because OnInitDialog shows the
// loaded values.
KxLabelContoursDialog::KxLabelContoursDialog(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback* feedback)
    : KxDrawDialog(kTemplateId, view), m_pFeedback(feedback), m_pView(view)
{
    SetSheet(sheet);
    SetTaskID(kTaskId);
    m_nPen = 0;
    m_bOfferOrig = 1;
    m_nImportKind = kxlabelcontoursdialog::kImportTexts;
    KxDialog::LoadINI(QStringLiteral("SECTCONT"), &m_bContours);
    KxDialog::LoadINI(QStringLiteral("SECTZERO"), &m_bZero);
    KxDialog::LoadINI(QStringLiteral("SECT3D"), &m_b3D);
    KxDialog::LoadINI(QStringLiteral("TEXTSIZE"), &m_strTextSize);
    KxDialog::LoadINI(QStringLiteral("DECIMAL"), &m_nDecimals);
    KxDialog::LoadINI(QStringLiteral("DECPTH"), &m_bDepth);
    KxDialog::LoadINI(QStringLiteral("ROTATE"), &m_nRotate);
    KxDialog::LoadINI(QStringLiteral("TRANSPAR"), &m_bTransparent);
    KxDialog::LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    KxDialog::LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    KxDialog::LoadINI(QStringLiteral("COLORBYPARENT"), &m_bColorFromOrig);
    KxDialog::LoadINI(QStringLiteral("WEIGHTBYPARENT"), &m_bWeightFromOrig);
    KxDialog::LoadINI(QStringLiteral("PEN"), &m_nPen);
    LoadINI(1, kxlabelcontoursdialog::kSection);
    // A stored value may lie outside the range the spin button offers: 9 becomes 6, and -8 becomes
    // -6.
    m_nDecimals = std::clamp(m_nDecimals, -kxlabelcontoursdialog::kMaxDecimals, kxlabelcontoursdialog::kMaxDecimals);
    // Unlike the decimals, an unknown rotation is not moved to the nearest limit but replaced by
    // the default, since the codes are choices and not a scale.
    if (m_nRotate < KxContourLabels::kNoRotation || m_nRotate > KxContourLabels::kUpright)
        m_nRotate = KxContourLabels::kFootDownhill;
    Create(kTemplateId, view);
}

// The line entry goes first, as it was built with this dialog and possibly with one of the
// auxiliary lines. The lists follow, whose keys are line addresses, and the lines themselves are
// freed last; m_auxLines owns them.
KxLabelContoursDialog::~KxLabelContoursDialog()
{
    m_pLineEntry.reset();
    m_pEndedEntry.reset();
    m_pAuxList.reset();
    m_pCrossedList.reset();
    KxDimensionWriter::Free(m_auxLines);
}

// A task built without a feedback object reports through the shared default.
KxFeedback& KxLabelContoursDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

// The order matters: the lists must exist before the bands take them in, and the saved size is
// applied only once the bands are initialised. The boxes are filled before ShowValues selects in
// them.
bool KxLabelContoursDialog::OnInitDialog()
{
    using namespace kxlabelcontoursdialog;
    if (!KxDrawDialog::OnInitDialog()) return false;
    CreateLists();
    AddBands();
    InitialiseBands();
    // A size is restored only if both stored values are positive, so without a saved size the
    // template's own stands.
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(m_nWidth, m_nHeight);
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kDecimalsSpin)) spin->SetRange(-kMaxDecimals, kMaxDecimals);
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kRotationBox)) {
        // The texts are added in the order of the rotation codes, so the index of an entry is the
        // code itself; ShowValues and ReadControls rely on this.
        for (const QString& part : Text(kRotationTexts).split(u'|'))
            box->AddString(part);
    }
    FillLayerBox(kLayerBox, 1);
    SelectLayer(m_pLayer);
    InitLayerBarCtrl(kLayerBar, 1);
    ShowValues();
    // Up to here the change handlers return at once, so filling the fields triggers no work.
    // RefreshLineList tests the flag too, which is why it is called after this line.
    m_bReady = true;
    RefreshLineList();
    InitDraw(0);
    // Posted and not called, so the entry of the first auxiliary line starts only after the
    // initialisation has returned to the message loop.
    PostMessage(kxm::WM_COMMAND, kxw::WPARAM(kNewButton), 0);
    return true;
}

// A list whose window cannot be created leaves its pointer null, and the other methods test for
// that before they use it.
void KxLabelContoursDialog::CreateLists()
{
    using namespace kxlabelcontoursdialog;
    m_pAuxList = std::make_unique<KxListCtrl>();
    if (!m_pAuxList->Create(unsigned(kAuxiliaryList), this, nullptr)) m_pAuxList.reset();
    if (m_pAuxList) m_pAuxList->SetTitle(Text(kAuxiliaryTitle), 1.0);
    m_pCrossedList = std::make_unique<KxListCtrl>();
    if (!m_pCrossedList->Create(unsigned(kCrossedList), this, nullptr)) {
        m_pCrossedList.reset();
        return;
    }
    m_pCrossedList->SetListMode(1, 0);
    m_pCrossedList->SetTitle(Text(kCrossedTitles), 1.0);
    m_pCrossedList->SetSortModus(0, 1, 1);
    m_pCrossedList->SetSortModus(1, 3, 1);
    m_pCrossedList->SetSortModus(2, 1, 1);
    // Rows are ordered by layer at first. RefreshLineList asks the list for its sort column on
    // every rebuild, so a different column chosen later is kept.
    m_pCrossedList->SetColToSort(kLayerColumn);
    m_pCrossedList->ShowTooltips(nullptr, 1);
}

// Each call of AddResizingBand returns the number under which the following controls are attached,
// so a new control has to be added to the band of its row.
void KxLabelContoursDialog::AddBands()
{
    const int top = AddResizingBand(0);
    for (unsigned id : {kAuxiliaryList, kContourCheck, kZeroCheck, k3DCheck})
        AddResizingCtrl(top, id, 2);
    for (unsigned id : {kNewButton, kEditButton, kDeleteButton})
        AddResizingCtrl(top, id, 0);
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kCrossedList, 2);
    // The hint shares the band of the crossed-line list because RefreshLineList shows only one of
    // the two at a time.
    AddResizingCtrl(list, kHint, 2);
    const int below = AddResizingBand(0);
    for (unsigned id : {12332u, unsigned(kTextSizeField), 12333u, unsigned(kDecimalsField), unsigned(kDecimalsSpin),
                        unsigned(kDepthCheck), 12334u, unsigned(kRotationBox), unsigned(kTransparentCheck), 12015u,
                        kLayerBox, unsigned(kLayerBar), kPenButton, kAttributeDisplay, kFontButton, kFontText,
                        unsigned(IDOK), unsigned(IDCANCEL)})
        AddResizingCtrl(below, id, 0);
}

// Writes the members into the controls without setting off their change handlers. The previous
// state of m_bReady is restored, not simply set to true, because the first call comes from
// OnInitDialog while the flag is still false.
void KxLabelContoursDialog::ShowValues()
{
    const bool ready = m_bReady;
    m_bReady = false;
    CheckDlgButton(kContourCheck, m_bContours ? 1 : 0);
    CheckDlgButton(kZeroCheck, m_bZero ? 1 : 0);
    CheckDlgButton(k3DCheck, m_b3D ? 1 : 0);
    CheckDlgButton(kDepthCheck, m_bDepth ? 1 : 0);
    CheckDlgButton(kTransparentCheck, m_bTransparent ? 1 : 0);
    SetDlgItemText(kTextSizeField, m_strTextSize);
    SetDlgItemText(kDecimalsField, QString::number(m_nDecimals));
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kRotationBox)) box->SetCurSel(m_nRotate);
    ShowAttributes();
    m_bReady = ready;
}

// Collects the options from the controls, not from the members, which SaveState updates only at
// the end. If the text height or the decimals are not a number, for example an empty field or a
// lone "-" while typing, it returns false before anything in `options` is changed, and the callers
// then build no labels.
bool KxLabelContoursDialog::ReadControls(KxContourLabels::Options& options) const
{
    bool sizeRead = false;
    bool decimalsRead = false;
    const QString size = GetDlgItemText(kTextSizeField).trimmed();
    const double textMm = size.toDouble(&sizeRead);
    const int decimals = GetDlgItemText(kDecimalsField).trimmed().toInt(&decimalsRead);
    if (!sizeRead || !decimalsRead) return false;
    options.contours = IsDlgButtonChecked(kContourCheck) ? 1 : 0;
    options.partlyZero = IsDlgButtonChecked(kZeroCheck) ? 1 : 0;
    options.threeD = IsDlgButtonChecked(k3DCheck) ? 1 : 0;
    options.textMm = textMm;
    options.decimals = decimals;
    options.depth = IsDlgButtonChecked(kDepthCheck) ? 1 : 0;
    options.transparent = IsDlgButtonChecked(kTransparentCheck) ? 1 : 0;
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kRotationBox);
    // With no entry selected GetCurSel is negative, and the loaded rotation is used.
    options.rotation = box && box->GetCurSel() >= 0 ? box->GetCurSel() : m_nRotate;
    KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr;
    // Without layers the background is taken as white.
    options.layersBackground = layers ? layers->GetBkColor() : 0xFFFFFFu;
    return true;
}

// ---- Auxiliary lines --------------------------------------------------------------------------------------------

tagDRAWDESC* KxLabelContoursDialog::AuxiliaryLineAt(int row) const
{
    // Any row outside the vector gives null, including the -1 that stands for "no selection" and
    // for "new line"; callers can pass either unchecked.
    return row >= 0 && row < int(m_auxLines.size()) ? m_auxLines[std::size_t(row)] : nullptr;
}

// Opens the child that enters or edits a line; a null `line` starts a new one. m_pLineEntry is set
// only when the child has a window, because from then on it receives the clicks and the cursor and
// blocks further entries.
void KxLabelContoursDialog::StartLineEntry(const tagDRAWDESC* line)
{
    auto entry = std::make_unique<KxLineEditDialog>(m_pView, this, m_pSheet, line);
    if (!entry->GetSafeHwnd()) return;
    entry->SetFeedback(&Feedback());
    entry->SetWindowText(kxlabelcontoursdialog::Text(kxlabelcontoursdialog::kChildCaption));
    m_pLineEntry = std::move(entry);
    NotifyChanged(0, nullptr);
}

// Only one child may be open, either the line entry or the property take-over. Setting m_nEdited
// to -1 makes TakeAuxiliaryLine append the result.
void KxLabelContoursDialog::OnNew()
{
    if (m_pLineEntry || GetImportDialog()) return;
    m_nEdited = -1;
    StartLineEntry(nullptr);
}

// With no row selected m_nEdited is -1 and the line null, so this behaves like OnNew.
void KxLabelContoursDialog::OnEdit()
{
    if (m_pLineEntry || GetImportDialog()) return;
    m_nEdited = m_pAuxList ? m_pAuxList->GetCurSel() : -1;
    StartLineEntry(AuxiliaryLineAt(m_nEdited));
}

// The crossings go first because they refer to the line by its address, and the line is freed only
// after vector and list have dropped it. m_auxLines and the list rows must stay parallel, so both
// lose the same row.
void KxLabelContoursDialog::OnDelete()
{
    const int row = m_pAuxList ? m_pAuxList->GetCurSel() : -1;
    tagDRAWDESC* line = AuxiliaryLineAt(row);
    if (!line || m_pLineEntry) return;
    RemoveCrossingsOf(line);
    m_auxLines.erase(m_auxLines.begin() + row);
    m_pAuxList->DeleteItem(row);
    KxDrawBase::FreeElement(line);
    RenameAuxiliaryRows();
    RefreshLineList();
    NotifyChanged(0, nullptr);
}

// Names follow the position. After the second of three lines is deleted, the former "Hilfslinie 3"
// stands in row 1 and becomes "Hilfslinie 2".
void KxLabelContoursDialog::RenameAuxiliaryRows()
{
    for (int row = 0; m_pAuxList && row < m_pAuxList->GetItemCount(); ++row)
        m_pAuxList->SetItemText(row, 0, kxlabelcontoursdialog::RowName(row));
}

// Both children report their end with the same message; without an open line entry it came from
// the property take-over.
std::intptr_t KxLabelContoursDialog::OnChildEnded()
{
    if (!m_pLineEntry) return OnImportEnded();
    // Must run while m_pLineEntry and m_nEdited are still set, since it reads the line from the
    // one and the target row from the other.
    TakeAuxiliaryLine();
    // The child is moved aside and handed to DropLater instead of being destroyed inside its own
    // end message. m_pLineEntry is null from here on, so clicks and drawing return to this dialog
    // at once.
    m_pEndedEntry = std::move(m_pLineEntry);
    DropLater(m_pEndedEntry);
    m_nEdited = -1;
    NotifyChanged(0, nullptr);
    if (m_pAuxList) m_pAuxList->SetFocus(-1);
    return 0;
}

// Puts the line of the ended entry into m_auxLines, either over the edited one or at the end. The
// dialog owns the line from here and frees it if there is no list to show it in.
void KxLabelContoursDialog::TakeAuxiliaryLine()
{
    tagDRAWDESC* line = m_pLineEntry->GetWorkElement(true);
    if (!line || !m_pAuxList) {
        KxDrawBase::FreeElement(line);
        return;
    }
    KxContourLabels::Options options;
    tagDRAWDESC* old = AuxiliaryLineAt(m_nEdited);
    int row = m_nEdited;
    if (old) {
        // Crossings hold the address of the old line, so they are removed before it is freed. The
        // row gets a new key as the address has changed, while its name stays.
        RemoveCrossingsOf(old);
        KxDrawBase::FreeElement(old);
        m_auxLines[std::size_t(row)] = line;
        m_pAuxList->SetKey(row, kxlabelcontoursdialog::KeyOf(line));
    } else {
        // With two lines present the new one gets row 2 and the name "Hilfslinie 3".
        row = int(m_auxLines.size());
        m_auxLines.push_back(line);
        m_pAuxList->InsertItem(row, kxlabelcontoursdialog::RowName(row), kxlabelcontoursdialog::KeyOf(line), 1);
    }
    m_pAuxList->SetCurSel(row);
    // CalcCrossings appends, so only the crossings of this line are computed and those of the
    // others stay. If the fields cannot be read, the line has none until a section check
    // recomputes them all.
    if (ReadControls(options)) KxContourLabels::CalcCrossings(line, m_pSheet->GetElements(), options, m_crossings);
    RefreshLineList();
}

// ---- Crossings and the crossed-line list ------------------------------------------------------------------------

void KxLabelContoursDialog::RemoveCrossingsOf(const tagDRAWDESC* auxiliary)
{
    // Matches by address, so it has to be called while the line still exists.
    std::erase_if(m_crossings, [auxiliary](const KxContourLabels::Crossing& c) { return c.auxiliary == auxiliary; });
}

// The set is emptied before the fields are read; if they are unreadable, it stays empty.
void KxLabelContoursDialog::RecomputeCrossings()
{
    m_crossings.clear();
    KxContourLabels::Options options;
    if (!m_pSheet || !ReadControls(options)) return;
    for (const tagDRAWDESC* line : m_auxLines)
        KxContourLabels::CalcCrossings(line, m_pSheet->GetElements(), options, m_crossings);
}

// The three checks decide which elements count as crossed, so a change needs new crossings, then a
// new list, then a new preview.
void KxLabelContoursDialog::OnSectionChanged()
{
    if (!m_bReady) return;
    RecomputeCrossings();
    RefreshLineList();
    NotifyChanged(0, nullptr);
}

// Decimals change the heights shown in the list but not where lines cross, so the crossings are
// kept.
void KxLabelContoursDialog::OnDecimalsChanged()
{
    if (!m_bReady) return;
    RefreshLineList();
    NotifyChanged(0, nullptr);
}

void KxLabelContoursDialog::OnRedraw()
{
    if (m_bReady) NotifyChanged(0, nullptr);
}

std::intptr_t KxLabelContoursDialog::OnListMessage()
{
    OnRedraw();
    return 0;
}

// Rebuilds the list from m_crossings and keeps the user's check marks and selection across the
// rebuild. With no crossings the hint takes the place of the list.
void KxLabelContoursDialog::RefreshLineList()
{
    using namespace kxlabelcontoursdialog;
    KxListCtrl* list = m_pCrossedList.get();
    if (!list || !m_bReady) return;
    const bool none = m_crossings.empty();
    if (kxw::Wnd* hint = GetDlgItem(kHint)) {
        SetDlgItemText(kHint, none ? kHintText : QString());
        hint->ShowWindow(none ? kxm::SW_SHOW : kxm::SW_HIDE);
    }
    list->ShowWindow(none ? kxm::SW_HIDE : kxm::SW_SHOW);
    const int selected = list->GetCurSel();
    const std::uint64_t selectedKey = selected >= 0 ? list->GetKey(selected) : 0;
    // The marks are remembered by line and not by row, because rows shift when lines come, go or
    // are sorted.
    std::map<std::uint64_t, int> checks;
    for (int row = 0; row < list->GetItemCount(); ++row)
        checks[list->GetKey(row)] = list->GetCheck(row);
    list->DeleteAllItems();
    KxContourLabels::Options options;
    const bool read = ReadControls(options);
    const QStringList kinds = Text(kKindTexts).split(u'|');
    const QChar separator(list->GetSeparator());
    std::map<std::uint64_t, bool> listed;
    for (const KxContourLabels::Crossing& c : m_crossings) {
        const std::uint64_t key = KeyOf(c.line);
        // A line crossed several times gets one row, made from its first crossing: crossings of A,
        // B, A give the rows A and B. Its single check mark then governs all its labels.
        if (listed[key]) continue;
        listed[key] = true;
        // Only contours show a height here; the other kinds leave the column empty, as does an
        // unreadable field.
        const QString height = c.kind == KxContourLabels::kContour && read
                                   ? KxContourLabels::FormatHeight(c.height, options.decimals, options.depth)
                                   : QString();
        const QString layer = c.line && c.line->pLayer ? c.line->pLayer->GetName() : QString();
        const QString text = kinds.value(c.kind) + separator + height + separator + layer;
        const auto old = checks.find(key);
        // A line that was not listed before starts checked.
        list->InsertItem(list->GetItemCount(), text, key, old == checks.end() ? 1 : old->second);
    }
    list->Sort(list->GetColToSort(), 1);
    // Sorting has moved the rows, so the selection is looked up again by its key.
    if (selectedKey) list->SetCurSel(list->SeekIndexOfKey(selectedKey));
}

// ---- Labels -----------------------------------------------------------------------------------------------------

std::vector<tagDRAWDESC*> KxLabelContoursDialog::LabelsOf(const std::vector<KxContourLabels::Crossing>& crossings,
                                                          const KxContourLabels::Options& options, bool filtered,
                                                          bool withAttributes)
{
    // Builds labels that the caller must free or hand on. `filtered` applies the check marks of
    // the list; the labels of an unfinished line are built without it, since its crossed lines
    // need not be listed. While a stored line is being edited, its old crossings are left out,
    // because Draw labels the line in the entry instead.
    const tagDRAWDESC* edited = m_pLineEntry ? AuxiliaryLineAt(m_nEdited) : nullptr;
    // The check marks by crossed line, read once: a sheet of contours gives thousands of rows.
    std::unordered_map<std::uint64_t, int> checks;
    for (int row = 0; filtered && m_pCrossedList && row < m_pCrossedList->GetItemCount(); ++row)
        checks[m_pCrossedList->GetKey(row)] = m_pCrossedList->GetCheck(row);
    std::vector<tagDRAWDESC*> labels;
    for (const KxContourLabels::Crossing& crossing : crossings) {
        KxContourLabels::Crossing c = crossing;
        if (filtered) {
            const auto found = checks.find(kxlabelcontoursdialog::KeyOf(c.line));
            // A crossed line without a row counts as checked.
            c.checked = found == checks.end() || found->second;
        }
        if (filtered && edited && c.auxiliary == edited) c.checked = false;
        if (!c.checked) continue;
        // Crossings are passed one at a time so that each label can be matched to its crossed
        // line, from which it may take attributes and layer.
        std::vector<tagDRAWDESC*> built = KxContourLabels::CreateLabels({c}, options);
        for (tagDRAWDESC* label : built) {
            if (withAttributes) SetAttributesTo(label, c.line);
            // With the "various" layer each label goes to the layer of the line it names;
            // otherwise the chosen layer is used, and without one the label keeps what it was
            // built with.
            if (IsVariousLayer() && c.line)
                label->pLayer = c.line->pLayer;
            else if (m_pLayer)
                label->pLayer = m_pLayer;
            labels.push_back(label);
        }
    }
    return labels;
}

// The labels for the commit. Unreadable fields give an empty result, which makes OnOK leave the
// dialog open.
std::vector<tagDRAWDESC*> KxLabelContoursDialog::BuildLabels(bool withAttributes)
{
    KxContourLabels::Options options;
    if (!ReadControls(options)) return {};
    return LabelsOf(m_crossings, options, true, withAttributes);
}

// ---- Clicks -----------------------------------------------------------------------------------------------------

unsigned KxLabelContoursDialog::WantElement()
{
    // While a line is being entered, the child decides what a click should pick.
    if (m_pLineEntry) return m_pLineEntry->WantElement();
    return KxDrawDialog::WantElement();
}

int KxLabelContoursDialog::ShowCursor(double x, double y, double tolerance)
{
    return m_pLineEntry ? m_pLineEntry->ShowCursor(x, y, tolerance) : 0;
}

void KxLabelContoursDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                        tagDRAWDESC* element)
{
    // A click goes to exactly one receiver: the open line entry, then the property take-over, and
    // only then the selection in the two lists.
    if (m_pLineEntry) {
        m_pLineEntry->CatchCoords(x, y, tolerance, flags, name, z, element);
        return;
    }
    if (GetImportDialog()) {
        KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
        return;
    }
    if (flags != 1 || !m_pSheet) return;
    // Searched from the last line to the first, because Draw paints in ascending order and the
    // topmost line should win. Auxiliary lines also take precedence over elements of the sheet.
    for (int row = int(m_auxLines.size()) - 1; row >= 0; --row) {
        const tagDRAWDESC* line = m_auxLines[std::size_t(row)];
        if (KxDrawBase::GetDistToLine(x, y, KxDrawDesc::Slots(line), KxDrawDesc::VertexCount(line), nullptr) <=
            tolerance) {
            if (m_pAuxList) m_pAuxList->SetCurSel(row);
            NotifyChanged(0, nullptr);
            return;
        }
    }
    const tagDRAWDESC* hit = m_pSheet->IdentifyElement(x, y, tolerance, nullptr, 0, 1.0, nullptr, 0, 0);
    // An element that is hit but has no row in the list is ignored, so the selection stays as it
    // was.
    const int row = hit && m_pCrossedList ? m_pCrossedList->SeekIndexOfKey(kxlabelcontoursdialog::KeyOf(hit)) : -1;
    if (row < 0) return;
    m_pCrossedList->SetCurSel(row);
    // With Ctrl held the click also toggles the mark of the line, which adds or removes its labels
    // in the preview.
    if (kxw::KeyState::Instance().IsDown(kxm::VK_CONTROL))
        m_pCrossedList->SetCheck(row, m_pCrossedList->GetCheck(row) ? 0 : 1);
    NotifyChanged(0, nullptr);
}

// ---- Taking properties over ---------------------------------------------------------------------------------------

void KxLabelContoursDialog::OnImportCommand()
{
    // Counterpart of the test in OnNew and OnEdit: the two children exclude each other.
    if (m_pLineEntry) return;
    OnImportProps();
}

// Takes over the one property that `key` names, and only from a text. ShowValues suppresses the
// change handlers, so the list has to be refreshed here for new decimals to show.
void KxLabelContoursDialog::TakeImportedValue(int key, const KxImportedProperties& source)
{
    using namespace kxlabelcontoursdialog;
    if (source.m_nSrcKind != kDrawText) return;
    // Three fixed decimals with a point, so a height of 2.5 is entered as "2.500" and can be read
    // back by ReadControls.
    if (key == kTextHeightKey) m_strTextSize = QString::asprintf("%.3f", source.m_dSrcTextHeight);
    KxLabelStyle::TakeFontAsGiven(key, source, m_nFont, m_dSlant, m_dWidthFactor);
    if (key == kTransparentKey) m_bTransparent = source.m_bSrcTransparent ? 1 : 0;
    if (key == kDecimalsKey) m_nDecimals = std::clamp(source.m_nSrcDecimals, -kMaxDecimals, kMaxDecimals);
    ShowValues();
    RefreshLineList();
}

// ---- Preview ----------------------------------------------------------------------------------------------------

void KxLabelContoursDialog::DrawLabels(std::vector<tagDRAWDESC*> labels, kxw::DC* dc, const double view[5],
                                       const QPoint& origin, std::uint32_t colour, const QRegion* clip)
{
    // The labels exist for this one drawing only: they are drawn and then freed, so callers pass
    // them in and must not use them afterwards.
    for (tagDRAWDESC* label : labels)
        DrawElement(label, dc, view, origin, colour, clip);
    KxDimensionWriter::Free(labels);
}

// Builds the preview anew each time from the crossings and the current controls. The selected
// crossed line is drawn first, then the auxiliary lines, then the labels, so later items lie on
// top. If the fields cannot be read, nothing is drawn.
void KxLabelContoursDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                                 const QRegion* clip)
{
    KxContourLabels::Options options;
    if (!dc || !m_pSheet || !ReadControls(options)) return;
    KxLayers* layers = m_pSheet->GetLayers();
    const std::uint32_t selection = layers ? layers->GetSelColor() : colour;
    if (!m_pLineEntry && m_pCrossedList && m_pCrossedList->GetCurSel() >= 0) {
        auto* line =
            reinterpret_cast<tagDRAWDESC*>(std::uintptr_t(m_pCrossedList->GetKey(m_pCrossedList->GetCurSel())));
        DrawElement(line, dc, view, origin, selection, clip);
    }
    const tagDRAWDESC* edited = m_pLineEntry ? AuxiliaryLineAt(m_nEdited) : nullptr;
    const int selectedAux = m_pAuxList ? m_pAuxList->GetCurSel() : -1;
    // The stored version of the line being edited is skipped, as the child draws its current state
    // below.
    for (std::size_t row = 0; row < m_auxLines.size(); ++row)
        if (m_auxLines[row] != edited)
            DrawElement(m_auxLines[row], dc, view, origin, int(row) == selectedAux ? selection : colour, clip);
    DrawLabels(LabelsOf(m_crossings, options, true, false), dc, view, origin, colour, clip);
    if (m_pLineEntry) {
        m_pLineEntry->Draw(dc, view, origin, selection, clip);
        const tagDRAWDESC* current = m_pLineEntry->GetWorkElement(false);
        // A line needs two vertices before it can cross anything. Its crossings go into a local
        // vector, so m_crossings changes only when the entry ends.
        if (current && KxDrawDesc::VertexCount(current) > 1) {
            std::vector<KxContourLabels::Crossing> crossings;
            KxContourLabels::CalcCrossings(current, m_pSheet->GetElements(), options, crossings);
            DrawLabels(LabelsOf(crossings, options, false, false), dc, view, origin, colour, clip);
        }
        return;
    }
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

// ---- Commit -----------------------------------------------------------------------------------------------------

void KxLabelContoursDialog::SaveState()
{
    // Size and settings are read from the live controls, so this has to run before the base class
    // closes the dialog.
    const QRect window = GetClientRect();
    m_nWidth = window.width();
    m_nHeight = window.height();
    m_bContours = IsDlgButtonChecked(kContourCheck) ? 1 : 0;
    m_bZero = IsDlgButtonChecked(kZeroCheck) ? 1 : 0;
    m_b3D = IsDlgButtonChecked(k3DCheck) ? 1 : 0;
    m_bDepth = IsDlgButtonChecked(kDepthCheck) ? 1 : 0;
    m_bTransparent = IsDlgButtonChecked(kTransparentCheck) ? 1 : 0;
    m_strTextSize = GetDlgItemText(kTextSizeField).trimmed();
    bool read = false;
    const int decimals = GetDlgItemText(kDecimalsField).trimmed().toInt(&read);
    // An unreadable number keeps the previous decimals, and a typed 12 is saved as 6.
    if (read)
        m_nDecimals = std::clamp(decimals, -kxlabelcontoursdialog::kMaxDecimals, kxlabelcontoursdialog::kMaxDecimals);
    if (const auto* box = GetDlgItemAs<kxw::ComboBox>(kRotationBox); box && box->GetCurSel() >= 0)
        m_nRotate = box->GetCurSel();
    SaveINI(1);
}

// The task ends only after the labels have been written. With nothing to label or a refused write
// the dialog stays open with its lines intact.
void KxLabelContoursDialog::OnOK()
{
    if (!IsClearSubDialog(m_pLineEntry.get()) || !m_pSheet || !CheckLayerIsOn()) return;
    std::vector<tagDRAWDESC*> labels = BuildLabels(true);
    if (labels.empty()) return;
    if (!KxDimensionWriter::Append(*m_pSheet, labels, Feedback())) {
        // After a refused write the labels still belong to this method.
        KxDimensionWriter::Free(labels);
        return;
    }
    EndTask();
    SaveState();
    KxDrawDialog::OnOK();
}

// An open line entry is cancelled first. Settings and window size are saved here as well, so
// cancelling discards the labels but not the chosen options.
void KxLabelContoursDialog::OnCancel()
{
    if (m_pLineEntry) m_pLineEntry->OnCancel();
    EndTask();
    SaveState();
    KxDrawDialog::OnCancel();
}
