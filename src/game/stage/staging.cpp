#include "game/stage/staging.h"

#include "base/field_size.h"
#include "game/background_atlas.h"
#include "game/game.h"
#include "game/lap.h"
#include "game/stage/music_cues.h"
#include "sound/sound_files.h"

namespace {

struct EndingTextRow {
    float first, last;  // both included
    const char* text;
};

constexpr EndingTextRow kEndingTexts[] = {
    {13500, 13700, "ミルダネス\nのKESTRIVAN QX-40が\n敵対抗勢力圏内突破！"},
    {13700, 13900, "敵帝国軍戦闘機\nMORVALENTを\n全滅した！\nGAME CLEAR\nOVER ALL"},
    {13900, 14100, "企画・制作\nグラフィック・BGM\nプログラム\nBRISENDEL\nTOMLIVAR"},
};

// Only 20 high: the lines start at its top and run on downward past its bottom.
constexpr RectF kTextLayout{0, 280, kFieldWidth, 300};
constexpr ColorF kTextColour{1.0f, 1.0f, 0.0f, 1.0f};

// The cover picture, squeezed to half its width over the whole field.
constexpr RectF kCoverDestination{0, 0, kFieldWidth, BackgroundAtlas::kCover.bottom};
constexpr float kEndOfLapCoverFrom = 14100;
constexpr float kEndOfLapCoverTo = static_cast<float>(kLapSteps);
constexpr float kStartOfLapCoverTo = 100;

void DrawCover(FrameContext& frame) {
    frame.surface.DrawBitmap(BitmapId::Background, kCoverDestination, 1.0f,
                             BackgroundAtlas::kCover);
}

}  // namespace

int EndingTextCount() {
    return static_cast<int>(sizeof kEndingTexts / sizeof kEndingTexts[0]);
}

const char* EndingText(int index) {
    return kEndingTexts[index].text;
}

RectF EndingTextLayout() {
    return kTextLayout;
}

void PlayMusicSchedule(FrameContext& frame) {
    // Restarting a track never stops another: a track still playing runs on under the next.
    for (const MusicCue& cue : kMusicCues) {
        if (frame.game.world.stageClock == cue.clock) frame.sounds.PlayFromStart(cue.sound);
    }
}

// Where two windows meet (13700, 13900) both texts are drawn, one over the other.
void DrawEndingTexts(FrameContext& frame) {
    for (const EndingTextRow& ending : kEndingTexts) {
        if (frame.game.world.stageClock < ending.first || frame.game.world.stageClock > ending.last)
            continue;
        frame.surface.SetTextAlignment(TextAlignment::Centre);
        frame.surface.SetColor(kTextColour);
        frame.surface.DrawText(ending.text, kTextLayout);
    }
}

void DrawEndOfLapCover(FrameContext& frame) {
    if (frame.game.world.stageClock >= kEndOfLapCoverFrom &&
        frame.game.world.stageClock <= kEndOfLapCoverTo) {
        DrawCover(frame);
    }
}

void DrawStartOfLapCover(FrameContext& frame) {
    if (frame.game.world.stageClock >= 0.0f && frame.game.world.stageClock <= kStartOfLapCoverTo) {
        DrawCover(frame);
    }
}
