// KxProfImpoDcDialog: the Trimble DC cross-section import dialog, and the registration of the DC profile format.

#include "profile/formats/ui/KxProfImpoDcDialog.h"

#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxWaitCursor.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfDcFile.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/ui/KxProfExpoDcDialog.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxprofimpodcdialog
{
/// Two stations within this are one when the list is taken back.
constexpr double kSameStation = 0.0001;

// The feedback must be set before CheckFile, which builds the file object with it. Returns 1 only
// when the dialog ended with IDOK; a file without an offered alignment gives 0 and no dialog.
int Load(KxProfilesFacade& profiles, const QString& path, KxFeedback& feedback)
{
    KxProfImpoDcDialog dialog(profiles);
    dialog.SetFeedback(&feedback);
    if (!dialog.CheckFile(path)) return 0;
    return dialog.DoModal() == IDOK ? 1 : 0;
}

int Save(KxProfilesFacade& profiles, const QString& path, int openMode, KxFeedback& feedback)
{
    KxProfExpoDcDialog dialog(profiles, path, openMode);
    dialog.SetFeedback(&feedback);
    return dialog.DoModal() == IDOK ? 1 : 0;
}
} // namespace kxprofimpodcdialog

KXW_REGISTER_RESOURCES(KxProfImpoDcDialog)
{
    using namespace kxw::tpl;
    using D = KxProfImpoDcDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Trimble Profile laden");
    d.font(u"Microsoft Sans Serif", 8).size(186, 170);
    d.label(-1, u"&Bezugsachse").at(7, 9, 50, 8);
    d.dropList(D::kAxisBox, TabStop).at(60, 7, 119, 100);
    d.placeholder(D::kStationList, kxw::Kind::ListView).at(7, 25, 172, 118);
    d.defButton(IDOK, u"OK").at(78, 149, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(129, 149, 50, 14);
    r.AddDialog(module, d);
    r.AddString(module, D::kStationTitle, QStringLiteral("Stationen"));
    KxProfExchange::RegisterFormat(KxProfExchange::kCodeTrimbleDc, &kxprofimpodcdialog::Load,
                                   &kxprofimpodcdialog::Save);
}

// A choice in the alignment box leads to OnAxisChanged, which swaps the station list.
KXW_MAP(KxProfImpoDcDialog, KxProfExchangeDialog)
    .onControl(kxm::CBN_SELENDOK, KxProfImpoDcDialog::kAxisBox, &KxProfImpoDcDialog::OnAxisChanged);

KxProfImpoDcDialog::KxProfImpoDcDialog(KxProfilesFacade& profiles, kxw::Wnd* parent)
    : KxProfExchangeDialog(kTemplateId, profiles, parent)
{}

KxProfImpoDcDialog::~KxProfImpoDcDialog() = default;

// The file object is kept as a member because its offers are the dialog's working data: the
// station list is filled from them, edits are written back to them, and ImportAll reads them at
// the end.
bool KxProfImpoDcDialog::CheckFile(const QString& path)
{
    SetPath(path);
    m_file = std::make_unique<KxProfDcFile>(Feedback());
    return m_file->CheckFile(path);
}

// Null when the control is missing or is not a combo box; callers test for that.
kxw::ComboBox* KxProfImpoDcDialog::AxisList() const
{
    return dynamic_cast<kxw::ComboBox*>(GetDlgItem(kAxisBox));
}

bool KxProfImpoDcDialog::OnInitDialog()
{
    const bool result = KxProfExchangeDialog::OnInitDialog();
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(static_cast<unsigned>(kStationList), this, nullptr)) {
        // The dialog still works without the list. StoreStations then does nothing, and the import
        // uses the stations and flags as the file check left them.
        m_pList.reset();
    } else {
        m_pList->SetTitle(kStationTitle, 1.0);
        m_pList->SetListMode(1, 0);
        m_pList->SetSortModus(0, 3, 1);
        m_pList->ShowTooltips(nullptr, 1);
    }
    if (kxw::ComboBox* axes = AxisList()) {
        axes->ResetContent();
        if (m_file) {
            // Entries go in by the order of Offers(), and ShowStations and OnAxisChanged use the
            // box's selection index directly as the offer index. The box must therefore not be
            // sorted.
            for (std::size_t k = 0; k < m_file->Offers().size(); ++k) {
                const int item = axes->AddString(m_file->Offers()[k].axis->GetName().trimmed());
                axes->SetItemData(item, static_cast<std::int64_t>(k));
            }
        }
    }
    ShowStations(0);
    return result;
}

void KxProfImpoDcDialog::ShowStations(int index)
{
    // An index outside the offers, such as -1 from a box without a selection, changes nothing: the
    // rows and m_shown stay as they are and still belong together.
    if (!m_file || index < 0 || index >= static_cast<int>(m_file->Offers().size())) return;
    if (kxw::ComboBox* axes = AxisList()) axes->SetCurSel(index);
    // Records whose stations the list holds, so that StoreStations later writes them back to the
    // right offer. It is set even when there is no list.
    m_shown = index;
    if (!m_pList) return;
    m_pList->DeleteAllItems();
    const KxProfDcFile::Offer& offer = m_file->Offers()[static_cast<std::size_t>(index)];
    for (std::size_t k = 0; k < offer.stations.size(); ++k) {
        m_pList->InsertItem(m_pList->GetItemCount(), KxAxisTexts::FormatStation(offer.stations[k], 3, 0),
                            static_cast<std::uint64_t>(k), offer.flags[k] != 0 ? 1 : 0);
    }
}

// Rebuilds the offer's stations and flags from the rows. The two vectors run in parallel, so each
// insertion has to touch both at the same place.
void KxProfImpoDcDialog::StoreStations(int index)
{
    if (!m_file || !m_pList || index < 0 || index >= static_cast<int>(m_file->Offers().size())) return;
    KxProfDcFile::Offer& offer = m_file->Offers()[static_cast<std::size_t>(index)];
    offer.stations.clear();
    offer.flags.clear();
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const QString text = m_pList->GetItemText(row, 0);
        int error = 0;
        const double station = GetDouble(text, 0, text.size(), 1, &error);
        // The station is read back from the row's text, and a row whose text gives no finite
        // number is dropped.
        if (!std::isfinite(station)) continue;
        // The first of two near-equal rows wins, together with its check mark. After 100.0, a row
        // with 100.00005 is skipped, while 100.0002 is kept as a station of its own.
        const bool known = std::any_of(offer.stations.begin(), offer.stations.end(), [station](double s) {
            return std::fabs(s - station) <= kxprofimpodcdialog::kSameStation;
        });
        if (known) continue;
        // Keeps the stations ascending whatever the order of the rows. With 10 and 30 stored, 20
        // finds the place before 30, so its flag and its value both go to index 1. The flag must
        // go in first: inserting into stations invalidates the iterator from which the index is
        // computed.
        const auto at = std::upper_bound(offer.stations.begin(), offer.stations.end(), station);
        offer.flags.insert(offer.flags.begin() + (at - offer.stations.begin()), m_pList->GetCheck(row) ? 1 : 0);
        offer.stations.insert(at, station);
    }
}

void KxProfImpoDcDialog::OnAxisChanged()
{
    // Must come first, since ShowStations clears the rows and moves m_shown to the new alignment;
    // the edits for the old one would be lost.
    StoreStations(m_shown);
    kxw::ComboBox* axes = AxisList();
    ShowStations(axes ? axes->GetCurSel() : 0);
}

void KxProfImpoDcDialog::OnOK()
{
    if (!UpdateData(true)) return;
    // The edits of the alignment on display exist only in the list until now. Those of the others
    // were stored when the user switched away from them.
    StoreStations(m_shown);
    if (m_file) {
        kxw::WaitCursor wait;
        m_file->ImportAll(Profiles());
    }
    EndDialog(IDOK);
}
