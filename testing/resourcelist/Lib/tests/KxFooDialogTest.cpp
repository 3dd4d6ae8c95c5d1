// Fixture of the resource list check: a test's own registration is not the library's.
KXW_REGISTER_RESOURCES(KxFooDialogTest)
{
}
