// Makes the game's intro and outro videos, a few sound effects and the menu music from code.
//   clipgen OUT_DIR        writes OUT_DIR/Video/{Intro,Outro}.mp4, OUT_DIR/Audio/Sfx/*.wav (the hero's in HeroSounds.cpp) and
//                          OUT_DIR/Audio/Music/{m_menu_1,m_level_1,m_level_2,m_level_3,m_boss_bulldozer}.ogg
//   clipgen --tone FILE    a half-second tone (the audio tests' OGG fixture)

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "Canvas.h"
#include "HeroSounds.h"
#include "LevelObjectSounds.h"
#include "LevelSounds.h"
#include "PlatformSounds.h"
#include "MenuSounds.h"
#include "PauseSound.h"
#include "Synth.h"
#include "WorldMusic.h"
#include "engine/video/MediaEncoder.h"

namespace {

constexpr int kWidth = 640, kHeight = 360, kFps = 30, kRate = 44100;
const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

const Rgb kNight{0.05f, 0.07f, 0.2f}, kDawn{0.95f, 0.55f, 0.3f}, kDay{0.45f, 0.7f, 0.95f};
const Rgb kFarHill{0.25f, 0.45f, 0.3f}, kNearHill{0.15f, 0.35f, 0.15f}, kBark{0.4f, 0.25f, 0.12f};
const Rgb kLeaves{0.1f, 0.5f, 0.2f}, kCap{0.85f, 0.15f, 0.1f}, kSkin{0.95f, 0.75f, 0.6f}, kWhite{1, 1, 1};
const Rgb kBear{0.35f, 0.2f, 0.1f}, kBlack{0, 0, 0};

// Clamps t to 0..1 and eases it with 3t² - 2t³, so 0.25 gives about 0.16 and 0.5 gives 0.5.
// Because of the clamp, callers can pass (t - start) / duration at any time: the result is 0
// before the start and 1 after the end.
float Smooth(float t) {
    t = std::fmin(std::fmax(t, 0.0f), 1.0f);
    return t * t * (3 - 2 * t);
}

// The hero: a woodcutter with a red cap; `swing` in 0..1 lifts the axe.
void Hero(Canvas& c, float x, float ground, float swing, float step) {
    // The bob is 0 at whole steps and 3 pixels at half steps, so a constant step of 0 keeps the
    // figure still.
    float bob = std::fabs(std::sin(step * 3.14159f)) * 3;
    c.Rect(x - 9, ground - 20 - bob, 18, 20, Rgb{0.2f, 0.3f, 0.7f});  // trousers and shirt
    c.Rect(x - 10, ground - 38 - bob, 20, 18, Rgb{0.75f, 0.2f, 0.15f});
    c.Disc(x, ground - 48 - bob, 9, kSkin);
    c.Rect(x - 10, ground - 60 - bob, 20, 7, kCap);
    // The angle runs from -1.2 radians (axe low) at swing 0 to 1.0 (axe raised) at swing 1. Canvas
    // y grows downwards, which is why the sine is subtracted below.
    float a = -1.2f + swing * 2.2f;  // the axe arm rotates about the shoulder
    float sx = x + 8, sy = ground - 34 - bob;
    // The handle is a row of overlapping discs one pixel apart; the axe head then sits at distance
    // 22, just past the last one.
    for (int i = 0; i < 22; ++i) c.Disc(sx + std::cos(a) * i, sy - std::sin(a) * i, 2, kBark);
    c.Disc(sx + std::cos(a) * 22, sy - std::sin(a) * 22, 5, Rgb{0.75f, 0.75f, 0.8f});
}

// The extra radian in the sine keeps the bear's bob out of time with the hero's when both get the
// same step.
void BearFigure(Canvas& c, float x, float ground, float step) {
    float bob = std::fabs(std::sin(step * 3.14159f + 1)) * 3;
    c.Disc(x, ground - 26 - bob, 20, kBear);
    c.Disc(x + 18, ground - 44 - bob, 12, kBear);
    c.Disc(x + 12, ground - 56 - bob, 4, kBear);
    c.Disc(x + 24, ground - 56 - bob, 4, kBear);
}

// The crown moves twice as far as the trunk, so a shake looks like bending rather than sliding.
void Tree(Canvas& c, float x, float ground, float shake) {
    c.Rect(x - 10 + shake, ground - 90, 20, 90, kBark);
    c.Disc(x + shake * 2, ground - 110, 40, kLeaves);
    c.Disc(x - 25 + shake * 2, ground - 90, 28, kLeaves);
    c.Disc(x + 25 + shake * 2, ground - 90, 28, kLeaves);
}

// Renders a clip frame by frame and then adds the whole sound track. `draw` gets the time in
// seconds and a new canvas for each frame, so it has to paint the full picture and cannot build on
// the previous one. The first encoder error is printed and ends the clip with false.
bool Encode(const std::string& path, float seconds, const Synth& sound, const std::function<void(Canvas&, float)>& draw) {
    engine::video::MediaEncoder enc;
    engine::video::MediaEncoder::Settings s;
    s.width = kWidth;
    s.height = kHeight;
    s.framesPerSecond = kFps;
    s.videoBitRate = 900'000;
    s.audioRate = sound.sampleRate();
    std::string error;
    if (!enc.Open(path, s, error)) return std::fprintf(stderr, "%s\n", error.c_str()), false;
    // Rounded rather than cut off, so a product slightly below a whole number does not lose a
    // frame: 4.5 s gives 135 frames, the last drawn at 134/30, about 4.47 s.
    int frames = static_cast<int>(std::lround(seconds * kFps));
    for (int i = 0; i < frames; ++i) {
        Canvas c(kWidth, kHeight);
        draw(c, static_cast<float>(i) / kFps);
        if (!enc.AddFrame(c.data(), error)) return std::fprintf(stderr, "%s\n", error.c_str()), false;
    }
    // Finish runs only if the audio was accepted; success is reported only after both.
    if (!enc.AddAudio(sound.samples().data(), sound.frames(), error) || !enc.Finish(error))
        return std::fprintf(stderr, "%s\n", error.c_str()), false;
    std::printf("wrote %s\n", path.c_str());
    return true;
}

// Dawn over the hills; the woodcutter chops three times and the title comes up.
bool Intro(const std::string& path) {
    constexpr float kSeconds = 4.5f;
    // The sound and the drawing both read these times, so changing one moves the hit, the axe and
    // the tree's shake together.
    const float chops[] = {0.8f, 1.4f, 2.0f};
    Synth sound(kRate, kSeconds);
    for (float t : chops) {
        sound.Noise(t, 0.12f, 0.5f, static_cast<uint32_t>(t * 100));
        sound.Note(t, 0.15f, 40, 0.5f, Synth::Wave::Sine);
    }
    const int tune[] = {60, 64, 67, 72, 76};
    // Each note starts 0.15 s later and is 0.15 s shorter than the one before, so all five end
    // together at 4.1 s. The first starts at 2.3 s, when the title begins to appear.
    for (int i = 0; i < 5; ++i) sound.Note(2.3f + i * 0.15f, 1.8f - i * 0.15f, tune[i], 0.25f, Synth::Wave::Triangle, i % 2 ? 0.3f : -0.3f);
    sound.Normalize(0.7f);
    return Encode(path, kSeconds, sound, [&](Canvas& c, float t) {
        float light = Smooth(t / 3);
        c.VerticalGradient(Rgb::Mix(kNight, kDay, light), Rgb::Mix(kNight, kDawn, light));
        // The sun climbs from y 300 to y 130. It is drawn before the hills so that they cover it
        // while it is low.
        c.Disc(500, 300 - 170 * light, 34, Rgb{1, 0.85f, 0.4f});
        c.Hills(250, 18, 0.012f, t * 0.2f, kFarHill);
        c.Hills(290, 10, 0.02f, 1 + t * 0.4f, kNearHill);
        float swing = 0, shake = 0;
        // The swing rises from 0 to 1 in the 0.3 s before a hit (0.15 s before, it is 0.5) and is
        // back at 0 on the hit itself. The shake starts there and dies out within 0.15 s. The hits
        // are 0.6 s apart, so these windows do not overlap and a later pass leaves earlier values
        // alone.
        for (float h : chops) {
            float d = t - h;
            if (d > -0.3f && d < 0) swing = 1 + d / 0.3f;  // lifting
            if (d >= 0 && d < 0.15f) shake = std::sin(d * 80) * 3 * (1 - d / 0.15f);
        }
        Tree(c, 250, 292, shake);
        Hero(c, 300, 292, swing, 0);
        float title = Smooth((t - 2.3f) / 0.6f);
        // The half-strength black copy, 3 pixels right and down, is the title's shadow and has to
        // be drawn before the white text.
        c.Text("WOODHEW", kFont, 72, kWidth / 2.0f + 3, 95 + 3, kBlack, title * 0.5f);
        c.Text("WOODHEW", kFont, 72, kWidth / 2.0f, 95, kWhite, title);
        // The first term fades out from 4.0 s and the second fades in until 0.4 s. They are never
        // both above 0, so the sum stays within 0..1; a much shorter clip would break that.
        c.Fade(kBlack, Smooth((t - 4.0f) / 0.5f) + (1 - Smooth(t / 0.4f)));
    });
}

// Sunset: the woodcutter and the bear walk off to the right, "THE END" fades in.
bool Outro(const std::string& path) {
    constexpr float kSeconds = 6.0f;
    Synth sound(kRate, kSeconds);
    const int melody[] = {72, 71, 67, 64, 65, 64, 60, 62, 60};
    for (int i = 0; i < 9; ++i) sound.Note(0.3f + i * 0.5f, 0.9f, melody[i], 0.3f, Synth::Wave::Triangle);
    // The bass alternates between 48 and 43. Notes start 1.2 s apart but last 1.4 s, so neighbours
    // overlap slightly.
    for (int i = 0; i < 4; ++i) sound.Note(0.3f + i * 1.2f, 1.4f, 48 - (i % 2) * 5, 0.25f, Synth::Wave::Sine);
    sound.Normalize(0.6f);
    return Encode(path, kSeconds, sound, [&](Canvas& c, float t) {
        float dusk = Smooth(t / kSeconds);
        c.VerticalGradient(Rgb::Mix(kDay, kNight, dusk), Rgb::Mix(kDawn, Rgb{0.5f, 0.2f, 0.3f}, dusk));
        c.Disc(430, 150 + 140 * dusk, 40, Rgb{1, 0.6f, 0.3f});
        c.Hills(250, 18, 0.012f, 2, kFarHill);
        c.Hills(290, 10, 0.02f, 3, kNearHill);
        Tree(c, 110, 292, 0);
        // At 70 pixels a second the hero goes from x 180 to nearly 600 and is still inside the
        // 640-pixel frame at the end. The bear stays 60 pixels behind.
        float x = 180 + t * 70;
        Hero(c, x, 292, 0.2f, t * 2);
        BearFigure(c, x - 60, 292, t * 2);
        float end = Smooth((t - 3.5f) / 1.0f);
        c.Text("THE END", kFont, 64, kWidth / 2.0f, 110, kWhite, end);
        c.Text("Thanks for playing", kFont, 24, kWidth / 2.0f, 165, kWhite, Smooth((t - 4.2f) / 0.8f));
        c.Fade(kBlack, (1 - Smooth(t / 0.4f)) + Smooth((t - 5.5f) / 0.5f));
    });
}

// Encodes sound only: the picture settings keep their defaults and no frame is added. The || chain
// keeps the order open, add, finish, and stops at the first step that fails.
bool WriteOgg(const std::string& path, const Synth& sound) {
    engine::video::MediaEncoder enc;
    engine::video::MediaEncoder::Settings s;
    s.audioRate = sound.sampleRate();
    s.audioBitRate = 96'000;
    std::string error;
    if (!enc.Open(path, s, error) || !enc.AddAudio(sound.samples().data(), sound.frames(), error) || !enc.Finish(error))
        return std::fprintf(stderr, "%s\n", error.c_str()), false;
    std::printf("wrote %s\n", path.c_str());
    return true;
}

// An eight-second loop: a bass line and an arpeggio in C.
Synth MenuMusic() {
    Synth m(kRate, 8.0f);
    const int bass[] = {36, 43, 41, 43};
    const int chords[4][3] = {{60, 64, 67}, {59, 62, 67}, {57, 60, 65}, {59, 62, 67}};
    for (int bar = 0; bar < 4; ++bar) {
        float at = bar * 2.0f;
        m.Note(at, 1.9f, bass[bar], 0.35f, Synth::Wave::Sine);
        // k % 3 walks through the chord and the second half of the bar is an octave higher. Bar 0
        // plays 60, 64, 67, 60, 76, 79, 72, 76.
        for (int k = 0; k < 8; ++k) m.Note(at + k * 0.25f, 0.22f, chords[bar][k % 3] + (k >= 4 ? 12 : 0), 0.12f, Synth::Wave::Square, k % 2 ? 0.4f : -0.4f);
    }
    m.Normalize(0.6f);
    return m;
}

// An eight-second loop for the levels: a walking bass and a melody in G.
Synth LevelMusic() {
    Synth m(kRate, 8.0f);
    const int bass[] = {43, 47, 48, 50};
    const int melody[16] = {67, 71, 74, 71, 72, 76, 79, 76, 74, 71, 67, 71, 74, 72, 71, 69};
    for (int bar = 0; bar < 4; ++bar) {
        float at = bar * 2.0f;
        // Odd beats add 7 semitones, a fifth, to the bar's root: bar 0 plays 43, 50, 43, 50.
        for (int k = 0; k < 4; ++k) m.Note(at + k * 0.5f, 0.45f, bass[bar] + (k % 2 ? 7 : 0), 0.3f, Synth::Wave::Triangle);
        for (int k = 0; k < 4; ++k)
            m.Note(at + k * 0.5f, 0.4f, melody[bar * 4 + k], 0.15f, Synth::Wave::Square, k % 2 ? 0.3f : -0.3f);
    }
    m.Normalize(0.6f);
    return m;
}

// A driving six-second loop in A minor for the boss fights.
Synth BossMusic() {
    Synth m(kRate, 6.0f);
    const int roots[] = {45, 45, 41, 43};
    for (int bar = 0; bar < 4; ++bar) {
        float at = bar * 1.5f;
        // Each third note jumps an octave, so bar 0 plays 45, 45, 57, 45, 45, 57. Six
        // quarter-second notes fill the 1.5 s bar.
        for (int k = 0; k < 6; ++k) m.Note(at + k * 0.25f, 0.2f, roots[bar] + (k % 3 == 2 ? 12 : 0), 0.35f, Synth::Wave::Saw);
        m.Note(at, 0.7f, roots[bar] + 24, 0.12f, Synth::Wave::Square, 0.3f);
        m.Note(at + 0.75f, 0.7f, roots[bar] + 27, 0.12f, Synth::Wave::Square, -0.3f);
        m.Noise(at, 0.1f, 0.25f, 11 + bar);
        m.Noise(at + 0.75f, 0.1f, 0.2f, 21 + bar);
    }
    m.Normalize(0.6f);
    return m;
}

// Each table row gives a file name, a buffer length and a function that fills the buffer. Every
// effect is scaled to the same peak afterwards, so the volumes in a row only set the balance
// between its own sounds. The first file that cannot be written ends the run.
bool Effects(const std::string& dir) {
    struct Effect {
        const char* name;
        float seconds;
        std::function<void(Synth&)> make;
    } effects[] = {
        {"jump", 0.25f, [](Synth& s) { s.Sweep(0, 0.25f, 300, 900, 0.5f); }},
        {"hit", 0.3f, [](Synth& s) { s.Noise(0, 0.3f, 0.8f, 7); s.Note(0, 0.2f, 36, 0.6f, Synth::Wave::Sine); }},
        {"chop", 0.2f, [](Synth& s) { s.Noise(0, 0.15f, 0.7f, 3); s.Note(0, 0.2f, 40, 0.5f, Synth::Wave::Sine); }},
        {"collect", 0.3f, [](Synth& s) { s.Note(0, 0.1f, 84, 0.4f, Synth::Wave::Square); s.Note(0.08f, 0.22f, 91, 0.4f, Synth::Wave::Square); }},
        {"click", 0.06f, [](Synth& s) { s.Note(0, 0.06f, 96, 0.4f, Synth::Wave::Triangle); }},
    };
    for (auto& e : effects) {
        Synth s(kRate, e.seconds);
        e.make(s);
        s.Normalize(0.8f);
        std::string path = dir + "/" + e.name + ".wav";
        if (!s.WriteWav(path, true)) return std::fprintf(stderr, "%s: cannot write\n", path.c_str()), false;
        std::printf("wrote %s\n", path.c_str());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--tone") {
        Synth tone(kRate, 0.5f);
        // MIDI note 69 is the A at 440 Hz.
        tone.Note(0, 0.5f, 69, 0.5f, Synth::Wave::Sine);
        return WriteOgg(argv[2], tone) ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: clipgen OUT_DIR | clipgen --tone FILE.ogg\n");
        // Exit code 2 means wrong arguments; 1 means that an output could not be made.
        return 2;
    }
    std::string out = argv[1];
    // Folders that already exist are fine. This overload throws if a folder cannot be created.
    for (const char* sub : {"/Video", "/Audio/Sfx", "/Audio/Music"}) std::filesystem::create_directories(out + sub);
    // The && chain stops at the first failure: outputs written before it stay on disk and later
    // ones are not attempted. Each piece of music is composed only when its turn comes.
    bool ok = Intro(out + "/Video/Intro.mp4") && Outro(out + "/Video/Outro.mp4") && Effects(out + "/Audio/Sfx") &&
              WriteHeroSounds(out + "/Audio/Sfx") &&
              WritePauseSound(out + "/Audio/Sfx", kRate) &&
              WriteLevelSounds(out + "/Audio/Sfx", kRate) &&
              WritePlatformSounds(out + "/Audio/Sfx", kRate) &&
              WriteMenuSounds(out + "/Audio/Sfx", kRate) &&
              WriteLevelObjectSounds(out + "/Audio/Sfx", kRate) &&
              WriteOgg(out + "/Audio/Music/m_menu_1.ogg", MenuMusic()) &&
              WriteOgg(out + "/Audio/Music/m_level_1.ogg", LevelMusic()) &&
              WriteOgg(out + "/Audio/Music/m_level_2.ogg", clipgen::RainLevelMusic(kRate)) &&
              WriteOgg(out + "/Audio/Music/m_level_3.ogg", clipgen::SnowLevelMusic(kRate)) &&
              WriteOgg(out + "/Audio/Music/m_boss_bulldozer.ogg", BossMusic());
    return ok ? 0 : 1;
}
