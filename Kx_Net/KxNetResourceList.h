// The sources of Kx_Net that register resources: one KXW_RESOURCE_SOURCE(name) for each computation source and one
// KXW_UI_RESOURCE_SOURCE(name) for each source of a ui/ folder that defines KXW_REGISTER_RESOURCES(name), in folder
// order. KxNetRegisterResources() runs them; a test compares the list with the sources.
// No include guard: the includer defines both marks before each inclusion.

KXW_UI_RESOURCE_SOURCE(KxNetUnknownDialog)
