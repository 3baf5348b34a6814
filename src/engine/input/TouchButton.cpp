/*
 * Stores the element name, index and rectangle; the button starts active and unheld.
 */
#include "engine/input/TouchButton.h"

namespace engine::input {

TouchButton::TouchButton(std::string elementName, int elementIndex, Rect rect)
    : elementName_(std::move(elementName)), elementIndex_(elementIndex), rect_(rect) {}

}  // namespace engine::input
