#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace VexloTest {

// Runs a program with an argument vector (no shell) and returns its exit code, -1 when it did not
// exit normally or could not start. Its output is dropped.
int RunTool(const std::vector<std::string>& arguments);

// A short piece of synthesised music, 16-bit interleaved: steady tones on both channels and a
// click-like beat every quarter second, so lossy codecs keep it recognisable and its alignment shows.
std::vector<std::int16_t> TestSong(int sampleRate, int channels, double seconds);

// Writes a canonical 16-bit PCM WAV file (44-byte header).
void WriteWav(const std::string& path, int sampleRate, int channels, const std::vector<std::int16_t>& samples);

// Encodes `source` to `target` with FFmpeg's command line and the given output options; true on success.
bool EncodeWithFfmpeg(const std::string& source, const std::string& target, const std::vector<std::string>& options);

// Rewrites the song length (in samples per channel) that a FLAC file made by FFmpeg declares; 0 makes
// the length unknown.
void SetFlacLength(std::vector<std::uint8_t>& flac, std::uint64_t samples);

// An ID3v2.3 tag of 40 kB whose one frame claims to hold 1.2 GB once uncompressed: FFmpeg's tag
// reader would size a buffer by that. Put at the head of a song.
std::vector<std::uint8_t> Id3Bomb();

std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace VexloTest
