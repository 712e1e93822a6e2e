/*
 * Gives the view callback an empty body, so a listener need not override it.
 */
#include "core/Listeners.h"

void CViewStatusListener::ShowView(int, int, int) {}
