// KxKooDialog: the options of the KOO and KSD files, their four templates and the dialog that answers the file's
// decision.

#include "koo/ui/KxKooDialog.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "koo/KxKooDecision.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxStrings.h"

namespace kxkoodialog
{
// One string holds both save captions, parted by "|": part 0 for points, part 1 for lines.
// OnInitDialog picks by that index, so the order of the parts matters.
constexpr unsigned kSaveCaptionText = 6501;

// The id has to be a kind of KxKooDecision, since the constructor passes the decision's kind on to
// KxDialog to choose the template.
kxw::Dlg Frame(unsigned id, const char16_t* caption, int width, int height)
{
    return kxw::Dlg(id, caption)
        .font(u"Microsoft Sans Serif", 8)
        .size(width, height)
        .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont);
}

/// The group "Verkürzte Koordinaten" at `y` with the two offset edits.
void Offsets(kxw::Dlg& dialog, int y, int width, const char16_t* east, const char16_t* north)
{
    // The edits hang on the right edge: at width 182 they run from 100 to 167, inside a group that
    // ends at 175, so a wider dialog only moves them to the right.
    dialog.group(-1, u"Verkürzte Koordinaten").at(7, y, width - 14, 44);
    dialog.label(-1, east).at(15, y + 14, 95, 8).edit(KxKooDialog::kXOffset).at(width - 82, y + 12, 67, 12);
    dialog.label(-1, north).at(15, y + 28, 95, 8).edit(KxKooDialog::kYOffset).at(width - 82, y + 26, 67, 12);
    dialog.end();
}

kxw::Dlg LoadLines()
{
    kxw::Dlg dialog = Frame(KxKooDecision::kLoadLines, u"KOO-Linien laden", 182, 99);
    dialog.check(KxKooDialog::kJoinLines, u"&Linienteilstücke verbinden (KNÜPFER)").at(7, 7, 168, 10);
    Offsets(dialog, 24, 182, u"&Addiere zum Rechtswert", u"Addiere zum &Hochwert");
    dialog.defButton(IDOK, u"OK").at(66, 78, 50, 14);
    return dialog;
}

kxw::Dlg Save()
{
    kxw::Dlg dialog = Frame(KxKooDecision::kSave, u"KOO speichern", 202, 83);
    Offsets(dialog, 7, 202, u"&Subtrahiere vom Rechtswert", u"Subtrahiere vom &Hochwert");
    dialog.defButton(IDOK, u"OK").at(76, 62, 50, 14);
    return dialog;
}

kxw::Dlg ImportPoints()
{
    kxw::Dlg dialog = Frame(KxKooDecision::kImportPoints, u"KOO-Punkte laden", 182, 79);
    Offsets(dialog, 7, 182, u"&Addiere zum Rechtswert", u"Addiere zum &Hochwert");
    dialog.defButton(IDOK, u"OK").at(66, 58, 50, 14);
    return dialog;
}

kxw::Dlg KsdLoadLines()
{
    kxw::Dlg dialog = Frame(KxKooDecision::kKsdLoadLines, u"KSD-Linien laden", 202, 45);
    dialog.check(KxKooDialog::kJoinLines, u"&Linienteilstücke verbinden (KNÜPFER)").at(7, 7, 188, 10);
    dialog.defButton(IDOK, u"OK").at(76, 24, 50, 14);
    return dialog;
}
} // namespace kxkoodialog

KXW_REGISTER_RESOURCES(KxKooDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, kxkoodialog::LoadLines());
    r.AddDialog(module, kxkoodialog::Save());
    r.AddDialog(module, kxkoodialog::ImportPoints());
    r.AddDialog(module, kxkoodialog::KsdLoadLines());
    r.AddString(module, kxkoodialog::kSaveCaptionText, QStringLiteral("KOO-Punkte speichern|KOO-Linien speichern"));
}

KxKooDialog::KxKooDialog(KxKooDecision& decision, kxw::Wnd* parent)
    : KxDialog(decision.GetKind(), parent), m_decision(decision)
{
}

bool KxKooDialog::OnInitDialog()
{
    if (m_decision.HasJoinLines()) {
        // The box starts from 0, not from what the caller left in the decision; the settings are
        // then loaded over it.
        m_decision.joinLines = 0;
        LoadINI(QStringLiteral("JOINLINES"), &m_decision.joinLines);
        LoadINI(KxKooDecision::kSettingsScope, m_decision.Section());
    }
    KxDialog::OnInitDialog();
    if (m_decision.GetKind() == KxKooDecision::kSave) {
        // The caption is compared as a whole text, and anything other than the points caption
        // gives the lines caption. A change to the wording has to be made in the decision's text,
        // here and in the string resource together.
        const int part = m_decision.GetText() == QStringLiteral("KOO-Punkte speichern") ? 0 : 1;
        SetWindowText(StrPart(kxw::LoadString(kxkoodialog::kSaveCaptionText), part, u'|'));
    }
    if (m_decision.HasOffsets()) {
        SetDlgItemText(kXOffset, m_decision.xOffset);
        SetDlgItemText(kYOffset, m_decision.yOffset);
    }
    // The templates for saving and for loading points have no such box, so the lookup may give
    // null.
    if (auto* join = GetDlgItemAs<kxw::Button>(kJoinLines)) {
        join->SetCheck(m_decision.joinLines ? 1 : 0);
        join->EnableWindow(m_decision.GetKind() != KxKooDecision::kKsdLoadLines);
    }
    return true;
}

void KxKooDialog::OnOK()
{
    // A failed data exchange leaves the dialog open, with the offsets in the decision and the
    // stored settings unchanged.
    if (!UpdateData(true))
        return;
    if (m_decision.HasOffsets()) {
        m_decision.xOffset = GetDlgItemText(kXOffset);
        m_decision.yOffset = GetDlgItemText(kYOffset);
    }
    const auto* join = GetDlgItemAs<kxw::Button>(kJoinLines);
    // Only the KOO line dialog takes the box over. The KSD dialog shows it disabled and keeps the
    // loaded value, which SaveINI below then stores again unchanged.
    if (join && m_decision.GetKind() == KxKooDecision::kLoadLines)
        m_decision.joinLines = join->GetCheck() ? 1 : 0;
    if (m_decision.HasJoinLines())
        SaveINI(1);
    EndDialog(IDOK);
}

void KxCoreInstallKooDialog()
{
    // The answer counts as given only when DoModal ends with IDOK; any other end returns false to
    // the decision's caller. The dialog works directly on the caller's decision, so nothing is
    // copied back.
    KxDecisionDialogs::Install<KxKooDecision>([](KxKooDecision& decision) {
        KxKooDialog dialog(decision, nullptr);
        return dialog.DoModal() == IDOK;
    });
}
