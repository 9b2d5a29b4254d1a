// tessaloo in the browser: the same game session and frame loop as the
// desktop's, run on the page's animation frames by the web back end and drawn
// into the #game canvas with its 2D context (or WebGL, asked for with
// renderer=webgl).
// Tests read what the page writes: #outcome (the desktop's outcome line, one
// per decided level), #state (play time, level, whether the home screen
// shows, tiles on the board, the open map's scroll, whether a level's
// target popup and the pause popup show, the level's clock; tess_report_state()
// writes it at once), #saved (flushes pending and completed) and
// #first-frame (milliseconds from the page's start); tess_report_joinable_pair()
// and tess_report_blocked_pair() write #pair for tests that tap tiles.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <random>
#include <string>

#include "art/animal_atlas_file.h"
#include "art/glyph_outlines.h"
#include "engine/frame_loop.h"
#include "engine/log.h"
#include "page_hooks.h"
#include "platform/web/canvas_surface.h"
#include "platform/web/gl_surface.h"
#include "platform/web/web_audio_output.h"
#include "platform/web/web_frame_platform.h"
#include "platform/web/web_haptics.h"
#include "platform/web/web_page.h"
#include "platform/web/web_prefs_store.h"
#include "session/game_session.h"
#include "session/run_rules.h"
#include "web_options.h"

namespace tess::app {
namespace {

constexpr const char* CANVAS = "#game";
// Where the page's packed assets appear in its file system.
constexpr const char* WEB_ASSETS_DIR = "/assets";

struct WebGame {
    WebOptions options;
    std::shared_ptr<web::WebPrefsStore> prefs;
    GameSession session;
    std::unique_ptr<SessionRules> rules;
    std::unique_ptr<web::WebFramePlatform> platform;
    std::unique_ptr<FrameLoop> loop;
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

void frame() {
    WebGame& g = *game;
    if (g.loop->runFrame()) return;
    // A scripted end is a clean quit: the loop has paid what was in flight.
    g.rules->reportStateNow();
    web::setPageText("done", "1");
    emscripten_cancel_main_loop();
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

}  // namespace

int runWebGame() {
    game = std::make_unique<WebGame>();
    WebGame& g = *game;
    std::vector<std::string> problems;
    g.options = parseWebOptions(web::pageQuery(), problems);
    // As on the desktop: the console shows warnings and outcomes unless asked for more.
    setStderrLevel(g.options.verbose ? LogLevel::Info : LogLevel::Warning);
    for (const std::string& problem : problems) logWarning(problem);
    std::unique_ptr<web::WebSurface> surface = openSurface(g.options.renderer);
    if (!surface) {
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
    g.rules = std::make_unique<SessionRules>(g.session, ScriptedAbsence({}, {}));
    g.rules->reportTo(
        [](const std::string& outcomes) { web::setPageText("outcome", outcomes); },
        [&g](double played) { web::setPageText("state", pageStateLine(g.session, played)); });
    g.platform = std::make_unique<web::WebFramePlatform>(std::move(surface), g.prefs,
                                                         *g.session.scene, CANVAS);
    FrameLoopOptions loopOptions;
    loopOptions.quitAfter = g.options.quitAfter;
    loopOptions.stepsPerFrame = g.options.steps;
    g.loop = std::make_unique<FrameLoop>(*g.session.scene, *g.platform, *g.rules, loopOptions);
    emscripten_set_main_loop(frame, 0, EM_FALSE);
    // A tab opened in the background starts away.
    if (EM_ASM_INT({ return document.hidden ? 1 : 0; })) g.loop->awayNow(true);
    return 0;
}

}  // namespace tess::app

namespace tess::app {
namespace {

// #pair: "x1 y1 x2 y2", the canvas points (CSS pixels) of two equal tiles
// that join now, or that do not; "none" when there are none.
void reportEqualPair(bool joins) {
    std::string text = "none";
    const Camera* camera =
        game && game->session.scene ? game->session.scene->instance<Camera>() : nullptr;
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
    if (app::game && app::game->rules) app::game->rules->reportStateNow();
}

// From web_lifecycle.js: the tab was hidden (1) or shown again (0).
extern "C" EMSCRIPTEN_KEEPALIVE void tess_page_visibility(int hidden) {
    // The frame that hears it runs here: a hidden tab gets no animation frame.
    using namespace tess;
    if (app::game && app::game->loop && !app::game->stopped) app::game->loop->awayNow(hidden != 0);
}

// The page is going away: what is still unsaved goes now.
extern "C" EMSCRIPTEN_KEEPALIVE void tess_page_leaving() {
    // A page without WebGL never set the game up: there is nothing to save.
    if (tess::app::game && tess::app::game->prefs && !tess::app::game->stopped)
        tess::app::game->prefs->flush();
}

// Another tab of the profile plays now: this one saves, falls silent and stops for good.
extern "C" EMSCRIPTEN_KEEPALIVE void tess_page_stop() {
    using namespace tess;
    if (!app::game || !app::game->prefs || app::game->stopped) return;
    app::WebGame& g = *app::game;
    g.prefs->flush();
    if (AudioOutput* audio = g.session.scene->outputs().audio()) audio->setSuspended(true);
    g.stopped = true;
    emscripten_cancel_main_loop();
}

int main() {
    return tess::app::runWebGame();
}
