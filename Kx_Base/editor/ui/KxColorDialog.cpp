#include "editor/ui/KxColorDialog.h"

#include "editor/ui/KxEditCore.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

using namespace kxw;
using namespace kxw::tpl;

namespace KxColorDialogParts
{
constexpr KxColorDialog::COLORREF Rgb(int red, int green, int blue)
{
    return KxColorDialog::COLORREF(red) | (KxColorDialog::COLORREF(green) << 8) | (KxColorDialog::COLORREF(blue) << 16);
}

constexpr unsigned kParams[KxColorDialog::kColorCount] = {17, 18, 19, 20, 21, 22, 36, 23, 24, 37, 38, 25, 26};

constexpr KxColorDialog::COLORREF kDefaults[KxColorDialog::kColorCount] = {
    Rgb(255, 255, 255), Rgb(0, 0, 0),       Rgb(192, 192, 192), Rgb(0, 128, 128), Rgb(192, 192, 192),
    Rgb(255, 0, 0),     Rgb(240, 240, 255), Rgb(128, 0, 128),   Rgb(0, 255, 0),   Rgb(210, 210, 210),
    Rgb(0, 128, 128),   Rgb(0, 128, 128),   Rgb(255, 128, 0)};

constexpr KxColorDialog::COLORREF kPalette[KxColorDialog::kPaletteCount] = {
    Rgb(255, 255, 255), Rgb(192, 192, 192), Rgb(128, 128, 128), Rgb(0, 128, 128), Rgb(255, 255, 0), Rgb(0, 255, 255),
    Rgb(0, 255, 0),     Rgb(128, 128, 0),   Rgb(255, 0, 0),     Rgb(255, 0, 255), Rgb(0, 128, 0),   Rgb(255, 128, 0),
    Rgb(128, 0, 128),   Rgb(0, 0, 255),     Rgb(0, 0, 128),     Rgb(0, 0, 0)};

constexpr KxColorDialog::COLORREF kSchemes[3][KxColorDialog::kColorCount] = {
    {Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(210, 210, 210), Rgb(128, 128, 192), Rgb(210, 210, 210), Rgb(255, 0, 0),
     Rgb(240, 240, 255), Rgb(128, 0, 128), Rgb(0, 255, 0), Rgb(230, 230, 230), Rgb(128, 128, 192), Rgb(0, 128, 128),
     Rgb(255, 128, 0)},
    {Rgb(0, 0, 128), Rgb(255, 255, 255), Rgb(128, 128, 128), Rgb(0, 255, 255), Rgb(128, 128, 128), Rgb(255, 0, 0),
     Rgb(30, 30, 150), Rgb(0, 255, 255), Rgb(0, 255, 0), Rgb(110, 110, 110), Rgb(240, 240, 240), Rgb(0, 255, 255),
     Rgb(255, 128, 0)},
    {Rgb(0, 128, 128), Rgb(255, 255, 255), Rgb(192, 192, 192), Rgb(0, 128, 128), Rgb(192, 192, 192), Rgb(255, 0, 0),
     Rgb(30, 150, 150), Rgb(0, 0, 255), Rgb(0, 255, 0), Rgb(210, 210, 210), Rgb(255, 255, 255), Rgb(0, 255, 0),
     Rgb(255, 128, 0)}};

const char16_t* const kEntries = u"Texthintergrund|Normaler Text|Hintergrund für Spaltenlineal|Spaltenlineal     |"
                                 u"Linksrand für Sprungmarken|Zeiger für aktive Zeile|Hintergrund für aktive Zeile|"
                                 u"Markierte Zeile (invers)|Zeilenmarke|Hintergrund für Zeilennummern|Zeilennummern|"
                                 u"Tabstopp    |Druckseite";

/// Paints the dialog's preview over the group box.
class PreviewWidget : public QWidget
{
public:
    PreviewWidget(KxColorDialog* dialog, QWidget* parent, const QRect& group)
        : QWidget(parent), m_dialog(dialog), m_group(group)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(group);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.translate(-m_group.topLeft());
        m_dialog->PaintPreview(painter, KxColorDialog::LayOut(m_group, m_dialog->GetLengths()));
    }

private:
    KxColorDialog* m_dialog;
    QRect m_group;
};
} // namespace KxColorDialogParts

KXW_REGISTER_RESOURCES(KxColorDialog)
{
    Dlg dialog(KxColorDialog::kTemplateId, u"Farb-Einstellungen");
    dialog.font(u"Microsoft Sans Serif", 8).size(330, 200);
    dialog.label(-1, u"&Was färben?").at(7, 7, 120, 9).dropList(KxColorDialog::kListId, TabStop).at(7, 18, 120, 150);
    for (int i = 0; i < KxColorDialog::kPaletteCount; ++i)
        dialog.button(KxColorDialog::kFirstPaletteId + i, u"", i == 0 ? Group | TabStop : TabStop)
            .at(7 + (i % 4) * 21, 38 + (i / 4) * 17, 19, 15);
    dialog.button(KxColorDialog::kOtherId, u"&andere Farbe...", Group | TabStop).at(95, 38, 70, 14)
        .button(KxColorDialog::kStandardId, u"&Standardfarbe", TabStop).at(95, 56, 70, 14)
        .button(KxColorDialog::kAllStandardId, u"Alles auf Standard", TabStop).at(95, 74, 70, 14)
        .label(-1, u"Farbschema:").at(95, 95, 45, 9)
        .button(KxColorDialog::kFirstSchemeId, u"1", TabStop).at(95, 106, 20, 14)
        .button(KxColorDialog::kFirstSchemeId + 1, u"2", TabStop).at(120, 106, 20, 14)
        .button(KxColorDialog::kFirstSchemeId + 2, u"3", TabStop).at(145, 106, 20, 14)
        .group(KxColorDialog::kPreviewId, u"Vorschau").at(172, 7, 151, 160).end()
        .defButton(IDOK, u"OK", Group | TabStop).at(212, 176, 50, 14)
        .button(IDCANCEL, u"Abbrechen", TabStop).at(273, 176, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), dialog);
}

KXW_MAP(KxColorDialog, KxDialog)
    .onControl(kxm::CBN_SELCHANGE, KxColorDialog::kListId, &KxColorDialog::OnListChanged)
    .onControlRange(kxm::BN_CLICKED, KxColorDialog::kFirstPaletteId,
                    KxColorDialog::kFirstPaletteId + KxColorDialog::kPaletteCount - 1, &KxColorDialog::OnPalette)
    .onControl(kxm::BN_CLICKED, KxColorDialog::kOtherId, &KxColorDialog::OnOther)
    .onControl(kxm::BN_CLICKED, KxColorDialog::kStandardId, &KxColorDialog::OnStandard)
    .onControl(kxm::BN_CLICKED, KxColorDialog::kAllStandardId, &KxColorDialog::OnAllStandard)
    .onControlRange(kxm::BN_CLICKED, KxColorDialog::kFirstSchemeId, KxColorDialog::kFirstSchemeId + 2,
                    &KxColorDialog::OnScheme);

KxColorDialog::KxColorDialog(Wnd* parent) : KxDialog(kTemplateId, parent), m_pApplication(KxWinApp::Current())
{
    for (int i = 0; i < kColorCount; ++i) {
        m_Colors[size_t(i)] = DefaultColor(i);
        if (m_pApplication) m_Colors[size_t(i)] = m_pApplication->GetEditParam(ParamOf(i));
    }
    m_CurColor = m_Colors[0];
    m_Lengths = {PointsToPixels(2),  PointsToPixels(5),  PointsToPixels(12), PointsToPixels(5), PointsToPixels(5),
                 PointsToPixels(15), PointsToPixels(20), PointsToPixels(12), PointsToPixels(8), PointsToPixels(3)};
}

KxColorDialog::~KxColorDialog() = default;

int KxColorDialog::Run(KxEditCore& editor, Wnd* parent)
{
    KxColorDialog dialog(parent);
    if (dialog.DoModal() != IDOK) return 0;
    for (const unsigned param : {17u, 18u, 19u, 20u, 21u, 23u}) editor.SetColor(editor.EditParam(param), param);
    editor.update();
    return 1;
}

KxColorDialog::COLORREF KxColorDialog::DefaultColor(int index)
{
    return index >= 0 && index < kColorCount ? KxColorDialogParts::kDefaults[index] : 0;
}

unsigned KxColorDialog::ParamOf(int index)
{
    return index >= 0 && index < kColorCount ? KxColorDialogParts::kParams[index] : 0;
}

KxColorDialog::COLORREF KxColorDialog::PaletteColor(int button)
{
    return button >= 0 && button < kPaletteCount ? KxColorDialogParts::kPalette[button] : 0;
}

KxColorDialog::COLORREF KxColorDialog::SchemeColor(int scheme, int index)
{
    if (scheme < 0 || scheme > 2 || index < 0 || index >= kColorCount) return 0;
    return KxColorDialogParts::kSchemes[scheme][index];
}

QStringList KxColorDialog::EntryTexts()
{
    return kxframework::Text(2001, QString::fromUtf16(KxColorDialogParts::kEntries)).split(u'|');
}

int KxColorDialog::PointsToPixels(int points) const
{
    const int dpi = m_pApplication ? m_pApplication->GetScreenResolution(1) : 96;
    return points * dpi / 72;
}

KxColorDialog::PreviewLayout KxColorDialog::LayOut(const QRect& group, const Lengths& l)
{
    PreviewLayout p;
    p.preview = QRect(QPoint(group.left() + l.side, group.top() + l.top),
                      QPoint(group.right() - l.side, group.bottom() - l.bottom));
    const QRect& v = p.preview;
    for (int i = 0; i < 5; ++i) p.bandTop[size_t(i)] = v.top() + v.height() * i / 5;
    p.bandTop[5] = v.bottom() + 1;
    p.markRight = v.left() + l.markWidth;
    p.linesRight = p.markRight + l.linesWidth;
    const auto band = [&p](int b) { return std::pair(p.bandTop[size_t(b - 1)], p.bandTop[size_t(b)] - 1); };
    const auto area = [](int left, int right, std::pair<int, int> rows) {
        return QRect(QPoint(left, rows.first), QPoint(right, rows.second));
    };
    const std::pair<int, int> lower(p.bandTop[1], v.bottom());
    const int textRight = v.right();
    const int middle = v.left() + v.width() / 2;
    // The print page edge's strip is 12 points wide around it.
    const int page = v.right() - l.pageOffset;
    p.entries = {area(p.linesRight, textRight, lower),
                 area(p.linesRight, textRight, band(2)),
                 area(v.left(), v.right(), band(1)),
                 area(p.linesRight, v.right(), band(1)),
                 area(v.left(), p.markRight - 1, lower),
                 area(v.left(), p.markRight - 1, band(3)),
                 area(p.linesRight, textRight, band(3)),
                 area(p.linesRight, textRight, band(4)),
                 area(v.left(), p.markRight - 1, band(4)),
                 area(p.markRight, p.linesRight - 1, lower),
                 area(p.markRight, p.linesRight - 1, lower),
                 area(middle - l.tabHalf, middle + l.tabHalf, lower),
                 area(page - l.tabHalf / 2, page + l.tabHalf / 2, {p.bandTop[1] - 2, v.bottom() + 1})};
    return p;
}

bool KxColorDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    if (auto* list = GetDlgItemAs<ComboBox>(kListId)) {
        for (const QString& entry : EntryTexts()) list->AddString(entry);
        list->SetCurSel(0);
    }
    if (GetDlgItem(kPreviewId)) {
        m_pPreview = new KxColorDialogParts::PreviewWidget(this, GetWidget(), GetRectOf(kPreviewId));
        m_pPreview->show();
    }
    SelectEntry(0);
    return true;
}

void KxColorDialog::SelectEntry(int index)
{
    if (index < 0 || index >= kColorCount) return;
    m_nSelected = index;
    m_CurColor = m_Colors[size_t(index)];
    if (auto* list = GetDlgItemAs<ComboBox>(kListId); list && list->GetCurSel() != index) list->SetCurSel(index);
    Refresh();
}

void KxColorDialog::SetSelectedColor(COLORREF color)
{
    m_Colors[size_t(m_nSelected)] = color;
    m_CurColor = color;
    Refresh();
}

void KxColorDialog::OnStandard()
{
    SetSelectedColor(DefaultColor(m_nSelected));
}

void KxColorDialog::OnAllStandard()
{
    for (int i = 0; i < kColorCount; ++i) m_Colors[size_t(i)] = DefaultColor(i);
    m_CurColor = m_Colors[size_t(m_nSelected)];
    Refresh();
}

void KxColorDialog::ApplyScheme(int scheme)
{
    if (scheme < 0 || scheme > 2) return;
    for (int i = 0; i < kColorCount; ++i) m_Colors[size_t(i)] = SchemeColor(scheme, i);
    m_CurColor = m_Colors[size_t(m_nSelected)];
    Refresh();
}

void KxColorDialog::OnListChanged()
{
    if (auto* list = GetDlgItemAs<ComboBox>(kListId)) SelectEntry(list->GetCurSel());
}

void KxColorDialog::OnPalette(unsigned id)
{
    SetSelectedColor(PaletteColor(int(id) - kFirstPaletteId));
}

void KxColorDialog::OnScheme(unsigned id)
{
    ApplyScheme(int(id) - kFirstSchemeId);
}

void KxColorDialog::OnOther()
{
    std::uint32_t color = m_CurColor;
    const int chosen = m_pApplication ? m_pApplication->QueryColor(&color, 0, nullptr, this) : 0;
    if (chosen) SetSelectedColor(color);
}

void KxColorDialog::OnOK()
{
    if (m_pApplication)
        for (int i = 0; i < kColorCount; ++i) m_pApplication->SetEditParam(ParamOf(i), m_Colors[size_t(i)]);
    EndDialog(IDOK);
}

void KxColorDialog::Refresh()
{
    PaintButtons();
    if (m_pPreview) m_pPreview->update();
}

void KxColorDialog::PaintButtons()
{
    for (int i = 0; i < kPaletteCount; ++i) {
        Wnd* item = GetDlgItem(kFirstPaletteId + i);
        auto* button = item ? qobject_cast<QAbstractButton*>(item->GetWidget()) : nullptr;
        if (!button) continue;
        QPixmap swatch(button->size() - QSize(8, 8));
        swatch.fill(KxEditCore::ToQColor(PaletteColor(i)));
        button->setIcon(QIcon(swatch));
        button->setIconSize(swatch.size());
        button->setCheckable(true);
        button->setChecked(PaletteColor(i) == m_CurColor); // looks pressed: the current colour
    }
}

void KxColorDialog::PaintPreview(QPainter& painter, const PreviewLayout& p) const
{
    const auto color = [this](int index) { return KxEditCore::ToQColor(m_Colors[size_t(index)]); };
    const QRect& v = p.preview;
    const QRect lower(QPoint(v.left(), p.bandTop[1]), v.bottomRight());
    painter.fillRect(v, color(0));
    painter.fillRect(QRect(QPoint(v.left(), p.bandTop[1]), QPoint(p.markRight - 1, v.bottom())), color(4));
    painter.fillRect(QRect(QPoint(v.left(), p.bandTop[0]), QPoint(v.right(), p.bandTop[1] - 1)), color(2));
    painter.fillRect(QRect(QPoint(p.markRight, p.bandTop[1]), QPoint(p.linesRight - 1, v.bottom())), color(9));

    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(8);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int cw = std::max(1, metrics.horizontalAdvance(u'0'));
    const int th = metrics.height();

    // Column ruler along the lower part of the first band.
    painter.setPen(color(3));
    const int rulerBottom = p.bandTop[1] - 2;
    for (int c = 1, x = p.linesRight; x <= v.right(); ++c, x += cw) {
        int tick = 2;
        if (c % 10 == 0) {
            tick = th / 2;
            const QString number = QString::number(c);
            painter.drawText(QRect(x - cw * 2, rulerBottom - tick - th, cw * 4, th), Qt::AlignCenter, number);
        } else if (c % 5 == 0) {
            tick = th * 3 / 4;
        }
        painter.drawLine(x, rulerBottom, x, rulerBottom - tick);
    }

    const int offset = m_Lengths.textOffset;
    const auto bandRect = [&p](int b, int left, int right) {
        return QRect(QPoint(left, p.bandTop[size_t(b - 1)]), QPoint(right, p.bandTop[size_t(b)] - 1));
    };
    const struct
    {
        int band;
        unsigned stringId;
        const char16_t* text;
        const char* number;
    } lines[] = {{2, 2002, u" Normaler Text", "123"},
                 {3, 2003, u" Aktive Zeile", "124"},
                 {4, 2004, u" Markierte Zeile", "125"},
                 {5, 2005, u" Normale Markierung", "126"}};
    for (const auto& line : lines) {
        const QRect text = bandRect(line.band, p.linesRight, v.right());
        if (line.band == 3) painter.fillRect(text, color(6));
        painter.setPen(color(1));
        painter.drawText(text.adjusted(offset, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         kxframework::Text(line.stringId, QString::fromUtf16(line.text)));
        painter.setPen(color(10));
        painter.drawText(bandRect(line.band, p.markRight, p.linesRight - 1), Qt::AlignCenter,
                         QString::fromLatin1(line.number));
        const QRect mark = bandRect(line.band, v.left(), p.markRight - 1);
        if (line.band == 3) {
            const int tip = mark.right() - m_Lengths.pointerTip;
            const int half = std::max(2, mark.height() / 4);
            const QPoint triangle[] = {{tip, mark.center().y()},
                                       {tip - half * 2, mark.center().y() - half},
                                       {tip - half * 2, mark.center().y() + half}};
            painter.setPen(color(5));
            painter.setBrush(color(5));
            painter.drawPolygon(triangle, 3);
        }
        if (line.band == 4) {
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            painter.fillRect(text, color(7));
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            const int r = std::max(2, std::min(mark.width(), mark.height()) / 4);
            painter.setPen(color(8));
            painter.setBrush(color(8));
            painter.drawEllipse(mark.center(), r, r);
        }
        if (line.band == 5) {
            const QRect inverted(text.left() + offset, text.top(), cw * 14, text.height());
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            painter.fillRect(inverted & text, Qt::white);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
    }
    painter.setBrush(Qt::NoBrush);
    const int middle = v.left() + v.width() / 2;
    painter.setPen(QPen(color(11), 0, Qt::DotLine));
    painter.drawLine(middle, lower.top(), middle, lower.bottom());
    painter.setPen(QPen(Qt::red, 0, Qt::DotLine));
    const int inset = m_Lengths.focusInset;
    painter.drawRect(p.entries[size_t(m_nSelected)].adjusted(inset, inset, -inset, -inset));
    painter.setPen(Qt::black);
    painter.drawRect(v);
    const int page = v.right() - m_Lengths.pageOffset;
    painter.setPen(color(12));
    painter.drawLine(page, lower.top(), page, lower.bottom());
}
