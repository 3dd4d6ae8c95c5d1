// KxEditSymbolDialog: template, values, clicks, preview and the commit of the symbol element task.

#include "elements/ui/KxEditSymbolDialog.h"

#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "engine/KxImportedProperties.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "objects/ui/KxObjectAttributesPage.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxAngles.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace kxeditsymboldialog
{
using D = KxEditSymbolDialog;
const QString kSection = QStringLiteral("EditSymbolDialog");
/// Click modes by the focused field.
constexpr int kFreeMode = 0;
// Each click mode is a multiple of ten, and a drag running in it is stored as that value plus one:
// a press in the size mode turns 20 into 21. Draw relies on this when it tests the remainder by
// ten, so a new mode has to keep the last digit free.
constexpr int kPositionMode = 10;
constexpr int kSizeMode = 20;
constexpr int kRotationMode = 30;
constexpr int kHeightMode = 40;
/// Keys of the take-over rows.
constexpr int kRotationKey = 5;
constexpr int kSizeKey = 6;
constexpr int kSymbolKey = 7;
/// Take-over kind and wanted elements of the symbol task.
constexpr int kImportKind = 2;
constexpr unsigned kWanted = 2;
/// Filter of IdentifyElement for the height pick.
constexpr unsigned kHeightFilter = 3;
// Handed to IsEqualElement in OnOK, which decides whether the sheet is touched at all.
constexpr double kEqualTolerance = 1e-4;
constexpr std::size_t kNameLength = 16;

/// Direction from (x0, y0) to (x1, y1) in degrees counter-clockwise, 0..360.
double DirectionOf(double x0, double y0, double x1, double y1)
{
    // atan2 gives -180 to 180 degrees, hence the normalising: from (0, 0) to (0, -1) it yields
    // -90, which becomes 270. Two equal points give 0.
    return KxSymbolElement::Normalised(std::atan2(y1 - y0, x1 - x0) * 180.0 / M_PI);
}
} // namespace kxeditsymboldialog

// The symbol box is an editable combo, so its text can be a name that is not in the list; the
// layer box is a plain drop list. The layer bar is a hidden label whose place InitLayerBarCtrl
// uses.
KXW_REGISTER_RESOURCES(KxEditSymbolDialog)
{
    using namespace kxw::tpl;
    using D = KxEditSymbolDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Symbol (Punkt)")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(220, 178)
                    .label(11960, u"&Mittelpunkt")
                    .at(7, 9, 44, 8)
                    .edit(KxDrawDialog::kCurXField)
                    .at(54, 7, 76, 12)
                    .edit(KxDrawDialog::kCurYField)
                    .at(134, 7, 76, 12)
                    .label(11961, u"Höhe")
                    .at(7, 25, 44, 8)
                    .edit(D::kZField)
                    .at(54, 23, 76, 12)
                    .check(KxDrawDialog::kPlanCorCheck, u"Plan-&Koordinaten (X, Y in cm)")
                    .at(54, 38, 150, 10)
                    .label(11962, u"&Symbol")
                    .at(7, 55, 44, 8)
                    .combo(D::kSymbolBox)
                    .at(54, 53, 76, 120)
                    .picture(D::kPreview, kxw::ws::SsBlackFrame)
                    .at(150, 53, 40, 40)
                    .label(11963, u"&Drehung (°)")
                    .at(7, 71, 44, 8)
                    .edit(D::kRotation)
                    .at(54, 69, 76, 12)
                    .label(11965, u"&Größe (mm)")
                    .at(7, 87, 44, 8)
                    .edit(D::kSize)
                    .at(54, 85, 76, 12)
                    .label(11966, u"&Punktname")
                    .at(7, 103, 44, 8)
                    .edit(D::kPointName)
                    .at(54, 101, 76, 12)
                    .edit(D::kDescription, QString(), Style(kxw::ws::EsReadOnly))
                    .at(54, 117, 156, 12)
                    .label(11967, u"&Layer")
                    .at(7, 135, 44, 8)
                    .dropList(KxDrawDialog::kLayerBox)
                    .at(54, 133, 110, 100)
                    .label(D::kLayerBar, u"Bar", Hidden)
                    .at(168, 133, 40, 12)
                    .button(KxDrawDialog::kPenButton, u"Stift...")
                    .at(7, 154, 44, 14)
                    .picture(KxDrawDialog::kAttributeDisplay, kxw::ws::SsBlackFrame)
                    .at(54, 154, 110, 14)
                    .defButton(IDOK, u"OK")
                    .at(168, 154, 44, 14));
}

// Edits of position, size, rotation and symbol rebuild the working element at once through
// OnFieldChanged. Height and point name have no change entry; they are read when the element is
// committed. The focus entries choose what the next click in the drawing sets.
KXW_MAP(KxEditSymbolDialog, KxDrawDialog)
    .onControl(kxm::EN_CHANGE, KxDrawDialog::kCurXField, &KxEditSymbolDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxDrawDialog::kCurYField, &KxEditSymbolDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxEditSymbolDialog::kSize, &KxEditSymbolDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxEditSymbolDialog::kRotation, &KxEditSymbolDialog::OnFieldChanged)
    .onControl(kxm::CBN_SELENDOK, KxEditSymbolDialog::kSymbolBox, &KxEditSymbolDialog::OnFieldChanged)
    .onControl(kxm::CBN_EDITCHANGE, KxEditSymbolDialog::kSymbolBox, &KxEditSymbolDialog::OnFieldChanged)
    .onControl(kxm::CBN_DROPDOWN, KxEditSymbolDialog::kSymbolBox, &KxEditSymbolDialog::OnSymbolListOpened)
    .onControl(kxm::CBN_CLOSEUP, KxEditSymbolDialog::kSymbolBox, &KxEditSymbolDialog::OnSymbolListClosed)
    .onTimer(&KxEditSymbolDialog::OnTimer)
    .onCommand(KxDrawDialog::kPlanCorCheck, &KxEditSymbolDialog::OnPlanCoordinates)
    .onCommand(KxEditSymbolDialog::kObjectTypeButton, &KxEditSymbolDialog::OnObjectType)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxEditSymbolDialog::OnLayerChanged)
    .onControl(kxm::EN_SETFOCUS, KxDrawDialog::kCurXField, &KxEditSymbolDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxDrawDialog::kCurYField, &KxEditSymbolDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxEditSymbolDialog::kZField, &KxEditSymbolDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxEditSymbolDialog::kSize, &KxEditSymbolDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxEditSymbolDialog::kRotation, &KxEditSymbolDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxEditSymbolDialog::kPointName, &KxEditSymbolDialog::OnFieldFocus)
    .onControl(kxm::CBN_SETFOCUS, KxEditSymbolDialog::kSymbolBox, &KxEditSymbolDialog::OnFieldFocus)
    .onControl(kxm::CBN_SETFOCUS, KxDrawDialog::kLayerBox, &KxEditSymbolDialog::OnFieldFocus);

// With an element the task edits a copy of it and takes the values from it; without one it starts
// at (x, y) with the saved symbol, size and angle. The edited element itself stays as it is until
// OnOK replaces it.
KxEditSymbolDialog::KxEditSymbolDialog(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y, tagDRAWDESC* element)
    : KxDrawDialog(kTemplateId, view), m_pEdited(element)
{
    using namespace kxeditsymboldialog;
    // The sheet comes first because SymbolNamed looks the symbol up in it; without a sheet the
    // lookup finds nothing.
    SetSheet(sheet);
    if (element) {
        LoadINI(1, kSection);
        GetAttributesOf(element);
        m_pWorking = KxDrawBase::CopyElement(element, 0);
        const KxSymbolElement::Values values = KxSymbolElement::ValuesOf(element);
        m_dCurX = m_dStartX = values.x;
        m_dCurY = m_dStartY = values.y;
        m_dZ = values.z;
        m_parts = KxSymbolElement::SplitText(KxSymbolElement::TextOf(element));
        m_strDescription = DescriptionOf(m_parts.code);
        m_info.pObjType = TypeOf(m_parts.code);
        m_info.attributes = m_parts.attributes;
        m_strSymbol = values.symbol ? values.symbol->GetName() : QString();
        m_dSize = values.sizeMm;
        m_dRotation = values.rotation;
    } else {
        KxDialog::LoadINI(QStringLiteral("SYMBOLNO"), &m_strSymbol);
        KxDialog::LoadINI(QStringLiteral("SIZE"), &m_dSize);
        KxDialog::LoadINI(QStringLiteral("ANGLE"), &m_dRotation);
        // In a restricted edit the saved pen is not taken over, in line with the pen button that
        // OnInitDialog disables.
        if (!IsEditRestricted()) KxDialog::LoadINI(QStringLiteral("PEN"), &m_nPen);
        LoadINI(1, kSection);
        if (KxDrawData* data = GetData()) m_pLayer = data->GetItemLayer(data->GetCurrentItem());
        m_dCurX = m_dStartX = x;
        m_dCurY = m_dStartY = y;
        // The saved name may belong to a symbol this sheet does not have. If "1" is missing too,
        // SelectSymbol later takes the first entry of the box.
        if (!SymbolNamed(m_strSymbol)) m_strSymbol = QStringLiteral("1");
    }
    m_nWanted = kWanted;
    m_nImportKind = kImportKind;
    // The window fills its fields from the members, so these must be complete before it is made.
    // The element is built afterwards without text, to have something to draw before the first
    // input.
    Create(kTemplateId, view);
    BuildElement(false);
}

KxEditSymbolDialog::~KxEditSymbolDialog()
{
    // The painter calls back into this dialog and the attributes page was given the address of
    // m_info, so both go before the members they use. m_pWorking is already null here when OnOK
    // has handed the element to the sheet.
    m_pPainter.reset();
    m_pAttributesPage.reset();
    KxDrawBase::FreeElement(m_pWorking);
    m_pWorking = nullptr;
}

KxFeedback& KxEditSymbolDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

// The reference angle between the stored rotation and the one shown in the field. It is 0 while
// plan coordinates are on, so the result changes with that check box and must not be kept across a
// change of it.
double KxEditSymbolDialog::PlanAngle() const
{
    return m_bPlanCor || !m_pSheet ? 0.0 : m_pSheet->GetPlanAngle(100.0);
}

// Null without a sheet or symbol table and for an empty name, so callers have to expect null.
KxSymbol* KxEditSymbolDialog::SymbolNamed(const QString& name) const
{
    KxSymbols* symbols = m_pSheet ? m_pSheet->GetSymbols() : nullptr;
    return symbols && !name.isEmpty() ? symbols->GetSymbol(name, 0) : nullptr;
}

// Entries without data are skipped, and a name that occurs more than once is listed once.
QStringList KxEditSymbolDialog::SymbolNames() const
{
    QStringList names;
    KxSymbols* symbols = m_pSheet ? m_pSheet->GetSymbols() : nullptr;
    if (!symbols) return names;
    for (const auto& entry : symbols->GetDataSets())
        if (const auto* symbol = static_cast<const KxSymbol*>(entry.second.GetData()))
            if (!names.contains(symbol->GetName())) names << symbol->GetName();
    return names;
}

bool KxEditSymbolDialog::OnInitDialog()
{
    KxDrawDialog::OnInitDialog();
    // Filling the controls can raise change messages. While this flag is set OnFieldChanged
    // ignores them; otherwise it would read half-filled fields back into the members.
    m_bShowing = true;
    PrepareCorCtrls();
    // The height is not part of DoDataExchange, so its field is written by hand here and after a
    // height pick, and read by hand in OnOK.
    SetDlgItemText(kZField, FormatDouble(m_dZ, 5));
    FillSymbolBox();
    if (IsEditRestricted()) {
        for (int id :
             {kPointName, kObjectTypeButton, kDescription, int(kLayerBox), int(kPenButton), int(kPlanCorCheck)})
            if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(false);
        // Must precede ShowFields, which writes the check box and the rotation according to this
        // flag.
        m_bPlanCor = 0;
    }
    ShowFields();
    FillLayerBox(kLayerBox, 0);
    SelectLayer(m_pLayer);
    InitLayerBarCtrl(kLayerBar, 1);
    m_pPainter = KxPaintClickFilter::Install(
        *this, [this](QPainter& painter) { PaintPreview(painter); }, false);
    CreateTabs();
    m_bShowing = false;
    GotoCtrl(kSymbolBox);
    // Set explicitly, so that the first press in the drawing places the symbol and starts a free
    // drag whatever the focus messages did before.
    m_nDragMode = kxeditsymboldialog::kFreeMode;
    InitDraw(0);
    return true;
}

void KxEditSymbolDialog::CreateTabs()
{
    EnableTabMode(QStringLiteral("Darstellung"), 6);
    m_pAttributesPage = std::make_unique<KxObjectAttributesPage>();
    // The page receives the dialog's own m_info, not a copy. BuildElement(true) fetches the
    // attributes from there, so m_info has to outlive the page.
    m_pAttributesPage->SetObjInfo(&m_info);
    AddTabPage(m_pAttributesPage.get(), QString(), 1);
}

// Brings the symbol fields back to the front when a click in the drawing arrives while another tab
// is open. OnTabChanged is called by hand after the selection is moved, so that the shown page
// follows it.
void KxEditSymbolDialog::SelectFirstTab()
{
    kxw::TabCtrl* tabs = GetTabCtrl();
    if (!tabs || GetCurrentTab() == 0) return;
    tabs->SetCurSel(0);
    OnTabChanged(nullptr, nullptr);
}

void KxEditSymbolDialog::FillSymbolBox()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kSymbolBox);
    if (!box) return;
    box->ResetContent();
    for (const QString& name : SymbolNames())
        box->AddString(name);
    SelectSymbol(m_strSymbol);
}

// A name that is not in the box selects the first entry, and m_strSymbol follows what is really
// selected: with "1", "2" and "5" in the box, asking for "7" leaves "1" in both. An empty box
// leaves m_strSymbol unchanged.
void KxEditSymbolDialog::SelectSymbol(const QString& name)
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kSymbolBox);
    if (!box || box->GetCount() == 0) return;
    int entry = 0;
    for (int i = 0; i < box->GetCount(); ++i)
        if (box->GetLBText(i) == name) entry = i;
    box->SetCurSel(entry);
    m_strSymbol = box->GetLBText(entry);
}

// Size and rotation travel through strings: they are formatted from the numbers before the
// exchange when showing, and parsed after it when reading.
void KxEditSymbolDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    const double plan = PlanAngle();
    if (!dx.m_bSaveAndValidate) {
        m_strSize = FormatDouble(m_dSize, 3);
        m_strRotation = FormatDouble(KxSymbolElement::ShownAngle(m_dRotation, plan), 3);
        m_parts.name = m_parts.name.trimmed();
    }
    kxw::DDX_Check(dx, int(kPlanCorCheck), m_bPlanCor);
    kxw::DDX_Text(dx, kPointName, m_parts.name);
    kxw::DDX_Text(dx, kDescription, m_strDescription);
    kxw::DDX_Text(dx, kSize, m_strSize);
    kxw::DDX_Text(dx, kRotation, m_strRotation);
    if (!dx.m_bSaveAndValidate) return;
    m_dSize = GetDouble(m_strSize);
    // PlanAngle is asked again instead of using the value from the top, because the exchange of
    // the check box above may just have changed m_bPlanCor.
    m_dRotation = KxSymbolElement::StoredAngle(GetDouble(m_strRotation), PlanAngle());
    // A longer name is cut without a message: of 20 characters the first 16 remain.
    m_parts.name = m_parts.name.left(qsizetype(kxeditsymboldialog::kNameLength));
}

// Writes the members to the fields without triggering OnFieldChanged. The former flag is restored
// rather than cleared, since OnInitDialog calls this while it is still filling controls itself.
void KxEditSymbolDialog::ShowFields()
{
    const bool showing = m_bShowing;
    m_bShowing = true;
    PrepareCorCtrls();
    UpdateData(false);
    m_bShowing = showing;
}

// Reads the single fields instead of calling UpdateData, so a half-typed entry does not start a
// validation and the point name is left alone.
void KxEditSymbolDialog::OnFieldChanged()
{
    if (!m_nInitialised || m_bShowing) return;
    if (GetDlgItemAs<kxw::ComboBox>(kSymbolBox)) m_strSymbol = ShownSymbol();
    m_dRotation = KxSymbolElement::StoredAngle(GetDoubleOf(kRotation), PlanAngle());
    m_dSize = GetDoubleOf(kSize);
    GetCoordinates();
    BuildElement(false);
    // The small preview is painted on the dialog itself, so the dialog needs a repaint;
    // NotifyChanged below tells the host about the change.
    if (QWidget* widget = GetWidget()) widget->update();
    NotifyChanged(0, nullptr);
}

// Three sources in order: the highlighted row while the list is open, then the selected entry,
// then the typed text. The first lets the drawing and the preview follow the highlight before
// anything is chosen.
QString KxEditSymbolDialog::ShownSymbol() const
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kSymbolBox);
    if (!box) return m_strSymbol;
    const auto* combo = qobject_cast<const QComboBox*>(box->GetWidget());
    if (box->GetDroppedState() && combo && combo->view()) {
        const QModelIndex highlighted = combo->view()->currentIndex();
        if (highlighted.isValid()) return combo->itemText(highlighted.row());
    }
    const int entry = box->GetCurSel();
    return entry >= 0 ? box->GetLBText(entry) : box->GetWindowText();
}

void KxEditSymbolDialog::OnSymbolListOpened()
{
    // The map has no message for a moving highlight, so a timer polls it while the list is open.
    SetTimer(kListTimer, kListTimerMs);
}

void KxEditSymbolDialog::OnSymbolListClosed()
{
    // After the timer stops the symbol is read once more, now from the closed box, so a highlight
    // that was not chosen does not stay in the element.
    KillTimer(kListTimer);
    OnFieldChanged();
}

void KxEditSymbolDialog::OnTimer(unsigned id)
{
    // OnFieldChanged stores the shown name in m_strSymbol, so the following ticks do nothing until
    // the highlight moves again.
    if (id == kListTimer && ShownSymbol() != m_strSymbol) OnFieldChanged();
}

// Because the mode is set afresh from the focused field, a change of focus also ends a drag in
// progress: 21 falls back to 20 or to the mode of the new field. Fields without a mode of their
// own lead to the free mode.
void KxEditSymbolDialog::OnFieldFocus()
{
    using namespace kxeditsymboldialog;
    OnFocus();
    if (HasFocus(kCurXField) || HasFocus(kCurYField))
        m_nDragMode = kPositionMode;
    else if (HasFocus(kSize))
        m_nDragMode = kSizeMode;
    else if (HasFocus(kRotation))
        m_nDragMode = kRotationMode;
    else if (HasFocus(kZField))
        m_nDragMode = kHeightMode;
    else
        m_nDragMode = kFreeMode;
}

void KxEditSymbolDialog::OnPlanCoordinates()
{
    // The stored rotation stays; the field shows it against the new reference.
    m_dRotation = KxSymbolElement::StoredAngle(GetDoubleOf(kRotation), PlanAngle());
    // Comes after the rotation has been read, since the typed angle refers to the coordinate kind
    // that was valid until now.
    OnCorTypeChanged();
    ShowFields();
}

// Null for an empty or unknown code; DescriptionOf then yields an empty text.
KxObjectType* KxEditSymbolDialog::TypeOf(const QString& code)
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    return types && !code.isEmpty() ? types->GetObjectType(code, 0, 0) : nullptr;
}

QString KxEditSymbolDialog::DescriptionOf(const QString& code)
{
    KxObjectType* type = TypeOf(code);
    return type ? type->GetDescription() : QString();
}

void KxEditSymbolDialog::OnObjectType()
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    if (!types || !UpdateData(true)) return;
    // The query works on a copy, so m_info and the code stay as they were when it is cancelled or
    // returns no type.
    tag_OBJINFO info = m_info;
    if (types->QueryPointInfos(m_parts.name, &info, Feedback()) && info.pObjType) {
        m_info = info;
        m_parts.code = info.pObjType->GetCode();
        m_parts.attributes = info.attributes;
        m_strDescription = info.pObjType->GetDescription();
        if (m_pAttributesPage) m_pAttributesPage->RefreshAttributeNames();
        ShowFields();
        BuildElement(false);
    }
    m_nDragMode = kxeditsymboldialog::kFreeMode;
}

// Makes the working element from the members. Without text it can run at any time, even before the
// window is ready; with text it first reads and checks the fields and joins name, code and
// attributes. On false the former working element is still in place.
bool KxEditSymbolDialog::BuildElement(bool withText)
{
    QString text;
    if (withText) {
        if (m_nInitialised && !UpdateData(true)) return false;
        m_parts.name = m_parts.name.trimmed();
        // The attributes page changes m_info, not m_parts, so its values must be copied over
        // before the text is joined.
        m_parts.attributes = m_info.attributes;
        text = KxSymbolElement::JoinText(m_parts);
    }
    KxSymbolElement::Values values;
    values.x = m_dCurX;
    values.y = m_dCurY;
    values.z = m_dZ;
    values.sizeMm = m_dSize;
    values.rotation = m_dRotation;
    values.symbol = SymbolNamed(m_strSymbol);
    // Build gets the former working element and its result takes that place, so no other pointer
    // to the working element should be kept across this call.
    tagDRAWDESC* built = KxSymbolElement::Build(m_pWorking, values, withText ? &text : nullptr);
    if (!built) return false;
    m_pWorking = built;
    // Layer and pen attributes are not among the values passed to Build and are set separately.
    // The bounds are taken last, from the finished element, and GetMinMaxBox returns them.
    SetAttributesTo(m_pWorking, m_pEdited);
    KxDrawBase::GetMinMaxOfElement(m_pWorking, &m_rcMinMax, 0.0);
    return true;
}

// ---- Clicks ---------------------------------------------------------------------------------------------------

void KxEditSymbolDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                     tagDRAWDESC* element)
{
    using namespace kxeditsymboldialog;
    // As used here, flag 1 is the press that starts an action, 0 a move that continues it, and 2
    // ends a free drag; 3 is ignored outside the property take-over.
    if (flags == 1) SelectFirstTab();
    if (GetImportDialog()) {
        KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
        return;
    }
    if (flags == 3) return;
    // The base class has the first say on a click; when it has used it, the modes below must not
    // act on it as well.
    if (CheckDragMode(x, y, tolerance, unsigned(flags))) {
        NotifyChanged(0, nullptr);
        return;
    }
    const int mode = m_nDragMode;
    bool changed = false;
    if (mode == kPositionMode && flags == 1) {
        // From here on moves arrive in mode 11 and take the centre along, while a move in mode 10
        // does nothing.
        m_nDragMode = kPositionMode + 1;
        SetStartPoint(x, y);
        changed = true;
    } else if (mode == kPositionMode + 1 && flags == 0) {
        SetStartPoint(x, y);
        changed = true;
    } else if ((mode == kSizeMode && flags == 1) || (mode == kSizeMode + 1 && flags == 0)) {
        if (flags == 1) m_nDragMode = kSizeMode + 1;
        m_dDragX = x;
        m_dDragY = y;
        // The pointer marks half the size from the centre, and the factor 20 turns centimetres
        // into millimetres and doubles them: centre (10, 10) and pointer (13, 14) are 5 apart and
        // give 100.
        m_dSize = 20.0 * std::hypot(x - m_dCurX, y - m_dCurY);
        changed = true;
    } else if ((mode == kRotationMode && flags == 1) || (mode == kRotationMode + 1 && flags == 0)) {
        if (flags == 1) m_nDragMode = kRotationMode + 1;
        m_dDragX = x;
        m_dDragY = y;
        // The direction in the sheet is the stored rotation already, so no plan angle is applied;
        // ShowFields converts it for the field.
        m_dRotation = DirectionOf(m_dCurX, m_dCurY, x, y);
        changed = true;
    } else if (mode == kHeightMode && flags == 1) {
        // The element handed in by the caller wins, and the sheet is searched only without one.
        // Anything but a text element leaves the height unchanged.
        tagDRAWDESC* hit = element;
        if (!hit && m_pSheet)
            hit = m_pSheet->IdentifyElement(x, y, tolerance, nullptr, kHeightFilter, 1.0, nullptr, 0, 0);
        if (hit && hit->nType == kDrawText) {
            m_dZ = GetDouble(QString::fromUtf16(KxDrawDesc::TextAt(hit, KxDrawDesc::kTextSlots)));
            SetDlgItemText(kZField, FormatDouble(m_dZ, 5));
            // Kept so that Draw can highlight the text the height came from while the height mode
            // lasts.
            m_pHeightElement = hit;
            changed = true;
        }
    } else if (mode == kFreeMode) {
        ClickFreely(x, y, flags);
        // The release has already cleared m_bDragging, so it counts as no change and the values of
        // the last move remain.
        changed = flags == 1 || m_bDragging;
    }
    if (!changed) return;
    ShowFields();
    BuildElement(false);
    NotifyChanged(0, nullptr);
}

// One gesture sets everything: the press places the centre, the drag sets size and rotation
// together. With the centre at (0, 0), a move to (0, 2) gives size 40 and rotation 90. Moves
// without a press before them are ignored.
void KxEditSymbolDialog::ClickFreely(double x, double y, int flags)
{
    if (flags == 1) {
        SetStartPoint(x, y);
        m_bDragging = 1;
        m_dDragX = x;
        m_dDragY = y;
        return;
    }
    if (!m_bDragging) return;
    if (flags == 2) {
        m_bDragging = 0;
        return;
    }
    m_dDragX = x;
    m_dDragY = y;
    m_dSize = 20.0 * std::hypot(x - m_dCurX, y - m_dCurY);
    m_dRotation = kxeditsymboldialog::DirectionOf(m_dCurX, m_dCurY, x, y);
}

// ---- Preview --------------------------------------------------------------------------------------------------

void KxEditSymbolDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                              const QRegion* clip)
{
    if (m_pWorking) {
        // Applied again on every drawing, so a layer or pen chosen since the last build shows
        // without a rebuild.
        SetAttributesTo(m_pWorking, m_pEdited);
        DrawElement(m_pWorking, dc, view, origin, colour, clip);
        // The line from the centre to the pointer appears during a free drag and in the modes 11,
        // 21 and 31, whose remainder is 1.
        if (m_bDragging || m_nDragMode % 10 == 1) {
            SetDcColor(dc, colour);
            dc->MoveTo(GetDrawPoint(m_dCurX, m_dCurY, view) - origin);
            dc->LineTo(GetDrawPoint(m_dDragX, m_dDragY, view) - origin);
            RestoreDcColor(dc);
        }
        DrawAnchorPoint(m_pWorking, dc, view, colour);
    }
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
    if (m_nDragMode == kxeditsymboldialog::kHeightMode && m_pHeightElement && m_pSheet)
        DrawElement(const_cast<tagDRAWDESC*>(m_pHeightElement), dc, view, origin, colour, clip);
}

void KxEditSymbolDialog::PaintPreview(QPainter& painter)
{
    const kxw::Wnd* frame = GetDlgItem(kPreview);
    KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr;
    KxSymbols* symbols = m_pSheet ? m_pSheet->GetSymbols() : nullptr;
    // The frame is not visible while another tab covers it; painting then would draw over that
    // page.
    if (!frame || !frame->IsWindowVisible() || !layers || !symbols) return;
    const QRect area = ScreenToClient(frame->GetWindowRect());
    if (area.isEmpty()) return;
    const std::uint32_t background = layers->GetBkColor();
    painter.save();
    painter.setClipRect(area);
    painter.fillRect(area, kxw::ColorFromRef(background));
    // Takes the name straight from the box, so the highlighted entry is previewed even before the
    // timer has stored it.
    KxSymbol* symbol = SymbolNamed(ShownSymbol());
    if (symbol) {
        // A colour given in the pen wins over the layer's colour; GetContrast then adapts it to
        // the background of the sheet.
        const std::uint32_t own =
            (m_nPen & KxLayer::kPenColorGiven) ? (m_nPen & KxLayer::kPenRgbMask) : GetLayerColor();
        const QColor shown = kxw::ColorFromRef(KxLayer::GetContrast(own, background));
        kxw::DC dc(&painter);
        dc.SelectPen(QPen(shown, 0));
        dc.SetDCBrushColor(shown);
        symbols->SetDC(&dc, 0);
        // One device pixel per unit: the plan point (x, -y) lands on the device point (x, y).
        const double view[5] = {0.0, 0.0, 1.0, 1.0, 0.0};
        // Two pixels less than the shorter side, so a square symbol stays off the frame: 60 by 40
        // pixels give 38.
        const double size = std::min(area.width(), area.height()) - 2;
        const double turn = m_bPlanCor || !m_pSheet ? 0.0 : m_pSheet->GetDxfAngle(0.0);
        symbol->Draw(KxPoint(area.center().x(), -area.center().y()), size, view, QPoint(0, 0),
                     GetDoubleOf(kRotation) - turn, 0, nullptr, nullptr);
        // The symbol table must let go of the device context here, because dc is a local object
        // that ends with this block.
        symbols->SetDC(nullptr, 0);
    }
    painter.restore();
}

int KxEditSymbolDialog::GetMinMaxBox(KxRect* box)
{
    if (!m_pWorking || !box) return 0;
    *box = m_rcMinMax;
    return 1;
}

int KxEditSymbolDialog::GetHotPlace(double* x, double* y)
{
    if (x) *x = m_dCurX;
    if (y) *y = m_dCurY;
    return 1;
}

// ---- Property take-over ---------------------------------------------------------------------------------------

void KxEditSymbolDialog::TakeImportedValue(int key, const KxImportedProperties& source)
{
    using namespace kxeditsymboldialog;
    // The source angle is treated like one typed into the field and converted to the stored
    // reference.
    if (key == kRotationKey) m_dRotation = KxSymbolElement::StoredAngle(source.m_dSrcSymbolAngle, PlanAngle());
    if (key == kSizeKey) m_dSize = source.m_dSrcSymbolSize;
    // A source without a symbol passes an empty name, which makes SelectSymbol fall back to the
    // first entry.
    if (key == kSymbolKey) SelectSymbol(source.m_pSrcSymbol ? source.m_pSrcSymbol->GetName() : QString());
    if (key != kRotationKey && key != kSizeKey && key != kSymbolKey) return;
    ShowFields();
    BuildElement(false);
}

// ---- Commit ---------------------------------------------------------------------------------------------------

void KxEditSymbolDialog::OnOK()
{
    if (!CheckLayerIsOn()) return;
    m_dZ = GetDoubleOf(kZField);
    GetCoordinates();
    // Reads the remaining fields and adds the text. If a field does not parse or the element
    // cannot be built, the dialog stays open and the sheet is untouched.
    if (!BuildElement(true)) return;
    const bool changed =
        !m_pEdited || !KxDrawBase::IsEqualElement(m_pWorking, m_pEdited, nullptr, kxeditsymboldialog::kEqualTolerance);
    if (changed && m_pSheet) {
        // For an element in a locked item only the message appears; the task stays open with its
        // values.
        if (m_pEdited && m_pSheet->IsLockedItem(m_pEdited)) {
            Feedback().Ask(KxSymbolElement::Module(), kTemplateId, KxSymbolElement::kWarningPicture, 0,
                           QStringLiteral("%s"), KxSymbolElement::LockedText());
            return;
        }
        m_pSheet->LockEdit(0);
        m_pSheet->ClearSelection();
        // The new element goes behind this one: the predecessor of the edited element, which keeps
        // its place in the order, or the last element of the sheet for a new symbol. It has to be
        // found before the replacement takes the edited element out.
        tagDRAWDESC* before = m_pEdited ? m_pSheet->GetPrevOfElement(m_pEdited) : m_pSheet->GetLastElement();
        m_pSheet->EditReplace(before, m_pEdited, m_pWorking, 1);
        // The sheet owns the element now; without this the destructor would free it a second time.
        m_pWorking = nullptr;
    }
    // Also reached when nothing differs: the sheet then gets no edit step, but the task ends and
    // the settings are saved.
    EndTask();
    SaveINI(1);
    KxDrawDialog::OnOK();
}
