#pragma once
// A test fixture with an editor view on a document of its own inside an application with a main window: the view
// keeps the macro steps handed to its recorder. Open loads a text and shows the view; Text gives the whole text.
#include "editor/KxEditBase.h"
#include "editor/KxRecordEvent.h"
#include "editor/ui/KxEditView.h"
#include "framework/KxDocument.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxWnd.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kxtest
{
class ViewTextDocument : public KxDocument
{
public:
    KxEditBase base;
};

/// A view that keeps the steps handed to the recorder.
class RecordingView : public KxEditView
{
public:
    using KxEditView::KxEditView;
    void RecordEvent(KxRecordEvent* event, int /*flag*/) override { recorded.emplace_back(event); }
    std::vector<std::unique_ptr<KxRecordEvent>> recorded;
};

class EditViewHostTest : public ::testing::Test
{
protected:
    using int64 = std::int64_t;

    /// Installs the application below the temporary folder (the derived fixture's way) before the view is made.
    virtual void Install() = 0;
    void SetUp() override
    {
        Install();
        frame.Create(new QWidget);
        frame.GetWidget()->show();
        app.SetMainWnd(&frame);
        document.base.InitEdit();
        document.base.SetEOLType(13);
        view = new RecordingView(&app);
        host.Create(view);
        document.AddView(view);
        view->SetEditBase(&document.base);
    }
    void TearDown() override
    {
        host.DestroyWindow();
        delete view;
        app.SetMainWnd(nullptr);
    }
    void Open(const std::u16string& text)
    {
        ASSERT_EQ(document.base.AddText(text.data(), static_cast<int64>(text.size()), 1), 1);
        view->resize(400, 300);
        view->show();
        ASSERT_EQ(view->InitView(), 0);
        view->OnInitialUpdate();
    }
    std::u16string Text()
    {
        std::u16string text(static_cast<size_t>(document.base.CharsInDoc()), u'\0');
        document.base.GetText(0, text.data(), document.base.CharsInDoc());
        return text;
    }

    QTemporaryDir temp;
    KxWinApp app;
    kxw::Wnd frame;
    kxw::Wnd host;
    ViewTextDocument document;
    RecordingView* view = nullptr;
};
} // namespace kxtest
