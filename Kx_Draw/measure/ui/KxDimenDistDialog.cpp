// KxDimenDistDialog: template, settings, row list, clicks, preview and commit of the distance dimensioning task.

#include "measure/ui/KxDimenDistDialog.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "engine/KxImportedProperties.h"
#include "list/ui/KxListCtrl.h"
#include "measure/KxDimensionText.h"
#include "measure/KxDimensionWriter.h"
#include "measure/KxLabelStyle.h"
#include "files/KxNamedEntries.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbols.h"
#include "platform/KxCtrl.h"
#include "platform/KxCursor.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QStringList>
#include <algorithm>
#include <utility>

namespace kxdimendistdialog
{
using D = KxDimenDistDialog;
// Groups the dialog's saved values in the settings store. The constructor hands it over after the
// keyed LoadINI calls, which name no section themselves.
const QString kSection = QStringLiteral("DistScaleDialog");
constexpr unsigned kStartPrompt = 12220;
constexpr unsigned kEndPrompt = 12221;
constexpr unsigned kLayoutNames = 12222;
constexpr unsigned kColumnTitles = 12223;
constexpr unsigned kRowNames = 12224;
constexpr unsigned kUnitNameChoices = 12225;
constexpr unsigned kHorizontalNames = 12226;
constexpr unsigned kVerticalNames = 12227;
constexpr unsigned kByLayerText = 12015;
constexpr double kTitleFactor = 1.2;
constexpr int kMaxDecimals = 6;
constexpr int kLayouts = 4;
constexpr int kLengthUnits = 8;
// The box for gradients joins two lists: entries 0 to 2 are the grade forms and entries 3 to 7 the
// angle units. m_nGradeUnit holds the joined index, so 4 means the second angle unit.
constexpr int kGradeForms = 3;
constexpr int kAngleUnits = 5;
/// Rows whose line pattern is kept in MUSTER.
constexpr int kStoredPatterns = 3;
/// The property take-over shows text properties.
constexpr int kImportKind = 100;
using enum KxLabelStyle::TextKey;
constexpr int kMarkLineType = 1;
// Number of static texts with consecutive ids from kFirstLabel. A label added to the template must
// be counted here too, or AddBands leaves it in place when the controls around it move.
constexpr int kLabels = 11;
const QString kArrowSymbol = QStringLiteral("19");

// Reads a number typed with a decimal point, ignoring blanks around it. Text that is not wholly a
// number gives `fallback`: " 1.8 " yields 1.8, while an empty field, "1,8" or "1.8 mm" yields the
// fallback. Callers pass the current value so that a half-typed entry does no harm to the last
// good one.
double Number(const QString& text, double fallback)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : fallback;
}

// Settings keys count rows from 1 while the arrays count from 0: stem "LAYOUT" with row 0 gives
// "LAYOUT1". Changing the offset would attach the users' saved values to other rows.
QString RowKey(const char* stem, int row)
{
    return QLatin1String(stem) + QString::number(row + 1);
}

// Picks one entry from a string resource whose entries are separated by '|'. An index beyond the
// last entry gives an empty text and no error, because QStringList::value returns a default there.
QString Part(unsigned stringId, int index)
{
    return kxw::LoadString(stringId).split(u'|').value(index);
}

// Replaces the whole content of a box and then selects by index, so the texts must come in the
// order of the stored values. A missing control is skipped.
void FillBox(kxw::ComboBox* box, const QStringList& texts, int selected)
{
    if (!box) return;
    box->ResetContent();
    for (const QString& text : texts)
        box->AddString(text);
    box->SetCurSel(selected);
}

QStringList Parts(unsigned stringId)
{
    return kxw::LoadString(stringId).split(u'|');
}
} // namespace kxdimendistdialog

KXW_REGISTER_RESOURCES(KxDimenDistDialog)
{
    using namespace kxw::tpl;
    using namespace kxdimendistdialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kStartPrompt), QStringLiteral("Bitte klicken Sie auf den Anfangspunkt"));
    r.AddString(module, int(kEndPrompt),
                QStringLiteral("Bitte klicken Sie auf den Endpunkt für die Abstandberechnung"));
    // The position of a name is the layout number kept in m_layout and in the LAYOUTn settings.
    // Reordering the names would silently change what saved settings mean; the same holds for the
    // horizontal and vertical names below.
    r.AddString(module, int(kLayoutNames),
                QStringLiteral("Linie|mit Schrägstrichen|Pfeile nach außen|Pfeile nach innen"));
    // The columns stand in the order in which RowText joins its values, and the column constants
    // used with SetItemText must agree with both.
    r.AddString(module, int(kColumnTitles),
                QStringLiteral("Element  |Darstellung  |Muster|Versatz |V-Linie|Einheit  "));
    // The order fixes the meaning of a row index everywhere in the dialog: EnableUnits treats rows
    // 0 to 3 as lengths and rows 4 and 5 as gradients.
    r.AddString(module, int(kRowNames), QStringLiteral("Abstand|D-Rechts|D-Hoch|D-Höhe|Steig. dZ|Steig. dY"));
    r.AddString(module, int(kUnitNameChoices), QStringLiteral("Ohne Text|Mit Text"));
    r.AddString(module, int(kHorizontalNames),
                QStringLiteral("Anfang außen|Anfang innen|zentriert|Ende innen|Ende außen"));
    r.AddString(module, int(kVerticalNames), QStringLiteral("über Linie|in Linie|unter Linie"));
    // The prompt and the row list share the upper left corner on purpose, since ShowPrompt shows
    // one and hides the other. The texts beside the controls take the ids kFirstLabel + 0 to + 10
    // without a gap, which AddBands relies on when it walks through them.
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Abstand bemaßen")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(245, 298)
                            .label(D::kPrompt, u"")
                            .at(7, 7, 230, 16)
                            .label(D::kRowList, u"")
                            .at(7, 7, 230, 62)
                            .label(D::kFirstLabel + 0, u"&Darstellung")
                            .at(7, 75, 50, 8)
                            .dropList(D::kLayoutBox)
                            .at(60, 73, 90, 80)
                            .button(D::kReverse, u"&Umkehren")
                            .at(160, 72, 77, 14)
                            .label(D::kFirstLabel + 1, u"&Versatz (mm)")
                            .at(7, 91, 50, 8)
                            .edit(D::kOffset)
                            .at(60, 89, 40, 12)
                            .check(D::kOffsetLines, u"Versat&zlinien")
                            .at(110, 90, 80, 10)
                            .label(D::kFirstLabel + 2, u"Linien-&Muster")
                            .at(7, 107, 50, 8)
                            .dropList(D::kPatternBox)
                            .at(60, 105, 90, 120)
                            .label(D::kFirstLabel + 3, u"&Texthöhe (mm)")
                            .at(7, 125, 55, 8)
                            .edit(D::kTextHeight)
                            .at(60, 123, 40, 12)
                            .label(D::kFirstLabel + 4, u"&Enden (mm)")
                            .at(110, 125, 45, 8)
                            .edit(D::kArrow)
                            .at(160, 123, 40, 12)
                            .label(D::kFirstLabel + 5, u"&Abstände in")
                            .at(7, 141, 50, 8)
                            .dropList(D::kUnitBox)
                            .at(60, 139, 60, 120)
                            .label(D::kFirstLabel + 6, u"&Nachkomma")
                            .at(130, 141, 45, 8)
                            .edit(D::kDecimals)
                            .at(180, 139, 24, 12)
                            .spin(D::kDecimalsSpin)
                            .at(204, 139, 10, 12)
                            .label(D::kFirstLabel + 7, u"Nei&gung in")
                            .at(7, 157, 50, 8)
                            .dropList(D::kGradeUnitBox)
                            .at(60, 155, 60, 120)
                            .label(D::kFirstLabel + 8, u"N&achkomma")
                            .at(130, 157, 45, 8)
                            .edit(D::kGradeDecimals)
                            .at(180, 155, 24, 12)
                            .spin(D::kGradeDecimalsSpin)
                            .at(204, 155, 10, 12)
                            .label(D::kFirstLabel + 9, u"&Maß-Position")
                            .at(7, 173, 50, 8)
                            .dropList(D::kHorizontalBox)
                            .at(60, 171, 70, 80)
                            .dropList(D::kVerticalBox)
                            .at(135, 171, 70, 80)
                            .check(D::kSigned, u"Mit &Vorzeichen")
                            .at(7, 189, 75, 10)
                            .check(D::kSpatial, u"&3D")
                            .at(85, 189, 40, 10)
                            .check(D::kHyphens, u"&Bindestriche")
                            .at(130, 189, 70, 10)
                            .check(D::kUpright, u"Texte &aufrichten")
                            .at(7, 201, 75, 10)
                            .check(D::kTransparent, u"Text&hintergrund transparent")
                            .at(85, 201, 120, 10)
                            .check(KxDrawDialog::kReduceCheck, u"&Korrektion")
                            .at(7, 215, 60, 10)
                            .button(KxDrawDialog::kDatumButton, u"De&finition...")
                            .at(70, 213, 60, 14)
                            .label(D::kFirstLabel + 10, u"&Layer")
                            .at(7, 233, 40, 8)
                            .dropList(KxDrawDialog::kLayerBox)
                            .at(50, 231, 110, 100)
                            .label(D::kLayerBar, u"Bar", Hidden)
                            .at(164, 231, 40, 12)
                            .button(KxDrawDialog::kPenButton, u"&Stift...")
                            .at(7, 249, 40, 14)
                            .picture(KxDrawDialog::kAttributeDisplay, kxw::ws::SsBlackFrame)
                            .at(50, 249, 110, 14)
                            .button(KxDrawDialog::kFontButton, u"Schrift...")
                            .at(7, 267, 40, 14)
                            .label(KxDrawDialog::kFontText, u"")
                            .at(50, 269, 110, 8)
                            .defButton(IDOK, u"OK")
                            .at(130, 280, 50, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(187, 280, 50, 14));
}

// Several controls share a handler that reads all of its group. The two position boxes run through
// OnLayoutChanged, and the offset field and its check box through OnOffsetChanged, because those
// two belong to the selected row and not to the general options that ReadControls collects.
KXW_MAP(KxDimenDistDialog, KxDrawDialog)
    .onControl(kxm::EN_CHANGE, KxDimenDistDialog::kTextHeight, &KxDimenDistDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxDimenDistDialog::kDecimals, &KxDimenDistDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxDimenDistDialog::kGradeDecimals, &KxDimenDistDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxDimenDistDialog::kArrow, &KxDimenDistDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxDimenDistDialog::kOffset, &KxDimenDistDialog::OnOffsetChanged)
    .onCommand(KxDimenDistDialog::kOffsetLines, &KxDimenDistDialog::OnOffsetChanged)
    .onControl(kxm::CBN_SELCHANGE, KxDimenDistDialog::kLayoutBox, &KxDimenDistDialog::OnLayoutChanged)
    .onControl(kxm::CBN_SELCHANGE, KxDimenDistDialog::kHorizontalBox, &KxDimenDistDialog::OnLayoutChanged)
    .onControl(kxm::CBN_SELCHANGE, KxDimenDistDialog::kVerticalBox, &KxDimenDistDialog::OnLayoutChanged)
    .onControl(kxm::CBN_SELCHANGE, KxDimenDistDialog::kPatternBox, &KxDimenDistDialog::OnPatternChanged)
    .onControl(kxm::CBN_SELCHANGE, KxDimenDistDialog::kUnitBox, &KxDimenDistDialog::OnOptionsChanged)
    .onControl(kxm::CBN_SELCHANGE, KxDimenDistDialog::kGradeUnitBox, &KxDimenDistDialog::OnOptionsChanged)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxDimenDistDialog::OnLayerBoxChanged)
    .onControl(kxm::EN_SETFOCUS, KxDimenDistDialog::kTextHeight, &KxDimenDistDialog::OnFocusChanged)
    .onControl(kxm::EN_SETFOCUS, KxDimenDistDialog::kArrow, &KxDimenDistDialog::OnFocusChanged)
    .onControl(kxm::EN_SETFOCUS, KxDimenDistDialog::kOffset, &KxDimenDistDialog::OnFocusChanged)
    .onControl(kxm::EN_SETFOCUS, KxDimenDistDialog::kDecimals, &KxDimenDistDialog::OnFocusChanged)
    .onControl(kxm::CBN_SETFOCUS, KxDimenDistDialog::kLayoutBox, &KxDimenDistDialog::OnFocusChanged)
    .onControl(kxm::CBN_SETFOCUS, KxDimenDistDialog::kHorizontalBox, &KxDimenDistDialog::OnFocusChanged)
    .onControl(kxm::CBN_SETFOCUS, KxDimenDistDialog::kVerticalBox, &KxDimenDistDialog::OnFocusChanged)
    .onControl(kxm::CBN_SETFOCUS, KxDimenDistDialog::kUnitBox, &KxDimenDistDialog::OnFocusChanged)
    .onControl(kxm::CBN_SETFOCUS, KxDrawDialog::kLayerBox, &KxDimenDistDialog::OnFocusChanged)
    .onControl(kxm::CBN_SETFOCUS, KxDimenDistDialog::kPatternBox, &KxDimenDistDialog::OnFocusChanged)
    .onCommand(KxDimenDistDialog::kSigned, &KxDimenDistDialog::OnOptionsChanged)
    .onCommand(KxDimenDistDialog::kSpatial, &KxDimenDistDialog::OnOptionsChanged)
    .onCommand(KxDimenDistDialog::kUpright, &KxDimenDistDialog::OnOptionsChanged)
    .onCommand(KxDimenDistDialog::kHyphens, &KxDimenDistDialog::OnOptionsChanged)
    .onCommand(KxDimenDistDialog::kTransparent, &KxDimenDistDialog::OnOptionsChanged)
    .onCommand(KxDrawDialog::kReduceCheck, &KxDimenDistDialog::OnOptionsChanged)
    .onCommand(KxDimenDistDialog::kReverse, &KxDimenDistDialog::OnReverse)
    .onCommand(KxDrawDialog::kDatumButton, &KxDimenDistDialog::OnDefinition)
    .onCommand(KxDrawDialog::kPenButton, &KxDimenDistDialog::OnPenButton)
    .onCommand(KxDrawDialog::kFontButton, &KxDimenDistDialog::OnFontButton)
    .on(kxm::ListClick, &KxDimenDistDialog::OnListClick)
    .on(kxm::ListCheck, &KxDimenDistDialog::OnListCheck);

// ---- Start ------------------------------------------------------------------------------------------------------

std::unique_ptr<KxDrawDialog> KxDimenDistDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback)
{
    // The constructor already creates the window, so success can be told by the window handle
    // alone. Without a sheet or a window the caller gets null and a half-built task is destroyed
    // here.
    if (!sheet) return nullptr;
    auto task = std::make_unique<KxDimenDistDialog>(view, sheet, &feedback);
    if (!task->GetSafeHwnd()) return nullptr;
    return task;
}

// Runs in a fixed order: sheet and task id, then the settings, then their limits, and the window
// last, because OnInitDialog fills the controls from the members prepared here. After that the
// dialog lives on clicks: CatchCoords collects two points, the handlers change members and ask for
// a redraw, Draw builds the dimensions afresh, and OnOK writes them to the sheet.
KxDimenDistDialog::KxDimenDistDialog(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback* feedback)
    : KxDrawDialog(kTemplateId, view), m_pFeedback(feedback)
{
    SetSheet(sheet);
    SetTaskID(kTaskId);
    m_nImportKind = kxdimendistdialog::kImportKind;
    // Offsets are kept as text, just as the user typed them, and become millimetres in
    // CurrentOptions. The fill gives all rows a readable start value before the settings are
    // loaded.
    m_offset.fill(QStringLiteral("0.0"));
    KxDialog::LoadINI(QStringLiteral("TEXTSIZE"), &m_dTextHeight);
    KxDialog::LoadINI(QStringLiteral("DECIMAL"), &m_nDecimals);
    KxDialog::LoadINI(QStringLiteral("METER"), &m_nUnit);
    KxDialog::LoadINI(QStringLiteral("GRADE"), &m_nGradeUnit);
    KxDialog::LoadINI(QStringLiteral("GRDECIM"), &m_nGradeDecimals);
    KxDialog::LoadINI(QStringLiteral("ARROW"), &m_dArrow);
    LoadRowSettings();
    KxDialog::LoadINI(QStringLiteral("MUSTER"), &m_strPatterns);
    KxDialog::LoadINI(QStringLiteral("COLMNWDT"), &m_strColumnWidths);
    KxDialog::LoadINI(QStringLiteral("SIGNED"), &m_bSigned);
    KxDialog::LoadINI(QStringLiteral("DIM3D"), &m_bSpatial);
    KxDialog::LoadINI(QStringLiteral("ROTTEXT"), &m_bUpright);
    KxDialog::LoadINI(QStringLiteral("TRANSPAR"), &m_bTransparent);
    KxDialog::LoadINI(QStringLiteral("HYPHEN"), &m_bHyphens);
    KxDialog::LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    KxDialog::LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    KxDialog::LoadINI(QStringLiteral("HPOS"), &m_nHorizontal);
    KxDialog::LoadINI(QStringLiteral("VPOS"), &m_nVertical);
    KxDialog::LoadINI(QStringLiteral("COLORBYPARENT"), &m_bColorFromOrig);
    KxDialog::LoadINI(QStringLiteral("WEIGHTBYPARENT"), &m_bWeightFromOrig);
    KxDialog::LoadINI(QStringLiteral("PEN"), &m_nPen);
    LoadINI(1, kxdimendistdialog::kSection);
    // Limits follow the load because the stored values serve as indexes into boxes and name lists
    // and could be out of range after an edit of the settings. A GRADE of 9, for example, becomes
    // 7, the last of the 3 + 5 entries, and a DECIMAL of -1 becomes 0.
    m_nDecimals = std::clamp(m_nDecimals, 0, kxdimendistdialog::kMaxDecimals);
    m_nGradeDecimals = std::clamp(m_nGradeDecimals, 0, kxdimendistdialog::kMaxDecimals);
    m_nUnit = std::clamp(m_nUnit, 0, kxdimendistdialog::kLengthUnits - 1);
    m_nGradeUnit = std::clamp(m_nGradeUnit, 0, kxdimendistdialog::kGradeForms + kxdimendistdialog::kAngleUnits - 1);
    m_nHorizontal = std::clamp(m_nHorizontal, 0, 4);
    m_nVertical = std::clamp(m_nVertical, 0, 2);
    for (int& layout : m_layout)
        layout = std::clamp(layout, 0, kxdimendistdialog::kLayouts - 1);
    // Needs m_strPatterns from the settings, so it cannot move above the load.
    NormalisePatterns();
    // From here on OnInitDialog may use the members, so whatever it reads has to be set above this
    // line.
    Create(kTemplateId, view);
}

KxDimenDistDialog::~KxDimenDistDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
    // The point snap goes back to what it was before the task.
    if (KxDrawData* data = GetData()) data->SetSnapMode(m_nSnapMode);
}

// A dialog made without a feedback object reports through the program's default one, so callers
// can use the result without a null check.
KxFeedback& KxDimenDistDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

void KxDimenDistDialog::LoadRowSettings()
{
    using kxdimendistdialog::RowKey;
    for (int row = 0; row < KxDistanceDimensions::kRows; ++row) {
        const std::size_t i = std::size_t(row);
        KxDialog::LoadINI(RowKey("LAYOUT", row), &m_layout[i]);
        KxDialog::LoadINI(RowKey("TEXT", row), &m_unitName[i]);
        KxDialog::LoadINI(RowKey("CHECK", row), &m_checked[i]);
        KxDialog::LoadINI(RowKey("MOVE", row), &m_offset[i]);
        KxDialog::LoadINI(RowKey("SHOWMOVE", row), &m_offsetLines[i]);
    }
}

// Turns the stored text into one line type name per row. A name is kept when it is the by-layer
// text or is found among the line types; otherwise row 0 gets "1" and the other rows get "3". With
// "5||3" stored and "5" known, row 0 keeps "5" and row 1 falls back to "3". Rows past
// kStoredPatterns have no stored name and start with "3".
void KxDimenDistDialog::NormalisePatterns()
{
    const QStringList stored = m_strPatterns.split(u'|');
    const QString byLayer = kxw::LoadString(kxdimendistdialog::kByLayerText);
    KxLineTypes* types = KxCoreServices::Get().GetLineTypes();
    for (int row = 0; row < KxDistanceDimensions::kRows; ++row) {
        // QStringList::value gives an empty text when fewer names are stored than expected, so a
        // short or empty setting needs no check of its own.
        QString name = row < kxdimendistdialog::kStoredPatterns ? stored.value(row).trimmed() : QString();
        const bool known = name == byLayer || (!name.isEmpty() && types && types->GetLineType(name, 0));
        m_pattern[std::size_t(row)] = known ? name : (row == 0 ? QStringLiteral("1") : QStringLiteral("3"));
    }
}

bool KxDimenDistDialog::OnInitDialog()
{
    KxDrawDialog::OnInitDialog();
    // Changes the snap mode of the shared drawing data, not of this dialog. The destructor has to
    // put the former mode back.
    if (KxDrawData* data = GetData()) data->SetSnapMode(1);
    SetDlgItemText(kTextHeight, QString::asprintf("%.3f", m_dTextHeight));
    SetDlgItemText(kDecimals, QString::number(m_nDecimals));
    SetDlgItemText(kGradeDecimals, QString::number(m_nGradeDecimals));
    SetDlgItemText(kArrow, QString::asprintf("%.1f", m_dArrow));
    if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(GetDlgItem(kDecimalsSpin)))
        spin->SetRange(0, kxdimendistdialog::kMaxDecimals);
    if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(GetDlgItem(kGradeDecimalsSpin)))
        spin->SetRange(0, kxdimendistdialog::kMaxDecimals);
    CheckDlgButton(kSigned, m_bSigned);
    CheckDlgButton(kSpatial, m_bSpatial);
    CheckDlgButton(kUpright, m_bUpright);
    CheckDlgButton(kHyphens, m_bHyphens);
    CheckDlgButton(kTransparent, m_bTransparent);
    // Settles m_bReduce before the first drawing, as CurrentOptions reads it from the member.
    InitCorrection();
    FillBoxes();
    FillLayerBox(kLayerBox, 1);
    SelectLayer(m_pLayer);
    InitLayerBarCtrl(kLayerBar, 1);
    InitRowList();
    AddBands();
    InitialiseBands();
    // Comes after the bands are set up, so that the growth goes through them to the list and the
    // controls below it. A saved width or height of 0 leaves the size of the template.
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(m_nWidth, m_nHeight);
    // Setting texts and selections above sends change messages, and the handlers drop them while
    // this flag is false. Raised any earlier, ReadControls could run on half-filled controls and
    // overwrite the loaded settings with what it finds there.
    m_bReady = true;
    EnableUnits();
    ShowPrompt();
    InitDraw(0);
    return true;
}

// A control that is missing from both lists below keeps its place when the dialog is enlarged and
// ends up under the growing row list, so a new control in the template needs an entry here as
// well.
void KxDimenDistDialog::AddBands()
{
    // The row list takes what the dialog grows by; everything below it moves down.
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, unsigned(kRowList), 2);
    const int below = AddResizingBand(0);
    for (int id = kFirstLabel; id < kFirstLabel + kxdimendistdialog::kLabels; ++id)
        AddResizingCtrl(below, unsigned(id), 0);
    for (int id :
         {kLayoutBox,   kReverse,     kOffset,       kOffsetLines,  kPatternBox,    kTextHeight,        kArrow,
          kUnitBox,     kDecimals,    kDecimalsSpin, kGradeUnitBox, kGradeDecimals, kGradeDecimalsSpin, kHorizontalBox,
          kVerticalBox, kSigned,      kSpatial,      kHyphens,      kUpright,       kTransparent,       kLayerBar,
          int(IDOK),    int(IDCANCEL)})
        AddResizingCtrl(below, unsigned(id), 0);
    for (unsigned id : {kReduceCheck, kDatumButton, kLayerBox, kPenButton, kAttributeDisplay, kFontButton, kFontText})
        AddResizingCtrl(below, id, 0);
}

// Sets the correction check box from what the sheet allows. With CanReduce() == 1 the box is
// locked, and m_bReduce survives only if m_bPlanCor is set, in which case the definition button is
// locked too. With 2 and no m_bPlanCor the user may choose, starting from the preset of KxDatum.
// The remaining cases, a missing sheet among them, switch correction off and lock both controls.
void KxDimenDistDialog::InitCorrection()
{
    const int reduce = m_pSheet ? m_pSheet->CanReduce() : 0;
    kxw::Wnd* check = GetDlgItem(kReduceCheck);
    kxw::Wnd* definition = GetDlgItem(kDatumButton);
    if (reduce == 1) {
        if (!m_bPlanCor) m_bReduce = 0;
        if (m_bPlanCor && definition) definition->EnableWindow(false);
        if (check) check->EnableWindow(false);
    } else if (reduce == 2 && !m_bPlanCor) {
        m_bReduce = KxDatum::PresetReduction() ? 1 : 0;
        if (check) check->EnableWindow(true);
    } else {
        m_bReduce = 0;
        if (check) check->EnableWindow(false);
        if (definition) definition->EnableWindow(false);
    }
    // The member is the source here and the control follows; ReadControls later goes the other
    // way, which is why both must agree from the start.
    CheckDlgButton(kReduceCheck, m_bReduce);
}

void KxDimenDistDialog::FillBoxes()
{
    using namespace kxdimendistdialog;
    QStringList units;
    for (int unit = 0; unit < kLengthUnits; ++unit)
        units << DimensionTextPart(KxDimensionTextIds::kLengthUnits, unit);
    FillBox(GetDlgItemAs<kxw::ComboBox>(kUnitBox), units, m_nUnit);
    QStringList grades;
    for (int form = 0; form < kGradeForms; ++form)
        grades << DimensionTextPart(KxDimensionTextIds::kGradeForms, form);
    // Appended after the grade forms, so angle unit 0 has the box index 3. The upper limit for
    // m_nGradeUnit in the constructor counts on this order.
    for (int unit = 0; unit < kAngleUnits; ++unit)
        grades << DimensionTextPart(KxDimensionTextIds::kAngleUnits, unit);
    FillBox(GetDlgItemAs<kxw::ComboBox>(kGradeUnitBox), grades, m_nGradeUnit);
    FillBox(GetDlgItemAs<kxw::ComboBox>(kLayoutBox), Parts(kLayoutNames), m_layout[0]);
    FillBox(GetDlgItemAs<kxw::ComboBox>(kHorizontalBox), Parts(kHorizontalNames), m_nHorizontal);
    FillBox(GetDlgItemAs<kxw::ComboBox>(kVerticalBox), Parts(kVerticalNames), m_nVertical);
    FillPatternBox();
}

// Selects nothing: the pattern depends on the row, so ShowRowControls makes the selection by
// comparing names.
void KxDimenDistDialog::FillPatternBox()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kPatternBox);
    if (!box) return;
    box->ResetContent();
    // The same text is stored in m_pattern for a row that follows the layer, so it is found again
    // by plain comparison, both in this box and in PatternLineType.
    box->AddString(kxw::LoadString(kxdimendistdialog::kByLayerText));
    for (KxLineType* type : KxNamedEntries::Of<KxLineType>(KxCoreServices::Get().GetLineTypes()))
        box->AddString(type->GetName());
}

QString KxDimenDistDialog::LayoutText(int row) const
{
    return kxdimendistdialog::Part(kxdimendistdialog::kLayoutNames, m_layout[std::size_t(row)]);
}

// Builds the list line of a row, joined with '|' in column order. Row 0 with the first layout,
// pattern "1", offset "0.0", no offset lines and a unit name gives "Abstand|Linie|1|0.0| |Mit
// Text". A blank stands for "no offset lines", so the column still has a text of its own.
QString KxDimenDistDialog::RowText(int row) const
{
    using namespace kxdimendistdialog;
    const std::size_t i = std::size_t(row);
    const QStringList columns{Part(kRowNames, row),
                              LayoutText(row),
                              m_pattern[i],
                              m_offset[i],
                              m_offsetLines[i] ? QStringLiteral("x") : QStringLiteral(" "),
                              Part(kUnitNameChoices, m_unitName[i] ? 1 : 0)};
    return columns.join(u'|');
}

void KxDimenDistDialog::InitRowList()
{
    if (!GetDlgItem(kRowList)) return;
    auto list = std::make_unique<KxListCtrl>();
    // The control is handed to m_pList only once it exists. After a failure m_pList stays null,
    // and the other methods test for that and go on working with the members alone.
    if (!list->Create(kRowList, this, nullptr, 1)) return;
    m_pList = std::move(list);
    m_pList->SetTitle(kxdimendistdialog::kColumnTitles, kxdimendistdialog::kTitleFactor);
    m_pList->SetListMode(1, 1);
    // At least one row has to be checked, or the task would have nothing to draw. Row 0 steps in
    // here, and OnListCheck keeps the same rule later on.
    if (std::none_of(m_checked.begin(), m_checked.end(), [](int on) { return on != 0; })) m_checked[0] = 1;
    for (int row = 0; row < KxDistanceDimensions::kRows; ++row)
        m_pList->InsertItem(row, RowText(row), std::uint64_t(row), m_checked[std::size_t(row)] ? 1 : 0);
    m_pList->SetColumnWidths(m_strColumnWidths);
}

// ---- Prompt and row list ----------------------------------------------------------------------------------------

void KxDimenDistDialog::ShowPrompt()
{
    using namespace kxdimendistdialog;
    // m_nState counts the points so far: 0 waits for the start, 1 for the end, 2 has both. In
    // state 2 the list takes the place of the prompt and OK becomes available, which keeps the
    // user from confirming before there is anything to measure.
    const bool both = m_nState == 2;
    if (kxw::Wnd* prompt = GetDlgItem(kPrompt)) {
        prompt->SetWindowText(both ? QString() : kxw::LoadString(m_nState == 0 ? kStartPrompt : kEndPrompt));
        prompt->ShowWindow(both ? kxm::SW_HIDE : kxm::SW_SHOW);
    }
    if (m_pList) m_pList->ShowWindow(both ? kxm::SW_SHOW : kxm::SW_HIDE);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(both);
    if (!both) return;
    // Selects the first checked row: with only rows 2 and 4 checked this is row 2. As CatchCoords
    // calls this method after an accepted point, a later click that moves the end point brings the
    // selection back to that row as well.
    const auto first = std::find_if(m_checked.begin(), m_checked.end(), [](int on) { return on != 0; });
    SelectRow(first == m_checked.end() ? 0 : int(first - m_checked.begin()));
}

// The one place that moves the selection, so that m_nSelRow, the list, the row controls and the
// highlighted dimension stay together. A row outside the list is ignored.
void KxDimenDistDialog::SelectRow(int row)
{
    if (row < 0 || row >= KxDistanceDimensions::kRows) return;
    m_nSelRow = row;
    // m_nSelRow is already set and an equal selection is skipped, so a notice that the list might
    // send back finds everything in place and cannot go round in circles.
    if (m_pList && m_pList->GetCurSel() != row) m_pList->SetCurSel(row);
    ShowRowControls();
    InitDraw(0);
}

void KxDimenDistDialog::ShowRowControls()
{
    // Silences the handlers while the controls are filled. Otherwise setting the offset text would
    // run OnOffsetChanged, which would read the check box still showing the previous row and store
    // it in the new one. The old value is put back at the end and not simply true, so a call
    // during set-up does not open the dialog for messages too early.
    const bool ready = std::exchange(m_bReady, false);
    const std::size_t i = std::size_t(m_nSelRow);
    SetDlgItemText(kOffset, m_offset[i]);
    CheckDlgButton(kOffsetLines, m_offsetLines[i]);
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kPatternBox)) {
        // Stays -1 when the row's pattern is not in the box, which clears the selection and avoids
        // showing a pattern the row does not have.
        int found = -1;
        for (int entry = 0; entry < box->GetCount() && found < 0; ++entry)
            if (box->GetLBText(entry) == m_pattern[i]) found = entry;
        box->SetCurSel(found);
    }
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kLayoutBox)) box->SetCurSel(m_layout[i]);
    m_bReady = ready;
}

// Rows 0 to 3 are lengths, rows 4 and 5 gradients. If row 4 alone is checked, the length unit and
// its decimals are greyed while the gradient controls stay usable. Has to be called again whenever
// m_checked changes.
void KxDimenDistDialog::EnableUnits()
{
    const auto on = [this](int row) { return m_checked[std::size_t(row)] != 0; };
    const bool lengths = on(0) || on(1) || on(2) || on(3);
    const bool grades = on(4) || on(5);
    for (int id : {kUnitBox, kDecimals, kDecimalsSpin})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(lengths);
    for (int id : {kGradeUnitBox, kGradeDecimals, kGradeDecimalsSpin})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(grades);
}

void KxDimenDistDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    // The message carries the window of the list it comes from; one from another list control is
    // not meant for these rows.
    if (!m_bReady || !m_pList || lParam != m_pList->GetSafeHwnd().toLParam()) return;
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (click.row < 0 || click.row >= KxDistanceDimensions::kRows) return;
    SelectRow(click.row);
    // A move of the focus also arrives as a click message, and the menu must not pop up when the
    // user merely walks through the rows.
    if (click.column == kUnitNameColumn && click.kind != kxw::ListClick::FocusMove) ChooseUnitName(click.row);
}

void KxDimenDistDialog::ChooseUnitName(int row)
{
    using namespace kxdimendistdialog;
    const std::size_t i = std::size_t(row);
    kxw::Menu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(kxw::MF_STRING, kWithoutUnitCommand, Part(kUnitNameChoices, 0));
    menu.AppendMenu(kxw::MF_STRING, kWithUnitCommand, Part(kUnitNameChoices, 1));
    menu.SetDefaultItem(m_unitName[i] ? kWithUnitCommand : kWithoutUnitCommand);
    const QPoint at = kxw::Cursor::GetCursorPos();
    // With TPM_RETURNCMD the menu returns the chosen command and sends no message. Closing it
    // without a choice matches neither command, so the row stays as it was.
    const int chosen = menu.TrackPopupMenu(kxw::TPM_RETURNCMD, at.x(), at.y(), this);
    if (chosen != int(kWithoutUnitCommand) && chosen != int(kWithUnitCommand)) return;
    const int withUnit = chosen == int(kWithUnitCommand) ? 1 : 0;
    if (withUnit == m_unitName[i]) return;
    m_unitName[i] = withUnit;
    if (m_pList) m_pList->SetItemText(row, kUnitNameColumn, Part(kUnitNameChoices, withUnit));
    InitDraw(0);
}

void KxDimenDistDialog::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    if (!m_bReady || !m_pList || lParam != m_pList->GetSafeHwnd().toLParam()) return;
    const kxw::ListCheck check = kxw::ListCheck::decode(wParam);
    // For the end of a range there is no single row to follow, so the present selection is kept;
    // otherwise the selection moves to the row whose check was changed.
    int notified = check.rangeEnd ? m_nSelRow : check.row;
    // Reads all rows again and not just the reported one, since one message can stand for a whole
    // range.
    for (int row = 0; row < KxDistanceDimensions::kRows; ++row)
        m_checked[std::size_t(row)] = m_pList->GetCheck(row) == 1 ? 1 : 0;
    // Unchecking the last row checks row 0 again. If row 2 was the only one and is cleared,
    // m_checked[0] becomes 1 and the selection goes to row 0. m_bReady is off during SetCheck so
    // that a check message caused by it does not run this method a second time.
    if (std::none_of(m_checked.begin(), m_checked.end(), [](int on) { return on != 0; })) {
        m_checked[0] = 1;
        const bool ready = std::exchange(m_bReady, false);
        m_pList->SetCheck(0, 1);
        m_bReady = ready;
        notified = 0;
    }
    if (notified != m_nSelRow) SelectRow(notified);
    EnableUnits();
    InitDraw(0);
    OnFocus();
}

// ---- Row controls -----------------------------------------------------------------------------------------------

void KxDimenDistDialog::OnLayoutChanged()
{
    if (!m_bReady) return;
    // The two positions apply to the whole dimension set, whereas the layout below belongs to the
    // selected row. All three boxes are read whichever one changed; a box without a selection
    // returns a negative index and leaves the old value standing.
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kHorizontalBox); box && box->GetCurSel() >= 0)
        m_nHorizontal = box->GetCurSel();
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kVerticalBox); box && box->GetCurSel() >= 0)
        m_nVertical = box->GetCurSel();
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kLayoutBox); box && box->GetCurSel() >= 0) {
        m_layout[std::size_t(m_nSelRow)] = box->GetCurSel();
        if (m_pList) m_pList->SetItemText(m_nSelRow, kLayoutColumn, LayoutText(m_nSelRow));
    }
    InitDraw(0);
    OnFocus();
}

// Takes the text unparsed, so an unfinished entry such as "-" stays visible in the list while
// CurrentOptions counts it as 0.0. The offset lines column is written from m_offsetLines, so a
// caller that changes the flag must do so first.
void KxDimenDistDialog::StoreRowOffset(int row, const QString& text)
{
    const std::size_t i = std::size_t(row);
    m_offset[i] = text.trimmed();
    if (m_pList) {
        m_pList->SetItemText(row, kOffsetColumn, m_offset[i]);
        m_pList->SetItemText(row, kOffsetLinesColumn, m_offsetLines[i] ? QStringLiteral("x") : QStringLiteral(" "));
    }
}

void KxDimenDistDialog::OnOffsetChanged()
{
    if (!m_bReady) return;
    m_offsetLines[std::size_t(m_nSelRow)] = IsDlgButtonChecked(kOffsetLines) ? 1 : 0;
    StoreRowOffset(m_nSelRow, GetDlgItemText(kOffset));
    InitDraw(0);
}

void KxDimenDistDialog::OnPatternChanged()
{
    if (!m_bReady) return;
    auto* box = GetDlgItemAs<kxw::ComboBox>(kPatternBox);
    if (!box || box->GetCurSel() < 0) return;
    const QString name = box->GetLBText(box->GetCurSel());
    m_pattern[std::size_t(m_nSelRow)] = name;
    if (m_pList) m_pList->SetItemText(m_nSelRow, kPatternColumn, name);
    // Rebuilds the text for the settings from the first kStoredPatterns rows. With "1", "3", "3"
    // in place, choosing "5" for row 1 gives "1|5|3", the form NormalisePatterns splits at the
    // next start.
    QStringList stored;
    for (int row = 0; row < kxdimendistdialog::kStoredPatterns; ++row)
        stored << m_pattern[std::size_t(row)];
    m_strPatterns = stored.join(u'|');
    InitDraw(0);
    OnFocus();
}

void KxDimenDistDialog::OnReverse()
{
    // Swaps start and end, which turns the direction of the measurement and with it the point that
    // GetOrthoSnapPt hands out. After the first click both points are equal, so the swap then
    // changes nothing.
    std::swap(m_points.p1, m_points.p2);
    InitDraw(0);
}

void KxDimenDistDialog::OnDefinition()
{
    // The definition can alter the datum used for corrected values, so the preview has to be built
    // again afterwards.
    OnDatum(Feedback());
    InitDraw(0);
}

void KxDimenDistDialog::OnLayerBoxChanged()
{
    OnLayerChanged();
    InitDraw(0);
}

void KxDimenDistDialog::OnPenButton()
{
    GotoCtrl(kPenButton);
    OnPen();
    InitDraw(0);
}

void KxDimenDistDialog::OnFontButton()
{
    GotoCtrl(kFontButton);
    OnFont();
    InitDraw(0);
}

void KxDimenDistDialog::OnFocusChanged()
{
    OnFocus();
}

// Copies the general options from the controls into the members. Offsets, layouts and patterns are
// missing here because they belong to single rows and have handlers of their own. A field that
// cannot be read keeps its member's value, so the preview does not jump while the user clears a
// number to type a new one.
void KxDimenDistDialog::ReadControls()
{
    using kxdimendistdialog::Number;
    m_dTextHeight = Number(GetDlgItemText(kTextHeight), m_dTextHeight);
    // Whole decimals are cut out of the typed number and then limited: "2.7" gives 2 and "9" gives
    // 6. The field itself is not corrected, so it may go on showing the 9.
    m_nDecimals = std::clamp(int(Number(GetDlgItemText(kDecimals), m_nDecimals)), 0, kxdimendistdialog::kMaxDecimals);
    m_nGradeDecimals =
        std::clamp(int(Number(GetDlgItemText(kGradeDecimals), m_nGradeDecimals)), 0, kxdimendistdialog::kMaxDecimals);
    m_dArrow = Number(GetDlgItemText(kArrow), m_dArrow);
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kUnitBox); box && box->GetCurSel() >= 0) m_nUnit = box->GetCurSel();
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kGradeUnitBox); box && box->GetCurSel() >= 0)
        m_nGradeUnit = box->GetCurSel();
    m_bSigned = IsDlgButtonChecked(kSigned) ? 1 : 0;
    m_bSpatial = IsDlgButtonChecked(kSpatial) ? 1 : 0;
    m_bUpright = IsDlgButtonChecked(kUpright) ? 1 : 0;
    m_bHyphens = IsDlgButtonChecked(kHyphens) ? 1 : 0;
    m_bTransparent = IsDlgButtonChecked(kTransparent) ? 1 : 0;
    m_bReduce = IsDlgButtonChecked(kReduceCheck) ? 1 : 0;
}

void KxDimenDistDialog::OnOptionsChanged()
{
    if (!m_bReady) return;
    ReadControls();
    InitDraw(0);
}

// ---- Clicks -----------------------------------------------------------------------------------------------------

void KxDimenDistDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                    tagDRAWDESC* element)
{
    // While the property take-over is open, a click picks an element to copy from, which the base
    // class handles; it must not be taken for a measuring point.
    if (GetImportDialog()) {
        KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
        return;
    }
    if (flags != 1 || !m_pSheet) return;
    // With both points set and the cursor in the offset field, a click means "put the dimension
    // line here" and leaves the points alone. With the focus elsewhere the same click moves the
    // end point.
    if (m_nState == 2 && HasFocus(kOffset)) {
        SetOffsetByClick(x, y);
        return;
    }
    const KxDimensionLabel::Point point{x, y, z};
    // The first click sets both points, so p2 is valid from the start. Clicks at A, B and C run
    // like this: A gives p1 = p2 = A and state 1, B gives p2 = B and state 2, C gives p2 = C and
    // the state stays 2.
    if (m_nState == 0) m_points.p1 = point;
    m_points.p2 = point;
    m_nState = m_nState == 0 ? 1 : 2;
    ShowPrompt();
    InitDraw(0);
}

// Works out the offset of the selected row from a clicked position, in millimetres and with three
// decimals. Expects a sheet and both points, which CatchCoords has checked before the call.
void KxDimenDistDialog::SetOffsetByClick(double x, double y)
{
    const KxDistanceDimensions dimensions(*m_pSheet, nullptr, CurrentOptions());
    const QString text = FormatDouble(dimensions.ClickOffsetMm(m_nSelRow, m_points, x, y), 3);
    // Filling the field would otherwise run OnOffsetChanged, which stores and redraws as well; the
    // text is stored once, directly, a few lines on.
    const bool ready = std::exchange(m_bReady, false);
    SetDlgItemText(kOffset, text);
    m_bReady = ready;
    StoreRowOffset(m_nSelRow, text);
    InitDraw(0);
}

// Offers the start point as the reference for right-angled snapping as soon as it is set. Before
// that the result is 0 and `point` is left untouched.
int KxDimenDistDialog::GetOrthoSnapPt(KxPoint* point)
{
    if (!point || m_nState == 0) return 0;
    *point = KxPoint(m_points.p1.x, m_points.p1.y);
    return 1;
}

// ---- Property take-over -----------------------------------------------------------------------------------------

void KxDimenDistDialog::TakeImportedValue(int key, const KxImportedProperties& source)
{
    using namespace kxdimendistdialog;
    // The cases set the member and its control together. The member alone would not last, because
    // the next change of an option makes ReadControls take over what the control shows. A key that
    // TakeFont does not accept either returns without a redraw.
    switch (key) {
    case kTextHeightKey:
        m_dTextHeight = source.m_dSrcTextHeight;
        SetDlgItemText(kTextHeight, QString::asprintf("%.3f", m_dTextHeight));
        break;
    case kTransparentKey:
        m_bTransparent = source.m_bSrcTransparent ? 1 : 0;
        CheckDlgButton(kTransparent, m_bTransparent);
        break;
    case kDecimalsKey:
        // The picked text may have more decimals than this dialog offers; a value of 8 is taken as
        // 6.
        m_nDecimals = std::clamp(source.m_nSrcDecimals, 0, kMaxDecimals);
        SetDlgItemText(kDecimals, QString::number(m_nDecimals));
        break;
    default:
        if (!KxLabelStyle::TakeFont(key, source, m_nFont, m_dSlant, m_dWidthFactor)) return;
    }
    InitDraw(0);
}

// ---- Dimensions -------------------------------------------------------------------------------------------------

KxLineType* KxDimenDistDialog::PatternLineType(const QString& name) const
{
    // Null has two sources: the row follows its layer, or the name is no longer among the line
    // types.
    if (name == kxw::LoadString(kxdimendistdialog::kByLayerText)) return nullptr;
    KxLineTypes* types = KxCoreServices::Get().GetLineTypes();
    return types ? types->GetLineType(name, 0) : nullptr;
}

// Gathers the members, not the controls, into the form the construction works with. Whoever needs
// the latest typed values must call ReadControls first, as OnOK does. Line types and the arrow
// symbol are looked up afresh on each call, so no pointer to them is kept between two redraws.
KxDistanceDimensions::Options KxDimenDistDialog::CurrentOptions() const
{
    KxDistanceDimensions::Options options;
    for (int row = 0; row < KxDistanceDimensions::kRows; ++row) {
        const std::size_t i = std::size_t(row);
        KxDistanceDimensions::RowOptions& r = options.rows[i];
        r.enabled = m_checked[i];
        r.layout = m_layout[i];
        r.offsetMm = kxdimendistdialog::Number(m_offset[i], 0.0);
        r.offsetLines = m_offsetLines[i];
        r.unitName = m_unitName[i];
        r.lineType = PatternLineType(m_pattern[i]);
    }
    options.textSizeMm = m_dTextHeight;
    options.arrowMm = m_dArrow;
    options.decimals = m_nDecimals;
    options.gradeDecimals = m_nGradeDecimals;
    options.hyphens = m_bHyphens;
    options.signedValues = m_bSigned;
    options.spatial = m_bSpatial;
    options.upright = m_bUpright;
    options.horizontal = m_nHorizontal;
    options.vertical = m_nVertical;
    options.unit = m_nUnit;
    options.gradeUnit = m_nGradeUnit;
    // The check mark alone is not enough: it can also be set on a locked box when CanReduce() is
    // 1. Correction is calculated only where the sheet reports 2.
    options.corrected = m_bReduce && m_pSheet && m_pSheet->CanReduce() == 2 ? 1 : 0;
    KxLineTypes* types = KxCoreServices::Get().GetLineTypes();
    options.markLineType = types ? types->GetLineType(kxdimendistdialog::kMarkLineType, 0) : nullptr;
    KxSymbols* symbols = m_pSheet ? m_pSheet->GetSymbols() : nullptr;
    options.arrow = symbols ? symbols->GetSymbol(kxdimendistdialog::kArrowSymbol, 0) : nullptr;
    return options;
}

KxDimensionLabel::Style KxDimenDistDialog::CurrentStyle() const
{
    // Limits slant and width on the way into the style and leaves the members as they are. A slant
    // of 45 is drawn as 60 and a width factor of 8 as 5.
    const KxLabelStyle::Font font{m_nFont, std::clamp(m_dSlant, 60.0, 120.0), std::clamp(m_dWidthFactor, 0.2, 5.0)};
    return KxLabelStyle::Make(m_pSheet, font, m_dTextHeight, m_bTransparent, m_pLayer, GetPen(m_nPen));
}

// Collects the elements of all checked rows in row order. The result is empty until both points
// are set, and OnOK treats that as nothing to write.
std::vector<tagDRAWDESC*> KxDimenDistDialog::BuildDimensions()
{
    std::vector<tagDRAWDESC*> elements;
    for (int row = 0; row < KxDistanceDimensions::kRows; ++row)
        BuildRow(row, elements);
    return elements;
}

// Appends the elements of one row to the vector and leaves it alone when the row is unchecked or a
// point is missing. Both the preview and the final result come through here, so what is drawn is
// what gets written.
void KxDimenDistDialog::BuildRow(int row, std::vector<tagDRAWDESC*>& elements)
{
    if (!m_pSheet || m_nState != 2 || !m_checked[std::size_t(row)]) return;
    const KxDistanceDimensions::Options options = CurrentOptions();
    // The datum is fetched only for corrected values; null otherwise.
    KxDatum* datum = options.corrected ? m_pSheet->GetDatum(0, 0) : nullptr;
    const KxDistanceDimensions dimensions(*m_pSheet, datum, options);
    // Marks where this row's elements begin. Those before it belong to rows already finished and
    // must not get their attributes a second time.
    const std::size_t from = elements.size();
    dimensions.BuildRow(row, m_points, CurrentStyle(), elements);
    // Lines and arrows take the dialog's attributes; their line type or symbol stays the construction's.
    for (std::size_t i = from; i < elements.size(); ++i) {
        tagDRAWDESC* e = elements[i];
        if (e->nType != kDrawPolyline && e->nType != kDrawSymbol) continue;
        // SetAttributesTo may replace the resource, which for a line is its line type and for an
        // arrow its symbol. It is therefore kept aside and put back, or the row's pattern and the
        // arrowhead could be lost.
        void* resource = e->pResource;
        SetAttributesTo(e, nullptr);
        e->pResource = resource;
    }
}

void KxDimenDistDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                             const QRegion* clip)
{
    if (dc && m_nState == 1) {
        // The start point: a small circle filled with the background.
        const QBrush previous = dc->SelectBrush(QBrush(kxw::ColorFromRef(KxLabelStyle::Background(m_pSheet))));
        const QPoint p = GetDrawPoint(m_points.p1.x, m_points.p1.y, view) - origin;
        dc->Ellipse(QRect(QPoint(p.x() - 3, p.y() - 3), QPoint(p.x() + 4, p.y() + 4)));
        dc->SelectBrush(previous);
    }
    if (dc && m_nState == 2) {
        // No check of m_pSheet is needed, since state 2 is reached through CatchCoords alone and
        // that refuses clicks without a sheet.
        KxLayers* layers = m_pSheet->GetLayers();
        const std::uint32_t active = layers ? layers->GetActiveColor() : colour;
        // Goes row by row and not through BuildDimensions, because the selected row is drawn in
        // the active colour to show which dimension the row controls act on.
        for (int row = 0; row < KxDistanceDimensions::kRows; ++row) {
            std::vector<tagDRAWDESC*> elements;
            BuildRow(row, elements);
            if (elements.empty()) continue;
            const bool selected = row == m_nSelRow;
            const QPen previous = selected ? dc->SelectPen(QPen(kxw::ColorFromRef(active), 0)) : QPen();
            for (tagDRAWDESC* e : elements)
                DrawElement(e, dc, view, origin, selected ? active : colour, clip);
            if (selected) dc->SelectPen(previous);
            // The preview elements are made anew for each drawing and belong to this loop; without
            // this call every repaint would leave a set of them behind.
            KxDimensionWriter::Free(elements);
        }
    }
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

// ---- Commit -----------------------------------------------------------------------------------------------------

void KxDimenDistDialog::OnOK()
{
    // Takes in the last entries before anything is built. If the layer is switched off or the
    // writer reports 0, the dialog stays open with its points, and the user can change something
    // and try again. With no elements, writing is skipped and the task ends normally.
    ReadControls();
    if (!CheckLayerIsOn()) return;
    std::vector<tagDRAWDESC*> elements = BuildDimensions();
    if (!elements.empty() && KxDimensionWriter::Write(*m_pSheet, elements, 0, Feedback()) == 0) return;
    EndTask();
    // Has to come before the base class closes the dialog, because the client size and the column
    // widths are read from live windows.
    SaveSettings();
    KxDrawDialog::OnOK();
}

// Cancelling drops the dimensions but still keeps the settings, so size, units and row choices are
// there at the next start.
void KxDimenDistDialog::OnCancel()
{
    EndTask();
    SaveSettings();
    KxDrawDialog::OnCancel();
}

// The other row values are already current in their arrays; the column widths are the exception,
// as the user drags them in the list without a message to this dialog. Without a list the loaded
// widths are kept.
void KxDimenDistDialog::SaveRowSettings()
{
    if (m_pList) m_strColumnWidths = m_pList->GetColumnWidths();
}

void KxDimenDistDialog::SaveSettings()
{
    const QRect client = GetClientRect();
    m_nWidth = client.width();
    m_nHeight = client.height();
    SaveRowSettings();
    m_nPen = GetPen(m_nPen);
    // Comes last, since it stores the members as they stand: size, widths and pen have to be
    // updated above it.
    SaveINI(1);
}
