/*
 * Adds one check box to the file dialog, for writing only the selected lines, and reads it back on
 * OK. The constructor's count fills the box text and decides whether the box is enabled. OnOK
 * returns early when the list is redisplayed or the question is called off, so the flag is final
 * only once the base OnOK is reached.
 */
#include "coorfiles/ui/KxSaveVfileDialog.h"

#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxStdType.h"

namespace
{
constexpr unsigned kSaveVTitle = 10575;
// This id and the next have the numbers KxSaveLfileDialog.cpp registers texts for; the block below
// adds only the title.
constexpr unsigned kSaveVOnlyLines = 10577;
constexpr unsigned kSaveVLinesQuestion = 10578;
constexpr int kSaveVGrowDlu = 15;
} // namespace

KXW_REGISTER_RESOURCES(KxSaveVfileDialog)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), kSaveVTitle, QStringLiteral("Verbindungen speichern"));
}

KxSaveVfileDialog::KxSaveVfileDialog(const QString& fileName, unsigned type, std::int64_t selectedLines,
                                     kxw::Wnd* parent)
    : KxCoorFileDialog(0, KxStdType::kVertices, kHelpId, kSaveVTitle, fileName, type, parent),
      m_nSelectedLines(selectedLines)
{}

bool KxSaveVfileDialog::OnInitDialog()
{
    const bool result = KxFileDialog::OnInitDialog();
    GrowForRow(kSaveVGrowDlu);
    AddBox(kOnlyLinesBox, kxw::Format(kxw::StringTable::Load(kSaveVOnlyLines), m_nSelectedLines), m_bOnlySelected,
           m_nSelectedLines > 0, 17, 7);
    return result;
}

void KxSaveVfileDialog::OnOK()
{
    // Only an entry that names the file brings the question, not one that changes the listed folder.
    if (RedisplayList()) return;
    if (!AskOnlySelected(kOnlyLinesBox, kSaveVLinesQuestion, m_nSelectedLines)) return;
    m_bOnlySelected = Boxes().GetCheck(kOnlyLinesBox);
    KxFileDialog::OnOK();
}
