#include "platform/web/web_audio_output.h"

#include <emscripten.h>

#include "engine/log.h"

namespace tess::web {
namespace {

// clang-format off
EM_JS(int, audio_open, (), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    const audio = {
        context : new Context(),
        clips : new Map(),    // name -> Promise of an AudioBuffer, or null when missing
        playing : new Map(),  // source id -> {node, gain}
    };
    audio.waiting = [];  // looping sounds started before sound was allowed
    const resume = () => {
        if (audio.context.state === "running") return;
        audio.context.resume().then(() => {
            if (audio.context.state !== "running") return;
            audio.allowed = true;
            const waiting = audio.waiting;
            audio.waiting = [];
            waiting.forEach((start) => start());
        });
    };
    // Only the end of a touch carries the user's leave to play sound, not its
    // start: the first of these that comes is the first that can.
    audio.suspended = false;
    for (const type of ["pointerup", "touchend", "click", "keydown"]) {
        window.addEventListener(type, () => { if (!audio.suspended) resume(); }, {capture : true});
    }
    audio.suspend = () => {
        audio.suspended = true;
        if (audio.context.state === "running") audio.context.suspend();
    };
    audio.resumeAfterAway = () => {
        audio.suspended = false;
        // Before the first press nothing may play yet; the press resumes it.
        if (audio.allowed) resume();
    };
    // The page's loader streams each clip from the site when it is first
    // played: until it arrives the source is silent; a clip that fails is
    // asked for again on its next play.
    audio.load = (name) => {
        if (audio.clips.has(name)) return audio.clips.get(name);
        const site = Module.tessSite;
        const bytes = site ? site.fetchSound(name) : Promise.resolve(null);
        const clip = bytes.then((got) => got && audio.context.decodeAudioData(got.slice().buffer))
                         .catch((e) => {
                             console.warn("sound: cannot decode " + name + ": " + e);
                             return null;
                         });
        clip.then((buffer) => {
            if (!buffer) audio.clips.delete(name);
        });
        audio.clips.set(name, clip);
        return clip;
    };
    Module.tessAudio = audio;
    return 1;
});
// clang-format on

// clang-format off
EM_JS(void, audio_start, (int source, const char* clipName, float volume, int loop), {
    const audio = Module.tessAudio;
    const name = UTF8ToString(clipName);
    const token = {};
    audio.playing.set(source, token);
    const play = (buffer) => {
        // Stopped or restarted meanwhile.
        if (!buffer || audio.playing.get(source) !== token) return;
        if (audio.context.state !== "running") {
            // Music waits for the first press; a short effect is dropped.
            if (loop)
                audio.waiting.push(() => play(buffer));
            else
                audio.playing.delete(source);
            // A waiting loop keeps its token in the playing map, so a later stop can still cancel
            // it: play checks the token again when the queue runs.
            return;
        }
        const gain = audio.context.createGain();
        gain.gain.value = volume;
        gain.connect(audio.context.destination);
        const node = audio.context.createBufferSource();
        node.buffer = buffer;
        node.loop = loop !== 0;
        node.connect(gain);
        node.onended = () => {
            if (audio.playing.get(source) === token) audio.playing.delete(source);
            gain.disconnect();
        };
        token.node = node;
        token.gain = gain;
        node.start();
    };
    audio.load(name).then(play);
});
// clang-format on

// clang-format off
EM_JS(void, audio_stop, (int source), {
    const audio = Module.tessAudio;
    const token = audio.playing.get(source);
    if (!token) return;
    audio.playing.delete(source);
    if (token.node) token.node.stop();
});
// clang-format on

// clang-format off
EM_JS(void, audio_volume, (int source, float volume), {
    const token = Module.tessAudio.playing.get(source);
    if (token && token.gain) token.gain.gain.value = volume;
});
// clang-format on

// clang-format off
EM_JS(void, audio_suspend, (int suspended), {
    const audio = Module.tessAudio;
    if (suspended)
        audio.suspend();
    else
        audio.resumeAfterAway();
});
// clang-format on

}  // namespace

std::shared_ptr<WebAudioOutput> WebAudioOutput::open() {
    if (!audio_open()) {
        logWarning("sound off: this browser has no Web Audio");
        return nullptr;
    }
    return std::make_shared<WebAudioOutput>();
}

void WebAudioOutput::sourceStarted(const AudioStart& start) {
    // The script reads the name up to a zero byte, which std::string supplies; it is decoded
    // before audio_start returns, so this local copy may go.
    const std::string clip(start.clip);
    audio_start(static_cast<int>(start.source), clip.c_str(), start.volume, start.loop ? 1 : 0);
}

// The entry is removed before the node is stopped, so the node's onended finds nothing to delete
// and just disconnects the gain. An id with no entry is ignored.
void WebAudioOutput::sourceStopped(AudioSourceId source) {
    audio_stop(static_cast<int>(source));
}

void WebAudioOutput::volumeChanged(AudioSourceId source, float volume) {
    audio_volume(static_cast<int>(source), volume);
}

void WebAudioOutput::setSuspended(bool suspended) {
    audio_suspend(suspended ? 1 : 0);
}

}  // namespace tess::web
