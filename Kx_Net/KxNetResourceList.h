// The sources of Kx_Net that register resources: one KXW_RESOURCE_SOURCE(name) for each computation source and one
// KXW_UI_RESOURCE_SOURCE(name) for each source of a ui/ folder that defines KXW_REGISTER_RESOURCES(name), in folder
// order. KxNetRegisterComputationResources() runs the first, KxNetRegisterResources() all; a test compares the list
// with the sources, so that a source missing here or under the wrong mark fails the tests (and an entry without its
// source fails the link).
// No include guard: the includer defines both marks before each inclusion.

KXW_UI_RESOURCE_SOURCE(KxNetUnknownDialog)
KXW_UI_RESOURCE_SOURCE(KxAmatDialog)
KXW_UI_RESOURCE_SOURCE(KxMatOutDialog)
KXW_UI_RESOURCE_SOURCE(KxNmatDialog)
KXW_UI_RESOURCE_SOURCE(KxQmatDialog)
KXW_UI_RESOURCE_SOURCE(KxViewNetDialog)
KXW_UI_RESOURCE_SOURCE(KxEditSigmaDialog)
KXW_RESOURCE_SOURCE(KxNetRuleTexts)
KXW_UI_RESOURCE_SOURCE(KxNetRuleDialog)
KXW_UI_RESOURCE_SOURCE(KxAdjust3Page1)
KXW_UI_RESOURCE_SOURCE(KxAdjustLager)
KXW_UI_RESOURCE_SOURCE(KxAdjustPage1)
KXW_UI_RESOURCE_SOURCE(KxAdjustPage2)
KXW_UI_RESOURCE_SOURCE(KxAdjustPage3)
KXW_UI_RESOURCE_SOURCE(KxAdjustPage4)
KXW_UI_RESOURCE_SOURCE(KxAdjustPage5)
KXW_UI_RESOURCE_SOURCE(KxAdjustPlanPage)
KXW_UI_RESOURCE_SOURCE(KxDatumSelDialog)
KXW_UI_RESOURCE_SOURCE(KxBaardaDialog)
KXW_UI_RESOURCE_SOURCE(KxEditObsDialog)
KXW_UI_RESOURCE_SOURCE(KxAnalyzeDialog)
KXW_UI_RESOURCE_SOURCE(KxControlPtList)
KXW_UI_RESOURCE_SOURCE(KxSetupDialog)
KXW_UI_RESOURCE_SOURCE(KxSetupPage1)
KXW_UI_RESOURCE_SOURCE(KxSetupPage2)
KXW_UI_RESOURCE_SOURCE(KxSetupPage3)
KXW_UI_RESOURCE_SOURCE(KxSetupPage4)
KXW_UI_RESOURCE_SOURCE(KxEditFixDialog)
KXW_UI_RESOURCE_SOURCE(KxRefPointDialog)
KXW_UI_RESOURCE_SOURCE(KxPrognosPage1)
KXW_UI_RESOURCE_SOURCE(KxPrognosPage2)
KXW_UI_RESOURCE_SOURCE(KxDesignDialog)
