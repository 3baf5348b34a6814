/*
 * Owns the SDL window or off-screen surface with its renderer and draws each frame into it. OnInit
 * reads the options and picks the target; OnRender then clears it, runs RenderCamera per camera,
 * raises the overlay event, lets Capture read the pixels and presents. RenderCamera collects
 * sprites into a batch and submits them in runs that share a mask mode, sending masked runs
 * through DrawMaskedRun. A new renderer is published through RenderDevice, whose generation count
 * lets texture holders notice the change.
 */
#include "engine/render/RenderSystem.h"

#include <charconv>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/render/PixelPerfectCamera.h"
#include "engine/render/Render.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteMask.h"

namespace engine::render {
namespace {

// The system constructed last. Screen::SetFullScreen reaches the window through it and does
// nothing while it is null.
RenderSystem* instance = nullptr;

// Succeeds only when the whole text is a number that fits: "12" passes, while "12px", " 12" and an
// empty text fail.
bool ParseInt(std::string_view s, int64_t& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

void Install(engine::Engine& engine) { engine.AddSystem(std::make_unique<RenderSystem>()); }

void Screen::SetFullScreen(bool on) {
    if (instance) instance->SetFullScreen(on);
}

RenderSystem::RenderSystem() { instance = this; }

RenderSystem::~RenderSystem() {
    // OnShutdown may have run already; DestroyTargets nulls each pointer it frees, so a second
    // pass releases nothing twice.
    DestroyTargets();
    // A system constructed later may have taken the slot and must keep it.
    if (instance == this) instance = nullptr;
}

RenderSystem* RenderSystem::Instance() { return instance; }

void RenderSystem::ParseOptions() {
    const auto& args = Engine::Get().Options().extraArgs;
    // Looks at neighbouring pairs, so an option in last place without a value is ignored.
    // Comparing i + 1 with the size also keeps an empty list from wrapping round, as size() - 1
    // would.
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        const std::string& a = args[i];
        const std::string& v = args[i + 1];
        if (a == "--screenshot") {
            screenshotPath_ = v;
        } else if (a == "--screenshot-at") {
            int64_t n = 0;
            if (ParseInt(v, n) && n >= 1) screenshotAt_ = n;
            else Log::Error("--screenshot-at needs a frame number from 1, got '" + v + "'");
        } else if (a == "--window-size") {
            size_t x = v.find('x');
            int64_t w = 0, h = 0;
            // For "640x360" x is 3 and the halves parse to 640 and 360. "640x" and "0x360" are
            // refused, and the size requested before stays.
            if (x != std::string::npos && ParseInt(std::string_view(v).substr(0, x), w) &&
                ParseInt(std::string_view(v).substr(x + 1), h) && w >= 1 && h >= 1 && w <= 8192 && h <= 8192) {
                requestedWidth_ = static_cast<int>(w);
                requestedHeight_ = static_cast<int>(h);
            } else {
                Log::Error("--window-size needs WxH (1..8192), got '" + v + "'");
            }
        }
    }
}

void RenderSystem::OnInit() {
    // Options come first because they set the size used for the target below.
    ParseOptions();
    screenshotWritten_ = false;
    framesDrawn_ = 0;
    if (Engine::Get().Options().headless || !CreateWindowTarget())
        CreateOffScreenTarget(requestedWidth_, requestedHeight_);
}

bool RenderSystem::CreateWindowTarget() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("No video: ") + SDL_GetError() + "; drawing off screen");
        return false;
    }
    // Set as soon as the subsystem is up, so that DestroyTargets balances the init even if the
    // window or renderer fails below.
    videoStarted_ = true;
    window_ = SDL_CreateWindow("Woodhew", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, requestedWidth_, requestedHeight_,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Warning(std::string("No window: ") + SDL_GetError() + "; drawing off screen");
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    // Without an accelerated renderer, SDL's software one is tried. Both are asked for target
    // textures, which render textures and masked runs draw into.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        Log::Warning(std::string("No renderer for the window: ") + SDL_GetError() + "; drawing off screen");
        // The window has to go: a null window_ is what marks off-screen mode for offScreen() and
        // ResizeOffScreen.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    RenderDevice::Set(renderer_);
    UpdateScreenSize();
    return true;
}

void RenderSystem::CreateOffScreenTarget(int width, int height) {
    offScreen_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // The renderer draws into the surface's own pixels, so the surface must outlive it. If the
    // surface could not be made, renderer_ is still null and the check below reports that too.
    if (offScreen_) renderer_ = SDL_CreateSoftwareRenderer(offScreen_);
    if (!renderer_) {
        Log::Error(std::string("Cannot make the off-screen renderer: ") + SDL_GetError());
        return;
    }
    RenderDevice::Set(renderer_);
    UpdateScreenSize();
}

// Does nothing when there is a window. The surface and renderer are made anew, which raises the
// device generation, so textures of the old renderer must not be used afterwards.
void RenderSystem::ResizeOffScreen(int width, int height) {
    if (window_) return;
    DestroyTargets();
    CreateOffScreenTarget(std::max(1, width), std::max(1, height));
}

// The order matters: the renderer goes before the surface or window it draws to, and the video
// subsystem last. Scratch textures are just forgotten, since SDL frees a renderer's textures along
// with it.
void RenderSystem::DestroyTargets() {
    for (auto& s : scratch_) s = {};
    if (renderer_) SDL_DestroyRenderer(renderer_);
    // Leaves RenderDevice alone if a different renderer has been published since.
    if (RenderDevice::Current() == renderer_) RenderDevice::Set(nullptr);
    renderer_ = nullptr;
    if (offScreen_) SDL_FreeSurface(offScreen_);
    offScreen_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
}

void RenderSystem::UpdateScreenSize() {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    // A failed query leaves zeros here, and then the last known size is kept.
    if (w > 0 && h > 0) {
        Screen::width_ = w;
        Screen::height_ = h;
    }
    // The desktop full-screen flag contains the plain full-screen bit, so either kind of full
    // screen counts.
    Screen::fullScreen_ = window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // The core's screen is what the input and the game read: keep it the same.
    engine::Screen::SetSize(Screen::width_, Screen::height_);
    engine::Screen::SetFullScreen(Screen::fullScreen_);
    SDL_DisplayMode mode;
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    // SDL gives a negative display index on error, and display 0 stands in for it. Without a mode
    // or refresh rate the earlier display info stays; if only the DPI is missing, 96 is used.
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0) {
        float dpi = 0;
        if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &dpi, nullptr, nullptr) != 0 || dpi <= 0) dpi = 96;
        engine::Screen::SetDisplayInfo(dpi, mode.refresh_rate);
    }
}

void RenderSystem::SetFullScreen(bool on) {
    if (!window_) return;
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Refreshes the sizes and the flag at once instead of waiting for a window event.
    UpdateScreenSize();
}

void RenderSystem::OnEvent(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
        UpdateScreenSize();
    // Key repeats are skipped, or holding F11 would flip full screen back and forth.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        bool altEnter = e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT);
        if (e.key.keysym.sym == SDLK_F11 || altEnter) SetFullScreen(!Screen::fullScreen());
    }
}

void RenderSystem::OnRender() {
    if (!renderer_) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (Camera* cam : Camera::allCameras()) RenderCamera(*cam);
    // RenderCamera can return early with a render texture still bound, so the screen is selected
    // again before the overlay draws.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    onOverlay.Invoke(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    DebugDraw::EndFrame();
    // Counted before Capture, so the first frame is number 1. Capture must come before the
    // present, after which SDL no longer guarantees the back buffer's contents.
    ++framesDrawn_;
    Capture();
    SDL_RenderPresent(renderer_);
}

void RenderSystem::RenderCamera(Camera& cam) {
    if (!renderer_) return;
    RenderTexture* target = cam.targetTexture();
    SDL_Texture* targetTex = target ? target->Get() : nullptr;
    // To SDL a null target means the screen, so a camera whose render texture could not be made
    // has to stop here or it would draw over the screen.
    if (target && !targetTex) return;
    SDL_SetRenderTarget(renderer_, targetTex);
    Vec2Int size = cam.targetSize();
    if (auto* pp = cam.gameObject().GetComponent<PixelPerfectCamera>(); pp && pp->enabled()) {
        Rect pr = cam.pixelRect();
        pp->Apply(cam, static_cast<int>(pr.width), static_cast<int>(pr.height));
    }
    Rect pr = cam.pixelRect();
    if (pr.width <= 0 || pr.height <= 0) return;
    // The camera's rectangle measures y from the bottom, SDL from the top. In a target 360 high, a
    // rectangle at y 0 with height 180 gets top 360 - 180 = 180, the lower half.
    SDL_Rect vp{static_cast<int>(pr.x), size.y - static_cast<int>(pr.y + pr.height), static_cast<int>(pr.width),
                static_cast<int>(pr.height)};
    SDL_RenderSetViewport(renderer_, &vp);
    if (cam.clearFlags() == CameraClearFlags::SolidColor) {
        SDL_Color c = SpriteBatch::ToSdl(cam.backgroundColor());
        // SDL_RenderClear ignores the viewport and would wipe what other cameras drew, so the
        // background is a filled rectangle. With blending off, a translucent colour replaces the
        // old pixels instead of mixing with them.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_Rect all{0, 0, vp.w, vp.h};
        SDL_RenderFillRect(renderer_, &all);
    }
    View view = cam.ViewFor(vp.w, vp.h);
    batch_.Clear();
    pass_.Build(cam, view, Time::TimeSinceStart(), batch_);
    const auto& batches = batch_.batches();
    lastBatchCount_ = static_cast<int>(batches.size());
    // Unmasked runs go straight to the target; masked runs through the mask compositor.
    size_t i = 0;
    while (i < batches.size()) {
        // Batches i up to but not including j share one mask mode, and runs are drawn in order, so
        // sprite order holds. Modes None, None, VisibleInsideMask, None give the runs 0-2, 2-3 and
        // 3-4.
        size_t j = i;
        while (j < batches.size() && batches[j].mask == batches[i].mask) ++j;
        if (batches[i].mask == SpriteMaskInteraction::None) batch_.Submit(renderer_, i, j);
        else DrawMaskedRun(cam, view, vp, i, j);
        i = j;
    }

    ImmediateDraw::Begin(renderer_, view);
    cam.onPostRender.Invoke(cam);
    for (IPostRender* hook : cam.gameObject().GetComponents<IPostRender>()) {
        // A hook that is also a Behaviour is skipped while disabled or inactive. For others the
        // cast gives null and they run regardless.
        auto* b = dynamic_cast<Behaviour*>(hook);
        if (b && !b->isActiveAndEnabled()) continue;
        ImmediateDraw::PushMatrix();
        hook->OnPostRender(cam);
        ImmediateDraw::PopMatrix();
    }
    ImmediateDraw::End();
    // Debug shapes are drawn for cameras on the screen, not into render textures.
    if (!target) DebugDraw::Render(renderer_, view);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
}

// Keeps a slot's texture while the size stays the same and makes it anew otherwise. The access
// mode is not compared, so a slot must be asked for with the same one each time. Returns null on
// failure, and the next call tries again.
SDL_Texture* RenderSystem::Scratch(int slot, int w, int h, SDL_TextureAccess access) {
    ScratchTexture& s = scratch_[slot];
    if (s.texture && (s.width != w || s.height != h)) {
        SDL_DestroyTexture(s.texture);
        s.texture = nullptr;
    }
    if (!s.texture) {
        s.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, access, w, h);
        s.width = w;
        s.height = h;
        if (s.texture) SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
    }
    return s.texture;
}

// Masks are composited on the CPU: the run and the masks are drawn into two scratch targets, read
// back, combined and drawn over the camera's target. Exact on every renderer; only screen wipes
// use masks, so the read-back cost stays rare.
void RenderSystem::DrawMaskedRun(Camera& cam, const View& view, const SDL_Rect& vp, size_t first, size_t last) {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    // The scratch textures are as large as the viewport and start at its corner, so the same view
    // fits them without an offset.
    SDL_Texture* content = Scratch(0, vp.w, vp.h, SDL_TEXTUREACCESS_TARGET);
    SDL_Texture* shape = Scratch(1, vp.w, vp.h, SDL_TEXTUREACCESS_TARGET);
    SDL_Texture* result = Scratch(2, vp.w, vp.h, SDL_TEXTUREACCESS_STREAMING);
    if (!content || !shape || !result) return;
    // The first batch speaks for the whole run, as RenderCamera splits runs by mask mode.
    bool inside = batch_.batches()[first].mask == SpriteMaskInteraction::VisibleInsideMask;

    auto clearTarget = [&](SDL_Texture* t) {
        SDL_SetRenderTarget(renderer_, t);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
    };
    clearTarget(content);
    batch_.Submit(renderer_, first, last);
    clearTarget(shape);
    maskBatch_.Clear();
    DrawContext ctx{cam, view, maskBatch_, Time::TimeSinceStart()};
    float cutoff = 0.2f;
    // If no mask matches the camera's culling mask, the shape stays transparent: a
    // VisibleInsideMask run then vanishes, and the opposite mode shows in full.
    for (SpriteMask* m : SpriteMask::All()) {
        if (!cam.cullingMask().Contains(m->gameObject().layer())) continue;
        cutoff = m->alphaCutoff();
        m->DrawShape(ctx);
    }
    maskBatch_.Submit(renderer_);

    PixelImage c(vp.w, vp.h), s(vp.w, vp.h);
    SDL_SetRenderTarget(renderer_, content);
    // RGBA32 means the bytes r, g, b, a in that order on any platform, which is Color32's layout,
    // so rows are read straight in at 4 bytes per pixel.
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, c.data(), vp.w * 4);
    SDL_SetRenderTarget(renderer_, shape);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s.data(), vp.w * 4);
    // A cutoff of 0.2 becomes 51. The test below is strict, so alpha 51 is not covered and 52 is.
    const int threshold = static_cast<int>(std::clamp(cutoff, 0.0f, 1.0f) * 255.0f);
    Color32* cp = c.data();
    const Color32* sp = s.data();
    for (size_t i = 0, n = static_cast<size_t>(vp.w) * vp.h; i < n; ++i) {
        bool covered = sp[i].a > threshold;
        Color32& px = cp[i];
        // Dropping pixels with alpha 0 here also keeps the division below from dividing by zero.
        if (covered != inside || px.a == 0) {
            px = {};
            continue;
        }
        // Drawn over transparent black, the colours are premultiplied; the blend below wants them straight.
        if (px.a < 255) {
            // Divides by alpha, rounding to nearest: 64 at alpha 128 gives (16320 + 64) / 128 =
            // 128. The cap holds colours that exceed their alpha to 255.
            auto un = [&](uint8_t v) { return static_cast<uint8_t>(std::min(255, (v * 255 + px.a / 2) / px.a)); };
            px = {un(px.r), un(px.g), un(px.b), px.a};
        }
    }
    SDL_UpdateTexture(result, nullptr, c.data(), vp.w * 4);
    // A viewport applies to the current target, so the camera's target is bound again first.
    SDL_SetRenderTarget(renderer_, previous);
    SDL_RenderSetViewport(renderer_, &vp);
    SDL_Rect all{0, 0, vp.w, vp.h};
    SDL_RenderCopy(renderer_, result, nullptr, &all);
}

// Reads the screen whichever target is bound, then binds that target again. The image takes its
// size from Screen, which must match the renderer's output because SDL fills the buffer by that
// size. Without a renderer the image is empty.
PixelImage RenderSystem::ReadScreen() const {
    if (!renderer_) return {};
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
    PixelImage img(Screen::width(), Screen::height());
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.data(), img.width() * 4);
    SDL_SetRenderTarget(renderer_, previous);
    return img;
}

bool RenderSystem::SaveScreenshot(const std::string& path, std::string& error) const {
    PixelImage img = ReadScreen();
    if (img.empty()) {
        error = path + ": nothing has been drawn";
        return false;
    }
    return img.SavePng(path, error);
}

void RenderSystem::Capture() {
    if (screenshotPath_.empty() || screenshotWritten_) return;
    const int64_t frame = framesDrawn_;
    const int lastFrame = Engine::Get().Options().frames;
    // A --screenshot-at number takes priority over the run's frame limit and must match exactly:
    // with 5, frames 4 and 6 are passed over. Without it, a limit of 100 takes frame 100.
    bool atFrame = screenshotAt_ > 0 ? frame == screenshotAt_ : (lastFrame < 0 || frame >= lastFrame);
    if (!atFrame) return;
    lastFrame_ = ReadScreen();
    if (screenshotAt_ > 0 || frame >= lastFrame) {
        std::string error;
        if (lastFrame_.SavePng(screenshotPath_, error)) Log::Info("Screenshot written to " + screenshotPath_);
        else Log::Error(error);
        // Set after a failed save too, so the error is logged once and OnShutdown does not try
        // again.
        screenshotWritten_ = true;
    }
}

void RenderSystem::OnShutdown() {
    // A run without a frame limit writes the last frame it drew.
    if (!screenshotPath_.empty() && !screenshotWritten_ && !lastFrame_.empty()) {
        std::string error;
        if (lastFrame_.SavePng(screenshotPath_, error)) Log::Info("Screenshot written to " + screenshotPath_);
        else Log::Error(error);
        screenshotWritten_ = true;
    }
    DebugDraw::Clear();
    DestroyTargets();
}

}  // namespace engine::render
