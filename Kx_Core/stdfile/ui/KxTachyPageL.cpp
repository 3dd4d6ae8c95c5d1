// KxTachyPageL: the line method and its options.

#include "stdfile/ui/KxTachyPageL.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "stdfile/ui/KxPageControls.h"
#include "stdfile/ui/KxTachyPage3.h"
#include "utilities/KxFrameworkText.h"

using namespace kxw;
using namespace kxw::tpl;

// Fills the line page, moves its values between controls and members, and keeps the controls in
// step with the chosen line method. The method number runs through it all: it is the row in the
// list, the index into the name and explanation texts, and the argument of ApplyMethod, which runs
// at start and on each new selection. The owner has to set the line attributes before the page is
// initialised, because OnInitDialog is the place where their list is filled and the coding edits
// give way to it.
KXW_REGISTER_RESOURCES(KxTachyPageL)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(5690, u"Linien").font(u"Microsoft Sans Serif", 8)
                    .dropList(5691)
                    .label(5692, u"")
                    .label(5641, u"Wort").label(5642, u"Bedingung")
                    .edit(5693).edit(5694).dropList(5697)
                    .check(5699, u"Nur &letzen Teil der Codierung verwenden")
                    .check(5695, u"&Nur Punkte mit gleicher Punktart verbinden")
                    .check(5696, u"&Linien unterbrechen bei Wechsel der Punktart")
                    .button(5698, u"&Liniencodes..."));
}

namespace
{
// Parts are counted from 0. An index past the last part gives an empty string, so a text with too
// few parts shows blank.
QString Part(unsigned id, const QString& fallback, int index)
{
    return kxframework::Text(id, fallback).section(u'|', index, index);
}

QString Explanation(int method)
{
    // The parts stand in method order, as in MethodText: method 3 picks the fourth part, the one
    // on the codes 1, 2 and 3. Change both texts together.
    return Part(5692,
                QStringLiteral("Die Linieninformation wird nicht verwendet.|Die Linieninformation nennt den Punkt, zu "
                               "dem verbunden wird (\"-\" oder \"0\": der vorige Punkt).|Die Linieninformation ist "
                               "eine Liniennummer; ein führendes \"-\" beendet die Linie.|Die Linieninformation ist "
                               "ein Liniencode: 1 beginnt, 2 setzt fort, 3 beendet eine Linie.|Eine negative Punktart "
                               "verbindet zum nächsten Punkt.|Eine negative Punktart verbindet zum vorigen Punkt."),
                method);
}
} // namespace

KxTachyPageL::KxTachyPageL()
    : KxPropertyPage(kTemplateId)
    , m_strWordHeader(kxframework::Text(5641, QStringLiteral("Wort")))
    , m_strConditionHeader(kxframework::Text(5642, QStringLiteral("Bedingung")))
{
}

KxTachyPageL::~KxTachyPageL() = default;

QString KxTachyPageL::MethodText(int method)
{
    // The row number is taken as the method number by DDX_CBIndex and GetCurSel, so the order of
    // these parts must not change.
    return Part(5691,
                QStringLiteral("Keine Linienverbindung|Verbinde zum benannten Punkt|Linien-Nummer|Linien-Steuerung "
                               "1-2...2-3|Negative Punktart nach vorne verbinden|Negative Punktart nach hinten "
                               "verbinden"),
                method);
}

bool KxTachyPageL::OnInitDialog()
{
    // The rows must exist before the data exchange can select m_nMethod by its index, hence the
    // filling ahead of the base class call.
    if (auto* combo = dynamic_cast<ComboBox*>(GetDlgItem(kMethodId))) {
        for (int method = 0; method < kMethodCount; ++method)
            combo->AddString(MethodText(method));
    }
    if (!m_lineAttributes.empty())
        ShowLineAttributes();
    const bool result = KxPropertyPage::OnInitDialog();
    ApplyMethod(m_nMethod);
    // ApplyMethod enables these two edits but does not show them, so hiding them once lasts for
    // all later method changes.
    if (!m_lineAttributes.empty()) {
        kxpages::ShowControl(*this, kCodingWordId, false);
        kxpages::ShowControl(*this, kCodingConditionId, false);
    }
    // If both flags come in set, equal wins: its box stays checked and the divide box is cleared
    // and disabled.
    if (m_nEqual || m_nDivide)
        ApplyExclusion(m_nEqual ? kEqualId : kDivideId);
    // Editing the line codes of the object types is not available here.
    kxpages::EnableControl(*this, kLineCodesId, false);
    return result;
}

void KxTachyPageL::DoDataExchange(DataExchange& dx)
{
    DDX_Text(dx, KxTachyPage3::kWordHeaderId, m_strWordHeader);
    DDX_Text(dx, KxTachyPage3::kConditionHeaderId, m_strConditionHeader);
    DDX_CBIndex(dx, kMethodId, m_nMethod);
    DDX_Check(dx, kLastPartId, m_nLastPartOnly);
    DDX_Check(dx, kEqualId, m_nEqual);
    DDX_Check(dx, kDivideId, m_nDivide);
    DDX_Text(dx, kCodingWordId, m_strCodingWord);
    DDX_Text(dx, kCodingConditionId, m_strCodingCondition);
    // Without attributes the combo box has no rows, and m_strLineAttribute keeps the value the
    // owner gave it.
    if (!m_lineAttributes.empty())
        DDX_CBString(dx, kCodingPartId, m_strLineAttribute);
}

void KxTachyPageL::ShowLineAttributes()
{
    auto* combo = dynamic_cast<ComboBox*>(GetDlgItem(kCodingPartId));
    if (!combo)
        return;
    combo->ResetContent();
    for (const QString& attribute : m_lineAttributes)
        combo->AddString(attribute);
    kxpages::ShowControl(*this, kCodingPartId, true);
}

// Works from the argument and not from m_nMethod, which still holds the old method after a
// selection change until the next data exchange.
void KxTachyPageL::ApplyMethod(int method)
{
    SetTextOf(kExplanationId, Explanation(method));
    const bool coding = method >= 1 && method <= 3;
    for (int id : {kCodingWordId, kCodingConditionId, kCodingPartId})
        kxpages::EnableControl(*this, id, coding);
    kxpages::EnableControl(*this, kLastPartId, method == 2 || method == 3);
    // Method 0 hides all three, method 1 shows divide alone, method 2 adds equal, and method 3
    // adds the line codes button as well.
    kxpages::ShowControl(*this, kEqualId, method >= 2);
    kxpages::ShowControl(*this, kDivideId, method >= 1);
    kxpages::ShowControl(*this, kLineCodesId, method == 3);
    // The texts replace what stands in the two edits, and a later change to methods 1 to 3 enables
    // the edits with these texts still in them. Without a linked page the edits keep their text.
    if ((method == 4 || method == 5) && m_pAttributePage) {
        SetTextOf(kCodingWordId, m_pAttributePage->m_strWord[0]);
        SetTextOf(kCodingConditionId, m_pAttributePage->m_strCondition[0]);
    }
    // Has to come last, because the loop above may just have enabled the condition edit.
    if (m_strConditionHeader.isEmpty()) {
        kxpages::EnableControl(*this, kCodingConditionId, false);
        kxpages::ShowControl(*this, kCodingConditionId, false);
    }
}

// Takes the box that was clicked and reads its new state. To change from one option to the other
// the user first clears the checked one, which enables its partner again.
void KxTachyPageL::ApplyExclusion(int checkedId)
{
    const int other = checkedId == kEqualId ? kDivideId : kEqualId;
    if (GetCheckOf(checkedId)) {
        SetCheckOf(other, 0);
        kxpages::EnableControl(*this, other, false);
    } else {
        kxpages::EnableControl(*this, other, true);
    }
}

void KxTachyPageL::OnMethodChange()
{
    if (auto* combo = dynamic_cast<ComboBox*>(GetDlgItem(kMethodId)))
        ApplyMethod(combo->GetCurSel());
}

void KxTachyPageL::OnEqual()
{
    // Clicks count only once the page is initialised; OnInitDialog applies the exclusion for the
    // loaded values itself.
    if (IsInitialised())
        ApplyExclusion(kEqualId);
}

void KxTachyPageL::OnDivide()
{
    if (IsInitialised())
        ApplyExclusion(kDivideId);
}

KXW_MAP(KxTachyPageL, KxPropertyPage)
    .onControl(kxm::CBN_SELCHANGE, KxTachyPageL::kMethodId, &KxTachyPageL::OnMethodChange)
    .onControl(kxm::BN_CLICKED, KxTachyPageL::kEqualId, &KxTachyPageL::OnEqual)
    .onControl(kxm::BN_CLICKED, KxTachyPageL::kDivideId, &KxTachyPageL::OnDivide);
