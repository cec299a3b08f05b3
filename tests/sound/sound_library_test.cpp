#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "sound/dshowhlp.h"
#include "sound/load_sounds.h"
#include "sound/null_sound_output.h"

namespace {

const std::string kAssets = GRYVEL_ASSET_DIR;

std::string Asset(const std::string& name) {
    return kAssets + "/sound/" + name;
}

double ResidentMb() {
    long size = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024.0) / 1024.0;
}

// The sound library started on SDL's disk audio driver: what it mixes until Finish is written
// to a file, read back as interleaved 16-bit samples.
class DiskRecording {
  public:
    // The file is the test process's own: tests run side by side, each in a process.
    explicit DiskRecording(const std::string& name)
        : path_(::testing::TempDir() + std::to_string(getpid()) + "-" + name) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
        library.Init();
    }
    std::vector<std::int16_t> Finish() {
        library.Shutdown();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        return Written();
    }
    // Waits until the recording holds `count` samples after its first sound, or 20 s have
    // passed: the disk driver writes as the mixer runs, and on a busy machine a stream may take
    // far longer than its play time to come through.
    void WaitForSound(std::size_t count) const {
        for (int waited = 0; waited < 20000; waited += 50) {
            const std::vector<std::int16_t> samples = Written();
            const auto onset =
                std::find_if(samples.begin(), samples.end(), [](auto s) { return s != 0; });
            if (static_cast<std::size_t>(samples.end() - onset) >= count) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    DShowHLP library;

  private:
    std::vector<std::int16_t> Written() const {
        std::ifstream in(path_, std::ios::binary);
        std::vector<std::int16_t> samples;
        std::int16_t sample;
        while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
        return samples;
    }

    std::string path_;
};

class SoundLibrary : public ::testing::Test {
  protected:
    void SetUp() override { library.Init(); }
    void TearDown() override { library.Shutdown(); }
    DShowHLP library;
};

TEST_F(SoundLibrary, LoadsPlaysAndRestartsByName) {
    library.Load(Asset("bom2.mp3"), "hit");
    library.Load(Asset("bgm01.mp3"), "bgm001");
    EXPECT_EQ(library.LoadedCount(), 2);
    EXPECT_EQ(Mix_Playing(-1), 0);  // loading makes no sound
    library.PlayFromStart("hit");
    library.PlayFromStart("hit");  // restarted, never doubled
    EXPECT_EQ(Mix_Playing(-1), 1);
    library.PlayFromStart("bgm001");  // another name plays alongside
    EXPECT_EQ(Mix_Playing(-1), 2);
    library.PlayFromStart("nothing");  // unknown names do nothing
    EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(SoundLibrary, FailuresRaiseAndLeaveTheMapAsItWas) {
    library.Load(Asset("Loc2.mp3"), "loc");
    EXPECT_THROW(library.Load(Asset("SHOT.mp3"), "loc"), SoundLoadFailure);
    EXPECT_THROW(library.Load(kAssets + "/sound/absent.mp3", "x"), SoundLoadFailure);
    const std::string junk = ::testing::TempDir() + "junk.mp3";
    std::ofstream(junk) << "this is not an mp3 file at all";
    EXPECT_THROW(library.Load(junk, "junk"), SoundLoadFailure);
    const std::string empty = ::testing::TempDir() + "empty.mp3";
    std::ofstream(empty).close();
    EXPECT_THROW(library.Load(empty, "empty"), SoundLoadFailure);
    EXPECT_EQ(library.LoadedCount(), 1);
}

TEST_F(SoundLibrary, MissingFourthSoundKeepsTheThreeBeforeIt) {
    char pattern[] = "/tmp/gryvel-snd-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    mkdir((folder + "/sound").c_str(), 0755);
    for (const char* name : {"bgm01.mp3", "bgm02.mp3", "bgm03.mp3", "SHOT.mp3", "Loc2.mp3"}) {
        std::ifstream in(Asset(name), std::ios::binary);
        std::ofstream(folder + "/sound/" + name, std::ios::binary) << in.rdbuf();
    }
    char oldDir[4096];
    ASSERT_NE(getcwd(oldDir, sizeof oldDir), nullptr);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    std::vector<std::string> messages;
    ::testing::internal::CaptureStderr();
    const int result =
        LoadSounds(library, [&](const std::string& text) { messages.push_back(text); });
    const std::string errors = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(chdir(oldDir), 0);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(messages, std::vector<std::string>{"サウンドファイルが開けません"});
    EXPECT_EQ(library.LoadedCount(), 3);
    EXPECT_NE(errors.find("sound/bom2.mp3"), std::string::npos) << errors;
}

// The mixed output, recorded by SDL's disk audio driver, carries the sound.
TEST(SoundOutput, PlayedSoundReachesTheAudioOutput) {
    DiskRecording recording("gryvel-audio.raw");
    recording.library.Load(Asset("bom2.mp3"), "hit");
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    recording.library.PlayFromStart("hit");
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    const std::vector<std::int16_t> samples = recording.Finish();
    ASSERT_GT(samples.size(), 44100u);
    // Silence before the sound starts, a loud stretch after.
    double early = 0, loudest = 0;
    for (std::size_t i = 0; i < 4096; ++i) early = std::max(early, std::fabs(double(samples[i])));
    for (std::int16_t s : samples) loudest = std::max(loudest, std::fabs(double(s)));
    EXPECT_EQ(early, 0.0);
    EXPECT_GT(loudest, 3000.0);
}

// Long music is decoded while it plays: loading it costs a few buffers, not its samples, and a
// restart plays it again from its first sample, as the output recorded by the disk driver shows.
TEST(SoundOutput, LongMusicStreamsAndRestartsFromItsStart) {
    DiskRecording recording("gryvel-stream.raw");
    const double before = ResidentMb();
    recording.library.Load(Asset("bgm01.mp3"), "bgm001");  // 85 s: 15 MB decoded whole
    const double loaded = ResidentMb() - before;
    recording.library.PlayFromStart("bgm001");
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    recording.library.PlayFromStart("bgm001");
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const std::vector<std::int16_t> samples = recording.Finish();
    EXPECT_LT(loaded, 4.0) << "MB resident for loading 85 s of music";
    const auto onset = std::find_if(samples.begin(), samples.end(), [](auto s) { return s != 0; });
    ASSERT_LT(onset + 4096, samples.end()) << "no music in the recording";
    // The opening reappears after the restart, sample for sample.
    const std::vector<std::int16_t> opening(onset, onset + 2048);
    const auto again = std::search(onset + 1, samples.end(), opening.begin(), opening.end());
    EXPECT_NE(again, samples.end()) << "the restart did not play from the start";
}

// Records `ms` of what the library plays of bgm01 from its start, pausing it from `pauseAt` ms
// for `pauseFor` ms when asked; returns the samples from the music's first one on.
std::vector<std::int16_t> RecordMusic(int ms, int pauseAt = -1, int pauseFor = 0) {
    DiskRecording recording("gryvel-pause.raw");
    recording.library.Load(Asset("bgm01.mp3"), "bgm001");
    recording.library.PlayFromStart("bgm001");
    if (pauseAt >= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseAt));
        recording.library.PauseAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseFor));
        recording.library.ResumeAll();
        ms -= pauseAt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    recording.WaitForSound(static_cast<std::size_t>(ms) * 44100 * 2 / 1000);
    const std::vector<std::int16_t> samples = recording.Finish();
    const auto onset = std::find_if(samples.begin(), samples.end(), [](auto s) { return s != 0; });
    return std::vector<std::int16_t>(onset, samples.end());
}

// A pause holds the music where it stands: silence while paused, and afterwards the music goes
// on from the very sample where it stopped, as if the pause had been cut out.
TEST(SoundOutput, APauseHoldsTheMusicAndResumeGoesOnFromThere) {
    const std::vector<std::int16_t> straight = RecordMusic(1200);
    const std::vector<std::int16_t> paused = RecordMusic(1800, 500, 600);
    // The longest run of silence in the paused recording is the pause.
    std::size_t longest = 0, longestEnd = 0, run = 0;
    for (std::size_t i = 0; i < paused.size(); ++i) {
        run = paused[i] == 0 ? run + 1 : 0;
        if (run > longest) longest = run, longestEnd = i + 1;
    }
    EXPECT_GT(longest, 2u * 44100 * 400 / 1000) << "no pause of 400 ms in the output";
    std::vector<std::int16_t> joined(paused.begin(), paused.begin() + (longestEnd - longest));
    joined.insert(joined.end(), paused.begin() + longestEnd, paused.end());
    const std::size_t compared = std::min<std::size_t>(straight.size(), joined.size()) - 8192;
    ASSERT_GT(compared, 2u * 44100);
    for (std::size_t i = 0; i < compared; ++i) {
        ASSERT_EQ(joined[i], straight[i]) << "sample " << i << " of the music";
    }
}

// The largest step between two neighbouring samples of a recording, from its first sound on.
int LargestJump(const std::vector<std::int16_t>& samples) {
    int largest = 0;
    for (std::size_t i = 2; i < samples.size(); ++i) {
        largest = std::max(largest, std::abs(samples[i] - samples[i - 2]));  // one channel
    }
    return largest;
}

// A second of a 440 Hz sine at half scale, as a WAV file: smooth, so a cut would show.
std::string WriteSineWav() {
    const std::string path = ::testing::TempDir() + "gryvel-sine.wav";
    std::vector<std::int16_t> samples;
    for (int i = 0; i < 44100; ++i) {
        const auto v = static_cast<std::int16_t>(16384 * std::sin(2 * M_PI * 440 * i / 44100.0));
        samples.push_back(v);
        samples.push_back(v);
    }
    std::ofstream out(path, std::ios::binary);
    const auto put32 = [&](std::uint32_t v) { out.write(reinterpret_cast<char*>(&v), 4); };
    const auto put16 = [&](std::uint16_t v) { out.write(reinterpret_cast<char*>(&v), 2); };
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    put32(36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(2);
    put32(44100);
    put32(44100 * 4);
    put16(4);
    put16(16);
    out.write("data", 4);
    put32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
    return path;
}

// A second of a stereo ramp that never repeats its values closely, as a WAV file: where a play
// starts in it shows in its first sample.
std::string WriteRampWav() {
    const std::string path = ::testing::TempDir() + "gryvel-ramp.wav";
    std::vector<std::int16_t> samples;
    for (int i = 0; i < 44100; ++i) {
        const auto v = static_cast<std::int16_t>(i % 30000 - 15000);
        samples.push_back(v);
        samples.push_back(v);
    }
    std::ofstream out(path, std::ios::binary);
    const auto put32 = [&](std::uint32_t v) { out.write(reinterpret_cast<char*>(&v), 4); };
    const auto put16 = [&](std::uint16_t v) { out.write(reinterpret_cast<char*>(&v), 2); };
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    put32(36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(2);
    put32(44100);
    put32(44100 * 4);
    put16(4);
    put16(16);
    out.write("data", 4);
    put32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
    return path;
}

// Music that starts after its cue plays from where it would be by now: a sound decoded whole
// from the very sample, a streamed one from the same music a straight play has there; a play
// that would have ended by now sounds not at all.
TEST(SoundOutput, APlayStartedLateSoundsFromWhereItWouldBeByNow) {
    {
        DiskRecording recording("gryvel-late-chunk.raw");
        recording.library.Load(WriteRampWav(), "hit");
        recording.library.PlayFrom("hit", 0.5);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const std::vector<std::int16_t> samples = recording.Finish();
        const auto onset =
            std::find_if(samples.begin(), samples.end(), [](auto s) { return s != 0; });
        ASSERT_NE(onset, samples.end()) << "nothing played";
        EXPECT_EQ(*onset, 22050 % 30000 - 15000);
    }
    {
        DiskRecording recording("gryvel-late-end.raw");
        recording.library.Load(WriteRampWav(), "hit");
        recording.library.PlayFrom("hit", 1.5);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const std::vector<std::int16_t> samples = recording.Finish();
        EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](auto s) { return s == 0; }));
    }
    const std::vector<std::int16_t> straight = RecordMusic(2600);
    DiskRecording recording("gryvel-late-stream.raw");
    recording.library.Load(Asset("bgm01.mp3"), "bgm001");
    recording.library.PlayFrom("bgm001", 2.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    recording.WaitForSound(8192);
    const std::vector<std::int16_t> late = recording.Finish();
    const auto onset = std::find_if(late.begin(), late.end(), [](auto s) { return s != 0; });
    ASSERT_LT(onset + 4096, late.end()) << "no music in the recording";
    const std::vector<std::int16_t> heard(onset + 1024, onset + 3072);
    const auto found = std::search(straight.begin(), straight.end(), heard.begin(), heard.end());
    ASSERT_NE(found, straight.end()) << "the late play is not the music from 2 s";
    // The straight recording starts at the music's first sound; the late play within 20 ms of
    // 2 s after the track's start.
    const double at = static_cast<double>(found - straight.begin() - 1024) / 2 / 44100;
    EXPECT_NEAR(at, 2.0, 0.02) << "seconds into the music";
}

// The sine restarted every 33 ms, as the game restarts "hit" in a busy stretch.
std::vector<std::int16_t> RecordRestarts(const std::string& sound, int restarts) {
    DiskRecording recording("gryvel-restarts.raw");
    recording.library.Load(sound, "hit");
    for (int i = 0; i <= restarts; ++i) {
        recording.library.PlayFromStart("hit");
        std::this_thread::sleep_for(std::chrono::milliseconds(restarts > 0 ? 33 : 700));
    }
    return recording.Finish();
}

// A sound restarted every step: the cut plays die away over a few milliseconds, so the
// restarts add no jump beyond those of the sound itself (a cut at full level would jump by up
// to the sine's whole height).
TEST(SoundOutput, RestartsFadeTheCutPlayInsteadOfClicking) {
    const std::string sine = WriteSineWav();
    const int own = LargestJump(RecordRestarts(sine, 0));
    const int restarted = LargestJump(RecordRestarts(sine, 20));
    ASSERT_GT(own, 500) << "no sound recorded";
    EXPECT_LE(restarted, own * 2) << "the sound's own largest step is " << own;
}

}  // namespace

namespace {

// The silent output takes the start-up list as the library does, name by name, and refuses a
// name twice; a pause and the volume reach it.
TEST(NullSoundOutput, TakesTheStartupSoundsAndWhatDrivesTheOutput) {
    NullSoundOutput output;
    EXPECT_FALSE(output.Init());
    EXPECT_EQ(LoadSounds(output, [](const std::string& text) { ADD_FAILURE() << text; }), 1);
    EXPECT_EQ(output.LoadedCount(), static_cast<int>(std::size(kStartupSounds)));
    EXPECT_THROW(output.Load("again.mp3", kStartupSounds[0].name), SoundLoadFailure);
    output.PauseAll();
    output.SetMasterVolume(0.25f);
    EXPECT_TRUE(output.paused);
    EXPECT_EQ(output.volume, 0.25f);
    output.Shutdown();
    EXPECT_EQ(output.LoadedCount(), 0);
}

}  // namespace
