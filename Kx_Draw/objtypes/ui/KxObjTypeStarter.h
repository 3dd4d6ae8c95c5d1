#pragma once
// KxObjTypeStarter: the object types and layers dialog ("KxObjLayerDialog", command 34027) and the object type
// reports ("KxObjReportDialog", command 34047) by the names of the project window's commands.
//
// UI thread only.

class KxCoorBase;

class KxObjTypeStarter
{
public:
    static bool Handles(const char* name);
    /// Runs the dialog of the name modally with the project and no parent; its result, -1 for another name.
    static int Run(const char* name, KxCoorBase& project);
};
