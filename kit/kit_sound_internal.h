// What the sound service's files share: decoding and checking Ogg Vorbis and
// WAV over bytes in memory (kit_sound_decode.cpp), the checks of streamed
// files on the kit's thread (kit_sound_check.cpp), and the voices, mixer,
// device and public calls (kit_sound.cpp).
#pragma once
#include <vorbis/vorbisfile.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit_sound {

constexpr int kRate = 44100;
constexpr int kDecodeFrames = 2048;
constexpr uint64_t kOne = uint64_t(1) << 32;
// A chain of more links than this is refused: music is one link, or a few
// parts one after another. Every link costs a decoder a new setup (about
// 0.4 ms) when a voice opens the file and when it reads into the link, so a
// valid file of thousands of tiny links stalled the load for most of a
// second and the mixer for tens of milliseconds a block.
constexpr int kMaxLinks = 16;
// A streamed file up to this size is read and checked whole at its load. Of
// a longer one the load reads the first link's headers and first packets
// and the last page; the rest is read on the checking thread, so the frame
// that starts a long track does not grow with it.
constexpr int64_t kWholeAtLoad = 64 * 1024;
extern const char* const kUnusable;

// A stretch of samples at one rate: the whole of a WAV or of a plain Ogg
// file, or one link of a chained Ogg file (links may differ in rate).
struct Link {
  int64_t start = 0;         // first sample, counted through the whole file
  int64_t length = 0;        // samples
  int rate = kRate;
  int64_t domain_start = 0;  // its first frame in the voices' domain
  uint64_t step = kOne;      // streamed: source frames per output frame, 32.32
  // Streamed: the decoder's number of the link, its first sample among
  // those the decoder gives of the link, and its place in the decoder's
  // count through the file.
  int stream = 0;
  int64_t first = 0;
  int64_t decoder_start = 0;
};

// ---- Decoding and checking over bytes (kit_sound_decode.cpp) ----

// Vorbis reads the file image held in memory.
struct MemoryFile {
  const std::string* bytes = nullptr;
  size_t pos = 0;
};
bool open_vorbis(OggVorbis_File* vf, MemoryFile* mem, const std::string* bytes);

// A sound decoded whole: stereo 16-bit at kRate, its links one after
// another (each resampled from its own rate), the file's own rate (its first
// link's) and its length in the file's samples.
struct DecodedSound {
  std::vector<int16_t> pcm;
  std::vector<Link> links;
  int rate = kRate;
  int64_t source_length = 0;
};
bool decode_wav(const std::string& bytes, DecodedSound* out);
bool decode_ogg(const std::string& bytes, DecodedSound* out);

// A file cut out of a longer one without encoding it again (a stream copy)
// has links whose first audio page's granule position differs from the
// samples its packets give. Lower, it asks for the difference to be dropped
// at the link's start (which libvorbis does only in part); on a link's only
// audio page, which also ends it, at the link's end (the same). Higher, the
// link starts past its sample 0, which libvorbisfile counts one way as it
// seeks and another as it reads on. Every granule position of such a link
// after its headers (but one that ends it) moves by the difference, so that
// the decoder counts alike however it gets there, and the samples the pages
// leave out are left out by us, in both modes.
struct LinkEdges {
  int64_t head = 0;   // samples dropped at its start
  int64_t most = -1;  // its end cut: the decoder may give more samples than
                      // its pages, up to this (-1: it gives as many)
};
// The file as it is, or *aligned holding it with the positions moved (the
// pages' checksums set again); `edges` gets each link's (in the decoder's
// order of links).
const std::string& align_first_granules(const std::string& bytes, std::string* aligned, std::vector<LinkEdges>* edges);

bool is_ogg(const std::string& bytes);
bool rate_is_sane(long rate);
uint64_t step_for_rate(int rate);
// Every byte belongs to a whole page with a good checksum, and the file has
// no more links than music has. `whole`: the bytes are all of the file, and
// its last page ends its stream; otherwise they are its start, which may end
// inside a page. The pages' checksums and sizes make the file's fingerprint.
bool ogg_pages_sound(const std::string& bytes, bool whole, uint64_t* fingerprint);
// The last page of a file, from its last bytes (which may begin inside a
// page): whole, with a good checksum, ending its stream and the file.
bool ogg_tail_ends(const std::string& tail);
// A streamed file's links as its headers and pages give them, less the
// samples each drops at its start (`edges`, of an aligned file), and what is
// quick to know: every link's header is good and its rate one we play, and
// the first packets decode.
bool ogg_link_table(const std::string& bytes, std::vector<Link>* links, int64_t* length,
                    const std::vector<LinkEdges>& edges = {});
// Reads up to max frames (at least one) as stereo, all of one link (its
// index in *link); 0 at the end, -1 on a decoding error. Every sample the
// decoder gives, those a link drops at its start included.
int read_vorbis_stereo(OggVorbis_File* vf, int16_t* out, int max_frames, int* link = nullptr);
// Puts a decoder on a sample of its file (counted as the decoder counts),
// decoding into scratch (kDecodeFrames frames) what it drops on the way;
// false when it cannot.
bool seek_exact(OggVorbis_File* vf, int64_t sample, int16_t* scratch);
// The check of a streamed file (aligned, with its links' edges): all of it
// decoded once, and its end reached by a seek; false too once stop() says so
// (asked between blocks).
bool ogg_decodes_whole(const std::string& bytes, const std::vector<LinkEdges>& edges,
                       const std::function<bool()>& stop);

// ---- The checks of streamed files (kit_sound_check.cpp) ----

// Reads on in a file: appends up to `length` more bytes to *bytes (fewer at
// its end); false when it cannot.
using StartReader = std::function<bool(size_t length, std::string* bytes)>;
// The quick checks of a long streamed file at its load, from its start and
// its end only. *head, holding the file's start, gets the bytes read on from
// there, each read once (it is best reserved for the whole file); *rate the
// first link's rate. The last page is read through the open file; with none
// (0), it is left to the kit's thread.
bool check_long_ogg(const StartReader& read_on, int file, int64_t size, std::string* head, int* rate);

// The check of a streamed file, written by the checking thread. Before a
// verdict of 1 it sets the file's image and link table, read-only from then
// on.
struct FileCheck {
  std::atomic<int> verdict{0};          // 0 not yet, 1 good, -1 bad
  std::atomic<bool> waited_for{false};  // a voice started on it waits
  std::shared_ptr<const std::string> file;  // aligned
  std::vector<Link> links;
  int64_t length = 0;
};
// A streamed file just loaded: the bytes read and, when they are not all of
// it, the open file to read the rest from, which the checker closes, or the
// path to open it by.
std::shared_ptr<FileCheck> submit_file_check(const std::string& path, std::string bytes, int file,
                                             const std::string& open_path, int64_t size);
// Until every check that is not held has its verdict.
void wait_for_file_checks();
void hold_file_checks(bool on);
// Before the file layer shuts down: no file is left open or being read.
void finish_file_reads();

}  // namespace kit_sound
