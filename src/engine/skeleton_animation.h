// Stand-in for a skeletal animation runtime: a named skeleton data set, a skin,
// and animations played on numbered tracks (once, looping or queued), with a
// time scale and named events. Driven by frame time so tests can step it; a
// back end draws the skin and shows the current animation's motion.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/drawables.h"

namespace tess {

// How long each named animation of a skeleton lasts and the events it raises.
struct SkeletonData {
    std::string name;
    std::map<std::string, float, std::less<>> durations;  // seconds; missing names last 1 s
    std::map<std::string, std::vector<std::pair<float, std::string>>, std::less<>> events;
    float duration(const std::string& animation) const;
};

class SkeletonAnimation : public Drawable {
  public:
    struct TrackEntry {
        std::string animation;
        bool loop = false;
        float delay = 0;     // seconds after the previous entry ends (queued entries)
        float time = 0;      // seconds played
        float duration = 1;  // seconds of one pass
    };
    // One started animation, for observers and tests.
    struct Played {
        uint64_t frame;
        int track;
        std::string animation;
        bool loop;
    };

    float timeScale = 1.0f;
    // The back end sways this skeleton by the scene's clock while it is shown,
    // between and beside its animations (a waiting rocket, a hint's glow), so
    // it never holds still on screen.
    bool movesWithClock = false;
    // The time it sways by: the nearest SwayClock above it, else the scene's.
    double swayTime() const;
    // Raised for every animation event, with its name.
    std::function<void(const std::string& event)> onEvent;

    // Replaces the skeleton data and re-initialises: tracks cleared, default skin.
    void setSkeletonData(SkeletonData data);
    const SkeletonData& skeletonData() const { return data_; }
    void setSkin(std::string skin) { skin_ = std::move(skin); }
    const std::string& skin() const { return skin_; }

    // Starts an animation on a track now, dropping what the track played or queued.
    void setAnimation(int track, const std::string& animation, bool loop);
    // Queues an animation after the track's current and queued ones.
    void addAnimation(int track, const std::string& animation, bool loop, float delay);
    void clearTracks();
    void clearTrack(int track);

    // The animation playing on a track, or empty.
    std::string currentAnimation(int track) const;
    const TrackEntry* current(int track) const;
    bool isComplete(int track) const;  // a non-looping animation that has played through
    // The most recent starts, oldest first: at least the last HISTORY_KEPT.
    const std::vector<Played>& history() const { return history_; }
    static constexpr size_t HISTORY_KEPT = 256;

    void update(float dt) override;
    Kind kind() const override { return Kind::Skeleton; }
    void describeLook(LookHasher& look) const override;

  private:
    struct Track {
        std::deque<TrackEntry> entries;  // front is current
        bool complete = false;
        // The front entry of a track that was empty when it was queued waits
        // for its delay before it begins.
        bool waiting = false;
        float waited = 0;
        // The current entry's time at which the next entry begins.
        float handOverAt = 0;
        // Tells each begun entry apart, even one at a reused address.
        uint64_t serial = 0;
    };
    // Starts the track's front entry now.
    void begin(int trackIndex, Track& track);
    // Called whenever a track gets a new current entry with one queued behind it.
    static void planHandOver(Track& track);
    void advance(int trackIndex, Track& track, float step);
    // Raises the current entry's events crossed from `from`; false when a
    // handler replaced the entry (or the data), so the track is left alone.
    bool raiseEvents(int trackIndex, uint64_t serial, const TrackEntry& entry, float from);
    bool isCurrent(int trackIndex, uint64_t serial) const;

    SkeletonData data_;
    std::string skin_;
    std::map<int, Track> tracks_;
    std::vector<Played> history_;
    uint64_t lastSerial_ = 0;
    std::string firingEvent_;
};

}  // namespace tess
