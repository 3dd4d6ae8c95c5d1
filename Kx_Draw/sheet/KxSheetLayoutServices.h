#pragma once
// KxSheetLayoutServices: what the drawing sheet and its dialogs need of the libraries that make plan frames,
// profile layouts and plan texts: the writers of the frame and profile-layout template files, the band count of
// a profile layout file and the placeholder resolver of profile sheets. Those libraries install their
// implementation (Install); until one is installed, nothing is written (0, as if the user cancelled), no band
// count is known (-1) and no placeholder is resolved (0).
//
// UI thread only.

#include <QString>

class KxDrawSheet;
class KxProfile;
class KxProfParam;
struct tagDRAWDESC;

class KxSheetLayoutServices
{
public:
    virtual ~KxSheetLayoutServices() = default;

    /// Writes the sheet's frame parameters into a template file the user chooses; 1 on success, 0 when
    /// cancelled or failed.
    virtual int SavePlanFrameParams(KxDrawSheet* sheet);
    /// Writes the profile layout with both chains and the kind into a parameter file the user chooses; 1 on
    /// success.
    virtual int SaveProfileLayoutParams(KxDrawSheet* sheet, KxProfParam* layout, tagDRAWDESC* chain1,
                                        tagDRAWDESC* chain2, unsigned kind);
    /// Loads the profile layout file, prepares its parameters for its bands and gives their number; -1 when it
    /// cannot tell.
    virtual int CountLayoutBands(const QString& file);
    /// Resolves the plan text placeholders of a text element on a profile sheet.
    virtual int ResolvePlaceholder(tagDRAWDESC** text, KxDrawSheet* sheet, double x, double y, const QString& a,
                                   const QString& b, KxProfile* profile, double* r1, double* r2, double* r3);

    /// The installed services, else the default ones above.
    static KxSheetLayoutServices& Get();
    /// Installs services (not owned; null: the default); the previous ones.
    static KxSheetLayoutServices* Install(KxSheetLayoutServices* services);
};
