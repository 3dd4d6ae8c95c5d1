// KxProfileAddonDialog: template, the ranges of the alignment parameters, the band switches, OK and Cancel.

#include "profile/ui/KxProfileAddonDialog.h"

#include "api/KxProfParam.h"
#include "framework/ui/KxSizeBand.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "profile/ui/KxProfileLayoutDialog.h"
#include "profile/ui/KxProfileLayoutTexts.h"

#include <initializer_list>
#include <utility>

namespace kxprofileaddondialog
{
// Edits the alignment parameters of a layout one range at a time, working directly on the
// parameter set passed in so that the owner's preview can follow at once. FillRange is the centre:
// it loads the list of a range, sets the check box from the band switches and selects a row for
// the editor. m_bReady keeps control events from being taken for user input while this goes on.
// Since edits take effect immediately, the constructor saves all axis items as text, and OnCancel
// writes them back. Both ways out store the window size.
const QString kSection = QStringLiteral("ProfileAddonDialog");
constexpr int kScope = 1;
constexpr int kRanges = 4;
/// The first catalogue list of set 2 (range 0).
constexpr int kFirstAxisList = 2;
/// Set 2 items of the band switches: R51 gradient band, R71 curvature band, R85 crossfall band, R98 width band.
constexpr int kGradientBand = 50;
// Items count from 0 but the record names from 1, hence R71 is item 70. RestoreAxisParameters
// makes the same step when it reads the records.
constexpr int kCurvatureBand = 70;
constexpr int kCrossfallBand = 84;
constexpr int kWidthBand = 97;
constexpr int kMinWidth = 240;
constexpr int kMinHeight = 180;

/// The switch of the range's band (-1 for range 0, which has none).
int SwitchOf(int range)
{
    switch (range) {
    case 1: return kGradientBand;
    case 2: return kCurvatureBand;
    case 3: return kCrossfallBand;
    default: return -1;
    }
}
} // namespace kxprofileaddondialog

KXW_REGISTER_RESOURCES(KxProfileAddonDialog)
{
    using namespace kxw::tpl;
    using D = KxProfileAddonDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg dialog(D::kTemplateId, u"Achse im Längsprofil");
    dialog.font(u"Microsoft Sans Serif", 8)
                            .size(250, 236)
                            .style(kxw::ws::ThickFrame)
                            .group(D::kParamGroup, u"Parameter")
                            .at(7, 4, 236, 26)
                            .end()
                            .check(D::kRangeCheck, u"&Bereich")
                            .at(14, 15, 60, 10)
                            .dropList(D::kRangeBox)
                            .at(80, 13, 156, 100)
                            .placeholder(D::kList, kxw::Kind::ListView)
                            .at(7, 36, 236, 140);
    // The editor starts at 180, just below the list, which ends at 36 + 140 = 176. A change of the
    // list's height has to move the editor and OK as well.
    D::AddValueEditor(dialog, 180).defButton(IDOK, u"OK").at(193, 216, 50, 14);
    r.AddDialog(module, dialog);
}

KXW_MAP(KxProfileAddonDialog, KxProfParamDialog)
    .onCommand(KxProfileAddonDialog::kRangeCheck, &KxProfileAddonDialog::OnRangeShown)
    .onControl(kxm::CBN_SELENDOK, KxProfileAddonDialog::kRangeBox, &KxProfileAddonDialog::OnRangeChanged);

KxProfileAddonDialog::KxProfileAddonDialog(kxw::Wnd* parent, KxProfileLayoutDialog* owner, KxDrawSheet* sheet,
                                           const QPoint& position, KxProfParam* layout)
    : KxProfParamDialog(kTemplateId, parent), m_pOwner(owner), m_position(position)
{
    m_pLayout = layout;
    SetSheet(sheet);
    if (owner) {
        // The layout dialog becomes the owner window and lends its feedback, so messages from both
        // dialogs go to the same place.
        SetOwnerWnd(owner);
        SetFeedback(owner->GetFeedback());
    }
    // The sample plan's sheet stays the owner's: the alignment dialog does not lock it a second time.
    m_bMultiDialog = 1;
    // The snapshot is taken before the window exists, and thus before any edit. Without a layout
    // it stays empty and there is nothing to restore.
    for (int item = 0; layout && item < KxProfParam::kAxisItems; ++item)
        m_snapshot.append(layout->FormatItem(2, item));
    Create(kTemplateId, parent);
}

KxProfileAddonDialog::~KxProfileAddonDialog()
{
    m_pList.reset();
}

bool KxProfileAddonDialog::OnInitDialog()
{
    using namespace kxprofileaddondialog;
    const QRect client = GetClientRect();
    m_nWidth = client.width();
    m_nHeight = client.height();
    m_dFactor = kDefaultFactor;
    // The members already hold the template's size and the default factor, which stand if nothing
    // is stored. These calls tie them to their keys, and SaveWindowSettings later saves them
    // without naming them.
    KxDialog::LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    KxDialog::LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    KxDialog::LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(kScope, kSection);
    SetTopLeft(m_position.x(), m_position.y(), nullptr);

    const int fixed = KxSizeBand::Fixed;
    const int wide = KxSizeBand::Stretching;
    const auto row = [this](std::initializer_list<std::pair<unsigned, int>> controls) {
        const int band = AddResizingBand(KxSizeBand::Fixed);
        for (const auto& [id, mode] : controls)
            AddResizingCtrl(band, id, mode);
    };
    row({{kParamGroup, wide}});
    row({{kRangeCheck, fixed}, {kRangeBox, wide}});
    const int list = AddResizingBand(KxSizeBand::Stretching);
    AddResizingCtrl(list, kList, wide);
    AddEditorBands();
    row({{unsigned(IDOK), fixed}});
    // The bands are all registered before the base class initialises the dialog, and the window
    // size is applied only after that.
    if (!KxProfParamDialog::OnInitDialog()) return false;
    ApplyWindowSize(kMinWidth, kMinHeight);
    CreateList();
    FillLineTypeBox();
    FillSymbolBox(0);
    if (auto* box = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kRangeBox))) {
        for (int range = 0; range < kRanges; ++range)
            box->AddString(kxproflayout::TextPart(kxproflayout::kRanges, range));
        box->SetCurSel(0);
    }
    // Set only after the range box is filled and its first entry selected, so that OnRangeChanged
    // ignores events from the filling. It must be set before FillRange, which puts back the state
    // it finds on entry.
    m_bReady = true;
    FillRange(0);
    return true;
}

void KxProfileAddonDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxProfParamDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kRangeCheck, m_bRangeShown);
    kxw::DDX_Text(dx, kAngleEdit, m_strAngle);
    kxw::DDX_Radio(dx, kNoPenRadio, m_nPenChoice);
}

void KxProfileAddonDialog::FillRange(int range)
{
    using namespace kxprofileaddondialog;
    if (!m_pLayout) return;
    // The old state is remembered and put back rather than simply set to true, so a call made
    // during setup does not open the handlers too early.
    const bool ready = m_bReady;
    m_bReady = false;
    m_nRange = range;
    // Ranges 0 to 3 show the catalogue lists 2 to 5 of set 2.
    FillList(kFirstAxisList + range);
    int shown = 0;
    if (range == 3) {
        int width = 0;
        m_pLayout->GetValue(2, kCrossfallBand, shown);
        m_pLayout->GetValue(2, kWidthBand, width);
        // Range 3 covers two bands, crossfall and width, so the box is ticked if either is on: 0
        // and 1 add up to 1, and only 0 and 0 leave it clear.
        shown += width;
    } else if (range > 0) {
        m_pLayout->GetValue(2, SwitchOf(range), shown);
    }
    m_bRangeShown = shown;
    // Range 0 has no band to switch. Its box is disabled and, as shown stays 0, also unticked.
    if (kxw::Wnd* check = GetDlgItem(kRangeCheck)) check->EnableWindow(range > 0);
    CheckDlgButton(kRangeCheck, shown ? 1 : 0);
    m_bReady = ready;
    // Called after the flag is back, so that the row selection is handled in the normal state and
    // the editor moves on to the new range.
    OnSelectRow();
}

void KxProfileAddonDialog::OnRangeChanged()
{
    if (!m_bReady) return;
    auto* box = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kRangeBox));
    // With nothing selected a combo box reports -1, which is raised to 0 so that the first range
    // is shown.
    FillRange(box ? std::max(0, box->GetCurSel()) : 0);
}

void KxProfileAddonDialog::OnRangeShown()
{
    if (!m_bReady || !m_pLayout) return;
    m_bRangeShown = IsDlgButtonChecked(kRangeCheck) ? 1 : 0;
    const int item = kxprofileaddondialog::SwitchOf(m_nRange);
    if (item < 0) return;
    // The switch goes straight into the layout and the preview is redrawn from it; only the
    // snapshot can take it back.
    m_pLayout->SetValue(2, item, m_bRangeShown);
    UpdateOwnerPreview();
}

void KxProfileAddonDialog::UpdateOwnerPreview()
{
    if (m_pOwner) m_pOwner->UpdatePreview(0);
}

void KxProfileAddonDialog::RestoreAxisParameters()
{
    if (!m_pLayout) return;
    for (const QString& record : m_snapshot) {
        const qsizetype bar = record.indexOf(u'|');
        // A record has two leading characters, the item number counted from 1, a bar and the
        // value. A bar before position 3, or none at all (-1), leaves no room for a number, and
        // the record is skipped.
        if (bar < 3) continue;
        // With the bar at position 4 and "51" before it, mid(2, 2) gives 51 and the item is 50.
        // Only the first bar is searched for, so a value may itself contain bars.
        const int item = record.mid(2, bar - 2).toInt() - 1;
        // The record holds the value text as the set stored it: stored again, the item is as it was.
        m_pLayout->SetValue(2, item, record.mid(bar + 1));
    }
}

void KxProfileAddonDialog::SaveWindowSettings()
{
    // The current size is taken over first, since SaveINI writes what the members hold. Both
    // callers do this before the base class closes the window.
    TakeWindowSize();
    SaveINI(kxprofileaddondialog::kScope);
}

void KxProfileAddonDialog::OnOK()
{
    SaveWindowSettings();
    KxProfParamDialog::OnOK();
}

void KxProfileAddonDialog::OnCancel()
{
    // The values must be back before the preview is drawn, or the owner would go on showing the
    // edits just dropped. The window size is saved even on Cancel, as it is not part of the
    // layout.
    RestoreAxisParameters();
    UpdateOwnerPreview();
    SaveWindowSettings();
    KxProfParamDialog::OnCancel();
}
