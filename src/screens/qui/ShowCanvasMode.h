#pragma once
// How a master canvas shows a canvas: hide the visible ones one after another and then show, or
// hide them all together and show at once.

namespace QUI {

enum class ShowCanvasMode { SingleSync = 0, SingleAsync = 1 };

}  // namespace QUI
