#pragma once
// The publish page (template 206). Until its controls exist it shows its template; the shell
// stores and loads it around page switches.

#include "editor/common/CEditorPage.h"
#include "resources/ResourceIds.h"

class CPublishPage : public CEditorPage {
public:
    explicit CPublishPage(const CPageContext& context)
        : CEditorPage(context, res::kPublishPageTemplate, res::kPublishPageBanner) {}

    // Controls to and from the project's publish settings. FIXME: the controls are missing.
    void SaveOptions();
    void LoadOptions();
};
