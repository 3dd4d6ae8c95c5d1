#pragma once
// The window of the editor tool tests: an editor window on a buffer (KxEditCoreWindowTest), the tool's event made
// from its macro line, the buffer's text and the check that one undo step takes a run back.

#include "KxEditCoreWindowTest.h"
#include "editor/KxRecordEvent.h"
#include "editor/KxRecordEvents.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QStringList>
#include <memory>

namespace kxtest
{
class EditExecTest : public EditCoreWindowTest
{
protected:
    /// The event of the macro line made of the keyword and the fields.
    template <class E> std::unique_ptr<E> Event(const QString& keyword, const QStringList& fields)
    {
        const QString line = keyword + QChar(127) + fields.join(QChar(127));
        int errors = 0;
        std::unique_ptr<KxRecordEvent> event = KxRecordEvents::ParseRecordEvent(line, &errors, QString(), feedback);
        E* typed = dynamic_cast<E*>(event.get());
        EXPECT_TRUE(typed) << line.toStdString();
        if (!typed) return std::make_unique<E>();
        event.release();
        return std::unique_ptr<E>(typed);
    }
    std::u16string Text()
    {
        std::u16string text(size_t(base.CharsInDoc()), u'\0');
        base.GetText(0, text.data(), base.CharsInDoc());
        return text;
    }
    void UndoesToBefore(const std::u16string& before)
    {
        EXPECT_GE(base.UndoEdit(nullptr), 0);
        EXPECT_EQ(Text(), before);
        EXPECT_FALSE(base.CanUndo()) << "the whole run is one undo step";
    }

    KxRecordingFeedback feedback;
};
} // namespace kxtest
