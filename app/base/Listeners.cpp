/*
 * Gives the listener base an empty ShowView, which derived classes may override.
 */
#include "app/base/Listeners.h"

void CViewStatusListener::ShowView(int, int, int) {}
