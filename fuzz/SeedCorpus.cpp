// vexlo-fuzz-seeds <folder>: writes each fuzz target's seed corpus into <folder>/<target>/: valid
// files of each kind made by the game's own writers, and the edge cases the tests use.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <limits>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "SongFixture.h"
#include "WavFixture.h"
#include "framework/data/PersistentPropData.h"
#include "level/LevelWriter.h"
#include "platform/core/io/Log.h"
#include "platform/core/io/PreferenceStore.h"
#include "platform/plugin/convert/ContentKey.h"
#include "scan/NoLevelKeys.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using VexloTest::WavFormat;

// Takes the length from the view. A plain literal therefore ends at its first NUL, and seeds with
// zero bytes are written as byte lists instead.
Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Starts with count silent blocks and swaps a tone block in at each listed index. The indexes are
// zero-based and used unchecked, so each must be below count: with a count of 24 the last usable
// one is 23.
std::vector<std::int16_t> Blocks(const WavFormat& format, const std::vector<int>& loudBlocks, int count) {
  std::vector<std::vector<std::int16_t>> blocks(static_cast<std::size_t>(count), VexloTest::SilentBlock(format));
  for (int at : loudBlocks) blocks[static_cast<std::size_t>(at)] = VexloTest::ToneBlock(format, 8000.0, 2);
  return VexloTest::Join(blocks);
}

void WavSeeds(const fs::path& folder) {
  const auto file = [&](const char* name) { return (folder / name).string(); };
  const WavFormat mono;
  // Beats half a second and more apart, each followed by a louder one: picks, skips and a last frame.
  VexloTest::WriteWav(file("beats_8k_mono.wav"), mono, Blocks(mono, {1, 2, 6, 7, 12, 13, 14, 20}, 24));
  VexloTest::WriteWav(file("silence.wav"), mono, VexloTest::Join({VexloTest::SilentBlock(mono)}));
  // A square wave of amplitude 100 peaks at 20 × log10(100) = 40 dB, right at the level that
  // separates an empty slot from a beat.
  VexloTest::WriteWav(file("square_40db.wav"), mono, VexloTest::SquareBlock(mono, 100));
  VexloTest::WriteWav(file("tone_high.wav"), mono, VexloTest::ToneBlock(mono, 5000.0, 50));
  const WavFormat cd{44100, 2, 16};
  // The extra byte after the samples leaves half a 16-bit sample at the end of the file.
  VexloTest::WriteWav(file("cd_stereo_odd_byte.wav"), cd, Blocks(cd, {0, 1}, 2), {0x01});
  const WavFormat odd{44100, 1, 16};
  // An eighth of 88,200 bytes a second is 11,025 bytes, which the build rounds down to the even
  // 11,024, or 5,512 samples. The data is thus two full blocks and a third of only 7 samples.
  VexloTest::WriteWav(file("odd_block_mono.wav"), odd, std::vector<std::int16_t>(5512 * 2 + 7, 25));
  VexloTest::WriteBytes(file("header_only.wav"), VexloTest::WavHeader(mono, 0));
  Bytes shortHeader = VexloTest::WavHeader(mono, 0);
  // 21 bytes end before the sample rate at offset 24, so neither rate can be read from this file.
  shortHeader.resize(21);
  VexloTest::WriteBytes(file("short_header.wav"), shortHeader);
  VexloTest::WriteBytes(file("empty.wav"), {});
  struct Rates {
    const char* name;
    std::int32_t sampleRate;
    std::int32_t byteRate;
  };
  // Values at and just past the edges of the builder's checks. 33,554,432 / 8 is 4,194,304 bytes,
  // exactly 4 MiB, while 33,554,440 / 8 is one byte more.
  const Rates rates[] = {{"byte_rate_0.wav", 8000, 0},           {"byte_rate_7999.wav", 8000, 7999},
                         {"byte_rate_8000.wav", 8000, 8000},     {"byte_rate_negative.wav", 8000, -16000},
                         {"block_4mib.wav", 768000, 33554432},   {"block_over_4mib.wav", 8000, 33554440},
                         {"sample_rate_0.wav", 0, 16000},        {"sample_rate_768001.wav", 768001, 16000},
                         {"sample_rate_max.wav", INT_MAX, 16000}};
  // Only the two rates change; channels and sample width keep their defaults, so the header's
  // numbers need not agree with each other. The 600 samples are 1,200 bytes: at 8,000 bytes a
  // second, blocks of 1,000 bytes make one full block and one of 200 bytes.
  for (const Rates& r : rates) {
    WavFormat format;
    format.sampleRate = r.sampleRate;
    format.byteRate = r.byteRate;
    VexloTest::WriteWav(file(r.name), format, std::vector<std::int16_t>(600, 3000));
  }
}

void LevelSeeds(const fs::path& folder) {
  // Writes the header first and the slots straight behind it, the order the hand-made byte seeds
  // below follow too. Each call has its own writer and closes it before the next file.
  const auto level = [&](const char* name, int version, const std::vector<float>& values) {
    Pelk::Vexlo::LevelWriter writer;
    writer.Open((folder / name).string());
    writer.Write(Pelk::Vexlo::LevelHeader{version});
    writer.WriteData(values);
    writer.close();
  };
  std::vector<float> built(96, 0.0f);
  // Every seventh slot from 3 to 94 gets a beat, 14 in all, and the others stay 0, which means no
  // beat. Slot 3 gets 52.5 + 3 = 55.5, slot 10 gets 52.5 and slot 17 gets 54.5.
  for (std::size_t i = 3; i < built.size(); i += 7) built[i] = 52.5f + static_cast<float>(i % 5);
  level("built.data", 1, built);
  level("version_only.data", 1, {});
  level("negative_version.data", INT_MIN, {1.0f, 0.0f});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Floats for which comparing values and comparing bits disagree or which lie outside the usual
  // levels: -0 equals 0 but has other bits, NaN differs from itself, and 1e-40 is subnormal.
  level("special_values.data", 1,
        {0.0f, -0.0f, nan, inf, -inf, 1e-40f, -3.5f, 63.25f, 0.0f, nan, 7.0f, 7.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f});
  VexloTest::WriteBytes((folder / "empty.data").string(), {});
  // One byte short of the four-byte version number.
  VexloTest::WriteBytes((folder / "three_bytes.data").string(), {1, 0, 0});
  // Read as little-endian, this is version 1, one slot of 0x42520000 = 52.5, and three bytes too
  // few for another float.
  VexloTest::WriteBytes((folder / "trailing_bytes.data").string(), {1, 0, 0, 0, 0, 0, 0x52, 0x42, 9, 9, 9});
}

// Makes one file through the game's own property writer, then JSON texts by hand for the shapes
// and encodings that writer would not give.
void PropertySeeds(const fs::path& folder) {
  PelkGame::Data::PersistentPropData saved((folder / "game_data").string());
  saved.SetupAsEmpty();
  saved.Put("sound", true);
  saved.Put("best", 120);
  saved.Put("volume", 0.75f);
  // The quotes and the newline cannot stand bare inside a JSON string, so this value makes the
  // writer escape.
  saved.Put("name", "Pl\u00e4yer \"one\"\n");
  saved.Save();
  const auto raw = [&](const char* name, const Bytes& bytes) {
    VexloTest::WriteBytes((folder / name).string(), bytes);
  };
  raw("empty_object", Text("{}"));
  // The raw literal leaves the backslashes in the file, so the parser meets the escapes
  // themselves: a NUL and a surrogate pair for U+1F600. 1e400 is valid JSON but beyond the largest
  // double, about 1.8e308.
  raw("members_of_each_kind", Text(R"({"int":3,"neg":-42,"real":2.5,"on":true,"off":false,"none":null,)"
                                   R"("list":[1, "a"],"obj":{"k" : "v"},"big":1e400,"esc":"\u0000\ud83d\ude00"})"));
  raw("duplicate_keys", Text(R"({"a":"1","a":"2"})"));
  // Stops inside the second key, after one complete member.
  raw("truncated", Text(R"({"sound":"True","be)"));
  // This and the next are valid JSON whose root is not an object.
  raw("array", Text("[1,2]"));
  raw("number", Text("3"));
  raw("empty", {});
  raw("utf8_bom", Text("\xEF\xBB\xBF{\"k\":\"v\"}"));
  // Two bytes a character, low byte first. 3D D8 00 DE is the surrogate pair D83D DE00, so one
  // character of the value takes four bytes.
  raw("utf16le_bom",
      {0xFF, 0xFE, '{', 0, '"', 0, 'k', 0, '"', 0, ':', 0, '"', 0, 0x3D, 0xD8, 0x00, 0xDE, '"', 0, '}', 0});
  raw("utf16be_bom", {0xFE, 0xFF, 0, '{', 0, '"', 0, 'k', 0, '"', 0, ':', 0, '1', 0, '}'});
  // The UTF-32 mark FF FE 00 00 begins with the whole UTF-16 mark FF FE, so the two can only be
  // told apart by looking at all four bytes.
  raw("utf32le_bom", {0xFF, 0xFE, 0, 0, '{', 0, 0, 0, '}', 0, 0, 0});
  raw("utf32be_bom", {0, 0, 0xFE, 0xFF, 0, 0, 0, '{', 0, 0, 0, '}'});
  // C3 wants a continuation byte but meets a quote, FF never occurs in UTF-8, and E2 82 lacks the
  // last of its three bytes.
  raw("invalid_utf8", {'{', '"', 0xC3, '"', ':', '"', 0xFF, 0xE2, 0x82, '"', '}'});
  raw("nested", Text(R"({"deep":[[[[[{"a":[{}]}]]]]]})"));
  const std::size_t tooDeep = PelkGame::Data::PropertiesData::max_nesting_depth;
  // The object itself counts as a level: with a limit of n, the n arrays inside it make n + 1.
  raw("nested_beyond_limit", Text("{\"deep\":" + std::string(tooDeep, '[') + std::string(tooDeep, ']') + "}"));
}

void FrameSeeds(const fs::path& folder) {
  // Byte 0: transform length 2^(b % 11); bytes 1-2: samples per block - 1; then the block.
  const auto frame = [&](const char* name, std::uint8_t lengthCode, std::uint16_t samples,
                         const std::vector<std::int16_t>& block) {
    // Storing one less lets 16 bits cover 1 to 65,536 samples. For 1000 the value is 999 = 0x03E7,
    // written as E7 03.
    const auto samplesMinusOne = static_cast<std::uint16_t>(samples - 1);
    Bytes bytes{lengthCode, static_cast<std::uint8_t>(samplesMinusOne),
                static_cast<std::uint8_t>(samplesMinusOne >> 8)};
    // Samples go low byte first, in two's complement: -5 is 0xFFFB and becomes FB FF.
    for (std::int16_t sample : block) {
      bytes.push_back(static_cast<std::uint8_t>(sample));
      bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(sample) >> 8));
    }
    VexloTest::WriteBytes((folder / name).string(), bytes);
  };
  const WavFormat mono;
  const WavFormat odd{44100, 1, 16};
  frame("tone_512_of_1000", 9, 1000, VexloTest::ToneBlock(mono, 8000.0, 2));
  frame("square_512_of_1000", 9, 1000, VexloTest::SquareBlock(mono, 32767));
  frame("tone_512_of_5512", 9, 5512, VexloTest::ToneBlock(odd, 20000.0, 50));
  // Fewer samples than the transform's 512 points, all at the lowest 16-bit value, whose negation
  // does not fit in 16 bits.
  frame("stretched_512_of_100", 9, 100, std::vector<std::int16_t>(100, -32768));
  frame("length_1", 0, 3, {5, -5, 7});
  frame("length_8", 3, 8, {1, 2, 3, 4, 5, 6, 7, 8});
  // 10 is the highest code left by b % 11 and gives 2^10 = 1024 points. An eighth of a second at
  // 16,000 Hz is 2,000 samples.
  frame("length_1024", 10, 2000, VexloTest::ToneBlock(WavFormat{16000, 1, 16}, 12000.0, 9));
}

// Real small songs in every format the game takes, and the WAV variants, as FFmpeg's command line
// makes them; the 242-byte file of 33 channels at 1,082,130,463 Hz; a 32-channel WAV; an MP3 behind
// a tag that claims 1.2 GB.
void DecoderSeeds(const fs::path& folder) {
  const auto file = [&](const char* name) { return (folder / name).string(); };
  const std::string source = file("tone.wav");
  // Written before the loop, since every encoding below reads it; it also stays in the folder as a
  // seed.
  VexloTest::WriteWav(source, 22050, 1, VexloTest::TestSong(22050, 1, 0.25));
  const struct {
    const char* name;
    std::vector<std::string> options;
  } songs[] = {{"tone.mp3", {"-c:a", "libmp3lame", "-b:a", "32k"}},
               {"tone.ogg", {"-c:a", "libvorbis", "-q:a", "0"}},
               {"tone.opus", {"-c:a", "libopus", "-b:a", "16k"}},
               {"tone.flac", {"-c:a", "flac"}},
               {"tone.m4a", {"-c:a", "aac", "-b:a", "32k"}},
               {"u8.wav", {"-c:a", "pcm_u8"}},
               {"s24.wav", {"-c:a", "pcm_s24le"}},
               {"f32.wav", {"-c:a", "pcm_f32le"}},
               {"stereo48k.wav", {"-ar", "48000", "-ac", "2"}}};
  for (const auto& song : songs) {
    // Needs an FFmpeg built with these encoders. A failure ends the whole run through main's
    // handler, and the files written so far stay.
    if (!VexloTest::EncodeWithFfmpeg(source, file(song.name), song.options))
      throw std::runtime_error(std::string("FFmpeg could not make ") + song.name);
  }
  // 3 samples for each of 33 channels are 99 samples or 198 bytes, and with the 44-byte header
  // that makes the 242.
  VexloTest::WriteWav(file("bomb.wav"), 1082130463, 33, std::vector<std::int16_t>(3 * 33));
  std::vector<std::uint8_t> tagged = VexloTest::Id3Bomb();
  const std::vector<std::uint8_t> mp3 = VexloTest::ReadFileBytes(file("tone.mp3"));
  // The real MP3 follows the tag, so a decoder that gets past the tag finds sound. This has to
  // come after the loop that makes tone.mp3.
  tagged.insert(tagged.end(), mp3.begin(), mp3.end());
  VexloTest::WriteFileBytes(file("id3_bomb.mp3"), tagged);
  VexloTest::WriteWav(file("channels32.wav"), 8000, 32, std::vector<std::int16_t>(32 * 40, 1000));
}

void DecodedWavSeeds(const fs::path& folder) {
  // Two control bytes come first, then interleaved stereo samples, low byte first.
  const auto seed = [&](const char* name, std::uint8_t perCall, std::uint8_t blocks, std::size_t frames) {
    Bytes bytes{perCall, blocks};
    // Without the cast to double, 300 / 44100 would be an integer division and give a length of 0.
    for (const std::int16_t sample : VexloTest::TestSong(44100, 2, double(frames) / 44100)) {
      bytes.push_back(static_cast<std::uint8_t>(sample));
      bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(sample) >> 8));
    }
    VexloTest::WriteBytes((folder / name).string(), bytes);
  };
  seed("one_frame_a_call", 0, 1, 300);
  seed("large_calls", 255, 77, 9000);
  seed("empty", 3, 3, 0);
  // Behind the two control bytes are 7 sample bytes: one whole stereo frame of 4 bytes and 3 bytes
  // of the next.
  VexloTest::WriteBytes((folder / "odd_bytes").string(), {5, 9, 1, 2, 3, 4, 5, 6, 7});
}

void ContentKeySeeds(const fs::path& folder) {
  const auto raw = [&](const char* name, std::string_view text) {
    VexloTest::WriteBytes((folder / name).string(), Text(text));
  };
  // The space, the ä and the # all need escapes in a URI. The file has to exist while its URI is
  // made and is removed afterwards, so that it does not become a seed itself.
  const std::string song = (folder / "Song \xc3\xa4 #1.mp3").string();
  VexloTest::WriteBytes(song, Text("not a song, but bytes to hash"));
  raw("made", Engine::Plugin::ContentKey::UriOf(song));
  fs::remove(song);
  raw("plain", "content://vexlo/%2Fhome%2Fme%2FMusic%2Fa.ogg/1d-0123456789abcdef");
  raw("lower_hex", "content://vexlo/%2fhome%2fme/1d-0123456789abcdef");
  raw("cut_escape", "content://vexlo/%2/1d-0123456789abcdef");
  raw("bad_escape", "content://vexlo/%zz/1d-0123456789abcdef");
  raw("two_segments", "content://vexlo/a/b/1d-0123456789abcdef");
  raw("no_segment", "content://vexlo/abc");
  raw("other_provider", "content://media/external/audio/media/42");
  // The escape is three plain characters in the file; only decoding turns it into a NUL.
  raw("escaped_nul", "content://vexlo/%00/1-0");
}

void BrowserNameSeeds(const fs::path& folder) {
  // The well-formed names come first, then bytes that are not UTF-8 and control characters, among
  // them U+0085 as C2 85. ED A0 80 would encode the surrogate U+D800, F4 90 80 80 would be
  // U+110000, just past the last code point, and C0 AF and E0 80 AF are overlong forms of a slash.
  // The last name stops two bytes into a three-byte character.
  const struct {
    const char* file;
    std::string_view name;
  } names[] = {{"plain", "Song.mp3"},
               {"utf8", "Pl\xc3\xa4yer \xe2\x99\xaa.ogg"},
               {"emoji", "\xf0\x9f\x8e\xb5.flac"},
               {"broken", "\xff\xfe bad"},
               {"control", "tab\tnew\nline\x7f"},
               {"c1", "next\xc2\x85line"},
               {"surrogate", "\xed\xa0\x80"},
               {"beyond", "\xf4\x90\x80\x80"},
               {"overlong", "\xc0\xaf\xe0\x80\xaf"},
               {"cut", "abc\xe2\x82"}};
  for (const auto& n : names) VexloTest::WriteBytes((folder / n.file).string(), Text(n.name));
}

void NoLevelKeySeeds(const fs::path& folder) {
  std::set<std::string> keys;
  for (const char* content : {"one", "two", "three"})
    keys.insert(Engine::Plugin::ContentKey::OfBytes(std::as_bytes(std::span(std::string_view(content)))));
  Pelk::Vexlo::NoLevelKeys::Save(folder / "saved", keys);
  // Only the first line is a number, a dash and 16 lower-case hex digits. The others are blank,
  // prose with a carriage return, upper-case hex, a path, and a hash of four digits without a
  // final newline.
  VexloTest::WriteBytes((folder / "junk").string(),
                        Text("3-0123456789abcdef\n\nnot a key\r\n3A-0123456789ABCDEF\n../game_data\n7-0123"));
}

}  // namespace

void PreferenceSeeds(const fs::path& folder) {
  {
    Engine::PreferenceStore saved(folder / "saved");
    // Tab and newline separate fields and entries in this format, so a value holding them, and a
    // backslash, has to be escaped.
    saved.SetString("name", "Pl\u00e4yer\tone\nline\\");
    saved.SetInt("best", -120);
    saved.SetFloat("volume", 0.75f);
    // Close below the largest float, about 3.4028e38.
    saved.SetFloat("huge", 3.4e38f);
    saved.Save();
  }
  const auto raw = [&](const char* name, const Bytes& bytes) {
    VexloTest::WriteBytes((folder / name).string(), bytes);
  };
  // A header line comes first, then one entry a line: a type letter, a space, the key, a tab and
  // the value. The seeds below each bend one part of that.
  raw("header_only", Text("vexlo-preferences 1\n"));
  raw("empty", {});
  raw("other_header", Text("vexlo-preferences 2\ni a\t1\n"));
  raw("bad_type", Text("vexlo-preferences 1\nx a\t1\n"));
  // 1e9999 is no integer and overflows a double as well; nan parses as a float in many readers but
  // is not a finite number.
  raw("bad_number", Text("vexlo-preferences 1\ni a\t1e9999\nf b\tnan\n"));
  raw("no_tab", Text("vexlo-preferences 1\ns key only\n"));
  raw("duplicate_keys", Text("vexlo-preferences 1\ni a\t1\ni a\t2\n"));
  raw("no_final_newline", Text("vexlo-preferences 1\ns a\tb"));
}

// Returns 2 for a wrong call, 1 when a seed could not be made and 0 when all were written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vexlo-fuzz-seeds <folder>\n");
    return 2;
  }
  Engine::Log::SetConsoleEnabled(false);
  try {
    const fs::path root = argv[1];
    // Each folder is named after the fuzz target that reads it. The writers run in this order, and
    // an exception in one leaves the later folders unwritten.
    const struct {
      const char* target;
      void (*write)(const fs::path&);
    } kinds[] = {{"vexlo_fuzz_wav_build", WavSeeds},
                 {"vexlo_fuzz_level_read", LevelSeeds},
                 {"vexlo_fuzz_properties", PropertySeeds},
                 {"vexlo_fuzz_preferences", PreferenceSeeds},
                 {"vexlo_fuzz_frame_analyser", FrameSeeds},
                 {"vexlo_fuzz_audio_decoder", DecoderSeeds},
                 {"vexlo_fuzz_decoded_wav", DecodedWavSeeds},
                 {"vexlo_fuzz_content_key", ContentKeySeeds},
                 {"vexlo_fuzz_browser_name", BrowserNameSeeds},
                 {"vexlo_fuzz_no_level_keys", NoLevelKeySeeds}};
    for (const auto& kind : kinds) {
      // The writers expect their folder to exist. An existing one is no error, so the program can
      // run again over an old corpus.
      fs::create_directories(root / kind.target);
      kind.write(root / kind.target);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vexlo-fuzz-seeds: %s\n", error.what());
    return 1;
  }
  return 0;
}
