// KxEditTextDialog: template, values, clicks, preview and the commit of the text element task.

#include "elements/ui/KxEditTextDialog.h"

#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditCtrl.h"
#include "elements/KxSymbolElement.h"
#include "engine/KxImportedProperties.h"
#include "framework/ui/KxColorDlg.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxSizeBand.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QPainter>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace kxedittextdialog
{
using D = KxEditTextDialog;
// OnInitDialog passes this name to LoadINI both for a new text and for an edited one.
const QString kSection = QStringLiteral("EditTextDialog");
// The position of an entry is the value kept in m_values.backMode: FillCombo selects by index and
// DoDataExchange reads the index back. Reordering the entries would change the meaning of stored
// modes.
const QString kBackModes = QStringLiteral("Füllfarbe|Transparent|Hintergrundfarbe");
// Here too the index is the value: the second entry, "1 x unterstrichen", stands for decoration 1
// in the element and in the settings.
const QString kDecorations = QStringLiteral("Ohne Zusatz|1 x unterstrichen|2 x unterstrichen|mit Rahmen|mit Kreis");
// Each mode is a multiple of ten. The plain value waits for a press; the value plus one follows
// the mouse, which CatchCoords recognises by mode % 10 == 1. A press with the height field focused
// turns 20 into 21. A new mode must keep to this spacing.
constexpr int kFreeMode = 0;
constexpr int kPositionMode = 10;
constexpr int kHeightMode = 20;
constexpr int kRotationMode = 30;
constexpr int kReferenceMode = 40;
constexpr int kImportKind = 3;
constexpr unsigned kWanted = 2;
// Differences up to this size between the working and the edited element do not count as a change
// in SameAsEdited.
constexpr double kEqualTolerance = 1e-4;
// The largest distance, taken for x and y separately, at which the reference point still counts as
// lying on the insertion point.
constexpr double kSamePoint = 1e-6;
/// Keys of the take-over rows.
enum TakeOverKey
{
    kRotationKey = 8,
    kHeightKey = 9,
    kAnchorKey = 10,
    kDecorationKey = 11,
    kFontKey = 12,
    kSlantKey = 13,
    kStretchKey = 14,
    kBackModeKey = 31,
    kLeaderKey = 32,
    kGapsKey = 33,
    kBackColourKey = 39,
};

// Degrees counter-clockwise from the x axis: from (0, 0) to (0, 5) gives 90. Two equal points give
// atan2(0, 0), which is 0, so a click exactly on the insertion point turns the text to 0 instead
// of failing.
double DirectionOf(double x0, double y0, double x1, double y1)
{
    return KxSymbolElement::Normalised(std::atan2(y1 - y0, x1 - x0) * 180.0 / M_PI);
}

// The entries come as one string split at '|'. The old content is dropped first, so a second call
// does not double the list, and a missing box is passed over.
void FillCombo(kxw::ComboBox* box, const QString& entries, int selected)
{
    if (!box) return;
    box->ResetContent();
    for (const QString& entry : entries.split(QLatin1Char('|')))
        box->AddString(entry);
    box->SetCurSel(selected);
}
} // namespace kxedittextdialog

// The label ids 11971 to 11976 are used again as plain numbers in AddBands, so a label renumbered
// here has to be renumbered there as well.
KXW_REGISTER_RESOURCES(KxEditTextDialog)
{
    using namespace kxw::tpl;
    using D = KxEditTextDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Text")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(260, 236)
                    .style(kxw::ws::ThickFrame)
                    .label(11970, u"&Text")
                    .at(7, 5, 40, 8)
                    .edit(D::kEditor, QString(), Style(kxw::ws::EsMultiLine | kxw::ws::EsWantReturn))
                    .at(7, 15, 246, 44)
                    .label(11971, u"&Einfügepunkt")
                    .at(7, 65, 50, 8)
                    .edit(KxDrawDialog::kCurXField)
                    .at(60, 63, 62, 12)
                    .edit(KxDrawDialog::kCurYField)
                    .at(126, 63, 62, 12)
                    .edit(D::kZField)
                    .at(192, 63, 60, 12)
                    .check(D::kLeaderCheck, u"&Zuordnungslinie zeichnen")
                    .at(7, 80, 110, 10)
                    .check(D::kGapsCheck, u"S&ymbol freistellen")
                    .at(126, 80, 110, 10)
                    .label(11972, u"&Referenz")
                    .at(7, 95, 50, 8)
                    .edit(D::kRefX)
                    .at(60, 93, 62, 12)
                    .edit(D::kRefY)
                    .at(126, 93, 62, 12)
                    .edit(D::kRefZ)
                    .at(192, 93, 60, 12)
                    .button(D::kRefReset, u"&Pos. zurück")
                    .at(192, 108, 60, 14)
                    .dropList(D::kBackMode)
                    .at(7, 127, 80, 60)
                    .button(D::kBackButton, u"&Hintergrundfarbe...")
                    .at(92, 126, 80, 14)
                    .picture(D::kBackSwatch, kxw::ws::SsBlackFrame)
                    .at(178, 126, 30, 14)
                    .label(11973, u"&Drehung (°)")
                    .at(7, 147, 50, 8)
                    .edit(D::kRotation)
                    .at(60, 145, 62, 12)
                    .label(11974, u"&Ankerposition")
                    .at(130, 147, 50, 8)
                    .edit(D::kVertical)
                    .at(184, 145, 22, 12)
                    .spin(D::kVerticalSpin)
                    .at(206, 145, 8, 12)
                    .edit(D::kHorizontal)
                    .at(214, 145, 22, 12)
                    .spin(D::kHorizontalSpin)
                    .at(236, 145, 8, 12)
                    .label(11975, u"Text&höhe (mm)")
                    .at(7, 163, 50, 8)
                    .edit(D::kHeight)
                    .at(60, 161, 62, 12)
                    .dropList(D::kDecoration)
                    .at(130, 161, 106, 80)
                    .label(11976, u"&Layer")
                    .at(7, 181, 50, 8)
                    .dropList(KxDrawDialog::kLayerBox)
                    .at(60, 179, 128, 100)
                    .label(D::kLayerBar, u"Bar", Hidden)
                    .at(192, 179, 40, 12)
                    .button(KxDrawDialog::kPenButton, u"&Stift...")
                    .at(7, 197, 44, 14)
                    .picture(KxDrawDialog::kAttributeDisplay, kxw::ws::SsBlackFrame, Hidden)
                    .at(56, 197, 60, 14)
                    .check(KxDrawDialog::kPlanCorCheck, u"Plan-&Koordinaten (X, Y in cm)")
                    .at(122, 199, 130, 10)
                    .button(KxDrawDialog::kFontButton, u"S&chrift...")
                    .at(7, 215, 44, 14)
                    .label(KxDrawDialog::kFontText, u"")
                    .at(56, 218, 130, 8)
                    .defButton(IDOK, u"OK")
                    .at(208, 215, 44, 14));
}

// The height fields kZField and kRefZ report their focus but no change, since OnOK reads them. The
// gaps check box has no entry either; its state arrives with the next UpdateData(true) in
// BuildElement. The editor reports through its own message instead of EN_CHANGE.
KXW_MAP(KxEditTextDialog, KxDrawDialog)
    .onCommand(KxDrawDialog::kPlanCorCheck, &KxEditTextDialog::OnPlanCoordinates)
    .onCommand(KxEditTextDialog::kLeaderCheck, &KxEditTextDialog::OnLeader)
    .onCommand(KxEditTextDialog::kRefReset, &KxEditTextDialog::OnReferenceReset)
    .onCommand(KxEditTextDialog::kBackButton, &KxEditTextDialog::OnBackColour)
    .on(KxEditCtrl::kTextWrittenMessage, &KxEditTextDialog::OnEditorWritten)
    .onControl(kxm::EN_CHANGE, KxDrawDialog::kCurXField, &KxEditTextDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxDrawDialog::kCurYField, &KxEditTextDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxEditTextDialog::kRefX, &KxEditTextDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxEditTextDialog::kRefY, &KxEditTextDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxEditTextDialog::kHeight, &KxEditTextDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxEditTextDialog::kRotation, &KxEditTextDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxEditTextDialog::kVertical, &KxEditTextDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxEditTextDialog::kHorizontal, &KxEditTextDialog::OnFieldChanged)
    .onControl(kxm::CBN_SELENDOK, KxEditTextDialog::kDecoration, &KxEditTextDialog::OnFieldChanged)
    .onControl(kxm::CBN_SELENDOK, KxEditTextDialog::kBackMode, &KxEditTextDialog::OnBackMode)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxEditTextDialog::OnLayerChanged)
    .onControl(kxm::EN_SETFOCUS, KxEditTextDialog::kEditor, &KxEditTextDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxDrawDialog::kCurXField, &KxEditTextDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxDrawDialog::kCurYField, &KxEditTextDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxEditTextDialog::kZField, &KxEditTextDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxEditTextDialog::kRefX, &KxEditTextDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxEditTextDialog::kRefY, &KxEditTextDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxEditTextDialog::kRefZ, &KxEditTextDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxEditTextDialog::kHeight, &KxEditTextDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxEditTextDialog::kRotation, &KxEditTextDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxEditTextDialog::kVertical, &KxEditTextDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxEditTextDialog::kHorizontal, &KxEditTextDialog::OnFieldFocus);

// The reference point starts on the insertion point. ReferenceOnInsertion therefore holds for a
// new text, and its first free click moves both points together.
KxEditTextDialog::KxEditTextDialog(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y, tagDRAWDESC* element)
    : KxDrawDialog(kTemplateId, view), m_pEdited(element)
{
    using namespace kxedittextdialog;
    SetSheet(sheet);
    kxw::Trace(QStringLiteral("DrawEdit.EditTextDialog.Constructor"));
    m_dCurX = m_dStartX = x;
    m_dCurY = m_dStartY = y;
    m_values.refX = x;
    m_values.refY = y;
    m_nWanted = kWanted;
    m_nImportKind = kImportKind;
    Create(kTemplateId, view);
    BuildElement(false);
}

// Puts the snap mode back to the one held in m_nSnapMode and clears the object choice. The working
// element is freed here unless OnOK has handed it to the sheet, in which case the pointer is
// already null.
KxEditTextDialog::~KxEditTextDialog()
{
    if (KxDrawData* data = GetData()) {
        data->SetSnapMode(m_nSnapMode);
        data->SetObjectChoice(0);
    }
    // The filter's callback captures this dialog, so it goes while the dialog's members are still
    // there.
    m_pPainter.reset();
    KxDrawBase::FreeElement(m_pWorking);
    m_pWorking = nullptr;
}

KxFeedback& KxEditTextDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

// The text for a locked element comes from KxSymbolElement, other texts from KxTextElement by
// their number.
void KxEditTextDialog::Tell(unsigned textId)
{
    const QString text =
        textId == KxSymbolElement::kLockedText ? KxSymbolElement::LockedText() : KxTextElement::Text(textId);
    // The message is passed as the argument of "%s", not as the format, so a percent sign in it is
    // shown as it stands.
    Feedback().Ask(KxSymbolElement::Module(), kTemplateId, KxSymbolElement::kWarningPicture, 0, QStringLiteral("%s"),
                   text);
}

// With 0 the rotation field refers to the same direction as the stored rotation. That is the case
// in plan coordinates and when there is no sheet; otherwise ShownAngle and StoredAngle convert by
// the sheet's angle.
double KxEditTextDialog::PlanAngle() const
{
    return m_bPlanCor || !m_pSheet ? 0.0 : m_pSheet->GetPlanAngle(100.0);
}

// White stands in when there is no sheet or the sheet has no layers.
std::uint32_t KxEditTextDialog::LayersBackground() const
{
    KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr;
    return layers ? layers->GetBkColor() : 0xFFFFFFu;
}

// The values are gathered first, from the edited element or from the settings, and the controls
// are filled from them afterwards. Change notifications stay blocked until the controls agree with
// the values; then the element is built once from the fields.
bool KxEditTextDialog::OnInitDialog()
{
    using namespace kxedittextdialog;
    if (m_pEdited) {
        LoadINI(1, kSection);
        GetAttributesOf(m_pEdited);
        // The dialog changes this copy. The edited element stays as it is until OnOK replaces it,
        // so cancelling has nothing to undo.
        m_pWorking = KxDrawBase::CopyElement(m_pEdited, 0);
        m_values = KxTextElement::ValuesOf(m_pEdited);
        m_values.rotation = KxSymbolElement::Normalised(m_values.rotation);
        m_dCurX = m_dStartX = m_values.x;
        m_dCurY = m_dStartY = m_values.y;
        m_bGaps = KxDrawBase::HasGaps(m_pEdited);
    } else {
        KxDialog::LoadINI(QStringLiteral("TEXTSIZE"), &m_values.heightMm);
        KxDialog::LoadINI(QStringLiteral("TXTANGLE"), &m_values.rotation);
        KxDialog::LoadINI(QStringLiteral("ALIGN"), &m_values.anchor);
        KxDialog::LoadINI(QStringLiteral("TRANSPARENT"), &m_values.backMode);
        KxDialog::LoadINI(QStringLiteral("COLOR"), &m_values.backColour);
        KxDialog::LoadINI(QStringLiteral("EXTRA"), &m_values.decoration);
        KxDialog::LoadINI(QStringLiteral("FONT"), &m_nFont);
        // The pen of the last text is taken over only when editing is not restricted, matching the
        // pen button disabled further down.
        if (!IsEditRestricted()) KxDialog::LoadINI(QStringLiteral("PEN"), &m_nPen);
        if (KxDrawData* data = GetData()) m_pLayer = data->GetItemLayer(data->GetCurrentItem());
    }
    // The size of the template serves as the starting value for the width and height read from the
    // settings.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    KxDialog::LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    KxDialog::LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    if (!m_pEdited) LoadINI(1, kSection);
    // The anchor is a two-digit number, the vertical place in the tens and the horizontal one in
    // the units: 12 gives 1 and 2. BuildElement puts the two together again.
    m_nVertical = m_values.anchor / 10;
    m_nHorizontal = m_values.anchor % 10;

    // Filling the fields sends change notifications. While this flag is set OnFieldChanged ignores
    // them; otherwise half-filled fields would be read back into m_values.
    m_bShowing = true;
    AddBands();
    KxDrawDialog::OnInitDialog();
    SetSize(m_nWidth, m_nHeight);
    kxw::Trace(QStringLiteral("DrawEdit.EditTextDialog.OnInit 1"));
    kxw::Trace(QStringLiteral("DrawEdit.EditTextDialog.OnInit 2"));
    PrepareCorCtrls();
    SetDlgItemText(kZField, FormatDouble(m_values.z, 5));
    ShowReference();
    SetDlgItemText(kRefZ, FormatDouble(m_values.refZ, 5));
    FillCombo(GetDlgItemAs<kxw::ComboBox>(kBackMode), kBackModes, m_values.backMode);
    kxw::Trace(QStringLiteral("DrawEdit.EditTextDialog.OnInit 3"));
    FillCombo(GetDlgItemAs<kxw::ComboBox>(kDecoration), kDecorations, m_values.decoration);
    // Restricted editing locks the layer, the pen and the kind of coordinates. The check mark is
    // cleared too, so PlanAngle then follows the sheet.
    if (IsEditRestricted()) {
        for (int id : {int(kLayerBox), int(kPenButton), int(kPlanCorCheck)})
            if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(false);
        m_bPlanCor = 0;
    }
    FillLayerBox(kLayerBox, 0);
    SelectLayer(m_pLayer);
    InitLayerBarCtrl(kLayerBar, 1);
    // The editor has to exist before ShowFields, because that is where DoDataExchange loads the
    // element's text into it.
    CreateEditor();
    kxw::Trace(QStringLiteral("DrawEdit.EditTextDialog.OnInit 5"));
    ShowFields();
    m_bShowing = false;
    GotoCtrl(kEditor);
    // Set after the focus has moved to the editor, so the task starts in free mode whatever the
    // focus notifications did before.
    m_nDragMode = kFreeMode;
    ApplyLeaderEnabling();
    ApplyBackModeVisibility();
    m_pPainter = KxPaintClickFilter::Install(
        *this, [this](QPainter& painter) { PaintSwatch(painter); }, false);
    BuildElement(false);
    InitDraw(0);
    return true;
}

void KxEditTextDialog::CreateEditor()
{
    m_pEditor = std::make_unique<KxEditCtrl>();
    // When the editor cannot be set up the pointer goes back to null. Its users test for that, and
    // EditorText then gives an empty string.
    if (!m_pEditor->Initialize(kEditor, this, KxEditCtrl::kClientEdge)) {
        m_pEditor.reset();
        return;
    }
    // a fixed font, so that columns of numbers line up as typed
    m_pEditor->SetMargins(0, 0);
    m_pEditor->ShowScrollBars(0, 0);
    m_pEditor->SetFont(QStringLiteral("Courier New"), 9, 0);
    m_pEditor->Empty();
    if (KxEditBase* buffer = m_pEditor->GetBase()) {
        buffer->SetEncoding(1, 0);
        buffer->SetDynamicWidth(1);
    }
    m_pEditor->InitView();
}

// The loop includes the line numbered GetLineCount(), which is taken as the index of the last
// line, as in ReloadEditor. No separator is added here, so line breaks in the result are those
// GetLineText delivers.
QString KxEditTextDialog::EditorText() const
{
    if (!m_pEditor) return QString();
    QString text;
    const std::int64_t last = m_pEditor->GetLineCount();
    for (std::int64_t line = 0; line <= last; ++line)
        text += m_pEditor->GetLineText(line, 1);
    return text;
}

kxw::LRESULT KxEditTextDialog::OnEditorWritten(kxw::WPARAM, kxw::LPARAM lParam)
{
    // A message from another editor is ignored.
    if (!m_pEditor || KxEditCtrl::FromLParam(lParam) != m_pEditor.get()) return 0;
    // Compared with the stored text because loading the editor from m_values writes into it as
    // well. In that case both sides are equal and no rebuild starts.
    if (KxTextElement::TextOfLines(EditorText()) != m_values.text) OnFieldChanged();
    return 0;
}

void KxEditTextDialog::AddBands()
{
    using D = KxEditTextDialog;
    using B = KxSizeBand;
    // This is the one stretching band, so additional height of the window goes to the text editor
    // while the rows below keep theirs.
    const int editor = AddResizingBand(B::Stretching);
    AddResizingCtrl(editor, kEditor, B::Stretching);
    // One row a band, left to right: labels and buttons keep their width, fields widen.
    const std::vector<std::vector<std::pair<unsigned, int>>> rows = {
        {{11971, B::Fixed}, {kCurXField, B::Proportional}, {kCurYField, B::Proportional}, {kZField, B::Proportional}},
        {{kLeaderCheck, B::Proportional}, {kGapsCheck, B::Proportional}},
        {{11972, B::Fixed}, {kRefX, B::Proportional}, {kRefY, B::Proportional}, {kRefZ, B::Proportional}},
        {{kRefReset, B::Fixed}},
        {{kBackMode, B::Proportional}, {kBackButton, B::Proportional}, {kBackSwatch, B::Proportional}},
        {{11973, B::Fixed},
         {kRotation, B::Proportional},
         {11974, B::Fixed},
         {kVertical, B::Proportional},
         {kVerticalSpin, B::Fixed},
         {kHorizontal, B::Proportional},
         {kHorizontalSpin, B::Fixed}},
        {{11975, B::Fixed}, {kHeight, B::Proportional}, {kDecoration, B::Proportional}},
        {{11976, B::Fixed}, {kLayerBox, B::Proportional}, {D::kLayerBar, B::Proportional}},
        {{kPenButton, B::Fixed}, {kAttributeDisplay, B::Fixed}, {kPlanCorCheck, B::Proportional}},
        {{kFontButton, B::Fixed}, {kFontText, B::Stretching}, {unsigned(IDOK), B::Fixed}},
    };
    for (const auto& row : rows) {
        const int band = AddResizingBand(B::Fixed);
        for (const auto& [id, mode] : row)
            AddResizingCtrl(band, id, mode);
    }
}

bool KxEditTextDialog::PreTranslateMessage(kxw::Msg& msg)
{
    // Escape and Tab are caught before the base class and the editor see them, so Escape cancels
    // the task even while text is being typed.
    if (msg.message == kxm::WM_KEYDOWN && int(msg.wParam) == kxm::VK_ESCAPE) {
        OnCancel();
        return true;
    }
    // Tab leaves the editor instead of being typed: forward to the X field, with Shift back to OK.
    // With the focus elsewhere Tab takes the base class's way.
    if (msg.message == kxm::WM_KEYDOWN && int(msg.wParam) == kxm::VK_TAB && m_pEditor &&
        GetFocusCtrl() == m_pEditor->GetWnd()) {
        const bool back = kxw::KeyState::Instance().IsDown(kxm::VK_SHIFT);
        GotoDlgCtrl(GetDlgItem(back ? int(IDOK) : int(kCurXField)));
        return true;
    }
    return KxDrawDialog::PreTranslateMessage(msg);
}

// Works in both directions. Before showing, the height and rotation are turned into strings; after
// reading, the strings are turned back into values. A dragged height therefore ends up with the
// digits its field shows once BuildElement has read the fields again.
void KxEditTextDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    if (!dx.m_bSaveAndValidate) {
        m_strHeight = FormatDouble(m_values.heightMm, 3);
        m_strRotation = FormatDouble(KxSymbolElement::ShownAngle(m_values.rotation, PlanAngle()), 3);
        // Reloading empties the editor, so it is done only when its text differs from the stored
        // one and not at every refresh of the fields.
        if (KxTextElement::TextOfLines(EditorText()) != m_values.text) ReloadEditor();
    }
    int backMode = m_values.backMode;
    kxw::DDX_Check(dx, int(kPlanCorCheck), m_bPlanCor);
    kxw::DDX_Check(dx, kLeaderCheck, m_values.leader);
    kxw::DDX_Check(dx, kGapsCheck, m_bGaps);
    kxw::DDX_Text(dx, kHeight, m_strHeight);
    kxw::DDX_Text(dx, kRotation, m_strRotation);
    kxw::DDX_Text(dx, kVertical, m_nVertical);
    kxw::DDX_Text(dx, kHorizontal, m_nHorizontal);
    kxw::DDX_CBIndex(dx, kBackMode, backMode);
    // From here on the values are taken from the controls. When the fields are being shown,
    // m_values is the source and must stay untouched.
    if (!dx.m_bSaveAndValidate) return;
    m_values.backMode = backMode;
    m_values.heightMm = GetDouble(m_strHeight);
    m_values.rotation = KxSymbolElement::StoredAngle(GetDouble(m_strRotation), PlanAngle());
    if (m_pEditor) m_values.text = KxTextElement::TextOfLines(EditorText());
}

void KxEditTextDialog::ReloadEditor()
{
    if (!m_pEditor) return;
    std::int64_t column = 0;
    const std::int64_t line = m_pEditor->GetCurrentLine(&column);
    m_pEditor->Empty();
    // The element separates its lines by line feeds, the editor's lines end with CR LF.
    QString lines = m_values.text;
    m_pEditor->LoadText(lines.replace(u'\n', QStringLiteral("\r\n")), 0, 1);
    const std::int64_t kept = std::min(line, m_pEditor->GetLineCount());
    m_pEditor->GotoLineCol(kept, std::min(column, m_pEditor->LineLength(kept)));
}

void KxEditTextDialog::ShowFields()
{
    // The former state is put back rather than false, because OnInitDialog calls this with the
    // flag already set and needs it to stay set.
    const bool showing = m_bShowing;
    m_bShowing = true;
    PrepareCorCtrls();
    UpdateData(false);
    // The decoration is not part of DoDataExchange. It is shown here and read back in
    // BuildElement.
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kDecoration)) box->SetCurSel(m_values.decoration);
    m_bShowing = showing;
}

// Remembers the texts the two fields show after the point is written. TakeReferenceFields compares
// against them to tell a typed point from an untouched one, so every change of refX or refY made
// by the program should be followed by this call.
void KxEditTextDialog::ShowReference()
{
    const bool showing = m_bShowing;
    m_bShowing = true;
    PointToCtrl(KxPoint(m_values.refX, m_values.refY), kRefX, kRefY);
    m_strShownRefX = GetDlgItemText(kRefX).trimmed();
    m_strShownRefY = GetDlgItemText(kRefY).trimmed();
    m_bShowing = showing;
}

void KxEditTextDialog::ApplyLeaderEnabling()
{
    // Reads the check box and not m_values.leader: OnLeader calls this before BuildElement has
    // moved the new state into the values.
    const bool on = GetCheckOf(kLeaderCheck) != 0;
    for (int id : {kRefX, kRefY, kRefZ, kRefReset, kGapsCheck})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

void KxEditTextDialog::ApplyBackModeVisibility()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kBackMode);
    // The box is asked first because OnBackMode calls this before the new selection has reached
    // m_values.
    const int mode = box ? box->GetCurSel() : m_values.backMode;
    for (int id : {kBackButton, kBackSwatch}) {
        kxw::Wnd* control = GetDlgItem(id);
        if (!control) continue;
        // With a transparent background both controls disappear. With the layers' background they
        // stay visible but disabled, since the colour is then given; they can be used only for a
        // fill colour of the text's own.
        control->ShowWindow(mode == KxTextElement::kTransparent ? kxm::SW_HIDE : kxm::SW_SHOW);
        control->EnableWindow(mode == KxTextElement::kFillColour);
    }
}

void KxEditTextDialog::OnFieldChanged()
{
    // Notifications count only once the window is set up and while the program is not writing the
    // fields itself.
    if (!m_nInitialised || m_bShowing) return;
    // When the fields cannot be read the last element stays in the preview and nobody is notified.
    if (BuildElement(false)) NotifyChanged(0, nullptr);
}

// Sets the plain mode of the focused field, which also ends any following of the mouse begun in
// another field. The editor, the anchor fields and the rest lead to free mode.
void KxEditTextDialog::OnFieldFocus()
{
    using namespace kxedittextdialog;
    OnFocus();
    if (HasFocus(kCurXField) || HasFocus(kCurYField) || HasFocus(kZField))
        m_nDragMode = kPositionMode;
    else if (HasFocus(kHeight))
        m_nDragMode = kHeightMode;
    else if (HasFocus(kRotation))
        m_nDragMode = kRotationMode;
    else if (HasFocus(kRefX) || HasFocus(kRefY) || HasFocus(kRefZ))
        m_nDragMode = kReferenceMode;
    else
        m_nDragMode = kFreeMode;
}

void KxEditTextDialog::OnPlanCoordinates()
{
    // The stored rotation and reference point stay; the fields show them in the new reference.
    m_values.rotation = KxSymbolElement::StoredAngle(GetDoubleOf(kRotation), PlanAngle());
    TakeReferenceFields();
    OnCorTypeChanged();
    ShowFields();
    ShowReference();
}

void KxEditTextDialog::TakeReferenceFields()
{
    const QString x = GetDlgItemText(kRefX).trimmed();
    const QString y = GetDlgItemText(kRefY).trimmed();
    // Fields that still show the point keep it to the last digit.
    if (x == m_strShownRefX && y == m_strShownRefY) return;
    const KxPoint reference = PointOfCtrl(kRefX, kRefY);
    // One unreadable coordinate is enough to drop both: with "12" in X and nothing in Y the
    // reference goes to the insertion point, not to a mixture of the two.
    const bool given = IsValidDouble(reference.x) && IsValidDouble(reference.y);
    m_values.refX = given ? reference.x : m_dCurX;
    m_values.refY = given ? reference.y : m_dCurY;
}

void KxEditTextDialog::OnLeader()
{
    ApplyLeaderEnabling();
    OnFieldChanged();
}

// The insertion point is read first, so one just typed counts. ShowReference then makes fields and
// remembered texts agree, and the rebuild keeps the point at full precision.
void KxEditTextDialog::OnReferenceReset()
{
    GetCoordinates();
    m_values.refX = m_dCurX;
    m_values.refY = m_dCurY;
    ShowReference();
    OnFieldChanged();
}

void KxEditTextDialog::OnBackColour()
{
    std::uint32_t colour = m_values.backColour;
    // Any answer but 1 leaves the colour as it was.
    if (KxColorDlg::QueryColor(&colour, 0, nullptr, this) != 1) return;
    // Keeps the 24 colour bits and drops the top byte: 0x02FF8000 becomes 0xFF8000.
    m_values.backColour = colour & 0xFFFFFFu;
    if (QWidget* widget = GetWidget()) widget->update();
    OnFieldChanged();
}

// Paints the layers' background over the whole swatch and the text's background inside it, so the
// two can be compared. The inner field is 10 pixels narrower and 6 lower than the frame.
void KxEditTextDialog::PaintSwatch(QPainter& painter)
{
    const kxw::Wnd* swatch = GetDlgItem(kBackSwatch);
    if (!swatch || m_values.backMode == KxTextElement::kTransparent) return;
    const QRect frame = ScreenToClient(swatch->GetWindowRect());
    painter.fillRect(frame, kxw::ColorFromRef(LayersBackground()));
    const std::uint32_t colour =
        m_values.backMode == KxTextElement::kLayersBackground ? LayersBackground() : m_values.backColour;
    painter.fillRect(frame.adjusted(5, 3, -5, -3), kxw::ColorFromRef(colour));
}

void KxEditTextDialog::OnBackMode()
{
    ApplyBackModeVisibility();
    // update() only queues the repaint. PaintSwatch reads m_values.backMode and runs after
    // OnFieldChanged has had the new mode stored.
    if (QWidget* widget = GetWidget()) widget->update();
    OnFieldChanged();
}

// Reads the fields into m_values, completes them with the members the base class keeps (position,
// font, stretch, slant) and has the working element made again. With `check` the values are tested
// first and a fault is reported; previews pass false, so a text still empty while typing brings no
// message. False means that m_pWorking has not been replaced.
bool KxEditTextDialog::BuildElement(bool check)
{
    // Before the window is set up there are no fields to read, and the values are used as they
    // are.
    if (m_nInitialised && !UpdateData(true)) return false;
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kDecoration); box && box->GetCurSel() >= 0)
        m_values.decoration = box->GetCurSel();
    // Vertical 1 and horizontal 2 make 12, the reverse of the split in OnInitDialog.
    m_values.anchor = m_nHorizontal + 10 * m_nVertical;
    if (check) {
        const unsigned fault = KxTextElement::Check(m_values);
        if (fault == KxTextElement::kEmptyText) {
            Tell(fault);
            GotoCtrl(kEditor);
            return false;
        }
        if (fault) {
            GotoCtrl(kHorizontal);
            Tell(fault);
            // For this fault the anchor is set to 12 and shown. The call still fails, so the user
            // sees the new anchor and has to confirm with OK again.
            if (fault == KxTextElement::kSpecialAnchor) {
                m_nVertical = 1;
                m_nHorizontal = 2;
                m_values.anchor = 12;
                ShowFields();
            }
            GotoCtrl(kHorizontal);
            return false;
        }
    }
    if (m_nInitialised) GetCoordinates();
    m_values.x = m_dCurX;
    m_values.y = m_dCurY;
    m_values.font = m_nFont;
    m_values.stretch = KxTextElement::ClampStretch(m_dWidthFactor);
    m_values.slant = KxTextElement::ClampSlant(m_dSlant);
    // Has to follow GetCoordinates: an unreadable reference falls back to the insertion point,
    // which must be the current one.
    if (m_nInitialised) TakeReferenceFields();
    // Build receives the old working element and its result takes that element's place, so no
    // pointer to the old one may be kept across this call.
    tagDRAWDESC* built = KxTextElement::Build(m_pWorking, m_values, LayersBackground());
    if (!built) return false;
    m_pWorking = built;
    // The layers' colour becomes the text's own colour as well, so switching to a fill colour
    // afterwards starts from the colour just seen.
    if (m_values.backMode == KxTextElement::kLayersBackground) m_values.backColour = LayersBackground();
    SetAttributesTo(m_pWorking, m_pEdited);
    // GetMinMaxBox hands out this box, so it is renewed with each build.
    KxDrawBase::GetMinMaxOfElement(m_pWorking, &m_rcMinMax, 0.0);
    return true;
}

// ---- Clicks ---------------------------------------------------------------------------------------------------

bool KxEditTextDialog::ReferenceOnInsertion() const
{
    using kxedittextdialog::kSamePoint;
    return std::abs(m_values.refX - m_dCurX) < kSamePoint && std::abs(m_values.refY - m_dCurY) < kSamePoint;
}

void KxEditTextDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                   tagDRAWDESC* element)
{
    using namespace kxedittextdialog;
    // While the take-over dialog is open the clicks belong to the base class.
    if (GetImportDialog()) {
        KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
        return;
    }
    if (flags == 3) return;
    // The base class's drag handling comes next. If it takes the click, none of the modes below
    // sees it.
    if (CheckDragMode(x, y, tolerance, unsigned(flags))) {
        NotifyChanged(0, nullptr);
        return;
    }
    const int mode = m_nDragMode;
    const bool press = flags == 1;
    // A move counts only after a press has raised the mode by one, for example from 20 to 21.
    const bool follow = flags == 0 && mode % 10 == 1;
    bool changed = false;
    if ((mode == kPositionMode && press) || (mode == kPositionMode + 1 && follow)) {
        m_nDragMode = kPositionMode + 1;
        // The reference goes along with the insertion point as long as both coincide, except with
        // horizontal anchor 0. This is decided before SetStartPoint, because the test compares
        // with the old insertion point.
        if (m_nHorizontal != 0 && ReferenceOnInsertion()) {
            m_values.refX = x;
            m_values.refY = y;
            ShowReference();
        }
        SetStartPoint(x, y);
        changed = true;
    } else if ((mode == kHeightMode && press) || (mode == kHeightMode + 1 && follow)) {
        m_nDragMode = kHeightMode + 1;
        m_dDragX = x;
        m_dDragY = y;
        const double angle = m_values.rotation * M_PI / 180.0;
        // The distance of the cursor from the line through the insertion point in the direction of
        // the text; moving along that line changes nothing. At rotation 0 this is the difference
        // in y, at 90 the difference in x.
        const double distance = std::abs(-(x - m_dCurX) * std::sin(angle) + (y - m_dCurY) * std::cos(angle));
        // A distance of 0.5 gives a height of 5 mm. With vertical anchor 2 the distance counts as
        // half the height, so the same click gives 10 mm.
        m_values.heightMm = 10.0 * distance * (m_nVertical == 2 ? 2.0 : 1.0);
        changed = true;
    } else if ((mode == kRotationMode && press) || (mode == kRotationMode + 1 && follow)) {
        m_nDragMode = kRotationMode + 1;
        m_dDragX = x;
        m_dDragY = y;
        m_values.rotation = DirectionOf(m_dCurX, m_dCurY, x, y);
        changed = true;
    } else if ((mode == kReferenceMode && press) || (mode == kReferenceMode + 1 && follow)) {
        m_nDragMode = kReferenceMode + 1;
        m_values.refX = x;
        m_values.refY = y;
        ShowReference();
        changed = true;
    } else if (mode == kFreeMode) {
        // Taken before ClickFreely, which clears m_bDragging on release. The release then still
        // counts as a change and the view is drawn again without the drag line.
        changed = press || m_bDragging;
        ClickFreely(x, y, flags);
    }
    if (!changed) return;
    // The fields must be written first: BuildElement reads them back, and in the other order the
    // old field texts would overwrite the height or rotation just dragged.
    ShowFields();
    BuildElement(false);
    NotifyChanged(0, nullptr);
}

// A press (1) places the text and starts a drag, moves turn the text towards the cursor, and the
// release (2) ends the drag and keeps the last rotation. Moves without a press before them do
// nothing.
void KxEditTextDialog::ClickFreely(double x, double y, int flags)
{
    if (flags == 1) {
        if (ReferenceOnInsertion()) {
            m_values.refX = x;
            m_values.refY = y;
            ShowReference();
        }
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
    m_values.rotation = kxedittextdialog::DirectionOf(m_dCurX, m_dCurY, x, y);
}

// ---- Preview --------------------------------------------------------------------------------------------------

void KxEditTextDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                            const QRegion* clip)
{
    if (m_pWorking) {
        // Marks the stored outline as not computed, so corners from an earlier build or view are
        // not taken for those of this drawing.
        KxDrawDesc::Slots(m_pWorking)[KxDrawDesc::kTextOutline] = KxDrawDesc::kNotComputed;
        DrawElement(m_pWorking, dc, view, origin, colour, clip);
        DrawAnchorPoint(m_pWorking, dc, view, colour);
        // While the text is being turned, a line from the insertion point to the cursor shows the
        // direction.
        if (m_bDragging || m_nDragMode == kxedittextdialog::kRotationMode + 1) {
            SetDcColor(dc, colour);
            dc->MoveTo(GetDrawPoint(m_dCurX, m_dCurY, view) - origin);
            dc->LineTo(GetDrawPoint(m_dDragX, m_dDragY, view) - origin);
            RestoreDcColor(dc);
        }
    }
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

int KxEditTextDialog::GetMinMaxBox(KxRect* box)
{
    if (!m_pWorking || !box) return 0;
    *box = m_rcMinMax;
    return 1;
}

int KxEditTextDialog::GetHotPlace(double* x, double* y)
{
    if (x) *x = m_dCurX;
    if (y) *y = m_dCurY;
    return 1;
}

// ---- Property take-over ---------------------------------------------------------------------------------------

void KxEditTextDialog::TakeImportedValue(int key, const KxImportedProperties& source)
{
    using namespace kxedittextdialog;
    // The cases only store the value; fields and element follow after the switch. An unknown key
    // returns at once and changes nothing.
    switch (key) {
    case kRotationKey:
        // The angle taken over is treated like one typed into the rotation field and converted by
        // the plan angle.
        m_values.rotation = KxSymbolElement::StoredAngle(source.m_dSrcTextAngle, PlanAngle());
        break;
    case kHeightKey:
        m_values.heightMm = source.m_dSrcTextHeight;
        break;
    case kAnchorKey:
        // Goes into the two digits and not into m_values.anchor, which BuildElement would
        // overwrite from them.
        m_nVertical = source.m_nSrcAnchor / 10;
        m_nHorizontal = source.m_nSrcAnchor % 10;
        break;
    case kDecorationKey:
        m_values.decoration = source.m_nSrcTextExtra;
        break;
    case kFontKey:
        m_nFont = source.m_nSrcFont;
        break;
    case kSlantKey:
        m_dSlant = KxTextElement::ClampSlant(source.m_dSrcSlant);
        break;
    case kStretchKey:
        m_dWidthFactor = KxTextElement::ClampStretch(source.m_dSrcStretch);
        break;
    case kBackModeKey:
        m_values.backMode = source.m_nSrcTextBack;
        break;
    case kBackColourKey:
        m_values.backColour = source.m_crSrcTextBack;
        break;
    case kLeaderKey:
        m_values.leader = source.m_bSrcLeader;
        break;
    case kGapsKey:
        m_bGaps = source.m_bSrcGaps;
        break;
    default:
        return;
    }
    // As with clicks, the fields come before BuildElement, which would otherwise read the old ones
    // back over the value taken over.
    ShowFields();
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kBackMode)) box->SetCurSel(m_values.backMode);
    // Enabling follows the check box, which ShowFields has just set.
    if (key == kLeaderKey || key == kGapsKey) ApplyLeaderEnabling();
    BuildElement(false);
}

// ---- Commit ---------------------------------------------------------------------------------------------------

bool KxEditTextDialog::SameAsEdited()
{
    using namespace KxDrawDesc;
    // The corners are a cache of the drawing: the edited element's stand for the working one's while comparing.
    double* corners = Slots(m_pWorking) + kTextOutline;
    const double* edited = Slots(m_pEdited) + kTextOutline;
    double kept[12];
    std::copy(corners, corners + 12, kept);
    std::copy(edited, edited + 12, corners);
    const bool same = KxDrawBase::IsEqualElement(m_pWorking, m_pEdited, nullptr, kxedittextdialog::kEqualTolerance);
    std::copy(kept, kept + 12, corners);
    return same;
}

void KxEditTextDialog::OnOK()
{
    // The two heights are read here because their fields send no change notification to the
    // dialog, and before BuildElement so that they get into the element.
    m_values.z = GetDoubleOf(kZField);
    m_values.refZ = GetDoubleOf(kRefZ);
    // A failed check or a layer that is not on leaves the dialog open with everything typed.
    if (!BuildElement(true) || !CheckLayerIsOn()) return;
    // Done before the comparison, so the element compared is the one that would be written.
    if (m_bGaps && m_pSheet) KxDrawBase::RegenGapsOfElement(m_pWorking, m_pSheet, 0);
    // A new text always counts as changed. An edited one that comes out equal is not written, and
    // the sheet's lock and selection stay untouched.
    const bool changed = !m_pEdited || !SameAsEdited();
    if (changed && m_pSheet) {
        // The dialog stays open after this message, and the working element still belongs to it.
        if (m_pEdited && m_pSheet->IsLockedItem(m_pEdited)) {
            Tell(KxSymbolElement::kLockedText);
            return;
        }
        m_pSheet->LockEdit(0);
        m_pSheet->ClearSelection();
        // The element after which the text is put: the edited one's predecessor, so that it keeps
        // its place in the order, or the last element for a new text.
        tagDRAWDESC* before = m_pEdited ? m_pSheet->GetPrevOfElement(m_pEdited) : m_pSheet->GetLastElement();
        m_pSheet->EditReplace(before, m_pEdited, m_pWorking, 1);
        // The sheet has the element now. Without this the destructor would free it a second time.
        m_pWorking = nullptr;
    }
    // The size is taken while the window still exists and goes into the members before SaveINI,
    // also when the element was not changed.
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    SaveINI(1);
    EndTask();
    KxDrawDialog::OnOK();
}
