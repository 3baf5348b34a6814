#pragma once
// A canvas never shown by name: it shows and hides together with the canvas that lists it.

#include "screens/qui/UICanvas.h"

namespace QUI {

class UIAttachedCanvas : public UICanvas {};

}  // namespace QUI
