// KxPlanAxOptsDlg: template, the parameters' list by theme, the editors of the current row and the preview.

#include "plangen/ui/KxPlanAxOptsDlg.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypeDC.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "plangen/KxPlanSettingsIo.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxScreenInfo.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstdint>

namespace kxplanaxoptsdlg
{
// Keeps the list as the working copy of the drawing parameters: its rows are filled from m_params,
// the editors write into column 2 of the current row, and OnOK gathers the rows into m_params
// again before saving. ShowEditor picks the editor and the kind of preview that suit the selected
// row. The flag m_ready mutes the list and value handlers while the dialog is built or fills its
// own value field. The boxes carry pointers to symbols and line types as item data, from which
// PaintPreview draws. They must be attached and filled before ShowEditor selects in them.
const QString kBoxSection = QStringLiteral("PlanAxesOptionsBox");
const QString kTitle = QStringLiteral("Thema|Parameter|Wert");
const QString kEditorLabels = QStringLiteral("&Linienart|&Symbol|&Wert");
// A theme's name stands directly before the names of its parameters, so 4 theme names and 28
// parameter names make 32 parts. Inserting or moving a name shifts the parts behind it, and
// kThemes has to follow.
const QString kNames = QString::fromUtf8(
    "Hauptachse|Linienmuster|Symbol|Symboldrehung|Symbolgröße (mm)|Texthöhe (mm)|Nachkommastellen|Stationen|Symbol|"
    "Symboldrehung|Symbolgröße (mm)|Länge der Indexlinie (mm)|Abstand von der Achse (mm)|Abstand bis Beschreibung|"
    "Texthöhe (mm)|Nachkommastellen|Gradientenzeiger|Länge der vertikalen Linien (mm)|Länge der Dachlinien (mm)|"
    "Abstand von der Achse (mm)|Symbol|Symboldrehung|Symbolgröße (mm)|Überhöhungsfaktor|Texthöhe (mm)|"
    "Nachkommastellen (.1=Prozent, .2=Promille)|Hoch-/Tiefpunkte|Symbol|Symboldrehung|Symbolgröße (mm)|"
    "Texthöhe (mm)|Nachkommastellen");
/// The themes: first key and the part of the names text that holds the theme's name.
struct Theme
{
    int first;
    int part;
};
// Must ascend by first key, as ThemeOf relies on it. The entry {6, 7} covers keys 6 to 13: part 7
// names the theme, parts 8 to 15 its parameters.
constexpr Theme kThemes[] = {{0, 0}, {6, 7}, {14, 16}, {23, 26}};
constexpr unsigned kTimer = 1;
constexpr unsigned kTimerMs = 100;

const Theme& ThemeOf(int key)
{
    // Moves on while the next theme has already begun: key 15 passes 6 and 14, stops before 23 and
    // gets {14, 16}. The 4 is the length of kThemes and has to change with it.
    int t = 0;
    while (t + 1 < 4 && key >= kThemes[t + 1].first)
        ++t;
    return kThemes[t];
}

QString Part(int part)
{
    return kNames.section(QLatin1Char('|'), part, part);
}

bool IsSymbolKey(int key)
{
    return key == KxPlanAxOptsParams::CLSY || key == KxPlanAxOptsParams::STSY || key == KxPlanAxOptsParams::VCSY ||
           key == KxPlanAxOptsParams::APSY;
}

// ShowEditor looks for the symbol to be turned one row higher, so a rotation key has to come
// directly after its symbol's key.
bool IsRotationKey(int key)
{
    return key == KxPlanAxOptsParams::CLSR || key == KxPlanAxOptsParams::STSR || key == KxPlanAxOptsParams::VCSR ||
           key == KxPlanAxOptsParams::APSR;
}

KxPersistence* Persist()
{
    return KxServices::Get().GetPersist();
}
} // namespace kxplanaxoptsdlg

KXW_REGISTER_RESOURCES(KxPlanAxOptsDlg)
{
    using D = KxPlanAxOptsDlg;
    kxw::Dlg d(D::kTemplateId, u"Parameter zum Zeichnen von Achsen");
    d.font(u"Microsoft Sans Serif", 8).size(218, 190).style(kxw::ws::ThickFrame);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 204, 100);
    d.label(D::kThemeLabel, u"Thema:").at(7, 113, 40, 9);
    d.label(D::kTheme, u"").at(50, 113, 120, 9);
    d.picture(D::kPreview, kxw::ws::SsBlackFrame).at(176, 111, 35, 35);
    d.label(D::kParameterLabel, u"Parameter:").at(7, 125, 40, 9);
    d.label(D::kParameter, u"").at(50, 125, 120, 9);
    d.label(D::kEditorLabel, u"&Wert").at(7, 140, 40, 9);
    // The value field and the two boxes share one position; ShowEditor hides the three and then
    // shows the one that fits the row.
    d.edit(D::kValueEdit).at(50, 138, 120, 13);
    d.combo(D::kLineTypeBox, kxw::tpl::Style(kxw::ws::CbsDropDownList)).at(50, 138, 120, 100);
    d.combo(D::kSymbolBox, kxw::tpl::Style(kxw::ws::CbsDropDownList)).at(50, 138, 120, 100);
    d.defButton(IDOK, u"OK").at(105, 170, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(161, 170, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxPlanAxOptsDlg, KxDialog)
    .on(kxm::ListClick, &KxPlanAxOptsDlg::OnListClick)
    .onControl(kxm::EN_CHANGE, KxPlanAxOptsDlg::kValueEdit, &KxPlanAxOptsDlg::OnValueChange)
    .onControl(kxm::CBN_DROPDOWN, KxPlanAxOptsDlg::kSymbolBox, &KxPlanAxOptsDlg::OnSymbolDropDown)
    .onControl(kxm::CBN_SELENDOK, KxPlanAxOptsDlg::kSymbolBox, &KxPlanAxOptsDlg::OnSymbolSelEndOk)
    .onControl(kxm::CBN_CLOSEUP, KxPlanAxOptsDlg::kSymbolBox, &KxPlanAxOptsDlg::OnSymbolCloseUp)
    .onControl(kxm::CBN_DROPDOWN, KxPlanAxOptsDlg::kLineTypeBox, &KxPlanAxOptsDlg::OnLineTypeDropDown)
    .onControl(kxm::CBN_SELENDOK, KxPlanAxOptsDlg::kLineTypeBox, &KxPlanAxOptsDlg::OnLineTypeSelEndOk)
    .onControl(kxm::CBN_CLOSEUP, KxPlanAxOptsDlg::kLineTypeBox, &KxPlanAxOptsDlg::OnLineTypeCloseUp)
    .onTimer(&KxPlanAxOptsDlg::OnTimer);

KxPlanAxOptsDlg::KxPlanAxOptsDlg(kxw::Wnd* parent, const QPoint* corner, KxFeedback* feedback)
    : KxDialog(kTemplateId, parent), m_corner(corner ? *corner : QPoint()), m_hasCorner(corner != nullptr),
      m_pFeedback(feedback)
{}

// Defined here because the header only forward-declares KxListCtrl and KxPaintClickFilter, and
// unique_ptr needs the complete types to delete them.
KxPlanAxOptsDlg::~KxPlanAxOptsDlg() = default;

void KxPlanAxOptsDlg::LoadParameters()
{
    // Starts from the defaults again, so that a second call does not carry over values from the
    // first.
    m_params = KxPlanAxOptsParams();
    kxplansettingsio::Load(kxplanaxoptsdlg::Persist(), KxPlanAxOptsParams::kScope,
                           QString::fromUtf16(KxPlanAxOptsParams::kSection), m_params);
}

void KxPlanAxOptsDlg::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kValueEdit, m_value);
}

bool KxPlanAxOptsDlg::OnInitDialog()
{
    using namespace kxplanaxoptsdlg;
    m_ready = false;
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    // LoadINI receives the addresses of members that already hold usable defaults; OnOK updates
    // the same three members before it calls SaveINI.
    m_factor = 1.2;
    KxDialog::LoadINI(QStringLiteral("WIDTH"), &m_width);
    KxDialog::LoadINI(QStringLiteral("HEIGHT"), &m_height);
    KxDialog::LoadINI(QStringLiteral("FACTOR"), &m_factor);
    KxDialog::LoadINI(1, kBoxSection);
    LoadParameters();
    if (m_hasCorner) SetTopLeft(m_corner.x(), m_corner.y(), nullptr);
    const int listBand = AddResizingBand(1);
    AddResizingCtrl(listBand, kList, 3);
    KxDialog::OnInitDialog();
    SetSize(m_width, m_height);
    // The two box members have to be attached to their controls before FillBoxes can add entries
    // through them.
    SubclassDlgItem(kSymbolBox, &m_symbols);
    SubclassDlgItem(kLineTypeBox, &m_lineTypes);
    FillBoxes();
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kList, this, nullptr)) return false;
    m_pList = std::move(list);
    m_pList->SetTitle(kTitle, m_factor);
    FillList();
    // The callback reaches the dialog through this. m_pPainter is the last member declared, so it
    // is destroyed before the list and the boxes that the painting uses.
    m_pPainter = KxPaintClickFilter::Install(
        *this, [this](QPainter& painter) { PaintPreview(painter); }, false);
    m_ready = true;
    m_pList->SetCurSel(0);
    // Called directly so that editor and preview match the first row without waiting for a click.
    ShowEditor();
    return true;
}

void KxPlanAxOptsDlg::FillBoxes()
{
    m_symbols.ResetContent();
    if (KxSymbols* symbols = KxCoreServices::Get().GetSymbols())
        for (const auto& entry : symbols->GetDataSets())
            if (auto* symbol = static_cast<KxSymbol*>(const_cast<void*>(entry.second.GetData()))) {
                const int item = m_symbols.AddString(symbol->GetName());
                // The item data is a plain pointer; the symbol still belongs to the symbol table.
                // GetPreviewSymbol casts it back, so the table must keep its entries while the
                // dialog is open.
                m_symbols.SetItemData(item, static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(symbol)));
            }
    m_symbols.SetCurSel(0);
    m_lineTypes.ResetContent();
    if (KxLineTypes* lineTypes = KxCoreServices::Get().GetLineTypes())
        for (const auto& entry : lineTypes->GetDataSets()) {
            auto* lineType = static_cast<KxLineType*>(const_cast<void*>(entry.second.GetData()));
            if (!lineType) continue;
            const int item = m_lineTypes.AddString(lineType->GetName());
            // A negative index is the box's error answer; there would be no entry to hang the
            // pointer on, so filling ends.
            if (item < 0) break;
            m_lineTypes.SetItemData(item, static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(lineType)));
        }
    m_lineTypes.SetCurSel(0);
    // Sets the cached pointer to match the entry just selected, or to null when the box stayed
    // empty.
    TakeLineType();
}

void KxPlanAxOptsDlg::FillList()
{
    using namespace kxplanaxoptsdlg;
    for (int key = 0; key < KxPlanAxOptsParams::kCount; ++key) {
        const Theme& theme = ThemeOf(key);
        const QString themeName = key == theme.first ? Part(theme.part) : QString();
        // Skips the theme's own name by adding 1: key 15 in theme {14, 16} gives 15 + 16 - 14 + 1
        // = 18, "Länge der Dachlinien (mm)".
        const QString name = Part(key + theme.part - theme.first + 1);
        // The parameter's key goes along as the item key. Reading it back through GetKey keeps
        // values and parameters together independently of the row number.
        m_pList->InsertItem(key, themeName + u'|' + name + u'|' + m_params.values[size_t(key)], std::uint64_t(key));
    }
}

int KxPlanAxOptsDlg::CurrentKey() const
{
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    return row < 0 ? -1 : static_cast<int>(m_pList->GetKey(row));
}

kxw::LRESULT KxPlanAxOptsDlg::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    // The message names its sender in lParam; only clicks from this dialog's own list count.
    if (!m_ready || lParam != reinterpret_cast<kxw::LPARAM>(m_pList.get())) return 0;
    if (kxw::ListClick::decode(wParam).row < 0) return 0;
    ShowEditor();
    return 0;
}

void KxPlanAxOptsDlg::Show(int id, bool shown)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(shown ? kxm::SW_SHOW : kxm::SW_HIDE);
}

int KxPlanAxOptsDlg::SelectPrefix(kxw::ComboBox& box, const QString& text)
{
    // The search starts at the top of the box. Without a hit the present selection stays and -1 is
    // returned.
    const int found = box.FindString(-1, text);
    if (found >= 0) box.SetCurSel(found);
    return found;
}

void KxPlanAxOptsDlg::ShowEditor()
{
    using namespace kxplanaxoptsdlg;
    const int key = CurrentKey();
    if (key < 0) return;
    const Theme& theme = ThemeOf(key);
    SetDlgItemText(kTheme, Part(theme.part));
    SetDlgItemText(kParameter, Part(key + theme.part - theme.first + 1));
    Show(kSymbolBox, false);
    Show(kLineTypeBox, false);
    Show(kValueEdit, false);
    // Rows with a plain number keep this value; the branches for line type, symbol and rotation
    // replace it.
    m_preview = NoPreview;
    const QString value = m_pList->GetItemText(m_pList->GetCurSel(), 2);
    if (key == KxPlanAxOptsParams::CLLT) {
        m_preview = LineTypePreview;
        Show(kLineTypeBox, true);
        SetDlgItemText(kEditorLabel, kEditorLabels.section(u'|', 0, 0));
        SelectPrefix(m_lineTypes, value);
        // Changing the selection in code does not run the box's handlers, so the cached pointer is
        // refreshed by hand.
        TakeLineType();
    } else if (IsSymbolKey(key)) {
        m_preview = SymbolPreview;
        // The enabled state has a second meaning: GetPreviewRotation takes an enabled box as "not
        // turned". A rotation row visited before may have left it disabled.
        m_symbols.EnableWindow(true);
        Show(kSymbolBox, true);
        SetDlgItemText(kEditorLabel, kEditorLabels.section(u'|', 1, 1));
        SelectPrefix(m_symbols, value);
    } else {
        SetDlgItemText(kEditorLabel, kEditorLabels.section(u'|', 2, 2));
        m_value = value;
        const bool ready = m_ready;
        // Setting the field's text raises EN_CHANGE, and OnValueChange would write the text
        // straight back into the list. The former state is restored afterwards.
        m_ready = false;
        SetDlgItemText(kValueEdit, value);
        m_ready = ready;
        Show(kValueEdit, true);
        if (IsRotationKey(key)) {
            // The theme's symbol, in the row before, turned by the value being edited.
            m_preview = SymbolPreview;
            // The box stays hidden here and only supplies the symbol; disabling it makes
            // GetPreviewRotation use the typed value.
            m_symbols.EnableWindow(false);
            SelectPrefix(m_symbols, m_pList->GetItemText(m_pList->GetCurSel() - 1, 2));
        }
    }
    Redraw();
}

void KxPlanAxOptsDlg::OnValueChange()
{
    if (!m_ready) return;
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    if (row < 0) return;
    m_value = GetDlgItemText(kValueEdit);
    // Written with every change of the text, so the list is up to date when another row is chosen.
    // m_params stays untouched until OnOK.
    m_pList->SetItemText(row, 2, m_value);
    // Among the rows edited in this field, only the rotations have a preview that depends on the
    // value.
    if (kxplanaxoptsdlg::IsRotationKey(CurrentKey())) Redraw();
}

void KxPlanAxOptsDlg::TakeLineType()
{
    const int item = m_lineTypes.GetCurSel();
    // Without a selection the pointer becomes null, and PaintPreview then draws no line.
    m_pLineType = item < 0
                      ? nullptr
                      : reinterpret_cast<const KxLineType*>(static_cast<std::intptr_t>(m_lineTypes.GetItemData(item)));
}

void KxPlanAxOptsDlg::PutBoxText(kxw::ComboBox& box)
{
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    const int item = box.GetCurSel();
    if (row >= 0 && item >= 0) m_pList->SetItemText(row, 2, box.GetLBText(item));
}

void KxPlanAxOptsDlg::OnSymbolDropDown()
{
    // While the box is open, the timer repaints the preview ten times a second, so it follows the
    // box's current selection. Both boxes use the same timer id.
    SetTimer(kxplanaxoptsdlg::kTimer, kxplanaxoptsdlg::kTimerMs);
}

void KxPlanAxOptsDlg::OnSymbolSelEndOk()
{
    Redraw();
}

void KxPlanAxOptsDlg::OnSymbolCloseUp()
{
    KillTimer(kxplanaxoptsdlg::kTimer);
    Redraw();
    // The list takes the name only when the box closes, so entries passed on the way do not reach
    // the row.
    PutBoxText(m_symbols);
}

void KxPlanAxOptsDlg::OnLineTypeDropDown()
{
    SetTimer(kxplanaxoptsdlg::kTimer, kxplanaxoptsdlg::kTimerMs);
}

void KxPlanAxOptsDlg::OnLineTypeSelEndOk()
{
    TakeLineType();
    Redraw();
}

void KxPlanAxOptsDlg::OnLineTypeCloseUp()
{
    KillTimer(kxplanaxoptsdlg::kTimer);
    TakeLineType();
    Redraw();
    PutBoxText(m_lineTypes);
}

void KxPlanAxOptsDlg::OnTimer(unsigned id)
{
    if (id != kxplanaxoptsdlg::kTimer) return;
    // A line type is cached in m_pLineType and must be fetched anew; the symbol is read from its
    // box during painting.
    if (m_preview == LineTypePreview) TakeLineType();
    Redraw();
}

void KxPlanAxOptsDlg::Redraw()
{
    if (kxw::Wnd* preview = GetDlgItem(kPreview)) preview->Invalidate();
    // The preview is painted by the filter installed on the dialog, so the dialog has to be
    // repainted as well as the frame control.
    Invalidate();
}

const KxSymbol* KxPlanAxOptsDlg::GetPreviewSymbol() const
{
    const int item = m_symbols.GetCurSel();
    if (m_preview != SymbolPreview || item < 0) return nullptr;
    return reinterpret_cast<const KxSymbol*>(static_cast<std::intptr_t>(m_symbols.GetItemData(item)));
}

double KxPlanAxOptsDlg::GetPreviewRotation() const
{
    return m_symbols.IsWindowEnabled() ? 0.0 : GetDouble(m_value);
}

void KxPlanAxOptsDlg::PaintPreview(QPainter& painter)
{
    const kxw::Wnd* frame = GetDlgItem(kPreview);
    if (!frame) return;
    // The painter works in the dialog's client coordinates, so the frame's screen rectangle is
    // converted first. The early returns come before save, which keeps save and restore paired.
    const QRect area = ScreenToClient(frame->GetWindowRect());
    if (area.isEmpty()) return;
    painter.save();
    painter.setClipRect(area);
    kxw::DC dc(&painter);
    if (m_preview == NoPreview) {
        painter.fillRect(area, painter.background());
    } else if (m_preview == SymbolPreview) {
        KxSymbols* symbols = KxCoreServices::Get().GetSymbols();
        if (auto* symbol = const_cast<KxSymbol*>(GetPreviewSymbol()); symbol && symbols) {
            dc.SelectPen(QPen(Qt::black, 1));
            dc.SetDCBrushColor(Qt::black);
            dc.SetTextColor(Qt::black);
            symbols->SetDC(&dc, 1);
            const double view[5] = {0.0, 0.0, 1.0, 1.0, 0.0};
            // Leaves a margin of one pixel on either side: an area of 60 x 50 gives 48.
            const double size = std::min(area.width(), area.height()) - 2;
            // The y value is passed negated: a centre at (200, 130) goes in as (200, -130).
            symbol->Draw(KxPoint(area.center().x(), -area.center().y()), size, view, QPoint(0, 0), GetPreviewRotation(),
                         0, nullptr, nullptr);
            // The shared symbol table must let go of dc before this function ends, since dc is a
            // local object. The line types are released the same way below.
            symbols->SetDC(nullptr, 0);
        }
    } else if (KxLineTypes* lineTypes = KxCoreServices::Get().GetLineTypes(); lineTypes && m_pLineType) {
        lineTypes->SetDC(&dc);
        if (KxLineTypeDC* lineDC = lineTypes->GetLineTypeDC())
            lineDC->SetCmToPixel(kxw::ScreenInfo::Current().PixelsPerCmX());
        // A horizontal line at half height, inset by 2 pixels: left 100, width 50, top 10 and
        // height 40 give (102, 30) to (147, 30), as QRect::right() is 149.
        const int y = area.top() + area.height() / 2;
        const QPoint points[2] = {QPoint(area.left() + 2, y), QPoint(area.right() - 2, y)};
        const QRegion clip(area);
        const_cast<KxLineType*>(m_pLineType)->Draw(points, 2, QPoint(0, 0), 1.0, &clip, 1);
        lineTypes->SetDC(nullptr);
    }
    painter.restore();
}

void KxPlanAxOptsDlg::OnOK()
{
    if (!UpdateData(true)) return;
    // The value goes to the place its key names, not to the row's number.
    for (int row = 0; m_pList && row < m_pList->GetItemCount() && row < KxPlanAxOptsParams::kCount; ++row)
        m_params.values[size_t(m_pList->GetKey(row))] = m_pList->GetItemText(row, 2);
    const QSize size = GetDialogSizeForSave();
    // Size and column factor must be in the members before SaveINI runs, as it was their addresses
    // that LoadINI received.
    m_width = size.width();
    m_height = size.height();
    if (m_pList) m_factor = m_pList->GetFactor();
    SaveINI(1);
    // Callers may leave out the feedback object; the default one then takes the messages from
    // saving.
    KxFeedback& feedback = m_pFeedback ? *m_pFeedback : KxFeedback::Default();
    kxplansettingsio::Save(kxplanaxoptsdlg::Persist(), KxPlanAxOptsParams::kScope,
                           QString::fromUtf16(KxPlanAxOptsParams::kSection), m_params, feedback);
    EndDialog(IDOK);
}
