#pragma once
// KxNASLoadPage3: the page "Linien + Flächen" of the NAS import: per line or area class of the chosen system a
// tick, line colour, line type, line weight, fill colour, pattern, pattern factor and rotation, with the list
// files "NASLines.DAT" (defaults) and "NASDrawLineLists.LDX" (the user's); and whether lines are styled further
// by their function values and data origins, with the order of the two (its bottom row counts first).
//
// UI thread only.

#include "imex/ui/KxNASLoadClassPage.h"
#include "imex/ui/KxNASLoadOrderList.h"

class KxNASLoadPage3 : public KxNASLoadClassPage
{
public:
    static constexpr unsigned kTemplateId = 10233;
    static constexpr unsigned kFunctionsCheck = 10177;
    static constexpr unsigned kOriginsCheck = 10244;
    static constexpr unsigned kLineSwatch = 10237;
    static constexpr unsigned kFillSwatch = 10238;
    static constexpr unsigned kLineSample = 10239;
    static constexpr unsigned kPatternPreview = 10250;
    static constexpr unsigned kPriorityList = 10243;
    static constexpr unsigned kFunctionsButton = 10246;
    static constexpr unsigned kOriginsButton = 10242;
    static constexpr unsigned kUpButton = 10173;
    static constexpr unsigned kDownButton = 10174;
    static constexpr unsigned kLineTypeCombo = 10253;
    static constexpr unsigned kWeightCombo = 10240;
    static constexpr unsigned kPatternCombo = 10247;
    static constexpr unsigned kFactorEdit = 10248;
    static constexpr unsigned kRotationEdit = 10249;
    /// "Die zusätzlichen Funktionen wurden noch nicht konfiguriert. ..."
    static constexpr unsigned kNotConfiguredId = 10242;

    KxNASLoadPage3();

    /// The reader's line classes, function values and data origins (the caller's).
    void SetClassList(const QStringList* classes, QStringList* functions, QStringList* origins);
    int& UseFunctions() { return m_useFunctions; }
    int& UseOrigins() { return m_useOrigins; }
    KxListCtrl* GetPriorityList() const { return m_priority.GetList(); }

    /// Fails (10242) while functions are used and one of them is not configured; else reads the choices.
    bool CheckInput();
    void GetChoices(QStringList& lineRows, int& useFunctions, QStringList& functionRows, int& useOrigins,
                    QStringList& originRows, QString& priority) const;
    /// Fills the line type, weight and pattern boxes of a window that has them under this page's ids (the page and
    /// the functions dialog): the application's line types, the weight labels, "Keines" and the patterns.
    static void FillStyleCombos(kxw::Wnd& window);
    /// The place of a weight text among the weight labels; -1 when it is none of them.
    static int WeightIndex(const QString& weight);
    /// The letters of the priority rows from the bottom row up, joined by "|".
    QString GetPriority() const { return m_priority.Letters(QStringLiteral("D|F")); }
    /// Moves the selected priority row one up (-1) or down (1).
    void MovePriority(int step) { m_priority.Move(step); }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

protected:
    QStringList CurrentValues() const override;
    QStringList FormatValues(const QStringList& values) const override;
    QStringList ReadPanel() const override;
    void ShowPanel(const QStringList& look) override;
    void OnOtherListClick() override { OnSwitches(); }
    /// The row's line type across the line sample and its pattern (none for "Keines") over the pattern preview.
    void PaintSamples(QPainter& painter, const QStringList& look) override;

private:
    void OnSwitches();
    /// Completes the function (mode 0) or origin list from the stored styles without showing the dialog.
    void CompleteValues(int mode);
    void OnFunctions();
    void OnOrigins();
    void OnUp() { MovePriority(-1); }
    void OnDown() { MovePriority(1); }
    void OnPanelChanged() { ApplyPanel(); }
    /// The configured entries ("1|...") of a list without their first field.
    static QStringList ActiveEntries(const QStringList* list, int fields);

    int m_useFunctions = 0;
    int m_useOrigins = 0;
    QStringList m_lineRows;
    QStringList m_functionRows;
    QStringList m_originRows;
    QStringList* m_pFunctions = nullptr;
    QStringList* m_pOrigins = nullptr;
    QStringList m_look; ///< the look of the row in the panel, for the colours the panel does not edit
    KxNASLoadOrderList m_priority{kUpButton, kDownButton};

    KXW_DECLARE_MAP();
};
