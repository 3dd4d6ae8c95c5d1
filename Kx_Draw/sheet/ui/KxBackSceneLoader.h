#pragma once
// KxBackSceneLoader: the interactive load of back scenes: the drawing load dialog with the back-scene files added
// as the fifth type, the choice of one plan of a file with several, and the sheets turned into world coordinates
// for the caller, who owns them. Drawing files (".M", ".MF") and back-scene files (".X") are read; DXF, NAS and
// OKSTRA files get the notice that their import is not available.
//
// UI thread only.

#include <QString>
#include <memory>
#include <vector>

class KxCoorBase;
class KxDrawSheet;
class KxFeedback;

class KxBackSceneLoader
{
public:
    /// The file types of the load dialog.
    enum FileType
    {
        kDrawingFile = 1,
        kDxfFile = 2,
        kNasFile = 3,
        kOkstraFile = 4,
        kSceneFile = 5,
    };

    /// Asks for a file and returns its back-scene sheets in world coordinates; empty when cancelled or nothing
    /// could be read. The project is not used.
    static std::vector<std::unique_ptr<KxDrawSheet>> LoadBackScene(KxCoorBase* project);

    /// The sheets of the file of the type in world coordinates, as LoadBackScene after the file was chosen. A
    /// drawing's sheets are named after the sheet and the path and remember the path as their source.
    static std::vector<std::unique_ptr<KxDrawSheet>> LoadFile(const QString& path, int type, KxFeedback& feedback);
};

/// Installs the loader as the project's back-scene loader and the dialog of the plan choice.
void KxDrawInstallBackSceneLoader();
