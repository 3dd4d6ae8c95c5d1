// KxProfAddLRDialog: the template, the settings, the combos of the attach point and the construction, the controls
// that a construction shows, the values gathered from them, the previews, the clicks on the sheet and the tool bar
// of undo and redo.

#include "profile/ui/KxProfAddLRDialog.h"

#include "api/KxProfile.h"
#include "api/KxProfileSet.h"
#include "drawing/KxDrawBase.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxAccelTable.h"
#include "platform/KxCmdUI.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxNumbers.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kxprofaddlrcontrols
{
using D = KxProfAddLRDialog;
constexpr int kImageWidth = 16;
constexpr int kImageHeight = 15;
constexpr std::uint32_t kBarStyle = 0x40000000u | 0x10000000u;                 // child, visible
constexpr std::uint32_t kBarCtrlStyle = 0x0100u | 0x0040u | 0x0008u | 0x0004u; // tips, no divider, no align
constexpr std::uint32_t kBarFlat = 0x0800u;
// The value of `flags` that CatchCoords acts on; with a different value it returns before it reads
// or changes a field.
constexpr int kLeftPress = 1;
/// The slope of a vertical construction line.
constexpr double kVerticalSlope = 1e100;
/// The second slope of an empty field.
constexpr double kNoSecondSlope = 1e100;
/// The smallest horizontal distance of a clicked point.
constexpr double kLeastOffset = 0.01;
/// The longest reference line code (EP01_12).
constexpr int kLineCodeLength = 7;

bool In(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

/// An arrow bent back to the left (undo) or, mirrored, to the right (redo).
void DrawTurnArrow(QPainter& painter, int left, bool mirrored)
{
    QPolygon bow;
    // Mirroring maps column x to 15 - x inside the 16 pixel wide image, so the bow that starts at
    // column 3 for undo starts at column 12 for redo. The rows stay the same.
    for (QPoint p : {QPoint(3, 6), QPoint(6, 3), QPoint(10, 3), QPoint(13, 6), QPoint(13, 9), QPoint(10, 12)})
        bow << QPoint(left + (mirrored ? kImageWidth - 1 - p.x() : p.x()), p.y());
    painter.drawPolyline(bow);
    // The head sits on the first point of the bow, column 3 and row 6 before mirroring, so it
    // joins the line. Its horizontal stroke points into the bow, which is why the sign of `out`
    // changes with the mirroring.
    const int tip = left + (mirrored ? kImageWidth - 1 - 3 : 3);
    const int out = mirrored ? -3 : 3;
    painter.drawLine(tip, 6, tip, 2);
    painter.drawLine(tip, 6, tip + out, 6);
}

// Draws both button images side by side in one strip, undo first. The order has to match the
// commands that CreateToolBar passes to SetButtons, and the white ground is the colour that it
// passes to AddBitmap.
QImage ButtonImages()
{
    QImage strip(2 * kImageWidth, kImageHeight, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.setPen(QPen(QColor(0, 0, 128), 1.5));
    DrawTurnArrow(painter, 0, false);
    DrawTurnArrow(painter, kImageWidth, true);
    return strip;
}

// The part at the index of a string separated by '|', counted from 0, or an empty string when the
// index is outside the list. Part(kFirstDistTexts, 3) gives "Achsabstand (m)".
QString Part(unsigned textId, int index)
{
    const QStringList parts = kxw::LoadString(textId).split(u'|');
    return index >= 0 && index < parts.size() ? parts[index] : QString();
}

QString Number(double value)
{
    return FormatDouble(value, 4, 0, 0);
}
} // namespace kxprofaddlrcontrols

// The position of each part in the kind strings is the kind number that the code compares with,
// because PartTexts looks a text up by its kind. Moving or inserting a part would put a wrong text
// beside an unchanged calculation; a new kind belongs at the end.
KXW_REGISTER_RESOURCES(KxProfAddLRDialogControls)
{
    using namespace kxprofaddlrcontrols;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kFirstSlopeTexts, QStringLiteral("Steigung (%, h : s usw.)|In der Verlängerung"));
    r.AddString(module, D::kFirstDistTexts,
                QStringLiteral("Schrägdistanz (m)|Horizontalstrecke (m)|Hz-Strecke zu Punkt (m)|Achsabstand (m)"));
    // "Bankett" is the ninth part and therefore kind 8, although SecondKinds offers it as the
    // third entry of the list.
    r.AddString(module, D::kSecondSlopeTexts,
                QStringLiteral("Schrägdistanz (m)|Horizontalstrecke (m)|Achsabstand (m)|Delta-H (m)|Absolute Höhe "
                               "(m)|Schnitt mit Profillinie|Hz-Strecke zu Punkt (m)|Delta-H zu Punkt (m)|Bankett "
                               "(Breite in m)"));
    r.AddString(module, D::kSecondDistTexts,
                QStringLiteral("Delta-H (m)|Absolute Höhe (m)|Über Punkt (m)|Über Gradiente (m)|Über Horizont (m)"));
    // Five parts are stored, but FillParallelCombo offers only the kinds 0 and 1.
    r.AddString(module, D::kParallelTexts,
                QStringLiteral("Andeckung (m)|Höhenversatz (m)|Verschiebung (m)|vertikal|horizontal"));
    r.Add(module, kxw::ResourceType::Bitmap, int(D::kButtonBitmap), ButtonImages());
    using namespace kxw;
    // The keys carry the same command ids as the tool bar buttons, so both ways end in OnUndo and
    // OnRedo.
    kxw::AccelTable keys;
    keys.Add(FVIRTKEY | FCONTROL, quint16('Z'), D::kUndoCommand)
        .Add(FVIRTKEY | FCONTROL, quint16('Y'), D::kRedoCommand);
    r.Add(module, kxw::ResourceType::Accelerator, int(D::kAccelerators), keys);
    // Several fields share one place on purpose: four edits lie at (127, 48), four at (127, 82),
    // and the label pairs overlap at (13, 66) and (70, 66). IsShown lets at most one control of
    // each place appear. A change to its conditions must keep them exclusive, or fields cover each
    // other.
    r.AddDialog(module, kxw::Dlg(D::kDialogId, u"Punkt anfügen")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(334, 242)
                            .group(int(D::kConstructionGroup), u"Konstruktion")
                            .at(7, 4, 200, 174)
                            .dropList(int(D::kAttachCombo))
                            .at(13, 16, 92, 100)
                            .combo(int(D::kAttachMaskCombo))
                            .at(109, 16, 40, 100)
                            .dropList(int(D::kOrderCombo))
                            .at(153, 16, 48, 60)
                            .dropList(int(D::kConstructionCombo))
                            .at(13, 32, 120, 100)
                            .check(int(D::kCheckPosCheck), u"Prüfen?")
                            .at(140, 33, 60, 10)
                            .dropList(int(D::kFirstKindCombo))
                            .at(13, 48, 110, 100)
                            .edit(int(D::kDistAEdit))
                            .at(127, 48, 74, 12)
                            .edit(int(D::kSlopeEdit))
                            .at(127, 48, 74, 12)
                            .edit(int(D::kDist1Edit))
                            .at(127, 48, 74, 12)
                            .edit(int(D::kDDist1Edit))
                            .at(127, 48, 74, 12)
                            .label(int(D::kDownLabel), u"Ab")
                            .at(13, 66, 50, 8)
                            .label(int(D::kLowLabel), u"Tiefpunkt")
                            .at(13, 66, 50, 8)
                            .label(int(D::kUpLabel), u"Auf")
                            .at(70, 66, 50, 8)
                            .label(int(D::kHighLabel), u"Hochpunkt")
                            .at(70, 66, 50, 8)
                            .edit(int(D::kSlope2Edit))
                            .at(127, 64, 74, 12)
                            .dropList(int(D::kSecondKindCombo))
                            .at(13, 82, 110, 100)
                            .edit(int(D::kDist2Edit))
                            .at(127, 82, 74, 12)
                            .edit(int(D::kDDist2Edit))
                            .at(127, 82, 74, 12)
                            .edit(int(D::kAbsElevEdit))
                            .at(127, 82, 74, 12)
                            .edit(int(D::kDeltaElevEdit))
                            .at(127, 82, 74, 12)
                            .edit(int(D::kCutLineEdit))
                            .at(13, 98, 40, 12)
                            .dropList(int(D::kParallelCombo))
                            .at(57, 98, 66, 60)
                            .edit(int(D::kParallelEdit))
                            .at(127, 98, 74, 12)
                            .dropList(int(D::kSideCombo))
                            .at(13, 114, 60, 60)
                            .group(int(D::kRefGroup), u"Profilpunkt")
                            .at(13, 130, 188, 40)
                            .label(int(D::kRefLineLabel), u"Profil&linie:")
                            .at(19, 146, 40, 8)
                            .edit(int(KxEditProfDialog::kRefLineEdit))
                            .at(60, 144, 40, 12)
                            .label(int(D::kRefPointLabel), u"&Punkt:")
                            .at(106, 146, 26, 8)
                            .combo(int(D::kRefPointCombo))
                            .at(134, 144, 60, 100)
                            .end()
                            .end()
                            .group(int(D::kPropertiesGroup), u"Eigenschaften")
                            .at(7, 182, 200, 32)
                            .label(int(D::kPointNameLabel), u"&Punktname")
                            .at(13, 197, 45, 8)
                            .edit(int(KxEditProfDialog::kPointNameEdit))
                            .at(60, 195, 60, 12)
                            .button(int(KxEditProfDialog::kPointTypeButton), u"&Punktart...")
                            .at(125, 194, 50, 14)
                            .picture(int(KxEditProfDialog::kPointTypePreview))
                            .at(180, 194, 20, 14)
                            .end()
                            .label(int(KxEditProfDialog::kStationPlaceholder), u"")
                            .at(213, 8, 114, 170)
                            .label(int(KxEditProfDialog::kCheckedCountText), u"")
                            .at(213, 182, 114, 8)
                            .label(int(D::kToolBarPlace), QString(), kxw::tpl::Hidden)
                            .at(7, 220, 40, 16)
                            .defButton(IDOK, u"Hinzufügen")
                            .at(221, 222, 50, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(277, 222, 50, 14));
}

// The handlers differ in how much they redo: an attach choice resets mask, side and order, a
// change of construction or kind refills the kind combos, and a changed value only recalculates.
// The focus range from kSlopeEdit to kDDist2Edit covers edit notifications only, so
// kSecondKindCombo, whose id lies inside it, needs its own entry, as does kCutLineEdit, whose id
// lies below it.
KXW_MAP(KxProfAddLRDialog, KxEditProfDialog)
    .on(kxm::ListClick, &KxProfAddLRDialog::UpdateUndoButtons)
    .onControl(kxm::CBN_SELCHANGE, KxProfAddLRDialog::kAttachCombo, &KxProfAddLRDialog::OnRefChanged)
    .onControl(kxm::CBN_SELCHANGE, KxProfAddLRDialog::kOrderCombo, &KxProfAddLRDialog::OnRefChanged)
    .onControl(kxm::CBN_SELCHANGE, KxProfAddLRDialog::kConstructionCombo, &KxProfAddLRDialog::OnConstructionChanged)
    .onControl(kxm::CBN_SELCHANGE, KxProfAddLRDialog::kFirstKindCombo, &KxProfAddLRDialog::OnConstructionChanged)
    .onControl(kxm::CBN_SELCHANGE, KxProfAddLRDialog::kSecondKindCombo, &KxProfAddLRDialog::OnConstructionChanged)
    .onControl(kxm::EN_CHANGE, KxProfAddLRDialog::kSlopeEdit, &KxProfAddLRDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxProfAddLRDialog::kDist1Edit, &KxProfAddLRDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxProfAddLRDialog::kDist2Edit, &KxProfAddLRDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxProfAddLRDialog::kAbsElevEdit, &KxProfAddLRDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxProfAddLRDialog::kDeltaElevEdit, &KxProfAddLRDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxProfAddLRDialog::kParallelEdit, &KxProfAddLRDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxProfAddLRDialog::kSlope2Edit, &KxProfAddLRDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxProfAddLRDialog::kDistAEdit, &KxProfAddLRDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxProfAddLRDialog::kDDist1Edit, &KxProfAddLRDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxProfAddLRDialog::kDDist2Edit, &KxProfAddLRDialog::OnValueChanged)
    .onControl(kxm::CBN_SELCHANGE, KxProfAddLRDialog::kParallelCombo, &KxProfAddLRDialog::OnValueChanged)
    .onControl(kxm::CBN_SELCHANGE, KxProfAddLRDialog::kSideCombo, &KxProfAddLRDialog::OnValueChanged)
    .onCommand(KxProfAddLRDialog::kCheckPosCheck, &KxProfAddLRDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxProfAddLRDialog::kCutLineEdit, &KxProfAddLRDialog::OnRefLineChanged)
    .onControl(kxm::EN_CHANGE, KxEditProfDialog::kRefLineEdit, &KxProfAddLRDialog::OnRefLineChanged)
    .onControl(kxm::CBN_EDITCHANGE, KxProfAddLRDialog::kAttachMaskCombo, &KxProfAddLRDialog::OnMaskChanged)
    .onControl(kxm::CBN_SELCHANGE, KxProfAddLRDialog::kAttachMaskCombo, &KxProfAddLRDialog::OnMaskChanged)
    .onControl(kxm::CBN_EDITCHANGE, KxProfAddLRDialog::kRefPointCombo, &KxProfAddLRDialog::OnRefMaskChanged)
    .onControl(kxm::CBN_SELCHANGE, KxProfAddLRDialog::kRefPointCombo, &KxProfAddLRDialog::OnRefMaskChanged)
    .onCommand(KxEditProfDialog::kPointTypeButton, &KxProfAddLRDialog::OnPointTypeButton)
    .onCommand(KxProfAddLRDialog::kUndoCommand, &KxProfAddLRDialog::OnUndo)
    .onCommand(KxProfAddLRDialog::kRedoCommand, &KxProfAddLRDialog::OnRedo)
    .onControlRange(kxm::EN_SETFOCUS, KxProfAddLRDialog::kSlopeEdit, KxProfAddLRDialog::kDDist2Edit,
                    &KxProfAddLRDialog::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxProfAddLRDialog::kCutLineEdit, &KxProfAddLRDialog::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxEditProfDialog::kRefLineEdit, &KxProfAddLRDialog::OnFocus)
    .onControl(kxm::CBN_SETFOCUS, KxProfAddLRDialog::kAttachCombo, &KxProfAddLRDialog::OnFocus)
    .onControl(kxm::CBN_SETFOCUS, KxProfAddLRDialog::kAttachMaskCombo, &KxProfAddLRDialog::OnFocus)
    .onControl(kxm::CBN_SETFOCUS, KxProfAddLRDialog::kSecondKindCombo, &KxProfAddLRDialog::OnFocus)
    .onControl(kxm::CBN_SETFOCUS, KxProfAddLRDialog::kRefPointCombo, &KxProfAddLRDialog::OnFocus);

// ---- Tables of the construction -------------------------------------------------------------------------------------

std::vector<int> KxProfAddLRDialog::FirstKinds(int mode, int hasGradient)
{
    // The kinds must stay a gapless run from 0, because OnConstructionChanged and ReadControls
    // take the index of the selected entry as the kind. The constructions 2 and 3 have no first
    // kind, and IsShown hides the combo for them.
    if (mode == 0) return {0, 1, 2, 3};
    if (mode == 1) return hasGradient ? std::vector<int>{0, 1} : std::vector<int>{0};
    return {};
}

std::vector<int> KxProfAddLRDialog::SecondKinds(int mode, int elling, int pointCount, int dist1Type, int typedSlope,
                                                int axisElevation)
{
    if (mode == 0) {
        // Kind and position can differ here. Without an axis elevation, a horizon of 5 points with
        // first kind 1 gets {0, 1, 2, 4}, so the entry at index 3 stands for kind 4. Readers of
        // this combo therefore have to use the item data through SelectedData and not the index.
        std::vector<int> kinds{0, 1, 2};
        if (axisElevation) kinds.push_back(3);
        if (!elling && pointCount > 1 && dist1Type > 0) kinds.push_back(4);
        return kinds;
    }
    if (mode != 1) return {};
    std::vector<int> kinds{0, 1, 2, 3, 4, 5, 6, 7};
    // Inserting at index 2 gives {0, 1, 8, 2, 3, 4, 5, 6, 7}: the bench stands beside the other
    // two lengths while its kind number stays 8.
    if (!elling && typedSlope) kinds.insert(kinds.begin() + 2, 8);
    return kinds;
}

int KxProfAddLRDialog::DirMode(int elling, int mode, int gradi1, int gradi2, int dist1Type, int current)
{
    using kxprofaddlrcontrols::In;
    // Horizons need no rule of their own: OnRefChanged sets their side from the attach choice, and
    // the steps of GatherValues that change the side run only for the modes 1 to 3.
    if (!elling) return 0;
    if (mode == 1) {
        // An extension gradient follows the line, so the direction of the line decides before the
        // second kind is looked at.
        if (gradi1 != 0) return 3;
        if (In(gradi2, {0, 1})) return 1;
        // These kinds give a height or an intersection, whose sign says nothing about left or
        // right, so the user has to choose the side in the combo.
        if (In(gradi2, {3, 4, 5, 7})) return 2;
        if (In(gradi2, {2, 6})) return 3;
        return current;
    }
    if (mode == 0) {
        if (In(dist1Type, {0, 1})) return 1;
        if (In(dist1Type, {2, 3})) return 3;
    }
    // Constructions along the line or closing it leave the mode as it was. Since the caller passes
    // in its present mode, the result then depends on what was chosen before.
    return current;
}

// ShowControls walks this list only, so a new case in IsShown has no effect until its control is
// entered here as well. For ids without a case IsShown answers true.
const std::vector<unsigned>& KxProfAddLRDialog::SwitchedControls()
{
    static const std::vector<unsigned> ids{
        kConstructionCombo, kDistAEdit,     kFirstKindCombo, kSecondKindCombo, kDownLabel,    kUpLabel,
        kLowLabel,          kHighLabel,     kDist1Edit,      kDDist1Edit,      kSlopeEdit,    kSlope2Edit,
        kDist2Edit,         kDDist2Edit,    kDeltaElevEdit,  kAbsElevEdit,     kCutLineEdit,  kParallelCombo,
        kParallelEdit,      kSideCombo,     kOrderCombo,     kRefGroup,        kRefLineLabel, kRefLineEdit,
        kRefPointLabel,     kRefPointCombo, kCheckPosCheck};
    return ids;
}

// The field shown for a kind has to be the one that GatherDistances or GatherSlope reads for it;
// otherwise the user types into one field and the calculation takes another. For example, slope
// kind 7 shows kDeltaElevEdit here, and GatherSlope reads the same field into val[1].
bool KxProfAddLRDialog::IsShown(unsigned id, const ControlState& s)
{
    using kxprofaddlrcontrols::In;
    const bool distances = s.mode == 0;
    const bool slope = s.mode == 1;
    const bool typed = slope && s.gradi1 == 0;
    switch (id) {
    case kConstructionCombo:
        return s.mode != 3;
    case kDistAEdit:
        return s.mode == 2;
    case kFirstKindCombo:
    case kSecondKindCombo:
        return distances || slope;
    case kDownLabel:
    case kUpLabel:
        // The labels and the second slope need a typed first slope. With the extension gradient
        // GatherValues sets the second slope to kNoSecondSlope, so a field for it would have no
        // effect.
        return typed && In(s.gradi2, {4, 5, 7});
    case kLowLabel:
    case kHighLabel:
        return typed && s.gradi2 == 8;
    case kDist1Edit:
        return distances && s.dist1Type != 2;
    case kDDist1Edit:
        return distances && s.dist1Type == 2;
    case kSlopeEdit:
        return typed;
    case kSlope2Edit:
        return typed && In(s.gradi2, {4, 5, 7, 8});
    case kDist2Edit:
        return slope && In(s.gradi2, {0, 1, 2, 8});
    case kDDist2Edit:
        return slope && s.gradi2 == 6;
    case kDeltaElevEdit:
        // Four of the five second kinds of two distances are height differences and share this
        // field; only the absolute height, kind 1, has its own.
        return (distances && In(s.dist2Type, {0, 2, 3, 4})) || (slope && In(s.gradi2, {3, 7}));
    case kAbsElevEdit:
        return (distances && s.dist2Type == 1) || (slope && s.gradi2 == 4);
    case kCutLineEdit:
    case kParallelCombo:
    case kParallelEdit:
        return slope && s.gradi2 == 5;
    case kSideCombo:
        return (distances || slope) && s.ref != 3 && s.dirMode == 2;
    case kOrderCombo:
        // An addition along the line shows no choice between before and after. At the start or end
        // of an Elling line the combo is visible but locked by OnRefChanged, which sets the order
        // itself.
        return s.elling && s.mode != 2;
    case kRefGroup:
    case kRefLineLabel:
    case kRefLineEdit:
    case kRefPointLabel:
    case kRefPointCombo:
        // Follows the flag that ReadControls sets, so ReadControls has to run before the controls
        // are switched.
        return s.useRefPoint != 0;
    case kCheckPosCheck:
        return !s.elling && distances && In(s.dist1Type, {2, 3});
    default:
        return true;
    }
}

// ---- Start --------------------------------------------------------------------------------------------------------

std::unique_ptr<KxProfAddLRDialog> KxProfAddLRDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxProfile* profile,
                                                            int lineNo, int lineSub, KxDrawDoc* doc,
                                                            KxFeedback& feedback)
{
    // Without a sheet, a profile or a document there is nothing to edit, so the task is not
    // started and the caller gets null.
    if (!sheet || !profile || !doc) return nullptr;
    return StartTask<KxProfAddLRDialog>(view, feedback, sheet, profile, lineNo, lineSub, doc);
}

KxProfAddLRDialog::~KxProfAddLRDialog()
{
    if (m_bSaveSettings) SaveINI(1);
    m_wndToolBar.DestroyWindow();
}

void KxProfAddLRDialog::LoadSettings()
{
    Construction& c = m_construction;
    // These members have no initial value in this class, so they get their defaults here, before
    // the settings are read over them. The others read below start from their initialisers.
    m_iOrder = 1;
    m_iParType = 0;
    m_strParallel = QStringLiteral("0.000");
    // The mask names the attach point: S1 is the start of an Elling line, L1 the left end of a
    // horizon. OnRefChanged uses the same codes together with E1 and R1 for the opposite ends.
    m_strMask = m_iElling ? QStringLiteral("S1") : QStringLiteral("L1");
    m_strRefLine = LineLabel(0, 0, -1);
    // Stored numbers are not checked here. The Fill functions do that when the combos are built; a
    // stored construction of 7, for example, becomes 0 in FillConstructionCombo.
    KxDialog::LoadINI(QStringLiteral("REF"), &c.ref);
    KxDialog::LoadINI(QStringLiteral("SIDE"), &c.side);
    KxDialog::LoadINI(QStringLiteral("LRMODE"), &c.mode);
    KxDialog::LoadINI(QStringLiteral("LRDIST1"), &m_iDist1Type);
    KxDialog::LoadINI(QStringLiteral("LRDIST2"), &m_iDist2Type);
    KxDialog::LoadINI(QStringLiteral("DIST1"), &m_strDist1);
    KxDialog::LoadINI(QStringLiteral("EXTEND"), &c.gradi1);
    KxDialog::LoadINI(QStringLiteral("LRTYPE"), &c.gradi2);
    KxDialog::LoadINI(QStringLiteral("SLOPE"), &m_strSlope);
    KxDialog::LoadINI(QStringLiteral("SLOPE2"), &m_strSlope2);
    KxDialog::LoadINI(QStringLiteral("DIST2"), &m_strDist2);
    KxDialog::LoadINI(QStringLiteral("DISTA"), &m_strDistA);
    KxDialog::LoadINI(QStringLiteral("AELEV"), &m_strAbsElev);
    KxDialog::LoadINI(QStringLiteral("DELEV"), &m_strDeltaElev);
    KxDialog::LoadINI(QStringLiteral("DDIST1"), &m_strDDist1);
    KxDialog::LoadINI(QStringLiteral("DDIST2"), &m_strDDist2);
    KxDialog::LoadINI(QStringLiteral("CHECKPOS"), &c.checkPos);
    KxDialog::LoadINI(QStringLiteral("ORDER"), &m_iOrder);
    KxDialog::LoadINI(QStringLiteral("PARTYPE"), &m_iParType);
    KxDialog::LoadINI(QStringLiteral("PARALL"), &m_strParallel);
    // Elling lines and horizons keep separate keys, because a mask such as E1 of the one kind does
    // not fit the ends of the other.
    KxDialog::LoadINI(m_iElling ? QStringLiteral("MASKSE") : QStringLiteral("MASKLR"), &m_strMask);
    KxDialog::LoadINI(QStringLiteral("PROFLINO"), &m_strRefLine);
    LoadINI(1, Section());
}

bool KxProfAddLRDialog::OnInitDialog()
{
    // The settings come first, so that the members already hold them when DoDataExchange fills the
    // fields from them.
    LoadSettings();
    if (!KxEditProfDialog::OnInitDialog()) return false;
    // While the flag is 0, OnValueChanged, OnConstructionChanged and ReadControls return at once.
    // The combos below are filled one after the other, and a handler that ran in between would
    // read empty lists back into the settings.
    m_bReady = 0;
    OnProfileChanged();
    CreateToolBar();
    if (auto* name = GetDlgItemAs<kxw::Edit>(kPointNameEdit)) name->SetLimitText(KxPointArray::GetNameMaxLen());
    if (auto* cut = GetDlgItemAs<kxw::Edit>(kCutLineEdit)) cut->SetLimitText(kxprofaddlrcontrols::kLineCodeLength);
    if (auto* ref = GetDlgItemAs<kxw::Edit>(kRefLineEdit)) ref->SetLimitText(kxprofaddlrcontrols::kLineCodeLength);
    FillRefCombo();
    if (kxw::ComboBox* order = Combo(kOrderCombo)) {
        for (const QString& text : {QStringLiteral("davor"), QStringLiteral("danach")})
            order->AddString(text);
        // The index in this combo is the order itself, 0 for before and 1 for after; OnRefChanged
        // and ReadControls rely on that.
        order->SetCurSel(m_iOrder == 0 ? 0 : 1);
    }
    if (kxw::ComboBox* side = Combo(kSideCombo)) {
        for (const QString& text : {QStringLiteral("links"), QStringLiteral("rechts")})
            side->AddString(text);
        // Index 0 stands for the side -1 and index 1 for the side 1. GatherValues turns the index
        // back the same way.
        side->SetCurSel(m_construction.side == -1 ? 0 : 1);
    }
    m_iDirMode = 1;
    // Only the attach part takes effect at this point: mask, side, order and the enabled controls.
    // The calls that it makes into OnConstructionChanged and OnValueChanged end at the ready flag.
    OnRefChanged();
    ParseLineCode(m_strRefLine, &m_iRefLineNo, &m_iRefLineSub);
    // The reference profile is replaced only when one with the stored line is found; otherwise the
    // pointer keeps what it held.
    if (KxProfile* reference = FindProfileWithLine(m_iRefLineNo, m_iRefLineSub, nullptr)) m_pRefProfile = reference;
    // Negative line numbers are Elling lines, which start at S1; the others are horizons, which
    // start at L1.
    m_strRefMask = m_iRefLineNo < 0 ? QStringLiteral("S1") : QStringLiteral("L1");
    if (m_pRefProfile) {
        const QString first = m_strRefMask;
        FillPointCombo(kRefPointCombo, &m_strRefMask, &first, m_pRefProfile, &m_iRefLineNo, &m_iRefLineSub);
    } else if (kxw::ComboBox* combo = Combo(kRefPointCombo)) {
        combo->SetWindowText(m_strRefMask);
    }
    FillConstructionCombo();
    FillParallelCombo();
    if (kxw::Wnd* button = GetDlgItem(int(kPointTypeButton))) button->EnableWindow(m_iLineNo == 0);
    if (kxw::Wnd* name = GetDlgItem(int(kPointNameEdit))) name->EnableWindow(m_iElling == 0);
    // From here on the handlers work, and the call that follows makes the first complete pass:
    // kinds, visible controls, values and previews.
    m_bReady = 1;
    OnConstructionChanged();
    return true;
}

void KxProfAddLRDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxEditProfDialog::DoDataExchange(dx);
    // Filling the fields raises their change notifications: they must not read half-written values back.
    const ReadyHold hold(m_bReady);
    kxw::DDX_Text(dx, kDist1Edit, m_strDist1);
    kxw::DDX_Text(dx, kDDist1Edit, m_strDDist1);
    kxw::DDX_Text(dx, kSlopeEdit, m_strSlope);
    kxw::DDX_Text(dx, kSlope2Edit, m_strSlope2);
    kxw::DDX_Text(dx, kDist2Edit, m_strDist2);
    kxw::DDX_Text(dx, kDDist2Edit, m_strDDist2);
    kxw::DDX_Text(dx, kDeltaElevEdit, m_strDeltaElev);
    kxw::DDX_Text(dx, kAbsElevEdit, m_strAbsElev);
    // Both line fields exchange one member, so writing shows the same code in both. When reading,
    // the second field has the last word; GatherValues therefore fetches the text itself from the
    // field that the construction uses.
    kxw::DDX_Text(dx, kCutLineEdit, m_strRefLine);
    kxw::DDX_Text(dx, kRefLineEdit, m_strRefLine);
    kxw::DDX_Text(dx, kParallelEdit, m_strParallel);
    kxw::DDX_Text(dx, kPointNameEdit, m_strPointName);
    kxw::DDX_Text(dx, kDistAEdit, m_strDistA);
    kxw::DDX_Check(dx, kCheckPosCheck, m_construction.checkPos);
}

void KxProfAddLRDialog::CreateToolBar()
{
    using namespace kxprofaddlrcontrols;
    kxw::Wnd* label = GetDlgItem(int(kToolBarPlace));
    if (!label) return;
    // The rectangle has to be taken before the label is destroyed. The label only marks the place
    // in the template, and the tool bar then takes over its id as well as its position.
    const QRect rect = ScreenToClient(label->GetWindowRect());
    label->DestroyWindow();
    if (!m_wndToolBar.CreateEx(this, kBarCtrlStyle | kBarFlat, kBarStyle, int(kToolBarPlace))) return;
    m_wndToolBar.MoveWindow(rect);
    const QSize size(kImageWidth, kImageHeight);
    m_wndToolBar.AddBitmap(KxToolBar::Normal, kButtonBitmap, 0, QColor(Qt::white), &size);
    // Same order as the images in ButtonImages; the first button shows the first image of the
    // strip.
    m_wndToolBar.SetButtons({kUndoCommand, kRedoCommand});
    m_wndToolBar.AdaptSize();
    UpdateButtons();
}

bool KxProfAddLRDialog::PreTranslateMessage(kxw::Msg& msg)
{
    // The base class sees each message first, and its answer does not stop the accelerators: a key
    // message is still offered to them. Either one handling it is enough for the result.
    const bool dialog = KxEditProfDialog::PreTranslateMessage(msg);
    const bool key = msg.message >= kxm::WM_KEYDOWN && msg.message <= 0x109;
    const bool accelerator = key && m_pKeys && m_pKeys->TranslateAccelerator(this, msg);
    return dialog || accelerator;
}

// ---- Combos -------------------------------------------------------------------------------------------------------

kxw::ComboBox* KxProfAddLRDialog::Combo(unsigned id) const
{
    // Null when the control does not exist or is not a combo box, so callers have to test the
    // result.
    return dynamic_cast<kxw::ComboBox*>(GetDlgItem(int(id)));
}

// The item data of the selected entry, or the fallback when the combo is missing or nothing is
// selected. Callers pass the present value as the fallback, so an empty list leaves their setting
// unchanged.
int KxProfAddLRDialog::SelectedData(unsigned id, int fallback) const
{
    const kxw::ComboBox* combo = Combo(id);
    const int item = combo ? combo->GetCurSel() : -1;
    return item < 0 ? fallback : static_cast<int>(combo->GetItemData(item));
}

namespace kxprofaddlrcontrols
{
/// Refills the combo with the texts and their data and selects the entry of the data, else the first; the data
/// selected (the first entry's when `wanted` is not offered), `wanted` when the list is empty.
int FillCombo(kxw::ComboBox* combo, const QStringList& texts, const std::vector<int>& data, int wanted)
{
    if (!combo) return wanted;
    combo->ResetContent();
    int selected = -1;
    // Stops at the shorter of the two lists, so an entry without data or a number without text is
    // never offered.
    for (int i = 0; i < texts.size() && i < static_cast<int>(data.size()); ++i) {
        const int item = combo->AddString(texts[i]);
        combo->SetItemData(item, data[static_cast<std::size_t>(i)]);
        if (data[static_cast<std::size_t>(i)] == wanted) selected = item;
    }
    if (combo->GetCount() == 0) return wanted;
    // With data {0, 1, 2, 3} and 4 wanted, nothing matches, so the first entry is selected and 0
    // returned. Callers store the result, which keeps their member and the visible entry equal.
    if (selected < 0) selected = 0;
    combo->SetCurSel(selected);
    return static_cast<int>(combo->GetItemData(selected));
}

// The texts follow the order of the kinds, not the order of the string: {0, 1, 8} gives the first,
// the second and the ninth part.
QStringList PartTexts(unsigned textId, const std::vector<int>& kinds)
{
    QStringList texts;
    for (int kind : kinds)
        texts << Part(textId, kind);
    return texts;
}
} // namespace kxprofaddlrcontrols

void KxProfAddLRDialog::FillRefCombo()
{
    const std::vector<int> choices = OfferedAttachChoices();
    const QStringList texts = ChoiceTexts(kAttachTexts, choices, m_iElling ? 4 : 0);
    // Taking the result back matters when the line no longer offers the stored choice: `ref` then
    // moves to the first choice instead of naming one that is not in the list.
    m_construction.ref = kxprofaddlrcontrols::FillCombo(Combo(kAttachCombo), texts, choices, m_construction.ref);
}

void KxProfAddLRDialog::FillConstructionCombo()
{
    const std::vector<int> choices = OfferedConstructions();
    Construction& c = m_construction;
    // Construction 3, closing the line, has no entry in this combo. It is looked up as 0, so that
    // the list still has a valid selection.
    const int mode = c.mode < 0 || c.mode > 2 ? 0 : c.mode;
    const int chosen = kxprofaddlrcontrols::FillCombo(Combo(kConstructionCombo),
                                                      ChoiceTexts(kConstructionTexts, choices, 0), choices, mode);
    // Construction 3 survives the refill only while an Elling line is attached with choice 3. In
    // other cases the mode follows the entry selected in the combo.
    if (c.mode != 3 || !m_iElling || c.ref != 3) c.mode = chosen;
}

void KxProfAddLRDialog::FillFirstKindCombo()
{
    using namespace kxprofaddlrcontrols;
    Construction& c = m_construction;
    if (c.mode == 0) {
        if (m_iDist1Type < 0 || m_iDist1Type > 3) m_iDist1Type = 0;
        const std::vector<int> kinds = FirstKinds(0, 0);
        m_iDist1Type = FillCombo(Combo(kFirstKindCombo), PartTexts(kFirstDistTexts, kinds), kinds, m_iDist1Type);
    } else if (c.mode == 1) {
        // "In der Verlängerung" needs a gradient at the attach point. When the point has none, the
        // kind returns to the typed slope before the list is built without that entry.
        if (c.gradi1 > 1 || (c.gradi1 == 1 && !m_bHasGradient)) c.gradi1 = 0;
        const std::vector<int> kinds = FirstKinds(1, m_bHasGradient);
        c.gradi1 = FillCombo(Combo(kFirstKindCombo), PartTexts(kFirstSlopeTexts, kinds), kinds, c.gradi1);
    }
}

void KxProfAddLRDialog::FillSecondKindCombo()
{
    using namespace kxprofaddlrcontrols;
    Construction& c = m_construction;
    const int count = m_pProfile ? static_cast<int>(m_pProfile->GetPointCount(0, m_iLineNo, m_iLineSub)) : 0;
    // The offered kinds depend on the first kind, so FillFirstKindCombo has to run before this
    // method. Changing the first kind from 1 to 0 removes "Über Horizont", and a second kind of 4
    // then falls back to 0 in FillCombo.
    const std::vector<int> kinds =
        SecondKinds(c.mode, m_iElling, count, m_iDist1Type, c.gradi1 == 0 ? 1 : 0, AxisElevation(nullptr) ? 1 : 0);
    if (c.mode == 0)
        m_iDist2Type = FillCombo(Combo(kSecondKindCombo), PartTexts(kSecondDistTexts, kinds), kinds, m_iDist2Type);
    else if (c.mode == 1)
        c.gradi2 = FillCombo(Combo(kSecondKindCombo), PartTexts(kSecondSlopeTexts, kinds), kinds, c.gradi2);
}

void KxProfAddLRDialog::FillParallelCombo()
{
    // The stored type is limited to the two kinds offered. They equal their index, which is why
    // ReadControls may take the index of the selection as the type.
    if (m_iParType < 0 || m_iParType > 1) m_iParType = 0;
    const std::vector<int> kinds{0, 1};
    m_iParType = kxprofaddlrcontrols::FillCombo(
        Combo(kParallelCombo), kxprofaddlrcontrols::PartTexts(kParallelTexts, kinds), kinds, m_iParType);
}

// ---- Handlers -------------------------------------------------------------------------------------------------------

void KxProfAddLRDialog::OnRefChanged()
{
    Construction& c = m_construction;
    c.ref = SelectedData(kAttachCombo, c.ref);
    // Lifts the lock that an earlier choice of closing the line may have left, before the new
    // choice decides again.
    EnableControls(1);
    QString mask = m_strMask;
    int order = m_iOrder;
    // Choice 2 is a point for both kinds of line. Choice 3 is a point for horizons only, because
    // for Elling lines it closes the line.
    const bool atPoint = c.ref == 2 || (!m_iElling && c.ref == 3);
    if (m_iElling) {
        // The ends fix both values: the start is S1 with the new point before it, the end is E1
        // with the new point after it. Closing the line starts from the end too. Only at a point
        // does the order come from the combo.
        if (c.ref == 0) {
            mask = QStringLiteral("S1");
            order = 0;
        } else if (c.ref == 1 || c.ref == 3) {
            mask = QStringLiteral("E1");
            order = 1;
        } else if (const kxw::ComboBox* combo = Combo(kOrderCombo); combo && combo->GetCurSel() >= 0) {
            order = combo->GetCurSel();
        }
        if (c.ref == 3) {
            // Closing needs no values, so the controls are locked. The attach combo is among them
            // and has to be released again, or the user could not leave this choice.
            EnableControls(0);
            if (kxw::Wnd* attach = GetDlgItem(int(kAttachCombo))) attach->EnableWindow(true);
        }
        m_iOrder = order;
        if (kxw::ComboBox* combo = Combo(kOrderCombo)) {
            combo->SetCurSel(order);
            combo->EnableWindow(c.ref == 2);
        }
    } else {
        // For horizons the even choices, 0 and 2, are left (-1) and the odd ones right (1). At a
        // point the mask stays as the user set it; at an end it is replaced by L1 or R1.
        c.side = c.ref == 0 || c.ref == 2 ? -1 : 1;
        if (c.ref == 0) mask = QStringLiteral("L1");
        if (c.ref == 1) mask = QStringLiteral("R1");
    }
    c.order = m_iOrder;
    if (kxw::Wnd* combo = GetDlgItem(int(kAttachMaskCombo))) combo->EnableWindow(atPoint);
    FillPointCombo(kAttachMaskCombo, &m_strMask, &mask, nullptr, nullptr, nullptr);
    OnConstructionChanged();
    OnProfileChanged();
}

void KxProfAddLRDialog::OnConstructionChanged()
{
    if (!m_bReady) return;
    Construction& c = m_construction;
    // Kept before the mode changes, because the entries in the kind combos still belong to the old
    // construction.
    const int kindsMode = c.mode;
    if (m_iElling && c.ref == 3) {
        c.mode = 3;
    } else {
        c.mode = SelectedData(kConstructionCombo, c.mode);
        // SelectedData returns the present mode when the combo has no selection, and that can
        // still be 3 after the user has left the choice of closing the line. Outside that choice 3
        // is not allowed.
        if (c.mode == 3) c.mode = 0;
    }
    // The kind combos still show the entries of the construction they were filled for.
    const kxw::ComboBox* first = Combo(kFirstKindCombo);
    const bool sameKinds = kindsMode == c.mode && first && first->GetCurSel() >= 0;
    if (c.mode == 0) {
        // Selections are read before their own list is refilled and only when the construction is
        // unchanged. On a change from two distances to a slope, index 3 for "Achsabstand" would
        // otherwise be taken for a first slope kind; instead the stored kind of the slope is
        // selected again.
        if (sameKinds) m_iDist1Type = first->GetCurSel();
        FillFirstKindCombo();
        if (sameKinds) m_iDist2Type = SelectedData(kSecondKindCombo, m_iDist2Type);
        FillSecondKindCombo();
    } else if (c.mode == 1) {
        if (sameKinds) c.gradi1 = first->GetCurSel();
        FillFirstKindCombo();
        if (sameKinds) c.gradi2 = SelectedData(kSecondKindCombo, c.gradi2);
        FillSecondKindCombo();
    }
    OnValueChanged();
}

void KxProfAddLRDialog::ReadControls()
{
    // Until the dialog is ready the members hold the loaded settings and the combos may be empty,
    // so nothing is read back.
    if (!m_bReady) return;
    using kxprofaddlrcontrols::In;
    Construction& c = m_construction;
    if (m_iElling && c.ref == 3) {
        c.mode = 3;
        m_bUseRefPoint = 0;
    } else {
        c.mode = SelectedData(kConstructionCombo, c.mode);
        const kxw::ComboBox* first = Combo(kFirstKindCombo);
        const int firstKind = first ? first->GetCurSel() : -1;
        if (c.mode == 0) {
            // The first kind is taken from the index, the second from the item data, because only
            // the first list is free of gaps.
            if (firstKind >= 0) m_iDist1Type = firstKind;
            m_iDist2Type = SelectedData(kSecondKindCombo, m_iDist2Type);
        } else if (c.mode == 1) {
            if (firstKind >= 0) c.gradi1 = firstKind;
            c.gradi2 = SelectedData(kSecondKindCombo, c.gradi2);
            if (const kxw::ComboBox* parallel = Combo(kParallelCombo); parallel && parallel->GetCurSel() >= 0)
                m_iParType = parallel->GetCurSel();
        }
        // Set for the kinds that measure from a point of the reference line. Slope kind 5 cuts a
        // whole line and needs no point; GatherValues therefore tests for it separately when it
        // looks up the line.
        m_bUseRefPoint =
            (c.mode == 0 && (m_iDist1Type == 2 || m_iDist2Type == 2)) || (c.mode == 1 && In(c.gradi2, {6, 7})) ? 1 : 0;
    }
    if (const kxw::ComboBox* order = Combo(kOrderCombo); order && order->GetCurSel() >= 0)
        m_iOrder = order->GetCurSel();
    c.order = m_iOrder;
    if (const auto* check = GetDlgItemAs<kxw::Button>(kCheckPosCheck)) c.checkPos = check->GetCheck() ? 1 : 0;
    // Comes last because it depends on the construction and the kinds just read.
    m_iDirMode = DirMode(m_iElling, c.mode, c.gradi1, c.gradi2, m_iDist1Type, m_iDirMode);
}

double KxProfAddLRDialog::Value(unsigned id) const
{
    // Reads the text of the control itself, not the member string, so the value is current without
    // an UpdateData before it.
    return GetDouble(GetDlgItemText(int(id)), 0, 0, 1, nullptr);
}

void KxProfAddLRDialog::GatherValues()
{
    using kxprofaddlrcontrols::In;
    ReadControls();
    Construction& c = m_construction;
    // Clears what the previous construction left. The arrays go to CalcLRPoint as a whole, and
    // each construction fills only the slots that it uses.
    std::fill(std::begin(c.types), std::end(c.types), 0);
    std::fill(std::begin(c.val), std::end(c.val), 0.0);
    const bool needsLine =
        (c.mode == 0 && (m_iDist1Type == 2 || m_iDist2Type == 2)) || (c.mode == 1 && In(c.gradi2, {5, 6, 7}));
    if (needsLine) {
        m_strRefLine = GetDlgItemText(int(c.mode == 1 && c.gradi2 == 5 ? kCutLineEdit : kRefLineEdit));
        int lineNo = kNoLine;
        int lineSub = -1;
        ParseLineCode(m_strRefLine, &lineNo, &lineSub);
        // The profile is kept while the line stays the same, which preserves one that CatchCoords
        // took from a click. For horizons the number alone counts; Elling lines must also agree in
        // the sub-number, so going from -5 with 1 to -5 with 2 starts a new search and going from
        // 5 with 1 to 5 with 2 does not. Numbers outside -98 to 98 start no search.
        const bool keep = lineNo < -98 || lineNo > 98 ||
                          (m_pRefProfile && lineNo == m_iRefLineNo && (lineNo >= 0 || lineSub == m_iRefLineSub));
        if (!keep) {
            m_pRefProfile = FindProfileWithLine(lineNo, lineSub, nullptr);
            m_iRefLineNo = lineNo;
            m_iRefLineSub = lineSub;
        }
    }
    if (c.mode == 0) GatherDistances(c);
    if (c.mode == 1) GatherSlope(c);
    if (c.mode == 2) c.val[0] = Value(kDistAEdit);
    // In mode 1 the side was already set from the sign while the values were gathered. Here the
    // combo decides, or below it the direction of the line.
    if (m_iDirMode == 2) {
        const kxw::ComboBox* side = Combo(kSideCombo);
        c.side = side && side->GetCurSel() == 1 ? 1 : -1;
    }
    if (m_iDirMode == 3) SideFromDirection(c);
    // Runs after the side is settled, because for a horizon attached at a point the side selects
    // which end of the line gives the gradient.
    UpdateExtension();
    if (c.mode == 1) {
        // UpdateExtension may have changed whether a gradient exists, so the first kinds are
        // offered anew before the kind is used.
        FillFirstKindCombo();
        if (c.gradi1 == 1) {
            c.val[0] = m_dGradient;
            c.val[3] = kxprofaddlrcontrols::kNoSecondSlope;
        }
    }
    c.mask = m_strMask;
    c.refMask = m_strRefMask;
    c.pointName = GetDlgItem(int(kPointNameEdit)) ? GetDlgItemText(int(kPointNameEdit)) : c.pointName;
}

void KxProfAddLRDialog::GatherDistances(Construction& c)
{
    c.val[0] = Value(m_iDist1Type == 2 ? kDDist1Edit : kDist1Edit);
    // The sign has to be used before the next line removes it: -2.0 as a horizontal distance gives
    // side -1 and the value 2.0. A value of 0 counts as left. The kinds 2 and 3 keep their sign,
    // since they are positions relative to a point or to the axis.
    if (m_iDirMode == 1) c.side = c.val[0] > 0.0 ? 1 : -1;
    if (m_iDist1Type == 0 || m_iDist1Type == 1) c.val[0] = std::fabs(c.val[0]);
    c.types[0] = m_iDist1Type;
    c.types[1] = m_iDist2Type;
    c.val[1] = Value(m_iDist2Type == 1 ? kAbsElevEdit : kDeltaElevEdit);
}

void KxProfAddLRDialog::GatherSlope(Construction& c)
{
    using kxprofaddlrcontrols::In;
    // The first type tells CalcLRPoint where the slope comes from: 1 for the extension gradient, 0
    // for a typed slope, set below.
    c.types[0] = 1;
    if (c.gradi1 == 0) {
        c.val[0] = GetInclination(GetDlgItemText(int(kSlopeEdit)));
        if (c.gradi2 > 2) {
            const QString second = GetDlgItemText(int(kSlope2Edit)).trimmed();
            // An empty field must not become 0, which would be a level slope. The very large value
            // stands for no second slope.
            c.val[3] = second.isEmpty() ? kxprofaddlrcontrols::kNoSecondSlope : GetInclination(second);
        }
        c.types[0] = 0;
    }
    c.types[1] = c.gradi2;
    if (In(c.gradi2, {0, 1, 2, 8})) c.val[1] = Value(kDist2Edit);
    if (In(c.gradi2, {3, 7})) c.val[1] = Value(kDeltaElevEdit);
    if (c.gradi2 == 4) c.val[1] = Value(kAbsElevEdit);
    if (c.gradi2 == 6) c.val[1] = Value(kDDist2Edit);
    if (c.gradi2 == 5) {
        c.types[2] = m_iParType == 1 ? 1 : 0;
        c.val[2] = Value(kParallelEdit);
    }
    // As with two distances, the sign is turned into the side first and dropped afterwards: with
    // kind 1, -2.5 gives side -1 and 2.5. The kinds 2, 4, 6 and 7 keep their sign, because they
    // are positions, heights or offsets from a point.
    if (m_iDirMode == 1) c.side = c.val[1] > 0.0 ? 1 : -1;
    if (In(c.gradi2, {0, 1, 3})) c.val[1] = std::fabs(c.val[1]);
}

void KxProfAddLRDialog::SideFromDirection(Construction& c)
{
    if (!m_pProfile) return;
    KxPoint point;
    QString name;
    double direction = 0.0;
    std::int64_t count = 0;
    // At the start, or before a point, the direction comes from the first gradient, otherwise from
    // the last. At a point the search begins at m_pRefPoint, so callers have to set it to the
    // attach point before they gather values.
    const bool first = c.ref == 0 || (c.ref == 2 && c.order == 0);
    const KxPoint* start = c.ref == 2 ? m_pRefPoint.get() : nullptr;
    if (first)
        m_pProfile->GetFirstGradient(m_iLineNo, m_iLineSub, point, name, &direction, &count, start);
    else
        m_pProfile->GetLastGradient(m_iLineNo, m_iLineSub, point, name, &direction, &count, start);
    // A direction of exactly 0 counts as right.
    c.side = direction < 0.0 ? -1 : 1;
}

void KxProfAddLRDialog::UpdateExtension()
{
    if (!m_pProfile) return;
    const Construction& c = m_construction;
    bool first = c.ref == 0;
    // At a point the part of the line used follows the order for Elling lines and the side for
    // horizons: a left side takes the first gradient, a right side the last.
    if (c.ref >= 2) first = m_iElling ? m_iOrder == 0 : c.side < 0;
    const KxPoint* start = c.ref >= 2 ? m_pRefPoint.get() : nullptr;
    QString name;
    std::int64_t count = 0;
    // Also sets m_GradPoint, from which CatchDistances and CatchSlope measure a click.
    m_dGradient = first ? m_pProfile->GetFirstGradient(m_iLineNo, m_iLineSub, m_GradPoint, name, nullptr, &count, start)
                        : m_pProfile->GetLastGradient(m_iLineNo, m_iLineSub, m_GradPoint, name, nullptr, &count, start);
    // Overwrites the name member with the name found on the line, without touching the field. OnOK
    // depends on this order: it reads the field back afterwards to get the name that the user
    // typed.
    m_strPointName = name.trimmed();
    // A gradient needs two points, so a count of 1 offers no extension.
    m_bHasGradient = count > 1 ? 1 : 0;
}

bool KxProfAddLRDialog::CalcNewPoint(KxPoint* point)
{
    if (!m_pProfileSet || !m_pProfile) return false;
    Construction& c = m_construction;
    // m_pRefPoint has to be the attach point here. BuildPreviews moves it to the point of the
    // reference line, so the calculation must come before the previews. Both a result other than 0
    // and a valid point are needed for success.
    return m_pProfileSet->CalcLRPoint(m_pProfile, m_iLineNo, m_iLineSub, m_pRefProfile, m_iRefLineNo, m_iRefLineSub,
                                      c.side, c.mode, c.order, c.checkPos, c.types, c.val, m_pRefPoint.get(), m_strMask,
                                      m_strRefMask, nullptr, nullptr, point) != 0 &&
           point->Valid();
}

void KxProfAddLRDialog::ShowControl(unsigned id, bool show)
{
    if (kxw::Wnd* control = GetDlgItem(int(id))) control->ShowWindow(show ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxProfAddLRDialog::ShowControls()
{
    const Construction& c = m_construction;
    ControlState state;
    state.elling = m_iElling;
    state.ref = c.ref;
    state.mode = c.mode;
    state.gradi1 = c.gradi1;
    state.gradi2 = c.gradi2;
    state.dist1Type = m_iDist1Type;
    state.dist2Type = m_iDist2Type;
    state.dirMode = m_iDirMode;
    state.useRefPoint = m_bUseRefPoint;
    for (unsigned id : SwitchedControls())
        ShowControl(id, IsShown(id, state));
}

void KxProfAddLRDialog::OnValueChanged()
{
    if (!m_bReady) return;
    ReadControls();
    ShowControls();
    DeletePreviews();
    // The previews of the last pass may have left m_pRefPoint at the reference line, so it is set
    // back to the attach point before values are gathered and the point calculated.
    SetReferencePoint(&m_strMask, nullptr, nullptr, nullptr);
    GatherValues();
    const QString mask = m_strMask;
    FillPointCombo(kAttachMaskCombo, &m_strMask, &mask, nullptr, nullptr, nullptr);
    if (m_pRefProfile) {
        const QString refMask = m_strRefMask;
        FillPointCombo(kRefPointCombo, &m_strRefMask, &refMask, m_pRefProfile, &m_iRefLineNo, &m_iRefLineSub);
    }
    if (m_iDirMode == 2)
        if (kxw::ComboBox* side = Combo(kSideCombo)) side->SetCurSel(m_construction.side == 1 ? 1 : 0);
    KxPoint point;
    // A failed calculation continues with a fresh point, so no partly calculated coordinates are
    // drawn. The markers of the attach and reference points still appear.
    if (!CalcNewPoint(&point)) point = KxPoint();
    BuildPreviews(point);
    if (GetSafeHwnd()) NotifyChanged(0, nullptr);
}

// ---- Previews -------------------------------------------------------------------------------------------------------

void KxProfAddLRDialog::BuildPreviews(const KxPoint& point)
{
    const Construction& c = m_construction;
    // A copy, because SetReferencePoint below replaces m_pRefPoint with the point of the reference
    // line while the attach point is still needed for its marker and the segment.
    const std::optional<KxPoint> attach =
        m_pRefPoint && m_pRefPoint->Valid() ? std::optional<KxPoint>(*m_pRefPoint) : std::nullopt;
    std::optional<KxPoint> reference;
    if (m_bUseRefPoint && m_pRefProfile) {
        SetReferencePoint(&m_strRefMask, m_pRefProfile, &m_iRefLineNo, &m_iRefLineSub);
        if (m_pRefPoint && m_pRefPoint->Valid()) reference = *m_pRefPoint;
    }
    const bool valid = point.Valid() != 0;
    if (valid) BuildConstructionLines(point, reference ? &*reference : nullptr);
    // Starts at 1 so that the segment to the attach point is drawn even when no insert preview is
    // made. BuildInsertPreview can clear it.
    int notAdjacent = 1;
    if (valid && c.mode != 2)
        m_pPreview[4] =
            BuildInsertPreview(m_pSheet, m_pProfile, m_iLineNo, m_iLineSub, m_strMask, &point, m_iOrder, &notAdjacent);
    if (attach) m_pPreview[0] = CreateMarker(m_pSheet, &*attach);
    // True when the attach point takes part in the position. With an axis distance and an absolute
    // height the point depends on neither its place nor its height, so no segment joins them.
    const bool segment = c.mode == 1 || (c.mode == 0 && (m_iDist1Type <= 1 || m_iDist2Type == 0));
    if (valid && attach && notAdjacent && segment) m_pPreview[2] = BuildSegmentPreview(m_pSheet, &*attach, &point);
    if (reference) m_pPreview[1] = CreateMarker(m_pSheet, &*reference);
    if (valid) m_pPreview[3] = CreatePointMarker(m_pSheet, &point);
}

void KxProfAddLRDialog::SetLinePreview(int slot, KxProfile* profile, int lineNo, int lineSub, int single, int shift,
                                       double value, double dx, double slope, const KxPoint* start,
                                       const KxPoint& point)
{
    tagDRAWDESC*& preview = m_pPreview[static_cast<std::size_t>(slot)];
    // The items of the slot are deleted before the pointer is overwritten, as otherwise nothing
    // would refer to them any more.
    KxDrawBase::DeleteDrawItems(preview, 0);
    const std::vector<KxPoint> extra{point};
    preview = BuildLinePreview(m_pSheet, profile, lineNo, lineSub, single, shift, value, dx, slope, QString(), start, 1,
                               m_pProfileSet, &extra, 2);
}

void KxProfAddLRDialog::BuildConstructionLines(const KxPoint& point, const KxPoint* reference)
{
    using kxprofaddlrcontrols::kVerticalSlope;
    const Construction& c = m_construction;
    const bool distances = c.mode == 0;
    const bool slope = c.mode == 1;
    // Slot 6 takes the vertical lines, slot 7 the level ones and slot 5 those that follow a
    // profile line. The offset is the first value of two distances but the second value of a
    // slope, whose first value is the slope itself.
    if (reference && ((distances && m_iDist1Type == 2) || (slope && c.gradi2 == 6)))
        SetLinePreview(6, nullptr, 0, 0, 1, 1, 0.0, distances ? c.val[0] : c.val[1], kVerticalSlope, reference, point);
    if (reference && ((distances && m_iDist2Type == 2) || (slope && c.gradi2 == 7)))
        SetLinePreview(7, nullptr, 0, 0, 1, 1, c.val[1], 0.0, 0.0, reference, point);
    if (slope && c.gradi2 == 5 && m_pRefProfile)
        SetLinePreview(5, m_pRefProfile, m_iRefLineNo, m_iRefLineSub, 0, c.types[2], c.val[2], 0.0, 0.0, nullptr,
                       point);
    if ((distances && m_iDist2Type == 1) || (slope && c.gradi2 == 4)) {
        // The height is taken from the typed value and not from the new point, so the line shows
        // the condition that the point has to meet.
        const KxPoint at(point.x, c.val[1]);
        SetLinePreview(7, nullptr, 0, 0, 1, 1, 0.0, 0.0, 0.0, &at, point);
    }
    double axisHeight = 0.0;
    if (distances && m_iDist2Type == 3 && AxisElevation(&axisHeight)) {
        // The typed value is a difference to the axis elevation: 200.5 at the axis and 1.5 typed
        // put the level line at 202.0.
        const KxPoint at(point.x, axisHeight + c.val[1]);
        SetLinePreview(7, nullptr, 0, 0, 1, 1, 0.0, 0.0, 0.0, &at, point);
    }
    if ((distances && m_iDist1Type == 3) || (slope && c.gradi2 == 2)) {
        // The distance from the axis is used directly as the x coordinate, without an offset from
        // the attach point.
        const KxPoint at(distances ? c.val[0] : c.val[1], point.y);
        SetLinePreview(6, nullptr, 0, 0, 1, 1, 0.0, 0.0, kVerticalSlope, &at, point);
    }
    if (distances && m_iDist2Type == 4)
        SetLinePreview(5, m_pProfile, m_iLineNo, m_iLineSub, 0, 1, 0.0, 0.0, 0.0, nullptr, point);
}

// ---- Clicks on the sheet --------------------------------------------------------------------------------------------

void KxProfAddLRDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString*, double,
                                    tagDRAWDESC* element)
{
    using kxprofaddlrcontrols::In;
    if (flags != kxprofaddlrcontrols::kLeftPress || !m_bReady || !m_pSheet || !m_pProfile) return;
    // Takes over what was typed but not yet stored. The UpdateData(false) at the end writes all
    // members back and would otherwise replace that text with old values.
    UpdateData(true);
    // The field with the focus decides what the click means. It is remembered because the refills
    // below may move the focus, and it gets it back at the end, so that the next click serves the
    // same field.
    std::optional<unsigned> focused;
    for (unsigned id :
         {kAttachCombo, kAttachMaskCombo, kSlopeEdit, kSlope2Edit, kDist1Edit, kDDist1Edit, kDist2Edit, kDDist2Edit,
          kAbsElevEdit, kDeltaElevEdit, kCutLineEdit, kRefLineEdit, kSecondKindCombo, kRefPointCombo})
        if (HasFocus(id)) focused = id;
    SetReferencePoint(&m_strMask, nullptr, nullptr, nullptr);
    GatherValues();
    Construction& c = m_construction;
    // The click moves the attach point only when a point can be chosen at all and one of the two
    // attach combos has the focus.
    if ((c.ref == 2 || (!m_iElling && c.ref == 3)) && (HasFocus(kAttachMaskCombo) || HasFocus(kAttachCombo)))
        CatchProfilePoint(x, y, tolerance, flags, element, nullptr, nullptr, m_pProfile, &m_iLineNo, &m_iLineSub,
                          &m_strMask, kAttachMaskCombo);
    std::optional<KxPoint> reference;
    if (m_bUseRefPoint && m_pRefProfile) {
        SetReferencePoint(&m_strRefMask, m_pRefProfile, &m_iRefLineNo, &m_iRefLineSub);
        if (m_pRefPoint && m_pRefPoint->Valid()) reference = *m_pRefPoint;
    }
    const KxPoint click = m_pSheet->PlanToUtm(x, y);
    // Clicked distances are measured from m_GradPoint, so without a valid one the value fields
    // stay unchanged.
    if (m_GradPoint.Valid() && c.mode == 0) CatchDistances(click, reference ? &*reference : nullptr);
    if (m_GradPoint.Valid() && c.mode == 1) CatchSlope(click, reference ? &*reference : nullptr);
    const bool lineNeeded =
        (c.mode == 0 && (m_iDist1Type == 2 || m_iDist2Type == 2)) || (c.mode == 1 && In(c.gradi2, {5, 6, 7}));
    if (lineNeeded &&
        (HasFocus(kSecondKindCombo) || HasFocus(kCutLineEdit) || HasFocus(kRefLineEdit) || HasFocus(kRefPointCombo))) {
        int lineNo = kNoLine;
        int lineSub = -1;
        if (KxProfile* found = CatchProfilePoint(x, y, tolerance, flags, element, &lineNo, &lineSub, nullptr, nullptr,
                                                 nullptr, &m_strRefMask, kRefPointCombo)) {
            // Profile, number, sub-number and code are set together. GatherValues then finds the
            // same line and keeps this profile instead of searching for another one with that
            // number.
            m_pRefProfile = found;
            m_iRefLineNo = lineNo;
            m_iRefLineSub = lineSub;
            m_strRefLine = GetLineLabel(0, lineNo, lineSub);
        }
    }
    UpdateData(false);
    OnProfileChanged();
    if (focused) GotoCtrl(*focused);
}

void KxProfAddLRDialog::CatchDistances(const KxPoint& click, const KxPoint* reference)
{
    using kxprofaddlrcontrols::Number;
    const Construction& c = m_construction;
    double o = click.x - m_GradPoint.x;
    // For horizons the offset counts towards the chosen side and is at least 0.01: with side -1 a
    // click 3 to the left gives 3, and one on the wrong side gives 0.01. Elling lines keep the
    // sign, because there it decides the side.
    if (!m_iElling) o = std::max(kxprofaddlrcontrols::kLeastOffset, c.side * o);
    const double dz = click.y - m_GradPoint.y;
    if (HasFocus(kDist1Edit)) {
        const double slopeDistance = std::sqrt(o * o + dz * dz);
        // A root has no sign, so for Elling lines it gets that of the offset: 3 to the left and 4
        // up gives -5, which GatherDistances turns into side -1 and 5.
        if (m_iDist1Type == 0) m_strDist1 = Number(m_iElling && o < 0.0 ? -slopeDistance : slopeDistance);
        if (m_iDist1Type == 1) m_strDist1 = Number(m_iElling ? o : std::fabs(o));
        if (m_iDist1Type == 3) m_strDist1 = Number(click.x);
    }
    if (HasFocus(kDDist1Edit) && reference) m_strDDist1 = Number(click.x - reference->x);
    if (HasFocus(kDeltaElevEdit)) {
        double axisHeight = 0.0;
        if (m_iDist2Type == 0) m_strDeltaElev = Number(dz);
        if (m_iDist2Type == 2 && reference) m_strDeltaElev = Number(click.y - reference->y);
        if (m_iDist2Type == 3 && AxisElevation(&axisHeight)) m_strDeltaElev = Number(click.y - axisHeight);
    }
    if (HasFocus(kAbsElevEdit) && m_iDist2Type == 1) m_strAbsElev = Number(click.y);
}

void KxProfAddLRDialog::CatchSlope(const KxPoint& click, const KxPoint* reference)
{
    using kxprofaddlrcontrols::Number;
    const Construction& c = m_construction;
    // The lower limit also keeps the slope finite when the click lies straight above or below the
    // point. A click 3 towards the side and 2 up has the slope 2/3, for which ClickSlopeText
    // writes "1 : " and 1.5, on the left as well as on the right.
    const double o = std::max(kxprofaddlrcontrols::kLeastOffset, (click.x - m_GradPoint.x) * c.side);
    const double dz = click.y - m_GradPoint.y;
    if (c.gradi1 == 0) {
        const QString text = ClickSlopeText(o, dz);
        if (HasFocus(kSlopeEdit)) m_strSlope = text;
        if (HasFocus(kSlope2Edit)) m_strSlope2 = text;
    }
    if (HasFocus(kDist2Edit)) {
        if (c.gradi2 == 0) m_strDist2 = Number(std::sqrt(o * o + dz * dz));
        if (c.gradi2 == 1 || c.gradi2 == 8) m_strDist2 = Number(o);
        if (c.gradi2 == 2) m_strDist2 = Number(click.x);
    }
    if (HasFocus(kDeltaElevEdit)) {
        // GatherSlope drops the sign of this kind anyway, so the field shows the plain height.
        // Kind 7 keeps its sign, because it says whether the point lies above or below the
        // reference.
        if (c.gradi2 == 3) m_strDeltaElev = Number(std::fabs(dz));
        if (c.gradi2 == 7 && reference) m_strDeltaElev = Number(click.y - reference->y);
    }
    if (HasFocus(kAbsElevEdit) && c.gradi2 == 4) m_strAbsElev = Number(click.y);
    if (HasFocus(kDDist2Edit) && c.gradi2 == 6 && reference) m_strDDist2 = Number(click.x - reference->x);
}

// ---- Addition, undo and redo ----------------------------------------------------------------------------------------

void KxProfAddLRDialog::OnOK()
{
    if (!m_bReady) return;
    // The order matters: first the attach point, then the values, which overwrite m_strPointName
    // with the name from the line, then UpdateData to fetch the typed name back, and only then the
    // copy into the construction that AddPoint uses.
    SetReferencePoint(&m_strMask, nullptr, nullptr, nullptr);
    GatherValues();
    UpdateData(true);
    m_construction.pointName = m_strPointName;
    const int added = AddPoint();
    if (!added && m_arrSheets.empty() && m_pStationList) m_pStationList->kxw::Wnd::SetFocus();
    RefreshPlan();
    // The dialog stays open, so the next point is calculated at once from the line as it is now.
    OnValueChanged();
    NotifyChanged(1, nullptr);
    UpdateButtons();
    if (added) MirrorStationChecks();
    // An added point can change what the line offers, such as the construction along the line,
    // which needs more than one point.
    FillRefCombo();
    FillConstructionCombo();
}

void KxProfAddLRDialog::OnUndo()
{
    // The state is tested again because the key reaches this handler without the button, whose
    // disabled state would not stop it.
    if (m_bReady && IsUndoEnabled()) StepAddition(1);
}

void KxProfAddLRDialog::OnRedo()
{
    if (m_bReady && IsRedoEnabled()) StepAddition(0);
}

void KxProfAddLRDialog::StepAddition(int undo)
{
    // The result is not used: the plan, the previews and the lists are renewed in the same way
    // whether or not a step was taken.
    UndoRedo(undo);
    RefreshPlan();
    NotifyChanged(1, nullptr);
    OnValueChanged();
    UpdateButtons();
    FillRefCombo();
    FillConstructionCombo();
}

int KxProfAddLRDialog::IsUndoEnabled() const
{
    return CanUndoAddition();
}

int KxProfAddLRDialog::IsRedoEnabled() const
{
    return CanRedoAddition();
}

void KxProfAddLRDialog::UpdateButtons()
{
    // The button is looked up on each call and skipped when there is none.
    if (QAction* undo = m_wndToolBar.FindButton(kUndoCommand)) undo->setEnabled(IsUndoEnabled() != 0);
    if (QAction* redo = m_wndToolBar.FindButton(kRedoCommand)) redo->setEnabled(IsRedoEnabled() != 0);
}

std::intptr_t KxProfAddLRDialog::UpdateUndoButtons()
{
    // The selection has to be taken over first, since the button states belong to the sheet of the
    // selected row.
    OnStationSelChanged();
    UpdateButtons();
    return 0;
}

// ---- The line and the controls --------------------------------------------------------------------------------------

void KxProfAddLRDialog::OnProfileChanged()
{
    DeletePreviews();
    // Both profiles are checked against the present set before they are used. If either does not
    // belong to it, the old previews stay deleted and nothing is calculated.
    if (!m_pProfile || !m_pProfileSet || !SameProjectProfile(*m_pProfileSet, m_pProfile) ||
        (m_pRefProfile && !SameProjectProfile(*m_pProfileSet, m_pRefProfile))) {
        InitDraw(0);
        return;
    }
    SetReferencePoint(&m_strMask, nullptr, nullptr, nullptr);
    if (!m_pRefPoint) {
        InitDraw(0);
        return;
    }
    SelectProfileLine(nullptr, nullptr, nullptr);
    // The first call that gets this far only sets the flag and leaves; later calls go on to
    // calculate and draw.
    if (!m_bPreviewReady) {
        m_bPreviewReady = 1;
        return;
    }
    OnValueChanged();
    InitDraw(0);
}

void KxProfAddLRDialog::EnableControls(int enable)
{
    // kAttachMaskCombo and kPointNameEdit are left out, because OnRefChanged and OnInitDialog
    // decide about them by their own conditions.
    for (unsigned id :
         {kAttachCombo,   kConstructionCombo, kDownLabel,       kUpLabel,        kFirstKindCombo,   kDist1Edit,
          kSlopeEdit,     kSlope2Edit,        kSecondKindCombo, kDist2Edit,      kDeltaElevEdit,    kAbsElevEdit,
          kCutLineEdit,   kParallelCombo,     kParallelEdit,    kPointNameLabel, kPointTypePreview, kSideCombo,
          kOrderCombo,    kRefGroup,          kRefLineLabel,    kRefLineEdit,    kRefPointLabel,    kRefPointCombo,
          kCheckPosCheck, kDDist1Edit,        kDDist2Edit})
        if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(enable != 0);
    if (kxw::Wnd* button = GetDlgItem(int(kPointTypeButton))) button->EnableWindow(enable && m_iLineNo == 0);
}

void KxProfAddLRDialog::OnMaskChanged()
{
    if (!m_bReady) return;
    FillPointCombo(kAttachMaskCombo, &m_strMask, nullptr, nullptr, nullptr, nullptr);
    ReadControls();
    OnProfileChanged();
}

void KxProfAddLRDialog::OnRefMaskChanged()
{
    if (!m_bReady) return;
    // With a profile the combo lists the points of its line. Without one there is nothing to list,
    // so the typed text is taken as it stands, in upper case like the masks L1 and S1.
    if (m_pRefProfile)
        FillPointCombo(kRefPointCombo, &m_strRefMask, nullptr, m_pRefProfile, &m_iRefLineNo, &m_iRefLineSub);
    else if (const kxw::ComboBox* combo = Combo(kRefPointCombo))
        m_strRefMask = combo->GetText().toUpper();
    ReadControls();
    OnProfileChanged();
}

void KxProfAddLRDialog::OnRefLineChanged()
{
    if (!m_bReady) return;
    // Without a profile GatherValues cannot keep the old one and searches for the typed line. A
    // code whose number is outside its range then leaves the construction without a reference
    // line.
    m_pRefProfile = nullptr;
    OnValueChanged();
}

void KxProfAddLRDialog::OnPointTypeButton()
{
    OnPointType();
    OnFocus();
}
