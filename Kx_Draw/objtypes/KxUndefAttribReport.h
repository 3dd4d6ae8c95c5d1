#pragma once
// KxUndefAttribReport: the list of the points of a project whose attribute texts reach beyond the attributes their
// object type defines ("ObjType.ListUndefinedAttribs1" to "4"): a header with the default type's code, one row per
// such point with every attribute text, "?" before each text beyond the type's attributes, the replacement text
// when every point is defined, and the longest code and attribute texts over all points.

class KxCoorBase;
class KxCoreServices;
class KxPointArray;

class KxUndefAttribReport
{
public:
    /// Writes the report over the project's points (in the store's sort order 4); false without a point store or
    /// without the header template; the project's services give the report writer and the object types.
    static bool Write(KxCoorBase& project);
    /// The same over the points with the report writer and object types of `services`.
    static bool Write(KxPointArray* points, KxCoreServices& services);
};
