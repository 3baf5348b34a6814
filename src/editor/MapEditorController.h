#pragma once
// The level editor's process-wide flags, readable from every folder without linking the editor.
// The editor's root component sets and clears them; placed objects read them every frame.

namespace MapEditor {

class MapEditorController {
public:
    // Set while the editor scene (or its map list) is up; false in normal play and test play.
    static inline bool IsActive = false;
    // Set while a loaded map is shown in the editor: placed objects draw their editing outlines.
    static inline bool DrawGizmos = false;
};

}  // namespace MapEditor
