#pragma once
// KxTolRuleDialog: the dialogs of the allowed-error rules kept as entries of a rule set ("GC:GEOCOM",
// "EP:EPUNKT"): three coefficients in 9-character fields (23401 to 23403), a test length (23404), for the lateral
// rule a test count (23421 with its up-down 23422), and the tolerance of the test values (23405). The rules are
// read through the project's settings chain; OK writes each value into its entry and saves the rule set, so that
// the calculators built afterwards (ptcalc/KxTol*Rule) take the new coefficients. Cancel saves nothing.
// KxTolDistDialog (23400), KxTolTravLDialog (23410) and KxTolTravQDialog (23420) are this class with their rule;
// their templates are registered here.

#include "framework/ui/KxDialog.h"
#include "platform/KxDialogTemplate.h"
#include "ptcalc/KxTolRuleSet.h"

#include <QString>
#include <cstdint>
#include <initializer_list>

class KxTolRuleDialog : public KxDialog
{
public:
    /// The rule of a dialog: its template, rule set, keys and formula.
    struct Rule
    {
        unsigned templateId;
        QString section;
        QList<KxTolRuleSet::Key> keys;
        bool withCount;
        double (*evaluate)(const double* coefficients, double length, std::int64_t count);
    };

    KxTolRuleDialog(const Rule& rule, double length, std::int64_t count, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    /// The test line: the tolerance of the test length (and count), or nothing for a length of 0.1 m or less.
    void OnChangeTest();

    /// The group "Test" of the rule dialogs: the test length 23404, with `withCount` the count 23421 and its up-down
    /// 23422, and the result 23405.
    static void AddTestGroup(kxw::Dlg& dialog, bool withCount);
    /// The up-down of the test count of `dialog` to lower..1000 at max(count, lower).
    static void InitTestCount(KxDialog& dialog, long long count, int lower);
    /// Whether each of `texts` is a number or blank (KxNumberField::IsNumber): the test line computes nothing from
    /// letters, which would be read as 0.
    static bool AreNumbers(std::initializer_list<QString> texts);
    /// Whether the fields `ids` of `dialog` hold numbers; else the message for a bad number, the focus on the first
    /// that does not, and false. OK asks this; typing does not, so that no message breaks into the typing.
    static bool FieldsAreNumbers(KxDialog& dialog, std::initializer_list<int> ids);

    /// The coefficients as loaded or last entered.
    const double* Coefficients() const { return m_coefficients; }

    KXW_DECLARE_MAP();

private:
    void LoadRules();
    void ParseValues();

    Rule m_rule;
    bool m_loaded = false;
    bool m_initialised = false;
    QString m_entries[3];
    QString m_values[3];
    double m_coefficients[3] = {0, 0, 0};
    double m_length;
    long long m_count;
    QString m_testLength;
    QString m_testCount;
};
