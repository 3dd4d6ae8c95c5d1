#pragma once
// KxSaveLayoutDialog: "Profil-Layout speichern", the save dialog of profile layout files (".PRM"): the suite's file
// dialog with a line below the file list that says what will be saved - the visible elements that are not on the
// layer "PROFILE" - and SaveLayoutFile, which writes a profile layout sheet with its layout and the additions of the
// two other plan types through it (command 33112 "Profil > Sp&eichern...", and the question before a changed layout
// sheet closes, through KxSheetLayoutServices, whose profile-layout writer and band counter it installs).
//
// The file chosen last is kept under TOLOAD of the settings section "ProfileLayoutDialog", where the layout dialog
// starts from. UI thread only.

#include "sheet/ui/KxNoteFileDialog.h"

class KxDrawSheet;
class KxFeedback;
class KxProfParam;
struct tagDRAWDESC;

class KxSaveLayoutDialog : public KxNoteFileDialog
{
public:
    static constexpr int kInfoId = 11861;
    static constexpr unsigned kHelpId = 11860;
    static constexpr unsigned kTitle = 11850;
    static constexpr unsigned kFilter = 11851;
    static constexpr unsigned kVisibleElements = 11852;

    /// The dialog starting at `name`.
    explicit KxSaveLayoutDialog(const QString& name, kxw::Wnd* parent = nullptr);
    ~KxSaveLayoutDialog() override;

    /// What the layout file keeps (string 11852 with "PROFILE").
    static QString InfoText();
    /// Asks for the file (starting at TOLOAD, else the standard layout file) and writes the layout of the sheet,
    /// its additions and those of lists A and B (`layoutType` 1 to 3: the plan type the sheet edits). 1 written;
    /// 0 when cancelled or failed (an old file then stays).
    static int SaveLayoutFile(KxDrawSheet& sheet, KxProfParam& layout, const tagDRAWDESC* listA,
                              const tagDRAWDESC* listB, unsigned layoutType, KxFeedback& feedback,
                              kxw::Wnd* parent = nullptr);

    bool OnInitDialog() override;
};
