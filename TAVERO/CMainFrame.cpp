// tavero::CMainFrame: creation of the menus and bars, the commands over several documents, the keys of the frame
// and the backup timer.

#include "CMainFrame.h"

#include "ChildFrame.h"
#include "KxFileJoinDialog.h"
#include "KxRecordData.h"
#include "Tavero.h"
#include "TaveroFileDrop.h"
#include "TaveroDoc.h"
#include "TaveroDocTemplate.h"
#include "TaveroFindBox.h"
#include "TaveroMacroCommands.h"
#include "TaveroCompareMode.h"
#include "TaveroMacroHook.h"
#include "TaveroTexts.h"
#include "TaveroView.h"
#include "editor/KxFindData.h"
#include "editor/ui/KxBkColorDialog.h"
#include "editor/ui/KxColorDialog.h"
#include "editor/ui/KxEditSetDialog.h"
#include "files/KxFileAPI.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxStatusBar.h"
#include "framework/ui/KxWaitPane.h"
#include "platform/KxIds.h"
#include "platform/KxMailer.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "utilities/KxFeedback.h"

#include <QAction>
#include <algorithm>
#include <iterator>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>

namespace CMainFrameNs
{
const QString kFrameSection = QStringLiteral("TaveroFrame");
const QString kColumnKey = QStringLiteral("MARKCOLUMN");
const QString kFrameModule = QStringLiteral("MainFrm");
constexpr int kTileLimit = 4;
constexpr unsigned kFontNameParam = 0; // the string parameter "FONTNAME1"
constexpr unsigned kBkColorShowParam = 27; // "BKCOLORSHOW": the rules' stripes are shown
constexpr unsigned kTutorialHelp = 150; // the help context of the tutorial

} // namespace CMainFrameNs
using namespace CMainFrameNs;

namespace tavero
{
namespace CMainFrameTable
{
/// What a command of the frame works on: the active view and its document are null without one.
struct FrameCommandContext
{
    CMainFrame& frame;
    Tavero& app;
    TaveroView* view;
    TaveroDoc* doc;
    unsigned id;
};

/// One command of the frame's table.
struct FrameCommand
{
    unsigned id;
    void (*run)(const FrameCommandContext& context);
};

/// The macro recorder's commands run on the active view.
void RunRecorderCommand(const FrameCommandContext& c)
{
    if (c.view) TaveroMacroCommands::Run(c.id, *c.view);
}
} // namespace CMainFrameTable
using namespace CMainFrameTable;

CMainFrame::CMainFrame()
    : m_pRecordData(std::make_unique<KxRecordData>()), m_pMacroHook(std::make_unique<TaveroMacroHook>()),
      m_pCompareMode(std::make_unique<TaveroCompareMode>(*this, KxFeedback::Default()))
{
}

CMainFrame::~CMainFrame()
{
    Trace(QStringLiteral("MainFrm.Destructor"));
    // The children that go with the window activate one another on their way: the commands are gone by then.
    QObject::disconnect(m_activation);
    if (TaveroView::GetRecordHook() == m_pMacroHook.get())
        TaveroView::SetRecordHook(nullptr);
}

bool CMainFrame::Create()
{
    return CreateFrame(Text(kProgramTitle));
}

int CMainFrame::OnCreate()
{
    if (KxPersMDIFrame::OnCreate() == -1)
        return -1;
    MakeMenus();
    if (!MakeBars())
        return -1;
    Trace(QStringLiteral("MainFrm.OnCreate: this=%p"), static_cast<const void*>(this));
    int column = 0;
    if (KxPersistence* persist = KxServices::Get().GetPersist())
        persist->LoadKey(1, kFrameSection, kColumnKey, &column);
    m_bColumnMode = column != 0;
    if (QMdiArea* area = GetMdiArea())
        m_activation = QObject::connect(area, &QMdiArea::subWindowActivated, area, [this] { UpdateCommands(); });
    new TaveroFileDrop(*GetMainWindow(), [](const QString& path) {
        if (Tavero* app = Tavero::GetTavero()) app->OpenTextFile(path);
    });
    m_pRecordData->LoadInitial();
    TaveroView::SetRecordHook(m_pMacroHook.get());
    UpdateCommands();
    return 0;
}

// ---- Menus ---------------------------------------------------------------------------------------------------

QMenu* CMainFrame::AddMenu(const QString& title)
{
    QMenu* menu = GetMainWindow()->menuBar()->addMenu(title);
    // The frame fills the recent files and the window list; their entries go to the frame's own commands.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] {
        InitMenuPopup(menu);
        UpdateCommands();
    });
    QObject::connect(menu, &QMenu::triggered, menu, [this](QAction* action) {
        if (!m_actions.contains(action) && action->data().toUInt() != 0)
            SendMessage(kxm::WM_COMMAND, action->data().toUInt());
    });
    return menu;
}

QAction* CMainFrame::AddCommand(QMenu* menu, unsigned id, const QString& text, const char* keys)
{
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    QAction* action = menu->addAction(tab < 0 ? text : text.left(tab));
    action->setData(id);
    if (keys)
        action->setShortcut(QKeySequence(QString::fromLatin1(keys)));
    QObject::connect(action, &QAction::triggered, menu, [this, id] { RunCommand(id); });
    m_actions.append(action);
    return action;
}

void CMainFrame::MakeMenus()
{
    QMenu* file = AddMenu(QStringLiteral("&File"));
    AddCommand(file, kCmdNew, QStringLiteral("New"), "Ctrl+N");
    AddCommand(file, kCmdOpen, QStringLiteral("Open..."), "Ctrl+O");
    AddCommand(file, kCmdClose, QStringLiteral("&Close"), "Ctrl+F4");
    AddCommand(file, kCmdCloseAll, QStringLiteral("Close All"));
    file->addSeparator();
    AddCommand(file, kCmdSave, QStringLiteral("Save"), "Ctrl+S");
    AddCommand(file, kCmdSaveAs, QStringLiteral("Save As..."), "F12");
    AddCommand(file, kCmdSaveAll, QStringLiteral("Save &All"));
    file->addSeparator();
    AddCommand(file, kCmdExport, QStringLiteral("Export..."), "Ctrl+E");
    AddCommand(file, kCmdMerge, QStringLiteral("&Merge Files..."));
    AddCommand(file, kCmdCompare, QStringLiteral("Compare &Files..."));
    AddCommand(file, kCmdEndCompare, QStringLiteral("Terminate Comparison"));
    file->addSeparator();
    AddCommand(file, kCmdPrintSetup, QStringLiteral("Prin&t Setup..."));
    AddCommand(file, kCmdSend, QStringLiteral("Sen&d..."));
    file->addSeparator();
    file->addAction(QStringLiteral("Recent File"))->setData(uint(ID_FILE_MRU_FIRST));
    file->addSeparator();
    AddCommand(file, kCmdExit, QStringLiteral("E&xit"));

    QMenu* edit = AddMenu(QStringLiteral("&Edit"));
    AddCommand(edit, kCmdClipboard, QStringLiteral("Clipboard..."));
    AddCommand(edit, kCmdFindNext, QStringLiteral("F&ind Next"), "F3");

    QMenu* macro = AddMenu(QStringLiteral("&Macro"));
    AddCommand(macro, kCmdMacroLoad, QStringLiteral("&Load..."));
    AddCommand(macro, kCmdMacroSave, QStringLiteral("&Save..."));
    AddCommand(macro, kCmdMacroEdit, QStringLiteral("&Edit..."));
    AddCommand(macro, kCmdMacroAll, QStringLiteral("Execute &All Files"), "Ctrl+F5");
    AddCommand(macro, kCmdMacroBatch, QStringLiteral("&Batch Process..."));
    macro->addSeparator();
    AddCommand(macro, TaveroMacroCommands::kStart, QStringLiteral("&Start"), "Ctrl+T");
    AddCommand(macro, TaveroMacroCommands::kContinue, QStringLiteral("&Continue"));
    AddCommand(macro, TaveroMacroCommands::kStop, QStringLiteral("S&top"), "Ctrl+Shift+T");
    AddCommand(macro, TaveroMacroCommands::kExecuteOnce, QStringLiteral("E&xecute Once"), "F5");
    AddCommand(macro, TaveroMacroCommands::kExecuteRepeatedly, QStringLiteral("Execute Repeatedly"));
    AddCommand(macro, TaveroMacroCommands::kExecuteUntilEnd, QStringLiteral("Execute until End"), "Shift+F5");
    AddCommand(macro, TaveroMacroCommands::kExecuteUntilStart, QStringLiteral("Execute until Start"));

    QMenu* options = AddMenu(QStringLiteral("&Options"));
    AddCommand(options, kCmdSettings, QStringLiteral("&General..."));
    AddCommand(options, kCmdColors, QStringLiteral("&Colors..."));
    AddCommand(options, kCmdMouse, QStringLiteral("&Mouse Pointer..."));
    AddCommand(options, kCmdTimeFormat, QStringLiteral("&Time Format..."));
    AddCommand(options, kCmdBkColors, QStringLiteral("&Background Coloration..."));
    AddCommand(options, kCmdBkShow, QStringLiteral("&Background Coloration"))->setCheckable(true);
    AddCommand(options, kCmdFullPath, QStringLiteral("&Full Path"))->setCheckable(true);
    AddCommand(options, kCmdTrace, QStringLiteral("Flight &Recorder"))->setCheckable(true);

    QMenu* window = AddMenu(QStringLiteral("&Window"));
    AddCommand(window, kCmdCascade, QStringLiteral("&Cascade"));
    AddCommand(window, kCmdTile, QStringLiteral("&Tile Horizontally"));
    AddCommand(window, kCmdSideBySide, QStringLiteral("&Side by Side"));
    AddCommand(window, kCmdCouple, QStringLiteral("Couple"))->setCheckable(true);

    QMenu* help = AddMenu(QStringLiteral("&Help"));
    AddCommand(help, kCmdTutorial, QStringLiteral("&Tutorial..."));
    AddCommand(help, kCmdNews, QStringLiteral("&What's New?"));
    AddCommand(help, kCmdFeedback, QStringLiteral("&Feedback to KX..."));
    AddCommand(help, kCmdRemote, QStringLiteral("Remote &Maintenance..."));
    help->addSeparator();
    AddCommand(help, kCmdAbout, QStringLiteral("&About TAVERO..."));
    MakeViewMenus();
}

QAction* CMainFrame::FindAction(unsigned id) const
{
    for (QAction* action : m_actions)
        if (action->data().toUInt() == id)
            return action;
    return nullptr;
}

bool CMainFrame::AnyDocumentHasBkColors()
{
    const Tavero* app = Tavero::GetTavero();
    for (int i = 0; app && i < app->GetTextDocCount(); ++i)
        if (app->GetTextDoc(i)->GetBase().GetBkColorMethod())
            return true;
    return false;
}

bool CMainFrame::IsCommandEnabled(unsigned id) const
{
    const Tavero* app = Tavero::GetTavero();
    const int docs = app ? app->GetTextDocCount() : 0;
    switch (id) {
    case kCmdSaveAll:
    case kCmdCloseAll:
    case kCmdCouple:
    case kCmdCompare:
    case kCmdMerge:
        return docs > 1;
    case kCmdEndCompare:
        return m_pCompareMode->IsRunning();
    case kCmdBkShow:
        return AnyDocumentHasBkColors();
    case kCmdSave:
    case kCmdSaveAs:
    case kCmdClose:
    case kCmdExport:
    case kCmdSend:
        return docs > 0 && app->GetActiveEditView() != nullptr;
    case kCmdSideBySide:
    case kCmdCascade:
    case kCmdTile:
        return ViewFrames().size() > 1;
    case kCmdClipboard: {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        return data && data->hasText();
    }
    case kCmdFindNext:
    case kCmdFindPrevious:
        return app && app->GetActiveEditView() && m_pFindBox && !m_pFindBox->currentText().isEmpty();
    case kCmdMacroLoad:
        return !TaveroMacroCommands::AnyRecording();
    case kCmdMacroSave:
        return m_pRecordData->GetCount() > 0 && !TaveroMacroCommands::AnyRecording();
    case kCmdMacroAll:
        return docs > 1 && !TaveroMacroCommands::AnyRecording();
    case kCmdMacroBatch:
        return m_pRecordData->GetCount() > 0 && !TaveroMacroCommands::AnyRecording();
    case kCmdMacroEdit:
        return app && app->GetActiveEditView() && !TaveroMacroCommands::AnyRecording();
    case TaveroMacroCommands::kStart:
    case TaveroMacroCommands::kContinue:
    case TaveroMacroCommands::kStop:
    case TaveroMacroCommands::kExecuteOnce:
    case TaveroMacroCommands::kExecuteRepeatedly:
    case TaveroMacroCommands::kExecuteUntilEnd:
    case TaveroMacroCommands::kExecuteUntilStart:
        return TaveroMacroCommands::IsEnabled(id, app ? app->GetActiveEditView() : nullptr);
    default:
        return !TaveroView::IsViewCommand(id) || (app && app->GetActiveEditView() &&
                                                  app->GetActiveEditView()->IsCommandEnabled(id));
    }
}

void CMainFrame::UpdateCommands()
{
    Tavero* app = Tavero::GetTavero();
    for (QAction* action : m_actions) {
        const unsigned id = action->data().toUInt();
        action->setEnabled(IsCommandEnabled(id));
        if (id == kCmdCouple)
            action->setChecked(m_bCoupled);
        else if (id == kCmdTrace)
            action->setChecked(app && app->GetTraceMode() != 0);
        else if (id == kCmdFullPath)
            action->setChecked(app && app->GetEditParam(0) != 0);
        else if (id == kCmdBkShow)
            action->setChecked(app && app->GetEditParam(kBkColorShowParam) != 0);
        else if (TaveroView* view = app ? app->GetActiveEditView() : nullptr; view && TaveroView::IsViewCommand(id))
            UpdateViewAction(action, view);
    }
    UpdateMacroName();
}

void CMainFrame::UpdateMacroName()
{
    if (!m_pMacroName)
        return;
    const std::int64_t count = m_pRecordData->GetCount();
    m_pMacroName->setText(count == 0 ? Text(kNoMacro)
                                     : QStringLiteral("%1 (%2)").arg(m_pRecordData->GetMacroName()).arg(count));
}

void CMainFrame::OnSettings(TaveroView* view)
{
    int accepted = 0;
    if (view) {
        accepted = KxEditSetDialog::Run(*view, this);
    } else {
        KxEditSetDialog sheet(this);
        sheet.SetParameters(13, nullptr, 0, 0);
        accepted = sheet.DoModal() == IDOK;
    }
    // The sheet stored the program's own settings (recent files, exclusive opening, backup period).
    if (accepted)
        if (Tavero* app = Tavero::GetTavero())
            app->LoadSettings();
}

bool CMainFrame::RunCommand(unsigned id)
{
    Tavero* app = Tavero::GetTavero();
    if (!app || !IsCommandEnabled(id))
        return false;
    if (ToggleBar(id))
        return true;
    TaveroView* view = app->GetActiveEditView();
    const FrameCommandContext context{*this, *app, view, view ? view->GetTaveroDoc() : nullptr, id};
    // The frame's own commands, by id; any other command is the active view's.
    static constexpr FrameCommand kCommands[] = {
        {kCmdNew, [](const FrameCommandContext& c) { c.app.OnFileNew(); }},
        {kCmdOpen, [](const FrameCommandContext& c) { c.app.OnFileOpen(); }},
        {kCmdClose,
         [](const FrameCommandContext& c) {
             if (c.doc) c.app.GetTextTemplate()->OnCloseCommand(c.doc);
         }},
        {kCmdSave,
         [](const FrameCommandContext& c) {
             if (c.doc) c.doc->OnFileSave();
         }},
        {kCmdSaveAs,
         [](const FrameCommandContext& c) {
             if (c.doc) c.doc->OnFileSaveAs();
         }},
        {kCmdSaveAll, [](const FrameCommandContext& c) { c.frame.OnSaveAll(); }},
        {kCmdCompare, [](const FrameCommandContext& c) { c.frame.m_pCompareMode->Start(true); }},
        {kCmdEndCompare, [](const FrameCommandContext& c) { c.frame.m_pCompareMode->End(nullptr); }},
        {kCmdMerge, [](const FrameCommandContext& c) { c.frame.OnMergeFiles(c.doc); }},
        {kCmdCloseAll, [](const FrameCommandContext& c) { c.frame.OnCloseAll(); }},
        {kCmdPrintSetup, [](const FrameCommandContext& c) { c.app.OnPrinterSetup(); }},
        {kCmdSend,
         [](const FrameCommandContext& c) {
             if (c.doc) c.doc->OnFileSendMail(kxw::Mailer::Current(), KxFeedback::Default());
         }},
        {kCmdExit, [](const FrameCommandContext& c) { c.frame.SendMessage(kxm::WM_CLOSE); }},
        {kCmdClipboard, [](const FrameCommandContext& c) { c.app.ShowClipboard(c.view); }},
        {kCmdSettings, [](const FrameCommandContext& c) { c.frame.OnSettings(c.view); }},
        {kCmdColors, [](const FrameCommandContext& c) { c.frame.OnColors(c.view); }},
        {kCmdMouse, [](const FrameCommandContext& c) { c.app.SetMouseOptions(); }},
        {kCmdTimeFormat, [](const FrameCommandContext& c) { c.app.FormatTime(); }},
        {kCmdTutorial, [](const FrameCommandContext& c) { c.app.ShowHelp(&c.frame, kTutorialHelp); }},
        {kCmdNews, [](const FrameCommandContext& c) { c.app.ShowNews(); }},
        {kCmdFeedback, [](const FrameCommandContext& c) { c.app.ExposeMail(QString()); }},
        {kCmdRemote, [](const FrameCommandContext& c) { c.app.OnAppFastViewer(); }},
        // The dialog lets every open text take the rules for its name again and repaints it.
        {kCmdBkColors,
         [](const FrameCommandContext& c) {
             KxBkColorDialog::EditBkColors(c.view ? &c.doc->GetBase() : nullptr, &c.frame);
         }},
        {kCmdBkShow, [](const FrameCommandContext& c) { c.frame.ToggleBkShow(c.app); }},
        {kCmdExport,
         [](const FrameCommandContext& c) {
             if (c.view) c.view->OnFileExport();
         }},
        {kCmdFindNext, [](const FrameCommandContext& c) { c.view->OnFindNext(); }},
        {kCmdFullPath, [](const FrameCommandContext& c) { c.app.ToggleFullPath(); }},
        {kCmdTrace, [](const FrameCommandContext& c) { c.app.SetTraceMode(); }},
        {kCmdCascade, [](const FrameCommandContext& c) { c.frame.GetMdiArea()->cascadeSubWindows(); }},
        {kCmdTile, [](const FrameCommandContext& c) { c.frame.GetMdiArea()->tileSubWindows(); }},
        {kCmdSideBySide, [](const FrameCommandContext& c) { c.frame.OnSideBySide(); }},
        {kCmdCouple, [](const FrameCommandContext& c) { c.frame.OnCouple(); }},
        {kCmdAbout, [](const FrameCommandContext& c) { c.app.OnAppAbout(); }},
        {kCmdMacroLoad, [](const FrameCommandContext& c) { c.frame.m_pRecordData->LoadFromDialog(); }},
        {kCmdMacroSave, [](const FrameCommandContext& c) { c.frame.m_pRecordData->SaveAs(); }},
        {kCmdMacroAll, [](const FrameCommandContext&) { TaveroMacroCommands::ExecuteAllFiles(); }},
        {kCmdMacroBatch, [](const FrameCommandContext&) { TaveroMacroCommands::BatchProcess(); }},
        {kCmdMacroEdit,
         [](const FrameCommandContext& c) {
             if (c.view) c.frame.m_pRecordData->Edit(*c.view);
         }},
        {TaveroMacroCommands::kStart, RunRecorderCommand},
        {TaveroMacroCommands::kContinue, RunRecorderCommand},
        {TaveroMacroCommands::kStop, RunRecorderCommand},
        {TaveroMacroCommands::kExecuteOnce, RunRecorderCommand},
        {TaveroMacroCommands::kExecuteRepeatedly, RunRecorderCommand},
        {TaveroMacroCommands::kExecuteUntilEnd, RunRecorderCommand},
        {TaveroMacroCommands::kExecuteUntilStart, RunRecorderCommand},
    };
    const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                      [id](const FrameCommand& entry) { return entry.id == id; });
    if (command != std::end(kCommands))
        command->run(context);
    else if (!view || !view->RunCommand(id))
        return false;
    UpdateCommands();
    return true;
}

void CMainFrame::OnColors(TaveroView* view)
{
    if (view)
        KxColorDialog::Run(*view, this);
    else
        KxColorDialog(this).DoModal();
}

void CMainFrame::ToggleBkShow(Tavero& app)
{
    app.SetEditParam(kBkColorShowParam, app.GetEditParam(kBkColorShowParam) ? 0u : 1u);
    app.RedrawViews(0);
}

// ---- Bars ----------------------------------------------------------------------------------------------------

bool CMainFrame::MakeBars()
{
    QMainWindow* window = GetMainWindow();
    auto status = std::make_unique<KxStatusBar>();
    if (!status->CreateBar(this, window, 9)) {
        Trace(QStringLiteral("MainFrm.CreateStatusBar: Failed to create StatusBar"));
        return false;
    }
    SetStatusBar(status.release());
    MakeCommandBars(false);

    QToolBar* find = window->addToolBar(QStringLiteral("Search"));
    find->setObjectName(QStringLiteral("FindBar"));
    m_pFindBox = new TaveroFindBox(find);
    m_pFindBox->SetReturnAction([this] { FindNextFromBar(); });
    m_pFindBox->setMinimumWidth(160);
    find->addWidget(m_pFindBox);
    m_pFindBox->Attach(Tavero::GetTavero() ? Tavero::GetTavero()->GetFindData() : nullptr);

    QToolBar* font = window->addToolBar(QStringLiteral("Font Bar"));
    font->setObjectName(QStringLiteral("FontBar"));
    m_pFontBox = new QFontComboBox(font);
    m_pFontBox->setCurrentFont(QFont(QStringLiteral("Courier New")));
    font->addWidget(m_pFontBox);
    QObject::connect(m_pFontBox, &QComboBox::activated, m_pFontBox, [this] { TakeChosenFont(); });

    MakeCommandBars(true);
    FinishBars();
    return true;
}

void CMainFrame::UpdateStatusPanes()
{
    Tavero* app = Tavero::GetTavero();
    TaveroView* view = app ? app->GetActiveEditView() : nullptr;
    KxStatusBar* bar = GetStatusBar();
    if (!bar)
        return;
    // Panes 3 to 6 and 8: line, column, character code, insert mode (the page pane 7 follows the mouse).
    const int panes[] = {3, 4, 5, 6, 8};
    for (int kind = 1; kind <= 5; ++kind) {
        QString text;
        if (view)
            view->GetStatusInfo(kind, text);
        bar->SetPaneText(panes[kind - 1], text);
    }
    if (view)
        bar->SetPaneText(7, view->PagePaneText());
}

void CMainFrame::TakeChosenFont()
{
    Tavero* app = Tavero::GetTavero();
    if (!app || !app->GetActiveEditView())
        return;
    app->SetEditParam(kFontNameParam, m_pFontBox->currentFont().family());
    app->RedrawViews(1);
}

void CMainFrame::SetFontName(const QString& name)
{
    if (m_pFontBox)
        m_pFontBox->setCurrentFont(QFont(name));
}

// ---- Commands over several documents -------------------------------------------------------------------------

void CMainFrame::OnSaveAll()
{
    Tavero* app = Tavero::GetTavero();
    const int count = app ? app->GetTextDocCount() : 0;
    if (count == 0)
        return;
    bool asked = false;
    if (count >= 2) {
        QStringList protectedFiles;
        int missingEol = 0;
        for (int i = 0; i < count; ++i) {
            TaveroDoc* doc = app->GetTextDoc(i);
            if (!doc->GetPathName().isEmpty() && KxFileAPI::IsReadOnly(doc->GetPathName()))
                protectedFiles.append(doc->GetPathName());
            if (doc->GetBase().TestLastLine(2))
                ++missingEol;
        }
        if (!protectedFiles.isEmpty() || missingEol > 0) {
            if (QueryBox(kFrameModule, 1100, 1060, 0, Text(kSaveAllQuestion), count, int(protectedFiles.size()),
                         missingEol) != 1)
                return;
            for (const QString& path : protectedFiles)
                KxFileAPI::SetReadOnly(path, 0, 0, KxFeedback::Default());
            asked = true;
        }
    }
    KxWaitPane pane(Text(kSaveAllProgress), this, 0, 0);
    for (int i = 0; i < count; ++i) {
        TaveroDoc* doc = app->GetTextDoc(i);
        // After the question the documents are saved without further questions.
        doc->GetBase().SetNotifyUser(asked ? 0 : 1);
        if (asked)
            doc->DoFileSave();
        else
            doc->OnFileSave();
        doc->GetBase().SetNotifyUser(1);
        if (!pane.ShowProcess(double(i + 1) * 100.0 / count))
            break;
    }
}

bool CMainFrame::OnCloseAll()
{
    Tavero* app = Tavero::GetTavero();
    TaveroDocTemplate* docTemplate = app ? app->GetTextTemplate() : nullptr;
    if (!docTemplate)
        return true;
    while (docTemplate->GetDocCount() > 0)
        if (!docTemplate->OnCloseCommand(docTemplate->GetDoc(0)))
            return false;
    return true;
}

QList<QMdiSubWindow*> CMainFrame::ViewFrames() const
{
    QList<QMdiSubWindow*> frames;
    const Tavero* app = Tavero::GetTavero();
    for (int i = 0; app && i < app->GetTextDocCount(); ++i)
        for (KxDocView* view : app->GetTextDoc(i)->GetViews())
            if (kxw::Wnd* frame = view->GetParentFrame())
                if (auto* child = qobject_cast<QMdiSubWindow*>(frame->GetWidget()))
                    frames.append(child);
    return frames;
}

void CMainFrame::OnSideBySide()
{
    QList<QMdiSubWindow*> frames = ViewFrames();
    QMdiArea* area = GetMdiArea();
    if (frames.size() > kTileLimit) {
        area->tileSubWindows();
        return;
    }
    const qsizetype active = frames.indexOf(area->currentSubWindow());
    if (active > 0)
        frames.swapItemsAt(0, active);
    const QSize client = area->viewport()->size();
    const int width = client.width() / int(frames.size()) - 2;
    const int height = client.height() - 30;
    int left = 0;
    for (qsizetype i = 0; i < frames.size(); ++i) {
        frames[i]->showNormal();
        frames[i]->setGeometry(left, 0, width, height);
        Trace(QStringLiteral("MainFrm.OnWindowTileHorz: i=%d pChild=%d"), int(i), int(frames[i]->winId()));
        left += width;
    }
}

void CMainFrame::OnCouple()
{
    m_bCoupled = !m_bCoupled;
    if (m_bCoupled)
        FollowActiveView();
}

void CMainFrame::FollowActiveView()
{
    Tavero* app = Tavero::GetTavero();
    TaveroView* active = app ? app->GetActiveEditView() : nullptr;
    if (!active || !m_bCoupled || app->GetTextDocCount() < 2)
        return;
    for (int i = 0; i < app->GetTextDocCount(); ++i) {
        TaveroView* view = app->GetTextDoc(i)->GetFirstEditView();
        if (view && view != active)
            view->LineScroll(active->GetFirstVisibleLine() - view->GetFirstVisibleLine(), 0, 1, 0);
    }
}

int CMainFrame::OnViewScrolled(kxw::WPARAM, kxw::LPARAM lParam)
{
    Tavero* app = Tavero::GetTavero();
    TaveroView* active = app ? app->GetActiveEditView() : nullptr;
    kxw::Wnd* sender = kxw::Wnd::FromHandle(kxw::Handle::fromLParam(lParam));
    if (!active || !sender || !sender->GetWidget() || !sender->GetWidget()->isAncestorOf(active))
        return 0;
    if (m_pCompareMode->IsRunning() && m_pCompareMode->GetOverview())
        m_pCompareMode->OnScroll(active);
    else
        FollowActiveView();
    return 0;
}

int CMainFrame::OnCaretLine(kxw::WPARAM, kxw::LPARAM lParam)
{
    kxw::Wnd* sender = kxw::Wnd::FromHandle(kxw::Handle::fromLParam(lParam));
    for (TaveroView* view : {m_pCompareMode->GetOldView(), m_pCompareMode->GetNewView()})
        if (view && sender && sender->GetWidget() && sender->GetWidget()->isAncestorOf(view))
            m_pCompareMode->OnCaretLine(view);
    return 0;
}

void CMainFrame::OnMergeFiles(TaveroDoc* first)
{
    QList<TaveroDoc*> documents;
    const Tavero* app = Tavero::GetTavero();
    for (int i = 0; app && i < app->GetTextDocCount(); ++i)
        documents.append(app->GetTextDoc(i));
    // The join marks its pairs with the documents' line marks, which a comparison uses for its changed lines.
    m_pCompareMode->End(nullptr);
    KxFileJoinDialog dialog(documents, first, this);
    dialog.DoModal();
}

void CMainFrame::ViewClosing(TaveroView* view)
{
    m_pCompareMode->End(view);
}

void CMainFrame::FindNextFromBar()
{
    Tavero* app = Tavero::GetTavero();
    TaveroView* view = app ? app->GetActiveEditView() : nullptr;
    if (!view || !m_pFindBox || m_pFindBox->currentText().isEmpty())
        return;
    KxFindData* findData = app->GetFindData();
    findData->SetOptionalEntry(m_pFindBox->currentText());
    findData->AcceptOptionalEntry(1);
    view->setFocus();
    view->OnFindNext();
    m_pFindBox->setFocus();
}

// ---- Keys, timer, closing ------------------------------------------------------------------------------------

bool CMainFrame::PreTranslateMessage(kxw::Msg& msg)
{
    if (msg.message == kxm::WM_KEYDOWN) {
        QWidget* focus = QApplication::focusWidget();
        const bool inFindBox = m_pFindBox && focus && (focus == m_pFindBox || m_pFindBox->isAncestorOf(focus));
        if (msg.wParam == kxm::VK_ESCAPE && !inFindBox && !QApplication::activePopupWidget()) {
            Tavero* app = Tavero::GetTavero();
            const bool inView = !focus || (app && app->GetActiveEditView() &&
                                           (focus == app->GetActiveEditView() ||
                                            app->GetActiveEditView()->isAncestorOf(focus)));
            if (inView && app && app->DisplayMenuID(kCmdExit))
                return true;
        }
    }
    return KxPersMDIFrame::PreTranslateMessage(msg);
}

void CMainFrame::OnTimer(unsigned id)
{
    if (id == kBackupTimer)
        if (Tavero* app = Tavero::GetTavero())
            app->SaveBackups();
}

void CMainFrame::OnClose()
{
    if (!OnCloseAll() || !m_pRecordData->AskSave())
        return;
    KxPersMDIFrame::OnClose();
}

void CMainFrame::OnDestroy()
{
    m_pCompareMode->End(nullptr);
    int column = m_bColumnMode ? 1 : 0;
    if (KxPersistence* persist = KxServices::Get().GetPersist())
        persist->SaveKey(1, kFrameSection, kColumnKey, &column);
    if (m_pFindBox)
        m_pFindBox->Attach(nullptr);
    KxPersMDIFrame::OnDestroy();
}

void CMainFrame::PostNcDestroy()
{
    if (Tavero* app = Tavero::GetTavero())
        app->OnMainFrameDestroyed();
}
} // namespace tavero

KXW_MAP(tavero::CMainFrame, KxPersMDIFrame)
    .on(kxm::WM_CLOSE, &tavero::CMainFrame::OnClose)
    .on(tavero::CMainFrame::kViewScrolled, &tavero::CMainFrame::OnViewScrolled)
    .on(kxm::EditCaretLine, &tavero::CMainFrame::OnCaretLine)
    .onTimer(&tavero::CMainFrame::OnTimer);
