#pragma once
// The module's life inside the host: the start-up block, the three
// exported routines and the tear-down. The shared library's exports call
// these; tests call them directly.

#include "host/est03.h"

namespace host {

// Creates the shared instances, in order: the search dialogs
// F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5 and
// F_PesquisaGlobal5Report, F_Erro, DataModule_Library, and
// plugs the inconsistency report and the preview window in. A QApplication
// must exist.
void startUp();
// Installs the error window as the exception handler, adopts the host's
// connection, replaces Database1's parameters with the host's session
// settings and selects the language LANGUAGE (1 when missing, not a whole
// number or not one of the three). Errors propagate.
void DBSync(const Est03Connection* connection);
// Creates a report window (F_REstoqueGeral) and reads the server's time;
// modally: checks the clock (a warning box when it fails), shows the
// window modally and destroys it; otherwise shows it and returns, the
// window living until LibExit. Errors propagate.
void Ex_F_REstoqueGeral(bool Modal);
// Destroys the shared instances in creation order, then the windows left
// open, and unplugs the exception handler, the report and the preview.
void LibExit();

} // namespace host
