// KxOkstraLoadPlanDialog: the template, the header and range of the file, the proposed plan, the settings and the
// drawing of the new plan of the OKSTRA plan import.

#include "imex/ui/KxOkstraLoadPlanDialog.h"

#include "drawing/KxDrawScales.h"
#include "okstra/KxOkstra.h"
#include "okstra/KxOkstraFile.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>
#include <QWidget>
#include <cmath>

namespace
{
// Shows what an OKSTRA file contains, lets the user map its contents on six pages and draws the
// result as a new plan. The constructor reads header and range from the file, and OnInitDialog
// proposes name and scale and gives each page its counts and its result table. On OK the pages
// fill these tables, DrawPlan turns them and the file into a sheet, and the caller fetches it with
// TakeNewSheet. The tables belong to the dialog and stay at the same address, since the pages work
// on them directly.
constexpr unsigned kLoadPlanDialogExtentTexts = 10264;
constexpr unsigned kLoadPlanDialogPlanSize = 10172;
constexpr unsigned kLoadPlanDialogBadScale = 10174;
constexpr unsigned kLoadPlanDialogPicture = 1085;
// The dialog's smallest size is its template's: the sheet's pages need the room.
constexpr int kLoadPlanDialogMinWidth = 350;
constexpr int kLoadPlanDialogMinHeight = 450;
// Lower limit for a usable scale number. Text that is no number converts to 0 and so falls below
// it, which keeps OnScaleChanged and DrawPlan from dividing by zero.
constexpr double kLoadPlanDialogSmallestScale = 0.0001;
/// The proposed scale fits the range onto this plan area (square metres).
constexpr double kLoadPlanDialogPlanArea = 0.5;
// In the order of the sheet's first four pages, because LoadParameters pairs key and page by
// index. The tree and slope pages have no column widths.
const char* const kLoadPlanDialogWidthKeys[] = {"COLWIDTHSPOINTS", "COLWIDTHSLINES", "COLWIDTHSAREAS",
                                                "COLWIDTHSTEXTS"};
} // namespace

KXW_REGISTER_RESOURCES(KxOkstraLoadPlanDialog)
{
    using D = KxOkstraLoadPlanDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kLoadPlanDialogExtentTexts, QString::fromUtf8("Breite: %.3f m|Höhe: %.3f m"));
    r.AddString(module, kLoadPlanDialogPlanSize, QString::fromUtf8("Plangröße %.2f X %.2f cm"));
    r.AddString(module, kLoadPlanDialogBadScale,
                QString::fromUtf8("Bitte geben Sie eine gültige Maßstabszahl (z.B. 100) ein."));
    kxw::Dlg d(D::kTemplateId, u"Lade OKSTRA-Daten");
    d.font(u"Microsoft Sans Serif", 8).size(kLoadPlanDialogMinWidth, kLoadPlanDialogMinHeight).style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    // A row's field id has to be its label id plus 1, as AddBands finds the field that way.
    const struct
    {
        unsigned label;
        const char16_t* text;
        unsigned field;
    } rows[] = {{10250, u"Datei", D::kFile},           {10252, u"Version", D::kVersion},
                {10254, u"Fachbedeutung", D::kCatalogue}, {10265, u"Beschreibung", D::kDescription},
                {10267, u"Ersteller", D::kAuthor},       {10269, u"Organisation", D::kOrganisation},
                {10271, u"Autorisierung", D::kAuthorisation}};
    // The blocks are stacked by y: seven rows of 15 end at 112, the range group brings it to 160
    // and the plan group to 194. The sheet takes what is left down to 428, here 234 units, just
    // above the buttons at 432. A further row therefore costs the sheet 15 units.
    int y = 7;
    for (const auto& row : rows) {
        d.label(int(row.label), row.text).at(7, y + 2, 55, 8);
        d.edit(int(row.field), u"", kxw::Opt{kxw::ws::EsReadOnly, 0}).at(64, y, 279, 12);
        y += 15;
    }
    d.group(10256, u"Koordinatenbereich").at(7, y, 336, 44).end();
    d.label(10257, u"Rechtswert").at(13, y + 14, 45, 8);
    d.edit(D::kEastMin, u"", kxw::Opt{kxw::ws::EsReadOnly, 0}).at(60, y + 12, 70, 12);
    d.edit(D::kEastMax, u"", kxw::Opt{kxw::ws::EsReadOnly, 0}).at(134, y + 12, 70, 12);
    d.label(D::kWidthText, u"").at(210, y + 14, 127, 8);
    d.label(10258, u"Hochwert").at(13, y + 28, 45, 8);
    d.edit(D::kNorthMin, u"", kxw::Opt{kxw::ws::EsReadOnly, 0}).at(60, y + 26, 70, 12);
    d.edit(D::kNorthMax, u"", kxw::Opt{kxw::ws::EsReadOnly, 0}).at(134, y + 26, 70, 12);
    d.label(D::kHeightText, u"").at(210, y + 28, 127, 8);
    y += 48;
    d.group(10261, u"Neuer Plan").at(7, y, 336, 30).end();
    d.label(10262, u"&Planname").at(13, y + 14, 40, 8);
    d.edit(D::kPlanName).at(55, y + 12, 90, 12);
    d.label(10263, QString::fromUtf8("&Maßstab  1 :")).at(151, y + 14, 45, 8);
    d.edit(D::kScale).at(198, y + 12, 40, 12);
    d.label(D::kPlanSize, u"").at(242, y + 14, 98, 8);
    y += 34;
    // Hidden placeholder: it only marks the place where OnInitDialog puts the embedded sheet.
    d.label(D::kSheet, u"PropertySheet", kxw::tpl::Hidden).at(7, y, 336, 428 - y);
    d.defButton(IDOK, u"OK").at(121, 432, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(179, 432, 50, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxOkstraLoadPlanDialog, KxDialog)
    .onControl(kxm::EN_CHANGE, KxOkstraLoadPlanDialog::kScale, &KxOkstraLoadPlanDialog::OnScaleChanged);

KxOkstraLoadPlanDialog::KxOkstraLoadPlanDialog(KxOkstraFile& file, KxDrawData* data, KxFeedback& feedback)
    : KxDialog(kTemplateId, nullptr), m_file(file), m_pData(data), m_feedback(feedback),
      m_pSheet(std::make_unique<KxOkstraLoadPlanSheet>(this))
{
    m_strFileName = file.GetName(0);
    m_strSchemaVersion = file.GetSchemaVersion(nullptr, nullptr);
    int major = 0;
    int minor = 0;
    // Fills major and minor, so it must run before both the text and the table lookup use them.
    const QString catalogue = file.GetFblVersion(major, minor);
    m_strCatalogue = kxw::Format(QStringLiteral("%s %d.%d"), catalogue, major, minor);
    // Without the catalogue the rows have no descriptions; the import works all the same.
    KxOkstra::LoadFeatureTable(catalogue, major, minor, m_features, 0, m_feedback);
    file.GetMetaData(&m_strDescription, &m_strAuthor, &m_strOrganisation, &m_strAuthorisation);
    file.GetExtents(m_extents);
}

KxOkstraLoadPlanDialog::~KxOkstraLoadPlanDialog() = default;

std::unique_ptr<KxDrawSheet> KxOkstraLoadPlanDialog::TakeNewSheet()
{
    // Ownership passes to the caller and a second call returns null. It is also null after an OK
    // that drew nothing, so the result needs a test even when the dialog ended with IDOK.
    return std::move(m_pNewSheet);
}

void KxOkstraLoadPlanDialog::LoadParameters()
{
    // Entries are named first, and the call with a number and a section name closes the group. An
    // entry added after that call would land in the next section.
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    const auto pages = m_pSheet->Pages();
    for (int k = 0; k < 4; ++k)
        LoadINI(QString::fromLatin1(kLoadPlanDialogWidthKeys[k]), &pages[size_t(k)]->ColumnWidths());
    LoadINI(1, QStringLiteral("OkstraLoadPlanDialog"));
    KxOkstraLoadPlanPageTrees& trees = m_pSheet->m_PageTrees;
    // Trees and slopes share key names such as "LOAD" and "COLOR", so each needs its own section.
    // The colour mode is "COLBYLAY" here but "COLORBYLAY" for the slopes; making them alike would
    // lose stored settings.
    LoadINI(QStringLiteral("LOAD"), &trees.Load());
    LoadINI(QStringLiteral("LAYER"), &trees.LayerName());
    LoadINI(QStringLiteral("SYMBOL"), &trees.SymbolName());
    LoadINI(QStringLiteral("SYMSIZE"), &trees.SymbolSize());
    LoadINI(QStringLiteral("SYMROT"), &trees.SymbolRotation());
    LoadINI(QStringLiteral("COLBYLAY"), &trees.ColourMode());
    LoadINI(QStringLiteral("COLOR"), &trees.Colour());
    LoadINI(2, QStringLiteral("OkstraLoadPlanTrees"));
    KxOkstraLoadPlanPageSlopes& slopes = m_pSheet->m_PageSlopes;
    LoadINI(QStringLiteral("LOAD"), &slopes.Load());
    LoadINI(QStringLiteral("VISIBLE"), &slopes.EdgesVisible());
    LoadINI(QStringLiteral("DIST"), &slopes.Distance());
    LoadINI(QStringLiteral("RATIO"), &slopes.Ratio());
    LoadINI(QStringLiteral("LAYER"), &slopes.LayerName());
    LoadINI(QStringLiteral("STYLE"), &slopes.LineTypeName());
    LoadINI(QStringLiteral("COLORBYLAY"), &slopes.ColourMode());
    LoadINI(QStringLiteral("COLOR"), &slopes.Colour());
    LoadINI(QStringLiteral("WEIGHT"), &slopes.LineWeight());
    LoadINI(2, QStringLiteral("OkstraLoadPlanSlopes"));
}

void KxOkstraLoadPlanDialog::HandPagesTheirData()
{
    // Both arrays follow the order of Pages(): points, lines, areas, texts, trees, slopes. A page
    // that is moved or added there needs the same change in both, or it would fill another kind's
    // table.
    KxOkstraCodeMap* results[] = {&m_results.points, &m_results.lines, &m_results.areas,
                                  &m_results.texts,  &m_results.trees, &m_results.slopes};
    const KxOkstraCountMap* counts[] = {m_file.GetPointCount(), m_file.GetLineCount(), m_file.GetAreaCount(),
                                        m_file.GetTextCount(),  m_file.GetTreeCount(), m_file.GetSlopeCount()};
    int k = 0;
    for (KxOkstraLoadPlanPage* page : m_pSheet->Pages()) {
        page->SetHelpID(kTemplateId);
        // The page gets the address of its table and fills it later in CollectMapping, which takes
        // no arguments.
        page->SetMappingData(results[k], counts[k], &m_features, m_strCatalogue);
        ++k;
    }
}

void KxOkstraLoadPlanDialog::AddBands()
{
    // Each field row keeps its height; the label keeps its size and the field widens with the dialog.
    for (unsigned label : {10250u, 10252u, 10254u, 10265u, 10267u, 10269u, 10271u}) {
        const int band = AddResizingBand(0);
        AddResizingCtrl(band, label, 0);
        // Relies on the numbering of the template: the field belonging to label 10250 is 10251,
        // and so on.
        AddResizingCtrl(band, label + 1, 2);
    }
    const int range = AddResizingBand(0);
    AddResizingCtrl(range, 10256, 2);
    // Label and both coordinates keep their size, so the additional width goes to the text behind
    // them.
    const int east = AddResizingBand(0);
    for (unsigned id : {10257u, unsigned(kEastMin), unsigned(kEastMax)})
        AddResizingCtrl(east, id, 0);
    AddResizingCtrl(east, kWidthText, 2);
    const int north = AddResizingBand(0);
    for (unsigned id : {10258u, unsigned(kNorthMin), unsigned(kNorthMax)})
        AddResizingCtrl(north, id, 0);
    AddResizingCtrl(north, kHeightText, 2);
    const int plan = AddResizingBand(0);
    AddResizingCtrl(plan, 10261, 2);
    const int name = AddResizingBand(0);
    AddResizingCtrl(name, 10262, 0);
    AddResizingCtrl(name, kPlanName, 2);
    const int scale = AddResizingBand(0);
    AddResizingCtrl(scale, 10263, 0);
    AddResizingCtrl(scale, kScale, 0);
    AddResizingCtrl(scale, kPlanSize, 2);
}

bool KxOkstraLoadPlanDialog::OnInitDialog()
{
    // The template's size is taken first, as the starting value for the stored one.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadParameters();
    m_strPlanName = QFileInfo(m_strFileName).completeBaseName();
    // A range of 1000 m by 500 m is 500,000 square metres; on 0.5 square metres that is a ratio of
    // 1,000,000 in area and so 1:1000 in length, before any rounding by FitScale. The absolute
    // values allow for a range with swapped corners.
    m_strScale = KxDrawScales::FormatScale(
        KxDrawScales::FitScale(std::abs(m_extents.Width()), std::abs(m_extents.Height()), kLoadPlanDialogPlanArea), 0);
    HandPagesTheirData();
    AddBands();
    const int sheetBand = AddResizingBand(2);
    AddResizingCtrl(sheetBand, kSheet, 2);
    const int buttons = AddResizingBand(0);
    AddResizingCtrl(buttons, IDOK, 0);
    AddResizingCtrl(buttons, IDCANCEL, 0);
    // Name and scale must be set by now, because no later step here sends them to the controls.
    const bool focus = KxDialog::OnInitDialog();
    if (KxPropertySheet::CreateEmbeddedSheet(this, m_pSheet.get(), kxw::ws::Child | kxw::ws::Visible, 0)) {
        KxPropertySheet::PositionEmbeddedSheet(this, m_pSheet.get(), kSheet);
        // The band was made with the placeholder; from here on it resizes the real sheet instead.
        SetResizingCtrl(sheetBand, kSheet, m_pSheet.get());
        // The dialog's own buttons end it; the sheet's would lie over the pages.
        m_pSheet->ShowButtons(0, 0, 0, 0, 0);
    }
    if (QWidget* widget = GetWidget())
        widget->setMinimumSize(MapDialogRect(QRect(0, 0, kLoadPlanDialogMinWidth, kLoadPlanDialogMinHeight)).size());
    // The stored size comes after the sheet has entered its band, so that the sheet is resized
    // with the dialog.
    SetSize(int(m_nWidth), int(m_nHeight));
    ShowExtents();
    OnScaleChanged();
    return focus;
}

void KxOkstraLoadPlanDialog::ShowExtents()
{
    // The range fields are not part of DoDataExchange; this is the one place that fills them.
    SetTextOf(kEastMin, FormatDouble(m_extents.left, 3));
    SetTextOf(kNorthMin, FormatDouble(m_extents.bottom, 3));
    SetTextOf(kEastMax, FormatDouble(m_extents.right, 3));
    SetTextOf(kNorthMax, FormatDouble(m_extents.top, 3));
    const QStringList texts = kxw::LoadString(kLoadPlanDialogExtentTexts).split(u'|');
    SetTextOf(kWidthText, kxw::Format(texts.value(0), m_extents.Width()));
    SetTextOf(kHeightText, kxw::Format(texts.value(1), m_extents.Height()));
}

void KxOkstraLoadPlanDialog::OnScaleChanged()
{
    const double scale = GetTextOf(kScale).trimmed().toDouble();
    // While the number is empty or half typed, the last plan size stays. The negated comparison
    // also turns away NaN, which a plain "less than" would let through.
    if (!(scale >= kLoadPlanDialogSmallestScale)) return;
    // Metres divided by the scale number give metres on paper, times 100 centimetres: 500 m at
    // 1:1000 are 50.00 cm.
    SetTextOf(kPlanSize, kxw::Format(kxw::LoadString(kLoadPlanDialogPlanSize), std::abs(m_extents.Width()) / scale * 100.0,
                                     std::abs(m_extents.Height()) / scale * 100.0));
}

void KxOkstraLoadPlanDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_Text(dx, kFile, m_strFileName);
    DDX_Text(dx, kVersion, m_strSchemaVersion);
    DDX_Text(dx, kCatalogue, m_strCatalogue);
    DDX_Text(dx, kDescription, m_strDescription);
    DDX_Text(dx, kAuthor, m_strAuthor);
    DDX_Text(dx, kOrganisation, m_strOrganisation);
    DDX_Text(dx, kAuthorisation, m_strAuthorisation);
    // Name and scale are the two values the user can edit; the fields above are read-only and come
    // back unchanged.
    DDX_Text(dx, kPlanName, m_strPlanName);
    DDX_Text(dx, kScale, m_strScale);
}

std::unique_ptr<KxDrawSheet> KxOkstraLoadPlanDialog::DrawPlan(double scale)
{
    // Centimetres on the plan per metre in the field: 0.1 at 1:1000, so a width of 500 m becomes
    // 50. The scale must be above 0, which OnOK checks.
    const double f = 100.0 / scale;
    const double width = std::abs(m_extents.Width()) * f;
    const double height = std::abs(m_extents.Height()) * f;
    auto sheet = std::make_unique<KxDrawSheet>(width + 0.001, height + 0.001, m_pData, kSheetSitePlan, m_strPlanName);
    // Starts with the lower left corner of the range, taken by minimum so that swapped corners do
    // no harm. Both axes get the same factor f with zeros between them, so the drawing is neither
    // turned nor distorted. Width and height follow without the 0.001 the sheet itself gets on
    // top.
    const double params[8] = {std::min(m_extents.left, m_extents.right), std::min(m_extents.bottom, m_extents.top),
                              f, 0.0, 0.0, f, width, height};
    sheet->Start(params, 0, 0, 1);
    sheet->PlanToUtm(1);
    const std::int64_t drawn = sheet->LoadOkstraFile(&m_file, m_results);
    // With nothing drawn the unfinished sheet is deleted on return, and closing and recalculating
    // are skipped.
    if (drawn <= 0) return nullptr;
    sheet->Close();
    sheet->UtmToPlan(0);
    sheet->ReCalcSlopes(0, 0);
    return sheet;
}

void KxOkstraLoadPlanDialog::OnOK()
{
    // Brings the typed name and scale into the members that the scale test and DrawPlan read.
    if (!UpdateData(true)) return;
    const double scale = m_strScale.trimmed().toDouble();
    // A scale of 0 or below would make the plan's placement meaningless.
    if (!(scale >= kLoadPlanDialogSmallestScale)) {
        m_feedback.Ask(QStringLiteral("DrawImEx"), kTemplateId, kLoadPlanDialogPicture, 0, kLoadPlanDialogBadScale);
        // The dialog stays open with all entries, so the user can correct the scale.
        return;
    }
    // Each OK takes the pages as they are now, not what an earlier attempt collected.
    m_results = KxOkstraImportTables();
    // The first page that refuses ends the attempt and leaves the dialog open, with the tables of
    // the earlier pages already filled. The assignment above clears them in place, so the
    // addresses the pages hold stay valid.
    for (KxOkstraLoadPlanPage* page : m_pSheet->Pages())
        if (!page->CollectMapping()) return;
    m_file.ShowProgress(1);
    // A null result does not stop the closing below.
    m_pNewSheet = DrawPlan(scale);
    // Read before EndDialog, while the window still has the size the user gave it. SaveINI gets no
    // names or values; it depends on the entries that LoadParameters announced with the addresses
    // of these members.
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    SaveINI(1);
    EndDialog(IDOK);
}
