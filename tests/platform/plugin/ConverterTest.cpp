/*
 * Runs real conversions to WAV through a Converter and checks the result object, its message and
 * the files left on disk. The fixture writes a two-second song and loads a converter over a
 * temporary folder. A test then asks for a conversion, polls the returned result until it stops
 * processing, and only then reads its path or failure message. Jobs go to one worker thread in
 * order, so waiting for a later job proves that the earlier ones are over. Several tests list the
 * folder at the end, because a failed or unwanted conversion has to leave nothing there.
 */
#include "platform/plugin/convert/Converter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ConvertedWav.h"
#include "SongFixture.h"
#include "platform/plugin/convert/ConvertJob.h"
#include "platform/plugin/convert/ConvertResult.h"
#include "platform/plugin/convert/WavFileWriter.h"
#include "platform/plugin/decoding/DecodeError.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Engine::Plugin::Converter;
using Engine::Plugin::ConvertJob;
using Engine::Plugin::ConvertResult;
using Engine::Plugin::WavFileWriter;

// Frames in the fixture's two-second song: 88,200, which is 176,400 interleaved samples.
constexpr int song_frames = 2 * 44100;

// Polls as the game does, with a bound so a hung worker fails the test instead of blocking it.
int Await(const ConvertResult& result) {
  // The steady clock keeps the bound right when the system time is changed. On a timeout the
  // caller gets result_processing back, which matches neither outcome a test asserts.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (result.GetResult() == ConvertResult::result_processing && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return result.GetResult();
}

// Returns as soon as the worker has made some progress or the job has ended, so callers check
// afterwards which of the two it was.
void AwaitProgress(const ConvertResult& result) {
  while (result.GetResult() == ConvertResult::result_processing && result.GetProgress() <= 0.0f)
    std::this_thread::yield();
}

// Directory order is unspecified, so callers compare the list only when it is empty or has one
// name.
std::vector<std::string> FolderFiles(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

// The members are built from top to bottom: the folder's path needs the temporary directory, and
// the converter needs the folder's path. Destruction runs the other way, so the converter is gone
// before the directory that holds its files is removed.
class ConverterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VexloTest::WriteWav(dir.File("song.wav"), 44100, 2, song);
    converter.Load();
    ASSERT_TRUE(converter.IsLoaded());
  }

  // A three-minute song that takes the worker a while (resampled from 8 kHz mono).
  std::string LongSong() const {
    // 180 s at 8,000 Hz is 1,440,000 samples to read, and they become 7,938,000 stereo frames at
    // 44,100 Hz. That leaves a test time to act while the job is still running.
    const std::string path = dir.File("long.wav");
    VexloTest::WriteWav(path, 8000, 1, VexloTest::TestSong(8000, 1, 180.0));
    return path;
  }

  VexloTest::TempDir dir;
  fs::path folder = dir.Path() / "converted";
  std::vector<std::int16_t> song = VexloTest::TestSong(44100, 2, 2.0);
  Converter converter{folder};
};

// One source format. The song is encoded with the given FFmpeg options into the named file, and
// `lossless` decides whether the converted samples must equal the song's or only resemble them.
struct FormatCase {
  const char* name;
  const char* file;
  std::vector<std::string> ffmpegOptions;  // empty: the synthesised WAV itself
  bool lossless;
};

class ConverterFormatTest : public ConverterTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ConverterFormatTest, GivesACanonicalWavOfTheSong) {
  // The file name is used only when there are options to encode with; the CanonicalWav case leaves
  // it empty and converts the fixture's own WAV.
  const FormatCase& format = GetParam();
  const std::string source = format.ffmpegOptions.empty() ? dir.File("song.wav") : dir.File(format.file);
  if (!format.ffmpegOptions.empty()) {
    ASSERT_TRUE(VexloTest::EncodeWithFfmpeg(dir.File("song.wav"), source, format.ffmpegOptions));
  }

  const auto result = converter.ConvertToWav(source);
  ASSERT_EQ(Await(*result), ConvertResult::result_succeed) << result->GetFailureMsg();
  EXPECT_EQ(result->GetProgress(), 1.0f);
  EXPECT_EQ(fs::path(result->GetPath()).parent_path(), folder);
  const VexloTest::ConvertedWav wav = VexloTest::ReadConvertedWav(result->GetPath());
  ASSERT_TRUE(wav.valid);
  if (format.lossless) {
    // Source and output are both 44,100 Hz 16-bit stereo here, so a single differing, missing or
    // extra sample is an error.
    EXPECT_EQ(wav.samples, song);
    return;
  }
  // Within one codec frame of the original length, and not shifted: the decoder dropped the
  // encoder's delay and padding.
  EXPECT_NEAR(static_cast<long>(wav.samples.size() / 2), song_frames, 1024);
  int lag = 0;
  // The search covers 256 frames either way, far more than the two allowed. A decode that starts
  // late therefore still correlates well and is caught by the lag check below, which tells a shift
  // from bad sound.
  EXPECT_GT(VexloTest::BestCorrelation(song, wav.samples, 256, lag), 0.95);
  EXPECT_LE(std::abs(lag), 2);
}

// The last two cases force the container with -f against the file's extension, so they pass only
// if the format is recognised by content. The final lambda names each test after its case;
// GoogleTest needs these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Formats, ConverterFormatTest,
    ::testing::Values(FormatCase{"CanonicalWav", "", {}, true}, FormatCase{"Flac", "song.flac", {"-c:a", "flac"}, true},
                      FormatCase{"Wav24Bit", "s24.wav", {"-c:a", "pcm_s24le"}, true},
                      FormatCase{"WavFloat", "float.wav", {"-c:a", "pcm_f32le"}, false},
                      FormatCase{"Wav8Bit", "u8.wav", {"-c:a", "pcm_u8"}, false},
                      FormatCase{"Wav48kHzMono", "mono.wav", {"-ar", "48000", "-ac", "1"}, false},
                      FormatCase{"Mp3", "song.mp3", {"-c:a", "libmp3lame", "-b:a", "128k"}, false},
                      FormatCase{"OggVorbis", "song.ogg", {"-c:a", "libvorbis", "-q:a", "4"}, false},
                      FormatCase{"Opus", "song.opus", {"-c:a", "libopus", "-b:a", "96k"}, false},
                      FormatCase{"M4aAac", "song.m4a", {"-c:a", "aac", "-b:a", "128k"}, false},
                      FormatCase{"WavNamedMp3", "wav.mp3", {"-c:a", "pcm_s16le", "-f", "wav"}, true},
                      FormatCase{"OggNamedWav", "ogg.wav", {"-c:a", "libvorbis", "-f", "ogg"}, false}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// Each case makes one bad file, converts it and checks the three parts of the message: the reason
// and a colon at the start, then somewhere the file's name and the detail given in the table.
TEST_F(ConverterTest, BadFilesFailWithAMessageAndLeaveNoFile) {
  ASSERT_TRUE(VexloTest::EncodeWithFfmpeg(dir.File("song.wav"), dir.File("whole.m4a"), {"-c:a", "aac"}));
  ASSERT_TRUE(VexloTest::EncodeWithFfmpeg(dir.File("song.wav"), dir.File("whole.flac"), {"-c:a", "flac"}));
  const std::vector<std::uint8_t> m4a = VexloTest::ReadFileBytes(dir.File("whole.m4a"));
  const std::vector<std::uint8_t> wav = VexloTest::ReadFileBytes(dir.File("song.wav"));
  using Engine::Plugin::DecodeError;

  // The message begins with the reason a player is shown.
  const struct {
    const char* name;
    // Creates the bad file at the path it is given. The missing.mp3 case does nothing here, so
    // that the path stays absent.
    std::function<void(const std::string&)> make;
    const char* reason;
    const char* message;
  } cases[] = {
      {"empty.mp3", [](const std::string& p) { VexloTest::WriteFileBytes(p, {}); }, DecodeError::not_audio, "empty"},
      {"missing.mp3", [](const std::string&) {}, DecodeError::unreadable, "No such file"},
      {"folder.mp3", [](const std::string& p) { fs::create_directory(p); }, DecodeError::not_audio,
       "not a regular file"},
      {"text.mp3",
       [](const std::string& p) {
         std::string text;
         for (int i = 0; i < 100; ++i) text += "This is a shopping list, not a song.\n";
         VexloTest::WriteFileBytes(p, {text.begin(), text.end()});
       },
       DecodeError::not_audio, "Invalid data"},
      {"header.wav",
       [&](const std::string& p) {
         // Thirty bytes end inside the 44-byte canonical header, so the file begins like a WAV but
         // has no sample data.
         VexloTest::WriteFileBytes(p, {wav.begin(), wav.begin() + 30});
       },
       DecodeError::not_audio, "Invalid data"},
      {"half.m4a",
       [&](const std::string& p) {
         // FFmpeg writes an MP4's moov index after the audio unless told otherwise, so the first
         // half holds sound without the index needed to read it.
         VexloTest::WriteFileBytes(p, {m4a.begin(), m4a.begin() + m4a.size() / 2});
       },
       DecodeError::not_audio, "moov atom not found"},
      {"tiny.mp3",
       [](const std::string& p) {
         std::vector<std::uint8_t> bytes{0xff, 0xfb, 0x90, 0x64};
         std::uint32_t noise = 7;
         // The generator starts from a fixed seed and its unsigned arithmetic wraps, so every run
         // writes the same 304 bytes.
         for (int i = 0; i < 300; ++i)
           bytes.push_back(static_cast<std::uint8_t>((noise = noise * 1103515245u + 12345u) >> 16));
         VexloTest::WriteFileBytes(p, bytes);
       },
       DecodeError::not_audio, "End of file"},
      {"picture.mp3",
       [](const std::string& p) {
         // An ASSERT inside a lambda leaves only the lambda. If the picture cannot be made, the
         // failure is recorded and the loop below still goes on to convert the path.
         ASSERT_EQ(VexloTest::RunTool({"ffmpeg", "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                                       "color=c=red:s=16x16", "-frames:v", "1", "-f", "image2", p}),
                   0);
       },
       DecodeError::not_audio, "no audio"},
      // A playlist naming a song is not followed: FFmpeg opens nothing but the file it was given.
      {"playlist.mp3",
       [&](const std::string& p) {
         // The song named here exists and converts well by itself, so a failure shows that the
         // playlist was not followed.
         const std::string text =
             "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\n" + dir.File("song.wav") + "\n#EXT-X-ENDLIST\n";
         VexloTest::WriteFileBytes(p, {text.begin(), text.end()});
       },
       DecodeError::not_audio, "not a song FFmpeg reads"},
      {"bomb.wav",
       [](const std::string& p) { VexloTest::WriteWav(p, 1082130463, 33, std::vector<std::int16_t>(3 * 33)); },
       DecodeError::unsupported, "a sample rate of 1082130463 Hz"},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.name);
    bad.make(dir.File(bad.name));
    const auto result = converter.ConvertToWav(dir.File(bad.name));
    ASSERT_EQ(Await(*result), ConvertResult::result_failed);
    const std::string message = result->GetFailureMsg();
    EXPECT_TRUE(message.starts_with(std::string(bad.reason) + ": ")) << message;
    EXPECT_NE(message.find(bad.name), std::string::npos) << message;
    EXPECT_NE(message.find(bad.message), std::string::npos) << message;
    EXPECT_TRUE(result->GetPath().empty());
    // Listed straight after the failure is seen, so the partial file must be gone by the time the
    // result says failed.
    EXPECT_TRUE(FolderFiles(folder).empty());
  }
}

TEST_F(ConverterTest, LoadEmptiesItsFolderAndAnUnloadedConverterFailsAtOnce) {
  EXPECT_TRUE(FolderFiles(folder).empty());
  // Stands for what an interrupted run leaves behind. The fixture's own converter has no job at
  // this point, so a second one can take over the folder.
  VexloTest::WriteFileBytes((folder / "1.wav.part").string(), {1, 2, 3});
  Converter again(folder);
  const auto early = again.ConvertToWav(dir.File("song.wav"));
  // No waiting here: without Load the result has to be failed already when it is returned.
  EXPECT_EQ(early->GetResult(), ConvertResult::result_failed);
  EXPECT_FALSE(early->GetFailureMsg().empty());
  again.Load();
  EXPECT_TRUE(again.IsLoaded());
  EXPECT_TRUE(FolderFiles(folder).empty());
}

TEST_F(ConverterTest, AResultReleasedBeforeTheEndLeavesNoFile) {
  auto running = converter.ConvertToWav(LongSong());
  auto queued = converter.ConvertToWav(dir.File("song.wav"));
  // Released while the long job still occupies the worker, so this covers a job that is dropped
  // before it starts, and the reset of `running` below covers one dropped midway.
  queued.reset();
  AwaitProgress(*running);
  ASSERT_EQ(running->GetResult(), ConvertResult::result_processing);
  // Less than half done means that the release comes while there is still a lot left to convert.
  // Without this check a fast machine could turn the test into one about finished results.
  ASSERT_LT(running->GetProgress(), 0.5f);
  running.reset();

  // The worker takes jobs in order: once this one is done, the released ones are behind it.
  const auto last = converter.ConvertToWav(dir.File("song.wav"));
  ASSERT_EQ(Await(*last), ConvertResult::result_succeed);
  EXPECT_EQ(FolderFiles(folder), std::vector<std::string>{fs::path(last->GetPath()).filename().string()});
}

// Reading the path hands the file over to the caller. Until then the result owns the file and
// deletes it when it is destroyed.
TEST_F(ConverterTest, AFinishedResultReleasedBeforeItsPathWasReadLeavesNoFile) {
  for (const bool pathRead : {false, true}) {
    SCOPED_TRACE(pathRead ? "path read" : "path not read");
    std::string target;
    {
      const auto result = converter.ConvertToWav(dir.File("song.wav"));
      ASSERT_EQ(Await(*result), ConvertResult::result_succeed);
      ASSERT_EQ(FolderFiles(folder).size(), 1u);
      // The name comes from the folder's listing, because calling GetPath would count as reading
      // the path and spoil the first pass.
      target = (folder / FolderFiles(folder)[0]).string();
      if (pathRead) {
        EXPECT_EQ(result->GetPath(), target);
      }
    }
    EXPECT_EQ(fs::exists(target), pathRead);
    // Clears the file that the second pass keeps; in the first pass it is already gone, and
    // fs::remove then just returns false.
    fs::remove(target);
  }
}

// The worker's last step, once every block is written: the caller may have let go meanwhile.
TEST_F(ConverterTest, AConversionAbandonedAfterItsLastBlockLeavesNoWavAndOneStillWantedIsPutInPlace) {
  for (const bool abandoned : {false, true}) {
    SCOPED_TRACE(abandoned ? "abandoned" : "still wanted");
    const fs::path target = dir.Path() / (abandoned ? "abandoned.wav" : "wanted.wav");
    // The job and its writer are driven by hand on the test's thread, so the release falls exactly
    // between the last block and Complete, a gap too short to hit reliably with a worker.
    ConvertJob job(dir.File("song.wav"), target.string());
    WavFileWriter writer(job.Target());
    writer.Write(song);
    if (abandoned) {
      EXPECT_TRUE(job.Abandon());
    }
    job.Complete(writer);
    EXPECT_EQ(fs::exists(target), !abandoned);
    EXPECT_FALSE(fs::exists(target.string() + ".part"));
    EXPECT_EQ(job.Result(), abandoned ? ConvertResult::result_failed : ConvertResult::result_succeed);
  }
}

TEST_F(ConverterTest, ShuttingDownCancelsEveryJobAndJoinsTheWorker) {
  // Declared outside the block so that both results outlive the converter: their state and
  // messages must stay readable after it is gone.
  std::unique_ptr<ConvertResult> running, queued;
  {
    Converter shortLived(dir.Path() / "other");
    shortLived.Load();
    running = shortLived.ConvertToWav(LongSong());
    queued = shortLived.ConvertToWav(dir.File("song.wav"));
    AwaitProgress(*running);
    ASSERT_LT(running->GetProgress(), 0.5f);
  }
  // Checked without waiting, since the destructor has joined the worker and both results must be
  // final by now.
  EXPECT_EQ(running->GetResult(), ConvertResult::result_failed);
  EXPECT_EQ(queued->GetResult(), ConvertResult::result_failed);
  EXPECT_FALSE(running->GetFailureMsg().empty());
  EXPECT_FALSE(queued->GetFailureMsg().empty());
  EXPECT_TRUE(FolderFiles(dir.Path() / "other").empty());
}

// A read-only data folder: the converter works in a temporary folder of its own, and removes it.
TEST_F(ConverterTest, AFolderThatCannotBeMadeGivesWayToATemporaryOne) {
  // Mounting a disk may not be possible on the machine at hand, in which case the test is skipped
  // with the reason.
  VexloTest::SmallDisk disk(64 * 1024);
  if (!disk.Mounted()) GTEST_SKIP() << disk.Problem();
  disk.MakeReadOnly();
  fs::path temporary;
  {
    Converter readOnly(disk.Path() / "converted");
    readOnly.Load();
    ASSERT_TRUE(readOnly.IsLoaded());
    temporary = readOnly.Folder();
    EXPECT_NE(temporary, disk.Path() / "converted");
    const auto result = readOnly.ConvertToWav(dir.File("song.wav"));
    ASSERT_EQ(Await(*result), ConvertResult::result_succeed) << result->GetFailureMsg();
    EXPECT_EQ(fs::path(result->GetPath()).parent_path(), temporary);
    // The samples are read inside the block because the temporary folder disappears together with
    // the converter at its end.
    EXPECT_EQ(VexloTest::ReadConvertedWav(result->GetPath()).samples, song);
  }
  EXPECT_FALSE(fs::exists(temporary));
}

// The WAV must fit with room to spare: a song whose claimed length does not fit is refused at once,
// one whose length is unknown as soon as the disk runs low; a short one converts.
TEST_F(ConverterTest, ASongWhoseWavWouldNotFitIsRefusedForWantOfSpace) {
  // Leaves about 8.4 million bytes above the reserve. A minute of output takes 60 * 44,100 * 4 =
  // 10,584,000 bytes and does not fit, while the two-second song needs about 353,000 and does.
  constexpr std::size_t disk_bytes = Converter::reserve_bytes + (8u << 20);
  VexloTest::SmallDisk disk(disk_bytes);
  if (!disk.Mounted()) GTEST_SKIP() << disk.Problem();
  Converter small(disk.Path() / "converted");
  small.Load();
  ASSERT_TRUE(small.IsLoaded());
  const std::string known = dir.File("minute.flac");
  VexloTest::WriteWav(dir.File("minute.wav"), 8000, 1, VexloTest::TestSong(8000, 1, 60.0));
  ASSERT_TRUE(VexloTest::EncodeWithFfmpeg(dir.File("minute.wav"), known, {"-c:a", "flac"}));
  std::vector<std::uint8_t> flac = VexloTest::ReadFileBytes(known);
  // A FLAC header with a total of zero samples means that the length is unknown, so the size
  // cannot be worked out before decoding.
  VexloTest::SetFlacLength(flac, 0);
  const std::string unknown = dir.File("unknown.flac");
  VexloTest::WriteFileBytes(unknown, flac);

  for (const std::string& song : {known, unknown}) {
    SCOPED_TRACE(song);
    const auto result = small.ConvertToWav(song);  // 10.6 MB of WAV
    ASSERT_EQ(Await(*result), ConvertResult::result_failed);
    EXPECT_TRUE(result->GetFailureMsg().starts_with("not enough space: ")) << result->GetFailureMsg();
    EXPECT_TRUE(FolderFiles(small.Folder()).empty());
  }
  // Also shows that the refused songs gave their space back.
  const auto fits = small.ConvertToWav(dir.File("song.wav"));
  EXPECT_EQ(Await(*fits), ConvertResult::result_succeed) << fits->GetFailureMsg();
}

}  // namespace
