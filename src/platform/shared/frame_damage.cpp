/*
 * Compares two lists of draws, the last frame's and the current one's, and returns rectangles
 * covering what differs. begin() opens a frame, add() collects its draws cut to the output, and
 * finish() matches them against last_, merges the areas of the unmatched ones and keeps the
 * current list for the next comparison. The calls must come in that order, as finish() compares
 * whatever was added since begin().
 */
#include "platform/shared/frame_damage.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace tess::platform {
namespace {

// Past this many regions the nearest are joined: each region costs a pass
// over the frame's draws.
constexpr size_t MAX_REGIONS = 6;

bool empty(const art::PixelRect& r) {
    return r.w <= 0 || r.h <= 0;
}

// Widened before multiplying, so large rectangles do not overflow an int.
long long area(const art::PixelRect& r) {
    return static_cast<long long>(r.w) * r.h;
}

art::PixelRect joined(const art::PixelRect& a, const art::PixelRect& b) {
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

// Shared edges count: x 0 to 10 and x 10 to 15 meet at 10, and are joined if their rows meet too.
bool touching(const art::PixelRect& a, const art::PixelRect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// Regions that touch become one; then the pair whose join adds the least
// area is joined until few enough are left.
std::vector<art::PixelRect> merged(std::vector<art::PixelRect> regions) {
    // A join can make a region reach others it was clear of, so passes repeat until one joins
    // nothing.
    for (bool joinedAny = true; joinedAny;) {
        joinedAny = false;
        for (size_t i = 0; i < regions.size(); ++i) {
            for (size_t j = i + 1; j < regions.size(); ++j) {
                if (!touching(regions[i], regions[j])) continue;
                regions[i] = joined(regions[i], regions[j]);
                regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(j));
                joinedAny = true;
                // The ++j turns this into i + 1, so the grown region is tested again against those
                // after it.
                j = i;
            }
        }
        if (!joinedAny && regions.size() > MAX_REGIONS) {
            size_t bestI = 0, bestJ = 1;
            // No two regions touch here, so growth is never negative and -1 can mean none found
            // yet. Two 10 by 10 squares in a row, 10 apart, join to 30 by 10: 300 - 100 - 100 =
            // 100 added.
            long long bestGrowth = -1;
            for (size_t i = 0; i < regions.size(); ++i) {
                for (size_t j = i + 1; j < regions.size(); ++j) {
                    const long long growth =
                        area(joined(regions[i], regions[j])) - area(regions[i]) - area(regions[j]);
                    if (bestGrowth < 0 || growth < bestGrowth) {
                        bestGrowth = growth, bestI = i, bestJ = j;
                    }
                }
            }
            regions[bestI] = joined(regions[bestI], regions[bestJ]);
            regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(bestJ));
            joinedAny = true;
        }
    }
    return regions;
}

}  // namespace

art::PixelRect overlap(const art::PixelRect& a, const art::PixelRect& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

void FrameDamage::begin(int outputWidth, int outputHeight) {
    if (outputWidth != width_ || outputHeight != height_) lost_ = true;
    width_ = outputWidth;
    height_ = outputHeight;
    current_.clear();
}

void FrameDamage::add(std::string_view identity, const art::PixelRect& bounds) {
    const art::PixelRect touched = overlap(bounds, {0, 0, width_, height_});
    if (empty(touched)) return;
    current_.push_back({std::string(identity), touched});
}

std::vector<art::PixelRect> FrameDamage::finish() {
    std::vector<art::PixelRect> regions;
    if (lost_) {
        if (width_ > 0 && height_ > 0) regions.push_back({0, 0, width_, height_});
    } else {
        // Draws kept from the last frame in the same order (each matched to the
        // earliest equal one after the previous match) change nothing; any
        // other draw, new or gone, changes what it covers.
        std::unordered_map<std::string_view, std::deque<size_t>> lastAt;
        // The keys are views into last_'s strings, so last_ must stay unchanged until the matching
        // is over.
        for (size_t i = 0; i < last_.size(); ++i) lastAt[last_[i].identity].push_back(i);
        std::vector<bool> kept(last_.size(), false);
        // Matches only move forward. With A B C last time and A C B now, A takes 0 and C takes 2,
        // so next is 3 and B at 1 is too early: the areas of the old and the new B are both
        // redrawn, because B now lies over C.
        size_t next = 0;
        for (const Draw& draw : current_) {
            auto found = lastAt.find(draw.identity);
            if (found != lastAt.end()) {
                std::deque<size_t>& at = found->second;
                while (!at.empty() && at.front() < next) at.pop_front();
                if (!at.empty()) {
                    kept[at.front()] = true;
                    next = at.front() + 1;
                    at.pop_front();
                    continue;
                }
            }
            regions.push_back(draw.bounds);
        }
        for (size_t i = 0; i < last_.size(); ++i) {
            if (!kept[i]) regions.push_back(last_[i].bounds);
        }
        regions = merged(std::move(regions));
    }
    lost_ = false;
    last_.swap(current_);
    current_.clear();
    return regions;
}

}  // namespace tess::platform
