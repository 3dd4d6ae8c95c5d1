#pragma once
// Registers the editor program's resources (its dialogs) after those of the base library; once per process.
void TaveroRegisterResources();
