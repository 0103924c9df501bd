// The windowed backend: an SDL2 window with an OpenGL 3.3 core context, SDL's counter as
// the frame clock, SDL events turned into engine input and focus notifications. In the
// browser the window is the page's canvas, filling the viewport at the device's pixel ratio,
// with an OpenGL ES 3.0 (WebGL2) context.
#include <SDL.h>
#include <epoxy/gl.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "engine/platform/QuitSignals.h"

#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// Opens one SDL window with an OpenGL context and carries what SDL reports to the rest of the
// engine. Start has to succeed first; after it, each PumpEvents call drains SDL's queue into Input
// and Application, and Present swaps the finished frame onto the window. UpdateSize keeps the
// drawable size and the pixels-per-point ratio, and the pointer code depends on both to turn SDL's
// top-left positions into bottom-left pixels. Stop releases everything in reverse order, and a
// non-null _window is the sign that SDL still has to be shut down.
class SdlClock final : public IClock {
public:
    // Seconds from an arbitrary starting point, so differences between two readings are what
    // counts. Both values become double before the division: 1,500,000 ticks at 1,000,000 per
    // second give 1.5, where an integer division would give 1.
    double Now() const override {
        return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    }
};

// Keys without a case become None, which PumpEvents drops. Typed characters reach Input
// separately, as text from SDL_TEXTINPUT.
KeyCode MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Back;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_F1: return KeyCode::F1;
        case SDLK_F12: return KeyCode::F12;
        default: return KeyCode::None;
    }
}

// A variable set to an empty string counts as unset.
bool HasEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

class SdlPlatform final : public Platform {
public:
    ~SdlPlatform() override { Stop(); }

    // Returns false with the reason in error. Every failure after SDL_Init has succeeded calls
    // SDL_Quit and leaves _window null, so the later Stop from the destructor does not shut SDL
    // down a second time. Missing vsync or haptics do not fail the start.
    bool Start(const WindowSettings& settings, std::string& error) override {
        // Without a display SDL falls back to its offscreen driver and shows nothing, after its
        // display libraries have complained on the terminal; a driver asked for by name
        // (SDL_VIDEODRIVER) is the user's choice and kept.
        const char* asked = std::getenv("SDL_VIDEODRIVER");
#ifdef __EMSCRIPTEN__
        const bool chosen = true;  // the page's canvas is the display
#else
        const bool chosen = asked && *asked;
#endif
        if (!chosen && !HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY")) {
            error = "no display found (DISPLAY and WAYLAND_DISPLAY are unset)";
            return false;
        }
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            error = std::string("cannot start the video system: ") + SDL_GetError();
            return false;
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        // DISPLAY may be set and still lead nowhere, so the driver SDL settled on is checked as
        // well. With a driver asked for by name, both of these are accepted.
        if (!chosen && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
            error = "no display could be reached (SDL fell back to its offscreen driver)";
            SDL_Quit();
            return false;
        }
        SDL_InitSubSystem(SDL_INIT_HAPTIC);  // optional
        int width = settings.width, height = settings.height;
#ifdef __EMSCRIPTEN__
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        // The whole viewport in CSS pixels; SDL follows its resizes and rotations from here on.
        width = EM_ASM_INT({ return window.innerWidth; });
        height = EM_ASM_INT({ return window.innerHeight; });
        // One unusable measure discards both, so width and height come from the same source: 390 x
        // 0 takes the size in the settings.
        if (width <= 0 || height <= 0) width = settings.width, height = settings.height;
#else
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
        // The GL attributes must be set before the window and the context are created; changes
        // made afterwards do not reach them.
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        // With high DPI allowed, the drawable may have more pixels than the window has points,
        // which is why UpdateSize asks for both sizes.
        _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!_window) {
            error = std::string("cannot open the window: ") + SDL_GetError();
            SDL_Quit();
            return false;
        }
        _gl = SDL_GL_CreateContext(_window);
        if (!_gl) {
            error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
            SDL_DestroyWindow(_window);
            _window = nullptr;
            SDL_Quit();
            return false;
        }
        // Without vsync (refused, or accepted and read back as 0) the frame loop holds the rate.
        _vsync = false;
        // The swap interval applies to the current context, so this has to follow
        // SDL_GL_CreateContext, which makes the new one current. Interval 0 is set explicitly too,
        // as the driver's default may be to wait.
        if (SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) != 0) {
            if (settings.vsync) Log::Warning("vsync is not available: {}", SDL_GetError());
        } else {
            _vsync = settings.vsync && SDL_GL_GetSwapInterval() != 0;
        }
        if (SDL_NumHaptics() > 0) {
            _haptic = SDL_HapticOpen(0);
            // A device that cannot rumble is closed again, so a non-null _haptic means that
            // Vibrate can play on it.
            if (_haptic && SDL_HapticRumbleInit(_haptic) != 0) {
                SDL_HapticClose(_haptic);
                _haptic = nullptr;
            }
        }
        // Replaces the default 540 x 960 with the real size and passes it to Input before any
        // event is pumped.
        UpdateSize();
        UpdateRefreshRate();
        return true;
    }

    // Drains the whole queue even after a quit event, and returns false once a quit has been
    // requested.
    bool PumpEvents() override {
        QuitSignals::QuitIfReceived();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: Application::Quit(); break;
                case SDL_WINDOWEVENT: OnWindowEvent(e.window); break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    // SDL also makes mouse events out of touches. They are skipped here and under
                    // motion and wheel, as the finger events below already report the same touch.
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                    Input::PushPointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                                        0, ToScreen(e.button.x, e.button.y)});
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                    Input::PushPointer({PointerEvent::Kind::Move, 0, ToScreen(e.motion.x, e.motion.y)});
                    break;
                case SDL_MOUSEWHEEL: {
                    if (e.wheel.which == SDL_TOUCH_MOUSEID || (e.wheel.x == 0 && e.wheel.y == 0)) break;
                    // A flipped wheel reports its amounts reversed, so a y of 1 becomes -1 here.
                    const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                    int mx = 0, my = 0;
                    SDL_GetMouseState(&mx, &my);
                    PointerEvent wheel{PointerEvent::Kind::Scroll, 0, ToScreen(mx, my)};
                    wheel.scroll = {static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip};
                    Input::PushPointer(wheel);
                    break;
                }
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                case SDL_FINGERMOTION: {
                    // One finger is the pointer (it draws a spell, presses a button); a second
                    // finger while it is down is ignored, as a resting thumb would be.
                    if (e.type == SDL_FINGERDOWN && _finger < 0) _finger = e.tfinger.fingerId;
                    // With finger 7 down, finger 9 fails this test. If 7 then lifts, 9 stays
                    // ignored although it is still touching, since a new pointer starts with a
                    // finger-down event.
                    if (e.tfinger.fingerId != _finger) break;
                    if (e.type == SDL_FINGERUP) _finger = -1;
                    PointerEvent::Kind kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                                              : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                                       : PointerEvent::Kind::Move;
                    // Touch positions run 0..1 from the top-left corner: (0.25, 0.25) on 1080 x
                    // 1920 becomes (270, 1440).
                    Vector2 p{e.tfinger.x * _size.x, (1.0f - e.tfinger.y) * _size.y};
                    // The added 1 keeps finger 0 apart from the mouse, which is pointer 0. The
                    // remainder keeps large ids small: 2500003 becomes 500004.
                    Input::PushPointer({kind, static_cast<int32_t>(e.tfinger.fingerId % 1000000) + 1, p});
                    break;
                }
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    // Holding a key gives one press and one release, without the repeats between
                    // them.
                    if (e.key.repeat) break;
                    if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None)
                        Input::PushKey({k, e.type == SDL_KEYDOWN});
                    break;
                case SDL_TEXTINPUT: Input::PushText(e.text.text); break;
                case SDL_APP_WILLENTERBACKGROUND: Application::SetFocus(false); break;
                case SDL_APP_DIDENTERFOREGROUND: Application::SetFocus(true); break;
                default: break;
            }
        }
        return !Application::quitRequested();
    }

    void Present() override {
        if (_window) SDL_GL_SwapWindow(_window);
    }

    // May be called more than once, as each handle is cleared after its release. The context goes
    // before its window, and SDL_Quit comes last because the other calls still need SDL.
    void Stop() override {
        if (_haptic) SDL_HapticClose(_haptic);
        _haptic = nullptr;
        if (_gl) SDL_GL_DeleteContext(_gl);
        _gl = nullptr;
        if (_window) {
            SDL_DestroyWindow(_window);
            _window = nullptr;
            SDL_Quit();
        }
    }

    Vector2 drawableSize() const override { return _size; }
    bool hasWindow() const override { return _window != nullptr; }
    IClock& clock() override { return _clock; }
    double fixedFrameSeconds() const override { return 0.0; }
    bool vsyncActive() const override { return _vsync; }
    double displayRefreshRate() const override { return _refreshRate; }

    std::string defaultDataPath() const override {
#ifdef __EMSCRIPTEN__
        return "/data";  // the page mounts IndexedDB there before the game starts
#endif
        std::string path;
        // No organisation folder and a lower-case name: the same place as the headless backend and
        // the folder earlier builds saved in ($XDG_DATA_HOME/spirewarden), so no save is left behind.
        if (char* p = SDL_GetPrefPath("", "spirewarden")) {
            // The string belongs to SDL, so it is copied before SDL_free. If SDL finds no folder,
            // the path returned is empty.
            path = p;
            SDL_free(p);
            if (!path.empty() && path.back() == '/') path.pop_back();
        }
        return path;
    }

    void Vibrate(int ms) override {
        if (_haptic) SDL_HapticRumblePlay(_haptic, 0.6f, static_cast<Uint32>(ms));
    }

private:
    void UpdateSize() {
        int w = 0, h = 0, ww = 0, wh = 0;
        SDL_GL_GetDrawableSize(_window, &w, &h);
        SDL_GetWindowSize(_window, &ww, &wh);
        _size = {static_cast<float>(w), static_cast<float>(h)};
        // The ratio comes from the widths and serves both axes; a window of zero width falls back
        // to 1 to avoid dividing by zero.
        _pixelsPerPoint = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
        Input::SetScreenSize(_size);
    }

    void UpdateRefreshRate() {
        SDL_DisplayMode mode{};
        // Cleared first, so a move to a display that reports no rate leaves 0 (unknown) and not
        // the previous display's rate.
        _refreshRate = 0.0;
        // The window's own mode describes fullscreen use and may hold no rate; the current mode of
        // the display it is on is then asked.
        if (SDL_GetWindowDisplayMode(_window, &mode) == 0 && mode.refresh_rate > 0)
            _refreshRate = mode.refresh_rate;
        else if (const int display = SDL_GetWindowDisplayIndex(_window);
                 display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
            _refreshRate = mode.refresh_rate;
    }

    void OnWindowEvent(const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED: UpdateSize(); break;
            case SDL_WINDOWEVENT_DISPLAY_CHANGED: UpdateRefreshRate(); break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                // Minimising can raise both events, and the check lets just the first change the
                // focus. Gaining and restoring work the same way.
                if (Application::focused()) Application::SetFocus(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                if (!Application::focused()) Application::SetFocus(true);
                break;
            case SDL_WINDOWEVENT_CLOSE: Application::Quit(); break;
            default: break;
        }
    }

    // Window points (top-left origin) to drawable pixels with the origin bottom-left.
    Vector2 ToScreen(int x, int y) const {
        // With 2 pixels per point and a drawable height of 1920, the point (100, 200) becomes
        // (200, 1520).
        return {static_cast<float>(x) * _pixelsPerPoint, _size.y - static_cast<float>(y) * _pixelsPerPoint};
    }

    SDL_Window* _window = nullptr;
    SDL_GLContext _gl = nullptr;
    SDL_Haptic* _haptic = nullptr;
    SdlClock _clock;
    bool _vsync = false;
    double _refreshRate = 0.0;
    Vector2 _size{540, 960};
    float _pixelsPerPoint = 1.0f;
    SDL_FingerID _finger = -1;  // the finger that is the pointer, -1 while none is down
};

}  // namespace

// Only builds the object; SDL is not touched until Start.
std::unique_ptr<Platform> CreateSdlPlatform() { return std::make_unique<SdlPlatform>(); }

}  // namespace engine
