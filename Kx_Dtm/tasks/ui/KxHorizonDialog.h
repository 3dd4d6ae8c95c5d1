#pragma once
// KxHorizonDialog (template 17820): the choice of a horizon (mode 0, "HZnn") or an Elling position (mode 1, "EPnn")
// and of the open project it belongs to, for a profile plan of an alignment. The tree (KxHorizonTree) shows each
// open project with the numbers its profiles use and the numbers no project uses; the fields below name the chosen
// project, code and meaning. "OK" takes a number only: it warns when several projects use the number, and gives the
// chosen project a copy of the alignment when it has none of that name. In new mode every open project is offered
// and "&Neues Projekt..." opens an empty project to put the number into.
//
//     KxHorizonDialog dialog(axis, KxProfile::kCrossSection, 0, number, project, 1, &position, parent);
//     if (dialog.DoModal() == IDOK) chosen = dialog.GetSelection(&number);
//
// The profile plans reach it through KxHorizonChoice, whose chooser the registration of this dialog installs.
//
// The choice is coded as project index × 1000 + number + 1 (a project's root: index × 1000). Settings: "DATABASE"
// (the last project), "KZ" (the last number) and the position in "HorizonDialog-HZ" or "HorizonDialog-EP", the size
// ("WIDTH", "HEIGHT") in "HorizonDialog"; written on "OK".

#include "framework/ui/KxDialog.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class KxAxis;
class KxHorizonTree;
class KxProject;

class KxHorizonDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 17820;
    /// Controls.
    enum : int
    {
        kTree = 17822,
        kProjectLabel = 17823,
        kNewProject = 17824,
        kProject = 17825,
        kCode = 17826,
        kMeaningLabel = 17827,
        kMeaning = 17828,
        kProjectMarker = 17829,
        kCodeMarker = 17830,
        kMeaningMarker = 17831,
        kOkMarker = 17832,
        kCodeLabel = 17833
    };
    /// Strings; each holds the horizon part and the Elling part separated by "|".
    static constexpr unsigned kMeaningWords = 17820;
    static constexpr unsigned kChooseTitles = 17821;
    static constexpr unsigned kNewTitles = 17822;
    static constexpr unsigned kNoNumber = 17823;
    static constexpr unsigned kNewProjectTitle = 17824;
    static constexpr unsigned kNameRefused = 17825;
    static constexpr unsigned kUsedTwice = 17826;

    /// The choice for the alignment (borrowed; its name selects the profiles) and the profile type, in the mode,
    /// preset to the current number (above 0) of the project (may be null: the last one chosen); newMode offers
    /// every open project and a new one; position (may be null) is the window's top-left corner on the screen.
    KxHorizonDialog(const KxAxis* axis, int profileType, int mode, int current, KxProject* project, int newMode,
                    const QPoint* position, kxw::Wnd* parent);
    ~KxHorizonDialog() override;

    /// The project of the choice with its number into *number (may be null); null when no number was chosen.
    KxProject* GetSelection(int* number) const;
    /// The coded choice.
    std::int64_t GetSelectionCode() const { return m_selection; }

    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    /// The part of the string of the mode.
    QString ModeText(unsigned stringId) const;
    QString SectionName() const;
    /// The code of the number (horizon 0 by its name), empty for none.
    QString CodeText(int number) const;
    static bool NamesNumber(std::int64_t selection);
    void RefreshFields();
    void OnTreeSelChanged();
    void OnNewProjectClicked();
    bool IsOpenProjectName(const QString& name) const;
    /// The number's object type has a meaning (an unknown type may be defined now).
    bool HasMeaning(int number) const;
    void WarnIfUsedTwice(int number) const;
    /// The project holds the alignment, a copy when it had none of its name; false when it cannot.
    bool CarryAxis(KxProject& project) const;

    const KxAxis* m_axis;
    QString m_axisName;
    int m_profileType;
    int m_mode;
    int m_newMode;
    std::optional<QPoint> m_position;
    std::int64_t m_selection = 0;
    QString m_projectName;
    int m_number = 0;
    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<KxHorizonTree> m_tree;
};
