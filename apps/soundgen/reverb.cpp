/*
 * Gives a track the sound of a room: the channels are averaged to mono, and each channel gets back
 * its own answer to that mono, scaled by `wet`. Four parallel combs build the decaying echoes and
 * two allpasses in series blur them. The filters are built afresh for each channel, with longer
 * delays on the right.
 */
#include "reverb.h"

#include <array>
#include <vector>

namespace soundgen {
namespace {

constexpr std::array<size_t, 4> COMB_DELAYS = {1116, 1188, 1277, 1356};
constexpr std::array<size_t, 2> ALLPASS_DELAYS = {556, 441};
constexpr size_t RIGHT_SPREAD = 23;  // a few samples apart, for width
constexpr float FEEDBACK = 0.8f;
constexpr float DAMP = 0.35f;
constexpr float ALLPASS_GAIN = 0.5f;

class Comb {
  public:
    explicit Comb(size_t delay) : buffer_(delay, 0.0f) {}
    // The feedback runs through a one-pole low-pass, so high frequencies die away sooner. FEEDBACK
    // must stay below 1, or the echoes would not decay.
    float process(float in) {
        const float out = buffer_[at_];
        low_ = out * (1 - DAMP) + low_ * DAMP;
        buffer_[at_] = in + low_ * FEEDBACK;
        if (++at_ == buffer_.size()) at_ = 0;
        return out;
    }

  private:
    std::vector<float> buffer_;
    size_t at_ = 0;
    float low_ = 0;
};

class Allpass {
  public:
    explicit Allpass(size_t delay) : buffer_(delay, 0.0f) {}
    float process(float in) {
        const float delayed = buffer_[at_];
        buffer_[at_] = in + delayed * ALLPASS_GAIN;
        if (++at_ == buffer_.size()) at_ = 0;
        return delayed - in;
    }

  private:
    std::vector<float> buffer_;
    size_t at_ = 0;
};

std::vector<float> roomAnswer(const std::vector<float>& dry, size_t spread, bool wrap) {
    std::vector<Comb> combs;
    for (size_t d : COMB_DELAYS) combs.emplace_back(d + spread);
    std::vector<Allpass> allpasses;
    for (size_t d : ALLPASS_DELAYS) allpasses.emplace_back(d + spread);
    std::vector<float> wet(dry.size(), 0.0f);
    // The filters keep their state from one pass to the next, so they must be built outside this
    // loop; the second pass overwrites `wet`.
    for (int pass = wrap ? 0 : 1; pass < 2; ++pass) {
        for (size_t i = 0; i < dry.size(); ++i) {
            float sum = 0;
            for (Comb& comb : combs) sum += comb.process(dry[i]);
            for (Allpass& allpass : allpasses) sum = allpass.process(sum);
            wet[i] = sum * 0.25f;
        }
    }
    return wet;
}

}  // namespace

void addReverb(Track& track, float wet) {
    // The room hears the middle of the stereo image, answering wider.
    std::vector<float> mono(track.frameCount(), 0.0f);
    for (int c = 0; c < track.channelCount(); ++c)
        for (size_t i = 0; i < mono.size(); ++i)
            mono[i] += track.channel(c)[i] / static_cast<float>(track.channelCount());
    // The mono mix must be complete before this loop, which changes the channels in place.
    for (int c = 0; c < track.channelCount(); ++c) {
        const std::vector<float> answer =
            roomAnswer(mono, static_cast<size_t>(c) * RIGHT_SPREAD, track.wraps());
        std::vector<float>& out = track.channel(c);
        for (size_t i = 0; i < out.size(); ++i) out[i] += wet * answer[i];
    }
}

}  // namespace soundgen
