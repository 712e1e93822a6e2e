/*
 * Gives the page's option saving and loading empty bodies, without effect.
 */
#include "editor/pages/CPublishPage.h"

void CPublishPage::SaveOptions() {}

void CPublishPage::LoadOptions() {}
