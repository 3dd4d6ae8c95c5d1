#pragma once
// KxAutoInsertDialog: auto insert (dialog 2480, "Zeilen einfügen"): one text, typed (a history of 32, "<#Nr>" codes
// converted on request, enclosing double quotes removed), taken from the clipboard or read from a file (a history
// of 12, its end-of-file characters left out on request), goes into every marked line: at its start, at its end
// before the line end, or after the line end. Working mode runs the view's insertion as one undo step with progress
// (the view records the step); event mode (a recorded step, help id 999) only writes the six values into the step.
// Settings "ImExDialog" ("SOURCE", "INSTEXT", "FILENAME", "EOFMODE", "INSMODE").
//
// UI thread only.

#include "editor/ui/KxColumnToolDialog.h"
#include "framework/ui/KxEditBox.h"

#include <QString>

class KxAutoInsertEvent;
class KxEditView;

class KxAutoInsertDialog : public KxColumnToolDialog
{
public:
    static constexpr unsigned kTemplateId = 2480;
    static constexpr int kTextSourceId = 2481;
    static constexpr int kFileSourceId = 2482;
    static constexpr int kClipboardSourceId = 2483;
    static constexpr int kTextId = 2484;
    static constexpr int kInterpretId = 2485;
    static constexpr int kClipboardId = 2486;
    static constexpr int kFileButtonId = 2487;
    static constexpr int kFileNameId = 2488;
    static constexpr int kRemoveEofId = 2489;
    static constexpr int kProgressId = 2490;
    static constexpr int kPlaceFirstId = 2491;

    /// Working mode on the view (event null) or event mode on the event (view null).
    KxAutoInsertDialog(KxEditView* view, KxAutoInsertEvent* event, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;
    void FillEvent(KxRecordEvent& event) override;

    KXW_DECLARE_MAP();

private:
    /// The radio of a source (0 text, 1 clipboard, 2 file) and back.
    static int RadioOfSource(int source);
    void ApplySource();
    void OnSource(unsigned id);
    void OnTextChanged();
    void OnFileChanged();
    void OnFile();
    void TakeControls();
    /// The text to insert for the chosen source; false when the dialog is to stay open.
    bool TextToInsert(QString* text);

    KxEditView* m_pView = nullptr;
    int m_nSource = 0;       ///< "SOURCE"
    QString m_strTexts;      ///< "INSTEXT"
    QString m_strFiles;      ///< "FILENAME"
    int m_nRemoveEof = 1;    ///< "EOFMODE"
    int m_nPlace = 0;        ///< "INSMODE"
    int m_nInterpret = 0;
    int m_nCodePage = 1;
    QString m_strClipboard;
    KxEditBox m_TextBox;
    KxEditBox m_FileBox;
};
