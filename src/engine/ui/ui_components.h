// Registers the UI component types with a runtime's registry, so scene files can name them.
#pragma once

namespace engine {

class ComponentRegistry;

/// "Canvas", "RectTransform", "Image", "Text", "Button", "Toggle", "ScrollRect", "ButtonHotkey".
void registerUIComponents(ComponentRegistry& registry);

} // namespace engine
