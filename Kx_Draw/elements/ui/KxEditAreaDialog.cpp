// KxEditAreaDialog: template, settings, area record and the commit of the area element task.

#include "elements/ui/KxEditAreaDialog.h"

#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawResources.h"
#include "engine/KxImportedProperties.h"
#include "files/KxNamedEntries.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxPattern.h"
#include "objects/KxPatterns.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"

#include <algorithm>
#include <cmath>

namespace kxeditareadialog
{
const QString kSection = QStringLiteral("NewAreaDialog");
const QString kSolid = QStringLiteral("SOLID");
const QString kTooFewPoints = QStringLiteral("Bitte geben Sie mindestens drei Punkte für die Fläche an.");
const QString kBadFactors = QStringLiteral("Die Faktoren für Linien- und Flächenmuster müssen größer als Null sein.");
const QString kLocked = QStringLiteral("Gesperrte Zeichenelemente (auf gesperrten Layern oder aus Querprofilen) "
                                       "können nicht verändert werden.");
// OnOK takes a working element within this tolerance of the edited one as unchanged and then
// leaves the sheet alone.
constexpr double kEqualTolerance = 1e-4;
constexpr double kSmallestFactor = 1e-6;
/// The property take-over shows the properties of areas.
constexpr int kImportAreas = 4;

KxPatterns* Patterns()
{
    return KxCoreServices::Get().GetPatterns();
}

/// The known pattern of the name, null when the table lacks it.
KxPattern* KnownPattern(const QString& name)
{
    KxPatterns* patterns = Patterns();
    return patterns ? patterns->GetPattern(name, 0, -1) : nullptr;
}

/// The text as a factor, 1.0 when it reads 0 or less.
QString PositiveFactor(const QString& text)
{
    // "0", "-2" and "abc" all give "1.0", while "2.5" comes back as it was typed.
    return text.toDouble() > 0.0 ? text : QStringLiteral("1.0");
}
} // namespace kxeditareadialog

KXW_REGISTER_RESOURCES(KxEditAreaDialog)
{
    using namespace kxw::tpl;
    using D = KxEditAreaDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Fläche")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(211, 252)
                    .style(kxw::ws::ThickFrame)
                    .placeholder(D::kListId, kxw::Kind::ListView)
                    .group(D::kBoundaryGroup, u"")
                    .label(D::kToolBarPlace, u"")
                    .check(D::kInterpolateHeightsCheck, u"&Fehlende Höhen interpolieren")
                    .check(KxDrawDialog::kReduceEditCheck, u"&Reduzieren")
                    .button(KxDrawDialog::kDatumEditButton, u"&Definition...")
                    .check(D::kVisibleCheck, u"&Sichtbar")
                    .dropList(D::kLineTypeBox)
                    .label(11925, u"&Faktor")
                    .edit(D::kFactorEdit)
                    .end()
                    .check(KxDrawDialog::kPlanCorCheck, u"&Plan-Koordinaten (X, Y in cm)")
                    .label(11915, u"&Flächenname")
                    .edit(D::kNameEdit)
                    .label(11947, u"Objektart", Hidden)
                    .edit(D::kObjectDescription, QString(), Style(kxw::ws::EsReadOnly))
                    .group(D::kPatternGroup, u"")
                    .check(D::kFillCheck, u"Füllmuster")
                    .dropList(D::kPatternBox)
                    .label(12027, u"Faktor")
                    .edit(D::kPatternFactorEdit)
                    .check(D::kLongestSideCheck, u"&Drehung auf längste Seite beziehen")
                    .label(12029, u"&Altgrad")
                    .edit(D::kAngleEdit)
                    .end()
                    .label(12015, u"&Layer")
                    .dropList(KxDrawDialog::kLayerBox)
                    .label(D::kLayerBar, u"Bar", Hidden)
                    .button(KxDrawDialog::kPenButton, u"Stift...")
                    .picture(KxDrawDialog::kAttributeDisplay, kxw::ws::SsBlackFrame)
                    .defButton(IDOK, u"OK"));
}

KXW_MAP(KxEditAreaDialog, KxDrawLineDialog)
    .onCommand(KxDrawLineDialog::kCloseLineCommand, &KxEditAreaDialog::OnCloseArea)
    .onCommand(KxDrawDialog::kPenButton, &KxEditAreaDialog::OnPenButton)
    .onCommand(KxEditAreaDialog::kVisibleCheck, &KxEditAreaDialog::OnBoundaryChanged)
    .onControl(kxm::CBN_SELCHANGE, KxEditAreaDialog::kLineTypeBox, &KxEditAreaDialog::OnBoundaryChanged)
    .onControl(kxm::CBN_SELCHANGE, KxEditAreaDialog::kPatternBox, &KxEditAreaDialog::OnPatternChanged)
    .onControl(kxm::EN_CHANGE, KxEditAreaDialog::kPatternFactorEdit, &KxEditAreaDialog::OnValuesChanged)
    .onControl(kxm::EN_CHANGE, KxEditAreaDialog::kAngleEdit, &KxEditAreaDialog::OnValuesChanged)
    .onCommand(KxEditAreaDialog::kLongestSideCheck, &KxEditAreaDialog::OnValuesChanged)
    .onCommand(KxEditAreaDialog::kFillCheck, &KxEditAreaDialog::OnValuesChanged)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxEditAreaDialog::OnLayerChanged);

// An edited area takes its values from its own record, a new one from the settings. Either way the
// members are complete before Create, because OnInitDialog fills the controls from them.
KxEditAreaDialog::KxEditAreaDialog(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y, tagDRAWDESC* element)
    : KxDrawLineDialog(kTemplateId, view)
{
    using namespace kxeditareadialog;
    StartOnSheet(sheet, kDrawArea, x, y);
    if (element) {
        TakeEditedElement(element);
        ReadAreaRecord(element);
        LoadINI(1, kSection);
    } else {
        MakeEmptyElement();
        m_strLineFactor = QStringLiteral("1.0");
        if (!IsEditRestricted()) KxDialog::LoadINI(QStringLiteral("PEN"), &m_nPen);
        KxDialog::LoadINI(QStringLiteral("SHOW"), &m_bVisible);
        KxDialog::LoadINI(QStringLiteral("LFACT"), &m_strLineFactor);
        KxDialog::LoadINI(QStringLiteral("HATCH"), &m_strPattern);
        KxDialog::LoadINI(QStringLiteral("HFACT"), &m_strPatternFactor);
        KxDialog::LoadINI(QStringLiteral("ANGLE"), &m_strAngle);
        if (KxDrawData* data = GetData()) m_pLayer = data->GetItemLayer(data->GetCurrentItem());
        LoadINI(1, kSection);
        // The settings may name a pattern that the table lacks or hold a factor of 0. Both are
        // corrected before the record is written, since ApplyAreaRecord refuses factors below 1e-6
        // and would leave the new element without its values.
        if (!KnownPattern(m_strPattern)) m_strPattern = kSolid;
        m_strLineFactor = PositiveFactor(m_strLineFactor);
        m_strPatternFactor = PositiveFactor(m_strPatternFactor);
        // The element has no points yet, so the record is written with the longest-side option
        // off. ListToElement writes it again once the list has been read.
        ApplyAreaRecord(false);
    }
    m_nImportKind = kImportAreas;
    Create(kTemplateId, view);
    MarkOpened();
}

KxEditAreaDialog::~KxEditAreaDialog() = default;

// The counterpart of ApplyAreaRecord: it turns the stored record into the texts and ticks of the
// dialog. Factors and angle are cut to three decimals, so 0.33333 shows as "0.333". A pattern
// without a name falls back to SOLID.
void KxEditAreaDialog::ReadAreaRecord(const tagDRAWDESC* element)
{
    const KxAreaRecord record = KxAreaElement::Read(element);
    m_strLineFactor = QString::number(record.lineFactor, 'f', 3);
    m_bVisible = record.visible;
    const QString name = KxDrawResources::PatternName(record.pattern);
    m_strPattern = name.isEmpty() ? kxeditareadialog::kSolid : name;
    m_strPatternFactor = QString::number(record.patternFactor, 'f', 3);
    bool fromLongest = false;
    // The tick for the longest side is not read from a field of its own: TypedAngle recovers it
    // from the stored angle, together with the angle to show in the edit.
    const double angle =
        KxAreaElement::TypedAngle(record.patternAngle, KxAreaElement::LongestSideAngle(element), &fromLongest);
    m_bLongestSide = fromLongest ? 1 : 0;
    m_strAngle = QString::number(angle, 'f', 3);
}

// Writes the dialog's values into the working element. False means only that a factor is too
// small, and the element is then untouched; callers use it to hold back a preview or to warn.
bool KxEditAreaDialog::ApplyAreaRecord(bool fromLongest)
{
    using namespace kxeditareadialog;
    const double lineFactor = m_strLineFactor.toDouble();
    const double patternFactor = m_strPatternFactor.toDouble();
    if (lineFactor < kSmallestFactor || patternFactor < kSmallestFactor) return false;
    // Having no area to write to is not an error, so callers go on. An element whose type is not
    // kDrawArea is left as it is.
    if (!m_pWorking || m_pWorking->nType != kDrawArea) return true;
    KxAreaRecord record;
    record.lineFactor = lineFactor;
    record.visible = m_bVisible ? 1 : 0;
    record.pattern = KxDrawResources::GetPattern(m_strPattern, -1);
    record.patternFactor = patternFactor;
    // The angle depends on the element's present points, so the record has to be written again
    // whenever they change.
    record.patternAngle =
        KxAreaElement::PatternAngle(m_strAngle.toDouble(), KxAreaElement::LongestSideAngle(m_pWorking), fromLongest);
    KxAreaElement::Write(m_pWorking, record);
    return true;
}

bool KxEditAreaDialog::OnInitDialog()
{
    if (!KxDrawLineDialog::OnInitDialog()) return false;
    CreateToolBar(kToolBarPlace);
    FillLineTypeBox();
    FillPatternBox();
    // The restricted mode switches off the options as well as their controls, before
    // UpdateData(false) below shows the members.
    if (IsEditRestricted()) {
        m_bPlanCor = 0;
        m_bInterpolateHeights = 0;
        for (unsigned id : {kLayerBox, kPenButton, kLineTypeBox, kPlanCorCheck, kInterpolateHeightsCheck})
            if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(false);
    }
    FillLayerBox(kLayerBox, 0);
    SelectLayer(m_pLayer);
    InitLayerBarCtrl(kLayerBar, 1);
    UpdateData(false);
    InitReductionControls();
    // Only a new area is built from the list here; an edited one keeps its geometry until its rows
    // change.
    if (!m_pEdited) ListToElement(false);
    // Called without a user's change, because both handlers also enable or disable the controls
    // that depend on the pattern and the outline.
    OnPatternChanged();
    OnBoundaryChanged();
    InitDraw(0);
    return true;
}

// m_lineTypes runs parallel to the box: entry 0, "Von Layer", is the null pointer, and the first
// named type is entry 1. OnBoundaryChanged relies on this match, so each added string needs its
// pointer at the same place.
void KxEditAreaDialog::FillLineTypeBox()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kLineTypeBox);
    if (!box) return;
    m_lineTypes.assign(1, nullptr);
    box->AddString(QStringLiteral("Von Layer"));
    for (KxLineType* lineType : KxNamedEntries::Of<KxLineType>(KxCoreServices::Get().GetLineTypes())) {
        box->AddString(lineType->GetName());
        m_lineTypes.push_back(lineType);
    }
    SelectLineType();
}

void KxEditAreaDialog::SelectLineType()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kLineTypeBox);
    if (!box) return;
    const auto at = std::find(m_lineTypes.begin(), m_lineTypes.end(), m_pLineType);
    // A null line type is found at entry 0, and one missing from the table falls back to that
    // entry too. With m_pLineType at position 3 of the vector, entry 3 is selected.
    box->SetCurSel(at == m_lineTypes.end() ? 0 : int(at - m_lineTypes.begin()));
}

// Names are compared without regard to case. If none matches, entry 0 is selected, and
// OnPatternChanged then takes that entry's name into m_strPattern.
void KxEditAreaDialog::FillPatternBox()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kPatternBox);
    KxPatterns* patterns = kxeditareadialog::Patterns();
    if (!box || !patterns) return;
    int selected = 0;
    for (KxPattern* pattern : KxNamedEntries::Of<KxPattern>(patterns)) {
        const int entry = box->AddString(pattern->GetName());
        if (pattern->GetName().compare(m_strPattern, Qt::CaseInsensitive) == 0) selected = entry;
    }
    box->SetCurSel(selected);
}

void KxEditAreaDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    const int active = m_bActive;
    // Writing the edits raises change messages; with m_bActive at 0 OnValuesChanged ignores them,
    // so no preview is built from half-written controls. The former value is restored below
    // instead of 1, so a caller that had switched it off finds it still off.
    m_bActive = 0;
    kxw::DDX_Check(dx, int(kPlanCorCheck), m_bPlanCor);
    kxw::DDX_Text(dx, int(kFactorEdit), m_strLineFactor);
    kxw::DDX_Check(dx, int(kVisibleCheck), m_bVisible);
    kxw::DDX_Text(dx, int(kPatternFactorEdit), m_strPatternFactor);
    kxw::DDX_Text(dx, int(kAngleEdit), m_strAngle);
    kxw::DDX_Check(dx, int(kLongestSideCheck), m_bLongestSide);
    kxw::DDX_Check(dx, int(kFillCheck), m_bFill);
    kxw::DDX_Check(dx, int(kInterpolateHeightsCheck), m_bInterpolateHeights);
    kxw::DDX_Text(dx, int(kNameEdit), m_strName);
    // The object code only goes to the control and is not read back, as its edit is read-only.
    if (!dx.m_bSaveAndValidate) SetDlgItemText(int(kObjectDescription), m_strObjectCode);
    m_bActive = active;
}

// Takes over the outline's tick and line type. It also runs from OnInitDialog and
// TakeImportedValue, so the controls must already show the wanted values, because the members are
// read back from them. With no entry selected m_pLineType is kept.
void KxEditAreaDialog::OnBoundaryChanged()
{
    if (GetDlgItem(int(kVisibleCheck))) m_bVisible = IsDlgButtonChecked(int(kVisibleCheck));
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kLineTypeBox)) {
        const int entry = box->GetCurSel();
        if (entry >= 0 && entry < int(m_lineTypes.size())) m_pLineType = m_lineTypes[std::size_t(entry)];
    }
    const bool visible = m_bVisible != 0;
    // In the restricted mode the line type stays disabled even for a visible outline, while its
    // factor can still be edited.
    if (kxw::Wnd* box = GetDlgItem(int(kLineTypeBox))) box->EnableWindow(visible && !IsEditRestricted());
    if (kxw::Wnd* factor = GetDlgItem(int(kFactorEdit))) factor->EnableWindow(visible);
    OnRefreshPreview();
}

void KxEditAreaDialog::OnPatternChanged()
{
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kPatternBox); box && box->GetCurSel() >= 0)
        m_strPattern = box->GetLBText(box->GetCurSel());
    // Factor, angle and longest side apply to hatched patterns only, so a solid one disables them.
    // For a name the table lacks, the controls keep their state.
    if (KxPattern* pattern = kxeditareadialog::KnownPattern(m_strPattern)) {
        const bool hatched = !pattern->HasSolidStyle();
        for (unsigned id : {kPatternFactorEdit, kAngleEdit, kLongestSideCheck})
            if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(hatched);
    }
    OnRefreshPreview();
}

// Lets only changes from outside the data exchange through; see m_bActive in DoDataExchange.
void KxEditAreaDialog::OnValuesChanged()
{
    if (!m_bActive) return;
    OnRefreshPreview();
}

// The way from the controls to the picture: controls into members, members into the record,
// attributes onto the working element, then the notification. While a factor is half typed, as
// with "" or "0", it stops silently and the last valid preview remains; the warning is left to
// OnOK.
void KxEditAreaDialog::OnRefreshPreview()
{
    if (!m_nInitialised || !UpdateData(true)) return;
    if (!ApplyAreaRecord(m_bLongestSide != 0)) return;
    if (m_pWorking) SetAttributesTo(m_pWorking, m_pEdited);
    NotifyChanged(0, nullptr);
}

// The base builds the element from the vertex list. The record follows afterwards, because the
// pattern angle may hang on the longest side of the new points. The result tells only about the
// geometry; a factor that is too small is not reported here.
bool KxEditAreaDialog::ListToElement(bool messages)
{
    const bool built = KxDrawLineDialog::ListToElement(messages);
    ApplyAreaRecord(m_bLongestSide != 0);
    return built;
}

void KxEditAreaDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                            const QRegion* clip)
{
    const bool area = m_pWorking && m_pWorking->nType == kDrawArea;
    // the pattern lies under the outline that the vertex list's preview draws
    if (area && m_bFill) DrawElement(m_pWorking, dc, view, origin, colour, clip, 1);
    // Without the fill the element passes as a polyline while the base draws. The type must be
    // restored straight after, as ApplyAreaRecord writes only to an element of type kDrawArea.
    if (area && !m_bFill) m_pWorking->nType = kDrawPolyline;
    KxDrawLineDialog::Draw(dc, view, origin, colour, clip);
    if (area && !m_bFill) m_pWorking->nType = kDrawArea;
}

// Takes one property for each call; a key not listed returns before the controls are touched.
void KxEditAreaDialog::TakeImportedValue(int key, const KxImportedProperties& source)
{
    const auto factorText = [](double value) { return QString::number(value, 'f', 3); };
    switch (key) {
    case kLineTypeKey:
        m_pLineType = source.m_pSrcAreaLineType;
        break;
    case kLineFactorKey:
        // A difference within 1e-6 keeps the typed text, so "1.0" is not turned into "1.000" by a
        // source factor of 1.
        if (std::abs(source.m_dSrcAreaLineFactor - m_strLineFactor.toDouble()) > 1e-6)
            m_strLineFactor = factorText(source.m_dSrcAreaLineFactor);
        break;
    case kPatternKey:
        // A source without a pattern leaves the current name in place.
        if (source.m_pSrcPattern) m_strPattern = KxDrawResources::PatternName(source.m_pSrcPattern);
        break;
    case kPatternFactorKey:
        m_strPatternFactor = factorText(source.m_dSrcPatternFactor);
        break;
    case kPatternAngleKey:
        m_strAngle = factorText(source.m_dSrcPatternAngle);
        break;
    case kLongestSideKey:
        m_bLongestSide = source.m_bSrcLongestSide ? 1 : 0;
        break;
    case kVisibleKey:
        m_bVisible = source.m_bSrcBorder ? 1 : 0;
        break;
    default:
        return;
    }
    // Before the initialisation only the members change; OnInitDialog shows them later.
    if (!m_nInitialised) return;
    UpdateData(false);
    // Both boxes must show the imported values before the two handlers run. OnBoundaryChanged and
    // OnPatternChanged read their members back from the boxes, so an old selection there would
    // undo the take-over.
    SelectLineType();
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kPatternBox)) {
        int entry = 0;
        for (int i = 0; i < box->GetCount(); ++i)
            if (box->GetLBText(i).compare(m_strPattern, Qt::CaseInsensitive) == 0) entry = i;
        box->SetCurSel(entry);
    }
    OnBoundaryChanged();
    OnPatternChanged();
}

void KxEditAreaDialog::OnPenButton()
{
    OnPen();
    OnRefreshPreview();
}

// Closes the outline by adding a copy of the first row with its radius and type emptied. With 5
// rows the copy is inserted at index 4; the list then has 6 rows, and row 5 becomes the current
// one. m_bRowsChanged makes OnOK rebuild an edited area from the list.
void KxEditAreaDialog::OnCloseArea()
{
    if (!m_vertices.CanClose()) return;
    QStringList row = m_vertices.Row(0);
    row[KxDrawLineVertices::kRadius] = QString();
    row[KxDrawLineVertices::kType] = QString();
    m_vertices.InsertRow(m_vertices.RowCount() - 1, row);
    m_nCurrentRow = m_vertices.RowCount() - 1;
    m_bRowsChanged = 1;
    ShowList();
    ListToElement(false);
    EnableToolBar();
    OnRefreshPreview();
    GotoCtrl(IDOK);
}

// Checks come first and each of them leaves the dialog open when it fails; the sheet's elements
// are replaced only after the last one. The working element is finished in steps: geometry,
// closing, angle, attributes.
void KxEditAreaDialog::OnOK()
{
    using namespace kxeditareadialog;
    if (ConfirmRunningCoords()) return;
    if (!UpdateData(true)) return;
    // The rows are read before they are counted, so that the latest entries in the list are
    // included.
    ReadList();
    if (m_vertices.VertexRowCount() < 3) {
        Warn(kTooFewPoints);
        return;
    }
    if (!m_pWorking) return;
    if (!ApplyAreaRecord(m_bLongestSide != 0)) {
        Warn(kBadFactors);
        return;
    }
    if (CheckLineGeometry()) return;
    // Missing heights are filled in before ListToElement below can turn the rows into the element.
    if (m_bInterpolateHeights) ApplyHeightCommand(m_nCurrentRow, kInterpolateAllGaps);
    // An edited area whose rows are unchanged keeps the geometry it was opened with.
    const bool rebuild = !m_pEdited || m_bRowsChanged;
    if (rebuild && !ListToElement(true)) return;
    if (!CheckLayerIsOn()) return;
    if (!KxDrawBase::IsClosedLine(m_pWorking)) {
        // CopyAndClose gives a separate element, so the open one is freed before the pointer is
        // replaced. When no copy comes back, the working element stays in place and the dialog
        // remains open.
        tagDRAWDESC* closed = KxDrawBase::CopyAndClose(m_pWorking);
        if (!closed) return;
        KxDrawBase::FreeElement(m_pWorking);
        m_pWorking = closed;
    }
    // Worked out only after the closing, because the closing side can be the longest: the points
    // (0,0), (4,0) and (4,3) have sides of 4 and 3, and the side back to the start measures 5.
    if (m_bLongestSide) {
        KxAreaRecord record = KxAreaElement::Read(m_pWorking);
        record.patternAngle =
            KxAreaElement::MarkedAngle(m_strAngle.toDouble(), KxAreaElement::LongestSideAngle(m_pWorking));
        KxAreaElement::Write(m_pWorking, record);
    }
    SetAttributesTo(m_pWorking, m_pEdited);
    // A new area counts as changed in any case. For an edited one without changes the sheet is
    // left alone, and so the lock is not checked either.
    const bool changed = !m_pEdited || !KxDrawBase::IsEqualElement(m_pWorking, m_pEdited, nullptr, kEqualTolerance);
    if (changed && m_pSheet) {
        if (m_pEdited && m_pSheet->IsLockedItem(m_pEdited)) {
            Warn(kLocked);
            return;
        }
        // The last point at which the commit can stop; the selection is cleared only after it.
        if (!m_pSheet->EnsureVisibleAreas(Feedback())) return;
        m_pSheet->LockEdit(0);
        m_pSheet->ClearSelection();
        // An edited area is replaced behind its predecessor and so keeps its place in the order; a
        // new one goes behind the last element. The neighbour is looked up before EditReplace,
        // while the edited element is still in the sheet.
        tagDRAWDESC* before = m_pEdited ? m_pSheet->GetPrevOfElement(m_pEdited) : m_pSheet->GetLastElement();
        m_pSheet->EditReplace(before, m_pEdited, m_pWorking, 1);
        // The element now belongs to the sheet, so the dialog must let go of its pointer.
        m_pWorking = nullptr;
    }
    EndTask();
    SaveDialogSettings();
    // Goes straight to KxDrawDialog, past KxDrawLineDialog, since the element has been dealt with
    // above. OnCancel, in contrast, goes through the line dialog.
    KxDrawDialog::OnOK();
}

// The settings are kept on cancelling too, and saved before the base ends the dialog.
void KxEditAreaDialog::OnCancel()
{
    SaveDialogSettings();
    KxDrawLineDialog::OnCancel();
}
