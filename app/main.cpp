// The process entry: the toolkit creates the one CEditorApp and runs it.
#include "app/CEditorApp.h"

wxIMPLEMENT_APP(CEditorApp);
