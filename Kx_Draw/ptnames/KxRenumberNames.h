#pragma once
// KxRenumberNames: new names for a range of points, either counted on from a start name by an increment or made
// from a name mask in which "<N>" stands for the old name ("PP_<N>" turns 12 into PP_12). Every new name is
// checked (KxPointArray::CheckName) and, before anything is changed, checked for duplicates on the names as the
// store keeps them: the last 16 characters, or 8 under MAX8. Under UNIQUE a name that another point of the range
// or a point outside the range already bears is a duplicate (names differing only in case are equal under
// NOCASE); without UNIQUE only names that the cut to the field makes equal are refused. The renaming is one undo
// step of kind 8 whose record restores every old name.
//
// The report "PtArray.RenumberNames" lists new and old name, east, north and the object type's description.
//
// Messages go through the feedback handed to the constructor (module tag "NameDlg", the dialog's help id 11190).

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class KxCoorBase;
class KxFeedback;
class KxReports;

class KxRenumberNames
{
public:
    enum Mode : int
    {
        kStartName = 0, ///< counting on from a start name
        kNameMask = 1,  ///< the name mask
    };
    enum : unsigned
    {
        kHelpId = 11190,
        kInvalidMask = 11195,
        kNoStartName = 11193,
        kZeroIncrement = 11194,
        kDuplicates = 11197,
    };
    /// The settings of one run.
    struct Options
    {
        int mode = kStartName;
        QString start;
        int increment = 1;
        int zeroes = 0; ///< keep leading zeros when counting down
        QString mask = QStringLiteral("PP_<N>");
        int list = 0; ///< write the report "PtArray.RenumberNames"
    };

    KxRenumberNames(KxCoorBase& project, KxFeedback& feedback);

    /// Raises the number at the end of the name by the step, keeping its width where the name shows one
    /// ("P007" + 1 = "P008", "P10" - 1 = "P9", or "P09" with zeroes, "AB" + 1 = "AB1", "A-5" + 1 = "A-4"); the
    /// result keeps its last 16 characters.
    static QString StepName(const QString& name, int step, bool zeroes);
    /// The mask's result for the name, cut to its last 16 characters; empty for an invalid mask.
    static QString MaskName(const QString& mask, const QString& name);
    /// Whether the mask is valid ("<" and ">" balanced, not empty).
    static bool IsValidMask(const QString& mask);

    /// The points of the range (0 the active point, 1 the selected points, 2 all points), in name order.
    std::vector<std::int64_t> RangePoints(int range);
    /// The points of the project's store.
    std::int64_t PointCount();
    /// The new names of the points in order; empty after a refusal (the message was shown).
    QStringList MakeNames(const Options& options, const std::vector<std::int64_t>& points, int range);
    /// The whole run on the range: the checks, the names and the renaming with undo. 1 when renamed.
    int Run(const Options& options, int range);
    /// Renames the points to the names made by MakeNames in one undo step, with the report when asked (a template
    /// that cannot be loaded switches it off), and refreshes the views with mode 6. 1 when renamed.
    int Commit(const std::vector<std::int64_t>& points, const QStringList& names, int list);
    /// The duplicates found by the last MakeNames, each once, in the order met.
    const QStringList& GetDuplicates() const { return m_duplicates; }

private:
    bool CheckOptions(const Options& options, std::int64_t count);
    void ListName(KxReports& reports, std::int64_t point, const QString& newName);
    bool FindDuplicates(const QStringList& names, const std::vector<std::int64_t>& points, int range);

    KxCoorBase& m_project;
    KxFeedback& m_feedback;
    QStringList m_duplicates;
};
