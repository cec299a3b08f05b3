#include "sound/web_sound_output.h"

#include <emscripten/emscripten.h>

#include "sound/restart_fade.h"
#include "sound/sound_files.h"

// The page's side: Module.gryvelSounds (gryvel-page.js).

EM_JS(int, WebSoundsReady, (), { return Module.gryvelSounds ? 1 : 0; });
EM_JS(int, WebSoundHas, (const char* name),
      { return Module.gryvelSounds.has(UTF8ToString(name)) ? 1 : 0; });
EM_JS(void, WebSoundPlay, (const char* name, double step, int fadeMs),
      { Module.gryvelSounds.play(UTF8ToString(name), step, fadeMs); });
EM_JS(void, WebSoundVolume, (float level), { Module.gryvelSounds.setVolume(level); });
EM_JS(void, WebSoundHold, (int hold), { Module.gryvelSounds.hold(hold != 0); });

bool WebSoundOutput::Init() {
    return WebSoundsReady() != 0;
}

void WebSoundOutput::Load(const std::string& file, const std::string& name) {
    if (WebSoundsReady() == 0 || WebSoundHas(name.c_str()) == 0) {
        throw SoundLoadFailure(file + ": not loaded by the page");
    }
    ++loaded_;
}

void WebSoundOutput::PlayFromStart(std::string_view name) {
    if (WebSoundsReady() == 0 || SoundFileNamed(name) == nullptr) return;
    const std::string text(name);
    WebSoundPlay(text.c_str(), static_cast<double>(*step_), kRestartFadeMs);
}

void WebSoundOutput::SetMasterVolume(float level) {
    if (WebSoundsReady() != 0) WebSoundVolume(level);
}

void WebSoundOutput::PauseAll() {
    if (WebSoundsReady() != 0) WebSoundHold(1);
}

void WebSoundOutput::ResumeAll() {
    if (WebSoundsReady() != 0) WebSoundHold(0);
}

void WebSoundOutput::Shutdown() {
    loaded_ = 0;
}
