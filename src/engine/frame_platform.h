// What the one frame loop asks of a back end (a desktop window, a browser
// page, a test's script) and of the game above it. The back end reads its
// events, keeps its time, draws and presents; the game's rules say when a
// script takes it away, when a run has done its job and what a clean quit
// settles. The loop itself (frame_loop.h) decides the rest.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "engine/scene.h"

namespace tess {

// One set of frame constants for every back end.
inline constexpr double TARGET_FPS = 120.0;
// Off-screen runs (and scripted fast play) step this fixed time, so a
// screenshot time is a game time.
inline constexpr float FIXED_DT = static_cast<float>(1.0 / TARGET_FPS);
// A stall (a dragged window, a debugger, a hidden tab) must not fast-forward the game.
inline constexpr float MAX_DT = 0.1f;

// What the frame's platform events asked of the loop.
struct FrameEvents {
    bool quit = false;         // the window closed, a signal
    bool pictureLost = false;  // exposed, resized: the next frame is drawn whatever it shows
};

// How many frames a run stepped, how many of them it drew and how many of
// those changed a pixel and were presented.
struct FrameCounts {
    uint64_t stepped = 0;
    uint64_t drawn = 0;
    uint64_t presented = 0;
};

class FramePlatform {
  public:
    virtual ~FramePlatform() = default;

    // Hands the frame's input to the scene.
    virtual FrameEvents readEvents(Scene& scene) = 0;
    // Someone watches the frames (a window, a page); off-screen the loop
    // steps a fixed time and draws only the frames it needs.
    virtual bool shown() const = 0;
    // Minimised or hidden, as the back end sees it.
    virtual bool away() const = 0;
    // Away: blocks on events for at most `seconds`; returns the real time
    // since the previous frame began.
    virtual double waitWhileAway(double seconds) = 0;
    // Real time since the previous frame, at most MAX_DT; paces the frame.
    virtual float frameDt() = 0;
    // The page shows something in front of the game, which stands still.
    virtual bool holdsGame() const { return false; }
    // The game has left (or come back); its scene has heard it.
    virtual void awayChanged(bool away) = 0;

    // False when the picture came out as the one shown before.
    virtual bool draw(const Scene& scene) = 0;
    virtual void present() = 0;
    // A shown frame is over: sleep the rest of its slot, report what it did.
    virtual void endFrame() = 0;
    // False, with a warning, when the picture cannot be written (or the back
    // end cannot take one); a written file is logged at `written`.
    virtual bool saveScreenshot(const std::string& path, LogLevel written) = 0;

    // For the first frame's log line: the time since, and the words for, the
    // moment the run began.
    virtual double millisecondsSinceLaunch() const = 0;
    virtual std::string_view launchMoment() const = 0;
    virtual void firstFrameDrawn(double /*milliseconds*/) {}
    // The run is over and its scene has settled what it owed.
    virtual void finished(const FrameCounts& /*counts*/) {}
};

// The game's own rules for a run, handed to the loop by the layer above.
class FrameRules {
  public:
    virtual ~FrameRules() = default;

    // Whether a script has the game away at this time since launch, and the
    // next time since launch at which that changes (none: never).
    virtual bool scriptedAway(double sinceLaunch) = 0;
    virtual std::optional<double> nextScriptedChange() const = 0;
    // The run has done its job after this much game time: the loop draws its
    // last picture, saves it where finalPicture() says, and ends.
    virtual bool runOver(double played) = 0;
    virtual std::optional<std::string> finalPicture() const = 0;
    virtual void reportEnd(double played) = 0;
    // Each frame, once drawn.
    virtual void frameDone(double played) = 0;
    // A clean quit: settle what is still in flight.
    virtual void quitting() = 0;
};

}  // namespace tess
