/*
 * Hands a tool the editor and drawing it was given through its event sink base, asserting each is
 * there before returning a reference.
 */
#include "editor/framework/CTool.h"

#include "editor/framework/CDrawingEditor.h"
#include "platform/Assert.h"

CDrawingEditor& CTool::Editor() const {
    auto* editor = dynamic_cast<CDrawingEditor*>(GetEditor());
    BV_ASSERT(editor, "a tool is made current by a drawing editor before it is used");
    return *editor;
}

CFigureList& CTool::Drawing() const {
    BV_ASSERT(GetDrawing(), "a tool works on the drawing its editor gave it");
    return *GetDrawing();
}
