#pragma once
// A program with data folders and a main window, and a loaded reference-system table of its own, for the
// reference-system dialogs driven offscreen.

#include "refsys/KxRefSystems.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <memory>

class KxRefSysDialogFixture : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        if (HasFatalFailure()) return;
        table = std::make_unique<KxRefSystems>(&feedback);
        table->Load();
    }
    void TearDown() override { app.SetMainWnd(nullptr); }

    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    std::unique_ptr<KxRefSystems> table;
};
