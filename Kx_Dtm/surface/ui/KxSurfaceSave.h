#pragma once
// KxSurfaceSave: a pavement book saved under a file kind of the save filter: kind 0 writes LandXML at once, kind 1
// (machine-control file) hands back the export dialog that collects its stations, when the book's alignment exists
// and has a gradient (else 18119 or 18120). UI thread only.

#include <QString>

#include <memory>

class KxCoorBase;
class KxFeedback;
class KxSurface;
class KxSurfSaveYXZDialog;

namespace kxw
{
class Wnd;
}

class KxSurfaceSave
{
public:
    /// The filters of the load kinds (LandXML, REB pair) and of the save kinds (LandXML, machine-control file).
    static constexpr unsigned kLoadFilterText = 18117;
    static constexpr unsigned kSaveFilterText = 18118;

    /// Saves the book under the kind; the export dialog for kind 1 (the caller keeps it as its sub-dialog), else
    /// null.
    static std::unique_ptr<KxSurfSaveYXZDialog> Save(KxSurface& book, const QString& fileName, int kind,
                                                     KxCoorBase* project, kxw::Wnd* parent, KxFeedback& feedback);
};
