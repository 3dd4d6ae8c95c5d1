// The text element task on a plan view: the anchor checks of the commit with their messages (10 only for one-line
// numbers with a decimal point, else turned into 12; 14 and 34 refused; the nine boxes taken), an empty text
// refused; slant and stretch taken over are clamped; background mode 2 stores the layers' background colour; OK
// without a change leaves the sheet alone; a committed text with anchor 22 stands centred on its insertion point in
// the view's picture; a double click on a text opens its task, a locked text is refused. Esc cancels, Tab leaves
// the text editor; the window follows resizing; closing gives the drawing data its snap mode back.

#include "elements/ui/KxEditTextDialog.h"

#include "editor/KxEditBase.h"
#include "editor/ui/KxEditCtrl.h"

#include "KxDrawViewTestSupport.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxSymbolElement.h"
#include "engine/KxImportedProperties.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>
#include <climits>

namespace kxtextdialogtest
{
using D = KxEditTextDialog;

class KxTextDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        sheet = AddSheet(QStringLiteral("A"));
        OpenView(sheet);
        view.SetElementFeedback(&feedback);
        auto own = std::make_unique<KxLayer>(QStringLiteral("TEXTE"), 0);
        own->SetVisible(1);
        KxLayers* layers = sheet->GetLayers();
        layer = layers->GetLayer(layers->AddLayer(std::move(own), -1), 0);
        KxDrawData* data = sheet->GetData();
        data->SortItems(1);
        data->SetCurrentItem(data->GetItemOfLayer(layer), 0, KxFeedback::Silent());
    }
    void TearDown() override
    {
        EndTask();
        view.SetElementFeedback(nullptr);
        sheet->ClearSelection();
        KxPlanViewTest::TearDown();
    }
    /// A text on the layer, in the sheet without undo.
    tagDRAWDESC* PlaceText(const QString& text, int anchor)
    {
        KxTextElement::Values values;
        values.x = 50.0;
        values.y = 25.0;
        values.text = text;
        values.anchor = anchor;
        values.refX = values.x;
        values.refY = values.y;
        tagDRAWDESC* e = KxTextElement::Build(nullptr, values, 0xFFFFFF);
        e->pLayer = layer;
        e->dwPen = 0;
        sheet->AddElement(e, 0);
        return e;
    }
    /// A new text task at (50, 25) with the text and anchor typed.
    D* NewText(const QString& text, int vertical, int horizontal)
    {
        if (view.NewText(nullptr, 50.0, 25.0, 1) != 1) return nullptr;
        D* task = Task();
        WriteInEditor(task, text);
        task->SetDlgItemText(D::kVertical, QString::number(vertical));
        task->SetDlgItemText(D::kHorizontal, QString::number(horizontal));
        return task;
    }
    D* Task() const { return dynamic_cast<D*>(view.GetTaskDialog()); }
    /// The editor holds the text as if it had been typed.
    static void WriteInEditor(D* task, const QString& text)
    {
        KxEditCtrl* editor = task->GetEditor();
        ASSERT_NE(editor, nullptr);
        editor->Empty();
        editor->LoadText(text, 0, 1);
    }
    /// Cancels the running task and lets the view delete it.
    void EndTask()
    {
        if (auto* task = dynamic_cast<KxDrawDialog*>(view.GetTaskDialog())) task->OnCancel();
        Settle();
    }
    /// The task's window shown and active with the focus in control `id`.
    static void FocusIn(D* task, int id)
    {
        task->ShowWindow(kxm::SW_SHOW);
        task->GetWidget()->activateWindow();
        QCoreApplication::processEvents();
        task->GetDlgItem(id)->SetFocus();
        QCoreApplication::processEvents();
    }
    /// A key press and release at the focused widget of the task's window.
    static void Type(D* task, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QWidget* target = task->GetWidget()->focusWidget();
        if (!target) target = task->GetWidget();
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(target, &release);
    }
    static QRect RectOf(D* task, int id) { return task->GetDlgItem(id)->GetWidget()->geometry(); }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
    KxLayer* layer = nullptr;
};

// The commit's checks: the message (none when the text is stored) and the anchor then shown.
TEST_F(KxTextDialogTest, AnchorChecksOfTheCommit)
{
    const struct
    {
        const char* text;
        int vertical;
        int horizontal;
        unsigned message;
        const char* shownVertical;
        const char* shownHorizontal;
    } cases[] = {
        {"12.34", 1, 0, 0, "1", "0"},
        {"1234", 1, 0, KxTextElement::kSpecialAnchor, "1", "2"},
        {"12.34\n5", 1, 0, KxTextElement::kSpecialAnchor, "1", "2"},
        {"12\n.34", 1, 0, KxTextElement::kSpecialAnchor, "1", "2"},
        {"Haus", 1, 4, KxTextElement::kBadAnchor, "1", "4"},
        {"Haus", 3, 4, KxTextElement::kBadAnchor, "3", "4"},
        {"Haus", 3, 3, 0, "3", "3"},
        {"Haus", 2, 1, 0, "2", "1"},
        {"", 1, 1, KxTextElement::kEmptyText, "1", "1"},
    };
    for (const auto& c : cases) {
        const qsizetype seen = feedback.Messages().size();
        tagDRAWDESC* last = sheet->GetLastElement();
        D* task = NewText(QString::fromLatin1(c.text), c.vertical, c.horizontal);
        ASSERT_NE(task, nullptr);
        task->OnOK();
        Settle();
        const QString what = QStringLiteral("%1 %2%3").arg(QLatin1String(c.text)).arg(c.vertical).arg(c.horizontal);
        const QStringList messages = feedback.Messages().mid(seen);
        if (c.message == 0) {
            EXPECT_TRUE(messages.isEmpty()) << what.toStdString();
            ASSERT_NE(sheet->GetLastElement(), last) << what.toStdString();
            EXPECT_EQ(sheet->GetLastElement()->nInfo, unsigned(10 * c.vertical + c.horizontal));
            EXPECT_EQ(KxTextElement::ValuesOf(sheet->GetLastElement()).text, QString::fromLatin1(c.text));
            continue;
        }
        ASSERT_EQ(messages.size(), 1) << what.toStdString();
        EXPECT_EQ(messages[0], KxTextElement::Text(c.message)) << what.toStdString();
        EXPECT_EQ(sheet->GetLastElement(), last) << what.toStdString();
        ASSERT_EQ(Task(), task);
        EXPECT_EQ(task->GetDlgItemText(D::kVertical), QLatin1String(c.shownVertical)) << what.toStdString();
        EXPECT_EQ(task->GetDlgItemText(D::kHorizontal), QLatin1String(c.shownHorizontal)) << what.toStdString();
        EndTask();
    }
}

// When the fields are shown again while the editor holds another text than the element's (a reload), the editor
// gets the element's text and the caret stays on its line and column, clamped to what the text has.
TEST_F(KxTextDialogTest, AReloadKeepsTheCaretOnItsLineAndColumn)
{
    D* task = NewText(QStringLiteral("ab\r\ncdef"), 1, 1);
    ASSERT_NE(task, nullptr);
    KxEditCtrl* editor = task->GetEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(task->UpdateData(true));
    ASSERT_EQ(task->GetValues().text, QStringLiteral("ab\ncdef"));
    const struct
    {
        std::int64_t line, column, keptLine, keptColumn;
    } cases[] = {{1, 5, 1, 4}, {2, 1, 1, 1}, {0, 2, 0, 2}};
    for (const auto& c : cases) {
        WriteInEditor(task, QStringLiteral("ab\r\ncdefgh\r\nxyz"));
        editor->GotoLineCol(c.line, c.column);
        task->UpdateData(false);
        std::int64_t column = -1;
        EXPECT_EQ(editor->GetCurrentLine(&column), c.keptLine) << c.line;
        EXPECT_EQ(column, c.keptColumn) << c.line;
        EXPECT_EQ(editor->GetText(), QStringLiteral("ab\r\ncdef"));
    }
    EndTask();
}

// Slant 130 and stretch 0.1 taken over are stored as 120 and 0.2; background mode 2 stores the layers' background
// colour whatever colour was chosen before.
TEST_F(KxTextDialogTest, TheEditorWritesInAFixedFont)
{
    D* task = NewText(QStringLiteral("12.34\r\n5.6"), 1, 1);
    ASSERT_NE(task, nullptr);
    // The suite's editor control in place of the template's field, writing UTF-8 without margins or scroll bars.
    KxEditCtrl* editor = task->GetEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(task->GetDlgItem(D::kEditor), editor->GetWnd());
    EXPECT_EQ(editor->m_FontName, QStringLiteral("Courier New"));
    EXPECT_EQ(editor->m_FontSize, 9);
    EXPECT_EQ(editor->m_FontBold, 0);
    EXPECT_EQ(editor->m_bVScrollBar, 0);
    EXPECT_EQ(editor->GetBase()->GetEncoding(), 1);
    EXPECT_EQ(editor->GetText(), QStringLiteral("12.34\r\n5.6"));
    EndTask();
}

TEST_F(KxTextDialogTest, SlantStretchAndBackgroundAsStored)
{
    D* task = NewText(QStringLiteral("Haus"), 1, 1);
    ASSERT_NE(task, nullptr);
    KxImportedProperties source;
    source.m_dSrcSlant = 130.0;
    source.m_dSrcStretch = 0.1;
    source.m_crSrcTextBack = 0x123456;
    source.m_nSrcTextBack = KxTextElement::kLayersBackground;
    for (int key : {13, 14, 39, 31})
        task->TakeImportedValue(key, source);
    task->OnOK();
    Settle();
    const double* d = KxDrawDesc::Slots(sheet->GetLastElement());
    EXPECT_EQ(d[KxDrawDesc::kTextSlant], 120.0);
    EXPECT_EQ(d[KxDrawDesc::kTextWidth], 0.2);
    EXPECT_EQ(d[KxDrawDesc::kTextBackMode], 2.0);
    EXPECT_EQ(std::uint32_t(d[KxDrawDesc::kTextBackColor]), sheet->GetLayers()->GetBkColor());
    EXPECT_NE(sheet->GetLayers()->GetBkColor(), 0x123456u);
}

TEST_F(KxTextDialogTest, UnchangedOkLeavesTheSheetAndItsUndoAlone)
{
    tagDRAWDESC* text = PlaceText(QStringLiteral("Zeile 1\nZeile 2"), 22);
    const std::uint64_t changes = sheet->GetChangeCount();
    const std::int64_t undo = sheet->GetUndoEventCount();
    ASSERT_EQ(view.EditElement(text, 0.0, 0.0, 0), 1);
    D* task = Task();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetTaskID(), D::kTaskId);
    EXPECT_EQ(task->GetDlgItemText(D::kVertical), QStringLiteral("2"));
    EXPECT_EQ(task->GetDlgItemText(D::kHeight), QStringLiteral("2.000"));
    task->OnOK();
    Settle();
    EXPECT_EQ(view.GetTaskDialog(), nullptr);
    EXPECT_EQ(sheet->GetChangeCount(), changes);
    EXPECT_EQ(sheet->GetUndoEventCount(), undo);
    EXPECT_EQ(sheet->GetLastElement(), text);
}

// A text of 5 cm height with anchor 22 committed at (50, 25): its pixels are centred on the client point the view
// transform gives for (50, 25).
TEST_F(KxTextDialogTest, AnchorTwentyTwoTextStandsCentredOnItsPoint)
{
    D* task = NewText(QStringLiteral("HHHH"), 2, 2);
    ASSERT_NE(task, nullptr);
    task->SetDlgItemText(D::kHeight, QStringLiteral("50"));
    task->OnOK();
    Settle();
    ASSERT_EQ(sheet->GetLastElement()->nInfo, 22u);
    const QImage picture = Picture();
    const QPoint anchor = ClientOf(50.0, 25.0);
    const QPoint corner = ClientOf(0.1, 0.1);
    const QRgb background = picture.pixel(0, 0);
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) == background || (QPoint(x, y) - corner).manhattanLength() < 6) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    ASSERT_LE(left, right);
    EXPECT_GT(bottom - top, 10);
    EXPECT_NEAR((left + right) / 2.0, anchor.x(), 3.0);
    EXPECT_NEAR((top + bottom) / 2.0, anchor.y(), 3.0);
}

// With the height field focused a click sets the height from its distance to the text's base direction, twice
// that for the vertical digit 2; a free click moves the text and the reference point still lying on it.
TEST_F(KxTextDialogTest, ClicksSizeTheTextAndCarryTheReferencePoint)
{
    const struct
    {
        int vertical;
        double height;
    } cases[] = {{1, 10.0}, {2, 20.0}, {3, 10.0}};
    for (const auto& c : cases) {
        D* task = NewText(QStringLiteral("Haus"), c.vertical, 1);
        ASSERT_NE(task, nullptr);
        task->ShowWindow(kxm::SW_SHOW);
        task->GetWidget()->activateWindow();
        QCoreApplication::processEvents();
        task->GetDlgItem(D::kHeight)->SetFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(task->GetClickMode(), 20);
        task->CatchCoords(53.0, 26.0, 0.1, 1, nullptr, 0.0, nullptr);
        EXPECT_NEAR(task->GetValues().heightMm, c.height, 1e-9) << c.vertical;
        EXPECT_EQ(task->GetDlgItemText(D::kHeight), QString::number(c.height, 'f', 3)) << c.vertical;
        EndTask();
    }

    D* task = NewText(QStringLiteral("Haus"), 1, 1);
    ASSERT_NE(task, nullptr);
    task->CatchCoords(60.0, 30.0, 0.1, 1, nullptr, 0.0, nullptr);
    task->CatchCoords(60.0, 30.0, 0.1, 2, nullptr, 0.0, nullptr);
    EXPECT_DOUBLE_EQ(task->GetValues().refX, 60.0);
    EXPECT_DOUBLE_EQ(task->GetValues().refY, 30.0);
    const double* d = KxDrawDesc::Slots(task->GetWorkingElement());
    EXPECT_DOUBLE_EQ(d[KxDrawDesc::kTextX], 60.0);
    EXPECT_DOUBLE_EQ(d[KxDrawDesc::kTextRefX + 1], 30.0);
}

// The menu command starts a new text under its command id; a second start asks before it ends the running task.
TEST_F(KxTextDialogTest, MenuCommandStartsANewText)
{
    view.OnNewText();
    D* task = Task();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetTaskID(), D::kTaskId);
    EXPECT_EQ(task->GetWorkingElement()->nType, unsigned(kDrawText));
    const qsizetype seen = feedback.Questions().size();
    EXPECT_EQ(view.NewText(nullptr, 10.0, 10.0, 1), 0);
    EXPECT_EQ(feedback.Questions().size(), seen + 1);
    EXPECT_EQ(Task(), task);
}

// The double click on the selected text opens its task with its text; a locked text is refused with 11985.
TEST_F(KxTextDialogTest, DoubleClickOpensTheTextAndALockedOneIsRefused)
{
    tagDRAWDESC* text = PlaceText(QStringLiteral("Haus"), 11);
    sheet->ClearSelection();
    sheet->SelectElement(text);
    const QPoint at = ClientOf(50.5, 25.1);
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(at), QPointF(view.GetWidget()->mapToGlobal(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.GetWidget(), &event);
    D* task = Task();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetValues().text, QStringLiteral("Haus"));
    EndTask();

    const qsizetype seen = feedback.Messages().size();
    layer->SetLock(1);
    EXPECT_EQ(view.EditElement(text, 0.0, 0.0, 0), 0);
    EXPECT_EQ(Task(), nullptr);
    ASSERT_EQ(feedback.Messages().size(), seen + 1);
    EXPECT_EQ(feedback.Messages().back(), KxSymbolElement::LockedText());
    layer->SetLock(0);
}
// Esc cancels the task from any field; Tab in the text editor goes to the insertion point's x field (with Shift to
// OK) and types nothing; elsewhere Tab keeps the dialog's order.
TEST_F(KxTextDialogTest, EscCancelsAndTabLeavesTheEditor)
{
    const int kCancelled = -1;
    const struct
    {
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int focus;
    } cases[] = {
        {D::kEditor, Qt::Key_Tab, Qt::NoModifier, int(KxDrawDialog::kCurXField)},
        {D::kEditor, Qt::Key_Backtab, Qt::ShiftModifier, int(IDOK)},
        {int(KxDrawDialog::kCurXField), Qt::Key_Tab, Qt::NoModifier, int(KxDrawDialog::kCurYField)},
        {D::kEditor, Qt::Key_Escape, Qt::NoModifier, kCancelled},
        {D::kHeight, Qt::Key_Escape, Qt::NoModifier, kCancelled},
    };
    for (const auto& c : cases) {
        const QString what = QStringLiteral("%1 key %2").arg(c.from).arg(int(c.key));
        tagDRAWDESC* last = sheet->GetLastElement();
        D* task = NewText(QStringLiteral("Haus"), 1, 1);
        ASSERT_NE(task, nullptr);
        FocusIn(task, c.from);
        Type(task, c.key, c.modifiers);
        Settle();
        kxw::KeyState::Instance().Reset();
        if (c.focus == kCancelled) {
            EXPECT_EQ(view.GetTaskDialog(), nullptr) << what.toStdString();
            EXPECT_EQ(sheet->GetLastElement(), last) << what.toStdString();
            continue;
        }
        ASSERT_EQ(Task(), task) << what.toStdString();
        EXPECT_EQ(task->GetFocusCtrl(), task->GetDlgItem(c.focus)) << what.toStdString();
        EXPECT_EQ(task->GetValues().text, QStringLiteral("Haus")) << what.toStdString();
        EndTask();
    }
}

// Made larger, the text editor takes up the whole change, the rows below it move down with it and their fields
// widen in order; OK stays at the right edge.
TEST_F(KxTextDialogTest, WindowFollowsResizing)
{
    D* task = NewText(QStringLiteral("Haus"), 1, 1);
    ASSERT_NE(task, nullptr);
    FocusIn(task, D::kEditor);
    QWidget* window = task->GetWidget();
    const QSize before = window->size();
    const QRect editor = RectOf(task, D::kEditor);
    const QRect ok = RectOf(task, IDOK);
    const QRect x = RectOf(task, KxDrawDialog::kCurXField);
    const QRect height = RectOf(task, D::kHeight);
    window->resize(before + QSize(120, 80));
    Settle();
    ASSERT_EQ(window->size(), before + QSize(120, 80));
    EXPECT_NEAR(RectOf(task, D::kEditor).width(), editor.width() + 120, 2);
    EXPECT_EQ(RectOf(task, D::kEditor).height(), editor.height() + 80);
    EXPECT_EQ(RectOf(task, D::kEditor).top(), editor.top());
    EXPECT_EQ(RectOf(task, IDOK).size(), ok.size());
    EXPECT_EQ(RectOf(task, IDOK).top(), ok.top() + 80);
    EXPECT_NEAR(RectOf(task, IDOK).left(), ok.left() + 120, 2);
    EXPECT_EQ(RectOf(task, KxDrawDialog::kCurXField).top(), x.top() + 80);
    EXPECT_EQ(RectOf(task, D::kHeight).top(), height.top() + 80);
    EXPECT_GT(RectOf(task, KxDrawDialog::kCurXField).width(), x.width());
    EXPECT_LE(RectOf(task, KxDrawDialog::kCurXField).right(), RectOf(task, KxDrawDialog::kCurYField).left());
    EXPECT_LE(RectOf(task, KxDrawDialog::kCurYField).right(), RectOf(task, D::kZField).left());
    EXPECT_LE(RectOf(task, D::kZField).right(), window->width());
}

// Closing the task, new or editing, gives the drawing data the snap mode it had at the opening and switches the
// element pick mode off, whatever the task's run set them to.
TEST_F(KxTextDialogTest, ClosingRestoresSnapModeAndEndsPickMode)
{
    KxDrawData* data = sheet->GetData();
    const int snap = data->GetSnapMode();
    const int choice = data->GetObjectChoice();
    tagDRAWDESC* text = PlaceText(QStringLiteral("Haus"), 11);
    const struct
    {
        bool edit;
        int snapAtOpening;
        bool viaOk;
    } cases[] = {{false, 1, false}, {true, 1, false}, {false, 0, false}, {true, 1, true}};
    for (const auto& c : cases) {
        data->SetSnapMode(c.snapAtOpening);
        data->SetObjectChoice(0);
        if (c.edit)
            ASSERT_EQ(view.EditElement(text, 0.0, 0.0, 0), 1);
        else
            ASSERT_NE(NewText(QStringLiteral("Haus"), 1, 1), nullptr);
        ASSERT_NE(Task(), nullptr);
        data->SetSnapMode(1 - c.snapAtOpening);
        data->SetObjectChoice(1);
        if (c.viaOk)
            Task()->OnOK();
        else
            EndTask();
        Settle();
        ASSERT_EQ(view.GetTaskDialog(), nullptr);
        EXPECT_EQ(data->GetSnapMode(), c.snapAtOpening) << c.edit << c.snapAtOpening;
        EXPECT_EQ(data->GetObjectChoice(), 0) << c.edit << c.snapAtOpening;
    }
    data->SetSnapMode(snap);
    data->SetObjectChoice(choice);
}
} // namespace kxtextdialogtest
