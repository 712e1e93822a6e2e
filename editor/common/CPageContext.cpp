/*
 * Stores the references as pointers, so that a context can be copied and assigned while its copies
 * share the objects.
 */
#include "editor/common/CPageContext.h"

#include "platform/Assert.h"

CPageContext::CPageContext(CProject& project, CProgramSettings& settings, shell::CToolState& tools,
                           const CPageViewers& viewers, platform::ui::ModalServices& modal,
                           CShellServices& shell, CPageRegistry& pages)
    : m_project(&project),
      m_settings(&settings),
      m_tools(&tools),
      m_viewers(viewers),
      m_modal(&modal),
      m_shell(&shell),
      m_pages(&pages) {
    // The viewer accessors dereference these pointers without a check of their own.
    BV_ASSERT(viewers.scene && viewers.path && viewers.thumbnails,
              "a page context names all three viewers");
}
