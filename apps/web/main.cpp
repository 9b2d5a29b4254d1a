// tessaloo in the browser: the same game session as the desktop's, stepped
// on the page's animation frames and drawn into the #game canvas with its 2D
// context (or WebGL, asked for with renderer=webgl).
// Tests read what the page writes: #outcome (the desktop's outcome line, one
// per decided level), #state (play time, level, whether the home screen
// shows, tiles on the board, the open map's scroll, whether a level's
// target popup and the pause popup show, the level's clock; tess_report_state()
// writes it at once), #saved (flushes pending and completed) and
// #first-frame (milliseconds from the page's start); tess_report_joinable_pair()
// and tess_report_blocked_pair() write #pair for tests that tap tiles.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "art/animal_atlas_file.h"
#include "art/glyph_outlines.h"
#include "art/scene_painter.h"
#include "art/screen_layout.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/redraw_gate.h"
#include "engine/scroll_view.h"
#include "game_session.h"
#include "page_hooks.h"
#include "platform/web/canvas_surface.h"
#include "platform/web/gl_surface.h"
#include "platform/web/web_audio_output.h"
#include "platform/web/web_haptics.h"
#include "platform/web/web_input.h"
#include "platform/web/web_page.h"
#include "platform/web/web_prefs_store.h"
#include "ui/owed_rewards.h"
#include "web_options.h"

namespace tess::app {
namespace {

constexpr const char* CANVAS = "#game";
// Where the page's packed assets appear in its file system.
constexpr const char* WEB_ASSETS_DIR = "/assets";
constexpr float FIXED_DT = 1.0f / 120.0f;
// A hidden tab or a stall must not fast-forward the game.
constexpr float MAX_DT = 0.1f;
// The outcome line waits this long, so the last stars have landed.
constexpr double OUTCOME_SETTLE_SECONDS = 1.0;
constexpr double STATE_REPORT_SECONDS = 0.5;
constexpr double FPS_REPORT_MILLISECONDS = 2000.0;

struct WebGame {
    WebOptions options;
    std::shared_ptr<web::WebPrefsStore> prefs;
    GameSession session;
    std::unique_ptr<web::WebSurface> surface;
    std::unique_ptr<web::WebInput> input;
    art::ScenePainter painter;
    RedrawGate redraw;
    int pixelWidth = 0;
    int pixelHeight = 0;
    double startTime = 0;
    double lastMs = 0;
    uint64_t frames = 0;
    double fpsFromMs = 0;
    uint64_t fpsFromFrame = 0;
    uint64_t drawn = 0;
    uint64_t fpsFromDrawn = 0;
    std::string savedReport;
    double nextStateReport = 0;
    LevelOutcome reportedOutcome = LevelOutcome::Playing;
    std::optional<double> outcomeDueAt;
    std::string outcomes;
    bool hidden = false;
    bool stopped = false;  // another tab plays now
};

std::unique_ptr<WebGame> game;

art::AnimalAtlas loadAnimalAtlas() {
    std::string error;
    if (auto atlas =
            art::readAnimalAtlas(std::string(WEB_ASSETS_DIR) + "/art/animals.atlas", error)) {
        return std::move(*atlas);
    }
    logWarning("emoji: " + error + ", drawing animal tokens instead");
    return art::animalTokenAtlas();
}

std::optional<art::GlyphOutlines> loadTextGlyphs() {
    std::string error;
    auto glyphs = art::readGlyphOutlines(std::string(WEB_ASSETS_DIR) + "/art/text.glyphs", error);
    if (!glyphs) logWarning("text: " + error + ", drawing placeholder bars for texts");
    return glyphs;
}

bool shown(const GameObject* object) {
    return object && object->activeInHierarchy();
}

// The open map's scroll position (0 its bottom, 1 its top), or "none".
std::string mapScroll(const Scene& scene) {
    const GameObject* map = scene.find("PopupManager/Popups/PopupMap");
    const ScrollView* view = shown(map) ? map->getComponentInChildren<ScrollView>() : nullptr;
    if (!view) return "none";
    char text[16];
    std::snprintf(text, sizeof text, "%.4f",
                  static_cast<double>(view->verticalNormalizedPosition()));
    return text;
}

void reportState(WebGame& g, double played) {
    const Scene& scene = *g.session.scene;
    char line[256];
    std::snprintf(line, sizeof line,
                  "played=%.1f level=%d outcome=%s home=%d tiles=%d map=%s target=%d pause=%d "
                  "clock=%.2f",
                  played, g.session.board->levelIndex,
                  std::string(levelOutcomeName(g.session.board->outcome)).c_str(),
                  shown(scene.find("UI/All/Home")) ? 1 : 0, tilesLeft(*g.session.board),
                  mapScroll(scene).c_str(),
                  shown(scene.find("PopupManager/Popups/PopupLevelTarget")) ? 1 : 0,
                  shown(scene.find("PopupManager/Popups/PopupPause")) ? 1 : 0,
                  static_cast<double>(g.session.playUi->currentTimeSecond()));
    web::setPageText("state", line);
}

void reportOutcome(WebGame& g, double played) {
    const LevelOutcome outcome = g.session.board->outcome;
    if (outcome == LevelOutcome::Playing) {
        g.reportedOutcome = outcome;
        g.outcomeDueAt.reset();
        return;
    }
    if (outcome == g.reportedOutcome) return;
    if (!g.outcomeDueAt) g.outcomeDueAt = played + OUTCOME_SETTLE_SECONDS;
    if (played < *g.outcomeDueAt) return;
    const std::string line = outcomeLine(g.session, played, "on the page");
    std::printf("%s\n", line.c_str());
    g.outcomes += line + "\n";
    web::setPageText("outcome", g.outcomes);
    g.reportedOutcome = outcome;
    g.outcomeDueAt.reset();
}

// #saved: flushes still on their way to disk, and those the browser completed.
void reportSaves(WebGame& g) {
    g.prefs->checkFailures();
    const std::string line = "pending=" + std::to_string(g.prefs->pendingFlushes()) +
                             " saved=" + std::to_string(g.prefs->savedFlushes());
    if (line == g.savedReport) return;
    g.savedReport = line;
    web::setPageText("saved", line);
}

void frame() {
    WebGame& g = *game;
    Scene& scene = *g.session.scene;
    const double nowMs = web::pageMilliseconds();
    if (web::pageHoldsGame()) {
        // Time stands still behind the page's hint.
    } else if (g.options.steps) {
        for (int i = 0; i < *g.options.steps; ++i) scene.step(FIXED_DT);
    } else {
        scene.step(std::min(static_cast<float>((nowMs - g.lastMs) / 1000.0), MAX_DT));
    }
    g.lastMs = nowMs;

    const web::CanvasSize canvas = web::fitCanvasToPage(CANVAS);
    const art::PixelRect viewport = art::fitPortrait(canvas.pixelWidth, canvas.pixelHeight);
    g.input->setGeometry(
        canvas.shown,
        {static_cast<float>(canvas.pixelWidth), static_cast<float>(canvas.pixelHeight)}, viewport);
    // A resized canvas has lost its picture.
    if (canvas.pixelWidth != g.pixelWidth || canvas.pixelHeight != g.pixelHeight) {
        g.pixelWidth = canvas.pixelWidth;
        g.pixelHeight = canvas.pixelHeight;
        g.redraw.invalidate();
    }
    // An unchanged picture is not drawn again: the canvas keeps the last one.
    if (g.redraw.shouldDraw(scene)) {
        g.surface->setOutputSize(canvas.pixelWidth, canvas.pixelHeight);
        g.painter.paint(scene, viewport, *g.surface);
        ++g.drawn;
    }
    // The page's frame count, for measuring tools.
    EM_ASM({ Module.tessFrames = $0; }, static_cast<double>(g.frames + 1));
    if (g.frames++ == 0) {
        const double ms = web::pageMilliseconds();
        logLine("first frame drawn " + std::to_string(ms) + " ms after the page began loading");
        web::setPageText("first-frame", std::to_string(static_cast<int>(ms)));
        g.fpsFromMs = ms;
    }
    if (nowMs - g.fpsFromMs >= FPS_REPORT_MILLISECONDS) {
        const double seconds = (nowMs - g.fpsFromMs) / 1000.0;
        char line[96];
        std::snprintf(line, sizeof line, "frames=%.1f drawn=%.1f",
                      static_cast<double>(g.frames - g.fpsFromFrame) / seconds,
                      static_cast<double>(g.drawn - g.fpsFromDrawn) / seconds);
        web::setPageText("fps", line);
        g.fpsFromMs = nowMs;
        g.fpsFromFrame = g.frames;
        g.fpsFromDrawn = g.drawn;
    }

    const double played = scene.time() - g.startTime;
    reportSaves(g);
    reportOutcome(g, played);
    if (played >= g.nextStateReport) {
        reportState(g, played);
        g.nextStateReport = played + STATE_REPORT_SECONDS;
    }
    if (g.options.quitAfter && played >= *g.options.quitAfter) {
        // A scripted end is a clean quit: what is in flight is paid first.
        payAllOwed(scene);
        reportState(g, played);
        web::setPageText("done", "1");
        emscripten_cancel_main_loop();
    }
}

std::unique_ptr<web::WebSurface> openSurface(Renderer renderer) {
    if (renderer == Renderer::Canvas2d) {
        return std::make_unique<web::CanvasSurface>(loadAnimalAtlas(), loadTextGlyphs());
    }
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.depth = EM_FALSE;
    // Kept after compositing, so the page's screenshot shows the last frame.
    attributes.preserveDrawingBuffer = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(CANVAS, &attributes);
    if (context <= 0) return nullptr;
    emscripten_webgl_make_context_current(context);
    return std::make_unique<web::GlSurface>(loadAnimalAtlas(), loadTextGlyphs());
}

// Called from the page's own handler: a hidden tab gets no animation frame to
// deliver the news in, so the frame that hears it runs here, with no time in it.
void setHidden(WebGame& g, bool hidden) {
    if (g.stopped || g.hidden == hidden) return;
    g.hidden = hidden;
    Scene& scene = *g.session.scene;
    scene.queuePause(hidden);
    if (AudioOutput* audio = scene.outputs().audio()) audio->setSuspended(hidden);
    if (hidden) {
        scene.step(0);
        g.prefs->flush();
        emscripten_pause_main_loop();
    } else {
        g.lastMs = web::pageMilliseconds();
        emscripten_resume_main_loop();
    }
}

}  // namespace

int runWebGame() {
    game = std::make_unique<WebGame>();
    WebGame& g = *game;
    std::vector<std::string> problems;
    g.options = parseWebOptions(web::pageQuery(), problems);
    // As on the desktop: the console shows warnings and outcomes unless asked for more.
    setStderrLevel(g.options.verbose ? LogLevel::Info : LogLevel::Warning);
    for (const std::string& problem : problems) logWarning(problem);
    g.surface = openSurface(g.options.renderer);
    if (!g.surface) {
        logWarning("webgl: no context for the canvas");
        web::setPageText("outcome", "no WebGL in this browser");
        return 1;
    }

    SessionSetup setup;
    setup.seed = g.options.seed.value_or(std::random_device{}());
    g.prefs = web::WebPrefsStore::open();
    setup.prefs = g.prefs;
    setup.levelsDir = WEB_ASSETS_DIR;
    setup.analyticsFile = "/tmp/analytics.jsonl";
    setup.audio = web::WebAudioOutput::open();
    setup.haptics = web::WebHaptics::open();
    setup.level = g.options.level;
    setup.autoplay = g.options.autoplay;
    setup.autoplayThink = g.options.autoplayThink;
    setup.taps = g.options.taps;
    // As on the desktop: our house ads, and a run nobody watches refuses consent.
    setup.ads = HouseAdSettings{};
    if (g.options.autoplay) setup.consentAnswer = false;
    if (g.options.consent) setup.consentAnswer = g.options.consent;
    setup.remoteConfigFile = std::string(WEB_ASSETS_DIR) + "/remote_config.json";
    g.session = startGameSession(setup);
    g.startTime = g.session.scene->time();
    g.input = std::make_unique<web::WebInput>(*g.session.scene, CANVAS);
    g.lastMs = web::pageMilliseconds();
    emscripten_set_main_loop(frame, 0, EM_FALSE);
    // A tab opened in the background starts away.
    if (EM_ASM_INT({ return document.hidden ? 1 : 0; })) setHidden(g, true);
    return 0;
}

}  // namespace tess::app

namespace tess::app {
namespace {

// #pair: "x1 y1 x2 y2", the canvas points (CSS pixels) of two equal tiles
// that join now, or that do not; "none" when there are none.
void reportEqualPair(bool joins) {
    std::string text = "none";
    const Camera* camera = game ? game->session.scene->instance<Camera>() : nullptr;
    if (camera) {
        const web::CanvasSize canvas = web::fitCanvasToPage(CANVAS);
        if (const auto pair = equalPairOnCanvas(*game->session.board, *camera, canvas, joins)) {
            char line[96];
            std::snprintf(line, sizeof line, "%.1f %.1f %.1f %.1f", pair->first.x, pair->first.y,
                          pair->second.x, pair->second.y);
            text = line;
        }
    }
    web::setPageText("pair", text);
}

}  // namespace
}  // namespace tess::app

extern "C" EMSCRIPTEN_KEEPALIVE void tess_report_joinable_pair() {
    tess::app::reportEqualPair(true);
}

extern "C" EMSCRIPTEN_KEEPALIVE void tess_report_blocked_pair() {
    tess::app::reportEqualPair(false);
}

// #state now, not at its next half-second report.
extern "C" EMSCRIPTEN_KEEPALIVE void tess_report_state() {
    using namespace tess;
    if (!app::game) return;
    app::reportState(*app::game, app::game->session.scene->time() - app::game->startTime);
}

// From web_lifecycle.js: the tab was hidden (1) or shown again (0).
extern "C" EMSCRIPTEN_KEEPALIVE void tess_page_visibility(int hidden) {
    if (tess::app::game) tess::app::setHidden(*tess::app::game, hidden != 0);
}

// The page is going away: what is still unsaved goes now.
extern "C" EMSCRIPTEN_KEEPALIVE void tess_page_leaving() {
    if (tess::app::game && !tess::app::game->stopped) tess::app::game->prefs->flush();
}

// Another tab of the profile plays now: this one saves, falls silent and stops for good.
extern "C" EMSCRIPTEN_KEEPALIVE void tess_page_stop() {
    using namespace tess;
    if (!app::game || app::game->stopped) return;
    app::WebGame& g = *app::game;
    g.prefs->flush();
    if (AudioOutput* audio = g.session.scene->outputs().audio()) audio->setSuspended(true);
    g.stopped = true;
    emscripten_cancel_main_loop();
}

int main() {
    return tess::app::runWebGame();
}
