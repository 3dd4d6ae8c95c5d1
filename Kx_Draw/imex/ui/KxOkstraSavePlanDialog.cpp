// KxOkstraSavePlanDialog: the template, the counts, the version and catalogue choices, the settings and the embedded
// sheet of the OKSTRA plan export.

#include "imex/ui/KxOkstraSavePlanDialog.h"

#include "files/KxFolders.h"
#include "okstra/KxOkstra.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <QWidget>

namespace
{
// Collects what is needed to export the drawing as OKSTRA data: header texts, schema version,
// feature catalogue and the assignments made on the embedded pages. OnInitDialog loads the
// catalogues and settings, counts the elements and hands the pages pointers to the dialog's own
// maps, in that order because each step uses the one before. Choosing another catalogue reloads
// the shared feature table and tells the pages. OnOK gathers the results page by page and ends the
// dialog only if each feature page accepts; GetHeader and GetMetaData then return the stored
// values.
constexpr int kSavePlanDialogMinWidth = 220;
constexpr int kSavePlanDialogMinHeight = 300;
constexpr int kSavePlanDialogScope = 1;
/// Element types of the counter by page: symbols, polylines, areas, texts; slope hatchings.
constexpr unsigned kSavePlanDialogTypes[] = {2, 1, 4, 3};
constexpr unsigned kSavePlanDialogSlopeType = 7;
// These tables run parallel to kSavePlanDialogTypes, FeaturePages() and FeatureResults(); an index
// must mean the same page in all of them. Index 2, for example, is areas: type 4, "Flaeche",
// "AREAPATTERNS" and "COLWIDTHSAREAS".
const char* const kSavePlanDialogKinds[] = {"Punkt", "Linie", "Flaeche", "Text"};
const char* const kSavePlanDialogNameKeys[] = {"SYMBOLNAMES", "LINETYPES", "AREAPATTERNS", "TEXTFONTS"};
const char* const kSavePlanDialogWidthKeys[] = {"COLWIDTHSPOINTS", "COLWIDTHSLINES", "COLWIDTHSAREAS",
                                                "COLWIDTHSTEXTS"};
} // namespace

KXW_REGISTER_RESOURCES(KxOkstraSavePlanDialog)
{
    using D = KxOkstraSavePlanDialog;
    kxw::Dlg d(D::kTemplateId, u"Speichere OKSTRA-Daten");
    d.font(u"Microsoft Sans Serif", 8).size(220, 316).style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    const struct
    {
        unsigned label;
        const char16_t* text;
        unsigned field;
    } rows[] = {{D::kFileLabel, u"Datei", D::kFile},
                {D::kVersionLabel, u"Version", D::kVersion},
                {D::kCatalogueLabel, u"Fachbedeutung", D::kCatalogue},
                {D::kDescriptionLabel, u"Beschreibung", D::kDescription},
                {D::kAuthorLabel, u"Ersteller", D::kAuthor},
                {D::kOrganisationLabel, u"Organisation", D::kOrganisation},
                {D::kAuthorisationLabel, u"Autorisierung", D::kAuthorisation}};
    int y = 7;
    for (const auto& row : rows) {
        // The label is 8 units high and the edit 12, so an offset of 2 centres it on the field.
        d.label(row.label, row.text).at(7, y + 2, 55, 8);
        // Version and catalogue can only be picked from lists, and the file name, which is passed
        // to the constructor, is read-only; the other fields are free text.
        if (row.field == D::kVersion || row.field == D::kCatalogue)
            d.dropList(row.field).at(64, y, 149, 100);
        else if (row.field == D::kFile)
            d.edit(row.field, u"", kxw::Opt{kxw::ws::EsReadOnly, 0}).at(64, y, 149, 12);
        else
            d.edit(row.field).at(64, y, 149, 12);
        y += 15;
    }
    // A hidden placeholder whose place the property sheet takes in OnInitDialog. After seven rows
    // y is 7 + 7 * 15 = 112, so it is 178 high and ends at 290, just above the buttons at 296.
    d.label(D::kSheet, u"PropertySheet", kxw::tpl::Hidden).at(7, y, 206, 290 - y);
    d.defButton(IDOK, u"OK").at(56, 296, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(114, 296, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxOkstraSavePlanDialog, KxDialog)
    .onControl(kxm::CBN_SELENDOK, KxOkstraSavePlanDialog::kCatalogue, &KxOkstraSavePlanDialog::OnSelectFeatureList);

KxOkstraSavePlanDialog::KxOkstraSavePlanDialog(const QString& fileName, KxDrawSheet* sheet, KxFeedback& feedback)
    : KxDialog(kTemplateId, nullptr), m_pDrawSheet(sheet), m_feedback(feedback), m_strFileName(fileName),
      m_pSheet(std::make_unique<KxOkstraSavePlanSheet>(this))
{
    KxFolders* folders = KxServices::Get().GetFolders();
    // Without the class library the lists stay empty and OK is refused.
    KxOkstra::InitOklabi(folders ? folders->GetDatFolder(1) : QString(), m_feedback);
}

KxOkstraSavePlanDialog::~KxOkstraSavePlanDialog() = default;

// Same order as the feature pages. The results of the trees page are handed over separately in
// HandPagesTheirData.
std::array<KxOkstraCodeMap*, 4> KxOkstraSavePlanDialog::FeatureResults()
{
    return {&m_results.points, &m_results.lines, &m_results.areas, &m_results.texts};
}

// Counts one kind again, for the page that calls it through the SetRecount callback. A kind that
// is not in the table changes nothing.
void KxOkstraSavePlanDialog::CountElements(const QString& kind, int useNames)
{
    for (int k = 0; k < 4; ++k) {
        if (kind != QLatin1String(kSavePlanDialogKinds[k])) continue;
        // Cleared first, so that entries counted under the other naming do not remain. The page
        // holds a pointer to this same map and sees the new counts.
        m_counts[size_t(k)].clear();
        if (m_pDrawSheet)
            m_pDrawSheet->GetElementCount(kSavePlanDialogTypes[k], m_counts[size_t(k)], useNames == 1 ? 1 : 0, 1);
    }
}

void KxOkstraSavePlanDialog::CountAll()
{
    // The names switch of each page decides how its elements are counted, so LoadParameters has to
    // have run before.
    const auto pages = m_pSheet->FeaturePages();
    for (KxOkstraCountMap& counts : m_counts) counts.clear();
    m_nSlopeCount = 0;
    if (!m_pDrawSheet) return;
    // The four kinds, the symbols per layer and the slope hatchings in one pass over the drawing.
    KxOkstraCountMap slopes;
    std::array<KxDrawBase::ElementCountQuery, 6> queries;
    for (int k = 0; k < 4; ++k)
        queries[size_t(k)] = {kSavePlanDialogTypes[k], pages[size_t(k)]->UseNames() == 1 ? 1 : 0, &m_counts[size_t(k)]};
    // Symbols are counted a second time for the trees page, into a map of their own and with names
    // off, whatever the points page has chosen. A recount by the points page therefore leaves them
    // alone.
    queries[4] = {kSavePlanDialogTypes[0], 0, &m_counts[4]};
    queries[5] = {kSavePlanDialogSlopeType, 0, &slopes};
    m_pDrawSheet->GetElementCounts(queries, 1);
    // The slopes page needs only the total: entries of 3 and 5 give 8.
    for (const auto& entry : slopes)
        m_nSlopeCount += entry.second;
}

void KxOkstraSavePlanDialog::LoadParameters()
{
    // Defaults come first, so they hold where no setting is stored. OnOK calls SaveINI with the
    // scope alone, so the pairs of key and member given here also determine what is saved.
    m_strSchemaVersion = QStringLiteral("1.015");
    m_strCatalogue = QStringLiteral("alle 1.6");
    LoadINI(QStringLiteral("OKVERSION"), &m_strSchemaVersion);
    LoadINI(QStringLiteral("OKFBL"), &m_strCatalogue);
    LoadINI(QStringLiteral("OKDESCRIPTION"), &m_strDescription);
    LoadINI(QStringLiteral("OKAUTHOR"), &m_strAuthor);
    LoadINI(QStringLiteral("OKCOMPANY"), &m_strOrganisation);
    LoadINI(QStringLiteral("OKAUTHORITY"), &m_strAuthorisation);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    const auto pages = m_pSheet->FeaturePages();
    for (int k = 0; k < 4; ++k) {
        // The keys are bound to variables inside the pages, so a page starts with its stored names
        // switch and column widths.
        LoadINI(QString::fromLatin1(kSavePlanDialogNameKeys[k]), &pages[size_t(k)]->UseNames());
        LoadINI(QString::fromLatin1(kSavePlanDialogWidthKeys[k]), &pages[size_t(k)]->ColumnWidths());
    }
    LoadINI(QStringLiteral("COLWIDTHSTREES"), &m_pSheet->m_PageTrees.ColumnWidths());
    LoadINI(QStringLiteral("SLOPEEXCHANGE"), &m_pSheet->m_PageSlopes.Exchange());
    LoadINI(kSavePlanDialogScope, QStringLiteral("OkstraSavePlanDialog"));
    // Only now does m_strCatalogue hold the stored choice, so the feature table is loaded last.
    LoadChosenTable();
}

void KxOkstraSavePlanDialog::LoadChosenTable()
{
    const auto found = m_catalogues.find(m_strCatalogue);
    // An unknown catalogue leaves m_features as it is. The lookup needs m_catalogues, which
    // OnInitDialog fills beforehand.
    if (found == m_catalogues.end()) return;
    KxOkstra::LoadFeatureTable(found->second.name, found->second.major, found->second.minor, m_features, 0,
                               m_feedback);
}

void KxOkstraSavePlanDialog::HandPagesTheirData()
{
    const auto pages = m_pSheet->FeaturePages();
    const auto results = FeatureResults();
    for (int k = 0; k < 4; ++k) {
        KxOkstraSavePlanPage* page = pages[size_t(k)];
        page->SetHelpID(kTemplateId);
        page->SetFeedback(m_feedback);
        // The callback captures the dialog; that holds because the dialog owns the sheet and with
        // it the pages.
        page->SetRecount([this](const QString& kind, int useNames) { CountElements(kind, useNames); });
        // The pages get pointers to the dialog's maps, not copies of their own. The maps can be
        // refilled later but must stay where they are while the pages exist.
        page->SetExportData(results[size_t(k)], &m_counts[size_t(k)], &m_features, m_strCatalogue);
    }
    m_pSheet->m_PageTrees.SetExportData(&m_results.trees, &m_counts[4]);
    // The total is passed as a number, so CountAll must have finished.
    m_pSheet->m_PageSlopes.SetSlopeCount(m_nSlopeCount);
}

void KxOkstraSavePlanDialog::AddBands()
{
    // Each field row keeps its height; the label keeps its size and the field widens with the dialog.
    for (unsigned label : {kFileLabel, kVersionLabel, kCatalogueLabel, kDescriptionLabel, kAuthorLabel,
                           kOrganisationLabel, kAuthorisationLabel}) {
        const int band = AddResizingBand(0);
        AddResizingCtrl(band, label, 0);
        // Relies on the id of each field being the id of its label plus 1; ids added for a new row
        // have to keep to this.
        AddResizingCtrl(band, label + 1, 2);
    }
}

bool KxOkstraSavePlanDialog::OnInitDialog()
{
    // Has to come before LoadParameters, which ends by looking up the stored catalogue in this
    // map.
    KxOkstra::LoadFeatureTables(m_catalogues);
    // The size of the template serves as the default that LoadParameters may replace with the
    // stored one.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadParameters();
    CountAll();
    HandPagesTheirData();
    AddBands();
    // This band takes up the extra height, while the field rows and the buttons keep theirs.
    const int sheetBand = AddResizingBand(2);
    AddResizingCtrl(sheetBand, kSheet, 2);
    const int buttons = AddResizingBand(0);
    AddResizingCtrl(buttons, IDOK, 0);
    AddResizingCtrl(buttons, IDCANCEL, 0);
    const bool focus = KxDialog::OnInitDialog();
    // The sheet is created as a child window, so this follows the base initialisation. Its place
    // comes from the kSheet label, and the sheet then replaces that label in the resizing band.
    if (KxPropertySheet::CreateEmbeddedSheet(this, m_pSheet.get(), kxw::ws::Child | kxw::ws::Visible, 0)) {
        KxPropertySheet::PositionEmbeddedSheet(this, m_pSheet.get(), kSheet);
        SetResizingCtrl(sheetBand, kSheet, m_pSheet.get());
    }
    // The minimum is given in dialog units and converted to pixels. It is set before the stored
    // size is applied.
    if (QWidget* widget = GetWidget())
        widget->setMinimumSize(MapDialogRect(QRect(0, 0, kSavePlanDialogMinWidth, kSavePlanDialogMinHeight)).size());
    SetSize(int(m_nWidth), int(m_nHeight));
    FillVersionCombo();
    FillCatalogueCombo();
    // Usually the selected text equals m_strCatalogue and nothing happens. As FillCatalogueCombo
    // ignores case, a stored "ALLE 1.6" can select "alle 1.6"; the spelling of the list is then
    // taken over and its table loaded.
    OnSelectFeatureList();
    return focus;
}

void KxOkstraSavePlanDialog::FillVersionCombo()
{
    auto* versions = GetDlgItemAs<kxw::ComboBox>(kVersion);
    if (!versions) return;
    QStringList known;
    KxOkstra::LoadXMLSchemaVersions(known);
    versions->ResetContent();
    for (const QString& version : known)
        versions->AddString(version);
    // indexOf gives -1 for a version that is not in the list, which leaves the box without a
    // selection; OnOK then refuses until one is chosen.
    versions->SetCurSel(int(known.indexOf(m_strSchemaVersion)));
}

void KxOkstraSavePlanDialog::FillCatalogueCombo()
{
    auto* catalogues = GetDlgItemAs<kxw::ComboBox>(kCatalogue);
    if (!catalogues) return;
    m_catalogues.clear();
    KxOkstra::LoadFeatureTables(m_catalogues);
    catalogues->ResetContent();
    int chosen = -1;
    for (const auto& entry : m_catalogues) {
        // The index returned by AddString is remembered, not the loop position, so the selection
        // is right even if the box orders its entries itself.
        const int item = catalogues->AddString(entry.first);
        if (entry.first.compare(m_strCatalogue, Qt::CaseInsensitive) == 0) chosen = item;
    }
    catalogues->SetCurSel(chosen);
}

QString KxOkstraSavePlanDialog::ChosenText(unsigned id) const
{
    const auto* box = GetDlgItemAs<kxw::ComboBox>(id);
    // A missing box is treated like one without a selection; both give an empty string.
    const int item = box ? box->GetCurSel() : -1;
    return item >= 0 ? box->GetLBText(item) : QString();
}

void KxOkstraSavePlanDialog::OnSelectFeatureList()
{
    const QString chosen = ChosenText(kCatalogue);
    // Choosing the current catalogue again does not reload the table or disturb the pages.
    if (chosen.isEmpty() || chosen == m_strCatalogue) return;
    m_strCatalogue = chosen;
    if (m_catalogues.find(m_strCatalogue) == m_catalogues.end()) return;
    // Emptied first, so that features of the previous catalogue do not mix with the new ones.
    m_features.clear();
    LoadChosenTable();
    // The pages already point to m_features but cannot notice that its content changed, so each
    // one is told.
    for (KxOkstraSavePlanPage* page : m_pSheet->FeaturePages())
        page->ChangeFeatureTable(&m_features, m_strCatalogue);
}

void KxOkstraSavePlanDialog::DoDataExchange(kxw::DataExchange& dx)
{
    // The two combo boxes are not exchanged here; OnOK reads them through ChosenText.
    KxDialog::DoDataExchange(dx);
    DDX_Text(dx, kFile, m_strFileName);
    DDX_Text(dx, kDescription, m_strDescription);
    DDX_Text(dx, kAuthor, m_strAuthor);
    DDX_Text(dx, kOrganisation, m_strOrganisation);
    DDX_Text(dx, kAuthorisation, m_strAuthorisation);
}

void KxOkstraSavePlanDialog::OnOK()
{
    if (!UpdateData(true)) return;
    const QString version = ChosenText(kVersion);
    const QString catalogue = ChosenText(kCatalogue);
    // Without both the writer would get no table name and version 0.0.
    if (version.isEmpty() || catalogue.isEmpty() || m_catalogues.find(catalogue) == m_catalogues.end()) return;
    // Taken over only after the checks, so a refused OK leaves the previous choice in place.
    m_strSchemaVersion = version;
    m_strCatalogue = catalogue;
    // A feature page can refuse its results; the dialog then stays open and the settings are not
    // saved.
    for (KxOkstraSavePlanPage* page : m_pSheet->FeaturePages())
        if (!page->CollectResults()) return;
    m_pSheet->m_PageTrees.CollectResults();
    m_nSlopeExport = m_pSheet->m_PageSlopes.CollectResults() ? 1 : 0;
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    // Saved after the results and the current size have been collected, so the stored values
    // belong to an accepted dialog.
    SaveINI(kSavePlanDialogScope);
    EndDialog(IDOK);
}

int KxOkstraSavePlanDialog::GetMetaData(QStringList& texts) const
{
    // The order is fixed: description, author, organisation, authorisation. The list is replaced,
    // not extended, so the return value is 4.
    texts = {m_strDescription, m_strAuthor, m_strOrganisation, m_strAuthorisation};
    return int(texts.size());
}

KxOkstraSaveHeader KxOkstraSavePlanDialog::GetHeader() const
{
    KxOkstraSaveHeader header;
    header.path = m_strFileName;
    header.schemaVersion = m_strSchemaVersion;
    // The combo text is only the key; the header gets the name and version numbers of the table
    // behind it. If the key is not found, these three fields keep the header's initial values.
    if (const auto found = m_catalogues.find(m_strCatalogue); found != m_catalogues.end()) {
        header.fblCatalogue = found->second.name;
        header.fblMajor = found->second.major;
        header.fblMinor = found->second.minor;
    }
    header.description = m_strDescription;
    header.author = m_strAuthor;
    header.organisation = m_strOrganisation;
    header.authorisation = m_strAuthorisation;
    return header;
}
