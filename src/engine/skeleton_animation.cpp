/*
 * Plays named animations on numbered tracks, driven by frame time. Each track holds a queue whose
 * front entry is the current one; update() passes the scaled step to advance(), which moves that
 * entry's time on, raises the events it crossed and hands over to the next entry through begin().
 * Every begin() stamps the track with a new serial, by which raiseEvents() notices that a handler
 * has replaced the entry meanwhile. The component sleeps when nothing is left to play, and
 * setAnimation() and addAnimation() wake it.
 */
#include "engine/skeleton_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/animation_events.h"
#include "engine/game_object.h"
#include "engine/look_hash.h"
#include "engine/scene.h"
#include "engine/sway_clock.h"

namespace tess {

// A negative stored length counts as 0, a case planHandOver() treats apart for loops.
float SkeletonData::duration(const std::string& animation) const {
    const auto it = durations.find(animation);
    return it == durations.end() ? 1.0f : std::max(0.0f, it->second);
}

// lastSerial_ keeps counting across the change, so a serial taken from an old track cannot match
// one begun on the new data.
void SkeletonAnimation::setSkeletonData(SkeletonData data) {
    data_ = std::move(data);
    tracks_.clear();
    skin_.clear();
}

// Needs a non-empty queue. Time restarts at 0 and the overshoot of the step is dropped: an entry
// due at 1.0 s but reached at 1.03 s begins at 0, not at 0.03.
void SkeletonAnimation::begin(int trackIndex, Track& track) {
    TrackEntry& entry = track.entries.front();
    entry.time = 0;
    entry.duration = data_.duration(entry.animation);
    track.serial = ++lastSerial_;
    history_.push_back({scene().frameCount(), trackIndex, entry.animation, entry.loop});
    // A tile lives for a whole level: keep the recent starts, not all of them.
    if (history_.size() > 2 * HISTORY_KEPT) {
        // The 513th record drops the oldest 256 in one go and leaves 257, so the vector is shifted
        // once in 256 starts rather than at each one.
        history_.erase(history_.begin(), history_.begin() + HISTORY_KEPT);
    }
}

// Looks the track up by number because a handler may have erased it, which leaves any reference
// held by the caller dangling.
bool SkeletonAnimation::isCurrent(int trackIndex, uint64_t serial) const {
    const auto it = tracks_.find(trackIndex);
    return it != tracks_.end() && !it->second.waiting && it->second.serial == serial;
}

// Needs two entries and a current one already begun, since begin() fills in the duration. A 2 s
// loop at time 5 is in its third pass, which ends at 6; with a delay of 0.5 the next entry begins
// at 6.5.
void SkeletonAnimation::planHandOver(Track& track) {
    const TrackEntry& current = track.entries[0];
    const TrackEntry& next = track.entries[1];
    float end = current.duration;
    if (current.loop) {
        // A looping entry hands over at the end of the pass it is in.
        end = current.duration > 0
                  ? (std::floor(current.time / current.duration) + 1) * current.duration
                  : current.time;
    }
    // When a one-shot ended before the next entry was queued, this can lie in the past; the next
    // advance() then hands over at once.
    track.handOverAt = end + next.delay;
}

void SkeletonAnimation::setAnimation(int track, const std::string& animation, bool loop) {
    Track& t = tracks_[track];
    t.entries.clear();
    t.entries.push_back({animation, loop});
    t.complete = false;
    t.waiting = false;
    begin(track, t);
    wake();
}

// On an empty track the entry begins now, or waits out its delay first. Behind a current entry it
// is only queued, and a third or later one gets its hand-over time when the entry before it
// begins.
void SkeletonAnimation::addAnimation(int track, const std::string& animation, bool loop,
                                     float delay) {
    Track& t = tracks_[track];
    t.entries.push_back({animation, loop, delay});
    wake();
    if (t.entries.size() == 1) {
        t.complete = false;
        t.waiting = delay > 0;
        t.waited = 0;
        if (!t.waiting) begin(track, t);
    } else if (t.entries.size() == 2 && !t.waiting) {
        planHandOver(t);
    }
}

void SkeletonAnimation::clearTracks() {
    tracks_.clear();
}

void SkeletonAnimation::clearTrack(int track) {
    tracks_.erase(track);
}

// The pointer leads into the track's queue and must not be kept past a change to that track.
const SkeletonAnimation::TrackEntry* SkeletonAnimation::current(int track) const {
    const auto it = tracks_.find(track);
    if (it == tracks_.end() || it->second.entries.empty() || it->second.waiting) return nullptr;
    return &it->second.entries.front();
}

std::string SkeletonAnimation::currentAnimation(int track) const {
    const TrackEntry* entry = current(track);
    return entry ? entry->animation : std::string();
}

bool SkeletonAnimation::isComplete(int track) const {
    const auto it = tracks_.find(track);
    return it != tracks_.end() && it->second.complete;
}

bool SkeletonAnimation::raiseEvents(int trackIndex, uint64_t serial, const TrackEntry& entry,
                                    float from) {
    const auto events = data_.events.find(entry.animation);
    if (events == data_.events.end()) return true;
    // New data clears every track, so while the entry is current the events are still there.
    visitCrossedEvents(events->second, entry.duration, entry.loop, from, entry.time, [&](size_t i) {
        // Copied out of data_, as a handler that calls setSkeletonData() would otherwise destroy
        // the name it was given.
        firingEvent_ = events->second[i].second;
        // A copy: the handler may replace itself.
        if (const auto handler = onEvent) handler(firingEvent_);
        return isCurrent(trackIndex, serial);
    });
    return isCurrent(trackIndex, serial);
}

void SkeletonAnimation::advance(int trackIndex, Track& track, float step) {
    if (track.entries.empty()) return;
    TrackEntry& current = track.entries.front();
    if (track.waiting) {
        track.waited += step;
        if (track.waited < current.delay) return;
        track.waiting = false;
        begin(trackIndex, track);
        if (track.entries.size() > 1) planHandOver(track);
        return;
    }
    const float from = current.time;
    current.time += step;
    // After false, both track and current may refer to destroyed objects, so nothing below may
    // touch them.
    if (!raiseEvents(trackIndex, track.serial, current, from)) return;
    if (!current.loop && current.time >= current.duration) track.complete = true;
    // At most one hand-over happens per step, however long the step is.
    if (track.entries.size() > 1 && current.time >= track.handOverAt) {
        track.entries.pop_front();
        track.complete = false;
        begin(trackIndex, track);
        if (track.entries.size() > 1) planHandOver(track);
    }
}

void SkeletonAnimation::update(float dt) {
    const float step = dt * timeScale;
    // Leaves before the sleep check, so a track frozen by a zero timeScale goes on once the scale
    // is restored. The negated test also turns away NaN.
    if (!(step > 0)) return;
    // Looked up afresh after each track: an event handler may add or drop tracks.
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        const int trackIndex = it->first;
        advance(trackIndex, it->second, step);
        // Searching by number works even if the track just advanced was erased. A track added with
        // a higher number is still advanced in this frame, one with a lower number from the next.
        it = tracks_.upper_bound(trackIndex);
    }
    // A pass that has played through, with nothing queued, rests on its last pose.
    const bool resting = std::all_of(tracks_.begin(), tracks_.end(), [](const auto& entry) {
        const Track& track = entry.second;
        return track.entries.empty() || (track.entries.size() == 1 && !track.waiting &&
                                         !track.entries.front().loop && track.complete);
    });
    if (resting) sleep();
}

// The search begins at the parent, so a SwayClock on the skeleton's own object is not used.
double SkeletonAnimation::swayTime() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent()) {
        if (const SwayClock* clock = o->getComponent<SwayClock>()) return clock->time();
    }
    return scene().time();
}

void SkeletonAnimation::describeLook(LookHasher& look) const {
    Drawable::describeLook(look);
    // Makes the look differ from frame to frame while the clock runs; under a held SwayClock the
    // value repeats, and the look can stay equal.
    if (movesWithClock) look.add(swayTime());
    look.add(std::string_view(data_.name));
    look.add(std::string_view(skin_));
    // Back ends pick a skeleton's look by its object's and parent's names.
    const GameObject& object = gameObject();
    look.add(std::string_view(object.name()));
    if (const GameObject* parent = object.parent()) look.add(std::string_view(parent->name()));
    for (const auto& [index, track] : tracks_) {
        look.add(index);
        if (track.entries.empty() || track.waiting) continue;
        const TrackEntry& entry = track.entries.front();
        look.add(std::string_view(entry.animation));
        // A pass that has played through rests on its last pose.
        look.add(entry.loop ? entry.time : std::min(entry.time, entry.duration));
        look.add(entry.loop);
        look.add(entry.duration);
    }
}

}  // namespace tess
