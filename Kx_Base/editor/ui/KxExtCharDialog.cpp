/*
 * Lists the codes from 128 up with their characters in several columns and turns a chosen row or a
 * typed code into the character to insert. Row and code are tied by row = code - 128, so FillList
 * must keep its order. Both directions meet in the code: RowChosen sets it from the list, and
 * CodeChanged moves the list to it. The encoding given to the constructor stays fixed and decides
 * the title, the conversion and the highest code taken.
 */
#include "editor/ui/KxExtCharDialog.h"

#include "framework/ui/KxQueryBox.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxListBox.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxScreenInfo.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFrameworkText.h"

#include <QFont>
#include <QWidget>
#include <memory>

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxExtCharDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxExtCharDialog::kTemplateId, u"Erweitertes ASCII 128-255").font(u"Microsoft Sans Serif", 8)
                    .size(220, 200)
                    .placeholder(KxCharDialog::kListId, Kind::ListBox).at(7, 7, 206, 150)
                    .label(KxExtCharDialog::kLabelId, u"Code").at(7, 164, 150, 9)
                    .edit(KxCharDialog::kCodeId, u"128", Group | TabStop).at(7, 180, 40, 12)
                    .defButton(KxCharDialog::kInsertId, u"&Einfügen", Group | TabStop).at(109, 180, 50, 14)
                    .button(KxCharDialog::kCloseId, u"&Schließen", TabStop).at(163, 180, 50, 14));
}

KXW_MAP(KxExtCharDialog, KxCharDialog)
    .onControl(kxm::LBN_SELCHANGE, KxCharDialog::kListId, &KxExtCharDialog::OnListSelect);

KxExtCharDialog::KxExtCharDialog(KxEditCore* editor, KxFieldEvent* event, int insertMode, int encoding)
    : KxCharDialog(kTemplateId, editor, event, insertMode, QStringLiteral("ExtCharDialog"), QStringLiteral("128")),
      m_nEncoding(encoding), m_bUnicode(encoding >= 1 && encoding <= 3)
{
}

bool KxExtCharDialog::OnInitDialog()
{
    KxCharDialog::OnInitDialog();
    if (m_bUnicode) SetWindowText(kxframework::Text(1394, QStringLiteral("Erweitertes ASCII 128-65536")));
    else SetWindowText(kxframework::Text(1393, QStringLiteral("Erweitertes ASCII 128-255")));
    // ANSI, DOS and the three Unicode encodings have fixed names; another number picks its part of
    // the list by index, so 5 gives "Gemischt" in the default text.
    QString name;
    if (m_nEncoding == 0) name = QStringLiteral("(ANSI)");
    else if (m_bUnicode) name = QStringLiteral("(Unicode)");
    else if (m_nEncoding == 4) name = QStringLiteral("(DOS)");
    else name = kxframework::Text(1148, QStringLiteral("ANSI|UTF-8|UTF-16 LE|UTF-16 BE|DOS|Gemischt"))
                    .section(QLatin1Char('|'), m_nEncoding, m_nEncoding);
    SetTextOf(kLabelId, QStringLiteral("Code                  ") + name);
    return true;
}

// In a Unicode text the code is the character itself; otherwise a code up to 255 is translated for
// the encoding. A result of 0 or less gives an empty string, and the row then shows the code
// alone.
QString KxExtCharDialog::CharacterText(int code) const
{
    const int point = m_bUnicode || code > 255 ? code : GetUnicodeCodePoint(code, m_nEncoding);
    return point > 0 ? QString(QChar(char16_t(point))) : QString();
}

int KxExtCharDialog::ColumnWidth()
{
    // 96 dpi give 75 * 96 / 72 = 100 pixels, 120 dpi give 125.
    return 75 * ScreenInfo::Current().LogicalDpiX() / 72;
}

void KxExtCharDialog::CreateList()
{
    auto box = std::make_unique<ListBox>();
    ListBox* raw = box.get();
    const std::uint32_t style = ws::Child | ws::Visible | ws::Border | ws::HScroll | ws::TabStop | ws::LbsNotify |
                                ws::LbsMultiColumn;
    // The ownership moves into the call, so a raw pointer is kept, and only after success; the
    // methods that use the list test m_pBox for null.
    if (!ReplaceControl(kListId, std::move(box), style)) return;
    m_pBox = raw;
    QFont font(m_pEditor ? m_pEditor->EditText(0) : QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(9);
    if (m_pBox->GetWidget()) m_pBox->GetWidget()->setFont(font);
    m_pBox->SetColumnWidth(ColumnWidth());
}

void KxExtCharDialog::FillList()
{
    if (!m_pBox) return;
    // Two blanks, three digits, three blanks and the character fill the 9 places that left(9)
    // keeps.
    for (int code = 128; code < 256; ++code)
        m_pBox->AddString(QStringLiteral("  %1   %2").arg(code).arg(CharacterText(code)).left(9));
    if (m_bUnicode) m_pBox->AddString(QStringLiteral("  ..."));
}

void KxExtCharDialog::RemoveExtraEntries()
{
    // Deleting from the end spares rows 0 to 128. A list without the "..." row has 128 entries and
    // loses none.
    while (m_pBox && m_pBox->GetCount() > kFixedEntries)
        m_pBox->DeleteString(m_pBox->GetCount() - 1);
}

void KxExtCharDialog::CodeChanged()
{
    if (!m_pBox) return;
    if (m_nCode >= 128 && m_nCode <= 255) m_pBox->SetCurSel(m_nCode - 128);
    // The former extra entry goes first, so there is at most one, at row 129. Its code is padded
    // to 5 places: 300 lines up with the three-digit rows above.
    RemoveExtraEntries();
    if (!m_bUnicode || m_nCode < 256 || m_nCode > 65535) return;
    const int row = m_pBox->AddString(QStringLiteral("%1   %2").arg(m_nCode, 5).arg(CharacterText(m_nCode)).left(9));
    m_pBox->SetCurSel(row);
}

void KxExtCharDialog::OnListSelect()
{
    // A selection reported while the edit field has the focus is dropped, so it cannot replace the
    // code being typed.
    if (m_pBox && m_pBox->GetCurSel() >= 0 && !EditHasFocus()) RowChosen(m_pBox->GetCurSel());
}

void KxExtCharDialog::RowChosen(int row)
{
    RemoveExtraEntries();
    // Row 0 gives "128" and row 127 gives "255"; rows from 128 on give "###" instead of a number.
    SetCode(row < 128 ? QString::number(row + 128) : QStringLiteral("###"));
}

int KxExtCharDialog::CharacterOf(int code)
{
    // A Unicode code is returned unchanged, one of another encoding is translated first; a code
    // out of range brings the message and -1.
    if (m_bUnicode && code >= 128 && code <= 65535) return code;
    if (!m_bUnicode && code >= 128 && code <= 255) return GetUnicodeCodePoint(code, m_nEncoding);
    const QString text = m_bUnicode ? kxframework::Text(1392, QStringLiteral("Es sind nur Zeichen 128 bis 65536 erlaubt."))
                                    : kxframework::Text(1391, QStringLiteral("Es sind nur Zeichen 128 bis 255 erlaubt."));
    QueryBox(QStringLiteral("CharDlg"), GetHelpID(), 1055, 0, text);
    return -1;
}
