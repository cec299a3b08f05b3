/*
 * Forwards the game's sound calls to the page's script object through EM_JS bridges, and does
 * nothing until Init has found that object; after that, each play, volume change and hold is a
 * call into the page, and Load only checks that the page already holds the name.
 */
#include "sound/web_sound_output.h"

#include <emscripten/emscripten.h>

#include <vector>

#include "sound/restart_fade.h"
#include "sound/sound_files.h"

// The page's side: Module.gryvelSounds (gryvel-page.js), there once the sounds are decoded.

EM_JS(int, WebSoundsReady, (), { return Module.gryvelSounds ? 1 : 0; });
EM_JS(double, WebSoundRate, (), { return Module.gryvelSounds.rate(); });
EM_JS(void, WebSoundSetFade, (const float* curve, int length),
      { Module.gryvelSounds.setFade(HEAPF32.slice(curve >> 2, (curve >> 2) + length)); });
EM_JS(int, WebSoundHas, (const char* name),
      { return Module.gryvelSounds.has(UTF8ToString(name)) ? 1 : 0; });
EM_JS(void, WebSoundPlay, (const char* name, double seconds),
      { Module.gryvelSounds.play(UTF8ToString(name), seconds); });
EM_JS(void, WebSoundVolume, (float level), { Module.gryvelSounds.setVolume(level); });
EM_JS(void, WebSoundHold, (int hold), { Module.gryvelSounds.hold(hold != 0); });

bool WebSoundOutput::Init() {
    ready_ = WebSoundsReady() != 0;
    if (!ready_) return false;
    // The fade sample by sample at the page's own rate, as the native mixer applies it.
    const long length = RestartFadeFrames(static_cast<long>(WebSoundRate()));
    std::vector<float> curve;
    for (long i = 0; i < length; ++i) curve.push_back(RestartFadeGain(i, length));
    // A final zero after the curve's length samples leaves the faded play silent at its end.
    curve.push_back(0.0f);
    WebSoundSetFade(curve.data(), static_cast<int>(curve.size()));
    return true;
}

void WebSoundOutput::Load(const std::string& file, const std::string& name) {
    if (!ready_ || WebSoundHas(name.c_str()) == 0) {
        throw SoundLoadFailure(file + ": not decoded by the page");
    }
    ++loaded_;
}

void WebSoundOutput::PlayFrom(std::string_view name, double seconds) {
    if (!ready_ || SoundFileNamed(name) == nullptr) return;
    // Copied because a string_view need not end in a NUL, which c_str gives.
    const std::string text(name);
    ++plays_;
    WebSoundPlay(text.c_str(), seconds);
}

void WebSoundOutput::SetMasterVolume(float level) {
    if (ready_) WebSoundVolume(level < 0.0f ? 0.0f : level > 1.0f ? 1.0f : level);
}

void WebSoundOutput::PauseAll() {
    if (ready_) WebSoundHold(1);
}

void WebSoundOutput::ResumeAll() {
    if (ready_) WebSoundHold(0);
}

void WebSoundOutput::Shutdown() {
    loaded_ = 0;
    ready_ = false;
}
