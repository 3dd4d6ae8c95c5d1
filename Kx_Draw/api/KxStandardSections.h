#pragma once
// KxStandardSections: a standard cross section ("Regelquerschnitt") of the catalogue as the drawing's insertion
// task holds, reads and trims it without knowing its class: the section is owned through Owned, its lines are read
// by index - the identifier ("HZnn" or "EPnn"), the name of the project the line goes into and the profile of its
// points relative to the hanging point (null for a line without points). An index outside the lines raises
// std::invalid_argument.
//
// The section (KxSCS) is plain data, built here with the drawing. Its catalogue and the alignments belong to the
// terrain-model library: the choice from the catalogue, the catalogue itself and a plan's reference elevations go
// through the catalogue link that library installs (SetCatalogueLink); without one there is no section to choose, no
// catalogue and no elevation. UI thread only.

#include <QString>

#include <memory>
#include <optional>

class KxData;
class KxFeedback;
class KxObjectTypes;
class KxProfile;
class KxProfileSet;
class KxSCS;
namespace kxw
{
class Wnd;
}

class KxStandardSections
{
public:
    struct Deleter
    {
        void operator()(KxSCS* scs) const;
    };
    using Owned = std::unique_ptr<KxSCS, Deleter>;

    /// With a parent: the catalogue's load dialog with the name preselected, the section chosen with OK, null when
    /// cancelled. Without a parent: the active section of the name in the catalogue read with the object types
    /// `types` (its questions to `feedback`), null when there is none.
    static Owned Select(const QString& name, kxw::Wnd* parent, KxFeedback* feedback, KxObjectTypes* types = nullptr);
    /// A new section of the name without lines.
    static Owned Create(const QString& name);

    static QString GetName(const KxSCS& scs);
    static int GetLineCount(const KxSCS& scs);
    static QString GetLineKey(const KxSCS& scs, int line);
    static QString GetLineProject(const KxSCS& scs, int line);
    static void SetLineProject(KxSCS& scs, int line, const QString& project);
    static KxProfile* GetLineProfile(const KxSCS& scs, int line);
    /// Appends a line of the identifier, the project and the points.
    static void AddLine(KxSCS& scs, const QString& key, const QString& project, std::unique_ptr<KxProfile> points);
    /// Removes the line; the lines behind it move down by one.
    static void DeleteLine(KxSCS& scs, int line);

    // ---- The catalogue "SCSProf.DAT" ---------------------------------------------------------------------------
    /// The catalogue of the application's folders read from every scope with the object types `types` (none: its
    /// points carry no type), its questions to `feedback`.
    static std::unique_ptr<KxData> OpenCatalogue(KxFeedback* feedback, KxObjectTypes* types = nullptr);
    /// Stores the section under its name in the scope of the catalogue (which OpenCatalogue made) and writes the
    /// catalogue; 0 when it could not be written (the catalogue has said why).
    static int StoreInCatalogue(KxData& catalogue, const KxSCS& scs, int scope);
    /// The module name of the catalogue's messages.
    static const QString& CatalogueModule();

    // ---- Reference elevations of a cross-section plan ---------------------------------------------------------
    /// The plan's best alignment's elevation at the plan's station (none without one), and when an open project's
    /// road surface for that alignment has its vertical alignment at a positive offset there, the elevation of
    /// that pavement edge: the alignment's elevation plus the pavement's rise up to the edge (else none).
    static void GetPlanElevations(const KxProfileSet& set, std::optional<double>& axis,
                                  std::optional<double>& gradient);

    // ---- The catalogue link ------------------------------------------------------------------------------------
    /// What the library of the catalogue and the alignments answers: Select, OpenCatalogue, StoreInCatalogue and
    /// GetPlanElevations as above.
    class CatalogueLink
    {
    public:
        virtual ~CatalogueLink() = default;
        virtual Owned Select(const QString& name, kxw::Wnd* parent, KxFeedback* feedback,
                             KxObjectTypes* types) const = 0;
        virtual std::unique_ptr<KxData> OpenCatalogue(KxFeedback* feedback, KxObjectTypes* types) const = 0;
        virtual int StoreInCatalogue(KxData& catalogue, const KxSCS& scs, int scope) const = 0;
        virtual void GetPlanElevations(const KxProfileSet& set, std::optional<double>& axis,
                                       std::optional<double>& gradient) const = 0;
    };
    /// Installs the link (null: none); the previous one.
    static const CatalogueLink* SetCatalogueLink(const CatalogueLink* link);
};
