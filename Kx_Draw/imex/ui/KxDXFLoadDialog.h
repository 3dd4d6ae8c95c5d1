#pragma once
// KxDXFLoadDialog: "DXF-Datei importieren", the import of a DXF file as a new plan (mode 0) or as the back scene
// of a sheet (mode 1). The embedded sheet (KxDXFLoadSheet) takes the choices; OK checks them, loads the blocks the
// drawing inserts as symbols (unless they are exploded) and reads the file into a new site plan, with the progress
// in the dialog's bar and the OK button as "Abbrechen" meanwhile. The new plan is then the caller's
// (GetTargetSheet). A failed or cancelled import keeps the dialog open; the symbols of an exploding import live in
// a temporary symbol set and never reach the program's. Section "DXFLoadDialog" keeps the size, the priority and
// the settings of the symbols page.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxProgressBar.h"

#include <memory>

class KxDXFLoadSheet;
class KxDrawDoc;
class KxDrawSheet;
struct KxDxfPreScanResult;

class KxDXFLoadDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10160;
    static constexpr unsigned kSheetFrame = 10161;
    static constexpr unsigned kProgress = 10162;
    /// "Es wurden keine importierbaren Elemente gefunden."
    static constexpr unsigned kNothingFoundId = 12420;

    explicit KxDXFLoadDialog(kxw::Wnd* parent = nullptr);
    ~KxDXFLoadDialog() override;

    void SetMode(int mode);
    /// Mode 0: the document whose drawing data the new plan takes.
    void SetDocument(KxDrawDoc* document) { m_pDocument = document; }
    int GetMode() const { return m_mode; }
    /// Fills the pages from the pre-scan of `path`; a back scene is fitted at 1 : 50000 at the most.
    void SetPreScan(const QString& path, const KxDxfPreScanResult& scan);
    KxDXFLoadSheet& GetSheet() { return *m_pSheet; }
    /// The plan the import made (null before one or when it found nothing).
    std::unique_ptr<KxDrawSheet> GetTargetSheet();

    /// Pre-scans the DXF file, shows the dialog in mode 0 and adds the new plan to the document as its current
    /// sheet. 1 when a plan was added.
    static int ImportDrawing(KxDrawDoc& document, const QString& path);
    /// The same in mode 1: the plan as a back scene, or null.
    static std::unique_ptr<KxDrawSheet> ImportBackScene(const QString& path);

    bool OnInitDialog() override;
    void OnOK() override;
    int ShowProcess(double percent) override;
    using KxDialog::ShowProcess;

private:
    /// Pre-scans the file and runs the dialog in the mode; the new plan, or null.
    static std::unique_ptr<KxDrawSheet> RunOnFile(const QString& path, int mode, KxDrawDoc* document);
    bool Import();
    bool CollidesWithBuiltIns();

    std::unique_ptr<KxDXFLoadSheet> m_pSheet;
    KxProgressBar m_progress;
    std::unique_ptr<KxDrawSheet> m_pTarget;
    KxDrawDoc* m_pDocument = nullptr;
    int m_mode = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    QString m_path;
};
