/*
 * Drives the whole page from one table, kPairs: the template, the KxAdjustUnknownPair objects and
 * their keys are all built from its rows. OnInitDialog loads the stored rows, turns them into
 * start values and then sets the controls according to what the network can support. A click on a
 * tick goes back through the pairs by TakeCheck, and OnOK passes every pair to the wizard's
 * session before the step moves on.
 */
#include "wizard/ui/KxAdjust3Page1.h"

#include "api/KxNetObs.h"
#include "network/KxNetwork.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "wizard/ui/KxAdjustDialog.h"
#include "wizard/ui/KxAdjustPage1.h"

namespace kxadjust3page1
{
// One row of the page. The control ids must be consecutive: check is the tick, check + 1 the
// global radio and check + 2 the groups radio, so a new row needs three free ids.
struct PairSpec
{
    int kind;
    const char* key;
    const char* row;
    unsigned check;
    const char16_t* checkText;
    const char16_t* globalText;
    const char16_t* groupsText;
};
// The order matters, since the template walks these rows straight through while it counts them off
// by kGroups. The check ids are repeated in the message map below, so a row added here needs an
// entry there too, or its tick does nothing.
const PairSpec kPairs[] = {
    {7, "NR08", "| 0.0000  |Additionskonstante (0=nein, 1=global, 2=in Gruppen)            ", 27959,
     u"&Additionskonstante", u"&Global", u"&Abfragen"},
    {8, "NR09", "| 0.0000  |Massstabskorrektur (0=nein, 1=global, 2=in Gruppen)            ", 27962, u"&Maßstab",
     u"Global", u"Abfragen"},
    {9, "NR10", "| 1.0000  |Massstab der Basislinien (0=nein, 1=global, 2=in Gruppen)      ", 27968, u"Maßstab",
     u"Global", u"Abfragen"},
    {10, "NR11", "| 1.0000  |WGS-Drehung um X (0=nein, 1=global, 2=in Gruppen)              ", 27971, u"&X-Drehung",
     u"Global", u"Abfragen"},
    {11, "NR12", "| 1.0000  |WGS-Drehung um Y (0=nein, 1=global, 2=in Gruppen)              ", 27974, u"&Y-Drehung",
     u"Global", u"Abfragen"},
    {12, "NR13", "| 1.0000  |WGS-Drehung um Z (0=nein, 1=global, 2=in Gruppen)              ", 27977, u"&Z-Drehung",
     u"Global", u"Abfragen"},
    {13, "NR14", "| 0.0000  |Massstab der Schraegstrecken (0=nein, 1=global, 2=in Gruppen)  ", 27980, u"Maßstab",
     u"Global", u"Abfragen"},
};

/// The groups of the page in the order of the pairs, with the number of pairs each holds.
struct GroupSpec
{
    const char16_t* title;
    int pairs;
};
// The pair counts must add up to the length of kPairs (2 + 4 + 1 = 7); a larger sum would read
// past the end of the table.
const GroupSpec kGroups[] = {{u"Strecken", 2}, {u"GNSS", 4}, {u"Schrägstrecken", 1}};

bool IsRotation(int kind)
{
    return kind >= 10 && kind <= 12;
}
} // namespace kxadjust3page1

KXW_REGISTER_RESOURCES(KxAdjust3Page1)
{
    using namespace kxadjust3page1;
    kxw::Dlg d(KxAdjust3Page1::kTemplate, u"&Unbekannte");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    // Each group holds its pairs, one row each: the unknown's tick, then how it is determined.
    const PairSpec* pair = kPairs;
    int y = 3;
    for (const GroupSpec& group : kGroups) {
        // A frame has 14 units plus 12 for each row, and the next one starts 4 units below it. The
        // first group, with 2 pairs at y = 3, is 38 high with rows at 14 and 26; the second starts
        // at 45 and the third at 111.
        d.group(-1, group.title).at(7, y, 203, 14 + 12 * group.pairs);
        for (int i = 0; i < group.pairs; ++i, ++pair) {
            const int row = y + 11 + 12 * i;
            d.check(static_cast<int>(pair->check), pair->checkText).at(15, row, 75, 10);
            // The Group style starts a new radio group on each row, so choosing a radio in one row
            // does not clear those of another.
            d.radio(static_cast<int>(pair->check + 1), pair->globalText, kxw::tpl::Group).at(95, row, 50, 10);
            d.radio(static_cast<int>(pair->check + 2), pair->groupsText).at(150, row, 50, 10);
        }
        d.end();
        y += 18 + 12 * group.pairs;
    }
    d.defButton(IDOK, u"&Weiter >>").at(150, 168, 60, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxAdjust3Page1, KxStepPage)
    .onControl(kxm::BN_CLICKED, 27959, &KxAdjust3Page1::OnUnknownCheck)
    .onControl(kxm::BN_CLICKED, 27962, &KxAdjust3Page1::OnUnknownCheck)
    .onControl(kxm::BN_CLICKED, 27968, &KxAdjust3Page1::OnUnknownCheck)
    .onControl(kxm::BN_CLICKED, 27971, &KxAdjust3Page1::OnUnknownCheck)
    .onControl(kxm::BN_CLICKED, 27974, &KxAdjust3Page1::OnUnknownCheck)
    .onControl(kxm::BN_CLICKED, 27977, &KxAdjust3Page1::OnUnknownCheck)
    .onControl(kxm::BN_CLICKED, 27980, &KxAdjust3Page1::OnUnknownCheck);

KxAdjust3Page1::KxAdjust3Page1(KxAdjustDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard)
{
    for (const kxadjust3page1::PairSpec& pair : kxadjust3page1::kPairs)
        m_pairs.emplace_back(pair.kind, pair.key, QString::fromLatin1(pair.row), pair.check, pair.check + 1);
}

// Kinds 7 and 8 need horizontal distances, 13 needs slope distances, and the remaining kinds 9 to
// 12 need GNSS baselines.
bool KxAdjust3Page1::IsAvailable(int kind) const
{
    const KxNetwork& network = m_wizard.GetNetwork();
    if (kind <= 8) return network.HasObsType(kxNetDistance);
    return kind == 13 ? network.HasObsType(kxNetSlopeDistance) : network.HasObsType(kxNetBaseline);
}

void KxAdjust3Page1::InitRotation(KxAdjustUnknownPair& pair) const
{
    // Off is set first, so that both early returns below leave the rotation switched off whatever
    // the stored row says.
    pair.Set(0, 0);
    const KxNetwork& network = m_wizard.GetNetwork();
    if (!network.HasObsType(kxNetBaseline)) return;
    std::int64_t count = 0, heights = 0;
    const std::int64_t start = network.GetObsBlock(kxNetFixed, &count);
    for (std::int64_t k = start; k < start + count; ++k)
        if (network.GetObs(k).to == 3) ++heights;
    if (heights < 3) return;
    const double v = pair.RowValue();
    // The first value is the tick, the second the choice of groups. With a row value of 0 and 4
    // height records, 11 network points give 12 > 11 and a tick with global, while 12 points give
    // 12 > 12 and no tick. A row value of 2 gives tick and groups. Multiplying by 3 avoids the
    // rounding of an integer division.
    pair.Set(v > 0.5 || 3 * heights > network.GetNetPointCount() ? 1 : 0, v > 1.5 ? 1 : 0);
}

bool KxAdjust3Page1::OnInitDialog()
{
    // The rows are registered first and the section is named after them; the start values below
    // are derived from the rows, so they must come after both.
    for (KxAdjustUnknownPair& pair : m_pairs)
        LoadINI(pair.Key(), pair.Row());
    LoadINI(2, KxAdjustPage1::Section(KxNetwork::kSpatial));
    for (KxAdjustUnknownPair& pair : m_pairs) {
        if (kxadjust3page1::IsRotation(pair.Kind()))
            InitRotation(pair);
        else
            pair.InitFromRow(IsAvailable(pair.Kind()));
    }
    KxStepPage::OnInitDialog();
    for (const KxAdjustUnknownPair& pair : m_pairs)
        pair.UpdateControls(*this, IsAvailable(pair.Kind()));
    return false;
}

void KxAdjust3Page1::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    for (KxAdjustUnknownPair& pair : m_pairs)
        pair.Exchange(dx);
}

// Shared by all seven ticks. It isn't told which one was clicked, so it lets each pair look at its
// own tick.
void KxAdjust3Page1::OnUnknownCheck()
{
    for (KxAdjustUnknownPair& pair : m_pairs)
        pair.TakeCheck(*this, IsAvailable(pair.Kind()));
}

void KxAdjust3Page1::OnOK()
{
    // A failed exchange keeps the user on the page with nothing applied. The session gets the
    // unknowns before the base class moves on, so later pages find them there.
    if (!UpdateData(true)) return;
    for (KxAdjustUnknownPair& pair : m_pairs)
        pair.Apply(m_wizard.Session());
    KxStepPage::OnOK();
}
