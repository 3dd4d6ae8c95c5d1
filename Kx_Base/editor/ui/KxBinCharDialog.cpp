#include "editor/ui/KxBinCharDialog.h"

#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

#include <array>

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxBinCharDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxBinCharDialog::kTemplateId, u"Binäres Zeichen 0-31").font(u"Microsoft Sans Serif", 8).size(300, 200)
                    .placeholder(KxCharDialog::kListId, Kind::ListView).at(7, 7, 286, 120)
                    .group(-1, u"Hinweis").at(7, 130, 286, 30)
                        .label(-1, u"Die Bilder entsprechen der früheren Darstellung auf einem DOS-PC. Es gibt keinen "
                                   u"Windows Zeichensatz hierfür.").at(14, 140, 272, 18).end()
                    .label(-1, u"ASCII-Code").at(7, 168, 50, 9)
                    .edit(KxCharDialog::kCodeId, u"0", Group | TabStop).at(60, 166, 30, 12)
                    .defButton(KxCharDialog::kInsertId, u"&Einfügen", Group | TabStop).at(189, 180, 50, 14)
                    .button(KxCharDialog::kCloseId, u"&Schließen", TabStop).at(243, 180, 50, 14));
}

KxBinCharDialog::KxBinCharDialog(KxEditCore* editor, KxFieldEvent* event, int insertMode)
    : KxCharDialog(kTemplateId, editor, event, insertMode, QStringLiteral("BCHARDLG"), QStringLiteral("0"))
{
}

QString KxBinCharDialog::Mnemonic(int code)
{
    static const std::array<const char*, 32> names{
        "NULL", "SOH", "STX", "ETX", "EOT", "ENQU", "ACKN", "BELL", "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
        "DLE",  "DC1", "DC2", "DC3", "DC4", "NAK",  "SYN",  "ETB",  "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
    return code >= 0 && code < 32 ? QString::fromLatin1(names[size_t(code)]) : QString();
}

void KxBinCharDialog::FillList()
{
    if (!m_pList) return;
    m_pList->SetTitle(QStringLiteral("ASCII|Hex|Oct|Bits|Mnemo"), 1.0);
    for (int code = 0; code < 32; ++code) {
        const QStringList columns{QStringLiteral("%1").arg(code, 2),
                                  QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper(),
                                  QStringLiteral("%1").arg(code, 3, 8, QLatin1Char('0')),
                                  QStringLiteral("%1").arg(code, 8, 2, QLatin1Char('0')), Mnemonic(code)};
        m_pList->InsertItem(code, columns.join(QLatin1Char('|')), std::uint64_t(code));
    }
}

void KxBinCharDialog::CodeChanged()
{
    if (!m_pList || m_nCode < 0 || m_nCode > 31) return;
    m_pList->SetCurSel(m_nCode);
}

void KxBinCharDialog::RowChosen(int row)
{
    if (row >= 0 && row < 32) SetCode(QStringLiteral("%1").arg(row, 2));
}

int KxBinCharDialog::CharacterOf(int code)
{
    if (code >= 0 && code <= 31) return code;
    QueryBox(QStringLiteral("CharDlg"), GetHelpID(), 1055, 0,
             kxframework::Text(1381, QStringLiteral("Es sind nur Zeichen ASCII 0 bis 31 erlaubt.")));
    return -1;
}
