#pragma once
// KxDtmAreaList: the area and slope lists of a terrain model through the report templates - "Dtm.ListArea" (every
// triangle with its plan and surface area by visibility, the totals and the border ring) and the short slope list
// "Dtm.ListSlopes1" (the header, written at once) with "Dtm.ListSlopes5" (per slope class its triangles, areas and
// shares of the visible area, and the totals), and the detailed one ("Dtm.ListSlopes2" to "Dtm.ListSlopes4"). Areas in
// m², lengths and heights in metres. UI thread only.

#include <QString>

#include <vector>

class KxDtmBase;
class KxReports;
struct KxDtmSlopeClass;

class KxDtmAreaList
{
public:
    /// The area list of the model under the project's name; nothing when the template cannot be loaded.
    static void ListArea(KxReports& reports, KxDtmBase& model, const QString& name);
    /// The short slope list over the classes (ascending upper inclinations) and the open class above the last,
    /// labelled "unendlich"; nothing when the header template cannot be loaded.
    static void ListSlopesShort(KxReports& reports, KxDtmBase& model, const QString& name,
                                const std::vector<KxDtmSlopeClass>& classes);
    /// The detailed slope list: the header "Dtm.ListSlopes1", per class "Dtm.ListSlopes2" with a row per visible
    /// triangle whose gradient lies above the class's lower bound and not above its upper one and the class's
    /// areas and shares (a class without a triangle: "Dtm.ListSlopes3" instead), and the totals in
    /// "Dtm.ListSlopes4". A vertical triangle belongs to no class. The list ends at a template that is missing.
    static void ListSlopesDetailed(KxReports& reports, KxDtmBase& model, const QString& name,
                                   const std::vector<KxDtmSlopeClass>& classes);
};
