#pragma once
// KxCalcView: the pocket calculator of the right column ("Calculator" tab). An expression in the suite's term
// language (KxMathTerm: + - * / ** %, SQRT ABS INT EXP LOG, SIN COS TAN ASIN ACOS ATAN with angles in radians,
// degrees or gon, GDD and GMS between degree.minutes-seconds and decimal degrees) is evaluated by the term, never
// run as code. Two tool bars insert operators, functions and constants at the caret; the result shows in the
// result field with the integer digits in groups of three and is appended to a numbered report. Terms that refer
// to columns or lines of a text ([5-12], [LN]) are refused.
//
// The expressions entered form a history (at most 40, the latest first) kept with the angle unit in section
// "KxCalcView" (TERM, UNIT) of the user's settings, saved after each calculation and when the view goes.

#include <QString>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolBar;

class KxCalcView : public QWidget
{
public:
    static constexpr int kMaxHistory = 40;
    static constexpr char16_t kLabelEnd = 0x7F;

    /// One button of the tool bars: its command id, the text it inserts, its face and its tool tip.
    struct Insert
    {
        int id;
        const char* text;
        const char* face;
        const char* tip;
    };
    static const Insert* FindInsert(int id);

    explicit KxCalcView(QWidget* parent = nullptr);
    /// Saves the history and the angle unit.
    ~KxCalcView() override;

    /// Loads the settings and fills the expression box with the history.
    void InitialUpdate();
    void SaveSettings();

    /// The result as the result field shows it: integer digits in groups of three, about ten significant
    /// digits, no trailing zeros.
    static QString FormatResult(double value);
    /// The history with the expression first and the others after it without repeating it, at most 40.
    static QString MergeHistory(const QString& expression, const QString& history);

    /// Inserts the text in place of the selection of the expression (or at the caret), the caret after it.
    void InsertText(const QString& text);
    /// Inserts the text of a tool bar button.
    void OnInsert(int id);
    void OnExpressionChanged();
    void OnUnitChanged();
    /// Evaluates the expression: the result field, the report and the history; 1 when it gave a result.
    int OnCalculate();

    int GetUnit() const { return m_Unit; }
    void SetUnit(int unit);
    const QString& GetHistory() const { return m_History; }
    QString GetReportText() const;
    QComboBox* GetExpressionBox() const { return m_pExpression; }
    QLineEdit* GetResultField() const { return m_pResult; }
    QPushButton* GetCalculateButton() const { return m_pCalculate; }
    QToolBar* GetToolBar(int index) const { return index == 0 ? m_pBar1 : m_pBar2; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolBar* CreateToolBar(const int* ids, int count);
    void AppendReport(const QString& line);
    void FillHistory();

    QComboBox* m_pExpression;
    QRadioButton* m_pUnits[3];
    QToolBar* m_pBar1 = nullptr;
    QToolBar* m_pBar2 = nullptr;
    QLineEdit* m_pResult;
    QPushButton* m_pCalculate;
    QPlainTextEdit* m_pReport;
    QString m_History = QStringLiteral("SIN(30) + SQRT(3**2+4**2) / 10") + QChar(kLabelEnd);
    int m_Unit = 1;
    int m_Calculations = 0;
    int m_Loaded = 0;
};
