/*
 * Runs the heights page: the list of contour heights and the options of one category at a time.
 * Handlers pull the field texts into members with UpdateData, change the heights or options, then
 * rebuild the rows or write the texts back. The heights and their categories are two parallel
 * lists of the caller; m_heights works on them and the rows keep indexes into them, so a change to
 * the lists needs FillList afterwards. The size and spacing fields belong to m_category and have
 * to be stored before the category changes or the page is left.
 */
#include "plangen/ui/KxContourPage1.h"

#include "app/KxCoreServices.h"
#include "objects/KxLayers.h"
#include "plangen/KxContourKindParams.h"
#include "plangen/KxPlanTexts.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxcontourpage1
{
constexpr unsigned kCategoryNames = 10683;
constexpr unsigned kRowNames = 10663;
constexpr unsigned kColumns = 10662;
constexpr unsigned kDenseQuestion = 10604;
constexpr unsigned kDensePicture = 1080;
// A spacing below this counts as none: ShowCategory leaves the field empty for it, and
// StoreCategory turns an empty field into 0.
constexpr double kNoSpacing = 0.00001;
/// The recommended spacing in label sizes.
constexpr double kRecommended = 10.0;
// Results of the dense-label question. OnKillActive tests Back, Closed and Recommended; Keep takes
// the path of any other answer, leaving the page with the spacings as typed.
enum Answer : std::int64_t
{
    Back = 1,
    Closed = 2,
    Keep = -2,
    Recommended = -3
};

double Number(const QString& text)
{
    return GetDouble(text, 0, 0, 1);
}

KxLayers* Layers()
{
    return KxCoreServices::Get().GetLayers();
}
} // namespace kxcontourpage1

KXW_REGISTER_RESOURCES(KxContourPage1)
{
    using P = KxContourPage1;
    using namespace kxw;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The position in the combo box is used directly as the category number, so these names, like
    // the row names below, must stay in the order 0, 1, 2.
    r.AddString(module, kxcontourpage1::kCategoryNames, QString::fromUtf8("Zähllinien|Höhenlinien|Zwischenlinien"));
    r.AddString(module, kxcontourpage1::kRowNames,
                QString::fromUtf8("(1) Zähllinie|(2) Höhenlinie|(3) Zwischenlinie"));
    r.AddString(module, kxcontourpage1::kColumns, QString::fromUtf8("Kategorie      |Höhe     "));
    r.AddString(module, kxcontourpage1::kDenseQuestion,
                QString::fromUtf8("Die Beschriftung innerhalb folgender Linien wird sehr dicht:\n%s\n\nWir empfehlen "
                                  "das Zehnfache der Schriftgröße als Abstand.|&Zurück|&So übernehmen|&Wie "
                                  "empfohlen"));
    r.AddDialog(module, Dlg(P::kTemplateId, u"Höhenlinien")
                            .font(u"Microsoft Sans Serif", 8)
                            .control(P::kListId, Kind::ListView).at(7, 7, 110, 150)
                            .button(P::kDeleteCategoryId, u"Lösche Kategorie").at(7, 160, 54, 13)
                            .button(P::kDeleteAllId, u"Lösche alle").at(63, 160, 54, 13)
                            .group(-1, u"Kategorie / Höhen").at(122, 3, 130, 170)
                            .dropList(P::kCategoryId).at(128, 15, 118, 60)
                            .button(P::kLayerId, u"&Layer...").at(128, 32, 55, 13)
                            .label(-1, u"S&chriftgröße (mm)").at(128, 52, 70, 8)
                            .edit(P::kSizeId).at(200, 50, 46, 12)
                            .label(-1, u"Beschrifte ca. alle").at(128, 68, 70, 8)
                            .edit(P::kSpacingId).at(200, 66, 32, 12)
                            .label(-1, u"cm").at(235, 68, 12, 8)
                            .label(-1, u"&Ab Höhe?").at(128, 92, 70, 8)
                            .edit(P::kFromId).at(200, 90, 46, 12)
                            .label(-1, u"Ä&quidistanz?").at(128, 108, 70, 8)
                            .edit(P::kIntervalId).at(200, 106, 32, 12)
                            .button(P::kProposeId, u"&!").at(234, 106, 12, 12)
                            .label(-1, u"&Bis Höhe?").at(128, 124, 70, 8)
                            .edit(P::kToId).at(200, 122, 46, 12)
                            .button(P::kAddId, u"&Hinzufügen").at(128, 145, 118, 14)
                            .end());
}

// Size, spacing and interval have no entry here: their texts are read by UpdateData when a handler
// needs them. The two height fields report each change because the Add button depends on them.
KXW_MAP(KxContourPage1, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, KxContourPage1::kAddId, &KxContourPage1::OnAdd)
    .onControl(kxm::BN_CLICKED, KxContourPage1::kProposeId, &KxContourPage1::OnPropose)
    .onControl(kxm::BN_CLICKED, KxContourPage1::kDeleteCategoryId, &KxContourPage1::OnDeleteCategory)
    .onControl(kxm::BN_CLICKED, KxContourPage1::kDeleteAllId, &KxContourPage1::OnDeleteAll)
    .onControl(kxm::BN_CLICKED, KxContourPage1::kLayerId, &KxContourPage1::OnLayer)
    .onControl(kxm::CBN_SELENDOK, KxContourPage1::kCategoryId, &KxContourPage1::OnCategory)
    .onControl(kxm::EN_CHANGE, KxContourPage1::kFromId, &KxContourPage1::OnFromTo)
    .onControl(kxm::EN_CHANGE, KxContourPage1::kToId, &KxContourPage1::OnFromTo);

// The lists, the options and the feedback are held by reference and must outlive the page.
KxContourPage1::KxContourPage1(std::vector<double>& heights, std::vector<std::uint32_t>& categories,
                               KxContourKindParams& params, double lowest, double highest, KxFeedback& feedback)
    : KxPropertyPage(kTemplateId), m_categories(categories), m_heights(heights, categories), m_params(params),
      m_lowest(lowest), m_highest(highest), m_feedback(feedback)
{}

// The fields are exchanged as texts, not numbers, so that an empty field can be told from a typed
// 0. Each UpdateData(false) rewrites all five, so edits not yet read into the members would be
// lost.
void KxContourPage1::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kSizeId, m_size);
    kxw::DDX_Text(dx, kSpacingId, m_spacing);
    kxw::DDX_Text(dx, kFromId, m_from);
    kxw::DDX_Text(dx, kToId, m_to);
    kxw::DDX_Text(dx, kIntervalId, m_interval);
}

bool KxContourPage1::OnInitDialog()
{
    const bool result = KxPropertyPage::OnInitDialog();
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kCategoryId)) {
        for (const QString& name : kxw::LoadString(kxcontourpage1::kCategoryNames).split(u'|'))
            combo->AddString(name);
        combo->SetCurSel(0);
    }
    m_category = 0;
    if (auto* list = GetDlgItemAs<kxw::ListViewCtrl>(kListId)) {
        const QStringList columns = kxw::LoadString(kxcontourpage1::kColumns).split(u'|');
        for (int c = 0; c < columns.size(); ++c)
            list->InsertColumn(c, columns[c].trimmed());
    }
    ShowCategory();
    FillList();
    // A range is proposed only for an empty list. With heights present, from and to stay empty and
    // the Add button starts disabled.
    if (m_heights.SortedIndices().empty()) CalcRange(-1.0);
    EnableAdd();
    return result;
}

// Converts the stored cm to the mm of the size field: 0.25 becomes "2.50". Two decimals are shown,
// and StoreCategory reads that text, so finer digits do not survive the round trip.
void KxContourPage1::ShowCategory()
{
    const std::size_t c = std::size_t(m_category);
    m_size = QString::asprintf("%.2f", m_params.sizes[c] * 10.0);
    m_spacing = m_params.spacings[c] < kxcontourpage1::kNoSpacing ? QString()
                                                                   : QString::asprintf("%.2f", m_params.spacings[c]);
    UpdateData(false);
}

// Works on the member texts, not on the controls, so they must have been read before. "2.50" mm is
// stored as 0.25 cm; the spacing is in cm on both sides.
void KxContourPage1::StoreCategory()
{
    const std::size_t c = std::size_t(m_category);
    m_params.sizes[c] = kxcontourpage1::Number(m_size) * 0.1;
    m_params.spacings[c] = m_spacing.trimmed().isEmpty() ? 0.0 : kxcontourpage1::Number(m_spacing);
}

void KxContourPage1::FillList()
{
    auto* list = GetDlgItemAs<kxw::ListViewCtrl>(kListId);
    if (!list) return;
    list->DeleteAllItems();
    const QStringList names = kxw::LoadString(kxcontourpage1::kRowNames).split(u'|');
    const std::vector<double>& heights = m_heights.Heights();
    int row = 0;
    // Rows run in height order while i is the position in the unsorted lists. It is kept as item
    // data so that a selected row leads back to its entry.
    for (std::size_t i : m_heights.SortedIndices()) {
        const std::uint32_t category = m_categories[i];
        // A category number beyond the known names gives a row with an empty name instead of an
        // index out of range.
        list->InsertItem(row, category < std::uint32_t(names.size()) ? names[int(category)] : QString());
        list->SetItemText(row, 1, QString::asprintf("%.3f", heights[i]));
        list->SetItemData(row, kxw::LPARAM(i));
        ++row;
    }
}

// Changes the lists only; the rows on screen are not rebuilt here.
int KxContourPage1::AddHeight(double height)
{
    return m_heights.AddHeight(height, std::uint32_t(m_category));
}

void KxContourPage1::CalcRange(double interval)
{
    // Reads all fields first, because the UpdateData(false) at the end would otherwise overwrite a
    // size or spacing just typed.
    UpdateData(true);
    double from = 0.0;
    double to = 0.0;
    // The interval goes in and comes back: a negative one is replaced by the automatic choice,
    // which is then shown. If no range can be proposed, the fields stay as they are.
    if (!KxContourHeights::ProposeRange(m_lowest, m_highest, &interval, &from, &to)) return;
    m_from = QString::asprintf("%.3f", from);
    m_to = QString::asprintf("%.3f", to);
    m_interval = QString::asprintf("%.3f", interval);
    UpdateData(false);
}

void KxContourPage1::OnPropose()
{
    UpdateData(true);
    // A negative interval would ask for the automatic one, so a typed -5 is passed on as 5.
    CalcRange(std::fabs(kxcontourpage1::Number(m_interval)));
}

// With both ends given a series is tried first; with one end, only that height is added. With
// neither, the list is merely redrawn and a beep follows.
void KxContourPage1::OnAdd()
{
    using kxcontourpage1::Number;
    UpdateData(true);
    const bool from = !m_from.trimmed().isEmpty();
    const bool to = !m_to.trimmed().isEmpty();
    const std::uint32_t category = std::uint32_t(m_category);
    if (from && to) {
        const int added = m_heights.AddSeries(Number(m_from), Number(m_to), Number(m_interval), category);
        if (added > 0) FillList();
        if (added == 0) kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        // A negative result falls through, and the two ends are then added as single heights. Zero
        // has already beeped and ends here without touching the rows.
        if (added >= 0) return;
    }
    if (from) m_heights.AddHeight(Number(m_from), category);
    if (to) m_heights.AddHeight(Number(m_to), category);
    FillList();
    if (!from && !to) kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
}

// The category of the selected row takes precedence over the one in the combo box, which counts
// only when no row is selected.
void KxContourPage1::OnDeleteCategory()
{
    std::uint32_t category = std::uint32_t(m_category);
    if (auto* list = GetDlgItemAs<kxw::ListViewCtrl>(kListId)) {
        const int row = list->GetNextItem(-1, kxw::LVNI_SELECTED);
        if (row >= 0) category = m_categories[std::size_t(list->GetItemData(row))];
    }
    if (!m_heights.DeleteCategory(category)) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    // The remaining rows must be rebuilt, since their item data are positions in the lists that
    // have just been shortened.
    FillList();
}

void KxContourPage1::OnDeleteAll()
{
    if (m_heights.SortedIndices().empty()) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    m_heights.Clear();
    FillList();
    // Puts the page back into the state it opens in with an empty list, with the automatic range
    // proposed.
    CalcRange(-1.0);
}

// The order matters: the texts still belong to the old category, so they are read and stored
// before m_category changes. Switching first would write the old size and spacing into the new
// category.
void KxContourPage1::OnCategory()
{
    UpdateData(true);
    StoreCategory();
    // GetCurSel gives -1 without a selection; max turns that into category 0, as the value indexes
    // the option arrays.
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kCategoryId)) m_category = std::max(0, combo->GetCurSel());
    ShowCategory();
}

// Passes the address of the current category's own layer entry. Without a layer table the button
// does nothing.
void KxContourPage1::OnLayer()
{
    if (KxLayers* layers = kxcontourpage1::Layers())
        layers->UpdateLayer(&m_params.layers[std::size_t(m_category)], 1, m_feedback);
}

void KxContourPage1::OnFromTo()
{
    EnableAdd();
}

// Asks the controls themselves, because m_from and m_to hold only what the last UpdateData read.
// One filled field is enough, as OnAdd accepts a single height.
void KxContourPage1::EnableAdd()
{
    const kxw::Wnd* from = GetDlgItem(kFromId);
    const kxw::Wnd* to = GetDlgItem(kToId);
    const bool any = (from && !from->GetWindowText().trimmed().isEmpty()) ||
                     (to && !to->GetWindowText().trimmed().isEmpty());
    if (kxw::Wnd* add = GetDlgItem(kAddId)) add->EnableWindow(any);
}

bool KxContourPage1::OnKillActive()
{
    using namespace kxcontourpage1;
    if (!KxPropertyPage::OnKillActive()) return false;
    // Comes before the density check so that the category on screen is judged by its latest texts.
    // The values stay stored even if the user then chooses to remain on the page.
    StoreCategory();
    if (!m_spacingCheck) return true;
    const std::vector<int> dense = KxContourHeights::DenseCategories(m_categories, m_params.sizes, m_params.spacings);
    if (dense.empty()) return true;
    const QStringList names = kxw::LoadString(kRowNames).split(u'|');
    QString listed;
    for (int c : dense)
        listed += u'\n' + names.value(c);
    const std::int64_t answer =
        m_feedback.Ask(QString::fromLatin1(kxplantexts::kModule), 0, kDensePicture, 0, kDenseQuestion, listed);
    if (answer == Back || answer == Closed) return false;
    if (answer == Recommended) {
        // Only the categories found too dense are changed: a label size of 0.25 cm gives a spacing
        // of 2.5 cm.
        for (int c : dense)
            m_params.spacings[std::size_t(c)] = kRecommended * m_params.sizes[std::size_t(c)];
        // Without this the field would keep the old spacing, and the next StoreCategory would
        // write it back over the recommended one.
        ShowCategory();
    }
    return true;
}
