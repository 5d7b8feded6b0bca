/*
 * Gives drawing tools a temporary canvas item, replaced at each showPreview() call, and a way to
 * add the finished object.
 */
#include "components/Whiteboard/PreviewTool.h"

#include "classroom/WhiteboardStyle.h"
#include "components/Whiteboard/WhiteboardCanvas.h"
#include "components/Whiteboard/WhiteboardHost.h"
#include "components/Whiteboard/WhiteboardItems.h"
#include "components/Whiteboard/WhiteboardShape.h"

PreviewTool::~PreviewTool()
{
    delete m_preview.data();
}

WhiteboardObject::Stroke PreviewTool::previewStroke()
{
    return { WhiteboardStyle::previewThickness, WhiteboardStyle::previewColor, 1 };
}

WhiteboardObject::Fill PreviewTool::previewFill()
{
    return { WhiteboardStyle::previewFill, WhiteboardStyle::previewFillAlpha };
}

void PreviewTool::showPreview(const WhiteboardObject& object)
{
    // A copy without a name is drawn, because the canvas skips nameless objects when a press
    // selects and when objects are looked up by name.
    WhiteboardObject unnamed = object;
    unnamed.name.clear();
    auto* item = static_cast<WhiteboardShape*>(WhiteboardItems::make(unnamed));
    dropPreview();
    m_preview = item;
    host().canvas().add(item);
}

void PreviewTool::dropPreview()
{
    // Deleting the item also nulls the QPointer, so a second drop does nothing.
    delete m_preview.data();
}

void PreviewTool::addFinished(const WhiteboardObject& object)
{
    host().canvas().add(WhiteboardItems::make(object));
}
