#pragma once
// The window of the selection and caret-move tests: an application with a shown main frame and one editor
// window on a buffer, sized in whole lines from the metrics the window took (offscreen, 96 dpi).

#include "editor/KxEditBase.h"
#include "editor/ui/KxEditCore.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxKeyState.h"
#include "platform/KxWnd.h"
#include "testsupport/KxRecordingBeep.h"

#include <QPaintEvent>
#include <QRegion>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace kxtest
{
using int64 = std::int64_t;

/// n lines "line i" ended by CR LF, so that the last line (number n) is empty.
inline std::u16string EsLines(int n)
{
    std::u16string text;
    for (int i = 0; i < n; ++i)
        text += QStringLiteral("line %1\r\n").arg(i).toStdU16String();
    return text;
}

struct EditSel
{
    int kind;
    int64 l1, c1, l2, c2;
    bool operator==(const EditSel&) const = default;
};

inline void PrintTo(const EditSel& s, std::ostream* os)
{
    *os << "kind " << s.kind << " (" << s.l1 << "," << s.c1 << ")-(" << s.l2 << "," << s.c2 << ")";
}

/// An editor window that keeps the region of every paint.
class PaintRecordingCore : public KxEditCore
{
public:
    using KxEditCore::KxEditCore;
    QRegion painted;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        painted += event->region();
        KxEditCore::paintEvent(event);
    }
};

/// An application with a shown main frame and one editor window on a buffer.
class EditCoreWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame.Create(new QWidget);
        frame.GetWidget()->show();
        app.SetMainWnd(&frame);
        core = new PaintRecordingCore(&app);
        host.Create(core);
        core->SetEditBase(&base);
    }
    void TearDown() override
    {
        host.DestroyWindow();
        delete core;
        app.SetMainWnd(nullptr);
        kxw::KeyState::Instance().Reset();
    }

    /// Loads the text into the buffer (the fixture's when none is given) and prepares the window on it with
    /// `lines` visible lines and 80 columns.
    void Open(const std::u16string& text, int lines = 30, KxEditBase* buffer = nullptr)
    {
        KxEditBase& target = buffer ? *buffer : base;
        target.SetEOLType(13);
        if (!text.empty()) {
            ASSERT_EQ(target.AddText(text.data(), static_cast<int64>(text.size()), 1), 1);
        }
        core->SetEditBase(&target);
        core->resize(400, 300);
        core->show();
        ASSERT_EQ(core->InitView(), 0);
        core->resize(core->m_LeftMargin + 80 * core->m_CharWidth, core->m_TopMargin + lines * core->m_LineHeight);
        core->OnSize(0, core->width(), core->height());
        ASSERT_EQ(core->VisibleLines(), lines);
    }
    void Caret(int64 line, int64 column) { ASSERT_EQ(core->GotoLineCol(line, column, 1, 1), 1); }
    /// The centre of the cell of line and column in the window.
    QPoint CellCentre(int64 line, int64 column) const
    {
        return QPoint(static_cast<int>(core->m_LeftMargin + (column - core->m_LeftCol) * core->m_CharWidth +
                                       core->m_CharWidth / 2),
                      static_cast<int>(core->m_TopMargin + (line - core->m_TopLine) * core->m_LineHeight +
                                       core->m_LineHeight / 2));
    }
    EditSel Shown()
    {
        EditSel s{};
        s.kind = core->GetSel(&s.l1, &s.c1, &s.l2, &s.c2);
        return s;
    }
    EditSel StickSel()
    {
        EditSel s{};
        s.kind = core->GetStickSelection(&s.l1, &s.c1, &s.l2, &s.c2);
        return s;
    }

    kxw::RecordingBeep beep;
    KxWinApp app;
    kxw::Wnd frame;
    kxw::Wnd host;
    KxEditBase base;
    PaintRecordingCore* core = nullptr;
};
} // namespace kxtest
