// A back end for the frame loop driven by a test: what the test tells it
// (shown or off-screen, minimised, a lost picture, a quit), and what the loop
// asked of it (frames drawn and presented, waits away, screenshots).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/frame_platform.h"

namespace tess::test {

struct ScriptedPlatform final : FramePlatform {
    static constexpr float SHOWN_DT = 1.0f / 60.0f;

    bool onScreen = true;
    bool minimised = false;
    bool loseNextPicture = false;
    bool quitNow = false;
    bool unchangedPicture = false;  // drawing changes no pixel
    double awaySeconds = 0.25;      // real time that passes in each wait away

    int frames = 0;
    std::vector<int> drawnAt;  // frame numbers
    std::vector<int> presentedAt;
    int paced = 0;
    std::vector<double> waits;
    std::vector<bool> awayChanges;
    std::vector<std::string> shots;
    std::optional<FrameCounts> finishedWith;

    FrameEvents readEvents(Scene&) override {
        ++frames;
        FrameEvents events{quitNow, loseNextPicture};
        loseNextPicture = false;
        return events;
    }
    bool shown() const override { return onScreen; }
    bool away() const override { return minimised; }
    double waitWhileAway(double seconds) override {
        waits.push_back(seconds);
        return awaySeconds;
    }
    float frameDt() override { return SHOWN_DT; }
    void awayChanged(bool away) override { awayChanges.push_back(away); }
    bool draw(const Scene&) override {
        drawnAt.push_back(frames);
        return !unchangedPicture;
    }
    void present() override { presentedAt.push_back(frames); }
    void endFrame() override { ++paced; }
    bool saveScreenshot(const std::string& path, LogLevel) override {
        shots.push_back(path);
        return path.find("unwritable") == std::string::npos;
    }
    double millisecondsSinceLaunch() const override { return 5; }
    std::string_view launchMoment() const override { return "launch"; }
    void finished(const FrameCounts& counts) override { finishedWith = counts; }
};

}  // namespace tess::test
