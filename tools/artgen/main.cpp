// Draws the game's programmer art from code: artgen OUT_DIR writes OUT_DIR/Sprites/*.png and
// their *.sheet.json. Later art (objects, enemies, screens) is added here the same way.

#include <cstdio>
#include <string>

#include "Sheets.h"

// Exits with 2 on wrong usage, 1 when at least one sheet failed and 0 when all were written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen OUT_DIR\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/Sprites";
    // One sheet writer with the label used in error messages. Every writer shares this signature:
    // it takes the output folder, and on failure returns false and fills in the error text.
    struct Step {
        const char* name;
        bool (*write)(const std::string&, std::string&);
    };
    // Steps run in this order. A new sheet needs a row here, or its writer is not run by this
    // tool.
    const Step steps[] = {{"tiles", &artgen::WriteTiles}, {"hero", &artgen::WriteHero}, {"bear", &artgen::WriteBear},
                          {"test", &artgen::WriteTestSheet},
                          {"pickups", &artgen::WritePickups}, {"hazards", &artgen::WriteHazards}, {"font", &artgen::WriteFont}, {"pixelfont", &artgen::WritePixelFont},
                          {"effects", &artgen::WriteEffects}, {"backgrounds", &artgen::WriteBackgrounds},
                          {"world tiles", &artgen::WriteWorldTiles}, {"level markers", &artgen::WriteLevelMarkers},
                          {"touch controls", &artgen::WriteTouchControls}, {"hud", &artgen::WriteHud},
                          {"menu", &artgen::WriteMenuArt},
                          {"bubble", &artgen::WriteBubble},
                          {"world map", &artgen::WriteWorldMap},
                          {"platforms", &artgen::WritePlatforms},
                          {"menu screens", &artgen::WriteMenuScreens}};
    int failures = 0;
    for (const auto& s : steps) {
        std::string error;
        // A failure is reported and counted but does not stop the loop, so one run shows every
        // broken sheet. Each step starts with an empty error string.
        if (!s.write(dir, error)) {
            std::fprintf(stderr, "artgen: %s: %s\n", s.name, error.c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
