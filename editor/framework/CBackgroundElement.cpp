/*
 * Shows the size of the canvas's background picture as read-only rows in the properties window.
 * The path is fetched through window and canvas at each fill, so a window attached later or a
 * changed picture shows up at the next FillProperties.
 */
#include "editor/framework/CBackgroundElement.h"

#include "editor/framework/CCanvasDlgCore.h"
#include "model/CCanvasBase.h"
#include "model/CCanvasWndBase.h"
#include "model/CPropertyWndBase.h"
#include "model/skin/ControlRows.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

std::string CBackgroundElement::GetDisplayName() const {
    return platform::resources::LoadString(res::kStrBackgroundName);
}

std::string CBackgroundElement::PicturePath() const {
    CCanvasWndBase* window = GetWindow();
    // The window can still be missing, and it may have no canvas; both give an empty path.
    CCanvasBase* canvas = window ? window->GetCanvas() : nullptr;
    return canvas ? canvas->GetBackImage() : std::string();
}

void CBackgroundElement::FillProperties() {
    if (!m_propertyWnd) return;
    // Old rows go first, so filling again does not add a second set.
    m_propertyWnd->ClearItems();
    const platform::gfx::Size picture = PictureSizeOf(*m_project, PicturePath());
    using Kind = CPropGroupItem::Kind;
    using ChildValues = CPropGroupItem::ChildValues;
    auto top = proprows::MakeGroup(res::kStrPlacementGroup, res::kStrPlacementDescription,
                                   Kind::Header, ChildValues::Shown);
    auto size = proprows::MakeGroup(res::kStrSizeGroup, res::kStrPictureSizeDescription,
                                    Kind::SubGroup, ChildValues::Shown);
    proprows::AddIntRow(*size, res::kStrWidthLabel, res::kStrWidthDescription, picture.width,
                        CPropItem::ReadOnly::Yes);
    proprows::AddIntRow(*size, res::kStrHeightLabel, res::kStrHeightDescription, picture.height,
                        CPropItem::ReadOnly::Yes);
    // Ownership moves from size to top and then to the window, so the rows are added before this
    // and neither pointer is used afterwards.
    top->AddChild(std::move(size));
    m_propertyWnd->AddItem(std::move(top));
    m_propertyWnd->EndUpdate(*this);
}
