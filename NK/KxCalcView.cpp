/*
 * Evaluates a typed expression with KxMathTerm, shows the result and logs it in a read-only
 * report. InitialUpdate has to run once before settings count as loaded; until then nothing is
 * saved. Typing, the tool bars and a change of angle unit all lead to OnExpressionChanged, which
 * drops the old result and enables Calculate. OnCalculate then evaluates, formats, reports, and
 * moves the expression to the front of m_History, which the combo box mirrors.
 */
#include "KxCalcView.h"

#include "NkTexts.h"
#include "files/KxPersistence.h"
#include "platform/KxFormat.h"
#include "framework/ui/KxWinApp.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxMathTerm.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace kxcalcview
{
const QString kSection = QStringLiteral("KxCalcView");

// The button "Parts per Million" inserts the factor of a part per million (10^-6).
const KxCalcView::Insert kInserts[] = {
    {31812, " + ", "+", "Plus"},
    {31813, " - ", "-", "Minus"},
    {31814, " * ", "*", "Multiply"},
    {31815, " / ", "/", "Divide by"},
    {31816, "**", "x^y", "Power"},
    {31817, " % ", "mod", "Remainder (Division Remainder)"},
    {31818, " * 0.01 ", "%", "Percent"},
    {31819, " * 0.000001 ", "ppm", "Parts per Million"},
    {31820, " SQRT () ", "sqrt", "Square Root"},
    {31821, " ABS () ", "abs", "Absolute Value"},
    {31822, " INT () ", "int", "Integer (Remove Fractional Part)"},
    {31823, " EXP () ", "exp", "Exponential Function (e)"},
    {31824, " LOG () ", "ln", "Natural Logarithm"},
    {31825, " 3.1415926536 ", "pi", "Numeric Constant Pi"},
    {31826, " 2.7182818285 ", "e", "EULERs Number e"},
    {31827, " 0.577216 ", "C", "EULERs Constant"},
    {31828, " GDD () ", "gdd", "Degree.MMSS -> Decimal degree"},
    {31829, " GMS () ", "gms", "Decimal degree -> Degree.MMSS"},
    {31830, " SIN () ", "sin", "Sine (Angle)"},
    {31831, " COS () ", "cos", "Cosine (Angle)"},
    {31832, " TAN () ", "tan", "Tangent (Angle)"},
    {31833, " ASIN () ", "asin", "Arc-Sine (=Angle)"},
    {31834, " ACOS () ", "acos", "Arc-Cosine (=Angle)"},
    {31835, " ATAN () ", "atan", "Arc-Tangent (=Angle)"},
    {31836, "(", "(", "Parenthesis open"},
    {31837, ")", ")", "Parenthesis close"},
};

// 0 stands for a separator.
const int kBar1[] = {31812, 31813, 31814, 31815, 31816, 0,     31817, 31818,
                     31819, 0,     31820, 31821, 31822, 0,     31823, 31824};
// These numbers are looked up in kInserts; one that is not found there also ends up as a
// separator.
const int kBar2[] = {31830, 31831, 31832, 31833, 31834, 31835, 0, 31828, 31829, 0,
                     31825, 31826, 31827, 0,     31836, 31837};

KxPersistence* Persist()
{
    return KxWinApp::Current() ? KxWinApp::Current()->GetPersist() : nullptr;
}

/// The expression as the history compares it: blanks dropped, upper case.
QString Reduced(const QString& text)
{
    // Both "sin (1)" and "SIN(1)" give "SIN(1)" and therefore count as the same entry.
    QString reduced;
    for (const QChar c : text)
        if (c != u' ')
            reduced.append(c.toUpper());
    return reduced;
}
} // namespace kxcalcview

// The pointer refers to the static table and stays valid. Null is a normal answer, on which
// CreateToolBar relies for its separators.
const KxCalcView::Insert* KxCalcView::FindInsert(int id)
{
    for (const Insert& insert : kxcalcview::kInserts)
        if (insert.id == id)
            return &insert;
    return nullptr;
}

KxCalcView::KxCalcView(QWidget* parent)
    : QWidget(parent), m_pExpression(new QComboBox(this)), m_pResult(new QLineEdit(this)),
      m_pCalculate(new QPushButton(QStringLiteral("&Calculate"), this)), m_pReport(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("CalcView"));
    m_pExpression->setEditable(true);
    // The box must not add entries on its own; order, duplicates and length of the list are the
    // work of MergeHistory and FillHistory.
    m_pExpression->setInsertPolicy(QComboBox::NoInsert);
    m_pExpression->setMaxVisibleItems(kMaxHistory);
    m_pExpression->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pExpression->installEventFilter(this);
    m_pExpression->lineEdit()->installEventFilter(this);
    m_pResult->setReadOnly(true);
    m_pReport->setReadOnly(true);
    m_pReport->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_pReport->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* units = new QGroupBox(QStringLiteral("Angles"), this);
    auto* unitLayout = new QHBoxLayout(units);
    auto* unitGroup = new QButtonGroup(this);
    const char* const unitTexts[] = {"&Radians", "&Degrees", "&Gons"};
    for (int unit = 0; unit < 3; ++unit) {
        m_pUnits[unit] = new QRadioButton(QString::fromLatin1(unitTexts[unit]), units);
        // The id is the index in m_pUnits and also the value of m_Unit: 0 radians, 1 degrees, 2
        // gons.
        unitGroup->addButton(m_pUnits[unit], unit);
        unitLayout->addWidget(m_pUnits[unit]);
    }
    m_pBar1 = CreateToolBar(kxcalcview::kBar1, int(std::size(kxcalcview::kBar1)));
    m_pBar2 = CreateToolBar(kxcalcview::kBar2, int(std::size(kxcalcview::kBar2)));

    auto* grid = new QGridLayout;
    auto* expressionLabel = new QLabel(QStringLiteral("&Expression"), this);
    expressionLabel->setBuddy(m_pExpression);
    grid->addWidget(expressionLabel, 0, 0);
    grid->addWidget(m_pExpression, 0, 1);
    grid->addWidget(m_pCalculate, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Result"), this), 1, 0);
    grid->addWidget(m_pResult, 1, 1, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(units);
    layout->addWidget(m_pBar1);
    layout->addWidget(m_pBar2);
    layout->addWidget(new QLabel(QStringLiteral("Results"), this));
    layout->addWidget(m_pReport, 1);

    connect(m_pCalculate, &QPushButton::clicked, this, [this] { OnCalculate(); });
    connect(m_pExpression, &QComboBox::editTextChanged, this, [this] { OnExpressionChanged(); });
    connect(m_pExpression, &QComboBox::currentIndexChanged, this, [this] { OnExpressionChanged(); });
    connect(unitGroup, &QButtonGroup::idClicked, this, [this] { OnUnitChanged(); });
}

KxCalcView::~KxCalcView()
{
    // Saving comes first, since it still uses the section that is released next. Both steps are
    // skipped for a view that was never initialised, so its defaults do not replace stored
    // settings.
    SaveSettings();
    if (KxPersistence* persist = kxcalcview::Persist(); persist && m_Loaded)
        persist->Release(kxcalcview::kSection);
}

QToolBar* KxCalcView::CreateToolBar(const int* ids, int count)
{
    auto* bar = new QToolBar(this);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (int i = 0; i < count; ++i) {
        const Insert* insert = FindInsert(ids[i]);
        if (!insert) {
            bar->addSeparator();
            continue;
        }
        QAction* action = bar->addAction(QString::fromLatin1(insert->face));
        action->setData(insert->id);
        action->setToolTip(QString::fromLatin1(insert->tip).left(63));
        const int id = insert->id;
        connect(action, &QAction::triggered, this, [this, id] { OnInsert(id); });
    }
    return bar;
}

// ---- settings ------------------------------------------------------------------------------------------------

void KxCalcView::InitialUpdate()
{
    if (m_Loaded)
        return;
    // Set even when there is no persistence, so the view is initialised once in either case;
    // SaveSettings tests for both.
    m_Loaded = 1;
    if (KxPersistence* persist = kxcalcview::Persist()) {
        // The first two calls name a key and the variable for it; the third call loads the
        // section.
        KxPersistBinding binding;
        persist->LoadINI(QStringLiteral("TERM"), &m_History);
        persist->LoadINI(QStringLiteral("UNIT"), &m_Unit);
        persist->LoadINI(1, kxcalcview::kSection, binding);
    }
    // The stored unit is used as an index into m_pUnits, so anything outside 0 to 2 falls back to
    // degrees.
    if (m_Unit < 0 || m_Unit > 2)
        m_Unit = 1;
    m_pUnits[m_Unit]->setChecked(true);
    FillHistory();
    m_pExpression->setFocus();
    // FillHistory blocks the signals of the box, so the button would not learn of the newest entry
    // without this call.
    OnExpressionChanged();
}

void KxCalcView::SaveSettings()
{
    KxPersistence* persist = kxcalcview::Persist();
    if (!persist || !m_Loaded)
        return;
    // The loading calls below write stored values into the variables they are given. Copies take
    // them, because the members hold the newer values and would be overwritten.
    QString history = m_History;
    int unit = m_Unit;
    KxPersistBinding binding;
    persist->LoadINI(QStringLiteral("TERM"), &history);
    persist->LoadINI(QStringLiteral("UNIT"), &unit);
    persist->LoadINI(1, kxcalcview::kSection, binding);
    // SaveINI is not handed the values; it takes them from the variables named above. They must
    // therefore be set after the load and still exist at the save.
    history = m_History;
    unit = m_Unit;
    persist->SaveINI(kxcalcview::kSection, 0);
}

void KxCalcView::FillHistory()
{
    // Clearing and refilling would otherwise signal a changed expression, and OnExpressionChanged
    // would wipe the result that OnCalculate has just shown.
    const QSignalBlocker blocker(m_pExpression);
    m_pExpression->clear();
    for (const QString& label : m_History.split(QChar(kLabelEnd), Qt::SkipEmptyParts)) {
        if (m_pExpression->count() >= kMaxHistory)
            break;
        m_pExpression->addItem(label);
    }
    // Entry 0 is the latest expression. After a calculation it is the one just evaluated, so the
    // text in the box appears unchanged.
    m_pExpression->setCurrentIndex(m_pExpression->count() > 0 ? 0 : -1);
}

// Puts the expression first and drops an older entry that differs in blanks or case alone. With
// the entries "1+2" and "3*4", the expression "3 * 4" gives "3 * 4", "1+2". At kMaxHistory entries
// the oldest ones fall off the end. An empty expression adds nothing.
QString KxCalcView::MergeHistory(const QString& expression, const QString& history)
{
    QStringList labels;
    if (!expression.isEmpty())
        labels.append(expression);
    const QString reduced = kxcalcview::Reduced(expression);
    for (const QString& label : history.split(QChar(kLabelEnd), Qt::SkipEmptyParts)) {
        if (labels.size() >= kMaxHistory)
            break;
        if (kxcalcview::Reduced(label) != reduced)
            labels.append(label);
    }
    QString merged;
    for (const QString& label : labels)
        merged += label + QChar(kLabelEnd);
    return merged;
}

// ---- input ---------------------------------------------------------------------------------------------------

void KxCalcView::SetUnit(int unit)
{
    if (unit >= 0 && unit <= 2)
        m_pUnits[unit]->setChecked(true);
    // setChecked does not emit idClicked, so the change has to be passed on by hand. A unit out of
    // range leaves the buttons alone, and this call then finds nothing new.
    OnUnitChanged();
}

void KxCalcView::InsertText(const QString& text)
{
    QLineEdit* edit = m_pExpression->lineEdit();
    const QString old = edit->text();
    // Positions are read before setText, which drops the selection and moves the cursor. With
    // "12", the cursor at 1 and " + " to insert, the text becomes "1 + 2" and the cursor goes to
    // 4, right behind the insertion. A selection is replaced.
    int start = edit->cursorPosition();
    int end = start;
    if (edit->hasSelectedText()) {
        start = edit->selectionStart();
        end = start + int(edit->selectedText().size());
    }
    edit->setText(old.left(start) + text + old.mid(end));
    m_pExpression->setFocus();
    edit->setCursorPosition(start + int(text.size()));
    // Needed when the insertion leaves the text as it was, since the edit then signals no change.
    OnExpressionChanged();
}

void KxCalcView::OnInsert(int id)
{
    if (const Insert* insert = FindInsert(id))
        InsertText(QString::fromLatin1(insert->text));
}

void KxCalcView::OnExpressionChanged()
{
    // The shown result belongs to the former expression or unit and must not stand beside the new
    // one.
    m_pResult->clear();
    m_pCalculate->setEnabled(!m_pExpression->currentText().isEmpty());
}

void KxCalcView::OnUnitChanged()
{
    for (int unit = 0; unit < 3; ++unit) {
        // Clicking the unit already in use changes nothing, so the result stays. Otherwise m_Unit
        // must be set before the button is enabled again, because OnCalculate reads it.
        if (!m_pUnits[unit]->isChecked() || unit == m_Unit)
            continue;
        m_Unit = unit;
        OnExpressionChanged();
    }
}

bool KxCalcView::eventFilter(QObject* watched, QEvent* event)
{
    // The box hands the keys of its focus on to its edit without the event filters.
    if ((watched == m_pExpression || watched == m_pExpression->lineEdit()) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (m_pCalculate->isEnabled())
                OnCalculate();
            // The key is consumed even while Calculate is disabled, so that it does not travel on
            // to the box or to a parent.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- calculation ---------------------------------------------------------------------------------------------

QString KxCalcView::FormatResult(double value)
{
    // The integer places in groups of three; only as many as the value has (and one for a carry of the
    // rounding), because the picture's digits are generated from the value divided by the power of ten of its
    // first place, which drifts in the last digits of a wider picture. The sign stands before the digits.
    const double magnitude = std::abs(value);
    // Infinities, NaN and very large values have no usable picture and are shown with up to ten
    // significant digits, possibly with an exponent.
    if (!std::isfinite(value) || magnitude >= 1e26)
        return QString::number(value, 'g', 10);
    // For 1234.5 the logarithm gives 4 places, and the spare one makes 5. The loop puts a blank
    // wherever the places left are a multiple of three, so the picture starts "## ###".
    const int digits = (magnitude >= 10.0 ? int(std::floor(std::log10(magnitude))) + 1 : 1) + 1;
    QString text;
    for (int place = 0; place < digits; ++place) {
        if (place > 0 && (digits - place) % 3 == 0)
            text += u' ';
        text += u'#';
    }
    // Zero must not enter the inner loop, as multiplying it by ten never reaches 1e9. For 1234.5
    // the loop runs six times, which makes ten significant digits with the four before the point.
    // From 1e14 on no decimals are asked for.
    if (magnitude > 1e-100 && magnitude < 1e14) {
        text += u'.';
        for (double v = magnitude; v < 1e9; v *= 10)
            text += u'*';
    }
    if (!SetDouble(magnitude, text, 0, text.size()))
        return QString::number(value, 'g', 10);
    text = text.trimmed();
    // Zeros are cut behind a decimal point alone; without this test 100 would shrink to 1. So "1
    // 234.500000" becomes "1 234.5", and "20.000" loses its point as well.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // The picture was filled from the magnitude, so the sign is added last, and a negative value
    // that came out as "0" does not turn into "-0".
    if (value < 0 && text != QLatin1String("0"))
        text.prepend(u'-');
    return text;
}

void KxCalcView::AppendReport(const QString& line)
{
    QString trimmed = line;
    while (!trimmed.isEmpty() && trimmed.back().isSpace())
        trimmed.chop(1);
    // The report starts with one empty line; every line is added below the last one.
    QTextCursor cursor(m_pReport->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(u'\n' + trimmed);
    // The widget has its own cursor; handing it the one at the end lets the next call scroll to
    // the new line.
    m_pReport->setTextCursor(cursor);
    m_pReport->ensureCursorVisible();
}

QString KxCalcView::GetReportText() const
{
    return m_pReport->toPlainText();
}

// Returns 1 when a result was shown and recorded, otherwise 0. Report, history and settings change
// on success alone.
int KxCalcView::OnCalculate()
{
    const QString expression = m_pExpression->currentText();
    int done = 0;
    KxFeedback& feedback = KxFeedback::Default();
    KxMathTerm term;
    term.SetFeedback(&feedback);
    term.SetAngleUnit(m_Unit);
    if (!expression.isEmpty() && term.SetTerm(expression, 0, 1)) {
        // An expression that depends on text lines cannot be evaluated here, because the
        // calculation below gets an empty list of lines. The user gets a message instead.
        if (term.GetMinLineLen() > 0 || term.NeedLineNo() || term.NeedLineLen() || term.NeedMarkLin()
            || term.NeedSelLin() || term.NeedMarkCount()) {
            feedback.Ask(QStringLiteral("CalcView"), 0, 1090, 0, nk::Text(nk::kLineExpression));
        } else {
            int error = 0;
            double result = 0.0;
            try {
                result = term.CalculateResult(QStringList(), nullptr, &error, 1);
            } catch (const kx::InvalidArgument&) {
                // The exception is turned into the same error flag that the calculation sets, so
                // both kinds of failure skip the output and still reach the clean-up at the end.
                error = 1;
            }
            if (!error) {
                const QString text = FormatResult(result);
                // The heading is written once per view, ahead of the first successful result.
                // Failures do not count, so the numbers in the report have no gaps.
                if (m_Calculations == 0) {
                    AppendReport(QString());
                    AppendReport(nk::Text(nk::kReportTitle));
                    AppendReport(QString());
                }
                ++m_Calculations;
                AppendReport(kxw::Format(nk::Text(nk::kReportNumber), m_Calculations));
                QString input = nk::Text(nk::kReportInput) + expression;
                // Long input is broken at blanks and operators by inserting line ends; the pieces
                // are appended one by one so that AppendReport trims the end of each.
                StrWrap(input, u" +-*/:%", 86, 8, u"\n");
                for (const QString& line : input.split(u'\n'))
                    AppendReport(line);
                AppendReport(kxw::Format(nk::Text(nk::kReportResult), text));
                m_pResult->setText(u' ' + text);
                // MergeHistory must come before FillHistory, which rebuilds the box from
                // m_History, and before the save, so that the new expression survives a later
                // crash.
                m_History = MergeHistory(expression, m_History);
                FillHistory();
                SaveSettings();
                done = 1;
            }
        }
    }
    // Runs after failures too. Calculate stays off until the expression or the unit changes, so
    // pressing Return again does not add the same result to the report.
    m_pCalculate->setEnabled(false);
    m_pExpression->setFocus();
    return done;
}
