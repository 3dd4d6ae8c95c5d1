// KxEditHatchDialog: template, settings, preview and commit of the area fill task.

#include "elements/ui/KxEditHatchDialog.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawResources.h"
#include "elements/KxSymbolElement.h"
#include "engine/KxImportedProperties.h"
#include "framework/ui/KxComboSupport.h"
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
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxedithatchdialog
{
/// The rows of the property take-over it applies (the area's line type factor, 22, it leaves).
enum TakeOverKey
{
    kPatternKey = 19,
    kLineTypeKey = 20,
    kPatternFactorKey = 23,
    kPatternAngleKey = 24,
    kLongestSideKey = 25,
    kBorderKey = 26,
};
const QString kSection = QStringLiteral("DrawHatchDialog");
const QString kSolid = QStringLiteral("SOLID");
const QString kFactorTooSmall =
    QStringLiteral("Der Vergrößerungsfaktor ist zu klein. Bitte geben Sie einen größeren Wert ein.");
constexpr unsigned kFactorMessage = 11941;
/// The property take-over shows the properties of areas.
constexpr int kImportAreas = 4;

// Null when the core services hold no pattern table; both helpers below check for that before they
// use it.
KxPatterns* HatchPatterns()
{
    return KxCoreServices::Get().GetPatterns();
}

// Looks the name up in the pattern table. A null result is a valid state for the dialog:
// CurrentOptions then makes a solid fill and OnPatternChanged disables the hatch fields.
KxPattern* HatchPattern(const QString& name)
{
    KxPatterns* patterns = HatchPatterns();
    return patterns ? patterns->GetPattern(name, 0, -1) : nullptr;
}

/// The names of the pattern table, each once, in its order.
QStringList HatchPatternNames()
{
    QStringList names;
    KxPatterns* patterns = HatchPatterns();
    if (!patterns) return names;
    for (const auto& entry : patterns->GetDataSets()) {
        const auto* pattern = static_cast<const KxPattern*>(entry.second.GetData());
        // Names that differ in case alone count as one: of "Brick" and "BRICK" the list keeps the
        // spelling met first. SelectPattern compares the same way, so one entry at most matches a
        // name.
        if (pattern && !names.contains(pattern->GetName(), Qt::CaseInsensitive)) names << pattern->GetName();
    }
    return names;
}

/// The rotation brought into 0..360.
double FullCircle(double degrees)
{
    // fmod keeps the sign of its first argument, so a negative remainder needs one more turn: 750
    // gives 30, 360 gives 0, -30 stays -30 and becomes 330.
    const double turned = std::fmod(degrees, 360.0);
    return turned < 0.0 ? turned + 360.0 : turned;
}
} // namespace kxedithatchdialog

KXW_REGISTER_RESOURCES(KxEditHatchDialog)
{
    using namespace kxw::tpl;
    using D = KxEditHatchDialog;
    // The hidden label carries the id that OnInitDialog passes to InitLayerBarCtrl, so it has to
    // stay although it shows no text.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(D::kTemplateId, u"Polylinien mit Flächen füllen")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .size(190, 196)
                                                     .label(D::kCountText, u"")
                                                     .check(D::kReplaceCheck, u"&Polylinien löschen")
                                                     .label(12025, u"&Flächenmuster")
                                                     .dropList(D::kPatternBox)
                                                     .label(12027, u"&Vergrößerungsfaktor")
                                                     .edit(D::kFactorEdit)
                                                     .label(12029, u"&Drehung (Altgrad)")
                                                     .edit(D::kRotationEdit)
                                                     .check(D::kLongestSideCheck, u"&Auf längste Seite beziehen")
                                                     .check(D::kBorderCheck, u"&Umgrenzung bleibt sichtbar")
                                                     .label(12015, u"&Layer")
                                                     .dropList(KxDrawDialog::kLayerBox)
                                                     .label(D::kLayerBar, u"Bar", Hidden)
                                                     .button(KxDrawDialog::kStyleButton, u"&Stift...")
                                                     .picture(KxDrawDialog::kAttributeDisplay, kxw::ws::SsBlackFrame)
                                                     .defButton(IDOK, u"OK"));
}

KXW_MAP(KxEditHatchDialog, KxDrawDialog)
    .onControl(kxm::CBN_SELCHANGE, KxEditHatchDialog::kPatternBox, &KxEditHatchDialog::OnPatternChanged)
    .onControl(kxm::CBN_DROPDOWN, KxEditHatchDialog::kPatternBox, &KxEditHatchDialog::OnPatternListOpened)
    .onControl(kxm::CBN_CLOSEUP, KxEditHatchDialog::kPatternBox, &KxEditHatchDialog::OnPatternListClosed)
    .onTimer(&KxEditHatchDialog::OnTimer)
    .onControl(kxm::EN_CHANGE, KxEditHatchDialog::kFactorEdit, &KxEditHatchDialog::OnValuesChanged)
    .onControl(kxm::EN_CHANGE, KxEditHatchDialog::kRotationEdit, &KxEditHatchDialog::OnValuesChanged)
    .onCommand(KxEditHatchDialog::kLongestSideCheck, &KxEditHatchDialog::OnValuesChanged)
    .onCommand(KxEditHatchDialog::kBorderCheck, &KxEditHatchDialog::OnValuesChanged)
    .onCommand(KxEditHatchDialog::kReplaceCheck, &KxEditHatchDialog::OnValuesChanged)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxEditHatchDialog::OnLayerBoxChanged);

// The steps depend on each other: ListPolylines reads the sheet set just before it, the common
// layer comes from that list, and the window needs the settings as well.
KxEditHatchDialog::KxEditHatchDialog(kxw::Wnd* view, KxDrawSheet* sheet) : KxDrawDialog(kTemplateId, view)
{
    using namespace kxedithatchdialog;
    SetSheet(sheet);
    ListPolylines();
    m_nImportKind = kImportAreas;
    m_bOfferOrig = 1;
    KxDialog::LoadINI(QStringLiteral("HATCH"), &m_strPattern);
    KxDialog::LoadINI(QStringLiteral("FACTOR"), &m_strFactor);
    KxDialog::LoadINI(QStringLiteral("ANGLE"), &m_strRotation);
    KxDialog::LoadINI(QStringLiteral("MAX"), &m_bLongestSide);
    KxDialog::LoadINI(QStringLiteral("SHOW"), &m_bBorderVisible);
    KxDialog::LoadINI(QStringLiteral("REPLACE"), &m_bReplace);
    KxDialog::LoadINI(QStringLiteral("COLORBYPARENT"), &m_bColorFromOrig);
    KxDialog::LoadINI(QStringLiteral("WEIGHTBYPARENT"), &m_bWeightFromOrig);
    KxDialog::LoadINI(QStringLiteral("STYLEBYPARENT"), &m_bLineTypeFromOrig);
    KxDialog::LoadINI(QStringLiteral("PEN"), &m_nPen);
    // The line type goes through the settings by name, since a pointer means nothing in another
    // session. The name of the current type is the starting value.
    m_strLineType = m_pLineType ? m_pLineType->GetName() : QString();
    KxDialog::LoadINI(QStringLiteral("STYLE"), &m_strLineType);
    LoadINI(1, kSection);
    // Turns the name back into a line type once the section has been read. An empty name, or a
    // missing line type table, leaves m_pLineType as it was.
    if (!m_strLineType.isEmpty())
        if (KxLineTypes* types = KxCoreServices::Get().GetLineTypes())
            m_pLineType = types->GetLineType(m_strLineType, 0);
    // Finds the layer shared by the polylines: the first one sets it and the first that differs
    // resets it to null. Layers A, A, A give A; A, B, A stop at B with null. An empty list gives
    // null too.
    m_pLayer = nullptr;
    for (const tagDRAWDESC* line : m_lines) {
        if (line == m_lines.front())
            m_pLayer = line->pLayer;
        else if (line->pLayer != m_pLayer) {
            m_pLayer = nullptr;
            break;
        }
    }
    // Must stay last, because OnInitDialog shows the polyline count, the layer and the field
    // values prepared above.
    Create(kTemplateId, view);
}

KxEditHatchDialog::~KxEditHatchDialog() = default;

// Tests the selection before constructing, because the constructor already makes the window. Null
// comes back without a sheet, without a fillable polyline or when the window could not be made.
// The dialog keeps the address of the feedback object, which therefore has to outlive it.
std::unique_ptr<KxEditHatchDialog> KxEditHatchDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback)
{
    if (!sheet) return nullptr;
    std::vector<tagDRAWDESC*> selected;
    for (std::int64_t i = 0; i < sheet->GetSelectedCount(nullptr, 0, 0); ++i)
        selected.push_back(sheet->GetSelectedElement(i));
    if (KxAreaFill::FillablePolylines(selected).empty()) return nullptr;
    auto dialog = std::make_unique<KxEditHatchDialog>(view, sheet);
    dialog->SetFeedback(&feedback);
    dialog->SetTaskID(kTaskId);
    if (!dialog->GetSafeHwnd()) return nullptr;
    return dialog;
}

// Runs once, from the constructor, so a later change of the selection does not alter the list. It
// holds the sheet's own elements and not copies; they must exist until the task ends, as Draw and
// OnOK go back to them.
void KxEditHatchDialog::ListPolylines()
{
    std::vector<tagDRAWDESC*> selected;
    if (m_pSheet)
        for (std::int64_t i = 0; i < m_pSheet->GetSelectedCount(nullptr, 0, 0); ++i)
            selected.push_back(m_pSheet->GetSelectedElement(i));
    m_lines = KxAreaFill::FillablePolylines(selected);
}

// Falls back to the default feedback until SetFeedback has been called, which Start does after
// construction.
KxFeedback& KxEditHatchDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

bool KxEditHatchDialog::OnInitDialog()
{
    if (!KxDrawDialog::OnInitDialog()) return false;
    SetDlgItemText(kCountText, QStringLiteral("%1 Polylinien").arg(m_lines.size()));
    FillPatternBox();
    FillLayerBox(kLayerBox, 1);
    SelectLayer(m_pLayer);
    InitLayerBarCtrl(kLayerBar, 1);
    // Writes the fields while m_bActive is still false, so the change messages this raises do not
    // read a half-filled dialog back into the members.
    UpdateData(false);
    m_bActive = true;
    // Looks up m_pPattern, null until now, and sets the enabled state of the hatch fields; it
    // needs the filled pattern box and the active flag.
    OnPatternChanged();
    InitDraw(0);
    return true;
}

void KxEditHatchDialog::FillPatternBox()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kPatternBox);
    if (!box) return;
    for (const QString& name : kxedithatchdialog::HatchPatternNames())
        box->AddString(name);
    SelectPattern();
}

void KxEditHatchDialog::SelectPattern()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kPatternBox);
    if (!box) return;
    // Entry 0 is the fallback when the name is not in the list, for instance a stored pattern that
    // the table no longer has.
    int selected = 0;
    for (int entry = 0; entry < box->GetCount(); ++entry)
        if (box->GetLBText(entry).compare(m_strPattern, Qt::CaseInsensitive) == 0) selected = entry;
    box->SetCurSel(selected);
}

void KxEditHatchDialog::TakeImportedValue(int key, const KxImportedProperties& source)
{
    using namespace kxedithatchdialog;
    switch (key) {
    case kLineTypeKey:
        TakeLineType(source.m_pSrcAreaLineType);
        break;
    case kPatternKey:
        // A source without a pattern leaves the current one in place and skips the refresh below.
        if (!source.m_pSrcPattern) return;
        m_strPattern = KxDrawResources::PatternName(source.m_pSrcPattern);
        break;
    case kPatternFactorKey:
        // Takes the value over as text with three decimals, the form the edit field holds: 0.33333
        // becomes "0.333".
        m_strFactor = QString::number(source.m_dSrcPatternFactor, 'f', 3);
        break;
    case kPatternAngleKey:
        m_strRotation = QString::number(source.m_dSrcPatternAngle, 'f', 3);
        break;
    case kLongestSideKey:
        m_bLongestSide = source.m_bSrcLongestSide ? 1 : 0;
        break;
    case kBorderKey:
        m_bBorderVisible = source.m_bSrcBorder ? 1 : 0;
        break;
    default:
        return;
    }
    // Before the dialog is active the members alone change; OnInitDialog shows them later.
    if (!m_bActive) return;
    // Has to come before OnPatternChanged, which ends in UpdateData(true) and would otherwise read
    // the old field contents back over the value just taken.
    UpdateData(false);
    // The pattern box is not part of DoDataExchange and is set separately. Without this,
    // OnPatternChanged would take the name of the old entry from the box and undo the take-over.
    SelectPattern();
    OnPatternChanged();
}

void KxEditHatchDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    // Writing an edit field raises EN_CHANGE, whose handler would start a nested read and
    // overwrite members not yet shown. The flag is off during the exchange and then gets its
    // former value back, not simply true, because OnInitDialog exchanges data before activation.
    const bool active = m_bActive;
    m_bActive = false;
    kxw::DDX_Check(dx, kReplaceCheck, m_bReplace);
    kxw::DDX_Text(dx, kFactorEdit, m_strFactor);
    kxw::DDX_Text(dx, kRotationEdit, m_strRotation);
    kxw::DDX_Check(dx, kLongestSideCheck, m_bLongestSide);
    kxw::DDX_Check(dx, kBorderCheck, m_bBorderVisible);
    m_bActive = active;
}

void KxEditHatchDialog::OnPatternChanged()
{
    // While the list is open its highlighted pattern is shown.
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kPatternBox); box && KxComboSupport::ListSelection(*box) >= 0)
        m_strPattern = box->GetLBText(KxComboSupport::ListSelection(*box));
    m_pPattern = kxedithatchdialog::HatchPattern(m_strPattern);
    // Factor, rotation and longest side have a meaning for a hatch alone, so a solid or unknown
    // pattern disables them. Their values are kept for the next hatch pattern.
    const bool hatched = m_pPattern && !m_pPattern->HasSolidStyle();
    for (int id : {kFactorEdit, kRotationEdit, kLongestSideCheck})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(hatched);
    OnValuesChanged();
}

void KxEditHatchDialog::OnPatternListOpened()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kPatternBox);
    // Starts from the current entry, so the timer does nothing until the highlight moves.
    m_nShownPattern = box ? KxComboSupport::ListSelection(*box) : -1;
    SetTimer(kListTimer, kListTimerMs);
}

void KxEditHatchDialog::OnPatternListClosed()
{
    // Stops the timer, then runs one last tick by hand to catch a highlight that moved within the
    // final 100 ms.
    KillTimer(kListTimer);
    OnTimer(kListTimer);
}

void KxEditHatchDialog::OnTimer(unsigned id)
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kPatternBox);
    if (id != kListTimer || !box) return;
    const int highlighted = KxComboSupport::ListSelection(*box);
    // Skips ticks without a highlight or with an unchanged one; otherwise the preview would be
    // rebuilt ten times a second while the list is open.
    if (highlighted < 0 || highlighted == m_nShownPattern) return;
    m_nShownPattern = highlighted;
    OnPatternChanged();
}

void KxEditHatchDialog::OnValuesChanged()
{
    // Reads the controls into the members even if the factor turns out unusable. The change is
    // announced for a usable factor alone, so a field emptied while typing does not trigger a
    // redraw.
    if (!m_bActive || !UpdateData(true)) return;
    if (FactorUsable()) NotifyChanged(0, nullptr);
}

void KxEditHatchDialog::OnLayerBoxChanged()
{
    // The base takes the new layer first, so that the redraw requested next already uses it.
    OnLayerChanged();
    NotifyChanged(0, nullptr);
}

bool KxEditHatchDialog::FactorUsable() const
{
    bool ok = false;
    const double factor = m_strFactor.toDouble(&ok);
    return ok && factor >= KxAreaFill::kSmallestFactor;
}

// Does not check the factor: text that is no number reads as 0. Draw and OnOK therefore ask
// FactorUsable first. A rotation that does not parse counts as 0 degrees.
KxAreaFill::Options KxEditHatchDialog::CurrentOptions() const
{
    KxAreaFill::Options options;
    options.pattern = m_pPattern;
    options.solid = !m_pPattern || m_pPattern->HasSolidStyle();
    options.factor = m_strFactor.toDouble();
    options.rotation = kxedithatchdialog::FullCircle(m_strRotation.toDouble());
    options.fromLongestSide = m_bLongestSide != 0;
    // A solid fill drops the border here and leaves m_bBorderVisible alone, so the user's choice
    // is back with the next hatch pattern and is saved unchanged.
    options.borderVisible = m_bBorderVisible != 0 && !options.solid;
    options.replace = m_bReplace != 0;
    return options;
}

void KxEditHatchDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                    tagDRAWDESC* element)
{
    // Clicks serve only the take-over child.
    if (GetImportDialog()) KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
}

// Builds a temporary area for each polyline with the same options, attributes and layer rule as
// OnOK, so a change to one belongs in the other. With an unusable factor the areas are left out
// and the base still draws its part.
void KxEditHatchDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                             const QRegion* clip)
{
    if (FactorUsable()) {
        const KxAreaFill::Options options = CurrentOptions();
        const bool various = IsVariousLayer();
        for (const tagDRAWDESC* line : m_lines) {
            tagDRAWDESC* area = KxAreaFill::MakeArea(line, options);
            if (!area) continue;
            SetAttributesTo(area, line);
            // Comes after SetAttributesTo so that the polyline's own layer has the last word when
            // the layer box stands on various layers.
            if (various) area->pLayer = line->pLayer;
            DrawElement(area, dc, view, origin, colour, clip);
            // The area was made for this one drawing and is not in the sheet, so it is released
            // here.
            KxDrawBase::FreeElement(area);
        }
    }
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

// Each failed check returns with the task still open and the input intact. Nothing is written to
// the sheet by this method before Commit.
void KxEditHatchDialog::OnOK()
{
    using namespace kxedithatchdialog;
    if (!UpdateData(true)) return;
    if (!FactorUsable()) {
        GotoCtrl(kFactorEdit);
        Feedback().Ask(KxSymbolElement::Module(), kTemplateId, KxSymbolElement::kWarningPicture, 0,
                       QStringLiteral("%s"), kFactorTooSmall);
        return;
    }
    if (!m_pSheet || !CheckLayerIsOn()) return;
    // The lock matters when the polylines are to be deleted; adding areas beside them skips this
    // check.
    if (m_bReplace && !CheckLayerLock()) return;
    if (!m_pSheet->EnsureVisibleAreas(Feedback())) return;
    const bool various = IsVariousLayer();
    const auto attributes = [this, various](tagDRAWDESC* area, const tagDRAWDESC* line) {
        SetAttributesTo(area, line);
        if (various) area->pLayer = line->pLayer;
    };
    // A count of 0 means no area was made: the dialog stays open and the settings are not saved.
    if (KxAreaFill::Commit(*m_pSheet, m_lines, CurrentOptions(), attributes, Feedback()) == 0) return;
    EndTask();
    SaveINI(1);
    KxDrawDialog::OnOK();
}

void KxEditHatchDialog::OnCancel()
{
    // Cancelling keeps the settings too. The members already hold the fields as OnValuesChanged
    // last read them, so no further read is needed.
    SaveINI(1);
    KxDrawDialog::OnCancel();
}
