#pragma once
// KxNASLoadDialog: "NAS XML Datei importieren", the import of the features of one or more NAS (ALKIS) files into a
// new plan or a plan of the document. The drawing document has read the files into the reader's lists and fills the
// pages (KxNASLoadSheet) from them; OK checks the pages, takes the zone number of the east values as chosen, writes
// the owner CSV when asked for, and draws the features of the chosen system through the document with the progress
// in the dialog's bar and OK as "Abbrechen" meanwhile. A failed import keeps the dialog open with its choices; a
// plan made is then the caller's (GetResultSheet). Sections "NASDialogClasses" (the switches; the scale and the
// zone number for new plans only) and "KxNASLoadDialog" (the size) of the user's settings.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxProgressBar.h"

#include <QStringList>
#include <memory>

class KxDrawDoc;
class KxDrawSheet;
class KxNASLoadSheet;
struct KxNASFeatureLists;

class KxNASLoadDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10230;
    static constexpr unsigned kSheetFrame = 10161;
    static constexpr unsigned kProgress = 10162;
    /// "Während des Vorgangs wurden Warnungen ausgegeben."
    static constexpr unsigned kWarningsId = 10193;
    /// The question before an existing owner CSV is replaced (the base library's).
    static constexpr unsigned kReplaceCsvId = 1136;

    explicit KxNASLoadDialog(kxw::Wnd* parent = nullptr);
    ~KxNASLoadDialog() override;

    /// The document that draws and whose sheets may be the target.
    void SetDocument(KxDrawDoc* document) { m_pDocument = document; }
    /// The reader's records (the caller's) and the files they came from.
    void SetFeatures(KxNASFeatureLists* features, const QStringList& paths);
    KxNASLoadSheet& GetSheet() { return *m_pSheet; }
    /// The plan the import made for a new plan (null otherwise, or before one).
    std::unique_ptr<KxDrawSheet> TakeNewSheet();
    /// The plan the import drew into (the new or the existing one); null before an import succeeded.
    KxDrawSheet* GetResultSheet() const { return m_pResult; }

    bool OnInitDialog() override;
    void OnOK() override;
    int ShowProcess(double percent) override;
    using KxDialog::ShowProcess;

private:
    /// The import with the pages' choices: its result (negative failed).
    int Import();
    /// Writes the owner CSV when both switches are on; false when the user keeps an existing file.
    bool WriteOwners();

    std::unique_ptr<KxNASLoadSheet> m_pSheet;
    int m_nWidth = 0;
    int m_nHeight = 0;
    KxDrawSheet* m_pResult = nullptr;
    std::unique_ptr<KxDrawSheet> m_pNewSheet;
    KxProgressBar m_progress;
    KxNASFeatureLists* m_pFeatures = nullptr;
    QStringList m_paths;
    KxDrawDoc* m_pDocument = nullptr;
};
