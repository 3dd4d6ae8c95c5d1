/*
 * Edits the hatch settings of two area kinds, fill and cut, through one shared set of controls,
 * together with text settings common to both. Only one kind is shown at a time: changing it stores
 * the controls into m_values and loads the other kind, and OnOK stores the one still shown. Two
 * small widgets placed over hidden labels show the pattern and a sample area text. They paint from
 * the controls' present contents, so they follow typing before anything is stored.
 */
#include "tasks/ui/KxSectionAreDialog.h"

#include "app/KxCoreServices.h"
#include "objects/KxPattern.h"
#include "objects/KxPatterns.h"
#include "geometry/KxRect.h"
#include "platform/KxDC.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxNumbers.h"

#include <QPainter>
#include <QWidget>

#include <array>
#include <cmath>
#include <functional>

namespace kxsectionaredialog
{
/// The sample area in each unit of the unit list: 423.123456789 m².
constexpr std::array<double, 10> kSamples{423.123456789,      423.123456789,     423.123456789, 0.000423123456789,
                                          0.000423123456789,  4.23123456789,     0.0423123456789, 4554.462984085343,
                                          506.0514426761492, 0.10455608377628621};

/// A preview over a hidden control of the dialog, painted by the dialog.
class Preview : public QWidget
{
public:
    // The callback does all the painting, with a painter that is valid only during paintEvent.
    // What it captures must live as long as the widget; here that is the dialog.
    Preview(QWidget* parent, std::function<void(QPainter&, const QRect&)> paint)
        : QWidget(parent), m_paint(std::move(paint))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_paint(painter, rect());
    }

private:
    std::function<void(QPainter&, const QRect&)> m_paint;
};
} // namespace kxsectionaredialog

KXW_REGISTER_RESOURCES(KxSectionAreDialog)
{
    using namespace kxw::tpl;
    using D = KxSectionAreDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The position in this list is m_kind, the index into the patterns, factors and rotations of
    // m_values.
    r.AddString(module, D::kKinds, QStringLiteral("Auftrag|Abtrag"));
    // The order has to match kSamples entry by entry, and the position is also the stored unit
    // number. The first entry, in brackets, stands for an area written without its unit.
    r.AddString(module, D::kUnits, QStringLiteral("(m²)|m²|qm|km²|qkm|ar|ha|sq.ft.|sq.yd.|acres"));
    kxw::Dlg d(D::kTemplateId, u"Flächen");
    d.font(u"Microsoft Sans Serif", 8).size(200, 150);
    d.label(-1, u"&Position").at(7, 9, 60, 8).dropList(D::kKind, TabStop).at(70, 7, 120, 60);
    d.label(-1, u"&Füllmuster").at(7, 27, 60, 8).dropList(D::kPattern, TabStop).at(70, 25, 120, 120);
    d.label(-1, u"Fa&ktor").at(7, 45, 60, 8).edit(D::kFactor, QString(), TabStop).at(70, 43, 50, 12);
    d.label(-1, u"&Drehung").at(7, 61, 60, 8).edit(D::kRotation, QString(), TabStop).at(70, 59, 50, 12);
    d.label(-1, u"Altgrad").at(124, 61, 26, 8);
    d.label(-1, u"&Texthöhe (mm)").at(7, 81, 60, 8).edit(D::kTextHeight, QString(), TabStop).at(70, 79, 50, 12);
    d.label(-1, u"&Einheit").at(7, 97, 60, 8).dropList(D::kUnit, TabStop).at(70, 95, 60, 100);
    d.label(-1, u"Stellen").at(136, 97, 26, 8).edit(D::kDecimals, QString(), TabStop).at(162, 95, 20, 12);
    d.spin(D::kDecimalsSpin).at(182, 95, 8, 12);
    // The two hidden labels are never seen; they only give the previews their position and size.
    d.label(D::kPatternPreview, QString(), Hidden).at(152, 41, 38, 48);
    d.label(D::kSamplePreview, QString(), Hidden).at(7, 112, 183, 12);
    d.defButton(IDOK, u"OK", Group).at(81, 128, 54, 14);
    d.button(IDCANCEL, u"Abbrechen", TabStop).at(139, 128, 54, 14);
    r.AddDialog(module, d);
}

// Unit and decimals share the handler of the pattern controls, since it refreshes both previews.
// The text height has none, as neither preview depends on it.
KXW_MAP(KxSectionAreDialog, KxDialog)
    .onControl(kxm::CBN_SELCHANGE, KxSectionAreDialog::kKind, &KxSectionAreDialog::OnKind)
    .onControl(kxm::CBN_SELCHANGE, KxSectionAreDialog::kPattern, &KxSectionAreDialog::OnPattern)
    .onControl(kxm::CBN_SELCHANGE, KxSectionAreDialog::kUnit, &KxSectionAreDialog::OnPattern)
    .onControl(kxm::EN_CHANGE, KxSectionAreDialog::kFactor, &KxSectionAreDialog::OnPattern)
    .onControl(kxm::EN_CHANGE, KxSectionAreDialog::kRotation, &KxSectionAreDialog::OnPattern)
    .onControl(kxm::EN_CHANGE, KxSectionAreDialog::kDecimals, &KxSectionAreDialog::OnPattern);

KxSectionAreDialog::KxSectionAreDialog(const Values& values, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_values(values)
{
    // The stored text height is in centimetres and shown in millimetres: 0.25 appears as 2.5, and
    // OnOK multiplies by 0.1 to get back.
    m_textHeight = FormatDouble(m_values.text[0] * 10.0, 2);
}

// The previews are Qt children of the dialog's widget and are owned by the unique_ptrs as well.
// They have to go before that widget, which would otherwise delete them itself and leave the
// pointers to delete them a second time.
KxSectionAreDialog::~KxSectionAreDialog()
{
    m_pPatternPreview.reset();
    m_pSamplePreview.reset();
}

// The boxes are filled before ShowKind, which looks up the kind's pattern among the entries. A
// negative x means that no position has been set, and the dialog stays where it was opened.
bool KxSectionAreDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    if (m_topLeft.x() >= 0) SetTopLeft(m_topLeft.x(), m_topLeft.y(), nullptr);
    FillCombos();
    CreatePreviews();
    ShowKind();
    return true;
}

void KxSectionAreDialog::CreatePreviews()
{
    using kxsectionaredialog::Preview;
    const auto make = [this](int id, void (KxSectionAreDialog::*paint)(QPainter&, const QRect&)) {
        kxw::Wnd* place = GetDlgItem(id);
        // Without the label or a widget the preview stays null; OnPattern tests for that, so the
        // dialog also works without its previews.
        if (!place || !place->GetWidget() || !GetWidget()) return std::unique_ptr<QWidget>();
        auto preview = std::make_unique<Preview>(GetWidget(), [this, paint](QPainter& painter, const QRect& area) {
            (this->*paint)(painter, area);
        });
        preview->setGeometry(place->GetWidget()->geometry());
        preview->show();
        return std::unique_ptr<QWidget>(std::move(preview));
    };
    m_pPatternPreview = make(kPatternPreview, &KxSectionAreDialog::PaintPattern);
    m_pSamplePreview = make(kSamplePreview, &KxSectionAreDialog::PaintSample);
}

QString KxSectionAreDialog::SampleText(int unit, int decimals)
{
    // An unknown unit falls back to the first, which adds no unit name. Unit 6 with 4 decimals
    // takes 0.0423123456789 and gives 0.0423 followed by "ha".
    if (unit < 0 || unit >= static_cast<int>(kxsectionaredialog::kSamples.size())) unit = 0;
    QString text = FormatDouble(kxsectionaredialog::kSamples[static_cast<std::size_t>(unit)], decimals);
    if (unit != 0) text += u' ' + kxw::LoadString(kUnits).split(u'|').value(unit);
    return text;
}

double KxSectionAreDialog::ShownFactor() const
{
    return GetDouble(GetDlgItemText(kFactor).trimmed());
}

void KxSectionAreDialog::PaintPattern(QPainter& painter, const QRect& area)
{
    auto* patterns = GetDlgItemAs<kxw::ComboBox>(kPattern);
    KxPatterns* table = KxCoreServices::Get().GetPatterns();
    KxPattern* pattern = patterns && table && patterns->GetCurSel() >= 0
                             ? table->GetPattern(patterns->GetLBText(patterns->GetCurSel()), 0, -1)
                             : nullptr;
    // Nothing is drawn without a selected pattern, without the pattern table, or with a factor
    // below the least one allowed.
    if (!pattern || ShownFactor() < kLeastFactor) return;
    painter.save();
    painter.setClipRect(area);
    kxw::DC dc(&painter);
    dc.SelectPen(QPen(Qt::black, 0));
    dc.SetDCBrushColor(Qt::black);
    // Pixels per centimetre; plan y upward, so the device rectangle maps to (x, -y).
    const double scale = (GetWidget() ? GetWidget()->logicalDpiX() : 96) / 2.54;
    const double view[5] = {0.0, 0.0, scale, scale, 0.0};
    KxRect rect;
    // Changes pixels to centimetres and turns y round, so top and bottom swap places. At 96 dots
    // per inch there are 37.8 pixels per centimetre, and a bottom edge at pixel 75 becomes the
    // lower y of -1.98.
    rect.SetRect(area.left() / scale, -area.bottom() / scale, area.right() / scale, -area.top() / scale);
    pattern->Draw(&dc, rect, view, nullptr, 0, ShownFactor(), GetDouble(GetDlgItemText(kRotation).trimmed()),
                  KxPattern::kNoColour, 0);
    painter.restore();
}

void KxSectionAreDialog::PaintSample(QPainter& painter, const QRect& area)
{
    if (ShownFactor() < kLeastFactor) return;
    auto* units = GetDlgItemAs<kxw::ComboBox>(kUnit);
    // While the unit box has no selection or the decimals are empty, not a number or out of range,
    // the stored values are used, so half-typed input still gives a sample.
    const int unit = units && units->GetCurSel() >= 0 ? units->GetCurSel() : static_cast<int>(m_values.text[2]);
    bool number = false;
    int decimals = GetDlgItemText(kDecimals).trimmed().toInt(&number);
    if (!number || decimals < 0 || decimals > kMaxDecimals) decimals = static_cast<int>(m_values.text[1]);
    painter.setFont(QFont(QStringLiteral("Microsoft Sans Serif"), 8));
    painter.drawText(area, Qt::AlignCenter, SampleText(unit, decimals));
}

void KxSectionAreDialog::FillCombos()
{
    if (auto* kinds = GetDlgItemAs<kxw::ComboBox>(kKind)) {
        for (const QString& kind : kxw::LoadString(kKinds).split(u'|'))
            kinds->AddString(kind);
        kinds->SetCurSel(m_kind);
    }
    // Data sets without data are skipped, and a name already in the box is not added again.
    // ShowKind and the painting find patterns by name, so one entry per name is enough.
    if (auto* patterns = GetDlgItemAs<kxw::ComboBox>(kPattern))
        if (KxPatterns* table = KxCoreServices::Get().GetPatterns())
            for (const auto& entry : table->GetDataSets())
                if (const auto* pattern = static_cast<const KxPattern*>(entry.second.GetData()))
                    if (patterns->FindStringExact(-1, pattern->GetName()) < 0) patterns->AddString(pattern->GetName());
    if (auto* units = GetDlgItemAs<kxw::ComboBox>(kUnit)) {
        for (const QString& unit : kxw::LoadString(kUnits).split(u'|')) {
            if (unit.isEmpty()) break;
            units->AddString(unit);
        }
        units->SetCurSel(static_cast<int>(IntOfDouble(m_values.text[2])));
    }
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kDecimalsSpin)) {
        spin->SetRange(0, kMaxDecimals);
        spin->SetPos(static_cast<int>(IntOfDouble(m_values.text[1])));
    }
    // The field is written directly as well, so it shows the stored decimals whether or not the
    // spin control exists.
    SetDlgItemText(kDecimals, QString::number(static_cast<int>(IntOfDouble(m_values.text[1]))));
}

// Only the text height goes through the data exchange. Pattern, factor and rotation belong to the
// kind being shown and are moved by ShowKind and StoreKind.
void KxSectionAreDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kTextHeight, m_textHeight);
}

// A stored pattern name that is not in the box leaves it without a selection. StoreKind then keeps
// that name, so an unknown pattern survives the dialog unless another is chosen.
void KxSectionAreDialog::ShowKind()
{
    if (auto* patterns = GetDlgItemAs<kxw::ComboBox>(kPattern))
        patterns->SetCurSel(patterns->FindStringExact(-1, m_values.patterns[m_kind]));
    SetDlgItemText(kFactor, FormatDouble(m_values.factors[m_kind], 3));
    SetDlgItemText(kRotation, FormatDouble(m_values.rotations[m_kind], 2));
    EnableHatchValues();
}

void KxSectionAreDialog::StoreKind()
{
    if (auto* patterns = GetDlgItemAs<kxw::ComboBox>(kPattern))
        if (patterns->GetCurSel() >= 0) m_values.patterns[m_kind] = patterns->GetLBText(patterns->GetCurSel());
    m_values.factors[m_kind] = GetDouble(GetDlgItemText(kFactor).trimmed());
    m_values.rotations[m_kind] = GetDouble(GetDlgItemText(kRotation).trimmed());
}

void KxSectionAreDialog::EnableHatchValues()
{
    auto* patterns = GetDlgItemAs<kxw::ComboBox>(kPattern);
    KxPatterns* table = KxCoreServices::Get().GetPatterns();
    const KxPattern* pattern = patterns && table && patterns->GetCurSel() >= 0
                                   ? table->GetPattern(patterns->GetLBText(patterns->GetCurSel()), 0, -1)
                                   : nullptr;
    // A solid fill has no lines to scale or turn, so both fields are disabled. With no pattern
    // found they stay open for input.
    const bool hatched = !pattern || !pattern->HasSolidStyle();
    for (const int id : {kFactor, kRotation})
        if (kxw::Wnd* field = GetDlgItem(id)) field->EnableWindow(hatched);
}

void KxSectionAreDialog::OnKind()
{
    auto* kinds = GetDlgItemAs<kxw::ComboBox>(kKind);
    const int kind = kinds ? kinds->GetCurSel() : m_kind;
    // The range test protects the arrays, which are indexed by kind. Choosing the same kind again
    // stops here too, so values typed but not yet stored are not reloaded.
    if (kind == m_kind || kind < 0 || kind > 1) return;
    // StoreKind writes to the entry of m_kind, so it must run before m_kind changes; otherwise the
    // old kind's values would land in the new one.
    StoreKind();
    m_kind = kind;
    ShowKind();
}

void KxSectionAreDialog::OnPattern()
{
    EnableHatchValues();
    for (QWidget* preview : {m_pPatternPreview.get(), m_pSamplePreview.get()})
        if (preview) preview->update();
}

// UpdateData comes first because it fetches m_textHeight and can refuse the input. StoreKind
// covers just the kind on display, the other having been stored when the user left it.
void KxSectionAreDialog::OnOK()
{
    if (!UpdateData(true)) return;
    StoreKind();
    m_values.text[0] = GetDouble(m_textHeight.trimmed()) * 0.1;
    if (auto* units = GetDlgItemAs<kxw::ComboBox>(kUnit))
        if (units->GetCurSel() >= 0) m_values.text[2] = units->GetCurSel();
    bool number = false;
    const int decimals = GetDlgItemText(kDecimals).trimmed().toInt(&number);
    // Decimals that are unreadable or outside 0 to kMaxDecimals leave the former value in place,
    // and the dialog still closes.
    if (number && decimals >= 0 && decimals <= kMaxDecimals) m_values.text[1] = decimals;
    EndDialog(IDOK);
}
