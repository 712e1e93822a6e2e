#include "editor/pages/publish/CPublishPage.h"

void CPublishPage::SaveOptions() {}

void CPublishPage::LoadOptions() {}
