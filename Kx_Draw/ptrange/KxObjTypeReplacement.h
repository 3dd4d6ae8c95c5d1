#pragma once
// KxObjTypeReplacement: replaces object types throughout a project by a map of old code -> new code: on the points
// of a range, on all polylines, in the profiles and in the observations. It counts first (nothing changes), tells
// the user the number and then applies everything as one undo group of the project; when a part fails on the way
// the group is undone, so that the project is as before.
//
// The new object type of a mapped code is the application's type of the new code, made when it is missing without
// opening its editor; points and polylines keep their attributes.
//
// Messages (module tag "CoorEdit", help id 11040): 11050 repeated old codes, 11051 nothing to replace, 11052 the
// number before applying.

#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

class KxCoorBase;
class KxFeedback;
class KxObjTypeParts;
class KxObjTypeTable;
struct tag_OBJINFO;

class KxObjTypeReplacement
{
public:
    static constexpr unsigned kHelpId = 11040;
    static constexpr unsigned kRepeatedCodes = 11050;
    static constexpr unsigned kNothingToReplace = 11051;
    static constexpr unsigned kReplaced = 11052;

    struct Scope
    {
        bool points = true;
        const std::int64_t* pointList = nullptr; ///< null (count 0): every point of the project
        std::int64_t pointCount = 0;
        bool lines = false;
        bool profiles = false;
        bool observations = false;
    };

    KxObjTypeReplacement(KxCoorBase& project, KxObjTypeParts& parts, KxFeedback& feedback);

    /// The number of object types the map would replace in the scope; remembers the changes for Apply.
    std::int64_t Count(const QHash<QString, QString>& map, const Scope& scope);
    /// Applies what Count found as one undo group; false when a part failed (the group is undone then) or when
    /// the project has no undo memory (nothing changed).
    bool Apply();
    /// Count, then: nothing to replace gives message 11051 and 0; otherwise message 11052 with the number,
    /// Apply, and 1 when it succeeded.
    int Run(const QHash<QString, QString>& map, const Scope& scope);

    /// Without repeated old codes true; otherwise question 11050 lists them (joined by "; ") and true only for
    /// "Ja".
    static bool ConfirmRepeatedCodes(const KxObjTypeTable& table, KxFeedback& feedback);

    static QString RepeatedCodesText();
    static QString NothingToReplaceText();
    static QString ReplacedText();

private:
    /// The application's type of the new code of the object's code, when the map holds its code.
    bool NewInfo(const tag_OBJINFO& old, tag_OBJINFO* info) const;
    void CountPoints(const Scope& scope);
    void CountLines();
    bool ApplyParts();

    KxCoorBase& m_project;
    KxObjTypeParts& m_parts;
    KxFeedback& m_feedback;
    QHash<QString, QString> m_map;
    Scope m_scope;
    std::vector<std::int64_t> m_points;
    std::vector<std::int64_t> m_lines;
    std::vector<tag_OBJINFO> m_infos; ///< the new information of m_points, then of m_lines
    std::int64_t m_profiles = 0;
    std::int64_t m_observations = 0;
};
