/*
 * Takes a source of WAV bytes, reads the 44 header bytes from its front and then hands out
 * whatever follows as sample data. Opening by path wraps the file in a WavFileSource and joins the
 * route for other sources, so both end in readHeader. The source keeps the reading position, which
 * is why the first data read starts right behind the header and why reading the data twice needs a
 * new open.
 */
#include "level/wav/WavFileReader.h"

#include <algorithm>

#include "level/analysis/IntervalLog.h"
#include "level/wav/WavFileSource.h"

namespace Pelk::Vexlo {
namespace {

// Walks the header bytes field by field, as a stream reader would: each field is logged as soon
// as it is read, and the walk fails at the first field that runs past the bytes the file held.
class HeaderFields {
 public:
  HeaderFields(const std::uint8_t* bytes, std::size_t count) : bytes(bytes), count(count) {}

  bool Text(const char* label, std::string& into) {
    if (!Has(4)) return false;
    into.assign(reinterpret_cast<const char*>(bytes + at), 4);
    at += 4;
    IntervalLog::d(WavFileReader::TAG, label + into);
    return true;
  }

  template <typename Int>
  bool Number(const char* label, Int& into) {
    if (!Has(sizeof(Int))) return false;
    std::uint32_t value = 0;
    // The lowest byte comes first: 44 AC 00 00 (hex) gives 0x44 | 0xAC00 = 0xAC44, a sample rate
    // of 44100. Assembling by shifts keeps the result independent of the machine's byte order.
    for (std::size_t i = 0; i < sizeof(Int); ++i) value |= std::uint32_t{bytes[at + i]} << (8 * i);
    into = static_cast<Int>(value);
    at += sizeof(Int);
    IntervalLog::d(WavFileReader::TAG, label + std::to_string(into));
    return true;
  }

  std::size_t Offset() const { return at; }

 private:
  bool Has(std::size_t width) const { return at + width <= count; }

  const std::uint8_t* bytes;
  std::size_t count;
  std::size_t at = 0;
};

}  // namespace

bool WavFileReader::openFile(const std::string& filepath) {
  // The old source goes before the new one is built, so if the WavFileSource constructor throws,
  // the reader is left with no source rather than the previous file.
  closeFile();
  return openSource(std::make_unique<WavFileSource>(filepath));
}

bool WavFileReader::openSource(std::unique_ptr<WavSource> source) {
  closeFile();
  mDataInputStream = std::move(source);
  return readHeader();
}

void WavFileReader::closeFile() { mDataInputStream.reset(); }

bool WavFileReader::readHeader() {
  if (!mDataInputStream) return false;
  const std::span<const std::uint8_t> bytes = mDataInputStream->Next(WavFileHeader::WAV_FILE_HEADER_SIZE);
  const std::size_t got = bytes.size();
  HeaderFields fields(bytes.data(), got);
  WavFileHeader header;

  // The order is the file's layout, and the field widths add up to 44 bytes. Each && stops the
  // walk at the first field that doesn't fit, so no later field is read from a wrong offset.
  const bool complete =
      fields.Text("Read file chunkID:", header.mChunkID) && fields.Number("Read file chunkSize:", header.mChunkSize) &&
      fields.Text("Read file format:", header.mFormat) && fields.Text("Read fmt chunkID:", header.mSubChunk1ID) &&
      fields.Number("Read fmt chunkSize:", header.mSubChunk1Size) &&
      fields.Number("Read audioFormat:", header.mAudioFormat) &&
      fields.Number("Read channel number:", header.mNumChannel) &&
      fields.Number("Read samplerate:", header.mSampleRate) && fields.Number("Read byterate:", header.mByteRate) &&
      fields.Number("Read blockalign:", header.mBlockAlign) &&
      fields.Number("Read bitspersample:", header.mBitsPerSample) &&
      fields.Text("Read data chunkID:", header.mSubChunk2ID) &&
      fields.Number("Read data chunkSize:", header.mSubChunk2Size);

  // A 30-byte file, for example, passes the sample rate at bytes 24 to 27 and stops at the byte
  // rate, which needs bytes 28 to 31; the message then names 30 and 28.
  if (!complete) {
    IntervalLog::d(TAG, "read header failed: the file ends at byte " + std::to_string(got) +
                            ", inside the field at byte " + std::to_string(fields.Offset()) + " of the " +
                            std::to_string(WavFileHeader::WAV_FILE_HEADER_SIZE) + "-byte header");
    return false;
  }
  IntervalLog::d(TAG, "Read wav file success !");
  // Stored only when complete, so a half-read header never replaces an earlier good one.
  mWavFileHeader = std::move(header);
  return true;
}

int WavFileReader::ReadData(std::span<std::uint8_t> buf) {
  const std::span<const std::uint8_t> block = ReadBlock(buf.size());
  // Next gives at most the requested count, so the block fits into buf.
  std::copy(block.begin(), block.end(), buf.begin());
  return static_cast<int>(block.size());
}

std::span<const std::uint8_t> WavFileReader::ReadBlock(std::size_t count) {
  if (!mDataInputStream || count == 0) return {};
  const std::span<const std::uint8_t> block = mDataInputStream->Next(count);
  // Bytes read before an error are still returned without a log line; the error is logged by the
  // call that gets nothing.
  if (block.empty() && mDataInputStream->Failed()) LogReadError();
  return block;
}

void WavFileReader::LogReadError() { IntervalLog::d(TAG, "read wav data error"); }

}  // namespace Pelk::Vexlo
