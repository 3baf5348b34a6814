#pragma once
// The game's programmer-art sheets. Each writes DIR/<name>.png and DIR/<name>.sheet.json.

#include <string>

namespace artgen {

// Ground (top, fill, edges), one-way floor, ladder and decorations; 32 pixels per unit.
bool WriteTiles(const std::string& dir, std::string& error);
// The lumberjack and the bear: every animation the hero plays, pivot at the feet, and their clips
// in DIR/../Animations/Woodhew and Bear (HeroArt.cpp).
bool WriteHero(const std::string& dir, std::string& error);
bool WriteBear(const std::string& dir, std::string& error);
// Plain colours, a checker, an arrow (shows flips) and a disc (masks), for tests and scenes.
bool WriteTestSheet(const std::string& dir, std::string& error);
// The printable ASCII glyphs as "glyph_<code>" sprites, from the DejaVu font.
bool WriteFont(const std::string& dir, std::string& error);
// The 5x7 pixel font as "letter_<code>" sprites, and its font asset in DIR/../Fonts.
bool WritePixelFont(const std::string& dir, std::string& error);

// Frame effects: the hero's jump dust and three punch flashes.
bool WriteEffects(const std::string& dir, std::string& error);
// The level backgrounds by id (a far and a near repeating layer each) and the menu pattern.
bool WriteBackgrounds(const std::string& dir, std::string& error);

// The three worlds' tile sets (forest_tiles, rain_tiles, snow_tiles): ground and one-way edge
// variants, trees and decorations.
bool WriteWorldTiles(const std::string& dir, std::string& error);
// level_markers: the finish sign and the checkpoint flag (furled, and flying in three frames).
bool WriteLevelMarkers(const std::string& dir, std::string& error);
// The on-screen controls: four action buttons, the stick's base and knob, each pressed look.
bool WriteTouchControls(const std::string& dir, std::string& error);

// hud: hearts, heads, the six letters, the pause button, the pause popup's toggles and off mark,
// the danger bar and the game-over hero's five frames.
bool WriteHud(const std::string& dir, std::string& error);

// The main menu: menu_world (the chopped tree, wood chips, the cut flash) and menu_ui (clouds,
// list marker, buttons, volume icons and gauge) (MenuArt.cpp).
bool WriteMenuArt(const std::string& dir, std::string& error);
// bubble: the rescue bubble with the lumberjack's or the bear's head inside.
bool WriteBubble(const std::string& dir, std::string& error);
// pickups: coins worth 1, 2 and 5, the health point, the life, the six letters and the reward chest.
bool WritePickups(const std::string& dir, std::string& error);
// hazards: the kill box overlay, spikes, water, a thorn bush, the spring pad, the cannon and its
// ball, an explosion.
bool WriteHazards(const std::string& dir, std::string& error);
// menu_screens: the menu screens' buttons, toggles, page arrows, character and mode pictures, flags.
bool WriteMenuScreens(const std::string& dir, std::string& error);

// world_map: tiles and their frames, cursor outlines, the gate, cup, hand, buttons, rope, path
// dots, a cloud and the three worlds' backdrops (WorldMapArt.cpp).
bool WriteWorldMap(const std::string& dir, std::string& error);

// platforms: one-way floor skins, the scaffold's pieces, ladder, trampoline, wind, belt and the
// moving platforms (PlatformsArt.cpp).
bool WritePlatforms(const std::string& dir, std::string& error);

}  // namespace artgen
