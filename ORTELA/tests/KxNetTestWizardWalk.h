#pragma once
// Test helper of the adjustment wizard in a real project: the plan wizard walked from its settings over the datum
// page and both computations (each started, then left with Next) to its coordinates page.

#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxRecordingFeedback.h"
#include "wizard/ui/KxAdjustDialog.h"
#include "wizard/ui/KxAdjustPage2.h"
#include "wizard/ui/KxAdjustPage3.h"
#include "wizard/ui/KxAdjustPage4.h"

#include <gtest/gtest.h>

inline void KxNetTestWalkToCoordinates(KxAdjustDialog& wizard, const KxRecordingFeedback& feedback)
{
    const auto press = [](kxw::Wnd& page, unsigned id) { page.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0); };
    for (int i = 0; i < 2; ++i)
        press(*wizard.GetPage(wizard.GetPageIndex()), IDOK);
    for (KxAdjustRunPage* page : {static_cast<KxAdjustRunPage*>(wizard.AdjustmentPage()),
                                  static_cast<KxAdjustRunPage*>(wizard.ObservationsPage())}) {
        ASSERT_EQ(wizard.GetPage(wizard.GetPageIndex()), page);
        press(*page, KxAdjustRunPage::kAction);
        press(*page, KxAdjustRunPage::kAction);
    }
    ASSERT_EQ(wizard.GetPage(wizard.GetPageIndex()), wizard.CoordinatesPage())
        << feedback.Messages().join(u'\n').toStdString();
}
