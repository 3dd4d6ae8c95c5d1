#include "editor/ui/KxBinCharDialog.h"

#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

#include <QFont>
#include <QPainter>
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

QChar KxBinCharDialog::DosGlyph(int code)
{
    static constexpr std::array<char16_t, 32> glyphs{
        u' ',      u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
        u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
        u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
        u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC'};
    return code >= 0 && code < 32 ? QChar(glyphs[size_t(code)]) : QChar(u' ');
}

const QImage& KxBinCharDialog::GlyphStrip()
{
    constexpr int kSide = 16;
    static const QImage strip = [] {
        QImage image(32 * kSide, kSide, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        // The list's rows are as high as its font: the picture keeps to the middle twelve rows of its square.
        font.setPixelSize(11);
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (int code = 1; code < 32; ++code)
            painter.drawText(QRect(code * kSide, 2, kSide, kSide - 4), Qt::AlignCenter, QString(DosGlyph(code)));
        return image;
    }();
    return strip;
}

void KxBinCharDialog::FillList()
{
    if (!m_pList) return;
    m_pList->SetImageList(&GlyphStrip(), 0, 0xFFFFFFu);
    m_pList->SetImageSize(16, 16);
    m_pList->SetTitle(QStringLiteral("ASCII|Hex|Oct|Bits|Mnemo"), 1.0);
    for (int code = 0; code < 32; ++code) {
        const QStringList columns{QStringLiteral("%1").arg(code, 2),
                                  QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper(),
                                  QStringLiteral("%1").arg(code, 3, 8, QLatin1Char('0')),
                                  QStringLiteral("%1").arg(code, 8, 2, QLatin1Char('0')), Mnemonic(code)};
        m_pList->InsertItem(code, columns.join(QLatin1Char('|')), std::uint64_t(code), 0, code);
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
